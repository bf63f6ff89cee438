#include "engine/season.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <limits>
#include <string_view>

#include "core/calendar.h"
#include "core/numeric.h"
#include "engine/crop_models.h"
#include "engine/prediction.h"
#include "engine/season_fixtures.h"
#include "engine/soil_water.h"

namespace pelvane {
namespace {

using test::ScriptedWeather;

const DayNumber P = MakeDayNumber(5, 1, 2006);  // planting (hay: growth onset)

SoilProfile loam() {
    SoilProfile s;
    s.Capacity = {200, 180, 160, 150};
    s.Content = {170, 150, 130, 120};
    return s;
}

// A run from the start day of a new field: its first record as field creation leaves it.
SeasonRun newField(FieldKind kind, SoilProfile soil = loam()) {
    SeasonRun r;
    r.kind = kind;
    r.header = test::fieldCorn(P);
    r.hayHeader = test::alfalfa(P);
    r.variableLayers = soil.LayerThickness[0] > 0;
    r.soil = std::move(soil);
    const float root = kind == FieldKind::Hay ? r.hayHeader.RootDepth : r.header.InitialRootDepth;
    DailyRecord first;
    first.SoilWater =
        WaterInDepthRange(r.variableLayers, 0, root, 0.3f, r.soil.Content, r.soil.LayerThickness);
    first.RootDepthOrKc = kind == FieldKind::Hay ? 0.0f : root;
    first.DaysSinceWetting = 4;
    r.days = {first};
    r.baseDay = P;
    r.weatherBoundaryDay = P - 1;  // every day on default weather
    r.today = P;
    return r;
}

std::vector<EventRecord> every(int days, int mm, DayNumber from, DayNumber to) {
    std::vector<EventRecord> out;
    for (DayNumber d = from; d <= to; d += days) out.push_back({d, std::int16_t(mm)});
    return out;
}

// The water the contents hold below the root, down to the maximum root depth (ordinary crops).
double belowRoot(const SeasonRun& r, float root) {
    return WaterInDepthRange(r.variableLayers, root, r.header.MaxRootDepth, r.header.ContentInterval,
                             r.soil.Content, r.soil.LayerThickness);
}

TEST(Season, WaterBalanceClosesOverASeason) {
    struct Case {
        const char* name;
        FieldKind kind;
        bool variable;
    } cases[] = {
        {"corn, fixed layers", FieldKind::Ordinary, false},
        {"corn, variable layers", FieldKind::Ordinary, true},
        {"alfalfa", FieldKind::Hay, false},
    };
    for (const Case& c : cases) {
        SoilProfile soil = loam();
        soil.Content = {170, 60, 50, 40};  // a dry subsoil, refilled storm after storm
        if (c.variable) soil.LayerThickness = {0.2f, 0.3f, 0.4f, 0.5f, 0, 0};
        SeasonRun r = newField(c.kind, soil);
        // Storms that drain, dry spells, a weekly irrigation, a water reset and changing weather.
        r.lists.RainList.replaceWith(every(9, 45, P + 3, P + 200));
        r.lists.IrrigationList.replaceWith(every(7, 30, P + 20, P + 120));
        r.lists.WaterResetList.replaceWith({{P + 60, 40}});
        r.lists.CutList.replaceWith(every(33, 1, P + 33, P + 200));
        ScriptedWeather weather;
        weather.climateOf = [](DayNumber d) {
            return test::summerDay(float(3 + d % 5), float(24 + d % 9), 9);
        };

        const double startWater = r.days[0].SoilWater;
        const float startRoot = r.days[0].RootDepthOrKc;
        const double startBelow = c.kind == FieldKind::Hay ? 0 : belowRoot(r, startRoot);
        ASSERT_EQ(RunSeason(r, weather), SeasonEnd::Completed) << c.name;
        const DailyRecord& last = r.days[std::size_t(r.lastDay - r.baseDay)];
        const double endBelow = c.kind == FieldKind::Hay ? 0 : belowRoot(r, last.RootDepthOrKc);

        const SeasonTotals& t = r.totals;
        EXPECT_GT(t.drainage, 10) << c.name;
        EXPECT_GT(t.et, 200) << c.name;
        const double in = startWater + startBelow + t.rain + t.irrigation + t.waterResets;
        const double out = double(last.SoilWater) + endBelow + t.et + t.drainage;
        // A refill rounds the contents to whole mm per m: at most half a mm per m of the depth refilled,
        // on each day a layer rose.
        double tolerance = 0.01;
        for (const LayerSnapshot& e : r.lists.LayerHistory.entries)
            tolerance += 0.5 * (r.header.MaxRootDepth - r.days[std::size_t(e.Day - r.baseDay)].RootDepthOrKc);
        EXPECT_NEAR(in, out, tolerance) << c.name;

        double listed = 0;
        for (const EventRecord& e : r.lists.LeachingList.entries) listed += e.Value;
        EXPECT_NEAR(listed, t.drainage, 0.5 * double(r.lists.LeachingList.entries.size()) + 1e-6) << c.name;
    }
}

TEST(Season, FullSeasonsOnSteadyWeatherUseAPlausibleShareOfTheReferenceEt) {
    // FAO-56 puts the seasonal ET of maize and of alfalfa cut for hay at roughly 0.6 to 0.9 of ETo.
    struct Case {
        FieldKind kind;
        int minDays, maxDays;
    } cases[] = {{FieldKind::Ordinary, 130, 157}, {FieldKind::Hay, 205, 205}};
    for (const Case& c : cases) {
        SeasonRun r = newField(c.kind);
        r.lists.RainList.replaceWith(every(4, 20, P + 1, P + 250));
        r.lists.CutList.replaceWith(every(35, 1, P + 35, P + 250));
        ScriptedWeather weather;  // 28/12 deg C, ETo 5 mm every day
        ASSERT_EQ(RunSeason(r, weather), SeasonEnd::Completed);
        const int simulated = r.lastDay - r.baseDay;
        EXPECT_GE(simulated, c.minDays);
        EXPECT_LE(simulated, c.maxDays);
        const double eto = r.days[std::size_t(simulated)].CumEto - r.days[0].CumEto;
        EXPECT_NEAR(eto, 5.0 * simulated, 1e-3);
        EXPECT_GT(r.totals.et / eto, 0.55) << int(c.kind);
        EXPECT_LT(r.totals.et / eto, 0.95) << int(c.kind);
    }
}

TEST(Season, OrdinaryCropEndsWhenFinishedBeforeItsSeasonLength) {
    SeasonRun r = newField(FieldKind::Ordinary);
    ScriptedWeather weather;
    r.today = P;
    ASSERT_EQ(RunSeason(r, weather), SeasonEnd::Completed);
    const DailyRecord& last = r.days.back();
    EXPECT_LT(r.lastDay - P, r.header.SeasonDays);
    EXPECT_GT(last.CumGdd, r.header.MaxRootGdd);
    EXPECT_EQ(CropCoefficient(r.header, last.CumGdd), 0);
    EXPECT_EQ(r.days.size(), std::size_t(r.lastDay - P + 1));
    if (r.status.NextIrrigationDay == 0) EXPECT_EQ(r.status.IrrigationAmount, -1);  // finished
}

TEST(Season, EntriesOnTheirDays) {
    SeasonRun r = newField(FieldKind::Ordinary);
    // Two irrigations on one day: the first counts, and so does the next one of the list.
    r.lists.IrrigationList.replaceWith({{P + 5, 30}, {P + 5, 50}, {P + 12, 40}});
    r.lists.EfficiencyList.replaceWith({{P + 10, 0.5f}});
    r.lists.RainList.replaceWith({{P, 99}, {P + 7, 12}, {P + 7, 13}, {P + 9, 8}});  // the base day's is past
    ScriptedWeather weather;
    ASSERT_EQ(RunSeason(r, weather), SeasonEnd::Completed);
    EXPECT_NEAR(r.totals.irrigation, 30 * 0.75 + 40 * 0.5, 1e-4);
    EXPECT_NEAR(r.totals.rain, 12 + 8, 1e-6);
    EXPECT_EQ(r.days[5].DaysSinceWetting, 0);  // 22.5 mm
    EXPECT_EQ(r.days[7].DaysSinceWetting, 2);  // 12 mm is no wetting

    // A water reset sets the water before the day's balance: a hay field (no root growth) ends that day
    // one day's ET below it.
    SeasonRun hay = newField(FieldKind::Hay);
    hay.lists.WaterResetList.replaceWith({{P + 20, 17}});
    ASSERT_EQ(RunSeason(hay, weather), SeasonEnd::Completed);
    EXPECT_LT(hay.days[20].SoilWater, 17);
    EXPECT_GT(hay.days[20].SoilWater, 17 - 5 * 1.2);
}

TEST(Season, MadInForceOnEachMeasuredDay) {
    struct Case {
        DayNumber boundary;
        std::int16_t mad;
    } cases[] = {{P + 2, 40}, {P + 3, 60}, {P + 30, 60}};
    for (const Case& c : cases) {
        SeasonRun r = newField(FieldKind::Ordinary);
        r.lists.MadList.replaceWith(
            {{P - 3, 35}, {P, 40}, {P + 3, 60}});  // the base day's is in force at once
        r.weatherBoundaryDay = c.boundary;
        ScriptedWeather weather;
        for (DayNumber d = P + 1; d <= c.boundary; ++d) weather.measure(d, test::summerDay());
        ASSERT_EQ(RunSeason(r, weather), SeasonEnd::Completed);
        EXPECT_EQ(r.status.LastUpdateDay, c.boundary);
        EXPECT_EQ(r.status.Mad, c.mad) << "last weather day P + " << (c.boundary - P);
    }
}

TEST(Season, CutRestartsTheDegreeDaysBeforeTheDaysBalance) {
    SeasonRun r = newField(FieldKind::Hay);
    r.lists.CutList.replaceWith({{P + 30, 1}, {P + 60, 2}});
    ScriptedWeather weather;  // 28/12: 15 degree days above 5 every day
    ASSERT_EQ(RunSeason(r, weather), SeasonEnd::Completed);
    EXPECT_FLOAT_EQ(r.days[29].CumGdd, 29 * 15);
    EXPECT_FLOAT_EQ(r.days[30].CumGdd, 15);
    EXPECT_FLOAT_EQ(r.days[61].CumGdd, 30);
    // The record holds the day's Kc, computed from the restarted degree days.
    EXPECT_FLOAT_EQ(r.days[30].RootDepthOrKc, HayCropCoefficient(r.hayHeader, 35, 150, 15));
}

TEST(Season, StoredWeatherUpToTheLastWeatherDay) {
    SeasonRun r = newField(FieldKind::Ordinary);
    const DayNumber B = P + 6;
    r.weatherBoundaryDay = B;
    ScriptedWeather weather;
    weather.climateOf = [](DayNumber) { return test::summerDay(3); };
    // The tag's first letter counts, case-sensitive; the last weather day is used whatever it holds.
    const char* tags[] = {"qelmo", "default", "q", "d", "QELMO", "typed"};
    for (DayNumber d = P + 1; d <= B; ++d) {
        WeatherRecord w = test::summerDay(7);
        w.Source.assign(tags[d - P - 1]);
        weather.measure(d, w);
    }
    ASSERT_EQ(RunSeason(r, weather), SeasonEnd::Completed);
    EXPECT_EQ(weather.asked, std::vector<DayNumber>{P + 5});
    // ETo 7 from the stored days, 3 from the default weather that replaced the unknown one.
    const double increments[] = {7, 7, 7, 7, 3, 7};
    for (int k = 1; k <= 6; ++k)
        EXPECT_FLOAT_EQ(r.days[k].CumEto - r.days[k - 1].CumEto, increments[k - 1]) << "day P + " << k;
    EXPECT_FLOAT_EQ(r.days[7].CumEto - r.days[6].CumEto, 3);  // past the last weather day
    EXPECT_EQ(weather.storedRead.back(), B);
}

}  // namespace
}  // namespace pelvane

