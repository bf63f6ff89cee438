#include "weather/weather_listing.h"

#include "core/calendar.h"
#include "core/numeric.h"
#include "core/weather_files.h"
#include "weather/weather_rows.h"

namespace pelvane {
namespace {

// The masks of the eight values (rows of the weather screen's order), on screen and on paper alike.
std::string_view valueMask(int row, bool englishUnits) {
    switch (row) {
        case 0:
        case 1:
        case 2:
        case 3:
            return "000.0";
        case 4:
            return "00.0";
        case 5:
            return "0.0";
        case 6:
            return englishUnits ? "000.0" : "00.0";
        default:
            return englishUnits ? "0.0" : "00.0";
    }
}

// A value shown as stored is laid out from its own 32-bit digits, a converted one from the double the
// conversion gives.
std::string valueText(const WeatherRecord& r, int row, bool englishUnits) {
    bool asStored =
        row == 2 || row == 3 || row == 5 || (englishUnits ? row == 6 : row == 0 || row == 1 || row == 7);
    std::string_view mask = valueMask(row, englishUnits);
    if (asStored) return formatMask(r.value(row + 1), mask);
    return formatMask(weatherRowShownValue(r, row, englishUnits), mask);
}

// The gaps after the day of year and after each value but the last.
constexpr int kScreenGaps[8] = {7, 8, 7, 9, 8, 12, 11, 8};
constexpr int kPaperGaps[8] = {4, 4, 3, 4, 4, 7, 6, 6};

std::string recordLine(const WeatherRecord& r, int recordNumber, int year, bool englishUnits, int dateGap,
                       const int (&gaps)[8]) {
    bool written = r.DayOfYear != 0;
    int dayOfYear = written ? r.DayOfYear : recordNumber;
    std::string line = FormatDayShort(DayOfYearToDay(dayOfYear, year));
    line += std::string(static_cast<std::size_t>(dateGap), ' ');
    line += formatMask(dayOfYear, "000");
    if (!written) return line;
    for (int row = 0; row < kWeatherRows; ++row) {
        line += std::string(static_cast<std::size_t>(gaps[row]), ' ');
        line += valueText(r, row, englishUnits);
    }
    return line;
}

}  // namespace

std::int64_t viewerYear(std::string_view boxText, int clockYear) {
    if (boxText.find_first_not_of(" \t") == std::string_view::npos) return clockYear;
    return toInt32(leadingNumber(boxText));
}

bool isListableYear(std::int64_t year) {
    return year >= 1900 && year <= 9999;
}

std::string noWeatherFoundMessage(std::int64_t year, std::string_view stationNumber) {
    return "No weather data found for " + signedText(year) + " at Station: " + std::string(stationNumber);
}

Result<WeatherYearListing> ReadWeatherYear(const DataFolder& folder, std::string_view stationNumber,
                                           int year) {
    auto file = WeatherFile::open(folder, weatherFileName(stationNumber, year));
    if (!file) return Status::failure(file.error());
    WeatherYearListing listing;
    listing.year = year;
    std::int64_t last = std::min<std::int64_t>(file->recordCount(), IsLeapYear(year) ? 366 : 365);
    listing.records.reserve(static_cast<std::size_t>(last));
    for (std::int64_t i = 1; i <= last; ++i) {
        auto rec = file->read(i);
        if (!rec) return Status::failure(rec.error());
        listing.records.push_back(*rec);
    }
    return listing;
}

int WeatherYearListing::lastWritten() const {
    for (int i = lastRecord(); i > 0; --i)
        if (records[std::size_t(i - 1)].DayOfYear != 0) return i;
    return 0;
}

std::string weatherScreenLine(const WeatherRecord& record, int recordNumber, int year, bool englishUnits) {
    return recordLine(record, recordNumber, year, englishUnits, 6, kScreenGaps);
}

std::string weatherPaperLine(const WeatherRecord& record, int recordNumber, int year, bool englishUnits) {
    return "   " + recordLine(record, recordNumber, year, englishUnits, 3, kPaperGaps);
}

std::vector<std::string> weatherScreenLines(const WeatherYearListing& listing, bool englishUnits) {
    std::vector<std::string> lines;
    lines.reserve(listing.records.size());
    for (int i = 1; i <= listing.lastRecord(); ++i)
        lines.push_back(weatherScreenLine(listing.records[i - 1], i, listing.year, englishUnits));
    return lines;
}

std::vector<std::string> weatherPaperLines(const WeatherYearListing& listing, bool englishUnits) {
    std::vector<std::string> lines;
    lines.reserve(listing.records.size());
    for (int i = 1; i <= listing.lastWritten(); ++i)
        lines.push_back(weatherPaperLine(listing.records[i - 1], i, listing.year, englishUnits));
    return lines;
}

namespace {
std::string fromTo(const WeatherYearListing& listing, int lastRecord) {
    return "01-01-" + plainText(listing.year) + " to " +
           FormatDayShort(DayOfYearToDay(lastRecord, listing.year));
}
}  // namespace

std::string noWeatherText(int year) {
    return "No weather data exists for " + signedText(year);
}

std::string listingDatesText(const WeatherYearListing& listing) {
    if (listing.records.empty()) return noWeatherText(listing.year);
    return "Weather data from " + fromTo(listing, listing.lastRecord());
}

std::vector<std::string> weatherReportHeadLines(const WeatherYearListing& listing,
                                                std::string_view stationName,
                                                std::string_view stationNumber) {
    return {"",
            "",
            "Pelvane weather data from " + fromTo(listing, listing.lastWritten()),
            "",
            "QELMO Name is: " + std::string(stationName) +
                "    QELMO Station # is: " + std::string(stationNumber),
            "",
            "",
            ""};
}

std::vector<std::string> weatherReportTableLines(const WeatherYearListing& listing, bool englishUnits) {
    const std::string indent(5, ' ');
    std::vector<std::string> lines{
        indent + "Date     Day    Max      Min    Max Rel  Min Rel   Wind    Day/Night   Solar     Pot.ET",
        indent + "         No.    Temp     Temp   Humid.   Humid.    Speed   Wind Ratio  Rad.          ",
        indent +
            (englishUnits
                 ? "                (F)      (F)      %        %       (mph)               langleys   (in)"
                 : "                (C)      (C)      %        %       (kph)               MJ/sq.m.   (mm)"),
        "   " + std::string(89, '-'),
    };
    for (std::string& line : weatherPaperLines(listing, englishUnits)) lines.push_back(std::move(line));
    lines.emplace_back();
    return lines;
}

}  // namespace pelvane
