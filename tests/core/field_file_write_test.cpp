/*
 * Runs the field file writers on files built in memory and compares the stored bytes with an
 * expected image, for the ordinary and the hay kind. Table cases go through WriteTest::run, which
 * builds a base image, sets the program state and the input, writes, and lays the expected image
 * over the old bytes. The later tests cover refused writes: too many bytes, a day before the start
 * or past the calendar, a value that is not a number. There the message is registered before the
 * call that shows it. The writers take the field header from ctx.state, so it must be set before a
 * write.
 */
#include <gtest/gtest.h>

#include <functional>
#include <limits>

#include "core/context.h"
#include "core/field_bytes.h"
#include "core/field_file.h"
#include "support/fakes.h"
#include "support/field_fixtures.h"

namespace pelvane {
namespace {

using test::FieldImage;
using test::i16s;
using test::overOld;
using test::record;
using test::recordBytes;

constexpr DayNumber S = 732800;  // planting day
constexpr DayNumber G = 732780;  // growth-onset day

// k makes the records of a run differ from one another, so one that lands in the wrong slot shows
// up in the byte comparison: k = 2 gives 52, 502, 0.9, 302 and 0.
DailyRecord runRecord(int k) {
    return {50.0f + k, 500.0f + k, 0.9f, 300.0f + k, 0};
}

// An ordinary file of 21 records that once was longer (its last bytes are left over).
FieldImage ordinaryBase() {
    // Record k belongs to day S + k, so the 21 records span S to S + 20 and the list days below
    // fall inside that span. The MAD and efficiency lists are left empty; cases that need entries
    // there add them.
    FieldImage f;
    f.header = test::OrdinaryHeaderBytes{}.bytes();
    f.capacity = {200, 200, 200};
    f.content = {150, 140, 130};
    for (int k = 0; k <= 20; ++k) f.days.push_back(recordBytes(record(k)));
    f.history = {{S + 4, {120, 110, 100}}};
    f.leaching = {{S + 10, 3}, {S + 12, 5}, {S + 15, 2}};
    f.rain = {{S + 5, 12}, {S + 9, 25}};
    f.irrigation = {{S + 6, 30}, {S + 11, 40}, {S + 14, 35}};
    // A recognisable filler behind the real content. A write that does not grow over these bytes
    // has to leave them in place, which the comparison in run checks.
    f.tail = std::vector<std::uint8_t>(10, 0xAA);
    return f;
}

// The defaults amount to a write without daily records. Element 0 of days stands for the day
// before the first written one and is not stored itself; element i goes to day + i - 1. A single
// element therefore leaves the stored records alone.
struct Input {
    FieldLists lists;
    std::vector<DailyRecord> days{DailyRecord{}};
    DayNumber day = S + 1;
};

// base and handedBack may be null and are then skipped. input and expected are called unchecked,
// so each case must set them. expected starts from the base image after the base changes, so a
// case states just what the write alters.
struct WriteCase {
    const char* what;
    std::function<void(FieldImage&)> base;  // changes to the stored file before the write
    std::function<void(Input&, ProgramState&)> input;
    std::function<void(FieldImage&)> expected;  // the stored file after the write, from the base
    std::function<void(const FieldLists&)> handedBack;
};

struct WriteTest : ::testing::Test {
    test::TestContext t;
    Context& ctx = t.ctx;

