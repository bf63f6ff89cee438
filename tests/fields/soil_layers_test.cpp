/*
 * Takes typed soil entries through the checks that turn them into stored layers, for variable
 * layers with a thickness per row and for fixed zones cut at one interval. The entries hold the
 * boxes as text; checkVariableLayers and checkFixedLayers return either the converted soil or the
 * kind of box and the row where they stopped. Depths go in as metres or display units and come out
 * in metres, water as whole mm/m. Questions and refusals pass through a Messages object, so a test
 * must register each expected message and its answer before the call that raises it. The small
 * helpers for bounds, labels and drawing are checked on their own.
 */
#include "fields/soil_layers.h"

#include <gtest/gtest.h>

#include <cstdio>

#include "support/fakes.h"

namespace pelvane {
namespace {

// The depth is converted from metres and rounded to a whole display unit: 1.2 m is 47.24 in, so
// 47, while 0.6096 m is 24 in.
TEST(VariableSoil, MaximumRootingDepthAndItsLabel) {
    EXPECT_EQ(maxRootInDisplayUnit(0.6096f, true), 24);
    EXPECT_EQ(maxRootInDisplayUnit(1.2f, true), 47);
    EXPECT_EQ(maxRootInDisplayUnit(1.2f, false), 1200);
    EXPECT_EQ(variableMaxRootLabel("Potatoes", 1200, false),
              "Maximum rooting depth for Potatoes is:   1200 mm.");
    EXPECT_EQ(variablePrompts(true)[1], "Please enter capacity & content in inches per feet!");
}

// Rounding happens after each added row and not once at the end, and halves go to the even
// neighbour. Summed first, 2.5 + 2.5 would give 5 where the running total gives 4; the 5 behind
// the zero row is not reached.
TEST(VariableSoil, TheProfileIsAddedRowByRowAndRounded) {
    EXPECT_EQ(profileDepth({10, 14, 0, 0, 0, 0}), 24);
    EXPECT_EQ(profileDepth({10, 0, 14, 0, 0, 0}), 10) << "a row of 0 ends the profile";
    EXPECT_EQ(profileDepth({2.5f, 2.5f, 0, 5, 0, 0}), 4) << "2.5 to the even 2, then 4.5 to 4";
    EXPECT_EQ(profileDepth({0, 6, 0, 0, 0, 0}), 0);
}

TEST(VariableSoil, LeavingAThicknessBox) {
    struct Case {
        const char* text;
        float stored;
        std::int16_t sum;
        std::optional<std::string> newText;
        std::string refusal;
        bool below;
        std::int16_t finalSoil;
    } cases[] = {
        {"abc", 0, 0, {}, "Please enter a numeric value", false, 0},
        {"6.5", 0, 0, " 6", "", false, 0},
        {"7.5", 0, 0, " 8", "", false, 0},
        {"0.4", 0, 0, " 0", "Please enter a value greater than 0", false, 0},
        {"-2", 0, 10, "-2", "Please enter a value greater than 0", false, 0},
        {"30", 0, 0, " 30", "", true, 24},
        {"20", 10, 20, " 20", "", true, 14},  // the other row holds 10
        {"10", 10, 20, " 10", "", false, 0},  // the same value again
        {"14", 0, 10, " 14", "", false, 0},   // reaches the maximum exactly
    };
    for (const Case& c : cases) {
        ThicknessCheck r = checkThickness(c.text, c.stored, c.sum, 24);
        EXPECT_EQ(r.text, c.newText) << c.text;
        EXPECT_EQ(r.refusal ? r.refusal->text : "", c.refusal) << c.text;
        EXPECT_EQ(r.belowMaxRoot, c.below) << c.text;
        // The remaining depth is compared only when the new profile passes the maximum rooting
        // depth; in the other cases it carries no expectation.
        if (c.below) {
            EXPECT_EQ(r.finalSoil, c.finalSoil) << c.text;
        }
    }
}

TEST(VariableSoil, CheckedOkInMetricUnits) {
    test::FakeMessages m;
    VariableSoilEntries e;
    e.englishUnits = false;
    e.maxRoot = 1200;
    // The rows add up to 1100 mm, 100 short of the maximum, which raises the first question.
    // Answering Yes gives the missing 100 mm to the last used row. The capacity question follows
    // because 251 is just above 250.
    e.thickness = {300, 800, 0, 0, 0, 0};
    e.capacity = {"150", "251"};
    e.content = {"157.5", ""};
    m.expect(
        "The soil layers you have identified do not add up to the maximum rooting depth.\r\n"
        "Do you wish the program to automatically increase the final layer depth?",
        "Soil Layer Warning", Answer::Yes);
    m.expect("Your 'Capacity' value is greater than 3in/ft (250mm/m).  Do you want to proceed?.",
             "Water Capacity Input Warning", Answer::Yes);
    SoilOk r = checkVariableLayers(m, e);
    ASSERT_EQ(r.stop, SoilOk::Stop::None);
    EXPECT_EQ(r.lastLayer, 1);
    EXPECT_EQ(r.soil.LayerThickness[0], 0.3f);
    // The expected value repeats the arithmetic in double from the stored 0.8f. Comparing with a
    // plain 0.9f could fail on the last bit.
    EXPECT_EQ(r.soil.LayerThickness[1], static_cast<float>(double(0.8f) + 100 * 0.001))
        << "deepened by 100 mm";
    EXPECT_EQ(r.soil.Capacity, (std::vector<std::int16_t>{150, 251}));
    EXPECT_EQ(r.soil.Content, (std::vector<std::int16_t>{158, 0}))
        << "1.05 x 150 passes, to the even 158; empty is 0";

    // The limit is 1.05 x 150 = 157.5, so 157.52 is just too much. Both questions are asked again,
    // since the first check left the entries at 300 and 800 mm.
    e.content[0] = "157.52";
    m.expect(
        "The soil layers you have identified do not add up to the maximum rooting depth.\r\n"
        "Do you wish the program to automatically increase the final layer depth?",
        "Soil Layer Warning", Answer::Yes);
    m.expect("Your 'Capacity' value is greater than 3in/ft (250mm/m).  Do you want to proceed?.",
             "Water Capacity Input Warning", Answer::Yes);
    m.expect("Please enter a value between 0 and 157.50", "Water Content Input Error - Out of Bounds");
    r = checkVariableLayers(m, e);
    EXPECT_EQ(r.stop, SoilOk::Stop::Content);
    EXPECT_EQ(r.row, 0);

    // No capacity or content past what a soil can hold: nothing overflows a 16-bit member.
    e.thickness = {1200, 0, 0, 0, 0, 0};
    // 40000 is beyond the 32767 of a 16-bit member, so the range must be tested on the typed
    // number before it is converted. The single row of 1200 mm meets the maximum, so no layer
    // question comes first.
    e.capacity = {"40000"};
    m.expect("Please enter a value between 0 and 1000", "Water Capacity Input Error");
    EXPECT_EQ(checkVariableLayers(m, e).stop, SoilOk::Stop::Capacity);
    e.capacity = {"1000"};
    // 1050 is within the five percent allowed over a capacity of 1000, yet the fixed ceiling of
    // 1000 still applies. The lower of the two limits counts.
    e.content = {"1050"};
    m.expect("Your 'Capacity' value is greater than 3in/ft (250mm/m).  Do you want to proceed?.",
             "Water Capacity Input Warning", Answer::Yes);
    m.expect("Please enter a value between 0 and 1000.00", "Water Content Input Error - Out of Bounds");
    EXPECT_EQ(checkVariableLayers(m, e).stop, SoilOk::Stop::Content);
}

// The soil takes two thirds of the height, 94 of 141, so its surface lies at 244 + 47 = 291. The
// right edge is inclusive: 44 + 85 - 1 = 128.
TEST(VariableSoil, TheColumnOfTheDesignSizes) {
    ColumnGeometry g = columnGeometry(44, 244, 85, 141);
    EXPECT_EQ(g.picH, 141);
    EXPECT_EQ(g.soilH, 94);
    EXPECT_EQ(g.xS1, 44);
    EXPECT_EQ(g.xS2, 128);
    EXPECT_EQ(g.xTic1, 18);
    EXPECT_EQ(g.xTic2, 34);
    EXPECT_EQ(g.surface, 291);
    EXPECT_EQ(g.plantX, 78.5);
    EXPECT_EQ(g.plantY, 286);
    EXPECT_EQ(layerHeight(g, 6, 24), 23.5f);
    EXPECT_EQ(layerBottom(g, 244, 23.5), 314) << "314.5 to the even neighbour";
    // A layer deeper than the maximum is not clipped: 30 / 24 x 94 = 117.5, and 291 + 117.5 =
    // 408.5 goes to the even 408, below the picture's end at 385.
    EXPECT_EQ(layerBottom(g, 244, layerHeight(g, 30, 24)), 408);
    EXPECT_EQ(layerHeight(g, 6, 0), 0) << "no maximum, no height";
}

TEST(FixedSoil, IntervalBoundsAndZones) {
    EXPECT_NEAR(minInterval(0.6096f, true), 2.1818, 1e-4);
    EXPECT_NEAR(minInterval(1.2f, false), 109.0909, 1e-4);
    EXPECT_EQ(checkInterval("2", minInterval(0.6096f, true), 396)->text,
              "Please enter a value between 2.2 and 396.0");
    for (const char* ok : {"2.2", "396", " 6 "}) EXPECT_FALSE(checkInterval(ok, 2.1818, 396)) << ok;
    for (const char* no : {"2.18", "396.5", "", "6 in"}) EXPECT_TRUE(checkInterval(no, 2.1818, 396)) << no;

    // The result is a zero-based index, the whole part of depth over interval. 24 / 6 = 4
    // therefore means five zones, the last from 24 to 30 in; an interval of 0 must give 0 and not
    // a division.
    EXPECT_EQ(lastZone(0.6096f, intervalToMetres(6, true)), 4);
    EXPECT_EQ(lastZone(1.2f, intervalToMetres(110, false)), 10);
    EXPECT_EQ(lastZone(0.6096f, intervalToMetres(396, true)), 0);
    EXPECT_EQ(lastZone(1.2f, static_cast<float>(1.2 / 11)), 10) << "never a zone past the eleventh";
    EXPECT_EQ(lastZone(1.2f, 0), 0);

    EXPECT_EQ(zoneLabels(4, intervalToMetres(6, true), true),
              (std::array<std::string, 2>{"Capacity from 24 to 30 in.", "Content from 24 to 30 in."}));
    EXPECT_EQ(zoneLabels(0, intervalToMetres(150, false), false)[0], "Capacity from 000 to 150 mm");
    EXPECT_EQ(zoneLabels(10, intervalToMetres(110, false), false)[1], "Content from 1100 to 1210 mm");
    EXPECT_EQ(fixedMaxRootLabel("Corn", 0.6096f, true), "Max rooting depth for Corn is:  24.0 in.");
    EXPECT_EQ(fixedMaxRootLabel("Corn", 1.2f, false), "Max rooting depth for Corn is:  1200 mm.");
}

// The number of decimals depends on the quantity as well as the unit: a metric interval is shown
// in whole millimetres, while thickness and water values keep one decimal. In English units 167 x
// 12 / 1000 = 2.004 is shown as 2.00.
TEST(FixedSoil, CopiedValuesAsTheFormsShowThem) {
    EXPECT_EQ(copiedIntervalText(0.1524f, true), "6.00");
    EXPECT_EQ(copiedIntervalText(0.15f, false), "150");
    EXPECT_EQ(copiedPerLayerText(167, true), "2.00");
    EXPECT_EQ(copiedPerLayerText(167, false), "167.0");
    EXPECT_EQ(copiedThicknessText(0.3048f, true), "12.00");
    EXPECT_EQ(copiedThicknessText(0.3048f, false), "304.8");
}

TEST(FixedSoil, CheckedOk) {
    test::FakeMessages m;
    FixedSoilEntries e;
    e.englishUnits = false;
    e.capacityInterval = e.contentInterval = 0.15f;
    // This is an index too, so 1 means that two boxes of each kind are checked.
    e.lastZone = 1;
    e.capacity = {"150", "7"};
    e.content = {"150", "7"};
    SoilOk r = checkFixedLayers(m, e);
    ASSERT_EQ(r.stop, SoilOk::Stop::None);
    EXPECT_EQ(r.soil.Capacity, (std::vector<std::int16_t>{150, 7}));
    EXPECT_EQ(r.soil.Content, (std::vector<std::int16_t>{150, 7}));
    EXPECT_EQ(r.soil.LayerThickness, (std::array<float, 6>{}));

    e.capacity[1] = "6.9";
    m.expect("Please enter a Capacity Value equal to or greater than  7 mm/meter.",
             "Water Capacity Input Error");
    r = checkFixedLayers(m, e);
    EXPECT_EQ(r.stop, SoilOk::Stop::Capacity);
    EXPECT_EQ(r.row, 1);

    e.capacity[1] = "7";
    // Fixed zones have no five percent allowance: 7.01 against a capacity of 7 is already refused,
    // and 7 mm/m is itself the lowest capacity accepted.
    e.content[1] = "7.01";
    m.expect("Please enter a value between 0 and 7", "Water Content Input Error");
    r = checkFixedLayers(m, e);
    EXPECT_EQ(r.stop, SoilOk::Stop::Content);
    EXPECT_EQ(r.row, 1);

    // English: 0.01 in/ft of tolerance above the zone's capacity, but never above its own box.
    e.englishUnits = true;
    // 2.0 in/ft is stored as 167 mm/m, which is 2.004 again, so the tolerance alone would admit
    // 2.005. The box still reads 2.0 and refuses it; with 2.01 typed the same content passes and
    // is stored as 167.
    e.capacity = {"2.0", "0.1"};
    e.content = {"2.005", "0.1"};
    m.expect("Please enter a value less than or equal to 2.0", "Water Content Input Error");
    EXPECT_EQ(checkFixedLayers(m, e).stop, SoilOk::Stop::Content);
    e.capacity[0] = "2.01";
    r = checkFixedLayers(m, e);
    ASSERT_EQ(r.stop, SoilOk::Stop::None);
    EXPECT_EQ(r.soil.Content[0], 167);
    e.capacity[0] = "0.09";
    m.expect("Please enter a Capacity Value equal to or greater than  .1 inches/foot.",
             "Water Capacity Input Error");
    EXPECT_EQ(checkFixedLayers(m, e).stop, SoilOk::Stop::Capacity);
    // The ceiling of 12 in/ft is a foot of water in a foot of soil, the same bound as 1000 mm/m.
    e.capacity[0] = "12.5";
    m.expect("Please enter a value between 0 and 12", "Water Capacity Input Error");
    EXPECT_EQ(checkFixedLayers(m, e).stop, SoilOk::Stop::Capacity);
}

// A content equal to its capacity as typed is within the zone's capacity, although the limit is
// recomputed from the stored whole mm/m over the zone's depth in 32-bit reals (150 mm with 60 mm/m
// came out just below 60). Every interval and capacity of a grid, in both unit systems.
TEST(FixedSoil, AContentEqualToItsCapacityIsAlwaysAccepted) {
    struct Grid {
        bool english;
        double firstInterval, lastInterval, intervalStep;  // display unit
        double firstCapacity, lastCapacity, capacityStep;
        const char* format;
    } grids[] = {
        {false, 50, 1000, 30, 7, 250, 0.5, "%.1f"},
        {true, 2, 40, 1, 0.1, 3, 0.01, "%.2f"},
    };
    for (const Grid& g : grids) {
        int tried = 0;
        std::vector<std::string> refused;
        // The small margin keeps the end value in the loop when repeated additions of the step
        // land slightly above it.
        for (double interval = g.firstInterval; interval <= g.lastInterval + 1e-9;
             interval += g.intervalStep) {
            FixedSoilEntries e;
            e.englishUnits = g.english;
            e.capacityInterval = e.contentInterval = intervalToMetres(interval, g.english);
            e.lastZone = 1;
            for (double capacity = g.firstCapacity; capacity <= g.lastCapacity + 1e-9;
                 capacity += g.capacityStep) {
                char typed[32];
                // The check receives this text and not the loop variable, so the error gathered by
                // adding 0.01 many times does not reach it.
                std::snprintf(typed, sizeof typed, g.format, capacity);
                e.capacity = {typed, typed};
                e.content = {typed, typed};
                // Every box is counted rather than failed on, to report the pairs refused.
                struct : Messages {
                    std::string first;
                    // The first message is kept for the report. Any message counts as a refusal
                    // below, even when the check itself ends without a stop.
                    Answer show(std::string_view text, std::string_view, Buttons, Icon) override {
                        if (first.empty()) first = text;
                        return Answer::No;
                    }
                    void fatal(std::string_view, std::string_view, Icon) override {}
                } m;
                SoilOk r = checkFixedLayers(m, e);
                ++tried;
                if (r.stop != SoilOk::Stop::None || !m.first.empty()) {
                    refused.push_back(std::to_string(interval) + " / " + typed + ": " + m.first);
                    continue;
                }
                EXPECT_EQ(r.soil.Content, r.soil.Capacity) << interval << " / " << typed;
            }
        }
        // Guards against a grid that runs empty and passes by trying nothing; the two grids try
        // about 15,600 and 11,300 pairs.
        EXPECT_GT(tried, 1000);
        EXPECT_TRUE(refused.empty()) << refused.size() << " of " << tried << " refused, first "
                                     << (refused.empty() ? "" : refused.front());
    }
}

}  // namespace
}  // namespace pelvane
