// The weather screen's value rows, the conversion of typed values and the entry checks.
#include "weather/weather_rows.h"

#include <gtest/gtest.h>

#include <cmath>

#include "engine/penman.h"

namespace pelvane {
namespace {

WeatherRecord sampleDay() {
    WeatherRecord w;
    w.DayOfYear = 196;
    w.MaxTemp = 35;
    w.MinTemp = -10;
    w.MaxHumidity = 87.25f;
    w.MinHumidity = 31;
    w.WindRun = 240;
    w.DayNightWindRatio = 1.5f;
    w.SolarRadiation = 600;
    w.ReferenceEt = 6;
    return w;
}

TEST(WeatherRows, ValuesInBothUnitSystemsWithOneDecimal) {
    struct Case {
        int row;
        const char* english;
        const char* metric;
    };
    const Case cases[] = {
        {0, "95.0", "35.0"},   // 35 deg C
        {1, "14.0", "-10.0"},  // -10 deg C
        {2, "87.3", "87.3"},   // 87.25 %: half away from zero
        {3, "31.0", "31.0"},   // humidity as stored
        {4, "6.2", "10.0"},    // 240 km/day: 6.214 mph, 10 km/hr
        {5, "1.5", "1.5"},     // ratio as stored
        {6, "600.0", "25.1"},  // 600 langleys: 25.115 MJ
        {7, "0.2", "6.0"},     // 6 mm of ET: 0.236 inches
    };
    WeatherRecord w = sampleDay();
    for (const Case& c : cases) {
        EXPECT_EQ(weatherRowText(w, c.row, true), c.english) << "row " << c.row;
        EXPECT_EQ(weatherRowText(w, c.row, false), c.metric) << "row " << c.row;
    }
    // An empty record shows zeros, the Fahrenheit rows the freezing point.
    WeatherRecord empty;
    EXPECT_EQ(weatherRowText(empty, 0, true), "32.0");
    EXPECT_EQ(weatherRowText(empty, 7, true), "0.0");
}

TEST(WeatherRows, CaptionsChangeWithTheUnitsOnlyWhereTheUnitDoes) {
    for (int row : {2, 3, 5}) EXPECT_EQ(weatherRowCaption(row, true), weatherRowCaption(row, false)) << row;
    for (int row : {0, 1, 4, 6, 7})
        EXPECT_NE(weatherRowCaption(row, true), weatherRowCaption(row, false)) << row;
    EXPECT_EQ(weatherRowName(0, true), "Daily Max Temp (deg. F)");
    EXPECT_EQ(weatherRowName(6, false), "Solar Radiation (MJ/sq. meter/day)");
    EXPECT_EQ(weatherRowName(7, true), "Reference Evavoptranspiration (in)");
}

TEST(WeatherRows, TypedValuesGoBackToStoredUnits) {
    struct Case {
        int box;
        double typed;
        bool english;
        double stored;
    };
    const Case cases[] = {
        {0, 212, true, 100}, {0, 32, true, 0},       {1, -4, true, -20},      {0, 35, false, 35},
        {2, 100, true, 100}, {3, 12.5, false, 12.5}, {4, 19, true, 733.8268},  // 19 x 24 / 0.6214
        {4, 30, false, 720}, {5, 2.5, true, 2.5},    {6, 900, true, 900},     {6, 42, false, 1003.38},
    };
    for (const Case& c : cases)
        EXPECT_NEAR(storedWeatherValue(c.box, c.typed, c.english), c.stored, 1e-3)
            << "box " << c.box << (c.english ? " English" : " metric");
    // Stored as the 32-bit real of the double-precision result.
    EXPECT_EQ(storedWeatherValue(4, 19, true), static_cast<float>(19.0 * 24 / 0.6214));
    EXPECT_EQ(storedWeatherValue(0, 100, true), static_cast<float>((100.0 - 32) / 1.8));
}

// Seven boxes that all pass, in the given units.
std::array<std::string, 7> goodBoxes(bool english) {
    if (english) return {"90", "60", "80", "30", "5", "2", "500"};
    return {"30", "15", "80", "30", "8", "2", "20"};
}

TEST(WeatherEntryChecks, EachBoxAtAndBeyondItsBounds) {
    struct Case {
        int box;
        bool english;
        const char* text;
        bool passes;
        const char* message;  // when refused
        const char* title;
    };
    const Case cases[] = {
        {0, true, "32", true, "", ""},
        {0, true, "130", true, "", ""},
        {0, true, "31.9", false, "Please input a value between 32 and 130", "Max Temp Error"},
        {0, true, "130.1", false, "Please input a value between 32 and 130", "Max Temp Error"},
        {0, false, "0", true, "", ""},
        {0, false, "54", true, "", ""},
        {0, false, "-0.1", false, "Please input a value between 0 and 54", "Max Temp Error"},
        {0, false, "54.5", false, "Please input a value between 0 and 54", "Max Temp Error"},
        {1, true, "0", true, "", ""},
        {1, true, "-1", false, "Please input a value between 0 and 90", "Min Temp Error"},
        {1, false, "-18", true, "", ""},
        {1, false, "-18.1", false, "Please input a value between -18 and 30", "Min Temp Error"},
        {2, true, "100", true, "", ""},
        {2, false, "100.5", false, "Please input a value between 0 and 100", "Max Humidity Error"},
        {2, true, "-1", false, "Please input a value between 0 and 100", "Max Humidity Error"},
        {3, true, "0", true, "", ""},
        {3, true, "80", true, "", ""},
        {3, true, "80.5", false, "Please input a value between 0 and 80", "Min Humidity Error"},
        {4, true, "19", true, "", ""},
        {4, true, "19.5", false, "Please input a value between 0 and 19", "Wind Velocity Error"},
        {4, false, "30", true, "", ""},
        {4, false, "31", false, "Please input a value between 0 and 30", "Wind Velocity Error"},
        {4, false, "-1", false, "Please input a value between 0 and 30", "Wind Velocity Error"},
        {5, true, "5", true, "", ""},
        {5, false, "5.1", false, "Please input a value between 0 and 5", "Day/Night Wind Error"},
        {6, true, "900", true, "", ""},
        {6, true, "901", false, "Please input a value between 0 and 900", "Solar Radiation Error"},
        {6, false, "42", true, "", ""},
        {6, false, "43", false, "Please input a value between 0 and 42", "Solar Radiation Error"},
        // Not a number at all: refused whatever the bounds.
        {0, true, "", false, "Please input a value between 32 and 130", "Max Temp Error"},
        {5, true, "2x", false, "Please input a value between 0 and 5", "Day/Night Wind Error"},
    };
    for (const Case& c : cases) {
        auto boxes = goodBoxes(c.english);
        boxes[c.box] = c.text;
        auto refusal = checkWeatherEntry(c.box, boxes, c.english);
        std::string what =
            "box " + std::to_string(c.box) + " \"" + c.text + (c.english ? "\" English" : "\" metric");
        EXPECT_EQ(!refusal, c.passes) << what;
        if (refusal) {
            EXPECT_EQ(refusal->message, c.message) << what;
            EXPECT_EQ(refusal->title, c.title) << what;
        }
    }
}

TEST(WeatherEntryChecks, MinimaAreBoundedByTheTextsOfTheirMaxima) {
    auto boxes = goodBoxes(true);
    boxes[0] = "75.5";
    boxes[1] = "75.6";
    auto refusal = checkWeatherEntry(1, boxes, true);
    ASSERT_TRUE(refusal);
    EXPECT_EQ(refusal->message, "Please input a value between 0 and 75.5");  // the maximum as typed
    boxes[1] = "75.5";
    EXPECT_FALSE(checkWeatherEntry(1, boxes, true));

    boxes[2] = " 60.0";
    boxes[3] = "61";
    refusal = checkWeatherEntry(3, boxes, true);
    ASSERT_TRUE(refusal);
    EXPECT_EQ(refusal->message, "Please input a value between 0 and  60.0");
    EXPECT_EQ(refusal->title, "Min Humidity Error");
    // A maximum that is no number bounds the minimum at the number it begins with, here none: 0.
    boxes[0] = "hot";
    boxes[1] = "1";
    EXPECT_TRUE(checkWeatherEntry(1, boxes, true));
    boxes[1] = "0";
    EXPECT_FALSE(checkWeatherEntry(1, boxes, true));
}

TEST(TypedWeatherDay, StoredUnitsTheDaysEtAndItsTag) {
    WeatherRecord read;  // a record the file never held
    std::array<double, 7> typed{95, 59, 90, 30, 6.2, 2, 600};
    WeatherRecord w = typedWeatherDay(read, 196, typed, true, 0);
    EXPECT_EQ(w.DayOfYear, 196);
    EXPECT_FLOAT_EQ(w.MaxTemp, 35);
    EXPECT_FLOAT_EQ(w.MinTemp, 15);
    EXPECT_EQ(w.MaxHumidity, 90);
    EXPECT_EQ(w.MinHumidity, 30);
    EXPECT_NEAR(w.WindRun, 239.46, 0.01);
    EXPECT_EQ(w.DayNightWindRatio, 2);
    EXPECT_EQ(w.SolarRadiation, 600);
    EXPECT_EQ(w.ReferenceEt, PenmanReferenceET(w));
    EXPECT_GT(w.ReferenceEt, 0);
    // Tagged as weather on file: the season run would otherwise take it for a missing day.
    EXPECT_EQ(w.Source.text(), "qelmo   ");

    // A downloaded or default day keeps its tag; metric values are converted their own way.
    read.Source.assign("default");
    read.ReferenceEt = 99;
    w = typedWeatherDay(read, 12, {30, 10, 80, 20, 10, 1.5, 25}, false, 0);
    EXPECT_EQ(w.Source.text(), "default ");
    EXPECT_EQ(w.WindRun, 240);
    EXPECT_EQ(w.SolarRadiation, static_cast<float>(25 * 23.89));
    EXPECT_EQ(w.ReferenceEt, PenmanReferenceET(w));
}

}  // namespace
}  // namespace pelvane