namespace pelvane {
namespace {

TEST(Season, MissingOrUnusableMeasuredDayStopsTheRun) {
    struct Case {
        const char* name;
        std::function<void(ScriptedWeather&, DayNumber)> spoil;
    } cases[] = {
        {"never written", [](ScriptedWeather& w, DayNumber d) { w.days.erase(d); }},
        {"another day's record", [](ScriptedWeather& w, DayNumber d) { w.days[d].DayOfYear += 1; }},
        {"reference ET not a number",
         [](ScriptedWeather& w, DayNumber d) {
             w.days[d].ReferenceEt = std::numeric_limits<float>::infinity();
         }},
        {"temperature not a number",
         [](ScriptedWeather& w, DayNumber d) {
             w.days[d].MaxTemp = std::numeric_limits<float>::quiet_NaN();
         }},
        // Numbers, but no weather has them: summed over a season they would overflow.
        {"reference ET of -3e38 mm", [](ScriptedWeather& w, DayNumber d) { w.days[d].ReferenceEt = -3e38f; }},
        {"a minimum of 500 deg C", [](ScriptedWeather& w, DayNumber d) { w.days[d].MinTemp = 500; }},
        {"a wind run of 1e9 km", [](ScriptedWeather& w, DayNumber d) { w.days[d].WindRun = 1e9f; }},
    };
    for (const Case& c : cases) {
        SeasonRun r = newField(FieldKind::Ordinary);
        r.weatherBoundaryDay = P + 10;
        r.status.NextIrrigationDay = P - 3;  // as the field's last run left it
        r.status.IrrigationAmount = 44;
        r.madExceededDay = P - 5;
        ScriptedWeather weather;
        for (DayNumber d = P + 1; d <= P + 10; ++d) weather.measure(d, test::summerDay());
        c.spoil(weather, P + 4);
        EXPECT_EQ(RunSeason(r, weather), SeasonEnd::WeatherMissing) << c.name;
        EXPECT_EQ(r.stopDay, P + 4) << c.name;
        EXPECT_EQ(r.status.NextIrrigationDay, P - 3) << c.name;  // nothing of the run is left
        EXPECT_EQ(r.status.IrrigationAmount, 44) << c.name;
        EXPECT_EQ(r.madExceededDay, P - 5) << c.name;
    }
}

TEST(Season, RefusedDefaultWeatherKeepsTheDaysBefore) {
    SeasonRun r = newField(FieldKind::Ordinary);
    // A stored history of 30 days from an earlier run, and water drawn down to MAD by day 5.
    r.days.resize(31, DailyRecord{1, 2, 3, 4, 5});
    r.days[0].SoilWater = 9;
    r.weatherBoundaryDay = P + 10;
    r.status.NextIrrigationDay = P + 2;
    r.status.IrrigationAmount = 50;
    ScriptedWeather weather;
    weather.acceptClimate = false;
    for (DayNumber d = P + 1; d <= P + 10; ++d) weather.measure(d, test::summerDay(9));
    weather.days[P + 6].Source.assign("typed");
    ASSERT_EQ(RunSeason(r, weather), SeasonEnd::ClimateRefused);
    EXPECT_EQ(r.stopDay, P + 6);
    EXPECT_EQ(r.writeDay, P + 1);
    EXPECT_EQ(r.status.LastUpdateDay, P + 5);
    EXPECT_EQ(
        r.status.Depletion,
        toInt16(DepletionPercent(r.days[5].SoilWater, WaterInDepthRange(false, 0, r.days[5].RootDepthOrKc,
                                                                        0.3f, r.soil.Capacity, {}))));
    EXPECT_EQ(r.status.Mad, 50);
    EXPECT_EQ(r.status.NextIrrigationDay, 0);
    EXPECT_EQ(r.status.IrrigationAmount, 0);
    EXPECT_EQ(r.madExceededDay, P + 1);  // the days simulated were at MAD from the first
    EXPECT_EQ(r.days.size(), 31u);       // the later days as the earlier run left them
    EXPECT_EQ(r.days[6], (DailyRecord{1, 2, 3, 4, 5}));
    EXPECT_NE(r.days[5], (DailyRecord{1, 2, 3, 4, 5}));

    // Refused on the first day: the base day's state.
    SeasonRun first = newField(FieldKind::Ordinary);
    first.weatherBoundaryDay = P + 10;
    first.madExceededDay = P - 9;
    ScriptedWeather typed;
    typed.acceptClimate = false;
    for (DayNumber d = P + 1; d <= P + 10; ++d) typed.measure(d, test::summerDay());
    typed.days[P + 1].Source.assign("typed");
    ASSERT_EQ(RunSeason(first, typed), SeasonEnd::ClimateRefused);
    EXPECT_EQ(first.status.LastUpdateDay, P);
    EXPECT_EQ(first.madExceededDay, P - 9);  // no day simulated
    EXPECT_EQ(first.status.Depletion,
              toInt16(DepletionPercent(first.days[0].SoilWater,
                                       WaterInDepthRange(false, 0, 0.15f, 0.3f, first.soil.Capacity, {}))));
}

TEST(Season, DepletionResetAtMadEndsTheRunOnTheResetDay) {
    const DayNumber R = P + 20;
    auto resetRun = [&](float water) {
        SeasonRun r = newField(FieldKind::Ordinary);
        r.baseDay = R;
        r.days = {DailyRecord{water, 200, 0.6f, 100, 3}, DailyRecord{7, 7, 7, 7, 7}};
        r.afterDepletionReset = true;
        r.weatherBoundaryDay = R + 3;
        r.madExceededDay = P + 2;
        r.lists.IrrigationList.replaceWith({{P + 5, 30}});
        r.lists.LeachingList.startAfter(0);
        return r;
    };
    const float capacity = WaterInDepthRange(false, 0, 0.6f, 0.3f, loam().Capacity, {});  // 114 mm

    SeasonRun due = resetRun(40);  // 65 % depleted, MAD 50
    ScriptedWeather weather;
    ASSERT_EQ(RunSeason(due, weather), SeasonEnd::EarlyExit);
    EXPECT_EQ(due.status.NextIrrigationDay, R);
    EXPECT_EQ(due.status.IrrigationAmount, GrossIrrigation(capacity, 40, 0.75f));
    EXPECT_EQ(due.writeDay, R);
    EXPECT_EQ(due.days, (std::vector<DailyRecord>(2, DailyRecord{40, 200, 0.6f, 100, 3})));
    EXPECT_EQ(due.madExceededDay, P + 2);  // no day simulated
    EXPECT_TRUE(due.lists.LeachingList.supplied);
    EXPECT_EQ(due.lists.LeachingList.keepThrough, R);  // what was stored after the reset day goes
    EXPECT_TRUE(weather.storedRead.empty());

    // Water entered after the reset day is counted: the run goes on.
    for (auto add : {+[](FieldLists& l) {
                         l.IrrigationList.entries.push_back({P + 22, 40});
                     },
                     +[](FieldLists& l) {
                         l.RainList.replaceWith({{P + 21, 25}});
                     },
                     +[](FieldLists& l) {
                         l.WaterResetList.replaceWith({{P + 25, 100}});
                     }}) {
        SeasonRun watered = resetRun(40);
        add(watered.lists);
        ScriptedWeather w;
        for (DayNumber d = R + 1; d <= R + 3; ++d) w.measure(d, test::summerDay());
        EXPECT_EQ(RunSeason(watered, w), SeasonEnd::Completed);
        EXPECT_GT(watered.lastDay, R + 3);
    }

    // Below MAD the run starts on the day after the reset.
    SeasonRun fine = resetRun(100);
    ScriptedWeather w;
    for (DayNumber d = R + 1; d <= R + 3; ++d) w.measure(d, test::summerDay());
    ASSERT_EQ(RunSeason(fine, w), SeasonEnd::Completed);
    EXPECT_EQ(w.storedRead.front(), R + 1);
    EXPECT_EQ(fine.writeDay, R + 1);
    EXPECT_FLOAT_EQ(fine.days[1].CumEto, 105);
}

TEST(Season, SeasonAlreadyOverAtItsBaseDay) {
    SeasonRun r = newField(FieldKind::Ordinary);
    r.baseDay = P + r.header.SeasonDays;
    r.days = {DailyRecord{150, 1500, 1.2f, 700, 9}, DailyRecord{1, 1, 1, 1, 1}};
    r.lists.LeachingList.startAfter(0);
    r.status.NextIrrigationDay = P + 30;
    r.today = P + 200;
    ScriptedWeather weather;
    ASSERT_EQ(RunSeason(r, weather), SeasonEnd::Completed);
    EXPECT_EQ(r.lastDay, r.baseDay);
    EXPECT_EQ(r.days[1], (DailyRecord{1, 1, 1, 1, 1}));  // written back as read
    EXPECT_EQ(r.lists.LeachingList.keepThrough, r.baseDay);
    EXPECT_TRUE(r.lists.LeachingList.entries.empty());
    EXPECT_EQ(r.status.NextIrrigationDay, 0);  // 150 of 207 mm: below MAD
    EXPECT_EQ(r.status.IrrigationAmount, -1);

    r.days[0].SoilWater = 20;  // at MAD: due on the base day
    r.status = {};
    ASSERT_EQ(RunSeason(r, weather), SeasonEnd::Completed);
    EXPECT_EQ(r.status.NextIrrigationDay, r.baseDay);
}

TEST(Season, ImpossibleParametersGiveNumbersNotFaults) {
    struct Case {
        const char* name;
        std::function<void(SeasonRun&)> spoil;
    } cases[] = {
        {"efficiency 0", [](SeasonRun& r) { r.header.Efficiency = r.hayHeader.Efficiency = 0; }},
        {"efficiency entry 0",
         [](SeasonRun& r) {
             r.lists.EfficiencyList.replaceWith({{P + 3, 0}});
         }},
        {"no capacity",
         [](SeasonRun& r) {
             r.soil.Capacity = {0, 0, 0, 0};
             r.soil.Content = {0, 0, 0, 0};
             r.days[0].SoilWater = 0;
         }},
        {"Kc 0 everywhere", [](SeasonRun& r) { r.header.KcCoefficient = {}; }},
        {"no season degree days", [](SeasonRun& r) { r.header.SeasonGdd = 0; }},
        {"no content interval",
         [](SeasonRun& r) { r.header.ContentInterval = r.hayHeader.ContentInterval = 0; }},
        {"no cutting cycle", [](SeasonRun& r) { r.hayHeader.CuttingGdd = 0; }},
        {"negative drying days", [](SeasonRun& r) { r.hayHeader.FieldDryingDays = -4; }},
        {"over-long season", [](SeasonRun& r) { r.header.SeasonDays = r.hayHeader.SeasonDays = 32767; }},
    };
    for (FieldKind kind : {FieldKind::Ordinary, FieldKind::Hay}) {
        for (const Case& c : cases) {
            SeasonRun r = newField(kind);
            r.lists.IrrigationList.replaceWith(every(6, 30, P + 2, P + 300));
            r.lists.CutList.replaceWith(every(30, 1, P + 30, P + 3000));
            c.spoil(r);
            ScriptedWeather weather;
            // Cut every month, hay grows until the field file's history is full.
            const bool fills = kind == FieldKind::Hay && std::string_view(c.name) == "over-long season";
            ASSERT_EQ(RunSeason(r, weather), fills ? SeasonEnd::FileFull : SeasonEnd::Completed) << c.name;
            EXPECT_LE(r.days.size(), std::size_t(kMaxHistoryDays) + 1) << c.name;
            if (fills) EXPECT_EQ(r.lastDay - P, kMaxHistoryDays);
            for (const DailyRecord& d : r.days) {
                ASSERT_TRUE(std::isfinite(d.SoilWater) && std::isfinite(d.CumGdd) &&
                            std::isfinite(d.RootDepthOrKc) && std::isfinite(d.CumEto))
                    << c.name;
                ASSERT_GE(d.SoilWater, 0) << c.name;
            }
            EXPECT_TRUE(std::isfinite(r.totals.et) && std::isfinite(r.totals.drainage)) << c.name;
            EXPECT_GE(r.status.IrrigationAmount, -2) << c.name;
        }
    }
}

}  // namespace
}  // namespace pelvane

namespace pelvane {
namespace {

TEST(Season, DayNumbersAtTheEndOfTheCalendar) {
    // A damaged file's dates must not carry the day count past its largest value.
    for (FieldKind kind : {FieldKind::Ordinary, FieldKind::Hay}) {
        SeasonRun r = newField(kind);
        const DayNumber last = std::numeric_limits<DayNumber>::max();
        r.header.PlantingDay = r.hayHeader.GrowthOnsetDay = last - 3;
        r.hayHeader.FieldDryingDays = 32767;
        r.baseDay = last - 3;
        r.weatherBoundaryDay = last;
        r.today = last;
        ScriptedWeather weather;
        for (DayNumber d = last - 2;; ++d) {
            weather.measure(d, test::summerDay());
            if (d == last) break;
        }
        EXPECT_EQ(RunSeason(r, weather), SeasonEnd::Completed);
        EXPECT_EQ(r.lastDay, last);
    }
}

}  // namespace
}  // namespace pelvane
