#include "engine/daily_balance.h"

#include <gtest/gtest.h>

#include <cmath>

#include "engine/season_fixtures.h"
#include "engine/soil_water.h"

namespace pelvane {
namespace {

WeatherRecord day(float tMax, float tMin, float eto) {
    WeatherRecord w = test::summerDay(eto, tMax, tMin);
    return w;
}

// A crop whose Kc is 0.5 sin(pi gdd / 2000): 0.5 at 1000 degree days.
FieldHeader halfSineCrop(float initialRoot, float maxRoot, int maxRootGdd = 1000) {
    FieldHeader h;
    h.BaseTemp = 10;
    h.UpperCutoffTemp = 30;
    h.InitialRootDepth = initialRoot;
    h.MaxRootDepth = maxRoot;
    h.MaxRootGdd = std::int16_t(maxRootGdd);
    h.SeasonGdd = 2000;
    h.KcCoefficient = {0, 0.5f, 0, 0, 0, 0, 0};
    h.CapacityInterval = 0.3f;
    h.ContentInterval = 0.3f;
    return h;
}

SoilProfile fixedSoil(std::vector<std::int16_t> capacity, std::vector<std::int16_t> content) {
    SoilProfile s;
    s.Capacity = std::move(capacity);
    s.Content = std::move(content);
    return s;
}

TEST(DailyWaterBalance, DayOnWhichTheRootReachesItsMaximum) {
    // 30/10 deg C give 10 degree days: gdd 990 -> 1000 = MaxRootGdd, so Kc = 0.5 and the root is at 0.6 m.
    const FieldHeader h = halfSineCrop(0.3f, 0.6f);
    SoilProfile soil = fixedSoil({200, 150}, {180, 120});
    BalanceState s{50, 990, 0.45f, 0};
    const BalanceDay out = DailyWaterBalance(h, false, day(30, 10, 6), 0, 0, s, soil);

    EXPECT_FLOAT_EQ(s.gdd, 1000);
    EXPECT_NEAR(out.kc, 0.5, 1e-6);
    EXPECT_FLOAT_EQ(s.rootDepth, 0.6f);
    // Yesterday's root zone holds 200 x 0.3 + 150 x 0.15 = 82.5 mm: Kd = ln(50 / 82.5 x 100 + 1) / ln 101.
    EXPECT_NEAR(out.kd, 0.892882, 1e-5);
    EXPECT_EQ(out.kw, 0);                  // no add-on once the degree days reach MaxRootGdd
    EXPECT_NEAR(out.added, 18, 1e-4);      // 120 mm/m over 0.45 .. 0.6 m
    EXPECT_NEAR(out.et, 2.678646, 1e-4);   // 0.5 x 0.892882 x 6
    EXPECT_NEAR(s.water, 65.32135, 1e-3);  // 50 - 2.6786 + 18, below the 105 mm the root zone holds
    EXPECT_FLOAT_EQ(out.capacity, 105);    // today's root zone, 200 x 0.3 + 150 x 0.3
    EXPECT_EQ(out.drainage, 0);
    EXPECT_EQ(s.daysSinceWetting, 1);
    EXPECT_EQ(soil.Content, (std::vector<std::int16_t>{180, 120}));
}

TEST(DailyWaterBalance, DayAfterAWettingDrainsIntoTheLayersBelowTheRoot) {
    // gdd 490 -> 500: Kc = 0.5 sin(pi / 4) = 0.35355; the root follows Kc against Kc(1000) = 0.5:
    // 0.3 + 0.35355 / 0.5 x 0.6 = 0.72426 m.
    const FieldHeader h = halfSineCrop(0.3f, 0.9f);
    SoilProfile soil = fixedSoil({200, 200, 200}, {200, 100, 100});
    BalanceState s{170, 490, 0.7f, 0};  // yesterday was a wetting that left water above capacity
    const BalanceDay out = DailyWaterBalance(h, false, day(30, 10, 4), 0, 0, s, soil);

    EXPECT_NEAR(out.kc, 0.353553, 1e-5);
    EXPECT_NEAR(s.rootDepth, 0.724264, 1e-5);
    EXPECT_EQ(out.kd, 1);
    EXPECT_NEAR(out.kw, 0.437157, 1e-5);    // (0.9 - 0.35355) x 0.8 on the first day after the wetting
    EXPECT_NEAR(out.added, 2.42641, 1e-3);  // 100 mm/m over 0.7 .. 0.72426 m
    // w = 170 - (0.35355 + 0.43716) x 4 + 2.4264 = 169.2636 against a root zone of 144.853 mm: half the
    // excess, 12.2054 mm, drains and fits into the 17.57 mm of room between the root and 0.9 m.
    EXPECT_NEAR(s.water, 157.0582, 2e-3);
    EXPECT_EQ(out.drainage, 0);
    EXPECT_EQ(soil.Content, (std::vector<std::int16_t>{200, 100, 169}));  // 100 + 12.2054 / 0.17574
}

TEST(DailyWaterBalance, WettingNeedsFifteenMillimetres) {
    struct Case {
        float irrigation, rain;
        std::int16_t before, after;
    } cases[] = {
        {15, 0, 3, 0}, {0, 15, 3, 0}, {10, 5, 3, 0}, {14.9f, 0, 3, 4}, {7, 7.9f, 0, 1}, {0, 0, 32767, 32767},
    };
    for (const Case& c : cases)
        EXPECT_EQ(WettingCount(c.irrigation, c.rain, c.before), c.after) << c.irrigation << " + " << c.rain;
}

TEST(DailyWaterBalance, SoilWaterFactor) {
    struct Case {
        float water, capacity, kd;
    } cases[] = {
        {0, 80, 0},  {40, 80, 0.851944f},  // ln 51 / ln 101
        {80, 80, 1}, {200, 80, 1},        {-5, 80, 0},
        {0, 0, 0},   {5, 0, 1},  // a root zone without capacity limits nothing while it holds water
    };
    for (const Case& c : cases)
        EXPECT_NEAR(SoilWaterFactor(c.water, c.capacity), c.kd, 1e-5) << c.water << " of " << c.capacity;
}

TEST(DailyWaterBalance, EvaporationAddOnAfterAWetting) {
    const float expected[] = {0, 0.32f, 0.2f, 0.12f, 0, 0};
    for (int n = 0; n < 6; ++n)
        EXPECT_NEAR(EvaporationAddOn(0.5f, std::int16_t(n)), expected[n], 1e-6) << n << " days after";
    EXPECT_EQ(EvaporationAddOn(0.95f, 1), 0);  // a closed canopy
    EXPECT_NEAR(EvaporationAddOn(0.9f, 1), 0, 1e-7);

    // Both twins give none once the degree days reach the crop's limit, however sparse the canopy.
    const FieldHeader h = halfSineCrop(0.3f, 0.6f, 100);
    SoilProfile soil = fixedSoil({200, 150}, {180, 120});
    BalanceState s{50, 150, 0.6f, 0};
    EXPECT_EQ(DailyWaterBalance(h, false, day(30, 10, 5), 0, 0, s, soil).kw, 0);
    HayFieldHeader hay = test::alfalfa(0);
    BalanceState hs{50, 600, 0, 0};
    EXPECT_EQ(HayDailyWaterBalance(hay, false, day(30, 10, 5), 0, 0, hs, soil).kw, 0);
    BalanceState early{50, 10, 0, 0};
    EXPECT_GT(HayDailyWaterBalance(hay, false, day(30, 10, 5), 0, 0, early, soil).kw, 0);
}

TEST(DailyWaterBalance, HayDrainsNothingOnTheWettingDayThenHalfThenTheRest) {
    HayFieldHeader h = test::alfalfa(0);
    h.RootDepth = 0.6f;  // 200 x 0.3 + 150 x 0.3 = 105 mm
    SoilProfile soil = fixedSoil({200, 150}, {7, 7});
    const WeatherRecord cold = day(4, 0, 0);  // below the base temperature, no ET
    BalanceState s{100, 0, 0, 3};

    BalanceDay out = HayDailyWaterBalance(h, false, cold, 0, 30, s, soil);
    EXPECT_EQ(s.daysSinceWetting, 0);
    EXPECT_FLOAT_EQ(s.water, 130);
    EXPECT_EQ(out.drainage, 0);
    out = HayDailyWaterBalance(h, false, cold, 0, 0, s, soil);
    EXPECT_FLOAT_EQ(out.drainage, 12.5f);
    EXPECT_FLOAT_EQ(s.water, 117.5f);
    out = HayDailyWaterBalance(h, false, cold, 0, 0, s, soil);
    EXPECT_FLOAT_EQ(out.drainage, 12.5f);
    EXPECT_FLOAT_EQ(s.water, 105);
    EXPECT_FLOAT_EQ(out.capacity, 105);
    EXPECT_EQ(soil.Content, (std::vector<std::int16_t>{7, 7}));  // the hay twin never touches the contents
}

TEST(DailyWaterBalance, WaterNeverEndsBelowZero) {
    const FieldHeader h = halfSineCrop(0.3f, 0.6f);
    SoilProfile soil = fixedSoil({200, 150}, {180, 120});
    BalanceState s{20, 990, 0.6f, 5};
    const BalanceDay out = DailyWaterBalance(h, false, day(30, 10, 500), 0, 0, s, soil);
    EXPECT_EQ(s.water, 0);
    EXPECT_NEAR(out.shortfall, out.et - 20, 1e-3);

    HayFieldHeader hay = test::alfalfa(0);
    BalanceState hs{20, 300, 0, 5};
    HayDailyWaterBalance(hay, false, day(30, 10, 500), 0, 0, hs, soil);
    EXPECT_EQ(hs.water, 0);
}

TEST(DailyWaterBalance, RootDepthFollowsKcUpToMaxRootGdd) {
    const FieldHeader h = halfSineCrop(0.3f, 0.9f);
    EXPECT_FLOAT_EQ(RootDepthFor(h, 1000, 0.5f), 0.9f);
    EXPECT_FLOAT_EQ(RootDepthFor(h, 1500, 0.1f), 0.9f);  // past MaxRootGdd: the maximum, whatever Kc
    EXPECT_FLOAT_EQ(RootDepthFor(h, 500, 0.25f), 0.6f);  // half the reference Kc: half the growth
    EXPECT_FLOAT_EQ(RootDepthFor(h, 500, 0), 0.3f);
    EXPECT_GT(RootDepthFor(h, 999, 0.55f), 0.9f);  // a Kc above the reference takes the root deeper

    FieldHeader flat = h;
    flat.KcCoefficient = {};  // Kc 0 at MaxRootGdd: no proportion to grow by
    EXPECT_FLOAT_EQ(RootDepthFor(flat, 500, 0), 0.3f);
    EXPECT_FLOAT_EQ(RootDepthFor(flat, 1000, 0), 0.9f);
}

// The water held below the root by the contents, mm.
float below(const FieldHeader& h, bool variable, float root, const SoilProfile& soil) {
    return WaterInDepthRange(variable, root, h.MaxRootDepth, h.ContentInterval, soil.Content,
                             soil.LayerThickness);
}

TEST(RefillBelowRoot, DrainageThatFitsRaisesOnlyTheRootsLayer) {
    const FieldHeader h = halfSineCrop(0.3f, 0.9f);
    SoilProfile soil = fixedSoil({150, 150, 150, 150}, {100, 100, 100, 100});
    // Room over 0.45 .. 0.6 m: (150 - 100) x 0.15 = 7.5 mm > 3 mm.
    EXPECT_EQ(RefillBelowRoot(h, false, 0.45f, 3, soil), 0);
    EXPECT_EQ(soil.Content, (std::vector<std::int16_t>{100, 120, 100, 100}));  // 100 + 3 / 0.15
}

TEST(RefillBelowRoot, LargeDrainageFillsLayerAfterLayerAndReturnsTheRest) {
    const FieldHeader h = halfSineCrop(0.3f, 0.9f);
    SoilProfile soil = fixedSoil({150, 150, 150, 150}, {100, 100, 100, 100});
    // 7.5 mm fill 0.45 .. 0.6, 15 mm fill 0.6 .. 0.9; layer 3 lies below the maximum root depth.
    EXPECT_NEAR(RefillBelowRoot(h, false, 0.45f, 50, soil), 27.5f, 1e-4);
    EXPECT_EQ(soil.Content, (std::vector<std::int16_t>{100, 150, 150, 100}));
}

TEST(RefillBelowRoot, NothingBelowTheMaximumRootDepth) {
    const FieldHeader h = halfSineCrop(0.3f, 0.9f);
    SoilProfile soil = fixedSoil({150, 150, 150, 150}, {100, 100, 100, 100});
    EXPECT_EQ(RefillBelowRoot(h, false, 0.9f, 12, soil), 12);
    EXPECT_EQ(RefillBelowRoot(h, false, 1.1f, 12, soil), 12);  // a root past its maximum (Kc above reference)
    EXPECT_EQ(soil.Content, (std::vector<std::int16_t>{100, 100, 100, 100}));

    // The ordinary twin refills only below a root short of its maximum.
    SoilProfile full = fixedSoil({150, 150, 150, 150}, {100, 100, 100, 100});
    BalanceState s{200, 2000, 0.9f, 2};  // past MaxRootGdd: the root stays at 0.9 m
    const BalanceDay out = DailyWaterBalance(h, false, day(4, 0, 0), 0, 0, s, full);
    EXPECT_NEAR(out.drainage, 200 - 135, 1e-4);
    EXPECT_EQ(full.Content, (std::vector<std::int16_t>{100, 100, 100, 100}));
}

TEST(RefillBelowRoot, SliverAtTheBottomIsSkipped) {
    FieldHeader h = halfSineCrop(0.3f, 0.90005f);
    SoilProfile soil = fixedSoil({150, 150, 150, 150}, {100, 100, 100, 100});
    EXPECT_NEAR(RefillBelowRoot(h, false, 0.45f, 50, soil), 27.5f, 1e-3);
    EXPECT_EQ(soil.Content[3], 100);  // the 0.00005 m of layer 3 is not refilled
}

TEST(RefillBelowRoot, VariableLayers) {
    FieldHeader h = halfSineCrop(0.3f, 1.0f);
    SoilProfile soil = fixedSoil({200, 150, 100}, {100, 100, 50});
    soil.LayerThickness = {0.2f, 0.4f, 0.6f, 0, 0, 0};  // layers to 0.2, 0.6 and 1.2 m
    // Root 0.3 m in layer 1: room 50 x 0.3 = 15 mm to 0.6 m, then layer 2 over 0.6 .. 1.0 m.
    EXPECT_EQ(RefillBelowRoot(h, true, 0.3f, 21, soil), 0);
    EXPECT_EQ(soil.Content, (std::vector<std::int16_t>{100, 150, 65}));  // 50 + 6 / 0.4
}

TEST(RefillBelowRoot, LayerOfNoThicknessIsNotEmptied) {
    // A profile whose middle layer has no thickness must not have its content set to 0 / 0.
    FieldHeader h = halfSineCrop(0.1f, 0.9f);
    SoilProfile soil = fixedSoil({200, 200, 200}, {100, 90, 80});
    soil.LayerThickness = {0.3f, 0, 0.9f, 0, 0, 0};
    RefillBelowRoot(h, true, 0.2f, 100, soil);
    EXPECT_EQ(soil.Content[1], 90);
    EXPECT_EQ(soil.Content[0], 200);
    EXPECT_EQ(soil.Content[2], 200);
}

TEST(RefillBelowRoot, ConservesWater) {
    // What the contents below the root gain plus what leaves equals the drainage, up to the rounding of
    // each content to whole mm per m (half a mm/m over the refilled depth).
    const float roots[] = {0.15f, 0.31f, 0.45f, 0.6f, 0.77f, 1.05f};
    const float drainages[] = {0.4f, 3, 11.3f, 40, 250};
    for (bool variable : {false, true}) {
        for (float root : roots) {
            for (float drainage : drainages) {
                FieldHeader h = halfSineCrop(0.1f, 1.1f);
                h.ContentInterval = 0.25f;
                SoilProfile soil = fixedSoil({210, 180, 160, 140, 120}, {150, 120, 100, 135, 60});
                if (variable) soil.LayerThickness = {0.2f, 0.35f, 0.15f, 0.3f, 0.4f, 0};
                const float before = below(h, variable, root, soil);
                const float left = RefillBelowRoot(h, variable, root, drainage, soil);
                const float gained = below(h, variable, root, soil) - before;
                EXPECT_GE(left, 0);
                EXPECT_NEAR(gained + left, drainage, 0.5 * (1.1 - root) + 1e-3)
                    << (variable ? "variable" : "fixed") << " root " << root << " drainage " << drainage;
            }
        }
    }
}

}  // namespace
}  // namespace pelvane
