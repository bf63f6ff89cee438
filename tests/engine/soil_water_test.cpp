#include "engine/soil_water.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <vector>

namespace pelvane {
namespace {

const std::array<float, 6> kNoThickness{};
const std::array<float, 6> kVariable{0.2f, 0.4f, 0.6f, 0, 0, 0};

float fixedW(float top, float bottom, const std::vector<std::int16_t>& p, float interval = 0.3f) {
    return WaterInDepthRange(false, top, bottom, interval, p, kNoThickness);
}
float variableW(float top, float bottom, const std::vector<std::int16_t>& p,
                const std::array<float, 6>& t = kVariable) {
    return WaterInDepthRange(true, top, bottom, 0, p, t);
}

TEST(WaterInDepthRange, FixedLayers) {
    const std::vector<std::int16_t> p{150, 120, 100};
    struct Case {
        float top, bottom, mm;
    } cases[] = {
        {0.4f, 0.4f, 0},       // no range
        {0.1f, 0.25f, 22.5f},  // inside layer 0
        {0, 0.75f, 96},        // 45 + 36 + 15
        {0, 0.6f, 81},         // a bottom on a boundary adds nothing below it
        {0, 1.2f, 141},        // the last layer reaches down: 100 x (1.2 - 0.6)
        {0.9f, 1.5f, 60},      // wholly below the profile: in the last layer
    };
    for (const Case& c : cases)
        EXPECT_NEAR(fixedW(c.top, c.bottom, p), c.mm, 1e-4) << c.top << ".." << c.bottom;
}

TEST(WaterInDepthRange, VariableLayers) {
    const std::vector<std::int16_t> p{200, 150, 100};
    struct Case {
        float top, bottom, mm;
    } cases[] = {
        {0.1f, 0.9f, 110},                       // 200 x 0.1 + 150 x 0.4 + 100 x 0.3
        {0, 0.2f, 40},                           // bottom on the first boundary
        {0.25f, 0.5f, 37.5f}, {1.5f, 2.0f, 50},  // wholly below the profile: p(K) x (bottom - top)
        {0, 1.2f, 160},
    };
    for (const Case& c : cases)
        EXPECT_NEAR(variableW(c.top, c.bottom, p), c.mm, 1e-4) << c.top << ".." << c.bottom;
}

TEST(WaterInDepthRange, TopBelowBottomGivesMinusTheWaterBetween) {
    const std::vector<std::int16_t> fixedP{150, 120, 100};
    const std::vector<std::int16_t> varP{200, 150, 100};
    EXPECT_NEAR(fixedW(0.25f, 0.1f, fixedP), -22.5f, 1e-4);  // within a layer, as a shrinking root needs
    EXPECT_NEAR(fixedW(0.75f, 0, fixedP), -96, 1e-4);
    EXPECT_NEAR(variableW(0.9f, 0.1f, varP), -110, 1e-4);
    EXPECT_NEAR(variableW(0.5f, 0.1f, varP), -65, 1e-4);  // bottom in layer 0: 200 x 0.1 + 150 x 0.3
}

TEST(WaterInDepthRange, RangesAddUp) {
    // Water between a and c is the water between a and b plus b and c, whatever the layers.
    const std::vector<std::int16_t> p{180, 140, 120, 90, 60, 40};
    const std::array<float, 6> t{0.15f, 0.3f, 0.3f, 0.45f, 0.3f, 0.6f};
    const float depths[] = {0, 0.07f, 0.15f, 0.31f, 0.6f, 0.75f, 1.2f, 1.5f, 2.1f, 2.6f};
    for (float a : depths)
        for (float b : depths)
            for (float c : depths) {
                EXPECT_NEAR(variableW(a, b, p, t) + variableW(b, c, p, t), variableW(a, c, p, t), 1e-3);
                EXPECT_NEAR(fixedW(a, b, p, 0.25f) + fixedW(b, c, p, 0.25f), fixedW(a, c, p, 0.25f), 1e-3);
            }
}

TEST(WaterInDepthRange, NeverLeavesItsArrays) {
    // Run under the sanitizers: none of these may read outside the profile or the thicknesses.
    const std::vector<std::int16_t> eight{100, 100, 100, 100, 100, 100, 100, 100};
    const float nan = std::numeric_limits<float>::quiet_NaN();
    EXPECT_EQ(WaterInDepthRange(false, 0, 1, 0.3f, {}, kNoThickness), 0.0f);
    EXPECT_TRUE(std::isfinite(fixedW(0, 1, {100, 80}, 0)));  // interval 0
    EXPECT_NEAR(fixedW(-0.5f, 0.2f, {100, 80}), 70, 1e-4);   // a depth above the surface counts in layer 0
    fixedW(nan, 1, {100, 80});
    variableW(0, 5, eight);  // more layers than thicknesses
    variableW(0.3f, 0.1f, {100});
    variableW(0, 1, {100, 90}, {-0.2f, 0.5f, 0, 0, 0, 0});
}

}  // namespace
}  // namespace pelvane
