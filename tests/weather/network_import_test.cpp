#include "weather/network_import.h"

#include <gtest/gtest.h>

#include <cmath>
#include <map>
#include <string>
#include <vector>

#include "core/context.h"
#include "core/station_file.h"
#include "core/weather_files.h"
#include "engine/penman.h"
#include "support/fakes.h"
#include "support/weather_fixtures.h"

namespace pelvane {
namespace {

using test::TestContext;

// The values a test day carries at the positions the import uses; the rest hold 1.5.
// MaxTemp is the day of year + 0.5, so a record tells which day of the data it came from.
std::string dayLine(int yearValue, int doy, int size, std::map<int, std::string> at = {}, int station = 6) {
    std::map<int, std::string> v = {{1, std::to_string(yearValue)},
                                    {2, std::to_string(doy)},
                                    {3, std::to_string(station)},
                                    {4, std::to_string(doy) + ".5"},
                                    {5, "10.25"},
                                    {7, "85"},
                                    {8, "35"},
                                    {11, "20"},
                                    {19, "2.5"},
                                    {24, "5.1"}};
    for (auto& [k, text] : at) v[k] = text;
    std::string line;
    for (int k = 1; k <= size; ++k) {
        if (k > 1) line += ",";
        line += v.count(k) ? v[k] : "1.5";
    }
    return line + "\r\n";
}

int groupOf(int year) {
    return year > 2002 ? 28 : 25;
}

// Days from..to of a year, the year written as yearValue (four digits unless told).
std::string days(int year, int from, int to, int yearValue = 0) {
    std::string s;
    for (int d = from; d <= to; ++d) s += dayLine(yearValue ? yearValue : year, d, groupOf(year));
    return s;
}

std::string day(int year, int doy, std::map<int, std::string> at = {}, int station = 6) {
    return dayLine(year, doy, groupOf(year), std::move(at), station);
}

// A default table whose days differ: MaxTemp 20 + 3 cos b, and fixed values for the rest.
std::vector<std::array<float, 7>> coefficients() {
    std::vector<std::array<float, 7>> t(9, std::array<float, 7>{});
    const float c0[] = {20, 8, 80, 30, 150, 2, 500, 4};
    for (int k = 1; k <= 8; ++k) t[k][0] = c0[k - 1];
    t[1][1] = 3;
    return t;
}

// What a day imported from dayLine must be stored as.
WeatherRecord importedDay(int doy, std::int16_t elevation = 0) {
    WeatherRecord w;
    w.DayOfYear = static_cast<std::int16_t>(doy);
    w.MaxTemp = static_cast<float>(doy + 0.5);
    w.MinTemp = 10.25f;
    w.MaxHumidity = 85;
    w.MinHumidity = 35;
    w.WindRun = static_cast<float>(2.5 * 86.4 * 0.93);
    w.DayNightWindRatio = 2;
    w.SolarRadiation = static_cast<float>(20 * 23.89);
    w.Source.assign("qelmo");
    w.ReferenceEt = PenmanReferenceET(w, elevation);
    return w;
}

WeatherRecord defaultDay(int doy) {
    WeatherRecord w = defaultWeatherRecord(coefficients(), static_cast<std::int16_t>(doy));
    w.Source.assign("default");
    return w;
}

// A stretch of days of one year and what each holds afterwards: 'q' imported from the data, 'd' the
// default day, '-' nothing written (a zero record, or past the end of the file).
struct Span {
    int year;
    int from;
    int to;
    char kind;
};

struct Case {
    const char* what;
    DayNumber start;
    DayNumber end;
    std::map<int, std::string> copies;  // year -> the text of its yearly copy
    std::vector<Span> expect;           // for a failure: nothing (every file must stay as it was)
    const char* failure = nullptr;      // the message of a failed check
    ImportCommand command = ImportCommand::Append;
    bool fromChooser = false;
};

DayNumber on(int year, int doy) {
    return DayOfYearToDay(doy, year);
}

std::vector<Case> cases() {
    const char* wrongYear = "Wrong YEAR found in Weather download.  Try again";
    const char* wrongStation = "Wrong QELMO station downloaded.  Try again";
    return {
        {"range 65..151 of data 1..160: leading days read, days after the end untouched",
         on(2006, 65),
         on(2006, 151),
         {{2006, days(2006, 1, 160)}},
         {{2006, 1, 64, '-'}, {2006, 65, 151, 'q'}, {2006, 152, 160, '-'}}},
        {"2002 is read in groups of 25",
         on(2002, 1),
         on(2002, 12),
         {{2002, days(2002, 1, 12)}},
         {{2002, 1, 12, 'q'}}},
        {"2002 in groups of 28 does not line up: its second day reads a wrong year",
         on(2002, 1),
         on(2002, 5),
         {{2002,
           [] {
               std::string s;
               for (int d = 1; d <= 5; ++d) s += dayLine(2002, d, 28);
               return s;
           }()}},
         {},
         wrongYear},
        {"2012 written as 12 passes and is read in groups of 28",
         on(2012, 1),
         on(2012, 4),
         {{2012, days(2012, 1, 4, 12)}},
         {{2012, 1, 4, 'q'}}},
        {"2005 written as 05 is the number 5: wrong year",
         on(2005, 1),
         on(2005, 4),
         {{2005, days(2005, 1, 4, 5)}},
         {},
         wrongYear},
        {"a wrong year on a later day rejects the whole copy",
         on(2006, 1),
         on(2006, 6),
         {{2006, days(2006, 1, 3) + days(2006, 4, 4, 2005) + days(2006, 5, 6)}},
         {},
         wrongYear},
        {"another station in the first group",
         on(2006, 1),
         on(2006, 3),
         {{2006, day(2006, 1, {}, 7) + days(2006, 2, 3)}},
         {},
         wrongStation},
        {"another station after the range start",
         on(2006, 1),
         on(2006, 3),
         {{2006, days(2006, 1, 2) + day(2006, 3, {}, 16)}},
         {},
         wrongStation},
        {"Overwrite says it with an exclamation mark",
         on(2006, 1),
         on(2006, 3),
         {{2006, day(2006, 1, {}, 7)}},
         {},
         "Wrong QELMO station downloaded.  Try again!",
         ImportCommand::Overwrite},
        {"a skip from 100 to 103 fills 101 and 102 with default days",
         on(2006, 98),
         on(2006, 105),
         {{2006, days(2006, 98, 100) + days(2006, 103, 110)}},
         {{2006, 98, 100, 'q'}, {2006, 101, 102, 'd'}, {2006, 103, 105, 'q'}}},
        {"data ending at 140 leave 141..151 to default days",
         on(2006, 130),
         on(2006, 151),
         {{2006, days(2006, 1, 140)}},
         {{2006, 130, 140, 'q'}, {2006, 141, 151, 'd'}}},
        {"data that end before the range: the range is default weather",
         on(2006, 30),
         on(2006, 33),
         {{2006, days(2006, 1, 20)}},
         {{2006, 1, 29, '-'}, {2006, 30, 33, 'd'}}},
        {"999 in any used position marks the day missing; the next day is imported",
         on(2006, 1),
         on(2006, 9),
         {{2006, day(2006, 1, {{4, "999"}}) + day(2006, 2, {{5, "999.0"}}) + day(2006, 3, {{7, "999"}}) +
                     day(2006, 4, {{8, "999"}}) + day(2006, 5, {{11, "999"}}) + day(2006, 6, {{19, "999"}}) +
                     day(2006, 7, {{24, "999"}}) + day(2006, 8, {{6, "999"}, {25, "999"}}) + day(2006, 9)}},
         {{2006, 1, 7, 'd'}, {2006, 8, 9, 'q'}}},
        {"a marked day after a gap, then the data go on",
         on(2006, 1),
         on(2006, 6),
         {{2006, days(2006, 1, 2) + day(2006, 4, {{8, "999"}}) + days(2006, 5, 6)}},
         {{2006, 1, 2, 'q'}, {2006, 3, 4, 'd'}, {2006, 5, 6, 'q'}}},
        {"a repeated day is skipped, never overwriting the first",
         on(2006, 1),
         on(2006, 8),
         {{2006, days(2006, 1, 5) + day(2006, 3, {{4, "99"}}) + days(2006, 6, 8)}},
         {{2006, 1, 8, 'q'}}},
        {"a day out of order: its place was filled, it is skipped",
         on(2006, 1),
         on(2006, 5),
         {{2006, days(2006, 1, 2) + day(2006, 4) + day(2006, 3) + day(2006, 5)}},
         {{2006, 1, 2, 'q'}, {2006, 3, 3, 'd'}, {2006, 4, 5, 'q'}}},
        {"a gap across the range end writes nothing after it",
         on(2006, 1),
         on(2006, 10),
         {{2006, days(2006, 1, 8) + day(2006, 12)}},
         {{2006, 1, 8, 'q'}, {2006, 9, 10, 'd'}, {2006, 11, 12, '-'}}},
        {"a year end with the next year's copy: both files",
         on(2005, 360),
         on(2006, 3),
         {{2005, days(2005, 355, 365)}, {2006, days(2006, 1, 5)}},
         {{2005, 360, 365, 'q'}, {2006, 1, 3, 'q'}},
         nullptr,
         ImportCommand::Overwrite},
        {"a year end without the next copy: default days in the next year's file",
         on(2005, 364),
         on(2006, 2),
         {{2005, days(2005, 364, 365)}},
         {{2005, 364, 365, 'q'}, {2006, 1, 2, 'd'}}},
        {"the chooser's Append does not move to the next copy",
         on(2005, 364),
         on(2006, 2),
         {{2005, days(2005, 364, 365)}, {2006, days(2006, 1, 2)}},
         {{2005, 364, 365, 'q'}, {2006, 1, 2, 'd'}},
         nullptr,
         ImportCommand::Append,
         true},
        {"the next year's copy is checked too",
         on(2005, 365),
         on(2006, 2),
         {{2005, days(2005, 365, 365)}, {2006, days(2006, 1, 2, 2005)}},
         {},
         wrongYear},
        {"a leap year has a day 366",
         on(2004, 365),
         on(2004, 366),
         {{2004, days(2004, 360, 366)}},
         {{2004, 365, 366, 'q'}}},
        {"day 366 of a common year ends the data",
         on(2006, 364),
         on(2006, 365),
         {{2006, days(2006, 364, 364) + day(2006, 366) + day(2006, 365)}},
         {{2006, 364, 364, 'q'}, {2006, 365, 365, 'd'}}},
        {"day 0 ends the data",
         on(2006, 1),
         on(2006, 3),
         {{2006, day(2006, 0) + days(2006, 1, 3)}},
         {{2006, 1, 3, 'd'}}},
        {"garbage lines end the data at once",
         on(2006, 1),
         on(2006, 3),
         {{2006, "<html><body>Not here</body></html>\r\n" + days(2006, 1, 3)}},
         {{2006, 1, 3, 'd'}}},
        {"garbage after some days ends the data there",
         on(2006, 1),
         on(2006, 4),
         {{2006, days(2006, 1, 2) + "2006,3,6,x" + std::string(50, ',') + "\r\n" + days(2006, 4, 4)}},
         {{2006, 1, 2, 'q'}, {2006, 3, 4, 'd'}}},
        {"a value beyond a 32-bit real ends the data",
         on(2006, 1),
         on(2006, 3),
         {{2006, days(2006, 1, 1) + day(2006, 2, {{15, "1e39"}}) + days(2006, 3, 3)}},
         {{2006, 1, 1, 'q'}, {2006, 2, 3, 'd'}}},
        {"nan and inf are not numbers",
         on(2006, 1),
         on(2006, 3),
         {{2006, days(2006, 1, 1) + day(2006, 2, {{5, "nan"}}) + day(2006, 3, {{4, "inf"}})}},
         {{2006, 1, 1, 'q'}, {2006, 2, 3, 'd'}}},
        {"an incomplete last day ends the data",
         on(2006, 1),
         on(2006, 3),
         {{2006, days(2006, 1, 1) + "2006,2,6,20,10\r\n"}},
         {{2006, 1, 1, 'q'}, {2006, 2, 3, 'd'}}},
        {"an empty copy: default weather", on(2006, 1), on(2006, 2), {{2006, ""}}, {{2006, 1, 2, 'd'}}},
        {"tabs, blanks, blank lines and a trailing comma separate like commas",
         on(2006, 1),
         on(2006, 2),
         {{2006,
           [] {
               std::string s = days(2006, 1, 2);
               std::string out = "\r\n";
               for (char c : s)
                   out += c == ','    ? std::string(" ,\t")
                          : c == '\n' ? std::string("\n\r\n,")
                                      : std::string(1, c);
               return out;
           }()}},
         {{2006, 1, 2, 'q'}}},
        {"an empty range writes nothing",
         on(2006, 5),
         on(2006, 4),
         {{2006, days(2006, 1, 10)}},
         {{2006, 1, 10, '-'}}},
    };
}

std::vector<WeatherRecord> records(const test::TempFolder& folder, const std::string& name) {
    std::vector<WeatherRecord> out;
    if (!folder.has(name)) return out;
    auto bytes = folder.read(name);
    for (std::size_t off = 0; off + WeatherRecord::kSize <= bytes.size(); off += WeatherRecord::kSize)
        out.push_back(WeatherRecord::decode(codec::ConstBytes(bytes).subspan(off, WeatherRecord::kSize)));
    return out;
}

TEST(ImportDownloadedDays, TableOfCases) {
    for (const Case& c : cases()) {
        SCOPED_TRACE(c.what);
        TestContext t;
        auto& st = t.ctx.state;
        st.StationNumber = "06";
        st.DefaultWeatherCoefficients = coefficients();
        st.FillStartDay = c.start;
        st.FillEndDay = c.end;
        st.LastWeatherDay = c.start - 1;
        st.CallerFormMarker = c.fromChooser ? "frmQELMO" : "frmPelvane";
        for (auto& [year, text] : c.copies) t.folder.write(yearlyCopyName(year), text);
        // A failed import must leave the files as they were: seed each year's file with two records.
        std::map<int, std::vector<std::uint8_t>> before;
        if (c.failure)
            for (auto& [year, text] : c.copies) {
                before[year] = test::weatherYearBytes(2);
                t.folder.write(weatherFileName("06", year), before[year]);
            }
        if (c.failure) t.messages.expect(c.failure, "Download Error");

        bool ok = ImportDownloadedDays(t.ctx, c.command);

        if (c.failure) {
            EXPECT_FALSE(ok);
            EXPECT_TRUE(st.WeatherUpdateFailed);
            EXPECT_EQ(st.LastWeatherDay, c.start - 1);
            for (auto& [year, bytes] : before)
                EXPECT_EQ(t.folder.read(weatherFileName("06", year)), bytes) << year;
            continue;
        }
        EXPECT_TRUE(ok);
        EXPECT_FALSE(st.WeatherUpdateFailed);
        EXPECT_EQ(st.LastWeatherDay, c.start <= c.end ? c.end : c.start - 1);
        std::map<int, std::vector<WeatherRecord>> files;
        for (const Span& s : c.expect) {
            auto& recs =
                files.try_emplace(s.year, records(t.folder, weatherFileName("06", s.year))).first->second;
            for (int d = s.from; d <= s.to; ++d) {
                SCOPED_TRACE("day " + std::to_string(d) + " of " + std::to_string(s.year));
                bool held = static_cast<std::size_t>(d) <= recs.size();
                if (s.kind == '-') {
                    if (held) {
                        EXPECT_EQ(recs[d - 1], WeatherRecord{});
                    }
                    continue;
                }
                ASSERT_TRUE(held);
                EXPECT_EQ(recs[d - 1], s.kind == 'q' ? importedDay(d) : defaultDay(d));
            }
        }
        // No day after the last one expected to be written is in the file.
        for (auto& [year, recs] : files) {
            int last = 0;
            for (const Span& s : c.expect)
                if (s.year == year && s.kind != '-') last = std::max(last, s.to);
            EXPECT_EQ(recs.size(), static_cast<std::size_t>(last)) << year;
        }
    }
}

TEST(ImportDownloadedDays, StoredBytesOfAnImportedAndADefaultDay) {
    TestContext t;
    auto& st = t.ctx.state;
    st.StationNumber = "06";
    st.DefaultWeatherCoefficients = coefficients();
    st.FillStartDay = on(2006, 1);
    st.FillEndDay = on(2006, 2);
    t.folder.write("QELMO.06", days(2006, 1, 1));  // the download window's spelling of the copy
    ASSERT_TRUE(ImportDownloadedDays(t.ctx, ImportCommand::Append));
    auto bytes = t.folder.read("weather06.06");
    ASSERT_EQ(bytes.size(), 84u);
    // Day 1: day of year 1, MaxTemp 1.5 (0x3fc00000), MinTemp 10.25 (0x41240000), tag "qelmo   ".
    const std::vector<std::uint8_t> head = {1, 0, 0x00, 0x00, 0xc0, 0x3f, 0x00, 0x00, 0x24, 0x41};
    EXPECT_EQ(std::vector<std::uint8_t>(bytes.begin(), bytes.begin() + 10), head);
    EXPECT_EQ(std::string(bytes.begin() + 34, bytes.begin() + 42), "qelmo   ");
    // Wind run 2.5 m/s x 86.4 x 0.93 = 200.88 km/day at offset 18; solar 20 MJ x 23.89 = 477.8 ly at 26.
    EXPECT_FLOAT_EQ(WeatherRecord::decode(bytes).WindRun, 200.88f);
    EXPECT_FLOAT_EQ(WeatherRecord::decode(bytes).SolarRadiation, 477.8f);
    EXPECT_EQ(std::string(bytes.begin() + 42 + 34, bytes.end()), "default ");
    EXPECT_EQ(bytes[42], 2);
}

TEST(ImportDownloadedDays, ShowsEachImportedDayAndKeepsTheLastInCurrentWeather) {
    TestContext t;
    auto& st = t.ctx.state;
    st.StationNumber = "06";
    st.DefaultWeatherCoefficients = coefficients();
    st.StationElevation = 1000;
    st.FillStartDay = on(2006, 10);
    st.FillEndDay = on(2006, 14);
    st.LastWeatherDay = on(2006, 20);  // already later: it stays
    t.folder.write("qelmo.06", days(2006, 1, 11) + day(2006, 12, {{8, "999"}}) + days(2006, 13, 13));
    std::vector<int> shown;
    ASSERT_TRUE(ImportDownloadedDays(t.ctx, ImportCommand::Overwrite, [&](const ImportedDay& d) {
        shown.push_back(d.weather.DayOfYear);
        EXPECT_EQ(d.stationValue, 6);
        EXPECT_EQ(t.ctx.state.CurrentWeather, d.weather);
    }));
    EXPECT_EQ(shown, (std::vector<int>{10, 11, 13}));  // neither leading, marked nor default days
    EXPECT_EQ(st.CurrentWeather, importedDay(13, 1000));
    EXPECT_NE(importedDay(13, 1000).ReferenceEt, importedDay(13, 0).ReferenceEt);  // the elevation is used
    EXPECT_EQ(st.LastWeatherDay, on(2006, 20));
}

TEST(ImportDownloadedDays, MissingStartCopyIsReportedAndNothingWritten) {
    TestContext t;
    t.ctx.state.StationNumber = "06";
    t.ctx.state.FillStartDay = on(2006, 1);
    t.ctx.state.FillEndDay = on(2006, 3);
    t.messages.expect("The file qelmo.06 was not found.", "Weather File Error");
    EXPECT_FALSE(ImportDownloadedDays(t.ctx, ImportCommand::Append));
    EXPECT_TRUE(t.ctx.state.WeatherUpdateFailed);
    EXPECT_FALSE(t.folder.has("weather06.06"));
}

TEST(ImportTexts, LabelsOfTheWeatherScreen) {
    EXPECT_EQ(importDayInfoText(6, MakeDayNumber(5, 31, 2006)), "Weather data for Station #6 on 05-31-06");
    EXPECT_EQ(importRangeText(MakeDayNumber(5, 21, 2006), MakeDayNumber(5, 31, 2006)),
              "Weather files updated from QELMO between 05-21-06 and 05-31-06");
    EXPECT_EQ(
        importFinishedText(ImportCommand::Append, MakeDayNumber(5, 21, 2006), MakeDayNumber(5, 31, 2006)),
        "Weather file updated from QELMO between 05-21-06 and 05-31-06");
    EXPECT_EQ(
        importFinishedText(ImportCommand::Overwrite, MakeDayNumber(1, 1, 2006), MakeDayNumber(5, 31, 2006)),
        "Weather files updated from QELMO between 01-01-06 and 05-31-06");
    EXPECT_EQ(yearlyCopyName(2005), "qelmo.05");
    EXPECT_EQ(yearlyCopyName(2000), "qelmo.00");
    EXPECT_EQ(yearlyCopyName("12"), "qelmo.12");
}

}  // namespace
}  // namespace pelvane
