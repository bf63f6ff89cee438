#include "reports/field_summary.h"

#include <gtest/gtest.h>

#include "core/calendar.h"
#include "core/state.h"

namespace pelvane {
namespace {

using Colour = FieldSummaryTexts::Colour;

constexpr DayNumber T = 732872;  // 09-12-06

struct Summary {
    ProgramState st;
    Summary() {
        st.Today = T;
        st.CurrentField = 3;
        st.CurrentFieldHeader.Mad = 50;
        st.CurrentFieldHeader.Efficiency = 0.8f;
        st.LastWeatherDay = T - 1;
    }
    FieldSummary& s() { return st.FieldSummaries[3]; }
};

TEST(FieldSummaryTexts, PercentagesWeatherAndTheDayTheDepletionAppliesTo) {
    Summary f;
    f.s().LastUpdateDay = T - 2;
    f.s().Depletion = -5;
    FieldSummaryTexts t = fieldSummaryTexts(f.st);
    EXPECT_EQ(t.mad, "50%");
    EXPECT_EQ(t.efficiency, "80%");
    EXPECT_EQ(t.weather, "09-11-06");
    EXPECT_EQ(t.depletionTitle, "Water Depletion as of  09-10-06:");
    EXPECT_EQ(t.depletion, "0%");
    EXPECT_EQ(f.s().Depletion, 0) << "a negative depletion is set to 0 in memory";

    f.s().LastUpdateDay = T - 1;
    f.s().Depletion = 37;
    t = fieldSummaryTexts(f.st);
    EXPECT_EQ(t.depletionTitle, "Water Depletion as of  09-12-06:");
    EXPECT_EQ(t.depletion, "37%");

    // A hay field shows its own header's values.
    f.st.IsHayField = true;
    f.st.CurrentHayHeader.Mad = 45;
    f.st.CurrentHayHeader.Efficiency = 0.655f;  // as a 32-bit real just below 0.655: 65
    t = fieldSummaryTexts(f.st);
    EXPECT_EQ(t.mad, "45%");
    EXPECT_EQ(t.efficiency, "65%");
}

TEST(FieldSummaryTexts, ThePredictionForEachCode) {
    struct Case {
        int amount;
        DayNumber next, madExceeded;
        bool english;
        const char* date;
        const char* amountText;
        Colour colour;
    } cases[] = {
        {-1, 0, 0, true, "Harvest as soon as possible!", "0", Colour::Unchanged},
        {-1, 730000, 0, true, "Harvest as soon as possible!", "0", Colour::Unchanged},
        {-1, T + 4, 0, true, "Harvest on 09-16-06!", "0", Colour::Unchanged},
        {-2, T + 4, 0, true, "No Irrigation Required!", "0", Colour::Unchanged},
        {0, T + 4, 0, true, "No Data Yet!", "0", Colour::Unchanged},
        {-3, T + 4, 0, false, "No Data Yet!", "0", Colour::Unchanged},
        {40, T + 1, 0, true, "09-13-06", " 1.57 inches", Colour::Green},
        {40, T, 0, true, "Exceeded MAD!  Water TODAY!", " 1.57 inches", Colour::Red},
        {40, T - 3, 730000, false, "Exceeded MAD!  Water TODAY!", " 40 mm", Colour::Red},
        {40, T - 3, T - 6, false, "Exceeded MAD: 09-06-06. Water TODAY!", " 40 mm", Colour::Red},
        {13, T + 2, 0, true, "09-14-06", " .51 inches", Colour::Green},
        {50, T + 2, 0, true, "09-14-06", " 1.97 inches", Colour::Green},
    };
    for (const Case& c : cases) {
        Summary f;
        f.st.EnglishUnits = c.english;
        f.st.MadExceededDay[3] = c.madExceeded;
        f.s().IrrigationAmount = static_cast<std::int16_t>(c.amount);
        f.s().NextIrrigationDay = c.next;
        FieldSummaryTexts t = fieldSummaryTexts(f.st);
        EXPECT_EQ(t.irrigationDate, c.date) << c.amount << " " << c.next;
        EXPECT_EQ(t.irrigationAmount, c.amountText) << c.amount << " " << c.next;
        EXPECT_EQ(t.colour, c.colour) << c.amount << " " << c.next;
    }
}

TEST(FieldSummaryTexts, LargeAmountsInInchesAreShownInFull) {
    // 8322 mm is the most a 16-bit count of hundredths holds; the text goes on past it.
    EXPECT_EQ(irrigationAmountText(8322, true), " 327.64 inches");
    EXPECT_EQ(irrigationAmountText(9000, true), " 354.33 inches");
    EXPECT_EQ(irrigationAmountText(32767, true), " 1290.04 inches");
    EXPECT_EQ(irrigationAmountText(9000, false), " 9000 mm");
}

}  // namespace
}  // namespace pelvane
