/*
 * Turns the current field's header and status record into the strings of the summary window. The
 * two percentages at the top come from the current header and the rest from
 * FieldSummaries[CurrentField], so both must belong to the same field when this runs.
 * IrrigationAmount serves as a code as well as an amount, and decides the prediction text and its
 * colour.
 */
#include "reports/field_summary.h"

#include "core/calendar.h"
#include "core/numeric.h"
#include "core/state.h"

namespace pelvane {
namespace {

// Day numbers below this one (11-01-98 and before, 0 included) stand for a missing date.
constexpr DayNumber kFirstRealDay = 730001;

}  // namespace

std::string irrigationAmountText(int mm, bool englishUnits) {
    if (!englishUnits) return signedText(mm) + " mm";
    // Counted in hundredths of an inch in 32 bits, so that every stored amount shows as it is.
    const std::int32_t hundredths = toInt32(double(mm) / 0.254);
    return signedText(double(hundredths) / 100) + " inches";
}

FieldSummaryTexts fieldSummaryTexts(ProgramState& st) {
    FieldSummaryTexts t;
    FieldSummary& s = st.FieldSummaries[st.CurrentField];
    const std::int16_t mad = st.currentHeader().Mad;
    const float efficiency = st.currentHeader().Efficiency;

    t.mad = formatMask(int(mad), "0") + "%";
    t.efficiency = formatMask(int(toInt16(double(efficiency) * 100)), "0") + "%";
    t.weather = FormatDayShort(st.LastWeatherDay);
    // An update from yesterday or later counts as current and shows today's date; only an older
    // one shows its own day. With today as day 1000, an update on 999 shows 1000, but one on 998
    // shows 998.
    const DayNumber asOf = s.LastUpdateDay < st.Today - 1 ? s.LastUpdateDay : st.Today;
    t.depletionTitle = "Water Depletion as of  " + FormatDayShort(asOf) + ":";
    if (s.Depletion < 0) s.Depletion = 0;
    t.depletion = formatMask(int(s.Depletion), "0") + "%";

    const int amount = s.IrrigationAmount;
    // Stays "0" for every code; only a positive amount replaces it.
    t.irrigationAmount = "0";
    if (amount == -1) {
        t.irrigationDate = s.NextIrrigationDay < kFirstRealDay
                               ? "Harvest as soon as possible!"
                               : "Harvest on " + FormatDayShort(s.NextIrrigationDay) + "!";
    } else if (amount == -2) {
        // Once -1 and -2 are handled, the test below 1 takes 0 and any other negative value as no
        // data.
        t.irrigationDate = "No Irrigation Required!";
    } else if (amount < 1) {
        t.irrigationDate = "No Data Yet!";
    } else {
        t.irrigationAmount = irrigationAmountText(amount, st.EnglishUnits);
        // An irrigation that falls on today is already due and shows red.
        if (s.NextIrrigationDay > st.Today) {
            t.irrigationDate = FormatDayShort(s.NextIrrigationDay);
            t.colour = FieldSummaryTexts::Colour::Green;
        } else {
            t.irrigationDate = st.MadExceededDay[st.CurrentField] < kFirstRealDay
                                   ? "Exceeded MAD!  Water TODAY!"
                                   : "Exceeded MAD: " + FormatDayShort(st.MadExceededDay[st.CurrentField]) +
                                         ". Water TODAY!";
            t.colour = FieldSummaryTexts::Colour::Red;
        }
    }
    return t;
}

}  // namespace pelvane
