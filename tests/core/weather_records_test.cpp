#include "core/weather_records.h"

#include <gtest/gtest.h>

#include <vector>

namespace pelvane {
namespace {

// Day 60; 1.0, -2.0, 100, 0.5, 250, 2, 600, 8.25; "qelmo" and three blanks.
const std::vector<std::uint8_t> kRecord = {
    0x3C, 0x00,                                  // DayOfYear 60
    0x00, 0x00, 0x80, 0x3F,                      // MaxTemp 1.0
    0x00, 0x00, 0x00, 0xC0,                      // MinTemp -2.0
    0x00, 0x00, 0xC8, 0x42,                      // MaxHumidity 100
    0x00, 0x00, 0x00, 0x3F,                      // MinHumidity 0.5
    0x00, 0x00, 0x7A, 0x43,                      // WindRun 250
    0x00, 0x00, 0x00, 0x40,                      // DayNightWindRatio 2
    0x00, 0x00, 0x16, 0x44,                      // SolarRadiation 600
    0x00, 0x00, 0x04, 0x41,                      // ReferenceEt 8.25
    'q',  'e',  'l',  'm',  'o', ' ', ' ', ' ',  // Source
};

TEST(WeatherRecord, ByteLayout) {
    ASSERT_EQ(kRecord.size(), WeatherRecord::kSize);
    WeatherRecord r = WeatherRecord::decode(kRecord);
    EXPECT_EQ(r.DayOfYear, 60);
    EXPECT_EQ(r.MaxTemp, 1.0f);
    EXPECT_EQ(r.MinTemp, -2.0f);
    EXPECT_EQ(r.MaxHumidity, 100.0f);
    EXPECT_EQ(r.MinHumidity, 0.5f);
    EXPECT_EQ(r.WindRun, 250.0f);
    EXPECT_EQ(r.DayNightWindRatio, 2.0f);
    EXPECT_EQ(r.SolarRadiation, 600.0f);
    EXPECT_EQ(r.ReferenceEt, 8.25f);
    EXPECT_EQ(r.Source.text(), "qelmo   ");

    WeatherRecord built;
    built.DayOfYear = 60;
    built.MaxTemp = 1;
    built.MinTemp = -2;
    built.MaxHumidity = 100;
    built.MinHumidity = 0.5f;
    built.WindRun = 250;
    built.DayNightWindRatio = 2;
    built.SolarRadiation = 600;
    built.ReferenceEt = 8.25f;
    built.Source.assign(kSourceQelmo);
    auto bytes = built.encode();
    EXPECT_EQ(std::vector<std::uint8_t>(bytes.begin(), bytes.end()), kRecord);
}

TEST(WeatherRecord, NeverWrittenAndDefaultTags) {
    WeatherRecord zero = WeatherRecord::decode(std::vector<std::uint8_t>(WeatherRecord::kSize, 0));
    EXPECT_EQ(zero.DayOfYear, 0);
    EXPECT_TRUE(zero.Source.isZero());
    WeatherRecord d;
    d.Source.assign(kSourceDefault);
    auto bytes = d.encode();
    EXPECT_EQ(std::string(bytes.begin() + 34, bytes.end()), "default ");
    EXPECT_EQ(std::vector<std::uint8_t>(bytes.begin(), bytes.begin() + 34), std::vector<std::uint8_t>(34, 0));
}

}  // namespace
}  // namespace pelvane
