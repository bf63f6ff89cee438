#include "engine/prediction.h"

#include <gtest/gtest.h>

#include <cmath>

#include "core/numeric.h"

namespace pelvane {
namespace {

constexpr DayNumber B = 732900;  // the last weather day

// Days of a root zone of 100 mm at efficiency 0.5: the gross amount is twice the depletion.
struct Days {
    PredictionSettings settings;
    std::int16_t mad = 70;
    Prediction p;

    explicit Days(PredictionSettings s = {false, B, 0, 0, 0}, FieldSummary status = {}, DayNumber cut = 0,
                  DayNumber madDay = 0, DayNumber dryDay = 0)
        : settings(s), p(s, status, cut, madDay, dryDay) {
        p.clearIrrigation();
    }
    PredictionDay state(DayNumber d, float depletion, float gdd) const {
        return {d, depletion, mad, 100, 100 - depletion, 0.5f, gdd};
    }
    Days& day(DayNumber d, float depletion, float gdd = 0) {
        p.afterDay(state(d, depletion, gdd));
        return *this;
    }
    // Days from d on with these depletions.
    Days& days(DayNumber d, std::initializer_list<float> depletions) {
        for (float x : depletions) day(d++, x);
        return *this;
    }
    Days& end(DayNumber last, float depletion) {
        p.atEnd(state(last, depletion, 0));
        return *this;
    }
};

TEST(Prediction, GrossAmountAndDepletion) {
    EXPECT_EQ(GrossIrrigation(120, 60, 0.75f), 80);
    EXPECT_EQ(GrossIrrigation(120, 60, 0), 0);  // no efficiency, no amount
    EXPECT_EQ(GrossIrrigation(120, 60, -0.5f), 0);
    EXPECT_EQ(GrossIrrigation(101, 100, 0.4f), 2);  // 2.5 to the even neighbour
    EXPECT_EQ(DepletionPercent(60, 120), 50);
    EXPECT_EQ(DepletionPercent(107, 120), 11);  // 10.83
    EXPECT_EQ(DepletionPercent(0, 0), 0);       // nothing to deplete
    EXPECT_EQ(DepletionPercent(130, 120), -8);
}

TEST(Prediction, FirstForecastDayAtMadIsPredicted) {
    Days r;
    r.days(B - 2, {50, 55, 60}).days(B + 1, {65, 80, 85, 90});
    EXPECT_EQ(r.p.status.NextIrrigationDay, B + 2);
    EXPECT_EQ(r.p.status.IrrigationAmount, 160);
    EXPECT_EQ(r.p.status.LastUpdateDay, B);  // the measured days left their state
    EXPECT_EQ(r.p.status.Depletion, 60);
    EXPECT_EQ(r.p.status.Mad, 70);
}

TEST(Prediction, LastWeatherDayAtMadIsDueWhateverItsDepletion) {
    for (float depletion : {70.0f, 85.0f, 100.0f}) {
        Days r;
        r.days(B - 1, {60, depletion, 100, 100});
        EXPECT_EQ(r.p.status.NextIrrigationDay, B) << depletion;
        EXPECT_EQ(r.p.status.IrrigationAmount, toInt16(2.0 * depletion));
    }
    // A stretch at MAD over measured days is due on the last of them, not on its first.
    Days r;
    r.days(B - 3, {75, 78, 80, 82, 84});
    EXPECT_EQ(r.p.status.NextIrrigationDay, B);
    EXPECT_EQ(r.p.status.IrrigationAmount, 164);
}

TEST(Prediction, FuturePredictionGoesWhenTheDepletionFallsBelowMad) {
    Days r;
    r.days(B, {60, 75, 78, 40, 65, 72, 74});  // a future rain on B + 3
    EXPECT_EQ(r.p.status.NextIrrigationDay, B + 5);
    EXPECT_EQ(r.p.status.IrrigationAmount, 144);
}

TEST(Prediction, ClearedBeforeTheRunSoAnOldPastDayCannotSurvive) {
    FieldSummary old;
    old.NextIrrigationDay = B - 40;
    old.IrrigationAmount = 77;
    Days r({false, B, 0, 0, 0}, old);
    r.days(B + 1, {80, 85});  // forecast days only, at MAD from the first
    EXPECT_EQ(r.p.status.NextIrrigationDay, B + 1);
    EXPECT_EQ(r.p.status.IrrigationAmount, 160);
}

TEST(Prediction, NinetyNinePercentIsStillPredictedAndDriesTheFieldOut) {
    Days r;
    r.days(B, {60, 99, 100});
    EXPECT_EQ(r.p.status.NextIrrigationDay, B + 1);
    EXPECT_EQ(r.p.driedOutDay, B + 1);
    EXPECT_EQ(r.p.madExceededDay, B + 1);
}

TEST(Prediction, JumpAboveNinetyNineIsDueOnTheFirstDayOfTheStretch) {
    Days r;
    r.days(B, {60, 65, 100, 100, 100}).end(B + 4, 100);
    EXPECT_EQ(r.p.status.NextIrrigationDay, B + 2);
    EXPECT_EQ(r.p.status.IrrigationAmount, 200);
    EXPECT_EQ(r.p.driedOutDay, B + 2);

    // When the depletion comes back to 99 or less within the stretch, that day is predicted as usual.
    Days back;
    back.days(B, {60, 100, 100, 95, 100}).end(B + 4, 100);
    EXPECT_EQ(back.p.status.NextIrrigationDay, B + 3);
    EXPECT_EQ(back.p.status.IrrigationAmount, 190);
}

TEST(Prediction, EndOfTheRunWithoutAnyDay) {
    // A season over at its base day: the base day's state settles the prediction.
    Days due({false, B, 0, 0, 0}, {}, 0, B - 30, B - 20);
    due.end(B - 5, 80);
    EXPECT_EQ(due.p.status.NextIrrigationDay, B - 5);
    EXPECT_EQ(due.p.status.IrrigationAmount, 160);
    EXPECT_EQ(due.p.madExceededDay, B - 30);  // kept: no day was simulated
    EXPECT_EQ(due.p.driedOutDay, B - 20);

    Days fine;
    fine.end(B - 5, 40);
    EXPECT_EQ(fine.p.status.NextIrrigationDay, 0);
}

TEST(Prediction, CodesWhenNoIrrigationIsDue) {
    constexpr DayNumber today = B + 1;
    constexpr DayNumber start = B - 100;
    struct Case {
        DayNumber lastDay;
        int seasonDays;
        std::int16_t amount;
    } cases[] = {
        {today + 30, 130, -2},                         // the season runs out a month after today
        {today + 11, 111, -2}, {today + 10, 110, -1},  // within 10 days of today
        {today + 5, 105, -1},  {today - 3, 97, -1},    // over
        {today + 30, 160, -1},                         // the crop finished before its season length
    };
    for (const Case& c : cases) {
        Days r;
        r.days(B, {30, 40});
        r.p.settleCodes(today, c.lastDay, start, c.seasonDays);
        EXPECT_EQ(r.p.status.IrrigationAmount, c.amount) << "last day today + " << (c.lastDay - today);
    }
    Days due;
    due.days(B, {80});
    due.p.settleCodes(today, today + 30, start, 130);
    EXPECT_EQ(due.p.status.IrrigationAmount, 160);  // a predicted amount stays
}

TEST(Prediction, StretchDaysBelongToTheFinalStretch) {
    Days r;
    r.days(B - 5, {72, 75, 99, 50, 71, 99, 99, 98});
    EXPECT_EQ(r.p.madExceededDay, B - 1);
    EXPECT_EQ(r.p.driedOutDay, 0);
    r.days(B + 3, {99});
    EXPECT_EQ(r.p.driedOutDay, B + 3);
    r.days(B + 4, {40});
    EXPECT_EQ(r.p.madExceededDay, 0);
    EXPECT_EQ(r.p.driedOutDay, 0);
}

// Hay: a cycle of 400 degree days; the cut is due on the day they reach 400.
struct HayDays : Days {
    HayDays(int dryingDays, int criticalMad, DayNumber nextCut = 0)
        : Days({true, B, 400, std::int16_t(criticalMad), std::int16_t(dryingDays)}, {}, nextCut) {
        mad = 45;
    }
    // Depletions of the days from d on, the last reaching the cutting degree days.
    HayDays& toCut(DayNumber d, std::vector<float> depletions) {
        for (std::size_t i = 0; i < depletions.size(); ++i)
            day(d + DayNumber(i), depletions[i], i + 1 == depletions.size() ? 400.0f : 300.0f + float(i));
        return *this;
    }
};

TEST(Prediction, IrrigationJustBeforeACutMoves) {
    const DayNumber d = B + 10;  // the cutting day; n = 5
    // An irrigation predicted for d - 2 (the first day at MAD 45) ...
    const std::vector<float> depletions = {20, 25, 30, 35, 40, 42, 44, 46, 48};
    // ... moves to d - 5 with that day's amount while the crop is stressed (above CriticalMad 60) on d,
    HayDays stressed(5, 60);
    auto list = depletions;
    list.push_back(65);
    stressed.toCut(d - 9, list);
    EXPECT_EQ(stressed.p.nextCutDay, d);
    EXPECT_EQ(stressed.p.status.NextCutDay, d);
    EXPECT_EQ(stressed.p.status.NextIrrigationDay, d - 5);
    EXPECT_EQ(stressed.p.status.IrrigationAmount, 80);  // d - 5 was at 40 %
    // ... and to the day after the cut with the cut day's amount otherwise.
    HayDays calm(5, 60);
    list.back() = 50;
    calm.toCut(d - 9, list);
    EXPECT_EQ(calm.p.status.NextIrrigationDay, d + 1);
    EXPECT_EQ(calm.p.status.IrrigationAmount, 100);
}

TEST(Prediction, IrrigationWellBeforeACutStays) {
    const DayNumber d = B + 10;
    HayDays r(5, 60);
    r.toCut(d - 6, {20, 46, 48, 50, 52, 55, 65});  // predicted for d - 5
    EXPECT_EQ(r.p.nextCutDay, d);
    EXPECT_EQ(r.p.status.NextIrrigationDay, d - 5);
    EXPECT_EQ(r.p.status.IrrigationAmount, 92);
}

TEST(Prediction, DryingRingHoldsTheLastDaysOfTheRun) {
    // n = 30: the ring holds 31 days, and the moved irrigation takes the amount of d - 30.
    const DayNumber d = B + 40;
    HayDays r(30, 60);
    std::vector<float> list;
    for (int i = 0; i < 40; ++i) list.push_back(i == 9 ? 33 : 20);  // d - 30 at 33 %
    list.back() = 65;
    list[38] = 46;  // at MAD on d - 1
    r.toCut(d - 39, list);
    EXPECT_EQ(r.p.status.NextIrrigationDay, d - 30);
    EXPECT_EQ(r.p.status.IrrigationAmount, 66);

    // A run that began fewer than n days before the cut moves the irrigation no earlier than its first
    // day, with that day's amount.
    HayDays early(5, 60);
    early.toCut(B + 1, {46, 50, 65});
    EXPECT_EQ(early.p.status.NextIrrigationDay, B + 1);
    EXPECT_EQ(early.p.status.IrrigationAmount, 92);
}

TEST(Prediction, AnIrrigationMovedBeforeACutNeverLandsOnADayPast) {
    // Due on the last weather day B (at MAD 45 there), the cut three days later and n = 7: moved to the
    // first forecast day, not to B - 4, with the amount due on B + 1.
    HayDays r(7, 60);
    r.toCut(B - 9, {20, 25, 30, 35, 40, 42, 44, 46, 48, 50, 52, 55, 65});
    EXPECT_EQ(r.p.nextCutDay, B + 3);
    EXPECT_EQ(r.p.status.NextIrrigationDay, B + 1);
    EXPECT_EQ(r.p.status.IrrigationAmount, 104);

    // A cut on the first forecast day leaves no day before it: the irrigation stays due on B.
    HayDays soon(7, 60);
    soon.toCut(B - 9, {20, 25, 30, 35, 40, 42, 44, 46, 48, 50, 65});
    EXPECT_EQ(soon.p.nextCutDay, B + 1);
    EXPECT_EQ(soon.p.status.NextIrrigationDay, B);
    EXPECT_EQ(soon.p.status.IrrigationAmount, 100);

    // Not stressed: after the cut, as before.
    HayDays calm(7, 60);
    calm.toCut(B - 9, {20, 25, 30, 35, 40, 42, 44, 46, 48, 50, 52, 55, 58});
    EXPECT_EQ(calm.p.status.NextIrrigationDay, B + 4);
    EXPECT_EQ(calm.p.status.IrrigationAmount, 116);
}

TEST(Prediction, PendingCutDay) {
    // A cut day pending from an earlier run after the day being simulated is cleared, then found again.
    HayDays later(5, 60, B + 50);
    later.day(B + 1, 20, 380);
    EXPECT_EQ(later.p.nextCutDay, 0);
    later.day(B + 2, 20, 410);
    EXPECT_EQ(later.p.nextCutDay, B + 2);
    later.day(B + 3, 20, 430);  // stays on the first day that reached the cycle
    EXPECT_EQ(later.p.nextCutDay, B + 2);
    // A cut entry sets the degree days back: the pending day goes.
    later.day(B + 4, 20, 12);
    EXPECT_EQ(later.p.nextCutDay, 0);
    EXPECT_EQ(later.p.status.NextCutDay, 0);
}

TEST(Prediction, OrdinaryCropsHaveNoCutDay) {
    FieldSummary s;
    s.NextCutDay = B - 3;
    Days r({false, B, 400, 60, 5}, s, B - 3);
    r.days(B, {20, 30});
    EXPECT_EQ(r.p.status.NextCutDay, B - 3);
}

}  // namespace
}  // namespace pelvane
