#include "engine/update_field.h"

#include <gtest/gtest.h>

#include <functional>
#include <set>
#include <string>

#include "engine/field_folder.h"
#include "engine/prediction.h"
#include "engine/season.h"
#include "engine/soil_water.h"

namespace pelvane {
namespace {

using test::FieldFolder;
using test::summerDay;

const DayNumber P = MakeDayNumber(5, 1, 2006);   // planting (hay: growth onset); Today is 07-15-2006
const DayNumber Y = MakeDayNumber(7, 14, 2006);  // yesterday: the last weather day when it is current

// What a run must leave alone when it stores nothing.
struct Before {
    std::vector<std::uint8_t> field, stat;
    FieldSummary summary;
    DayNumber madExceededDay = 0;

    explicit Before(const FieldFolder& f)
        : field(f.fieldBytes()),
          stat(f.statBytes()),
          summary(f.summary()),
          madExceededDay(f.st.MadExceededDay[1]) {}
    void unchanged(const FieldFolder& f) const {
        EXPECT_EQ(f.fieldBytes(), field);
        EXPECT_EQ(f.statBytes(), stat);
        EXPECT_EQ(f.summary().encode(), summary.encode());
        EXPECT_EQ(f.st.MadExceededDay[1], madExceededDay);
    }
};

// The status record of slot 1 as "stat.dat" holds it.
FieldSummary savedSummary(const FieldFolder& f) {
    auto bytes = f.statBytes();
    return FieldSummary::decode(codec::ConstBytes(bytes).subspan(0, FieldSummary::kSize));
}

float etoOf(const std::vector<DailyRecord>& days, std::size_t k) {
    return days[k].CumEto - days[k - 1].CumEto;
}

WeatherRecord tagged(const char* tag, float eto = 5) {
    WeatherRecord w = summerDay(eto);
    w.Source.assign(tag);
    return w;
}

struct Scenario {
    const char* name;
    std::function<void(FieldFolder&)> setUp;
    bool stores;
    std::function<void(FieldFolder&, const Before&)> check;
};

TEST(UpdateField, Scenarios) {
    const Scenario scenarios[] = {
        {"weather more than a day older than the planting day",
         [](FieldFolder& f) {
             f.plant(test::fieldCorn(P));
             f.st.LastWeatherDay = P - 2;
             f.t.messages.expect(
                 "No new predictions-weather data needs updating:  Planting date = 05-01-2006.  Latest "
                 "weather = "
                 "04-29-2006",
                 "Pelvane Update Warning");
         },
         false, [](FieldFolder& f, const Before& before) { before.unchanged(f); }},

        {"weather up to the day before planting: every day on default weather",
         [](FieldFolder& f) {
             f.plant(test::fieldCorn(P));
             f.st.LastWeatherDay = P - 1;
         },
         true,
         [](FieldFolder& f, const Before&) {
             auto s = f.read(P);
             ASSERT_GT(s.days.size(), 100u);
             for (std::size_t k = 1; k < s.days.size(); ++k) ASSERT_FLOAT_EQ(etoOf(s.days, k), 4) << k;
             EXPECT_EQ(f.summary().LastUpdateDay, P);  // no measured day
             EXPECT_EQ(savedSummary(f).encode(), f.summary().encode());
         }},

        {"measured days up to yesterday, then default weather",
         [](FieldFolder& f) {
             f.plant(test::fieldCorn(P));
             f.measure(P, Y);
         },
         true,
         [](FieldFolder& f, const Before&) {
             auto s = f.read(P);
             const std::size_t y = std::size_t(Y - P);
             EXPECT_FLOAT_EQ(etoOf(s.days, y), 5);
             EXPECT_FLOAT_EQ(etoOf(s.days, y + 1), 4);
             EXPECT_EQ(f.summary().LastUpdateDay, Y);
             EXPECT_EQ(f.st.FieldDays.size(), s.days.size());  // element 1 is the first day
             EXPECT_EQ(f.st.FieldDays[1], s.days[1]);
             EXPECT_EQ(savedSummary(f).encode(), f.summary().encode());
             EXPECT_EQ(f.st.WeatherBoundaryDay, Y);
         }},

        {"a measured day never written",
         [](FieldFolder& f) {
             f.plant(test::fieldCorn(P));
             f.measure(P, P + 9);
             f.measure(P + 11, Y);
             f.st.FieldSummaries[1].NextIrrigationDay = P + 3;
             f.st.MadExceededDay[1] = P + 2;
             f.t.messages.expect(
                 "Weather data file is missing or corrupt.  Download QELMO data or set with Default Data.",
                 "Weather File Error");
         },
         false, [](FieldFolder& f, const Before& before) { before.unchanged(f); }},

        {"a last weather day beyond the end of its file",
         [](FieldFolder& f) {
             f.plant(test::alfalfa(P));
             f.measure(P, Y - 5);
             f.st.LastWeatherDay = Y;
             f.t.messages.expect(
                 "Weather data file is missing or corrupt.  Download QELMO data or set with Default Data.",
                 "Weather File Error");
         },
         false, [](FieldFolder& f, const Before& before) { before.unchanged(f); }},

        {"a deleting flag left set does not empty the list",
         [](FieldFolder& f) {
             f.plant(test::fieldCorn(P));
             f.measure(P, Y);
             f.edit([](FieldLists& l) { l.IrrigationList.replaceWith({{P + 30, 40}, {P + 50, 40}}); });
             f.st.DeletingIrrigation = true;
         },
         true,
         [](FieldFolder& f, const Before&) {
             EXPECT_EQ(f.read(P).lists.IrrigationList.entries.size(), 2u);
             EXPECT_TRUE(f.st.DeletingIrrigation);  // the screen's to clear
         }},

        {"a typed day before the last weather day, default weather accepted",
         [](FieldFolder& f) {
             f.plant(test::fieldCorn(P));
             f.measure(P, Y);
             f.store(P + 10, tagged("typed", 7));
             f.t.messages.expect("Weather for 05-11-06 needed.  Do you want to use default weather?",
                                 "Missing Data", Answer::Yes);
         },
         true,
         [](FieldFolder& f, const Before&) {
             auto s = f.read(P);
             EXPECT_FLOAT_EQ(etoOf(s.days, 9), 5);
             EXPECT_FLOAT_EQ(etoOf(s.days, 10), 4);  // the default day, not the typed 7 mm
             EXPECT_EQ(f.t.messages.shown().back().icon, Icon::Exclamation);
             EXPECT_EQ(f.t.messages.shown().back().buttons, Buttons::YesNo);
         }},

        {"a typed last weather day is used without a question",
         [](FieldFolder& f) {
             f.plant(test::fieldCorn(P));
             f.measure(P, Y);
             f.store(Y, tagged("typed", 7));
         },
         true,
         [](FieldFolder& f, const Before&) {
             EXPECT_FLOAT_EQ(etoOf(f.read(P).days, std::size_t(Y - P)), 7);
         }},

        {"default weather refused on the first day",
         [](FieldFolder& f) {
             f.plant(test::fieldCorn(P));
             f.measure(P, Y);
             f.store(P + 1, tagged("typed"));
             f.st.FieldSummaries[1].NextIrrigationDay = P - 5;
             f.st.FieldSummaries[1].IrrigationAmount = 33;
             f.t.messages.expect("Weather for 05-02-06 needed.  Do you want to use default weather?",
                                 "Missing Data", Answer::No);
             f.t.messages.expect("Writing updated Field History", "Pelvane Info");
         },
         true,
         [](FieldFolder& f, const Before& before) {
             const FieldSummary& s = f.summary();
             EXPECT_EQ(s.LastUpdateDay, P);
             EXPECT_EQ(s.Depletion, before.summary.Depletion);  // the start day's
             EXPECT_EQ(s.Mad, 50);
             EXPECT_EQ(s.NextIrrigationDay, 0);
             EXPECT_EQ(s.IrrigationAmount, 0);
             EXPECT_EQ(savedSummary(f).encode(), s.encode());
             EXPECT_EQ(f.read(P).days.size(), 1u);  // nothing simulated, nothing added
         }},

        {"hay: default weather refused after some days, without the history message",
         [](FieldFolder& f) {
             f.plant(test::alfalfa(P));
             f.measure(P, Y);
             f.store(P + 20, tagged("typed"));
             f.t.messages.expect("Weather for 05-21-06 needed.  Do you want to use default weather?",
                                 "Missing Data", Answer::No);
         },
         true,
         [](FieldFolder& f, const Before&) {
             EXPECT_EQ(f.summary().LastUpdateDay, P + 19);
             EXPECT_EQ(f.read(P).days.size(), 20u);
         }},

        {"a prediction from before does not survive a run of forecast days",
         [](FieldFolder& f) {
             f.plant(test::fieldCorn(P));
             f.st.LastWeatherDay = P - 1;
             f.st.FieldSummaries[1].NextIrrigationDay = P;  // left by the creation of a dry field
             f.st.FieldSummaries[1].IrrigationAmount = 55;
             f.edit([](FieldLists& l) {  // a wet season: never at MAD
                 std::vector<EventRecord> rain;
                 for (DayNumber d = P + 1; d < P + 160; d += 3) rain.push_back({d, 20});
                 l.RainList.replaceWith(rain);
             });
         },
         true,
         [](FieldFolder& f, const Before&) {
             EXPECT_EQ(f.summary().NextIrrigationDay, 0);
             EXPECT_EQ(f.summary().IrrigationAmount, -1);  // the crop finishes within its season length
             EXPECT_EQ(f.st.MadExceededDay[1], 0);
         }},
    };
    for (const Scenario& sc : scenarios) {
        SCOPED_TRACE(sc.name);
        FieldFolder f;
        sc.setUp(f);
        const Before before(f);
        EXPECT_EQ(UpdateField(f.ctx), sc.stores);
        EXPECT_TRUE(f.t.messages.allShown());
        sc.check(f, before);
    }
}

// The depletion entry: the field's state on day R replaced (water in mm), its history ending on R, and R
// the field's depletion-reset day.
void enterDepletion(FieldFolder& f, DayNumber R, float water, DayNumber resetDay = 0) {
    auto file = OpenFieldFile(f.ctx, 1);
    ASSERT_TRUE(file);
    DayNumber day = R;
    SoilProfile soil;
    std::vector<DailyRecord> days;
    FieldLists lists;
    ASSERT_TRUE(ReadFieldFile(f.ctx, *file, day, soil, days, lists));
    DailyRecord rec = days[0];
    rec.SoilWater = water;
    ASSERT_TRUE(WriteFieldFile(f.ctx, *file, R, soil, {rec, rec}, lists));
    ASSERT_TRUE(file->close());
    f.st.DepletionResetDays[1] = resetDay ? resetDay : R;
    ASSERT_TRUE(SaveFieldSummary(f.ctx, 1));
}

// A corn field with storms every 9 days, run once with weather up to yesterday.
void stormyCorn(FieldFolder& f) {
    f.plant(test::fieldCorn(P), FieldFolder::loam({170, 60, 50, 40}));
    f.measure(P, Y);
    f.edit([](FieldLists& l) {
        std::vector<EventRecord> rain;
        for (DayNumber d = P + 3; d < P + 160; d += 9) rain.push_back({d, 45});
        l.RainList.replaceWith(rain);
    });
    ASSERT_TRUE(UpdateField(f.ctx));
}

int lastDayIndex(const FieldFolder& f) {
    auto bytes = f.fieldBytes();
    return codec::getI16(bytes, 0);
}

TEST(UpdateField, DepletionResetAtMadLeavesTheFieldDueOnTheResetDay) {
    FieldFolder f;
    stormyCorn(f);
    const DayNumber R = P + 40;
    ASSERT_GT(f.read(P).lists.LeachingList.entries.back().Day, R);
    f.edit([&](FieldLists& l) {  // the storms after the reset day are taken back
        std::erase_if(l.RainList.entries, [&](const EventRecord& e) { return e.Day > R; });
    });
    enterDepletion(f, R, 30);
    const FieldSummary before = f.summary();
    f.st.MadExceededDay[1] = P + 7;

    ASSERT_TRUE(UpdateField(f.ctx));
    auto s = f.read(P);
    EXPECT_EQ(lastDayIndex(f), R - P);  // the history ends on the reset day
    EXPECT_EQ(s.days.back().SoilWater, 30);
    for (const auto& e : s.lists.LeachingList.entries) EXPECT_LE(e.Day, R);
    for (const auto& e : s.lists.LayerHistory.entries) EXPECT_LE(e.Day, R);
    EXPECT_EQ(s.lists.RainList.entries.size(), 5u);  // the input lists kept
    const float taw = WaterInDepthRange(false, 0, s.days.back().RootDepthOrKc, 0.3f, s.soil.Capacity, {});
    EXPECT_EQ(f.summary().NextIrrigationDay, R);
    EXPECT_EQ(f.summary().IrrigationAmount, GrossIrrigation(taw, 30, 0.75f));
    EXPECT_EQ(f.summary().LastUpdateDay, before.LastUpdateDay);
    EXPECT_EQ(f.summary().Depletion, before.Depletion);
    EXPECT_EQ(f.st.MadExceededDay[1], P + 7);
    EXPECT_EQ(f.st.DepletionResetDays[1], R);
    EXPECT_EQ(savedSummary(f).encode(), f.summary().encode());

    // Rain entered after the reset day is counted: the season runs on from the reset day.
    f.edit([&](FieldLists& l) { l.RainList.entries.push_back({R + 2, 20}); });
    ASSERT_TRUE(UpdateField(f.ctx));
    EXPECT_GT(lastDayIndex(f), R - P + 30);
    EXPECT_EQ(f.summary().LastUpdateDay, Y);
}

TEST(UpdateField, DepletionResetBelowMadRestartsTheDayAfter) {
    FieldFolder f;
    stormyCorn(f);
    const DayNumber R = P + 40;
    enterDepletion(f, R, 150);
    const auto before = f.read(P);
    ASSERT_TRUE(UpdateField(f.ctx));
    const auto after = f.read(P);
    ASSERT_GT(after.days.size(), std::size_t(R - P + 30));
    for (std::size_t k = 0; k <= std::size_t(R - P); ++k) EXPECT_EQ(after.days[k], before.days[k]) << k;
    EXPECT_NE(after.days[std::size_t(R - P) + 1].SoilWater, before.days[std::size_t(R - P)].SoilWater);
    EXPECT_EQ(f.st.FieldDays[0], before.days[std::size_t(R - P)]);  // the run's base day
}

TEST(UpdateField, WeatherYearsStartWithTheYearOfTheSettledFirstDay) {
    // The reset day lies beyond the stored history (which ends on 30 December): the run starts on 31
    // December and must find that day in the first year of its group.
    FieldFolder f;
    const DayNumber planted = MakeDayNumber(12, 1, 2006);
    f.st.Today = MakeDayNumber(1, 21, 2007);
    f.plant(test::fieldCorn(planted));
    f.measure(planted, MakeDayNumber(12, 31, 2006), [](DayNumber) { return summerDay(5); });
    f.measure(MakeDayNumber(1, 1, 2007), f.st.Today - 1, [](DayNumber) { return summerDay(6); });
    ASSERT_TRUE(UpdateField(f.ctx));
    const DayNumber dec31 = MakeDayNumber(12, 31, 2006);
    auto s = f.read(planted);
    const std::size_t k = std::size_t(dec31 - planted);
    EXPECT_FLOAT_EQ(etoOf(s.days, k), 5);
    EXPECT_FLOAT_EQ(etoOf(s.days, k + 1), 6);  // 1 January from the next year's file

    enterDepletion(f, dec31 - 1, 150, MakeDayNumber(1, 15, 2007));
    ASSERT_TRUE(UpdateField(f.ctx));
    EXPECT_TRUE(f.t.messages.shown().empty());
    EXPECT_GT(lastDayIndex(f), int(k) + 20);
}

TEST(UpdateField, ReadsOnlyTheWeatherYearsWhoseDaysItRunsOnMeasuredWeather) {
    struct Case {
        const char* what;
        DayNumber planted, today, lastWeather;
        std::set<std::string> read;
    };
    const Case cases[] = {
        {"a season measured within its first year", P, MakeDayNumber(7, 15, 2006), Y, {"weather07.06"}},
        {"measured days into the next year",
         MakeDayNumber(12, 1, 2006),
         MakeDayNumber(1, 21, 2007),
         MakeDayNumber(1, 20, 2007),
         {"weather07.06", "weather07.07"}},
        {"every day on default weather", P, MakeDayNumber(7, 15, 2006), P - 1, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        FieldFolder f;
        f.st.Today = c.today;
        f.plant(test::fieldCorn(c.planted));
        // Every year of the group but the last holds weather; the last is missing.
        for (int year = 2006; year <= 2009; ++year) f.store(MakeDayNumber(3, 1, year), summerDay());
        if (c.lastWeather >= c.planted) f.measure(c.planted, c.lastWeather);
        f.st.LastWeatherDay = c.lastWeather;

        test::WeatherReads reads(f.t.folder.path());
        ASSERT_TRUE(UpdateField(f.ctx));
        EXPECT_TRUE(f.t.messages.shown().empty());
        EXPECT_EQ(reads.names(), c.read);
        // The missing year is created all the same, empty.
        ASSERT_TRUE(f.t.folder.has("weather07.10"));
        EXPECT_TRUE(f.t.folder.read("weather07.10").empty());
    }
}

TEST(UpdateField, LayerContentsRebuiltFromTheHistoryAreThoseOfTheRun) {
    FieldFolder f;
    f.plant(test::fieldCorn(P), FieldFolder::loam({170, 60, 50, 40}));
    f.st.LastWeatherDay = P - 1;  // default weather: 28/12 deg C, ETo 4
    f.edit([](FieldLists& l) {
        std::vector<EventRecord> rain;
        for (DayNumber d = P + 2; d < P + 160; d += 6) rain.push_back({d, 40});
        l.RainList.replaceWith(rain);
    });
    // The same run without files, stopped early.
    auto fresh = f.read(P, {});
    SeasonRun model;
    model.header = f.st.CurrentFieldHeader;
    model.soil = fresh.soil;
    model.days = fresh.days;
    model.lists = fresh.lists;
    model.baseDay = P;
    model.weatherBoundaryDay = P - 1;
    ASSERT_TRUE(UpdateField(f.ctx));
    const auto stored = f.read(P);
    ASSERT_GE(stored.lists.LayerHistory.entries.size(), 4u);

    for (DayNumber d : {P + 1, P + 9, P + 20, P + 33, P + 61, P + 100, P + 135}) {
        SeasonRun upTo = model;
        upTo.header.SeasonDays = std::int16_t(d - P);
        test::ScriptedWeather weather;
        weather.climateOf = [](DayNumber) { return tagged("default", 4); };
        ASSERT_EQ(RunSeason(upTo, weather), SeasonEnd::Completed);
        ASSERT_EQ(upTo.lastDay, d);
        EXPECT_EQ(upTo.days.back(), stored.days[std::size_t(d - P)]) << "P + " << (d - P);
        EXPECT_EQ(f.read(d, {}).soil.Content, upTo.soil.Content) << "P + " << (d - P);
    }
}

TEST(UpdateField, EachFieldKeepsItsOwnStretchDays) {
    FieldFolder f;
    f.plant(test::fieldCorn(P));  // dry: at MAD by midsummer
    f.measure(P, Y);
    f.st.CurrentFieldHeader = test::fieldCorn(P);
    f.st.CurrentField = 2;
    ASSERT_TRUE(CreateFieldFile(f.ctx, FieldFolder::loam(), FieldCreation::NewField));
    auto file = OpenFieldFile(f.ctx, 2);
    ASSERT_TRUE(file);
    file->discard();

    f.st.CurrentField = 1;
    ASSERT_TRUE(UpdateField(f.ctx));
    const DayNumber first = f.st.MadExceededDay[1];
    EXPECT_GT(first, P);
    EXPECT_GT(f.st.DriedOutDay[1], first);
    // Field 2 gets water every other day and never reaches MAD.
    f.st.CurrentField = 2;
    {
        auto f2 = OpenFieldFile(f.ctx, 2);
        ASSERT_TRUE(f2);
        DayNumber day = P;
        SoilProfile soil;
        std::vector<DailyRecord> days;
        FieldLists lists;
        ASSERT_TRUE(ReadFieldFile(f.ctx, *f2, day, soil, days, lists));
        std::vector<EventRecord> rain;
        for (DayNumber d = P + 1; d < P + 200; d += 2) rain.push_back({d, 12});
        lists.RainList.replaceWith(rain);
        ASSERT_TRUE(WriteFieldFile(f.ctx, *f2, P, soil, {DailyRecord{}}, lists));
        ASSERT_TRUE(f2->close());
    }
    ASSERT_TRUE(UpdateField(f.ctx));
    EXPECT_EQ(f.st.MadExceededDay[2], 0);
    EXPECT_EQ(f.st.MadExceededDay[1], first);
}

TEST(UpdateField, HayCuttingDayTravelsWithTheHeader) {
    FieldFolder f;
    f.plant(test::alfalfa(P));
    f.measure(P, Y);
    ASSERT_TRUE(UpdateField(f.ctx));
    // 15 degree days a day reach the cycle's 579 on the 39th day.
    EXPECT_EQ(f.summary().NextCutDay, P + 39);
    EXPECT_EQ(f.st.CurrentHayHeader.NextCutDay, P + 39);
    const auto stored = f.read(P);
    EXPECT_EQ(f.st.CurrentHayHeader.NextCutDay, P + 39);  // as read back from the file
    EXPECT_EQ(f.st.HayDays.size(), stored.days.size());

    // A run that fails on its weather stores no cutting day, in the file or in memory.
    f.st.CurrentHayHeader.NextCutDay = P + 39;
    f.st.FieldSummaries[1].NextCutDay = P + 39;
    f.edit([](FieldLists& l) { l.CutList.replaceWith({{P + 40, 1}}); });  // cut number 1
    {
        int doy = 0, year = 0;
        DayToDayOfYear(P + 50, doy, year);
        auto file = WeatherFile::open(f.ctx.folder(), weatherFileName("07", year));
        ASSERT_TRUE(file);
        ASSERT_TRUE(file->write(doy, WeatherRecord{}));  // as never written
    }
    const Before before(f);
    f.t.messages.expect(
        "Weather data file is missing or corrupt.  Download QELMO data or set with Default Data.",
        "Weather File Error");
    EXPECT_FALSE(UpdateField(f.ctx));
    before.unchanged(f);
    EXPECT_EQ(f.st.CurrentHayHeader.NextCutDay, P + 39);
    EXPECT_EQ(f.st.HayDays.size(), stored.days.size());

    // Once the weather is mended the cut resets the cycle and the next cut day follows from it.
    f.store(P + 50, summerDay());
    ASSERT_TRUE(UpdateField(f.ctx));
    EXPECT_EQ(f.summary().NextCutDay, P + 40 + 38);
    EXPECT_EQ(f.read(P).days[40].CumGdd, 15);
}

TEST(UpdateField, AHistoryThatOutgrowsTheFieldFileStopsAtTheLastDayThatFits) {
    // Hay cut every month since January 2002 and watered every third day: four and a half years of
    // records and lists are more than a field file can hold.
    FieldFolder f;
    const DayNumber onset = MakeDayNumber(1, 1, 2002);
    HayFieldHeader h = test::alfalfa(onset);
    h.SeasonDays = 32767;
    f.plant(h);
    f.measure(onset, Y);
    f.edit([&](FieldLists& l) {
        std::vector<EventRecord> cuts, water;
        for (DayNumber d = onset + 30; d < Y; d += 30) cuts.push_back({d, std::int16_t(cuts.size() + 1)});
        for (DayNumber d = onset + 1; d < Y; d += 3) water.push_back({d, 25});
        l.CutList.replaceWith(cuts);
        l.IrrigationList.replaceWith(water);
    });

    // The message names the field and the last day stored; what is stored is known only after the run.
    f.t.messages.expectStartingWith("The field file of ", "Pelvane Update Warning");
    ASSERT_TRUE(UpdateField(f.ctx)) << "the days that fit are saved";
    const int last = lastDayIndex(f);
    const DayNumber lastDay = onset + last;
    ASSERT_LT(lastDay, Y) << "the run stopped before yesterday";
    ASSERT_GE(f.t.messages.shown().size(), 1u);
    EXPECT_EQ(f.t.messages.shown().back().text, "The field file of " + f.summary().FieldId.trimmed() +
                                                    " is full: its history was saved through " +
                                                    FormatDayLong(lastDay) + " and no later day fits.");

    // At the edge: the file fits, and one more day with its entries might not have.
    const auto bytes = f.fieldBytes();
    const auto layout = FieldLayout::parse(bytes, FieldKind::Hay);
    ASSERT_TRUE(layout);
    EXPECT_LE(layout->end(), kMaxFieldFileSize);
    EXPECT_GT(
        layout->end() + DailyRecord::kSize + EventRecord::kSize + layout->entrySize(ListIndex::LayerHistory),
        kMaxFieldFileSize);

    // The status is that of the last stored day, in memory and in "stat.dat".
    EXPECT_EQ(f.summary().LastUpdateDay, lastDay);
    EXPECT_EQ(savedSummary(f).encode(), f.summary().encode());
    const auto stored = f.read(onset);
    EXPECT_EQ(stored.days.size(), std::size_t(last) + 1);
}

}  // namespace
}  // namespace pelvane
