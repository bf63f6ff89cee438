#include "core/weather_files.h"

#include <gtest/gtest.h>

#include <limits>

#include "core/context.h"
#include "support/fakes.h"
#include "support/weather_fixtures.h"

namespace pelvane {
namespace {

using test::TestContext;
using test::weatherRecordBytes;
using test::weatherYearBytes;

std::vector<std::uint8_t> concat(std::initializer_list<std::vector<std::uint8_t>> parts) {
    std::vector<std::uint8_t> out;
    for (const auto& p : parts) out.insert(out.end(), p.begin(), p.end());
    return out;
}

std::vector<std::uint8_t> firstBytes(std::vector<std::uint8_t> bytes, std::size_t n) {
    bytes.resize(n);
    return bytes;
}

TEST(WeatherFiles, Names) {
    EXPECT_EQ(weatherFileName("06", 2005), "weather06.05");
    EXPECT_EQ(weatherFileName("12", 2000), "weather12.00");
    EXPECT_EQ(weatherFileName("01", 2009), "weather01.09");
    EXPECT_EQ(weatherFileName("33", 1999), "weather33.99");
}

TEST(FindLastWeatherDay, NewFileIsCreatedEmpty) {
    TestContext t;
    t.ctx.state.CurrentWeather.MaxTemp = 17;
    DayNumber last = -1;
    ASSERT_TRUE(FindLastWeatherDay(t.ctx, "weather06.05", last, 2005).ok());
    EXPECT_EQ(last, 0);
    ASSERT_TRUE(t.folder.has("weather06.05"));
    EXPECT_TRUE(t.folder.read("weather06.05").empty());
    EXPECT_EQ(t.ctx.state.CurrentWeather.MaxTemp, 17);  // nothing read, nothing overwritten
}

TEST(FindLastWeatherDay, DayOfTheLastRecord) {
    struct Case {
        const char* what;
        std::vector<std::uint8_t> bytes;
        std::int16_t year;
        DayNumber last;
    };
    const Case cases[] = {
        {"record 60 of 2005", weatherYearBytes(60), 2005, MakeDayNumber(3, 1, 2005)},
        {"record 60 of 2004", weatherYearBytes(60), 2004, MakeDayNumber(2, 29, 2004)},
        {"full leap year", weatherYearBytes(366), 2004, MakeDayNumber(12, 31, 2004)},
        {"full common year", weatherYearBytes(365), 2005, MakeDayNumber(12, 31, 2005)},
        // The stored day counts, not the record's position; gaps are not looked for.
        {"stored day, not position", concat({weatherRecordBytes(1), weatherRecordBytes(200)}), 2005,
         DayOfYearToDay(200, 2005)},
        {"only record 200 written", concat({std::vector<std::uint8_t>(199 * 42, 0), weatherRecordBytes(200)}),
         2005, DayOfYearToDay(200, 2005)},
        // 63 bytes: one whole record and half of another, whose bytes do not all exist.
        {"partial last record", concat({weatherRecordBytes(5), firstBytes(weatherRecordBytes(9), 21)}), 2005,
         DayOfYearToDay(5, 2005)},
        {"less than one record", firstBytes(weatherRecordBytes(9), 41), 2005, 0},
    };
    for (const Case& c : cases) {
        TestContext t;
        t.folder.write("weather06.05", c.bytes);
        DayNumber last = -1;
        ASSERT_TRUE(FindLastWeatherDay(t.ctx, "weather06.05", last, c.year).ok()) << c.what;
        EXPECT_EQ(last, c.last) << c.what;
        EXPECT_EQ(t.folder.read("weather06.05"), c.bytes) << c.what << ": the file is only read";
    }
}

TEST(FindLastWeatherDay, LastRecordOutsideTheYearIsADamagedFile) {
    // Each would put the station's last weather day in another year (or before the year began).
    const std::pair<std::int16_t, std::int16_t> cases[] = {
        {0, 2005}, {-3, 2005}, {366, 2005}, {367, 2004}, {32767, 2005}};
    for (auto [dayOfYear, year] : cases) {
        TestContext t;
        const auto bytes = concat({weatherRecordBytes(1), weatherRecordBytes(dayOfYear)});
        t.folder.write("weather06.05", bytes);
        t.ctx.state.CurrentWeather.MaxTemp = 17;
        DayNumber last = -1;
        Status s = FindLastWeatherDay(t.ctx, "weather06.05", last, year);
        EXPECT_FALSE(s.ok()) << dayOfYear;
        EXPECT_NE(s.error().find("weather06.05"), std::string::npos) << s.error();
        EXPECT_EQ(last, 0) << dayOfYear;
        EXPECT_EQ(t.ctx.state.CurrentWeather.MaxTemp, 17) << dayOfYear;
        EXPECT_EQ(t.folder.read("weather06.05"), bytes) << dayOfYear;
    }
}

TEST(FindLastWeatherDay, LeavesTheLastRecordInCurrentWeather) {
    TestContext t;
    t.folder.write("WEATHER06.05",
                   concat({weatherRecordBytes(1, 3.5f), weatherRecordBytes(2, 27.25f, "default ")}));
    t.ctx.state.CurrentWeather.MaxTemp = -40;
    t.ctx.state.CurrentWeather.MinTemp = 99;
    DayNumber last = 0;
    ASSERT_TRUE(FindLastWeatherDay(t.ctx, "weather06.05", last, 2005).ok());
    EXPECT_EQ(last, DayOfYearToDay(2, 2005));
    const WeatherRecord& w = t.ctx.state.CurrentWeather;
    EXPECT_EQ(w.DayOfYear, 2);
    EXPECT_EQ(w.MaxTemp, 27.25f);
    EXPECT_EQ(w.MinTemp, 0.0f);
    EXPECT_EQ(w.Source.text(), "default ");
    // The upper-case file was found; no lower-case twin was created.
    EXPECT_FALSE(t.folder.has("weather06.05"));
}

TEST(FindLastWeatherDay, UnusableFileIsReported) {
    TestContext t;
    std::filesystem::create_directory(t.folder.path() / "weather06.05");
    DayNumber last = -1;
    Status s = FindLastWeatherDay(t.ctx, "weather06.05", last, 2005);
    EXPECT_FALSE(s.ok());
    EXPECT_NE(s.error().find("weather06.05"), std::string::npos) << s.error();
    EXPECT_EQ(last, 0);
}

TEST(WeatherFile, ReadsAndWritesByDayOfYear) {
    TestContext t;
    t.folder.write("weather06.05", concat({weatherRecordBytes(1, 4.0f), weatherRecordBytes(2, 6.0f),
                                           std::vector<std::uint8_t>(20, 0xAB)}));
    auto f = WeatherFile::open(t.ctx.folder(), "weather06.05");
    ASSERT_TRUE(f.ok());
    EXPECT_EQ(f->recordCount(), 2);
    EXPECT_EQ(f->read(2)->MaxTemp, 6.0f);
    // The partial third record and everything past the end read as never written.
    for (std::int64_t n : {3, 4, 366, 0, -1}) {
        auto r = f->read(n);
        ASSERT_TRUE(r.ok());
        EXPECT_EQ(*r, WeatherRecord{}) << "record " << n;
    }

    WeatherRecord w;
    w.DayOfYear = 5;
    w.MaxTemp = 30;
    w.Source.assign(kSourceQelmo);
    ASSERT_TRUE(f->write(5, w).ok());
    EXPECT_FALSE(f->write(0, w).ok());
    EXPECT_FALSE(f->write(367, w).ok());
    EXPECT_EQ(f->recordCount(), 5);
    EXPECT_EQ(f->read(4)->DayOfYear, 0);  // the gap was filled with zeros
    EXPECT_EQ(*f->read(5), w);

    auto bytes = t.folder.read("weather06.05");
    ASSERT_EQ(bytes.size(), 5u * 42);
    EXPECT_EQ(std::vector<std::uint8_t>(bytes.begin() + 4 * 42, bytes.end()), weatherRecordBytes(5, 30.0f));
}

// A value that is not a number, in any of the eight places, is never stored: alone, or in a run of days
// (then none of the run is written). The largest finite values are numbers like any other.
TEST(WeatherFile, AValueThatIsNotANumberIsNeverWritten) {
    TestContext t;
    const auto before = concat({weatherRecordBytes(1, 4.0f), weatherRecordBytes(2, 6.0f)});
    t.folder.write("weather06.05", before);
    auto f = WeatherFile::open(t.ctx.folder(), "weather06.05");
    ASSERT_TRUE(f.ok());
    WeatherRecord sound;
    sound.DayOfYear = 3;
    sound.MaxTemp = 30;
    sound.Source.assign(kSourceQelmo);
    const float noNumbers[] = {std::numeric_limits<float>::quiet_NaN(),
                               std::numeric_limits<float>::infinity(),
                               -std::numeric_limits<float>::infinity()};
    for (int k = 1; k <= 8; ++k) {
        WeatherRecord bad = sound;
        bad.value(k) = noNumbers[k % 3];
        Status one = f->write(3, bad);
        ASSERT_FALSE(one.ok()) << "value " << k;
        EXPECT_EQ(one.error(),
                  "The weather of day 3 of the year holds a value that is not a number, so nothing was "
                  "written to weather06.05.");
        const std::vector<WeatherRecord> run{sound, bad, sound};
        Status three = f->write(3, run);
        ASSERT_FALSE(three.ok()) << "value " << k;
        EXPECT_EQ(three.error().rfind("The weather of day 4 of the year", 0), 0u) << three.error();
    }
    EXPECT_EQ(t.folder.read("weather06.05"), before);

    for (int k = 1; k <= 8; ++k) sound.value(k) = k % 2 ? std::numeric_limits<float>::max() : -1e38f;
    ASSERT_TRUE(f->write(3, sound).ok());
    EXPECT_EQ(*f->read(3), sound);
}

TEST(WeatherYears, OpensFiveYearsAndCreatesMissingOnes) {
    TestContext t;
    t.ctx.state.StationNumber = "06";
    t.folder.write("weather06.05", weatherYearBytes(365));
    {
        auto group = OpenWeatherYears(t.ctx, 2004);
        ASSERT_TRUE(group.ok()) << group.error();
        EXPECT_EQ(group->startYear(), 2004);
        for (int y = 2004; y <= 2008; ++y) EXPECT_TRUE(t.folder.has(weatherFileName("06", y))) << y;
        EXPECT_FALSE(t.folder.has("weather06.09"));
        EXPECT_TRUE(t.folder.read("weather06.04").empty());
        EXPECT_EQ(t.folder.read("weather06.05").size(), 365u * 42);
    }
}

TEST(WeatherYears, ReadsEachDayFromItsYear) {
    TestContext t;
    t.ctx.state.StationNumber = "06";
    t.folder.write("weather06.04", weatherYearBytes(366));
    t.folder.write("weather06.05", concat({weatherRecordBytes(1, -3.0f)}));
    auto group = OpenWeatherYears(t.ctx, 2004);
    ASSERT_TRUE(group.ok());

    auto dec31 = group->read(MakeDayNumber(12, 31, 2004));
    ASSERT_TRUE(dec31.ok());
    EXPECT_EQ(dec31->DayOfYear, 366);
    EXPECT_EQ(dec31->MaxTemp, 366.0f);
    auto jan1 = group->read(MakeDayNumber(1, 1, 2005));
    EXPECT_EQ(jan1->DayOfYear, 1);
    EXPECT_EQ(jan1->MaxTemp, -3.0f);
    // Past the end of a member, and in years the group does not hold: never written.
    EXPECT_EQ(*group->read(MakeDayNumber(1, 2, 2005)), WeatherRecord{});
    EXPECT_EQ(*group->read(MakeDayNumber(12, 31, 2003)), WeatherRecord{});
    EXPECT_EQ(*group->read(MakeDayNumber(1, 1, 2009)), WeatherRecord{});
    EXPECT_TRUE(group->holds(MakeDayNumber(12, 31, 2008)));
    EXPECT_FALSE(group->holds(MakeDayNumber(1, 1, 2009)));

    WeatherRecord w;
    w.DayOfYear = 60;
    w.MaxTemp = 12.5f;
    w.Source.assign(kSourceDefault);
    ASSERT_TRUE(group->write(MakeDayNumber(3, 1, 2007), w).ok());
    EXPECT_FALSE(group->write(MakeDayNumber(3, 1, 2009), w).ok());
    EXPECT_EQ(*group->read(MakeDayNumber(3, 1, 2007)), w);
    EXPECT_EQ(t.folder.read("weather06.07").size(), 60u * 42);

    group->close();
    EXPECT_FALSE(group->holds(MakeDayNumber(1, 1, 2005)));
    EXPECT_EQ(*group->read(MakeDayNumber(1, 1, 2005)), WeatherRecord{});
}

}  // namespace
}  // namespace pelvane
