// The weather screen's station table, the station-chosen test, the block load that keeps the old
// station's coefficients, the default day/night ratio and the last day a station's files hold.
#include "weather/weather_station.h"

#include <gtest/gtest.h>

#include "core/context.h"
#include "core/station_file.h"
#include "support/fakes.h"
#include "support/weather_fixtures.h"

namespace pelvane {
namespace {

using test::stationFileWithRegions;
using test::TestContext;
using test::weatherRecordBytes;
using test::weatherYearBytes;

TEST(WeatherScreenStation, BlockTableOfTheWeatherScreen) {
    struct Case {
        const char* station;
        const char* block;
    };
    const Case cases[] = {
        {"01", "TOLBEC VALLEY"},
        {"02", "TOLBEC VALLEY"},
        {"03", "TOLBEC VALLEY"},
        {"14", "TOLBEC VALLEY"},
        {"24", "TOLBEC VALLEY"},
        {"06", "DESNARO"},
        {"07", "DESNARO"},
        {"10", "DESNARO"},
        {"11", "DESNARO"},
        {"13", "DESNARO"},
        {"16", "DESNARO"},
        {"19", "DESNARO"},
        {"26", "DESNARO"},
        {"04", "KELWIN"},
        {"05", "KELWIN"},
        {"09", "KELWIN"},
        {"22", "KELWIN"},
        {"08", "RODELL"},
        {"23", "RODELL"},
        {"20", "VASKIN"},
        {"12", "LORDA"},
        {"15", "LORDA"},
        {"21", "LORDA"},
        {"30", ""},
        {"31", ""},
        {"32", ""},
        {"33", ""},
        {"17", ""},
        {"00", ""},
        {"6", ""},
    };
    for (const Case& c : cases) EXPECT_EQ(WeatherScreenBlock(c.station), c.block) << c.station;
    // The two tables part only for 01 and 33.
    for (int n = 0; n <= 40; ++n) {
        std::string s = stationNumberText(n);
        bool same = WeatherScreenBlock(s) == DefaultWeatherBlock(s);
        EXPECT_EQ(same, s != "01" && s != "33") << s;
    }
}

TEST(WeatherScreenStation, NumbersAndTheChosenTest) {
    EXPECT_EQ(stationNumberText(6), "06");
    EXPECT_EQ(stationNumberText(12), "12");
    for (int n = 1; n <= 30; ++n) EXPECT_EQ(isOfflineWeatherStation(n), n == 17 || n == 18 || n == 25) << n;

    ProgramState st;
    st.StationNames = {"", "A", "B", "C"};
    struct Case {
        const char* number;
        bool chosen;
    };
    const Case cases[] = {{"01", true}, {"03", true},   {"00", false}, {"", false},  {"04", false},
                          {"1", false}, {"001", false}, {"0a", false}, {" 1", false}};
    for (const Case& c : cases) {
        st.StationNumber = c.number;
        EXPECT_EQ(isStationChosen(st), c.chosen) << '"' << c.number << '"';
    }
}

TEST(WeatherScreenStation, BlockNotFoundKeepsTheCoefficientsOfTheStationBefore) {
    TestContext t;
    t.folder.write("weathdef.dat", stationFileWithRegions());
    // Station 01 finds TOLBEC VALLEY here (the first block, base 100).
    ASSERT_TRUE(LoadStationBlockKeepingOld(t.ctx, "01"));
    EXPECT_EQ(t.ctx.state.DefaultWeatherCoefficients.at(1)[0], 21);
    ASSERT_TRUE(LoadStationBlockKeepingOld(t.ctx, "20"));  // VASKIN, the fifth block
    EXPECT_EQ(t.ctx.state.DefaultWeatherCoefficients.at(8)[0], 508);
    auto before = t.ctx.state.DefaultWeatherCoefficients;

    // A file whose only block header is its last line: the search ends with the file.
    t.folder.write("weathdef.dat", test::stationHead() + "Region LORDA default");
    t.messages.expect("Your default weather station was not found!", "Weather Error");
    EXPECT_FALSE(LoadStationBlockKeepingOld(t.ctx, "12"));
    EXPECT_EQ(t.ctx.state.DefaultWeatherCoefficients, before);
}

TEST(WeatherScreenStation, DefaultDayNightRatioChangesOnlyTheRatio) {
    TestContext t;
    t.folder.write("weathdef.dat", stationFileWithRegions());
    ASSERT_TRUE(LoadStationBlockKeepingOld(t.ctx, "06"));
    // Harmonics in row 6 so that the day matters: c0 1.5, c1 0.25, c2 -0.5.
    t.ctx.state.DefaultWeatherCoefficients[6] = {1.5f, 0.25f, -0.5f, 0.1f, 0, 0, 0.05f};
    WeatherRecord& w = t.ctx.state.CurrentWeather;
    w.DayOfYear = 100;
    w.MaxTemp = 21;
    w.WindRun = 300;
    w.DayNightWindRatio = 9;
    w.Source.assign("qelmo");
    WeatherRecord before = w;

    DefaultDayNightRatio(t.ctx);
    float ratio = w.DayNightWindRatio;
    w.DayNightWindRatio = before.DayNightWindRatio;
    EXPECT_EQ(w, before) << "only the ratio changes";

    // The very series of the default weather day.
    DefaultWeatherDay(t.ctx, 100);
    EXPECT_EQ(ratio, t.ctx.state.CurrentWeather.DayNightWindRatio);
    EXPECT_NE(ratio, 1.5f);
}

TEST(WeatherScreenStation, LastStoredDayOverTheYearsOfAStation) {
    TestContext t;
    DayNumber last = -1;
    ASSERT_TRUE(LastStoredWeatherDay(t.ctx, "06", 2004, 2006, last));
    EXPECT_EQ(last, 0);
    EXPECT_FALSE(t.folder.has("weather06.05")) << "only read: a missing file stays missing";

    t.folder.write("weather06.04", weatherYearBytes(366));
    t.folder.write("weather06.05", weatherYearBytes(40));
    t.folder.write("weather06.06", std::vector<std::uint8_t>{});
    t.folder.write("weather07.06", weatherYearBytes(100));  // another station's
    ASSERT_TRUE(LastStoredWeatherDay(t.ctx, "06", 2004, 2006, last));
    EXPECT_EQ(last, MakeDayNumber(2, 9, 2005));
    ASSERT_TRUE(LastStoredWeatherDay(t.ctx, "06", 2004, 2004, last));
    EXPECT_EQ(last, MakeDayNumber(12, 31, 2004));

    // The record's position counts, not the day it claims; a partial last record does not.
    std::vector<std::uint8_t> odd = weatherYearBytes(9);
    auto zero = weatherRecordBytes(0, 0, "");
    odd.insert(odd.end(), zero.begin(), zero.end());
    odd.insert(odd.end(), 20, 0xFF);
    t.folder.write("weather06.06", odd);
    ASSERT_TRUE(LastStoredWeatherDay(t.ctx, "06", 2004, 2006, last));
    EXPECT_EQ(last, MakeDayNumber(1, 10, 2006));
}

}  // namespace
}  // namespace pelvane
