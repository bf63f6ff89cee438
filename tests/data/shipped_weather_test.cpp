// The station file Pelvane ships, "weathdef.dat", read through the program's own readers: its station
// list, and the default weather of every station on every day of the year as each station table finds
// it.

#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <string>

#include "core/station_file.h"
#include "data/shipped_data.h"
#include "engine/penman.h"
#include "weather/weather_rows.h"
#include "weather/weather_station.h"

namespace pelvane {
namespace {

using test::ShippedData;

constexpr int kStations = 33;

TEST(ShippedWeather, StationListNamesEveryStation) {
    ShippedData d;
    auto names = ReadStationNames(d.ctx);
    ASSERT_TRUE(names.ok()) << names.error();
    ASSERT_EQ(names->size(), std::size_t(kStations + 1));  // index 0 unused
    for (int k = 1; k <= kStations; ++k) {
        const std::string& name = (*names)[std::size_t(k)];
        EXPECT_FALSE(name.empty()) << "station " << k;
        EXPECT_EQ(name.find_first_of("\",\r\n"), std::string::npos) << name;
    }
    // Stations 30 to 32 are the ones whose caution promises Desnaro data; 06 is Desnaro itself.
    EXPECT_EQ((*names)[6], "Desnaro");
}

// Every region block, and the file's first block (the one a station of no region gets), is found the way
// the program searches for it; the first one is Desnaro's, as the caution for stations 30 to 32 says.
TEST(ShippedWeather, EveryBlockIsFoundAndTheFirstIsDesnaro) {
    ShippedData d;
    const char* blocks[] = {"DESNARO", "TOLBEC VALLEY", "KELWIN", "RODELL", "VASKIN", "LORDA"};
    for (const char* block : blocks) EXPECT_TRUE(LoadDefaultWeatherBlock(d.ctx, block)) << block;
    ASSERT_TRUE(LoadDefaultWeatherBlock(d.ctx, "DESNARO"));
    const auto desnaro = d.st.DefaultWeatherCoefficients;
    ASSERT_TRUE(LoadDefaultWeatherBlock(d.ctx, ""));
    EXPECT_EQ(d.st.DefaultWeatherCoefficients, desnaro);
    for (const char* station : {"30", "31", "32"}) {
        EXPECT_EQ(DefaultWeatherBlock(station), "") << station;
        EXPECT_EQ(WeatherScreenBlock(station), "") << station;
    }
}

// What a default day must be to be weather at all. The reference ET is also compared with the
// program's own FAO-24 Penman of the same day: default days stand in for measured days, whose ET the
// program computes by that method, so the two must agree (the fit keeps them within 0.1 mm/day).
void expectPlausible(const WeatherRecord& w, const std::string& where) {
    SCOPED_TRACE(where);
    for (int k = 1; k <= 8; ++k) ASSERT_TRUE(std::isfinite(w.value(k))) << "value " << k;
    EXPECT_LT(w.MinTemp, w.MaxTemp);
    EXPECT_GE(w.MinHumidity, 0);
    EXPECT_LE(w.MinHumidity, w.MaxHumidity);
    EXPECT_LE(w.MaxHumidity, 100);
    EXPECT_GT(w.WindRun, 0);
    EXPECT_GT(w.DayNightWindRatio, 0);
    EXPECT_GT(w.SolarRadiation, 0);
    EXPECT_GE(w.ReferenceEt, 0);
    EXPECT_NEAR(w.ReferenceEt, PenmanReferenceET(w), 0.1);
}

TEST(ShippedWeather, EveryStationsDefaultWeatherIsPlausibleOnEveryDay) {
    ShippedData d;
    struct Table {
        const char* name;
        std::string_view (*blockOf)(std::string_view);
    } tables[] = {{"currency check", DefaultWeatherBlock}, {"weather screen", WeatherScreenBlock}};
    for (const Table& table : tables) {
        for (int station = 1; station <= kStations; ++station) {
            const std::string number = stationNumberText(station);
            const std::string_view block = table.blockOf(number);
            ASSERT_TRUE(LoadDefaultWeatherBlock(d.ctx, block)) << table.name << ", station " << number;
            for (int day = 1; day <= 366; ++day) {  // day 366 of a leap year too
                DefaultWeatherDay(d.ctx, std::int16_t(day));
                const WeatherRecord& w = d.st.CurrentWeather;
                ASSERT_EQ(w.DayOfYear, day);
                expectPlausible(w, std::string(table.name) + ", station " + number + " (" +
                                       std::string(block.empty() ? "first block" : block) + "), day " +
                                       std::to_string(day));
            }
            // A northern continental climate: July is hotter and more evaporative than January.
            const WeatherRecord january = defaultWeatherRecord(d.st.DefaultWeatherCoefficients, 15);
            const WeatherRecord july = defaultWeatherRecord(d.st.DefaultWeatherCoefficients, 196);
            EXPECT_GT(july.MaxTemp, january.MaxTemp + 15) << number;
            EXPECT_GT(july.SolarRadiation, 2 * january.SolarRadiation) << number;
            EXPECT_GT(july.ReferenceEt, 4 * january.ReferenceEt) << number;
        }
    }
}

// A default day is what the weather screen shows for a day without measured weather; the user corrects
// it there and stores it, so every value as shown must pass the screen's entry checks in either unit
// system (a maximum temperature below freezing, say, could never be stored again).
TEST(ShippedWeather, EveryDefaultDayPassesTheWeatherScreensEntryChecks) {
    ShippedData d;
    for (const char* block : {"DESNARO", "TOLBEC VALLEY", "KELWIN", "RODELL", "VASKIN", "LORDA"}) {
        ASSERT_TRUE(LoadDefaultWeatherBlock(d.ctx, block));
        for (int day = 1; day <= 366; ++day) {
            const WeatherRecord w = defaultWeatherRecord(d.st.DefaultWeatherCoefficients, std::int16_t(day));
            for (bool english : {false, true}) {
                std::array<std::string, kWeatherEntryBoxes> texts;
                for (int box = 0; box < kWeatherEntryBoxes; ++box)
                    texts[box] = weatherRowText(w, box, english);
                for (int box = 0; box < kWeatherEntryBoxes; ++box) {
                    auto refusal = checkWeatherEntry(box, texts, english);
                    EXPECT_FALSE(refusal) << block << ", day " << day << (english ? ", English" : ", metric")
                                          << ": " << weatherRowName(box, english) << " " << texts[box] << ": "
                                          << (refusal ? refusal->message : "");
                }
            }
        }
    }
}

}  // namespace
}  // namespace pelvane
