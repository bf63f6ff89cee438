#include "engine/crop_models.h"

#include <gtest/gtest.h>

#include <cmath>

namespace pelvane {
namespace {

FieldHeader cornHeader() {
    FieldHeader h;
    h.SeasonGdd = 1500;
    h.KcCoefficient = {0, 1.1f, 0.05f, -0.12f, 0.02f, 0.01f, -0.01f};
    return h;
}

TEST(CropCoefficient, SineSeriesOverTheSeason) {
    FieldHeader h = cornHeader();
    EXPECT_EQ(CropCoefficient(h, 0), 0.0f);
    // Mid-season: b = pi/2, so sin b = 1, sin 2b = 0, sin 3b = -1, sin 4b = 0, sin 5b = 1, sin 6b = 0.
    EXPECT_NEAR(CropCoefficient(h, 750), 1.1 + 0.12 + 0.01, 1e-5);
    // The series' constant 3.1415927 lies just above pi: at SeasonGdd the sum is a hair below zero.
    FieldHeader single;
    single.SeasonGdd = 1000;
    single.KcCoefficient[1] = 1.2f;
    EXPECT_EQ(CropCoefficient(single, 1000), 0.0f);
    EXPECT_NEAR(CropCoefficient(single, 250), 1.2 * std::sin(3.1415927 / 4), 1e-6);
}

TEST(CropCoefficient, NeverNegativeNorUndefined) {
    FieldHeader h;
    h.SeasonGdd = 1000;
    h.KcCoefficient = {0, 0.2f, -1.0f, 0, 0, 0, 0};  // sin 2b dominates: negative in the first half
    EXPECT_EQ(CropCoefficient(h, 250), 0.0f);
    EXPECT_GT(CropCoefficient(h, 750), 0.0f);
    h.SeasonGdd = 0;
    EXPECT_EQ(CropCoefficient(h, 250), 0.0f);
}

TEST(DecayCurve, VanGenuchtenShape) {
    EXPECT_FLOAT_EQ(DecayCurve(0.05f, 0.4f, 0), 1.0f);
    // m = 0.5 gives n = 2: (1 + (0.01 * 100)^2)^-0.5 = 1 / sqrt 2.
    EXPECT_FLOAT_EQ(DecayCurve(0.01f, 0.5f, 100), 0.70710677f);
    EXPECT_LT(DecayCurve(0.01f, 0.5f, 1000), DecayCurve(0.01f, 0.5f, 100));
}

HayFieldHeader alfalfaHeader() {
    HayFieldHeader h;
    h.CuttingGdd = 400;
    h.RhCurveA = 0.05f;
    h.RhCurveM = 0.6f;
    h.WindCurveA = 0.002f;
    h.WindCurveM = 0.5f;
    h.KcShapeIntercept = 0.001f;
    h.KcShapeSlope = 0.002f;
    h.KcShapeExponent = 0.7f;
    h.PeakKcDry = 1.2f;
    h.PeakKcHumid = 1.0f;
    h.PeakKcWindy = 1.3f;
    h.BaseKcDry = 0.4f;
    h.BaseKcHumid = 0.3f;
    h.BaseKcWindy = 0.5f;
    return h;
}

TEST(HayCropCoefficient, OneBellPerCuttingCycle) {
    const HayFieldHeader h = alfalfaHeader();
    const float rh = 35, wind = 150;
    EXPECT_EQ(HayCropCoefficient(h, rh, wind, 0), 0.0f);
    EXPECT_EQ(HayCropCoefficient(h, rh, wind, 800), 0.0f);
    EXPECT_EQ(HayCropCoefficient(h, rh, wind, 950), 0.0f);
    EXPECT_EQ(HayCropCoefficient(h, rh, wind, -5), 0.0f);
    for (float d : {10.0f, 125.0f, 399.0f})
        EXPECT_NEAR(HayCropCoefficient(h, rh, wind, 400 - d), HayCropCoefficient(h, rh, wind, 400 + d), 1e-5)
            << d;
    EXPECT_GT(HayCropCoefficient(h, rh, wind, 400), HayCropCoefficient(h, rh, wind, 100));
}

TEST(HayCropCoefficient, TopOfTheBellInDryCalmAir) {
    // rhMin 0 and wind 0 put both responses at their ends: the dry corner values apply.
    const HayFieldHeader h = alfalfaHeader();
    const double a = double(float(1.2 * 0.002 + 0.001));
    const double n = double(float(1 / (1 - 0.7)));
    const double f = std::pow(1 + std::pow(a * 1000, n), -0.7);
    EXPECT_NEAR(HayCropCoefficient(h, 0, 0, 400), 0.4 + (1.2 - 0.4) * (1 - f), 1e-6);
}

TEST(HayCropCoefficient, NoCycleLengthNoDivision) {
    HayFieldHeader h = alfalfaHeader();
    for (std::int16_t n : {std::int16_t(0), std::int16_t(-20)}) {
        h.CuttingGdd = n;
        for (float g : {0.0f, 1.0f, 250.0f}) EXPECT_EQ(HayCropCoefficient(h, 30, 100, g), 0.0f);
    }
}

TEST(DegreeDays, SingleSineWithHorizontalCutoff) {
    EXPECT_FLOAT_EQ(SineDegreeDays(35, 15, 10), 15.0f);  // whole day above the threshold
    EXPECT_FLOAT_EQ(SineDegreeDays(35, 15, 15), 10.0f);
    EXPECT_EQ(SineDegreeDays(35, 15, 35), 0.0f);
    EXPECT_EQ(SineDegreeDays(8, 2, 10), 0.0f);
    EXPECT_NEAR(SineDegreeDays(30, 10, 20), 3.1831, 5e-5);  // threshold at the mean: A / pi
    EXPECT_NEAR(SineDegreeDays(35, 15, 30), 1.0900, 5e-5);
    EXPECT_NEAR(DegreeDaysBetween(35, 15, 30, 10), 13.910, 5e-4);
    // Float rounding must not take the arcsine outside its range.
    EXPECT_TRUE(std::isfinite(SineDegreeDays(20.000002f, 20, 20.000001f)));
}

TEST(Comparisons, MinSingleAndBounds) {
    EXPECT_EQ(MinSingle(1, 1.3f), 1.0f);
    EXPECT_EQ(MinSingle(1, 0.4f), 0.4f);
    EXPECT_EQ(VarMax(3, 7), 7);
    EXPECT_EQ(VarMin(3, 7), 3);
}

}  // namespace
}  // namespace pelvane
