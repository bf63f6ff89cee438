// A year of weather as the viewer lists and prints it: the lines of a record in both unit systems, the
// year of the year box, the records read from a file and the printed report's lines.
#include "weather/weather_listing.h"

#include <gtest/gtest.h>

#include <limits>

#include "core/calendar.h"
#include "support/fakes.h"
#include "support/weather_fixtures.h"

namespace pelvane {
namespace {

std::string gap(int n) {
    return std::string(static_cast<std::size_t>(n), ' ');
}

// Day 120 of 2006 (30 April): 25.0 / 8.5 deg C, 88 / 31.5 %, 240 km of wind, ratio 1.8, 600 ly, 6 mm.
WeatherRecord aprilDay() {
    WeatherRecord r;
    r.DayOfYear = 120;
    r.MaxTemp = 25;
    r.MinTemp = 8.5f;
    r.MaxHumidity = 88;
    r.MinHumidity = 31.5f;
    r.WindRun = 240;
    r.DayNightWindRatio = 1.8f;
    r.SolarRadiation = 600;
    r.ReferenceEt = 6;
    r.Source.assign("qelmo");
    return r;
}

// Screen: date, 6 blanks, day, then each value after its gap (7, 8, 7, 9, 8, 12, 11, 8 blanks).
std::string screenLine(const char* date, const char* day, const std::array<const char*, 8>& v) {
    const int gaps[] = {7, 8, 7, 9, 8, 12, 11, 8};
    std::string s = std::string(date) + gap(6) + day;
    for (int i = 0; i < 8; ++i) s += gap(gaps[i]) + v[i];
    return s;
}
// Paper: 3 blanks, date, 3 blanks, day, then each value after its gap (4, 4, 3, 4, 4, 7, 6, 6 blanks).
std::string paperLine(const char* date, const char* day, const std::array<const char*, 8>& v) {
    const int gaps[] = {4, 4, 3, 4, 4, 7, 6, 6};
    std::string s = gap(3) + date + gap(3) + day;
    for (int i = 0; i < 8; ++i) s += gap(gaps[i]) + v[i];
    return s;
}

TEST(WeatherListing, LinesInBothUnitSystemsFollowTheirMasks) {
    WeatherRecord r = aprilDay();
    // English: 77.0 / 47.3 F, 6.214 mph, 600 ly in "000.0", 0.236 in in "0.0".
    const std::array<const char*, 8> english{"077.0", "047.3", "088.0", "031.5",
                                             "06.2",  "1.8",   "600.0", "0.2"};
    // Metric: 10 km/h, 25.1 MJ in "00.0", 6 mm in "00.0".
    const std::array<const char*, 8> metric{"025.0", "008.5", "088.0", "031.5",
                                            "10.0",  "1.8",   "25.1",  "06.0"};
    EXPECT_EQ(weatherScreenLine(r, 120, 2006, true), screenLine("04-30-06", "120", english));
    EXPECT_EQ(weatherScreenLine(r, 120, 2006, false), screenLine("04-30-06", "120", metric));
    EXPECT_EQ(weatherPaperLine(r, 120, 2006, true), paperLine("04-30-06", "120", english));
    EXPECT_EQ(weatherPaperLine(r, 120, 2006, false), paperLine("04-30-06", "120", metric));
}

TEST(WeatherListing, FrostKeepsItsSignAndSmallDaysTheirZeros) {
    WeatherRecord r = aprilDay();
    r.DayOfYear = 5;
    r.MaxTemp = -3.5f;  // 25.7 F
    r.MinTemp = -12;    // 10.4 F
    r.WindRun = 24;     // 1 km/h, 0.6214 mph
    r.SolarRadiation = 95.5f;
    r.ReferenceEt = 0.4f;
    const std::array<const char*, 8> english{"025.7", "010.4", "088.0", "031.5",
                                             "00.6",  "1.8",   "095.5", "0.0"};
    const std::array<const char*, 8> metric{"-003.5", "-012.0", "088.0", "031.5",
                                            "01.0",   "1.8",    "04.0",  "00.4"};
    EXPECT_EQ(weatherScreenLine(r, 5, 2006, true), screenLine("01-05-06", "005", english));
    EXPECT_EQ(weatherScreenLine(r, 5, 2006, false), screenLine("01-05-06", "005", metric));
}

// A record inside the file that was never written is a day without data, not a freezing day dated the
// last day of the year before.
TEST(WeatherListing, ARecordNeverWrittenShowsItsPlaceAndNoValues) {
    WeatherRecord empty;
    EXPECT_EQ(weatherScreenLine(empty, 3, 2006, true), "01-03-06" + gap(6) + "003");
    EXPECT_EQ(weatherPaperLine(empty, 3, 2006, false), gap(3) + "01-03-06" + gap(3) + "003");
}

// Bytes a damaged file may hold still make a line: no value is left out, none crashes the listing.
TEST(WeatherListing, DamagedValuesStillMakeALine) {
    WeatherRecord r = aprilDay();
    r.DayOfYear = -7;
    r.MaxTemp = std::numeric_limits<float>::quiet_NaN();
    r.MinTemp = std::numeric_limits<float>::infinity();
    r.WindRun = 3.0e38f;
    for (bool english : {true, false}) {
        std::string line = weatherScreenLine(r, 9, 2006, english);
        EXPECT_EQ(line.rfind("12-24-05      -007", 0), 0u) << line;
        EXPECT_NE(line.find("000.0"), std::string::npos) << "a value that is no number shows as 0";
        EXPECT_FALSE(weatherPaperLine(r, 9, 2006, english).empty());
    }
}

TEST(WeatherListing, YearOfTheYearBox) {
    struct Case {
        const char* text;
        std::int64_t year;
        bool listable;
    };
    const Case cases[] = {
        {"", 2006, true},
        {"   ", 2006, true},
        {"2005", 2005, true},
        {" 2005", 2005, true},
        {"2005.5", 2006, true},
        {"2004.5", 2004, true},
        {"2005 was dry", 2005, true},
        {"abc", 0, false},
        {"1899", 1899, false},
        {"1900", 1900, true},
        {"9999", 9999, true},
        {"10000", 10000, false},
        {"99999", 99999, false},
        {"-2005", -2005, false},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(viewerYear(c.text, 2006), c.year) << '"' << c.text << '"';
        EXPECT_EQ(isListableYear(viewerYear(c.text, 2006)), c.listable) << '"' << c.text << '"';
    }
    EXPECT_EQ(noWeatherFoundMessage(2030, "06"), "No weather data found for  2030 at Station: 06");
    EXPECT_EQ(noWeatherFoundMessage(0, "06"), "No weather data found for  0 at Station: 06");
}

TEST(WeatherListing, AYearListsItsOwnDaysOnly) {
    test::TempFolder folder;
    DataFolder data(folder.path());
    // Files longer than their year (a stray 367th record) list 366 days in a leap year, 365 in another.
    folder.write("weather06.04", test::weatherYearBytes(367));
    folder.write("weather06.05", test::weatherYearBytes(367));
    folder.write("weather06.06", test::weatherYearBytes(120));
    folder.write("weather06.07", std::vector<std::uint8_t>{});
    struct Case {
        int year;
        int records;
        const char* dates;
    };
    const Case cases[] = {
        {2004, 366, "Weather data from 01-01-2004 to 12-31-04"},
        {2005, 365, "Weather data from 01-01-2005 to 12-31-05"},
        {2006, 120, "Weather data from 01-01-2006 to 04-30-06"},
        {2007, 0, "No weather data exists for  2007"},
    };
    for (const Case& c : cases) {
        auto listing = ReadWeatherYear(data, "06", c.year);
        ASSERT_TRUE(listing) << listing.error();
        EXPECT_EQ(listing->lastRecord(), c.records) << c.year;
        EXPECT_EQ(listingDatesText(*listing), c.dates);
        if (c.records > 0) {
            EXPECT_EQ(listing->records.back().DayOfYear, c.records);
        }
    }
    EXPECT_EQ(folder.read("weather06.06").size(), 120 * WeatherRecord::kSize) << "the file is only read";
}

TEST(WeatherListing, PrintedReportHeadsRuleAndEveryRecordToTheLastWritten) {
    WeatherYearListing listing;
    listing.year = 2006;
    WeatherRecord frost = aprilDay();
    frost.DayOfYear = 1;
    frost.MaxTemp = -2;
    WeatherRecord thaw = aprilDay();
    thaw.DayOfYear = 3;
    // The file runs on with two records never written: the report ends at day 3, the screen does not.
    listing.records = {frost, WeatherRecord{}, thaw, WeatherRecord{}, WeatherRecord{}};
    EXPECT_EQ(listing.lastWritten(), 3);
    EXPECT_EQ(weatherScreenLines(listing, false).size(), 5u);
    EXPECT_EQ(listingDatesText(listing), "Weather data from 01-01-2006 to 01-05-06");

    EXPECT_EQ(weatherReportHeadLines(listing, "Desnaro", "06"),
              (std::vector<std::string>{"", "", "Pelvane weather data from 01-01-2006 to 01-03-06", "",
                                        "QELMO Name is: Desnaro    QELMO Station # is: 06", "", "", ""}));

    auto table = weatherReportTableLines(listing, false);
    ASSERT_EQ(table.size(), 4u + 3u + 1u);
    EXPECT_EQ(table[0],
              "     Date     Day    Max      Min    Max Rel  Min Rel   Wind    Day/Night   Solar     Pot.ET");
    EXPECT_EQ(table[1],
              "              No.    Temp     Temp   Humid.   Humid.    Speed   Wind Ratio  Rad.          ");
    EXPECT_EQ(table[2],
              "                     (C)      (C)      %        %       (kph)               MJ/sq.m.   (mm)");
    EXPECT_EQ(table[3], "   " + std::string(89, '-'));
    // The frost day and the day after the gap stay in the report.
    EXPECT_EQ(table[4], weatherPaperLine(frost, 1, 2006, false));
    EXPECT_EQ(table[5], gap(3) + "01-02-06" + gap(3) + "002");
    EXPECT_EQ(table[6], weatherPaperLine(thaw, 3, 2006, false));
    EXPECT_EQ(table[7], "");
    EXPECT_EQ(weatherReportTableLines(listing, true)[2],
              "                     (F)      (F)      %        %       (mph)               langleys   (in)");
    // Every column head stands over its column: the day numbers under "No.", the values under the rule.
    EXPECT_EQ(table[1].find("No."), table[4].find("001"));
    EXPECT_LE(table[4].size(), table[3].size());

    // Nothing written at all: no paper lines.
    listing.records.assign(4, WeatherRecord{});
    EXPECT_EQ(listing.lastWritten(), 0);
    EXPECT_TRUE(weatherPaperLines(listing, true).empty());
    EXPECT_EQ(noWeatherText(2006), "No weather data exists for  2006");
}

}  // namespace
}  // namespace pelvane