    // Takes a function rather than an image, so each case starts from a fresh base and no change
    // leaks into the next one. A failed ASSERT_TRUE leaves this function alone; the caller's loop
    // goes on with the next case, and the trace names the one that failed.
    void run(const WriteCase& c, bool hay, FieldImage (*makeBase)()) {
        SCOPED_TRACE(c.what);
        FieldImage base = makeBase();
        if (c.base) c.base(base);
        const auto old = base.bytes();
        // The context lives through all cases of a table, so the flags and the header that an
        // earlier case changed are put back here. This must come before c.input, which may set
        // them again for its own case.
        ctx.state.DeletingRain = ctx.state.DeletingIrrigation = ctx.state.DeletingCut = false;
        if (hay) {
            ctx.state.CurrentHayHeader = HayFieldHeader::decode(test::HayHeaderBytes{}.bytes());
        } else {
            ctx.state.CurrentFieldHeader = FieldHeader::decode(test::OrdinaryHeaderBytes{}.bytes());
        }
        // The soil layers are stored even when no list is supplied. Taking them from the base
        // keeps them equal to what the file holds, so they add no difference to the comparison.
        SoilProfile soil{i16s(base.capacity), i16s(base.content), base.thickness};
        Input in;
        c.input(in, ctx.state);
        FieldFile file = FieldFile::fromImage(ctx, "FIELD1.DAT", old);
        ASSERT_TRUE(hay ? WriteHayFieldFile(ctx, file, in.day, soil, in.days, in.lists)
                        : WriteFieldFile(ctx, file, in.day, soil, in.days, in.lists));
        FieldImage want = base;
        // The tail is no part of the new content. It is expected back through overOld, and just as
        // far as the new content has not grown over it.
        want.tail.clear();
        c.expected(want);
        const auto got = std::vector<std::uint8_t>(file.bytes().begin(), file.bytes().end());
        EXPECT_EQ(got, overOld(want.bytes(), old));
        // Shorter content does not shorten the file: the old bytes past the new end remain as
        // leftovers.
        EXPECT_GE(got.size(), old.size());
        // Checked after the write because the writer changes the caller's lists: those it had to
        // carry over are filled in from the file.
        if (c.handedBack) c.handedBack(in.lists);
        file.discard();
    }
};

// How an empty stored list looks when it is handed back. Since a lone zero entry is stored as an
// empty list, handing it to a writer again leaves the list empty.
const std::vector<EventRecord> kZeroEntry{EventRecord{}};

// The lists lie one behind another in the file, with drainage ahead of MAD, water reset and
// efficiency, then rain, then irrigation. Changing one moves those behind it, so they are read,
// rewritten and handed back, while lists ahead of the change stay unsupplied. The cases walk
// through this from the last list forward, then add daily records.
TEST_F(WriteTest, OrdinaryWrites) {
    const std::vector<EventRecord> storedRain{{S + 5, 12}, {S + 9, 25}};
    const std::vector<EventRecord> storedIrrigation{{S + 6, 30}, {S + 11, 40}, {S + 14, 35}};
    const WriteCase cases[] = {
        {"nothing supplied: header and soil layers only", nullptr,
         [](Input&, ProgramState& st) { st.CurrentFieldHeader.Mad = 65; },
         [](FieldImage& f) {
             test::OrdinaryHeaderBytes h;
             h.mad = 65;
             f.header = h.bytes();
         },
         [](const FieldLists& l) { EXPECT_FALSE(l.RainList.supplied || l.IrrigationList.supplied); }},
        {"irrigation alone", nullptr,
         [](Input& in, ProgramState&) {
             // replaceWith swaps the whole list: the stored entries of S + 11 and S + 14 vanish
             // though nothing names them. Irrigation is the last list, so nothing has to be
             // carried over.
             in.lists.IrrigationList.replaceWith({{S + 6, 30}, {S + 16, 20}});
         },
         [](FieldImage& f) {
             f.irrigation = {{S + 6, 30}, {S + 16, 20}};
         },
         [](const FieldLists& l) { EXPECT_FALSE(l.RainList.supplied); }},
        {"DeletingIrrigation alone empties the list", nullptr,
         [](Input&, ProgramState& st) { st.DeletingIrrigation = true; },
         [](FieldImage& f) { f.irrigation.clear(); },
         [](const FieldLists& l) {
             EXPECT_TRUE(l.IrrigationList.entries.empty());
             EXPECT_FALSE(l.IrrigationList.supplied);
         }},
        {"rain supplied: the irrigation behind it is carried over and handed back", nullptr,
         [](Input& in, ProgramState&) {
             in.lists.RainList.replaceWith({{S + 5, 12}, {S + 9, 25}, {S + 13, 8}});
         },
         [](FieldImage& f) {
             f.rain.push_back({S + 13, 8});
         },
         [&](const FieldLists& l) {
             EXPECT_EQ(l.IrrigationList.entries, storedIrrigation);
             EXPECT_TRUE(l.IrrigationList.supplied);
         }},
        {"an empty list behind a change comes back as one zero entry",
         [](FieldImage& f) { f.irrigation.clear(); },
         [](Input& in, ProgramState&) {
             // One entry takes the place of two, so the rain list shrinks and whatever follows it
             // moves forward.
             in.lists.RainList.replaceWith({{S + 5, 14}});
         },
         [](FieldImage& f) {
             f.rain = {{S + 5, 14}};
         },
         [](const FieldLists& l) { EXPECT_EQ(l.IrrigationList.entries, kZeroEntry); }},
        {"one zero entry is stored empty", nullptr,
         [](Input& in, ProgramState&) {
             // The amount decides, not the day: a lone entry with a real day but amount 0 still
             // counts as no entry.
             in.lists.IrrigationList.replaceWith({{S + 6, 0}});
         },
         [](FieldImage& f) { f.irrigation.clear(); }, nullptr},
        {"two entries, the first 0, are stored as they are", nullptr,
         [](Input& in, ProgramState&) {
             // The rule for a zero entry applies to a list of exactly one. Here the zero on S + 6
             // must survive because a second entry follows.
             in.lists.IrrigationList.replaceWith({{S + 6, 0}, {S + 8, 20}});
         },
         [](FieldImage& f) {
             f.irrigation = {{S + 6, 0}, {S + 8, 20}};
         },
         nullptr},
        {"DeletingRain empties the rain and carries the irrigation over", nullptr,
         [](Input&, ProgramState& st) { st.DeletingRain = true; }, [](FieldImage& f) { f.rain.clear(); },
         [&](const FieldLists& l) {
             EXPECT_TRUE(l.RainList.entries.empty());
             EXPECT_EQ(l.IrrigationList.entries, storedIrrigation);
         }},
        {"DeletingIrrigation behind a rain change", nullptr,
         [](Input& in, ProgramState& st) {
             // The flag wins over carrying over: the stored irrigation lies behind the changed
             // rain, yet it is dropped rather than copied, and the list is not marked as supplied.
             st.DeletingIrrigation = true;
             in.lists.RainList.replaceWith({{S + 5, 12}});
         },
         [](FieldImage& f) {
             f.rain = {{S + 5, 12}};
             f.irrigation.clear();
         },
         [](const FieldLists& l) { EXPECT_FALSE(l.IrrigationList.supplied); }},
        {"drainage merged at its key day; the lists behind carried over", nullptr,
         [](Input& in, ProgramState&) {
             // A merge keeps stored entries up to and including the key day, drops the later ones
             // and appends the new. With key S + 12 the entries of S + 10 and S + 12 stay, S + 15
             // goes, and S + 13 and S + 14 follow.
             in.lists.LeachingList.startAfter(S + 12);
             in.lists.LeachingList.entries = {{S + 13, 4}, {S + 14, 1}};
         },
         [](FieldImage& f) {
             f.leaching = {{S + 10, 3}, {S + 12, 5}, {S + 13, 4}, {S + 14, 1}};
         },
         [&](const FieldLists& l) {
             EXPECT_EQ(l.MadList.entries, kZeroEntry);
             EXPECT_EQ(l.WaterResetList.entries, kZeroEntry);
             EXPECT_EQ(l.EfficiencyList.entries, std::vector<EfficiencyRecord>{EfficiencyRecord{}});
             EXPECT_EQ(l.RainList.entries, storedRain);
             EXPECT_EQ(l.IrrigationList.entries, storedIrrigation);
         }},
        {"a merge list of its key alone keeps the stored entries up to it", nullptr,
         [](Input& in, ProgramState&) { in.lists.LeachingList.startAfter(S + 12); },
         [](FieldImage& f) {
             f.leaching = {{S + 10, 3}, {S + 12, 5}};
         },
         nullptr},
        {"layer history alone: records stay", nullptr,
         [](Input& in, ProgramState&) {
             // The stored entry of S + 4 falls on the key day itself and is therefore kept, with S
             // + 9 added behind it.
             in.lists.LayerHistory.startAfter(S + 4);
             in.lists.LayerHistory.entries = {{S + 9, {150, 140, 120}}};
         },
         [](FieldImage& f) {
             f.history.push_back({S + 9, {150, 140, 120}});
         },
         nullptr},
        {"MAD list frontmost: from there on", nullptr,
         [](Input& in, ProgramState&) {
             in.lists.MadList.replaceWith({{S + 7, 60}});
         },
         [](FieldImage& f) {
             f.mad = {{S + 7, 60}};
         },
         [&](const FieldLists& l) {
             EXPECT_EQ(l.EfficiencyList.entries, std::vector<EfficiencyRecord>{EfficiencyRecord{}});
             EXPECT_EQ(l.IrrigationList.entries, storedIrrigation);
         }},
        {"an efficiency of 0.0 alone is stored empty",
         [](FieldImage& f) {
             f.efficiency = {{S + 3, 0.7f}};
         },
         [](Input& in, ProgramState&) {
             // The lone zero rule holds for efficiencies too, so the stored 0.7 of S + 3 is
             // replaced by an empty list and not by an entry of 0.
             in.lists.EfficiencyList.replaceWith({{S + 7, 0.0f}});
         },
         [](FieldImage& f) { f.efficiency.clear(); }, nullptr},
        {"a season run from day 8: three new records, the output lists merged", nullptr,
         [](Input& in, ProgramState&) {
             // record(8) is the base day and is not written; the three run records go to S + 9, S
             // + 10 and S + 11. The stored records of S + 12 to S + 20 are cut off, since the last
             // record passed in ends the file's records.
             in.days = {record(8), runRecord(1), runRecord(2), runRecord(3)};
             in.day = S + 9;
             // Both output lists are cut after the base day. All stored drainage days, S + 10 to S
             // + 15, lie past S + 8 and go, while the layer history of S + 4 stays.
             in.lists.LeachingList.startAfter(S + 8);
             in.lists.LeachingList.entries = {{S + 9, 6}};
             in.lists.LayerHistory.startAfter(S + 8);
             in.lists.LayerHistory.entries = {{S + 10, {130, 120, 110}}};
         },
         [](FieldImage& f) {
             f.days.resize(9);  // records 0..8 stay, 9..11 are the run's, the rest are dropped
             for (int i = 1; i <= 3; ++i) f.days.push_back(recordBytes(runRecord(i)));
             f.leaching = {{S + 9, 6}};
             f.history.push_back({S + 10, {130, 120, 110}});
         },
         [&](const FieldLists& l) {
             EXPECT_EQ(l.RainList.entries, storedRain);
             EXPECT_EQ(l.IrrigationList.entries, storedIrrigation);
         }},
        {"the early exit: one record on the base day drops what followed", nullptr,
         [](Input& in, ProgramState&) {
             // Element 1 is written to S + 6 and equals the record stored there, so the visible
             // effect is the cut: records 0 to 6 remain of 21.
             in.days = {record(0), record(6)};
             in.day = S + 6;
             // The keys come without entries, which clears the drainage after S + 6, here the
             // whole list, and keeps the layer history of S + 4.
             in.lists.LeachingList.startAfter(S + 6);
             in.lists.LayerHistory.startAfter(S + 6);
         },
         [](FieldImage& f) {
             f.days.resize(7);
             f.leaching.clear();
         },
         nullptr},
        {"records without output lists keep both stored lists", nullptr,
         [](Input& in, ProgramState&) {
             in.days = {record(0), runRecord(1)};
             // S + 20 is the last stored day, so one record is replaced and the count stays at 21.
             // With no merge key set, neither drainage nor layer history is touched.
             in.day = S + 20;
         },
         [](FieldImage& f) { f.days.back() = recordBytes(runRecord(1)); }, nullptr},
    };
    for (const WriteCase& c : cases) run(c, false, ordinaryBase);
}

// Writing from the same day that was read makes the shift: element 0 holds day R and is not
// stored, so element 1, the record of day R + 1, goes into the slot of day R. With R = S + 3,
// records 4 to 20 move to slots 3 to 19 and 20 records remain.
TEST_F(WriteTest, DepletionChangeShiftsTheRecordsOneDayEarlier) {
    // As the depletion entry does: read from day R with every list, change element 1, write from R.
    FieldFile file = FieldFile::fromImage(ctx, "FIELD1.DAT", ordinaryBase().bytes());
    SoilProfile soil;
    std::vector<DailyRecord> days;
    FieldLists lists;
    DayNumber day = S + 3;
    ASSERT_TRUE(ReadFieldFile(ctx, file, day, soil, days, lists));
    // Element 0 is record 3, so element 1 is the record of S + 4.
    days[1].SoilWater = 77;
    ASSERT_TRUE(WriteFieldFile(ctx, file, day, soil, days, lists));

    FieldImage want = ordinaryBase();
    want.tail.clear();
    DailyRecord changed = record(4);
    changed.SoilWater = 77;
    want.days.erase(want.days.begin() + 3);  // record 3 replaced by the changed record of day 4 ...
    want.days[3] = recordBytes(changed);     // ... and every later one a day earlier
    want.content = {120, 110, 100};          // the contents of day R, rebuilt from the history
    EXPECT_EQ(std::vector<std::uint8_t>(file.bytes().begin(), file.bytes().end()),
              overOld(want.bytes(), ordinaryBase().bytes()));
    file.discard();
}

// Days count from G here, and the file has a cutting list between rain and irrigation. Nine
// records cover G to G + 8.
FieldImage hayBase() {
    FieldImage f;
    f.hay = true;
    f.header = test::HayHeaderBytes{}.bytes();
    f.capacity = {200, 190, 180};
    f.content = {150, 140, 130};
    for (int k = 0; k <= 8; ++k) f.days.push_back(recordBytes(record(k)));
    f.leaching = {{G + 4, 2}};
    f.rain = {{G + 2, 10}};
    f.cuts = {{G + 3, 1}, {G + 6, 2}};
    f.irrigation = {{G + 4, 25}};
    return f;
}

// Same scheme as the ordinary table, with the cuttings as a further list that is carried over when
// rain changes and that carries the irrigation along when it changes itself.
TEST_F(WriteTest, HayWrites) {
    const std::vector<EventRecord> storedCuts{{G + 3, 1}, {G + 6, 2}};
    const std::vector<EventRecord> storedIrrigation{{G + 4, 25}};
    const WriteCase cases[] = {
        {"all cuttings deleted: the irrigation is carried over", nullptr,
         [](Input&, ProgramState& st) { st.DeletingCut = true; }, [](FieldImage& f) { f.cuts.clear(); },
         [&](const FieldLists& l) {
             EXPECT_FALSE(l.CutList.supplied);
             EXPECT_EQ(l.IrrigationList.entries, storedIrrigation);
         }},
        {"DeletingRain puts the cuttings and the irrigation behind it", nullptr,
         [](Input&, ProgramState& st) { st.DeletingRain = true; }, [](FieldImage& f) { f.rain.clear(); },
         [&](const FieldLists& l) {
             EXPECT_EQ(l.CutList.entries, storedCuts);
             EXPECT_EQ(l.IrrigationList.entries, storedIrrigation);
         }},
        {"a cutting list of one zero entry is stored empty", nullptr,
         [](Input& in, ProgramState&) {
             in.lists.CutList.replaceWith({{G + 3, 0}});
         },
         [](FieldImage& f) { f.cuts.clear(); }, nullptr},
        {"a season run of the hay kind", nullptr,
         [](Input& in, ProgramState& st) {
             // The new cutting day reaches the file through the header in the state, not through
             // an argument; the expected header below is built with the same day.
             st.CurrentHayHeader.NextCutDay = G + 12;
             // record(2) is the base day, so the run fills G + 3 and G + 4, and five records
             // remain. The drainage of G + 4 lies past the key G + 2 and is dropped.
             in.days = {record(2), runRecord(1), runRecord(2)};
             in.day = G + 3;
             in.lists.LeachingList.startAfter(G + 2);
             in.lists.LayerHistory.startAfter(G + 2);
         },
         [](FieldImage& f) {
             test::HayHeaderBytes h;
             h.nextCutDay = G + 12;
             f.header = h.bytes();
             f.days.resize(3);
             f.days.push_back(recordBytes(runRecord(1)));
             f.days.push_back(recordBytes(runRecord(2)));
             f.leaching.clear();
         },
         [&](const FieldLists& l) { EXPECT_EQ(l.CutList.entries, storedCuts); }},
    };
    for (const WriteCase& c : cases) run(c, true, hayBase);
}

// ---- The size limit -----------------------------------------------------------------------------------

struct LimitTest : WriteTest {
    // An ordinary file of 1701 records: 30765 bytes before its list entries.
    FieldImage nearLimit() {
        // Lists and tail are emptied so that the size depends on the record count alone and the
        // limit can be approached entry by entry.
        FieldImage f = ordinaryBase();
        f.days.assign(1701, test::DayBytes{});
        f.history.clear();
        f.leaching.clear();
        f.rain.clear();
        f.irrigation.clear();
        f.tail.clear();
        return f;
    }
    std::vector<EventRecord> irrigations(int n) {
        std::vector<EventRecord> v;
        for (int i = 0; i < n; ++i) v.push_back({S + i, 10});
        return v;
    }
};

TEST_F(LimitTest, AWriteBeyond32767BytesWritesNothing) {
    ctx.state.CurrentFieldHeader = FieldHeader::decode(test::OrdinaryHeaderBytes{}.bytes());
    const auto old = nearLimit().bytes();
    ASSERT_EQ(old.size(), 30765u);
    FieldFile file = FieldFile::fromImage(ctx, "FIELD1.DAT", old);
    SoilProfile soil{i16s({200, 200, 200}), i16s({150, 140, 130}), {}};
    FieldLists lists;
    // The room left is 32767 - 30765 = 2002 bytes. 333 entries of 6 bytes take 1998 of them, so
    // the 334th is the first that does not fit.
    lists.IrrigationList.replaceWith(irrigations(334));  // 30765 + 6 x 334 = 32769
    t.messages.expect(
        "The field North 40 has more data than its field file can hold (32767 bytes). Nothing was saved.",
        "FIELD:  FIELD1.DAT");
    EXPECT_FALSE(WriteFieldFile(ctx, file, S, soil, {DailyRecord{}}, lists));
    EXPECT_FALSE(file.changed());

    // The refused write left the file as it was, so the same file can be used again with one entry
    // less.
    lists.IrrigationList.replaceWith(irrigations(333));  // 32763: fits
    EXPECT_TRUE(WriteFieldFile(ctx, file, S, soil, {DailyRecord{}}, lists));
    EXPECT_EQ(file.bytes().size(), 32763u);

    // Daily records that would reach past the limit are refused as well.
    std::vector<DailyRecord> days(400, DailyRecord{});
    t.messages.expectStartingWith("The field North 40 has more data", "FIELD:  FIELD1.DAT");
    // Elements 1 to 399 would fill slots 1500 to 1898, making 1899 records in place of 1701. The
    // file already counts as changed from the write before, so the unchanged size shows the
    // refusal instead of changed().
    EXPECT_FALSE(WriteFieldFile(ctx, file, S + 1500, soil, days, lists));
    EXPECT_EQ(file.bytes().size(), 32763u);
    file.discard();
}

TEST_F(LimitTest, AFileAlreadyLongerIsNotWritten) {
    ctx.state.CurrentFieldHeader = FieldHeader::decode(test::OrdinaryHeaderBytes{}.bytes());
    FieldImage f = nearLimit();
    // The content alone would fit, and nothing is added to it. The leftover bytes count as well,
    // because a write does not shorten the file: 30765 + 2100 = 32865.
    f.tail.assign(2100, 0);  // 32865 bytes, left over from who knows what
    FieldFile file = FieldFile::fromImage(ctx, "FIELD1.DAT", f.bytes());
    SoilProfile soil{i16s({200, 200, 200}), i16s({150, 140, 130}), {}};
    FieldLists lists;
    t.messages.expectStartingWith("The field North 40 has more data", "FIELD:  FIELD1.DAT");
    EXPECT_FALSE(WriteFieldFile(ctx, file, S, soil, {DailyRecord{}}, lists));
    EXPECT_FALSE(file.changed());
    file.discard();
}

TEST_F(WriteTest, RecordsBeforeTheStartDayAreRefused) {
    ctx.state.CurrentFieldHeader = FieldHeader::decode(test::OrdinaryHeaderBytes{}.bytes());
    FieldFile file = FieldFile::fromImage(ctx, "FIELD1.DAT", ordinaryBase().bytes());
    SoilProfile soil{i16s({200, 200, 200}), i16s({150, 140, 130}), {}};
    FieldLists lists;
    t.messages.expect(
        "The daily records of the field North 40 cannot begin before its start day. Nothing was saved.",
        "FIELD:  FIELD1.DAT");
    // Two elements are needed here: the second is the one that would be stored, on S - 1, a day
    // before slot 0.
    EXPECT_FALSE(WriteFieldFile(ctx, file, S - 1, soil, {DailyRecord{}, DailyRecord{}}, lists));
    EXPECT_FALSE(file.changed());
    file.discard();
}

// A field whose season ends on 12-31-9999 can take no later day: the writers refuse what the readers
// would refuse as damaged.
TEST_F(WriteTest, NoDayPastTheCalendarIsWritten) {
    test::OrdinaryHeaderBytes header;
    header.plantingDay = kLastCalendarDay - 20;  // 21 records: the last one is 12-31-9999
    ctx.state.CurrentFieldHeader = FieldHeader::decode(header.bytes());
    FieldImage f = ordinaryBase();
    f.header = header.bytes();
    // The list days of the base are counted from S and not from this planting day, so the lists
    // are emptied.
    f.history.clear();
    f.leaching.clear();
    f.rain.clear();
    f.irrigation.clear();
    const auto old = f.bytes();
    FieldFile file = FieldFile::fromImage(ctx, "FIELD1.DAT", old);
    SoilProfile soil{i16s({200, 200, 200}), i16s({150, 140, 130}), {}};
    FieldLists lists;
    const char* kRefused =
        "The field North 40 would hold a day outside the calendar (years 1 to 9999). Nothing was saved.";
    t.messages.expect(kRefused, "FIELD:  FIELD1.DAT");
    // runRecord(1) would fall on the last calendar day, which is allowed, and runRecord(2) one day
    // later. One bad day refuses the whole write, including the good record.
    EXPECT_FALSE(WriteFieldFile(ctx, file, kLastCalendarDay, soil,
                                {DailyRecord{}, runRecord(1), runRecord(2)}, lists));
    EXPECT_FALSE(file.changed());

    FieldLists entries;
    // The list writer applies the same limit to entry days, and shows the same message, as the
    // writer of daily records.
    entries.RainList.replaceWith({{kLastCalendarDay + 1, 10}});
    t.messages.expect(kRefused, "FIELD:  FIELD1.DAT");
    EXPECT_FALSE(WriteEntryLists(ctx, file, FieldKind::Ordinary, entries));
    EXPECT_FALSE(file.changed());

    // The last day itself is a day like any other.
    entries.RainList.replaceWith({{kLastCalendarDay, 10}});
    EXPECT_TRUE(WriteEntryLists(ctx, file, FieldKind::Ordinary, entries));
    file.discard();
}

// A season run gone wrong hands its writer values that are not numbers; a header can hold one too. No
// writer stores them, for the readers would refuse the whole file as damaged at the field's next
// selection: the reason is shown and the file stays as it was.
TEST_F(WriteTest, NoValueThatIsNotANumberIsWritten) {
    const float nan = std::numeric_limits<float>::quiet_NaN(), inf = std::numeric_limits<float>::infinity();
    struct Case {
        const char* what;
        bool hay;
        std::function<bool(FieldFile&, const SoilProfile&)> write;
    };
    // The cases spread the bad value over NaN and both infinities, over records and headers, and
    // over both kinds, so a check for NaN alone would not pass.
    const Case cases[] = {
        {"a day's water from a run", false,
         [&](FieldFile& f, const SoilProfile& soil) {
             DailyRecord day = runRecord(1);
             day.SoilWater = nan;
             FieldLists lists;
             return WriteFieldFile(ctx, f, S + 1, soil, {DailyRecord{}, day, runRecord(2)}, lists);
         }},
        {"a hay day's reference ET from a run", true,
         [&](FieldFile& f, const SoilProfile& soil) {
             // The bad value sits in the last record, behind a good one, so checking just the
             // first record would miss it.
             DailyRecord day = runRecord(2);
             day.CumEto = inf;
             FieldLists lists;
             return WriteHayFieldFile(ctx, f, G + 1, soil, {DailyRecord{}, runRecord(1), day}, lists);
         }},
        {"the efficiency of a header", false,
         [&](FieldFile& f, const SoilProfile&) {
             ctx.state.CurrentFieldHeader.Efficiency = nan;
             return WriteFieldHeader(ctx, f, FieldKind::Ordinary);
         }},
        {"a crop curve of a hay header", true,
         [&](FieldFile& f, const SoilProfile&) {
             ctx.state.CurrentHayHeader.RhCurveA = -inf;
             return WriteFieldHeader(ctx, f, FieldKind::Hay);
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const FieldImage base = c.hay ? hayBase() : ordinaryBase();
        // Both headers are restored for each case, since the header cases leave NaN or an infinity
        // in the state, which would otherwise spoil the next case.
        ctx.state.CurrentFieldHeader = FieldHeader::decode(test::OrdinaryHeaderBytes{}.bytes());
        ctx.state.CurrentHayHeader = HayFieldHeader::decode(test::HayHeaderBytes{}.bytes());
        FieldFile file = FieldFile::fromImage(ctx, "FIELD1.DAT", base.bytes());
        SoilProfile soil{i16s(base.capacity), i16s(base.content), base.thickness};
        // The field name in the message depends on the kind, which shows that the writer took it
        // from the matching header.
        t.messages.expect(std::string("The field ") + (c.hay ? "Hay East" : "North 40") +
                              " would hold a value that is not a number, or one beyond any soil or crop. "
                              "Nothing was saved.",
                          "FIELD:  FIELD1.DAT");
        EXPECT_FALSE(c.write(file, soil));
        EXPECT_FALSE(file.changed());
        file.discard();
    }
}

}  // namespace
}  // namespace pelvane
