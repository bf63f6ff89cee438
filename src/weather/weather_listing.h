#pragma once
// A year of a station's weather as the weather viewer lists it on screen and prints it: the year asked
// for, the records read, the screen and paper lines, and the printed report's heads.

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "core/weather_records.h"
#include "platform/data_folder.h"
#include "platform/result.h"

namespace pelvane {

// The year of the year box: its leading number rounded half to even, or clockYear for a box that holds
// nothing but blanks. The value is not checked here (see isListableYear).
std::int64_t viewerYear(std::string_view boxText, int clockYear);
// Years that can have a weather file: 1900 to 9999.
bool isListableYear(std::int64_t year);

inline constexpr const char* kBadYearTitle = "Bad Year";
// "No weather data found for  2030 at Station: 06".
std::string noWeatherFoundMessage(std::int64_t year, std::string_view stationNumber);

// Records 1 .. n of a station-year's file, n being the smaller of its whole records and the days of
// the year. Record number k is at index k - 1.
struct WeatherYearListing {
    int year = 0;
    std::vector<WeatherRecord> records;
    int lastRecord() const { return static_cast<int>(records.size()); }
    // The number of the last record ever written, 0 for none: the file may run on past it with records
    // never written. The printed report ends there.
    int lastWritten() const;
};
// Reads the file of an existing station-year; it is only read, and closed before this returns.
Result<WeatherYearListing> ReadWeatherYear(const DataFolder& folder, std::string_view stationNumber,
                                           int year);

// The lines of one record (recordNumber from 1), without line ends. A record never written (day of
// year 0) shows the date and day of its place in the file and no values.
std::string weatherScreenLine(const WeatherRecord& record, int recordNumber, int year, bool englishUnits);
std::string weatherPaperLine(const WeatherRecord& record, int recordNumber, int year, bool englishUnits);
// The screen lists every record of the listing; paper lines run to the last record written.
std::vector<std::string> weatherScreenLines(const WeatherYearListing& listing, bool englishUnits);
std::vector<std::string> weatherPaperLines(const WeatherYearListing& listing, bool englishUnits);

// "Weather data from 01-01-2006 to 07-14-06", or noWeatherText for no records.
std::string listingDatesText(const WeatherYearListing& listing);
// "No weather data exists for  2006".
std::string noWeatherText(int year);

// The printed weather report in its two fonts: the heads in Times Roman 12 (the data "from 01-01-2006
// to" the day of the last record written), then the table in Courier New 9 (column heads, rule, a line
// per record to the last record written, an empty line).
inline constexpr const char* kReportHeadFont = "Times Roman";
inline constexpr double kReportHeadPoints = 12;
inline constexpr const char* kReportTableFont = "Courier New";
inline constexpr double kReportTablePoints = 9;
std::vector<std::string> weatherReportHeadLines(const WeatherYearListing& listing,
                                                std::string_view stationName, std::string_view stationNumber);
std::vector<std::string> weatherReportTableLines(const WeatherYearListing& listing, bool englishUnits);

inline constexpr const char* kWeatherReportSentMessage = "Weather report was sent to your default printer";

}  // namespace pelvane
