// The list-only rewrite of the entry screens: the rain, cut and irrigation lists change, every other
// byte of the file stays as stored, whatever the header in memory or the deleting flags say.
#include <gtest/gtest.h>

#include <functional>

#include "core/context.h"
#include "core/field_bytes.h"
#include "core/field_file.h"
#include "support/fakes.h"
#include "support/field_fixtures.h"

namespace pelvane {
namespace {

using test::EventBytes;
using test::FieldImage;
using test::overOld;

constexpr DayNumber S = 732800;  // planting day
constexpr DayNumber G = 732780;  // growth-onset day

// A file with every list in use and left-over bytes after the last one.
FieldImage full(bool hay) {
    FieldImage f;
    f.hay = hay;
    f.header = hay ? test::HayHeaderBytes{}.bytes() : test::OrdinaryHeaderBytes{}.bytes();
    const DayNumber start = hay ? G : S;
    f.capacity = {200, 190, 180};
    f.content = {150, 140, 130};
    for (int k = 0; k <= 12; ++k) f.days.push_back({100.0f + k, 8.0f * k, 0.3f + 0.01f * k, 4.0f * k, k % 4});
    f.history = {{start + 3, {120, 110, 100}}, {start + 8, {115, 108, 99}}};
    f.leaching = {{start + 4, 3}};
    f.mad = {{start + 2, 55}};
    f.efficiency = {{start + 2, 0.8f}};
    f.waterReset = {{start + 6, 140}};
    f.rain = {{start + 5, 12}, {start + 9, 25}};
    if (hay) f.cuts = {{start + 7, 1}};
    f.irrigation = {{start + 6, 30}, {start + 11, 40}};
    f.tail = std::vector<std::uint8_t>(9, 0xAA);
    return f;
}

std::vector<EventRecord> events(const std::vector<EventBytes>& v) {
    std::vector<EventRecord> out;
    for (const auto& e : v) out.push_back({e.day, std::int16_t(e.value)});
    return out;
}

struct EntryListsTest : ::testing::Test {
    test::TestContext t;
    Context& ctx = t.ctx;

    struct Case {
        const char* what;
        bool hay;
        std::function<void(FieldLists&, ProgramState&)> input;
        std::function<void(FieldImage&)> expected;  // the stored file after the write, from the base
    };

