#include "core/numeric.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace pelvane {
namespace {

constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();
constexpr double kInf = std::numeric_limits<double>::infinity();

TEST(Numeric, ToInt16RoundsHalvesToEvenAndSaturates) {
    struct Row {
        double x;
        std::int16_t want;
    };
    const Row rows[] = {
        {0.5, 0},           {1.5, 2},         {2.5, 2},         {3.5, 4},
        {-0.5, 0},          {-1.5, -2},       {-2.5, -2},       {-3.5, -4},
        {2.4999, 2},        {2.5001, 3},      {-2.5001, -3},    {0.49999999999999994, 0},
        {32767.4, 32767},   {32767.5, 32767}, {32768, 32767},   {1e300, 32767},
        {-32768.5, -32768}, {-32769, -32768}, {-1e300, -32768}, {kInf, 32767},
        {-kInf, -32768},    {kNaN, 0},
    };
    for (const Row& r : rows) EXPECT_EQ(toInt16(r.x), r.want) << r.x;
}

TEST(Numeric, ToInt32RoundsHalvesToEvenAndSaturates) {
    struct Row {
        double x;
        std::int32_t want;
    };
    const Row rows[] = {
        {2.5, 2},
        {-2.5, -2},
        {1e6 + 0.5, 1000000},
        {1e6 + 1.5, 1000002},
        {0.49999999999999994, 0},  // adding one half would round this up
        {4503599627370497.0, 2147483647},
        {2147483646.5, 2147483646},
        {2147483647.5, 2147483647},
        {2147483648.0, 2147483647},
        {-2147483648.5, -2147483648},
        {-3e9, -2147483648},
        {kInf, 2147483647},
        {-kInf, -2147483648},
        {kNaN, 0},
    };
    for (const Row& r : rows) EXPECT_EQ(toInt32(r.x), r.want) << r.x;
}

TEST(Numeric, IntFloorsAndFixTruncates) {
    EXPECT_EQ(Int(2.7), 2);
    EXPECT_EQ(Fix(2.7), 2);
    EXPECT_EQ(Int(-2.5), -3);
    EXPECT_EQ(Fix(-2.5), -2);
    EXPECT_EQ(Int(-0.1), -1);
    EXPECT_EQ(Fix(-0.1), 0);
    EXPECT_EQ(Int(-3), -3);
    EXPECT_EQ(Fix(-3), -3);
}

TEST(Numeric, SignedText) {
    EXPECT_EQ(signedText(6.0f), " 6");
    EXPECT_EQ(signedText(0.75f), " .75");
    EXPECT_EQ(signedText(-0.75f), "-.75");
    EXPECT_EQ(signedText(-0.5), "-.5");
    EXPECT_EQ(signedText(0.1f), " .1");  // not the float's longer binary value
    EXPECT_EQ(signedText(2.5f), " 2.5");
    EXPECT_EQ(signedText(0.0f), " 0");
    EXPECT_EQ(signedText(100.0f), " 100");
    EXPECT_EQ(signedText(-12.25f), "-12.25");
    EXPECT_EQ(signedText(1e20f), " 1E+20");
    EXPECT_EQ(signedText(1e-5f), " 1E-05");
    EXPECT_EQ(signedText(-1e-5f), "-1E-05");
    // Seven significant digits for a 32-bit real, fifteen for a 64-bit one.
    EXPECT_EQ(signedText(1.0f / 3.0f), " .3333333");
    EXPECT_EQ(signedText(2.0f / 3.0f), " .6666667");
    EXPECT_EQ(signedText(1.0 / 3.0), " .333333333333333");
    EXPECT_EQ(signedText(1234567.0f), " 1234567");
    EXPECT_EQ(signedText(12345678.0f), " 1.234568E+07");
    EXPECT_EQ(signedText(123456789012345.0), " 123456789012345");
    EXPECT_EQ(signedText(0.3), " .3");
    // Whole numbers.
    EXPECT_EQ(signedText(6), " 6");
    EXPECT_EQ(signedText(0), " 0");
    EXPECT_EQ(signedText(-6), "-6");
    EXPECT_EQ(signedText(std::int16_t{-32768}), "-32768");
    EXPECT_EQ(signedText(std::int64_t{3652365}), " 3652365");
    EXPECT_EQ(plainText(6), "6");
    EXPECT_EQ(plainText(0.75f), ".75");
}

TEST(Numeric, FormatMask) {
    struct Row {
        double x;
        const char* mask;
        const char* want;
    };
    const Row rows[] = {
        // Half away from zero on the decimal value, not on the binary one.
        {2.675, "0.00", "2.68"},
        {-2.675, "0.00", "-2.68"},
        {0.125, "0.00", "0.13"},
        {-0.125, "0.00", "-0.13"},
        {1.005, "0.00", "1.01"},
        {0.25, "0.0", "0.3"},
        {0.35, "0.0", "0.4"},
        {-0.25, "0.0", "-0.3"},
        {0.05, "0.0", "0.1"},
        {0.04, "0.0", "0.0"},
        {9.995, "0.00", "10.00"},
        {99.96, "0.0", "100.0"},
        {0, "0.00", "0.00"},
        {3, "0.00", "3.00"},
        {1234.5678, "0.00", "1234.57"},
        // Zero-filled to the zeros before the point; more digits when needed.
        {5, "00", "05"},
        {123, "00", "123"},
        {7, "000", "007"},
        {6.5, "000", "007"},
        {7.5, "000", "008"},
        {-7, "000", "-007"},
        {3.14159, "00.00", "03.14"},
        {12.345, "00.00", "12.35"},
        {0.5, "0", "1"},
        {1.5, "0", "2"},
        {2.5, "0", "3"},
        {-2.5, "0", "-3"},
        {0.004, "0.00", "0.00"},
        {0.005, "0.00", "0.01"},
        {1e-9, "0.00", "0.00"},
        {1e15, "0", "1000000000000000"},
        // Other characters stand where they stand.
        {1.5, "0.00 in", "1.50 in"},
        {-1.5, "0.0 mm", "-1.5 mm"},
        {42, "0 %", "42 %"},
        {2, " 00", " 02"},
        {7, "000 ", "007 "},
        {7, " 000", " 007"},
        {42, "0000", "0042"},
        {0.0625, "0.000", "0.063"},
        {-99.95, "00.0", "-100.0"},
    };
    for (const Row& r : rows)
        EXPECT_EQ(formatMask(r.x, r.mask), r.want) << r.x << " with \"" << r.mask << "\"";
}

// A 32-bit value is laid out from its own seven significant digits, as its text shows it: 2.675f is
// 2.67499995... in binary, but a person entered and sees 2.675.
TEST(Numeric, FormatMaskOfA32BitReal) {
    EXPECT_EQ(formatMask(2.675f, "0.00"), "2.68");
    EXPECT_EQ(formatMask(1.005f, "0.00"), "1.01");
    EXPECT_EQ(formatMask(-0.125f, "0.00"), "-0.13");
    EXPECT_EQ(formatMask(0.85f, "0.00"), "0.85");
    EXPECT_EQ(formatMask(25.4f / 0.254f, "000"), "100");
    // Whole numbers keep working with the masks.
    EXPECT_EQ(formatMask(7, "000"), "007");
    EXPECT_EQ(formatMask(std::int16_t{-3}, "00"), "-03");
}

TEST(Numeric, InchFormatters) {
    // 1.397 mm is 5.5 hundredths of an inch: cut down to 5, or rounded to the even 6.
    EXPECT_DOUBLE_EQ(mmToInchesFloor(1.397), 0.05);
    EXPECT_DOUBLE_EQ(mmToInchesHalfEven(1.397), 0.06);
    // 4.5 hundredths: both give 4.
    EXPECT_DOUBLE_EQ(mmToInchesFloor(1.143), 0.04);
    EXPECT_DOUBLE_EQ(mmToInchesHalfEven(1.143), 0.04);
    // A stored 32-bit 25.4 mm is a hair under one inch.
    EXPECT_DOUBLE_EQ(mmToInchesFloor(25.4f), 0.99);
    EXPECT_DOUBLE_EQ(mmToInchesHalfEven(25.4f), 1.00);
    // Below zero the floor goes away from zero.
    EXPECT_DOUBLE_EQ(mmToInchesFloor(-1.143), -0.05);
    EXPECT_DOUBLE_EQ(mmToInchesHalfEven(-1.143), -0.04);
    EXPECT_DOUBLE_EQ(mmToInchesFloor(0), 0);
}

TEST(Numeric, UnitConversions) {
    EXPECT_DOUBLE_EQ(inchesToMm(1), 25.4);
    EXPECT_DOUBLE_EQ(feetToMetres(1), 0.3048);
    EXPECT_NEAR(metresToFeet(0.3048), 1, 1e-12);
    EXPECT_NEAR(mmPerMToInchesPerFoot(1000), 12, 1e-12);  // 1 m of water per m is 12 in per ft
    EXPECT_NEAR(inchesPerFootToMmPerM(12), 1000, 1e-9);
    EXPECT_DOUBLE_EQ(fahrenheitToCelsius(212), 100);
    EXPECT_DOUBLE_EQ(celsiusToFahrenheit(-40), -40);
    EXPECT_NEAR(kmPerDayToMph(mphToKmPerDay(7.5)), 7.5, 1e-12);
    EXPECT_DOUBLE_EQ(kmphToKmPerDay(10), 240);
    EXPECT_NEAR(langleysToMj(mjToLangleys(20)), 20, 1e-12);
    EXPECT_DOUBLE_EQ(mjToLangleys(1), 23.89);
}

TEST(Numeric, NumbersAsTypedTexts) {
    struct Case {
        const char* text;
        std::optional<double> reads;
        double leading;
    };
    const Case cases[] = {
        {"12", 12, 12},
        {" 12.5 ", 12.5, 12.5},
        {"-18", -18, -18},
        {"+3", 3, 3},
        {".5", 0.5, 0.5},
        {"5.", 5, 5},
        {"1e2", 100, 100},
        {"", std::nullopt, 0},
        {"  ", std::nullopt, 0},
        {"12a", std::nullopt, 12},
        {"a12", std::nullopt, 0},
        {"1.2.3", std::nullopt, 1.2},
        {"-", std::nullopt, 0},
        {".", std::nullopt, 0},
        {"1e", std::nullopt, 1},
        {"1e999", std::nullopt, 0},
        {"95.0 F", std::nullopt, 95},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(readNumber(c.text), c.reads) << '"' << c.text << '"';
        EXPECT_EQ(leadingNumber(c.text), c.leading) << '"' << c.text << '"';
    }
}

TEST(Numeric, WhatReadsAsANumber) {
    struct Case {
        const char* text;
        std::optional<double> value;
    } cases[] = {
        {"12", 12},    {" 12 ", 12},     {"-3.5", -3.5}, {"+4", 4},    {".5", 0.5}, {"5.", 5},
        {"1e3", 1000}, {"2.5E-1", 0.25}, {"1d2", 100},   {"", {}},     {" ", {}},   {".", {}},
        {"-", {}},     {"12a", {}},      {"1.2.3", {}},  {"1,5", {}},  {"inf", {}}, {"nan", {}},
        {"1e", {}},    {"1e999", {}},    {"- 5", {}},    {"0x10", {}},
    };
    for (const Case& c : cases) EXPECT_EQ(readNumber(c.text), c.value) << '"' << c.text << '"';
}

TEST(Numeric, TheNumberATextBeginsWith) {
    struct Case {
        const char* text;
        double value;
    } cases[] = {
        {"12.5 in", 12.5}, {"x", 0},      {"", 0},    {" 1 2", 12},
        {"-.75", -0.75},   {"3e2x", 300}, {"3ex", 3}, {"1e999", 0},
    };
    for (const Case& c : cases) EXPECT_EQ(leadingNumber(c.text), c.value) << '"' << c.text << '"';
}

}  // namespace
}  // namespace pelvane
