// The field files the writers produce, held against bytes captured from the program: a few whole
// files under tests/core/golden/, and a sweep over every combination of supplied lists and deleting
// flags held as one line per case (a digest of the file and of the lists handed back).
//
// The golden bytes are the program's own output, kept so that a change to the writers that is meant to
// change nothing shows when it does. After a change that is meant to change the bytes (and whose new
// bytes the hand-built tests in field_file_write_test.cpp confirm), regenerate them with
//     PELVANE_WRITE_GOLDEN=1 build-test/tests/pelvane_model_tests --gtest_filter='FieldFileGolden*'
// and commit the files it rewrites.

#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <iterator>
#include <sstream>

#include "core/context.h"
#include "core/field_bytes.h"
#include "core/field_file.h"
#include "core/status_files.h"
#include "support/fakes.h"
#include "support/field_fixtures.h"

namespace pelvane {
namespace {

using test::FieldImage;
using test::i16s;
using test::record;
using test::recordBytes;

constexpr DayNumber S = 732800;  // planting day
constexpr DayNumber G = 732780;  // growth-onset day

// The directory comes from a macro set outside this code. Names are appended after a slash, so the
// macro needs no trailing one.
const std::string kGoldenDir = PELVANE_GOLDEN_DIR;

// Unset, empty and exactly "0" all mean comparing. Any other value rewrites the golden files, even
// a word such as "no".
bool regenerating() {
    const char* v = std::getenv("PELVANE_WRITE_GOLDEN");
    return v && *v && std::string(v) != "0";
}

// Binary mode keeps the platform from translating line ends. A file that cannot be opened yields
// an empty vector rather than an error, so a missing golden file shows up as a failed comparison
// in the caller.
std::vector<std::uint8_t> readGolden(const std::string& name) {
    std::ifstream in(kGoldenDir + "/" + name, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// The stream creates the file but not its directory, which must exist already. ASSERT_TRUE returns
// from this function alone, so after a failed write the calling test carries on with its next
// file.
void writeGolden(const std::string& name, const std::vector<std::uint8_t>& bytes) {
    std::ofstream out(kGoldenDir + "/" + name, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(bytes.size()));
    ASSERT_TRUE(out.good()) << name;
}

// When regenerating nothing is compared, so such a run passes whatever the writers produced. When
// comparing, EXPECT_EQ lets a test go on to its later files after one differs.
void expectGolden(const std::string& name, const std::vector<std::uint8_t>& bytes) {
    if (regenerating()) {
        writeGolden(name, bytes);
        return;
    }
    EXPECT_EQ(bytes, readGolden(name)) << name;
}

// Stored files with every list holding entries, and with the lists from MadList on mostly empty.
FieldImage ordinaryFull() {
    FieldImage f;
    f.header = test::OrdinaryHeaderBytes{}.bytes();
    f.capacity = {200, 200, 200};
    f.content = {150, 140, 130};
    // Gives 21 records, for days S to S + 20, so the dates in the lists below (S + 2 to S + 15)
    // all fall on recorded days.
    for (int k = 0; k <= 20; ++k) f.days.push_back(recordBytes(record(k)));
    f.history = {{S + 4, {120, 110, 100}}, {S + 9, {115, 105, 95}}};
    f.leaching = {{S + 10, 3}, {S + 12, 5}, {S + 15, 2}};
    f.mad = {{S + 3, 55}};
    f.efficiency = {{S + 2, 0.7f}, {S + 8, 0.8f}};
    f.waterReset = {{S + 7, 1}};
    f.rain = {{S + 5, 12}, {S + 9, 25}};
    f.irrigation = {{S + 6, 30}, {S + 11, 40}, {S + 14, 35}};
    // A filler pattern unlike the fixture's other bytes, so whatever a writer does with the tail
    // shows in the size and the digest.
    f.tail = std::vector<std::uint8_t>(10, 0xAA);
    return f;
}
// History, leaching and rain stay filled while the other four lists are emptied. A supplied list
// therefore meets both a filled and an empty stored list across the two ordinary bases.
FieldImage ordinarySparse() {
    FieldImage f = ordinaryFull();
    f.mad.clear();
    f.efficiency.clear();
    f.waterReset.clear();
    f.irrigation.clear();
    f.tail.clear();
    return f;
}
// Nine records, for days G to G + 8, against 21 in the ordinary file. The records a sweep case
// supplies for days 6 to 8 therefore end exactly where the stored hay records do.
FieldImage hayFull() {
    FieldImage f;
    f.hay = true;
    f.header = test::HayHeaderBytes{}.bytes();
    f.capacity = {200, 190, 180};
    f.content = {150, 140, 130};
    for (int k = 0; k <= 8; ++k) f.days.push_back(recordBytes(record(k)));
    f.history = {{G + 3, {140, 130, 120}}};
    f.leaching = {{G + 4, 2}};
    f.mad = {{G + 1, 40}};
    f.efficiency = {{G + 1, 0.75f}};
    f.waterReset = {{G + 5, 1}};
    f.rain = {{G + 2, 10}};
    f.cuts = {{G + 3, 1}, {G + 6, 2}};
    f.irrigation = {{G + 4, 25}};
    return f;
}
// Here the sparse base has the tail and the full one has none set, the reverse of the ordinary
// pair. The water reset and irrigation lists stay filled, so the two sparse bases empty different
// lists.
FieldImage haySparse() {
    FieldImage f = hayFull();
    f.cuts.clear();
    f.rain.clear();
    f.efficiency.clear();
    f.tail = std::vector<std::uint8_t>(7, 0x55);
    return f;
}

// FNV-1a, 64 bits: enough to tell two outputs apart.
struct Digest {
    std::uint64_t h = 1469598103934665603ull;
    // The multiplication after each exclusive-or makes the result depend on the order of the bytes
    // as well as on their values. Unsigned overflow simply wraps modulo 2^64.
    void add(std::uint8_t b) {
        h ^= b;
        h *= 1099511628211ull;
    }
    // The length is not mixed in. Callers that need it add it themselves, as the list overload
    // does, or print it beside the digest, as runCase() does.
    void add(const std::vector<std::uint8_t>& bytes) {
        for (auto b : bytes) add(b);
    }
    // Takes the value apart by shifting, lowest byte first, so the digest is the same on hosts of
    // either byte order.
    void add(std::int64_t v) {
        for (int i = 0; i < 8; ++i) add(std::uint8_t((std::uint64_t(v) >> (8 * i)) & 0xFF));
    }
    template <class E>
    void add(const DatedList<E>& list) {
        // The flag and the count go in ahead of the entries, so a supplied but empty list differs
        // from one not supplied, and an entry moved from the end of one list to the start of the
        // next changes the digest. The casts choose the eight-byte overload; a bare bool or size
        // would be ambiguous.
        add(std::int64_t(list.supplied));
        add(std::int64_t(list.entries.size()));
        for (const auto& e : list.entries) {
            // A snapshot is added field by field, and because the untaken branch is not compiled
            // for it, it needs no encode() of the form used below.
            if constexpr (std::is_same_v<E, LayerSnapshot>) {
                add(std::int64_t(e.Day));
                for (auto c : e.Contents) add(std::int64_t(c));
            } else {
                auto b = e.encode();
                add(std::vector<std::uint8_t>(b.begin(), b.end()));
            }
        }
    }
};

// What each bit of a sweep case hands the writer.
enum Bit {
    // These are bit positions, not masks: case 5 has bits 0 and 2 set and so supplies days and
    // leaching. The golden lines carry the case number, so reordering the names changes what the
    // stored lines mean.
    kDays,
    kHistory,
    kLeaching,
    kMad,
    kEfficiency,
    kReset,
    kRain,
    kIrrigation,
    kDeletingRain,
    kDeletingIrrigation,
    kDeletingCut,
    // Has to stay last, since the sweep uses its position as the number of bits an ordinary file
    // varies.
    kCut,  // hay only
};

// One fixture serves the whole sweep, so the context carries over from case to case and runCase()
// must set whatever a case depends on. The reference points into t, which therefore has to be
// declared first.
struct SweepTest : ::testing::Test {
    test::TestContext t;
    Context& ctx = t.ctx;

    // One line of the sweep: the case, whether the write succeeded, the file's size and the digest of
    // the file and the lists handed back.
    std::string runCase(bool hay, const char* baseName, const FieldImage& base, unsigned mask) {
        const DayNumber start = hay ? G : S;
        auto& st = ctx.state;
        if (hay) {
            st.CurrentHayHeader = HayFieldHeader::decode(test::HayHeaderBytes{}.bytes());
            st.CurrentHayHeader.NextCutDay = G + 14;
        } else {
            st.CurrentFieldHeader = FieldHeader::decode(test::OrdinaryHeaderBytes{}.bytes());
            // Differs from the stored header, as the hay branch's cutting day does, so a header
            // written from the context changes the image.
            st.CurrentFieldHeader.Mad = 60;
        }
        auto on = [&](Bit b) { return (mask >> b) & 1u; };
        // Assigned in both directions, because a flag left over from the case before would make
        // the result depend on the order of the sweep.
        st.DeletingRain = on(kDeletingRain);
        st.DeletingIrrigation = on(kDeletingIrrigation);
        st.DeletingCut = on(kDeletingCut);

        // The contents are one more than the stored 150, 140 and 130, so it shows whether the
        // writer stored them. Capacity and thickness match the base.
        SoilProfile soil{i16s(base.capacity), i16s({151, 141, 131}), base.thickness};
        FieldLists lists;
        // The first element is the record of the day before the new ones and is not written
        // itself. A vector holding just that element therefore supplies no daily records.
        std::vector<DailyRecord> days{DailyRecord{}};
        DayNumber day = start + 1;
        if (on(kDays)) {
            // Element 0 is the record of day 5, so the three that follow belong to days 6, 7 and
            // 8.
            day = start + 6;
            days = {record(5), {60, 500, 0.9f, 300, 1}, {58, 510, 0.91f, 305, 2}, {57, 520, 0.92f, 310, 3}};
        }
        if (on(kHistory)) {
            // The full and sparse ordinary bases have history entries at S + 4 and S + 9, one on
            // either side of this starting day.
            lists.LayerHistory.startAfter(start + 5);
            lists.LayerHistory.entries = {{start + 7, {100, 90, 80}}, {start + 8, {99, 89, 79}}};
        }
        if (on(kLeaching)) {
            // The hay bases have their stored leaching entry on this very day, G + 4, which
            // exercises the boundary; the ordinary entries all lie after it.
            lists.LeachingList.startAfter(start + 4);
            lists.LeachingList.entries = {{start + 7, 4}};
        }
        if (on(kMad)) lists.MadList.replaceWith({{start + 2, 65}, {start + 9, 70}});
        if (on(kEfficiency)) lists.EfficiencyList.replaceWith({{start + 2, 0.0f}});  // carries nothing
        if (on(kReset)) lists.WaterResetList.replaceWith({{start + 3, 1}, {start + 12, 1}});
        // A zero amount sits between two real ones, unlike the efficiency and irrigation lists,
        // whose single entry is zero.
        if (on(kRain)) lists.RainList.replaceWith({{start + 2, 10}, {start + 6, 0}, {start + 9, 31}});
        if (on(kIrrigation)) lists.IrrigationList.replaceWith({{start + 6, 0}});  // carries nothing
        if (on(kCut)) lists.CutList.replaceWith({{start + 5, 1}, {start + 13, 2}});

        FieldFile file = FieldFile::fromImage(ctx, "FIELD3.DAT", base.bytes());
        const bool ok = hay ? WriteHayFieldFile(ctx, file, day, soil, days, lists)
                            : WriteFieldFile(ctx, file, day, soil, days, lists);
        const std::vector<std::uint8_t> bytes(file.bytes().begin(), file.bytes().end());
        // A FieldFile commits a changed image on its way out, so without this each case would go
        // on to write to the folder. The bytes are copied first, while the image is still held.
        file.discard();
        Digest d;
        d.add(bytes);
        // The lists are added after the write, so changes the writer makes to them count too. The
        // order is part of the golden values: swapping two of these lines changes the digests.
        d.add(lists.LayerHistory);
        d.add(lists.LeachingList);
        d.add(lists.MadList);
        d.add(lists.EfficiencyList);
        d.add(lists.WaterResetList);
        d.add(lists.RainList);
        d.add(lists.CutList);
        d.add(lists.IrrigationList);
        std::ostringstream line;
        // The size is printed before std::hex takes effect and so stays decimal; the digest alone
        // is hexadecimal.
        line << (hay ? "hay " : "ordinary ") << baseName << " " << mask << " " << (ok ? "ok" : "refused")
             << " " << bytes.size() << " " << std::hex << d.h << "\n";
        return line.str();
    }
};

TEST_F(SweepTest, FieldFileGoldenSweepOfEveryListCombination) {
    std::string lines;
    struct Base {
        bool hay;
        const char* name;
        FieldImage (*make)();
    };
    const Base bases[] = {{false, "full", ordinaryFull},
                          {false, "sparse", ordinarySparse},
                          {true, "full", hayFull},
                          {true, "sparse", haySparse}};
    for (const Base& b : bases) {
        const FieldImage base = b.make();
        // With kCut at position 11, an ordinary base gives 2048 cases and a hay base 4096, or
        // 12288 lines for the four bases.
        const unsigned cases = b.hay ? (1u << (kCut + 1)) : (1u << kCut);
        for (unsigned mask = 0; mask < cases; ++mask) lines += runCase(b.hay, b.name, base, mask);
    }
    // Covers the refused cases as well: a refusal in the sweep has to come without a message.
    EXPECT_TRUE(t.messages.shown().empty());
    const std::vector<std::uint8_t> bytes(lines.begin(), lines.end());
    if (regenerating()) {
        writeGolden("write_sweep.txt", bytes);
        return;
    }
    // Compared line by line, so that a failure names the case.
    std::istringstream got(lines);
    const auto goldenBytes = readGolden("write_sweep.txt");
    std::istringstream want(std::string(goldenBytes.begin(), goldenBytes.end()));
    std::string g, w;
    int differing = 0;
    while (std::getline(want, w)) {
        // Once the new output runs out, the line is cleared so that each remaining golden line
        // counts as a difference instead of being compared with a stale one.
        if (!std::getline(got, g)) g.clear();
        // The count goes up for each mismatch but details stop after ten; the final check reports
        // the full number.
        if (g != w && ++differing <= 10) ADD_FAILURE() << "want " << w << "\n got  " << g;
    }
    // The loop stops with the golden lines, so surplus new cases would pass unseen without this.
    // It also fails when the golden file is missing or empty.
    EXPECT_FALSE(std::getline(got, g)) << "more cases than the golden file holds";
    EXPECT_EQ(differing, 0);
}

// Whole files from each writer.
struct FieldFileGolden : ::testing::Test {
    test::TestContext t;
    Context& ctx = t.ctx;

    // Returns a copy, which stays as it was when the file is written again; the read-back
    // comparison in the season test relies on that.
    std::vector<std::uint8_t> bytesOf(const FieldFile& file) {
        return {file.bytes().begin(), file.bytes().end()};
    }
};

TEST_F(FieldFileGolden, CreatedFiles) {
    // Creating a field also updates its slot's summary, so the summaries have to exist first.
    ASSERT_TRUE(CreateFieldSummaries(ctx));
    auto& st = ctx.state;
    st.IsHayField = false;
    st.CurrentFieldHeader = FieldHeader::decode(test::OrdinaryHeaderBytes{}.bytes());
    st.CurrentField = 1;
    ASSERT_TRUE(
        CreateFieldFile(ctx, {i16s({240, 230, 220}), i16s({120, 110, 100}), {}}, FieldCreation::NewField));
    expectGolden("created_ordinary.dat", t.folder.read("field1.dat"));

    test::OrdinaryHeaderBytes six;
    six.l1 = six.l2 = 5;
    six.fieldId = "Pivot 7";
    st.CurrentFieldHeader = FieldHeader::decode(six.bytes());
    // Goes with the six thicknesses passed below, and is put back to false before the hay file,
    // which passes none.
    st.VariableLayers = true;
    st.CurrentField = 4;
    const std::array<float, 6> t6{0.2f, 0.2f, 0.4f, 0.4f, 0.4f, 0.4f};
    ASSERT_TRUE(CreateFieldFile(ctx, {i16s({200, 200, 180, 160, 150, 150}), i16s({200, 100, 90}), t6},
                                FieldCreation::Reset));
    expectGolden("created_variable.dat", t.folder.read("field4.dat"));

    st.IsHayField = true;
    st.VariableLayers = false;
    st.CurrentHayHeader = HayFieldHeader::decode(test::HayHeaderBytes{}.bytes());
    st.CurrentField = 2;
    ASSERT_TRUE(
        CreateFieldFile(ctx, {i16s({200, 190, 180}), i16s({150, 140, 130}), {}}, FieldCreation::NewField));
    expectGolden("created_hay.dat", t.folder.read("field2.dat"));
}

TEST_F(FieldFileGolden, SeasonWritesAndReadBack) {
    auto& st = ctx.state;
    // A season run over an ordinary file: records from day 6 on, both output lists rebuilt.
    st.CurrentFieldHeader = FieldHeader::decode(test::OrdinaryHeaderBytes{}.bytes());
    FieldFile file = FieldFile::fromImage(ctx, "FIELD1.DAT", ordinaryFull().bytes());
    SoilProfile soil;
    FieldLists lists;
    std::vector<DailyRecord> days;
    DayNumber day = S + 5;
    ASSERT_TRUE(ReadFieldFile(ctx, file, day, soil, days, lists));
    // Has to follow the read, which resets both lists because neither was asked for.
    lists.LeachingList.startAfter(day);
    lists.LayerHistory.startAfter(day);
    // Keeps the record of day S + 5 as the starting element. The thirty added below are days S + 6
    // to S + 35, so they replace the stored records up to S + 20 and extend the file by fifteen
    // days.
    days.resize(1);
    for (int k = 1; k <= 30; ++k)
        days.push_back({80.0f - k, 400.0f + 9 * k, 0.5f + 0.01f * k, 200.0f + 4 * k, 1});
    lists.LeachingList.entries = {{S + 20, 6}};
    lists.LayerHistory.entries = {{S + 21, {130, 120, 110}}};
    lists.clearInputs();
    ASSERT_TRUE(WriteFieldFile(ctx, file, day + 1, soil, days, lists));
    expectGolden("season_ordinary.dat", bytesOf(file));

    // Read whole and written back unchanged: the same bytes.
    const auto written = bytesOf(file);
    day = S;
    FieldLists all;
    // Both optional lists are asked for. With the history included, the soil contents are the
    // stored ones; without it they would be worked back to day S, and writing them would change
    // the file.
    ASSERT_TRUE(ReadFieldFile(ctx, file, day, soil, days, all, {true, true}));
    days.resize(1);
    ASSERT_TRUE(WriteFieldFile(ctx, file, day, soil, days, all));
    EXPECT_EQ(bytesOf(file), written);
    file.discard();

    // The same for a hay file, with the next cutting moved.
    st.CurrentHayHeader = HayFieldHeader::decode(test::HayHeaderBytes{}.bytes());
    FieldFile hay = FieldFile::fromImage(ctx, "FIELD2.DAT", hayFull().bytes());
    day = G + 2;
    FieldLists hayLists;
    ASSERT_TRUE(ReadHayFieldFile(ctx, hay, day, soil, days, hayLists));
    // Set after the read, which replaces the hay header in the context.
    st.CurrentHayHeader.NextCutDay = G + 20;
    // The leaching list is started after G + 2 but given no entries, while the file holds one at G
    // + 4.
    hayLists.LeachingList.startAfter(day);
    hayLists.LayerHistory.startAfter(day);
    days.resize(1);
    for (int k = 1; k <= 12; ++k) days.push_back({90.0f - k, 30.0f * k, 0.8f + 0.01f * k, 4.0f * k, 2});
    hayLists.LayerHistory.entries = {{G + 9, {120, 110, 100}}};
    hayLists.clearInputs();
    ASSERT_TRUE(WriteHayFieldFile(ctx, hay, day + 1, soil, days, hayLists));
    expectGolden("season_hay.dat", bytesOf(hay));
    hay.discard();
}

TEST_F(FieldFileGolden, EntryListsAndHeader) {
    auto& st = ctx.state;
    FieldFile file = FieldFile::fromImage(ctx, "FIELD1.DAT", ordinaryFull().bytes());
    FieldLists lists;
    // Repeats the two stored entries and adds two later ones, so the list grows and what follows
    // it has to move.
    lists.RainList.replaceWith({{S + 5, 12}, {S + 9, 25}, {S + 16, 9}, {S + 18, 40}});
    lists.IrrigationList.replaceWith({{S + 6, 0}});
    ASSERT_TRUE(WriteEntryLists(ctx, file, FieldKind::Ordinary, lists));
    expectGolden("entry_lists_ordinary.dat", bytesOf(file));
    file.discard();

    FieldFile hay = FieldFile::fromImage(ctx, "FIELD2.DAT", hayFull().bytes());
    FieldLists hayLists;
    hayLists.CutList.replaceWith({{G + 3, 1}, {G + 6, 2}, {G + 9, 3}});
    // Supplied but empty, which is not the same as a list left out.
    hayLists.IrrigationList.replaceWith({});
    ASSERT_TRUE(WriteEntryLists(ctx, hay, FieldKind::Hay, hayLists));
    expectGolden("entry_lists_hay.dat", bytesOf(hay));

    st.CurrentHayHeader = HayFieldHeader::decode(test::HayHeaderBytes{}.bytes());
    st.CurrentHayHeader.Mad = 35;
    st.CurrentHayHeader.Efficiency = 0.65f;
    // Uses the image that already holds the new entry lists, so header_hay.dat records both
    // changes and depends on this order.
    ASSERT_TRUE(WriteFieldHeader(ctx, hay, FieldKind::Hay));
    expectGolden("header_hay.dat", bytesOf(hay));
    hay.discard();

    st.CurrentFieldHeader = FieldHeader::decode(test::OrdinaryHeaderBytes{}.bytes());
    st.CurrentFieldHeader.Mad = 42;
    st.CurrentFieldHeader.KcCoefficient[6] = 0.125f;
    FieldFile ordinary = FieldFile::fromImage(ctx, "FIELD1.DAT", ordinarySparse().bytes());
    ASSERT_TRUE(WriteFieldHeader(ctx, ordinary, FieldKind::Ordinary));
    expectGolden("header_ordinary.dat", bytesOf(ordinary));
    ordinary.discard();
}

}  // namespace
}  // namespace pelvane