    void run(const Case& c) {
        SCOPED_TRACE(c.what);
        const FieldImage base = full(c.hay);
        const auto old = base.bytes();
        // A header in memory that differs from the file's must not reach it.
        ctx.state.CurrentFieldHeader = FieldHeader::decode(test::OrdinaryHeaderBytes{}.bytes());
        ctx.state.CurrentFieldHeader.Mad = 99;
        ctx.state.CurrentHayHeader = HayFieldHeader::decode(test::HayHeaderBytes{}.bytes());
        ctx.state.CurrentHayHeader.NextCutDay = G + 40;
        ctx.state.DeletingRain = ctx.state.DeletingIrrigation = ctx.state.DeletingCut = false;
        FieldLists lists;
        c.input(lists, ctx.state);
        FieldFile file = FieldFile::fromImage(ctx, "FIELD1.DAT", old);
        ASSERT_TRUE(WriteEntryLists(ctx, file, c.hay ? FieldKind::Hay : FieldKind::Ordinary, lists));
        FieldImage want = base;
        want.tail.clear();
        c.expected(want);
        EXPECT_EQ(std::vector<std::uint8_t>(file.bytes().begin(), file.bytes().end()),
                  overOld(want.bytes(), old));
        file.discard();
    }
};

TEST_F(EntryListsTest, OnlyTheEditedListsChange) {
    const Case cases[] = {
        {"ordinary: rain longer, irrigation shorter", false,
         [](FieldLists& l, ProgramState&) {
             l.RainList.replaceWith({{S + 1, 5}, {S + 5, 12}, {S + 9, 26}});
             l.IrrigationList.replaceWith({{S + 11, 40}});
         },
         [](FieldImage& f) {
             f.rain = {{S + 1, 5}, {S + 5, 12}, {S + 9, 26}};
             f.irrigation = {{S + 11, 40}};
         }},
        {"ordinary: both emptied, and the file keeps its length", false,
         [](FieldLists& l, ProgramState&) {
             l.RainList.replaceWith({});
             l.IrrigationList.replaceWith({});
         },
         [](FieldImage& f) {
             f.rain.clear();
             f.irrigation.clear();
         }},
        {"ordinary: one entry of 0 mm is stored empty, two are kept", false,
         [](FieldLists& l, ProgramState&) {
             l.RainList.replaceWith({{S + 3, 0}});
             l.IrrigationList.replaceWith({{S + 3, 0}, {S + 4, 20}});
         },
         [](FieldImage& f) {
             f.rain.clear();
             f.irrigation = {{S + 3, 0}, {S + 4, 20}};
         }},
        {"ordinary: irrigation alone, rain kept as stored", false,
         [](FieldLists& l, ProgramState&) {
             l.IrrigationList.replaceWith({{S + 2, 18}, {S + 6, 30}, {S + 11, 40}});
         },
         [](FieldImage& f) {
             f.irrigation = {{S + 2, 18}, {S + 6, 30}, {S + 11, 40}};
         }},
        {"ordinary: deleting flags set, nothing supplied: every byte stays", false,
         [](FieldLists&, ProgramState& st) { st.DeletingRain = st.DeletingIrrigation = true; },
         [](FieldImage&) {}},
        {"hay: a longer rain list moves the kept cut and irrigation lists", true,
         [](FieldLists& l, ProgramState& st) {
             st.DeletingCut = true;  // plays no part
             l.RainList.replaceWith({{G + 1, 4}, {G + 5, 12}, {G + 9, 25}});
         },
         [](FieldImage& f) {
             f.rain = {{G + 1, 4}, {G + 5, 12}, {G + 9, 25}};
         }},
        {"hay: the cut list alone", true,
         [](FieldLists& l, ProgramState&) {
             l.CutList.replaceWith({{G + 7, 1}, {G + 10, 2}});
         },
         [](FieldImage& f) {
             f.cuts = {{G + 7, 1}, {G + 10, 2}};
         }},
        {"hay: every cut deleted", true, [](FieldLists& l, ProgramState&) { l.CutList.replaceWith({}); },
         [](FieldImage& f) { f.cuts.clear(); }},
        {"hay: rain and irrigation, the cuts kept between them", true,
         [](FieldLists& l, ProgramState&) {
             l.RainList.replaceWith({});
             l.IrrigationList.replaceWith({{G + 6, 30}, {G + 11, 40}, {G + 12, 22}});
         },
         [](FieldImage& f) {
             f.rain.clear();
             f.irrigation = {{G + 6, 30}, {G + 11, 40}, {G + 12, 22}};
         }},
    };
    for (const Case& c : cases) run(c);
}

TEST_F(EntryListsTest, ListsWrittenThenReadComeBackAsGiven) {
    FieldFile file = FieldFile::fromImage(ctx, "FIELD1.DAT", full(true).bytes());
    FieldLists in;
    in.RainList.replaceWith({{G + 2, 7}});
    in.CutList.replaceWith({{G + 4, 1}, {G + 9, 2}, {G + 12, 3}});
    ASSERT_TRUE(WriteEntryLists(ctx, file, FieldKind::Hay, in));
    DayNumber day = G;
    SoilProfile soil;
    std::vector<DailyRecord> days;
    FieldLists out;
    ASSERT_TRUE(ReadHayFieldFile(ctx, file, day, soil, days, out));
    EXPECT_EQ(out.RainList.entries, in.RainList.entries);
    EXPECT_EQ(out.CutList.entries, in.CutList.entries);
    EXPECT_EQ(out.IrrigationList.entries, events(full(true).irrigation));
    EXPECT_EQ(out.MadList.entries.size(), 1u);
    EXPECT_EQ(days.size(), 13u);
    EXPECT_EQ(ctx.state.TotalRainMm, 7.0f);
    file.discard();
}

TEST_F(EntryListsTest, ADamagedOrOverlongResultWritesNothing) {
    // A stored count that reaches past the end of the file.
    FieldImage damaged = full(false);
    auto bytes = damaged.bytes();
    bytes.resize(bytes.size() - 9 - 6);  // the tail and the last irrigation are gone
    FieldFile file = FieldFile::fromImage(ctx, "FIELD1.DAT", bytes);
    FieldLists lists;
    lists.RainList.replaceWith({});
    t.messages.expect("This is not good. :-( Your field file is damaged...  Select another.",
                      "FIELD:  FIELD1.DAT");
    EXPECT_FALSE(WriteEntryLists(ctx, file, FieldKind::Ordinary, lists));
    EXPECT_FALSE(file.changed());
    file.discard();

    // Lists that would carry the file past 32767 bytes.
    const auto old = full(false).bytes();
    FieldFile big = FieldFile::fromImage(ctx, "FIELD1.DAT", old);
    std::vector<EventRecord> many;
    for (int i = 0; i < 5400; ++i) many.push_back({S + 1 + i, 10});
    lists.IrrigationList.replaceWith(many);
    t.messages.expect(
        "The field North 40 has more data than its field file can hold (32767 bytes). Nothing was saved.",
        "FIELD:  FIELD1.DAT");
    EXPECT_FALSE(WriteEntryLists(ctx, big, FieldKind::Ordinary, lists));
    EXPECT_FALSE(big.changed());
    big.discard();
}

}  // namespace
}  // namespace pelvane
