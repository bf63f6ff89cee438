#include "engine/penman.h"

#include <gtest/gtest.h>

#include <cmath>

namespace pelvane {
namespace {

WeatherRecord workedDay() {
    WeatherRecord w;
    w.MaxTemp = 35;
    w.MinTemp = 15;
    w.MaxHumidity = 60;
    w.MinHumidity = 20;
    w.WindRun = 200;
    w.DayNightWindRatio = 2;
    w.SolarRadiation = 600;
    return w;
}

TEST(Penman, WorkedDay) {
    PenmanTerms p = PenmanReferenceEtTerms(workedDay());
    EXPECT_FLOAT_EQ(p.meanTemp, 25);
    EXPECT_FLOAT_EQ(p.meanHumidity, 40);
    EXPECT_NEAR(p.ea, 31.664, 0.0005);
    EXPECT_NEAR(p.ed, 12.666, 0.0005);
    EXPECT_FLOAT_EQ(p.windFunction, 0.81f);
    EXPECT_FLOAT_EQ(p.weighting, 0.74f);
    EXPECT_NEAR(p.netRadiation, 5.797, 0.0005);
    EXPECT_NEAR(p.solarEquivalent, 10.169, 0.0005);
    EXPECT_NEAR(p.dayWind, 3.086, 0.0005);
    EXPECT_NEAR(p.adjustment, 1.0122, 0.00005);
    EXPECT_NEAR(p.eto, 8.39153, 0.000005);
    EXPECT_EQ(PenmanReferenceET(workedDay()), p.eto);
}

TEST(Penman, EqualDayAndNightWindMakesTheDayWindTheMean) {
    WeatherRecord w = workedDay();
    w.DayNightWindRatio = 1;
    PenmanTerms p = PenmanReferenceEtTerms(w);
    EXPECT_FLOAT_EQ(p.dayWind, p.meanWind);
    EXPECT_NEAR(p.meanWind, 200.0 * 1000 / 86400, 1e-6);
}

TEST(Penman, OutOfRangeInputsDoNotStopIt) {
    WeatherRecord w = workedDay();
    w.DayNightWindRatio = -1;  // divides by zero in the daytime wind
    EXPECT_FALSE(std::isfinite(PenmanReferenceET(w)));
    w = workedDay();
    w.MaxTemp = 9999;  // the import's missing-value mark enters the formula unchanged
    (void)PenmanReferenceET(w);
}

// FAO-56: W = delta / (delta + gamma) at temperature T (degrees C) and elevation z (m).
double physicalWeighting(double t, double z) {
    double p = 101.3 * std::pow((293 - 0.0065 * z) / 293, 5.26);  // eq. 7: kPa
    double gamma = 0.665e-3 * p;                                  // eq. 8: kPa/degC
    double delta = 4098 * (0.6108 * std::exp(17.27 * t / (t + 237.3))) / std::pow(t + 237.3, 2);  // eq. 13
    return delta / (delta + gamma);
}

TEST(Penman, WeightingTableFollowsThePhysicalRelation) {
    const int elevations[] = {0, 500, 1000, 2000, 3000, 4000};
    int cells = 0;
    for (int t = 2; t <= 40; t += 2)
        for (int z : elevations) {
            float w = PenmanWeightingFactor(static_cast<float>(t), static_cast<std::int16_t>(z));
            EXPECT_NEAR(w, physicalWeighting(t, z), 0.011) << "T " << t << ", elevation " << z;
            ++cells;
        }
    EXPECT_EQ(cells, 120);
}

TEST(Penman, WeightingInterpolation) {
    EXPECT_FLOAT_EQ(PenmanWeightingFactor(24), 0.73f);  // on the axis: the stored value
    EXPECT_FLOAT_EQ(PenmanWeightingFactor(2), 0.43f);   // the first axis value
    EXPECT_FLOAT_EQ(PenmanWeightingFactor(25), 0.74f);  // halfway between 0.73 and 0.75
    EXPECT_FLOAT_EQ(PenmanWeightingFactor(0), 0.40f);   // the end segments are extended
    EXPECT_FLOAT_EQ(PenmanWeightingFactor(42), 0.86f);
    EXPECT_FLOAT_EQ(PenmanWeightingFactor(2, 250), 0.435f);
    EXPECT_FLOAT_EQ(PenmanWeightingFactor(40, 4000), 0.90f);
}

// The adjustment table is checked by the shape the paper's c has: the same for every ratio in calm
// air, and never smaller for more radiation, a higher RHmax or a windier day than night.
TEST(Penman, AdjustmentTableShape) {
    const float rs[] = {3, 6, 9, 12}, u[] = {0, 3, 6, 9}, rh[] = {30, 60, 90}, ratio[] = {1, 2, 3, 4};
    auto c = [&](int i, int j, int k, int l) { return PenmanAdjustmentFactor(rs[i], u[j], rh[k], ratio[l]); };
    for (int l = 0; l < 4; ++l)
        for (int k = 0; k < 3; ++k)
            for (int j = 0; j < 4; ++j)
                for (int i = 0; i < 4; ++i) {
                    SCOPED_TRACE(testing::Message() << "Rs' " << rs[i] << ", Uday " << u[j] << ", RHmax "
                                                    << rh[k] << ", ratio " << ratio[l]);
                    if (j == 0) {
                        EXPECT_EQ(c(i, 0, k, l), c(i, 0, k, 0));
                    }
                    if (i > 0) {
                        EXPECT_GE(c(i, j, k, l), c(i - 1, j, k, l));
                    }
                    if (k > 0) {
                        EXPECT_GE(c(i, j, k, l), c(i, j, k - 1, l));
                    }
                    if (l > 0) {
                        EXPECT_GE(c(i, j, k, l), c(i, j, k, l - 1));
                    }
                }
    struct Cell {
        float rs, u, rh, ratio, c;
    };
    for (Cell e : {Cell{9, 9, 60, 3, 0.88f}, Cell{3, 0, 30, 1, 0.86f}, Cell{12, 9, 90, 4, 1.27f},
                   Cell{3, 9, 30, 1, 0.27f}, Cell{12, 6, 90, 4, 1.33f}, Cell{6, 3, 90, 3, 1.04f},
                   Cell{9, 6, 30, 2, 0.74f}, Cell{12, 3, 60, 1, 0.99f}})
        EXPECT_FLOAT_EQ(PenmanAdjustmentFactor(e.rs, e.u, e.rh, e.ratio), e.c)
            << e.rs << ", " << e.u << ", " << e.rh << ", " << e.ratio;
}

// A multilinear function is reproduced by the interpolation, inside the axes and beyond them.
TEST(InterpolateTable, ReproducesMultilinearFunctions) {
    const std::array<std::array<float, 3>, 4> axisValues = {{{0, 1, 3}, {10, 20, 30}, {-1, 0, 2}, {5, 6, 8}}};
    auto fn = [](const float* x, int n) {
        double v = 1;
        double coeff[] = {0.5, -0.25, 2, 0.125};
        for (int d = 0; d < n; ++d) v += coeff[d] * x[d];
        if (n >= 2) v += 0.01 * x[0] * x[1];
        return v;
    };
    for (int n = 1; n <= 4; ++n) {
        std::vector<std::int16_t> sizes(n, 3);
        std::vector<std::span<const float>> axes;
        for (int d = 0; d < n; ++d) axes.emplace_back(axisValues[d]);
        std::vector<float> table;
        int cells = 1;
        for (int d = 0; d < n; ++d) cells *= 3;
        for (int idx = 0; idx < cells; ++idx) {
            float x[4];
            for (int d = 0, rest = idx; d < n; ++d, rest /= 3) x[d] = axisValues[d][rest % 3];
            table.push_back(static_cast<float>(fn(x, n)));
        }
        const float points[][4] = {
            {0.5f, 15, -0.5f, 5.5f}, {2, 25, 1, 7}, {3, 30, 2, 8}, {-1, 5, -2, 4}, {4, 40, 3, 9}};
        for (const auto& pt : points) {
            float got = InterpolateTable(sizes, std::span<const float>(pt, n), table, axes);
            EXPECT_NEAR(got, fn(pt, n), 1e-4) << n << " dimensions at " << pt[0];
        }
    }
}

TEST(InterpolateTable, MismatchedShapeGivesNaN) {
    const std::array<float, 3> axis = {0, 1, 2};
    const std::array<float, 3> table = {0, 1, 2};
    const std::array<std::span<const float>, 1> axes = {axis};
    const std::array<float, 1> point = {0.5f};
    const std::array<std::int16_t, 1> three = {3}, four = {4}, one = {1};
    EXPECT_FLOAT_EQ(InterpolateTable(three, point, table, axes), 0.5f);
    EXPECT_TRUE(std::isnan(InterpolateTable(four, point, table, axes)));
    EXPECT_TRUE(std::isnan(
        InterpolateTable(one, point, std::span<const float>(table).first(1),
                         std::array<std::span<const float>, 1>{std::span<const float>(axis).first(1)})));
    EXPECT_TRUE(std::isnan(InterpolateTable({}, {}, table, {})));
}

}  // namespace
}  // namespace pelvane
