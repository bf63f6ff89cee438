// The field details texts: the day shown, the soil-water values and their units, the season totals,
// the layer labels, the last ten events and the prediction texts with their colours.
#include "reports/field_details.h"

#include <gtest/gtest.h>

#include "reports/report_fixtures.h"

namespace pelvane {
namespace {

using Colour = FieldSummaryTexts::Colour;

class FieldDetailsTest : public ::testing::Test {
protected:
    FieldDetailsTest() {
        s.FieldId = field.header.FieldId;
        s.CropName = field.header.CropName;
        s.Mad = 50;
        s.LastUpdateDay = start() + 2;
        s.IrrigationAmount = 0;
    }
    DayNumber start() const { return sharedHeaderOf(field).StartDay; }
    FieldDetailsTexts texts() {
        return fieldDetailsTexts({field, s, today, start() + 1, madExceeded, english});
    }
    FieldCopy field = test::ordinaryCopy();
    FieldSummary s;
    DayNumber today = MakeDayNumber(5, 1, 2006) + 7;
    DayNumber madExceeded = 0;
    bool english = true;
};

TEST_F(FieldDetailsTest, DayShown) {
    // Behind by more than a day: the last computed day (hay: the one after it), under its own date.
    EXPECT_EQ(detailsDayIndex({field, s, today, 0, 0, true}), 2);
    EXPECT_EQ(texts().historyDate, "05-03-06");
    FieldCopy hay = test::hayCopy();
    s.LastUpdateDay = hay.hay.GrowthOnsetDay + 1;
    EXPECT_EQ(detailsDayIndex({hay, s, hay.hay.GrowthOnsetDay + 5, 0, 0, true}), 2);
    // Up to yesterday: the working date, held to the last stored day; before the start, the start.
    s.LastUpdateDay = today - 1;
    EXPECT_EQ(detailsDayIndex({field, s, start() + 2, 0, 0, true}), 2);
    EXPECT_EQ(detailsDayIndex({field, s, today, 0, 0, true}), 3);
    EXPECT_EQ(texts().historyDate, "05-08-06");
    s.LastUpdateDay = start();
    EXPECT_EQ(detailsDayIndex({field, s, start() - 10, 0, 0, true}), 0);
}

TEST_F(FieldDetailsTest, SoilWaterOfTheDay) {
    // Day 2: 60.2 mm at a root depth of 0.3048 m, where the first layer holds 167 mm/m: 50.9016 mm.
    FieldDetailsTexts t = texts();
    EXPECT_EQ(t.depletion, "0.0%") << "excess water is no depletion";
    EXPECT_EQ(t.depletionValue, 0);
    EXPECT_EQ(t.deficit, "None");
    EXPECT_EQ(t.kd, "1.00");
    EXPECT_EQ(t.rootDepth, "1.00 ft");
    EXPECT_EQ(t.gdd, " 64 (F)");
    EXPECT_EQ(t.kc, "0.14");  // 0.5 sin(pi 35.5 / 400)
    EXPECT_EQ(t.mad, " 50%");
    EXPECT_EQ(t.efficiency, " 75%");
    EXPECT_EQ(t.weather, "05-02-06");
    english = false;
    t = texts();
    EXPECT_EQ(t.deficit, "-9.3 mm") << "shown with its sign";
    EXPECT_EQ(t.rootDepth, " .3 m");
    EXPECT_EQ(t.gdd, " 36 (C)");

    // A root zone holding 25.4 mm less than it can: a deficit of 1.00 in, or 25.4 mm.
    field.days[2].SoilWater = 50.9016f - 25.4f;
    english = true;
    EXPECT_EQ(texts().deficit, "1.00 in");
    english = false;
    EXPECT_EQ(texts().deficit, " 25.4 mm");
    EXPECT_EQ(texts().depletion, "50.0%");
    // Nothing left: Kd 0 and all of it depleted.
    field.days[2].SoilWater = 0;
    EXPECT_EQ(texts().kd, "0.00");
    EXPECT_EQ(texts().depletion, "100.0%");
    // No capacity over the root depth: nothing divides by it.
    field.soil.Capacity = {0, 0};
    EXPECT_EQ(texts().depletion, "---%");
    EXPECT_EQ(texts().kd, "----");
    EXPECT_FALSE(texts().depletionValue);
}

TEST_F(FieldDetailsTest, SeasonTotals) {
    // Leaching before the last computed day counts; on it and after, not.
    field.lists.LeachingList.replaceWith({{start(), 10}, {start() + 1, 6}, {start() + 2, 4}});
    english = false;
    FieldDetailsTexts t = texts();
    EXPECT_EQ(t.leaching, " 16 mm");
    EXPECT_EQ(t.irrigation, " 25 mm");
    EXPECT_EQ(t.rain, " 7 mm");
    english = true;
    t = texts();
    EXPECT_EQ(t.leaching, "0.63 in");
    EXPECT_EQ(t.irrigation, "0.98 in");
    EXPECT_EQ(t.rain, "0.28 in");
}

TEST_F(FieldDetailsTest, LayerLabels) {
    // Fixed layers of 0.3048 m: a foot each.
    FieldDetailsTexts t = texts();
    ASSERT_EQ(t.layers.size(), 2u);
    EXPECT_EQ(t.layers[0], "00 to 12 in:  1.80in/ft");
    EXPECT_EQ(t.layers[1], "12 to 24 in:  1.44in/ft");
    english = false;
    EXPECT_EQ(texts().layers[1], "300 to 600 mm:  120.0mm/m");
    // A hay field's fixed labels have one blank less before the content.
    FieldCopy hay = test::hayCopy();
    EXPECT_EQ(fieldDetailsTexts({hay, s, today, 0, 0, true}).layers[0], "00 to 12 in: 1.80in/ft");
    // Variable layers stack their thicknesses.
    field.variableLayers = true;
    field.soil.LayerThickness = {0.1f, 0.2f, 0, 0, 0, 0};
    t = texts();
    EXPECT_EQ(t.layers[0], "00 to 100 mm:  150.0");
    EXPECT_EQ(t.layers[1], "100 to 300 mm:  120.0");
    // Fourteen content layers show their first ten.
    field.variableLayers = false;
    field.header.LastContentLayer = 13;
    field.soil.Content.assign(14, 100);
    EXPECT_EQ(texts().layers.size(), 10u);
    hay.hay.LastContentLayer = 13;
    hay.soil.Content.assign(14, 100);
    EXPECT_EQ(fieldDetailsTexts({hay, s, today, 0, 0, true}).layers.size(), 10u);
}

TEST_F(FieldDetailsTest, LastTenEvents) {
    std::vector<EventRecord> rain;
    for (int i = 0; i < 12; ++i) rain.push_back({start() + i, std::int16_t(i + 1)});
    field.lists.RainList.replaceWith(rain);
    FieldDetailsTexts t = texts();
    ASSERT_EQ(t.rainRows.size(), 10u);
    EXPECT_EQ(t.rainRows.front(), "05-03-06     0.1 in") << "entries 3 to 12";
    english = false;
    EXPECT_EQ(texts().rainRows.back(), "05-12-06     12.0 mm");
    EXPECT_EQ(texts().irrigationRows, std::vector<std::string>{"05-03-06    25.0 mm"});
    field.lists.RainList.replaceWith({rain.begin(), rain.begin() + 3});
    EXPECT_EQ(texts().rainRows.size(), 3u);
    field.totalRainMm = 0;
    EXPECT_TRUE(texts().rainRows.empty()) << "a field without rain shows no rows";
}

TEST_F(FieldDetailsTest, Predictions) {
    FieldCopy hay = test::hayCopy();
    struct Case {
        const char* what;
        bool hay;
        int amount;
        DayNumber next, cut, madDay;
        const char* date;
        const char* amountText;
        Colour colour;
    };
    const DayNumber later = today + 3, past = today - 2;
    const Case cases[] = {
        {"hay to cut", true, -1, 0, MakeDayNumber(5, 20, 2006), 0, "Cut field on 05-20-06", "Not required!",
         Colour::Unchanged},
        {"hay to cut, no day", true, -1, 0, 0, 0, "Need data!", "Not required!", Colour::Unchanged},
        {"harvest, no date", false, -1, 0, 0, 0, "Harvest as soon as possible!", "Not required!",
         Colour::Unchanged},
        {"harvest on a date", false, -1, later, 0, 0, "Harvest on 05-11-06!", "Not required!",
         Colour::Unchanged},
        {"not required", false, -2, later, 0, 0, "No Irrigation Required!", "0", Colour::Unchanged},
        {"no data", false, 0, later, 0, 0, "No Data Yet!", "Unknown!", Colour::Unchanged},
        {"ahead", false, 40, later, 0, 0, "05-11-06", " 1.57 inches", Colour::Green},
        {"due, no day of its own", false, 40, past, 0, 0, "Exceeded MAD!  WATER!", " 1.57 inches",
         Colour::Red},
        {"due since a day", false, 40, past, 0, past - 4, "Exceeded MAD: 05-02-06. WATER!", " 1.57 inches",
         Colour::Red},
    };
    for (const Case& c : cases) {
        s.IrrigationAmount = std::int16_t(c.amount);
        s.NextIrrigationDay = c.next;
        s.NextCutDay = c.cut;
        const FieldDetailsTexts t = fieldDetailsTexts({c.hay ? hay : field, s, today, 0, c.madDay, true});
        EXPECT_EQ(t.irrigationDate, c.date) << c.what;
        EXPECT_EQ(t.irrigationAmount, c.amountText) << c.what;
        EXPECT_EQ(t.colour, c.colour) << c.what;
        EXPECT_EQ(t.hayCut.has_value(), c.hay && c.cut > 0) << c.what;
    }
    s.IrrigationAmount = 40;
    EXPECT_EQ(fieldDetailsTexts({field, s, today, 0, 0, false}).irrigationAmount, " 40 mm");
}

}  // namespace
}  // namespace pelvane
