#include "core/field_file.h"

#include <gtest/gtest.h>

#include <bit>

#include <filesystem>
#include <limits>

#include "core/context.h"
#include "core/field_bytes.h"
#include "core/status_files.h"
#include "platform/file_faults.h"
#include "support/fakes.h"
#include "support/field_fixtures.h"

namespace pelvane {
namespace {

using test::FieldImage;
using test::i16s;

constexpr DayNumber S = 732800;  // planting day of the ordinary fixtures
constexpr DayNumber G = 732780;  // growth-onset day of the hay fixtures

const char* const kMissing = "This is not good. :-( Your field file is missing...  Select another.";
const char* const kDamaged = "This is not good. :-( Your field file is damaged...  Select another.";

struct FieldFileTest : ::testing::Test {
    test::TestContext t;
    Context& ctx = t.ctx;
    void SetUp() override { ASSERT_TRUE(CreateFieldSummaries(ctx)); }
};

// ---- Creation ---------------------------------------------------------------------------------------

struct CreateTest : FieldFileTest {
    test::OrdinaryHeaderBytes header;
    void useOrdinary() {
        ctx.state.IsHayField = false;
        ctx.state.CurrentFieldHeader = FieldHeader::decode(header.bytes());
    }
};

TEST_F(CreateTest, NewSixLayerOrdinaryFileIs177Bytes) {
    header.l1 = header.l2 = 5;
    header.initialRoot = 0.5f;
    header.efficiency = 0.8f;
    useOrdinary();
    ctx.state.CurrentField = 1;
    ctx.state.DepletionResetDays[1] = S + 9;
    SoilProfile soil{i16s({240, 240, 240, 240, 240, 240}), i16s({120, 120, 120, 120, 120, 120}), {}};
    ASSERT_TRUE(CreateFieldFile(ctx, soil, FieldCreation::NewField));

    FieldImage want;
    want.header = header.bytes();
    want.capacity = {240, 240, 240, 240, 240, 240};
    want.content = {120, 120, 120, 120, 120, 120};
    want.days = {{60, 0, 0.5f, 0, 4}};        // 120 mm/m over the first 0.5 m
    ASSERT_TRUE(t.folder.has("field1.dat"));  // created in lower case
    const auto bytes = t.folder.read("field1.dat");
    EXPECT_EQ(bytes.size(), 177u);
    EXPECT_EQ(bytes, want.bytes());

    const FieldSummary& s = ctx.state.FieldSummaries[1];
    EXPECT_EQ(s.FieldId.text(), "North 40  ");
    EXPECT_EQ(s.CropName.text(), "Corn         ");
    EXPECT_EQ(s.LastUpdateDay, S);
    EXPECT_EQ(s.Depletion, 50);
    EXPECT_EQ(s.Mad, 50);
    EXPECT_EQ(s.NextIrrigationDay, S);
    EXPECT_EQ(s.IrrigationAmount, 75);  // 50 x 120 / 100 / 0.8
    EXPECT_EQ(ctx.state.FieldCount, 1);
    EXPECT_EQ(ctx.state.DepletionResetDays[1], 0);
    EXPECT_EQ(ctx.state.InitialDayRecord, (DailyRecord{60, 0, 0.5f, 0, 4}));
    // The slot's records are on disk too.
    const auto stat = t.folder.read("stat.dat");
    EXPECT_EQ(FieldSummary::decode(codec::ConstBytes(stat).subspan(0, FieldSummary::kSize)).IrrigationAmount,
              75);
}

TEST_F(CreateTest, NewSixLayerHayFileIs207Bytes) {
    test::HayHeaderBytes hay;
    hay.l1 = hay.l2 = 5;
    ctx.state.IsHayField = true;
    ctx.state.VariableLayers = true;
    ctx.state.CurrentHayHeader = HayFieldHeader::decode(hay.bytes());
    ctx.state.CurrentField = 2;
    const std::array<float, 6> t6{0.2f, 0.2f, 0.4f, 0.4f, 0.4f, 0.4f};
    SoilProfile soil{i16s({200, 200, 180, 160, 150, 150}), i16s({200, 100, 90, 80, 75, 75}), t6};
    ASSERT_TRUE(CreateFieldFile(ctx, soil, FieldCreation::NewField));

    FieldImage want;
    want.hay = true;
    want.header = hay.bytes();
    want.capacity = {200, 200, 180, 160, 150, 150};
    want.content = {200, 100, 90, 80, 75, 75};
    want.thickness = t6;
    want.days = {{69, 0, 0, 0, 4}};  // to the root depth 0.5 m: 200 x 0.2 + 100 x 0.2 + 90 x 0.1; Kc 0
    const auto bytes = t.folder.read("field2.dat");
    EXPECT_EQ(bytes.size(), 207u);
    EXPECT_EQ(bytes, want.bytes());
    EXPECT_EQ(ctx.state.FieldSummaries[2].LastUpdateDay, G);
    EXPECT_EQ(ctx.state.FieldSummaries[2].CropName.text(), "@Alfalfa     ");
    EXPECT_EQ(ctx.state.FieldCount, 2);
}

TEST_F(CreateTest, StatusRecordOfTheFirstDay) {
    // Two layers of 0.25 m, the first day's root zone the top 0.5 m.
    struct Case {
        const char* what;
        int capacity, content, mad;
        float root, efficiency;
        FieldCreation why;
        int depletion;
        DayNumber nextIrrigation, nextCut;
        int amount;
    } cases[] = {
        {"full profile, new field: old predictions cleared", 240, 240, 50, 0.5f, 0.8f,
         FieldCreation::NewField, 0, 0, 0, 0},
        {"full profile, RESET: predictions kept", 240, 240, 50, 0.5f, 0.8f, FieldCreation::Reset, 0, S - 30,
         S + 5, 99},
        {"half full at MAD 50", 240, 120, 50, 0.5f, 0.8f, FieldCreation::Reset, 50, S, S + 5, 75},
        {"12.5 % rounds to 12", 200, 175, 10, 0.5f, 0.75f, FieldCreation::NewField, 12, S, 0, 16},
        {"13.5 % rounds to 14", 200, 173, 50, 0.5f, 0.75f, FieldCreation::NewField, 14, 0, 0, 0},
        {"efficiency 0: no amount", 240, 120, 50, 0.5f, 0, FieldCreation::NewField, 50, S, 0, 0},
        {"no root zone: no amount", 240, 120, 0, 0, 0.8f, FieldCreation::NewField, 0, 0, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        header.l1 = header.l2 = 1;
        header.initialRoot = c.root;
        header.mad = c.mad;
        header.efficiency = c.efficiency;
        useOrdinary();
        ctx.state.CurrentField = 3;
        FieldSummary& s = ctx.state.FieldSummaries[3];
        s.NextIrrigationDay = S - 30;
        s.NextCutDay = S + 5;
        s.IrrigationAmount = 99;
        SoilProfile soil{i16s({c.capacity, c.capacity}), i16s({c.content, c.content}), {}};
        std::filesystem::remove(t.folder.path() / "field3.dat");  // each case a slot without a field file
        ASSERT_TRUE(CreateFieldFile(ctx, soil, c.why));
        EXPECT_EQ(s.Depletion, c.depletion);
        EXPECT_EQ(s.Mad, c.mad);
        EXPECT_EQ(s.NextIrrigationDay, c.nextIrrigation);
        EXPECT_EQ(s.NextCutDay, c.nextCut);
        EXPECT_EQ(s.IrrigationAmount, c.amount);
    }
}

TEST_F(CreateTest, ResetRewritesTheFileWholeAndFieldCountFollowsTheSlot) {
    header.l1 = header.l2 = 1;
    useOrdinary();
    t.folder.write("FIELD2.DAT", std::vector<std::uint8_t>(600, 0xAB));  // a long season before the RESET
    ctx.state.CurrentField = 2;
    ctx.state.FieldCount = 5;
    SoilProfile soil{i16s({200, 200}), i16s({150, 150}), {}};
    ASSERT_TRUE(CreateFieldFile(ctx, soil, FieldCreation::Reset));
    EXPECT_EQ(ctx.state.FieldCount, 2);                     // the RESET puts its own count back afterwards
    EXPECT_EQ(ctx.folder().list("field2.dat").size(), 1u);  // the old file itself, written over
    auto file = OpenFieldFile(ctx, 2);
    ASSERT_TRUE(file);
    EXPECT_EQ(file->bytes().size(), 2 + 95 + 4 + 4 + 24 + 18 + 14u);
}

TEST_F(CreateTest, AFileThatCannotBeWrittenChangesNothing) {
    useOrdinary();
    ctx.state.CurrentField = 1;
    std::filesystem::create_directory(t.folder.path() /
                                      temporaryFileName("field1.dat"));  // the commit cannot write its copy
    ctx.state.FieldSummaries[1].LastUpdateDay = 17;
    t.messages.expectStartingWith("The file field1.dat could not be written", "FIELD:  FIELD1.DAT");
    SoilProfile soil{i16s({200, 200, 200}), i16s({150, 150, 150}), {}};
    EXPECT_FALSE(CreateFieldFile(ctx, soil, FieldCreation::NewField));
    EXPECT_FALSE(t.folder.has("field1.dat"));
    EXPECT_EQ(ctx.state.FieldSummaries[1].LastUpdateDay, 17);
    EXPECT_EQ(ctx.state.FieldCount, 0);
}

// A new field never takes the place of a field file its slot still holds (a status file emptied by a
// fault, a crash between a field file and its status record): the old file is kept first, as a harvested
// field's backup when its header reads, else under a name of the program's own; when it cannot be kept,
// nothing is written.
TEST_F(CreateTest, ANewFieldKeepsTheFileItsSlotHeldOrIsNotCreated) {
    struct FailKeeping : FileFaults {
        bool fails(SaveStep step, std::string_view name) override {
            return step == SaveStep::Write && name != "field1.dat";
        }
    };
    test::OrdinaryHeaderBytes held;
    held.fieldId = "Held";
    test::FieldImage sound;
    sound.header = held.bytes();
    sound.capacity = {200, 200, 200};
    sound.content = {150, 150, 150};
    sound.days = {{60, 0, 0.5f, 0, 4}};
    const std::vector<std::uint8_t> noField{'n', 'o', ' ', 'f', 'i', 'e', 'l', 'd'};
    struct Case {
        const char* what;
        std::vector<std::uint8_t> old;
        bool keepingFails;
        const char* keptAs;  // nothing: not kept, and no field created
        std::string message, title;
    } cases[] = {
        {"a field file: kept as a harvested field's backup", sound.bytes(), false, "held      _150706_ 1.dat",
         "The data folder already held a field file FIELD1.DAT of field Held, which is not on the field "
         "list. "
         "It was kept as " +
             (t.folder.path() / "held      _150706_ 1.dat").string() + " before the new field was written.",
         "Field File Kept"},
        {"a file that reads as no field: kept under a name of its own", noField, false, "field1_150706_1.old",
         "The data folder already held a file FIELD1.DAT that reads as no field. It was kept as " +
             (t.folder.path() / "field1_150706_1.old").string() + " before the new field was written.",
         "Field File Kept"},
        {"no room for the backup: nothing written", sound.bytes(), true, nullptr,
         "The data folder already holds a file FIELD1.DAT that is not on the field list, and it could "
         "not be kept as a backup: The file Held      _150706_ 1.dat could not be written (No space left on "
         "device); it was left as it was. The new field was not created; nothing was written.",
         "File Error"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        for (const auto& e : std::filesystem::directory_iterator(t.folder.path())) std::filesystem::remove(e);
        ASSERT_TRUE(CreateFieldSummaries(ctx));
        t.folder.write("FIELD1.DAT", c.old);
        FailKeeping faults;
        ctx.faults = c.keepingFails ? &faults : nullptr;
        useOrdinary();
        ctx.state.CurrentField = 1;
        ctx.state.FieldCount = 0;
        t.messages.expect(c.message, c.title);
        SoilProfile soil{i16s({200, 200, 200}), i16s({150, 150, 150}), {}};
        EXPECT_EQ(CreateFieldFile(ctx, soil, FieldCreation::NewField), c.keptAs != nullptr);
        EXPECT_TRUE(t.messages.allShown());
        ctx.faults = nullptr;
        if (c.keptAs) {
            EXPECT_EQ(t.folder.read(c.keptAs), c.old);
            EXPECT_NE(t.folder.read("FIELD1.DAT"), c.old);
            EXPECT_EQ(ctx.state.FieldCount, 1);
        } else {
            EXPECT_EQ(t.folder.read("FIELD1.DAT"), c.old);
            EXPECT_EQ(std::distance(std::filesystem::directory_iterator(t.folder.path()), {}), 3)
                << "stat.dat, updates.dat and the old file only";
            EXPECT_EQ(ctx.state.FieldCount, 0);
            EXPECT_EQ(ctx.state.FieldSummaries[1].LastUpdateDay, 0);
        }
    }
}

// "crop.dat" takes any finite root depth. One of 1e37 m would give the start day as much water as no
// real number holds, and the depth itself lies beyond any soil: the file is not made, since the readers
// would refuse it at once.
TEST_F(CreateTest, AFieldTheReadersWouldRefuseIsNotMade) {
    header.initialRoot = 1e37f;
    useOrdinary();
    ctx.state.CurrentField = 1;
    ctx.state.FieldSummaries[1].LastUpdateDay = 17;
    t.messages.expect(
        "The field North 40 would hold a value that is not a number, or one beyond any soil or crop. Nothing "
        "was saved.",
        "FIELD:  FIELD1.DAT");
    SoilProfile soil{i16s({200, 200, 200}), i16s({150, 150, 150}), {}};
    EXPECT_FALSE(CreateFieldFile(ctx, soil, FieldCreation::NewField));
    EXPECT_FALSE(t.folder.has("field1.dat"));
    EXPECT_EQ(ctx.state.FieldSummaries[1].LastUpdateDay, 17);
    EXPECT_EQ(ctx.state.FieldCount, 0);
}

// ---- Opening ----------------------------------------------------------------------------------------

TEST_F(FieldFileTest, OpeningAMissingFileNamesIt) {
    t.messages.expect(kMissing, "FIELD:  FIELD3.DAT");
    EXPECT_FALSE(OpenFieldFile(ctx, 3));
    EXPECT_FALSE(ctx.state.FileFound);

    t.folder.write("FIELD5.DAT", std::vector<std::uint8_t>(2 << 20, 0));  // no field file is this long
    t.messages.expect(kDamaged, "FIELD:  FIELD5.DAT");
    EXPECT_FALSE(OpenFieldFile(ctx, 5));

    t.folder.write("field12.dat", std::vector<std::uint8_t>(177, 0));  // as the creator spells it
    auto file = OpenFieldFile(ctx, 12);
    ASSERT_TRUE(file);
    EXPECT_TRUE(ctx.state.FileFound);
    EXPECT_EQ(file->name(), "FIELD12.DAT");
}

// ---- Reading ----------------------------------------------------------------------------------------

// An ordinary file of 3 layers and 11 records (day S + k holds SoilWater 100 + k), with a layer history
// of two rises and lists of every kind.
FieldImage ordinaryFixture() {
    FieldImage f;
    f.header = test::OrdinaryHeaderBytes{}.bytes();
    f.capacity = {200, 190, 180};
    f.content = {7, 8, 9};
    for (int k = 0; k <= 10; ++k)
        f.days.push_back({100.0f + k, 10.0f * k, 0.25f + 0.01f * k, 5.0f * k, k % 5});
    f.history = {{S + 3, {1, 2, 3}}, {S + 7, {4, 5, 6}}};
    f.leaching = {{S + 4, 3}, {S + 8, 2}};
    f.mad = {{S + 2, 60}};
    f.efficiency = {{S + 2, 0.6f}};
    f.waterReset = {{S + 6, 80}};
    f.rain = {{S + 5, 12}, {S + 9, 25}};
    f.irrigation = {{S + 6, 30}, {S + 8, 40}};
    return f;
}

struct ReadTest : FieldFileTest {
    SoilProfile soil;
    std::vector<DailyRecord> days{DailyRecord{}};
    FieldLists lists;
    FieldFile load(const FieldImage& image, const char* name = "FIELD1.DAT") {
        t.folder.write(name, image.bytes());
        auto file = OpenFieldFileNamed(ctx, name);
        EXPECT_TRUE(file);
        return std::move(*file);
    }
};

TEST_F(ReadTest, TheDayIsMovedIntoTheRecords) {
    FieldFile file = load(ordinaryFixture());
    struct Case {
        int asked, given, firstRecord;
    } cases[] = {{3, 3, 3}, {0, 0, 0}, {10, 10, 10}, {13, 10, 10}, {-5, 0, 0}, {40000, 10, 10}};
    for (const Case& c : cases) {
        DayNumber day = S + c.asked;
        ASSERT_TRUE(ReadFieldFile(ctx, file, day, soil, days, lists));
        EXPECT_EQ(day, S + c.given) << c.asked;
        ASSERT_EQ(days.size(), std::size_t(11 - c.firstRecord)) << c.asked;
        EXPECT_EQ(days[0].SoilWater, 100.0f + c.firstRecord);
        EXPECT_EQ(days.back().SoilWater, 110.0f);
    }
    EXPECT_EQ(ctx.state.CurrentFieldHeader.FieldId.text(), "North 40  ");
    EXPECT_EQ(soil.Capacity, i16s({200, 190, 180}));
    EXPECT_FALSE(ctx.state.VariableLayers);
}

TEST_F(ReadTest, LayerContentsOfTheDayFromTheHistory) {
    FieldFile file = load(ordinaryFixture());
    // Each entry holds the contents before its day's rise; the stored contents are those after the last.
    struct Case {
        int day;
        std::vector<int> content;
    } cases[] = {{0, {1, 2, 3}}, {2, {1, 2, 3}},  {3, {4, 5, 6}},  {6, {4, 5, 6}},
                 {7, {7, 8, 9}}, {10, {7, 8, 9}}, {-4, {1, 2, 3}}, {25, {7, 8, 9}}};
    for (const Case& c : cases) {
        DayNumber day = S + c.day;
        ASSERT_TRUE(ReadFieldFile(ctx, file, day, soil, days, lists));
        EXPECT_EQ(soil.Content, i16s(c.content)) << c.day;
        EXPECT_TRUE(lists.LayerHistory.entries.empty());
        EXPECT_FALSE(lists.LayerHistory.supplied);
    }
    DayNumber day = S;
    ASSERT_TRUE(ReadFieldFile(ctx, file, day, soil, days, lists, {.layerHistory = true}));
    EXPECT_EQ(soil.Content, i16s({7, 8, 9}));
    ASSERT_EQ(lists.LayerHistory.entries.size(), 2u);
    EXPECT_TRUE(lists.LayerHistory.supplied);
    EXPECT_EQ(lists.LayerHistory.entries[1], (LayerSnapshot{S + 7, {4, 5, 6}}));
}

TEST_F(ReadTest, ListsTotalsAndASkippedLeachingList) {
    FieldImage image = ordinaryFixture();
    image.leaching.clear();
    for (int i = 0; i < 40; ++i) image.leaching.push_back({S + i, i + 1});
    image.thickness = {0.3f, 0.3f, 0.6f, 0, 0, 0};
    FieldFile file = load(image);
    DayNumber day = S + 4;
    ASSERT_TRUE(ReadFieldFile(ctx, file, day, soil, days, lists));
    EXPECT_TRUE(lists.LeachingList.entries.empty());  // 240 bytes skipped ...
    EXPECT_FALSE(lists.LeachingList.supplied);
    EXPECT_EQ(lists.MadList.entries, (std::vector<EventRecord>{{S + 2, 60}}));  // ... to the right place
    EXPECT_EQ(lists.EfficiencyList.entries, (std::vector<EfficiencyRecord>{{S + 2, 0.6f}}));
    EXPECT_EQ(lists.WaterResetList.entries, (std::vector<EventRecord>{{S + 6, 80}}));
    EXPECT_EQ(lists.RainList.entries, (std::vector<EventRecord>{{S + 5, 12}, {S + 9, 25}}));
    EXPECT_EQ(lists.IrrigationList.entries, (std::vector<EventRecord>{{S + 6, 30}, {S + 8, 40}}));
    EXPECT_TRUE(lists.IrrigationList.supplied);
    EXPECT_EQ(ctx.state.TotalRainMm, 37.0f);  // the whole list, not only from the day on
    EXPECT_EQ(ctx.state.TotalIrrigationMm, 70.0f);
    EXPECT_TRUE(ctx.state.VariableLayers);
    EXPECT_EQ(soil.LayerThickness[2], 0.6f);

    ASSERT_TRUE(ReadFieldFile(ctx, file, day, soil, days, lists, {.leaching = true}));
    ASSERT_EQ(lists.LeachingList.entries.size(), 40u);
    EXPECT_EQ(lists.LeachingList.entries[39], (EventRecord{S + 39, 40}));
}

TEST_F(ReadTest, ANewFileReadsAsOneRecordAndEmptyLists) {
    ctx.state.CurrentFieldHeader = FieldHeader::decode(test::OrdinaryHeaderBytes{}.bytes());
    ctx.state.CurrentField = 1;
    ASSERT_TRUE(
        CreateFieldFile(ctx, {i16s({200, 200, 200}), i16s({100, 100, 100}), {}}, FieldCreation::NewField));
    auto file = OpenFieldFile(ctx, 1);
    ASSERT_TRUE(file);
    lists.RainList.replaceWith({{S, 5}});
    ctx.state.TotalRainMm = 9;
    DayNumber day = S + 30;
    ASSERT_TRUE(ReadFieldFile(ctx, *file, day, soil, days, lists, {.leaching = true, .layerHistory = true}));
    EXPECT_EQ(day, S);
    ASSERT_EQ(days.size(), 1u);
    EXPECT_EQ(days[0].DaysSinceWetting, 4);
    for (bool supplied : {lists.LayerHistory.supplied, lists.LeachingList.supplied, lists.MadList.supplied,
                          lists.EfficiencyList.supplied, lists.WaterResetList.supplied,
                          lists.RainList.supplied, lists.IrrigationList.supplied})
        EXPECT_FALSE(supplied);
    EXPECT_TRUE(lists.RainList.entries.empty());
    EXPECT_EQ(ctx.state.TotalRainMm, 0.0f);
    EXPECT_EQ(ctx.state.TotalIrrigationMm, 0.0f);
}

FieldImage hayFixture() {
    FieldImage f;
    f.hay = true;
    f.header = test::HayHeaderBytes{}.bytes();
    f.capacity = {200, 190, 180};
    f.content = {150, 140, 130};
    for (int k = 0; k <= 6; ++k) f.days.push_back({90.0f + k, 20.0f * k, 0.8f, 4.0f * k, 1});
    f.rain = {{G + 2, 10}};
    f.cuts = {{G + 3, 1}, {G + 5, 2}};
    f.irrigation = {{G + 4, 25}};
    return f;
}

TEST_F(ReadTest, HayFileWithItsCutList) {
    FieldFile file = load(hayFixture());
    DayNumber day = G + 2;
    ASSERT_TRUE(ReadHayFieldFile(ctx, file, day, soil, days, lists));
    EXPECT_EQ(ctx.state.CurrentHayHeader.GrowthOnsetDay, G);
    EXPECT_EQ(ctx.state.CurrentHayHeader.CriticalMad, 70);
    ASSERT_EQ(days.size(), 5u);
    EXPECT_EQ(days[0].SoilWater, 92.0f);
    EXPECT_EQ(lists.CutList.entries, (std::vector<EventRecord>{{G + 3, 1}, {G + 5, 2}}));
    EXPECT_EQ(lists.IrrigationList.entries, (std::vector<EventRecord>{{G + 4, 25}}));
    EXPECT_EQ(ctx.state.TotalIrrigationMm, 25.0f);
}

// Ways a field file can be damaged; each must be reported and change nothing.
std::vector<std::pair<const char*, std::vector<std::uint8_t>>> damagedVersions(const FieldImage& good,
                                                                               bool hay) {
    const auto bytes = good.bytes();
    const std::size_t countsAt = (hay ? 153 : 125) + 4 + 4 + 18 * good.days.size();
    std::vector<std::pair<const char*, std::vector<std::uint8_t>>> out;
    out.push_back({"cut inside the header", {bytes.begin(), bytes.begin() + 50}});
    out.push_back(
        {"cut inside the daily records", {bytes.begin(), bytes.begin() + std::ptrdiff_t(countsAt - 20)}});
    out.push_back({"cut inside the last list", {bytes.begin(), bytes.end() - 1}});
    auto patched = [&](std::size_t at, int value) {
        auto b = bytes;
        b[at] = std::uint8_t(value & 0xFF);
        b[at + 1] = std::uint8_t((value >> 8) & 0xFF);
        return b;
    };
    out.push_back({"a count past the end", patched(countsAt + 10, 30000)});
    out.push_back({"a negative count", patched(countsAt + 2, -1)});
    out.push_back({"a negative LastDayIndex", patched(0, -1)});
    out.push_back({"a negative LastContentLayer", patched(2 + 27, -3)});
    auto huge = patched(0, 2000);  // records past the 32767-byte limit, in a file long enough to hold them
    huge.resize(40000, 0);
    out.push_back({"records beyond 32767 bytes", huge});

    // Days outside the calendar (years 1 to 9999), as a damaged file can hold them.
    auto patched32 = [&](std::size_t at, std::int64_t value) {
        auto b = bytes;
        for (int i = 0; i < 4; ++i) b[at + i] = std::uint8_t((std::uint64_t(value) >> (8 * i)) & 0xFF);
        return b;
    };
    const std::size_t startAt = 2 + (hay ? 33 : 29);
    out.push_back(
        {"the lowest 32-bit start day", patched32(startAt, std::numeric_limits<std::int32_t>::min())});
    out.push_back(
        {"the highest 32-bit start day", patched32(startAt, std::numeric_limits<std::int32_t>::max())});
    out.push_back({"a start day of 0", patched32(startAt, 0)});
    out.push_back({"a start day in year 0 (12-31-0000)", patched32(startAt, 306)});
    out.push_back({"a start day in year 10000 (01-01-10000)", patched32(startAt, 3652366)});
    // The start day is 12-31-9999 less the records' count plus one: the last record falls in year 10000.
    out.push_back({"the last record's day in year 10000",
                   patched32(startAt, 3652365 - std::int64_t(good.days.size()) + 2)});
    if (hay) out.push_back({"a next cutting day below 0", patched32(2 + 29, -5)});

    // Reals that are no numbers, or that no soil or crop has: over a season run they would overflow.
    auto patchedReal = [&](std::size_t at, float value) {
        return patched32(at, std::bit_cast<std::uint32_t>(value));
    };
    const float nan = std::numeric_limits<float>::quiet_NaN(), inf = std::numeric_limits<float>::infinity();
    const std::size_t rootAt = 2 + 37, efficiencyAt = 2 + (hay ? 111 : 83);
    const auto layout = FieldLayout::parse(bytes, hay ? FieldKind::Hay : FieldKind::Ordinary);
    const std::size_t thicknessAt = std::size_t(layout->thicknessOffset()),
                      firstRecordAt = std::size_t(layout->daysOffset());
    out.push_back({"a root depth that is no number", patchedReal(rootAt, nan)});
    out.push_back({"a root depth of 1000 m", patchedReal(rootAt, 1000)});
    out.push_back({"a negative root depth", patchedReal(rootAt, -0.5f)});
    out.push_back({"an infinite efficiency", patchedReal(efficiencyAt, inf)});
    out.push_back({"an efficiency of 5000 %", patchedReal(efficiencyAt, 50)});
    out.push_back({"a layer thickness that is no number", patchedReal(thicknessAt, nan)});
    out.push_back({"a day's soil water that is no number", patchedReal(firstRecordAt, nan)});
    out.push_back({"a day's reference ET that is infinite", patchedReal(firstRecordAt + 12, -inf)});
    out.push_back({"a day's soil water below none", patchedReal(firstRecordAt, -5)});
    out.push_back({hay ? "a day's crop coefficient of -9e36" : "a day's root depth of -9e36",
                   patchedReal(firstRecordAt + 8, -9e36f)});
    {
        FieldImage g = good;
        g.irrigation.at(0).day = std::numeric_limits<std::int32_t>::min();
        out.push_back({"an irrigation on the lowest 32-bit day", g.bytes()});
    }
    return out;
}

TEST_F(ReadTest, DamagedFilesOfBothKindsChangeNothing) {
    for (bool hay : {false, true}) {
        for (const auto& [what, bytes] : damagedVersions(hay ? hayFixture() : ordinaryFixture(), hay)) {
            SCOPED_TRACE(std::string(hay ? "hay, " : "ordinary, ") + what);
            ctx.state.CurrentFieldHeader.Mad = 33;
            ctx.state.CurrentHayHeader.Mad = 33;
            ctx.state.TotalRainMm = 5;
            soil = {i16s({1}), i16s({2}), {}};
            days.assign(2, DailyRecord{1, 1, 1, 1, 1});
            lists.RainList.replaceWith({{S, 5}});
            FieldFile file = FieldFile::fromImage(ctx, "FIELD4.DAT", bytes);
            DayNumber day = S + 3;
            t.messages.expect(kDamaged, "FIELD:  FIELD4.DAT");
            EXPECT_FALSE(hay ? ReadHayFieldFile(ctx, file, day, soil, days, lists)
                             : ReadFieldFile(ctx, file, day, soil, days, lists));
            EXPECT_EQ(day, S + 3);
            EXPECT_EQ(ctx.state.CurrentFieldHeader.Mad, 33);
            EXPECT_EQ(ctx.state.CurrentHayHeader.Mad, 33);
            EXPECT_EQ(ctx.state.TotalRainMm, 5.0f);
            EXPECT_EQ(soil.Content, i16s({2}));
            EXPECT_EQ(days.size(), 2u);
            EXPECT_EQ(lists.RainList.entries.size(), 1u);

            // A writer refuses it as well, and the image stays as it was.
            ctx.state.CurrentFieldHeader = FieldHeader::decode(test::OrdinaryHeaderBytes{}.bytes());
            ctx.state.CurrentHayHeader = HayFieldHeader::decode(test::HayHeaderBytes{}.bytes());
            if (bytes.size() > 32767) {
                t.messages.expectStartingWith("The field ",
                                              "FIELD:  FIELD4.DAT");  // longer than a field file can be
            } else {
                t.messages.expect(kDamaged, "FIELD:  FIELD4.DAT");
            }
            EXPECT_FALSE(hay ? WriteHayFieldFile(ctx, file, day, soil, days, lists)
                             : WriteFieldFile(ctx, file, day, soil, days, lists));
            EXPECT_FALSE(file.changed());
            file.discard();
        }
    }
}

TEST_F(ReadTest, AnOpenFileReadsBackWhatWasWrittenIntoIt) {
    // Readers and writers of one open file share its layout: each change of the image must renew it.
    FieldFile file = load(ordinaryFixture());
    DayNumber day = S + 10;
    ASSERT_TRUE(ReadFieldFile(ctx, file, day, soil, days, lists));
    std::vector<DailyRecord> more{DailyRecord{}};
    for (int k = 1; k <= 5; ++k) more.push_back({120.0f + k, 0, 0.3f, 0, 1});
    lists.clear();
    lists.IrrigationList.replaceWith({{S + 12, 33}});
    ASSERT_TRUE(WriteFieldFile(ctx, file, S + 11, soil, more, lists));
    day = S + 10;
    ASSERT_TRUE(ReadFieldFile(ctx, file, day, soil, days, lists, {.leaching = true}));
    ASSERT_EQ(days.size(), 6u);
    EXPECT_EQ(days.back().SoilWater, 125.0f);
    EXPECT_EQ(lists.IrrigationList.entries, (std::vector<EventRecord>{{S + 12, 33}}));
    EXPECT_EQ(lists.LeachingList.entries, (std::vector<EventRecord>{{S + 4, 3}, {S + 8, 2}}));

    FieldLists entries;
    entries.RainList.replaceWith({{S + 13, 7}});
    ASSERT_TRUE(WriteEntryLists(ctx, file, FieldKind::Ordinary, entries));
    ASSERT_TRUE(ReadFieldFile(ctx, file, day, soil, days, lists));
    EXPECT_EQ(lists.RainList.entries, (std::vector<EventRecord>{{S + 13, 7}}));
    EXPECT_EQ(lists.IrrigationList.entries, (std::vector<EventRecord>{{S + 12, 33}}));

    // Read as the other kind, the bytes are what they are to a file opened afresh: no hay field.
    t.messages.expect(kDamaged, "FIELD:  FIELD1.DAT");
    EXPECT_FALSE(ReadHayFieldFile(ctx, file, day, soil, days, lists));
    ASSERT_TRUE(file.close());
    auto again = OpenFieldFileNamed(ctx, "FIELD1.DAT");
    ASSERT_TRUE(again);
    t.messages.expect(kDamaged, "FIELD:  FIELD1.DAT");
    EXPECT_FALSE(ReadHayFieldFile(ctx, *again, day, soil, days, lists));
}

// ---- Committing ---------------------------------------------------------------------------------------

TEST_F(ReadTest, AFailedCommitKeepsTheOldFile) {
    const auto old = ordinaryFixture().bytes();
    FieldFile file = load(ordinaryFixture());
    DayNumber day = S;
    ASSERT_TRUE(ReadFieldFile(ctx, file, day, soil, days, lists));
    lists.IrrigationList.replaceWith({{S + 6, 30}, {S + 8, 40}, {S + 9, 20}});
    ASSERT_TRUE(WriteFieldFile(ctx, file, day, soil, {DailyRecord{}}, lists));
    ASSERT_TRUE(file.changed());
    std::filesystem::create_directory(t.folder.path() /
                                      temporaryFileName("field1.dat"));  // the copy cannot be written
    t.messages.expectStartingWith("The file FIELD1.DAT could not be written", "FIELD:  FIELD1.DAT");
    EXPECT_FALSE(file.close());
    EXPECT_EQ(t.folder.read("FIELD1.DAT"), old);
}

TEST_F(ReadTest, OnlyAChangedImageIsCommitted) {
    FieldFile file = load(ordinaryFixture());
    DayNumber day = S;
    ASSERT_TRUE(ReadFieldFile(ctx, file, day, soil, days, lists, {.layerHistory = true}));
    // The same header and layers written back change no byte, so close() writes nothing (and cannot fail).
    ASSERT_TRUE(WriteFieldFile(ctx, file, day, soil, {DailyRecord{}}, lists));
    EXPECT_FALSE(file.changed());
    std::filesystem::create_directory(t.folder.path() / temporaryFileName("field1.dat"));
    EXPECT_TRUE(file.close());
}

TEST_F(ReadTest, TheLastOwnerCommitsOnItsWayOut) {
    {
        FieldFile file = load(ordinaryFixture());
        ctx.state.CurrentFieldHeader = FieldHeader::decode(test::OrdinaryHeaderBytes{}.bytes());
        ctx.state.CurrentFieldHeader.Mad = 65;
        ASSERT_TRUE(WriteFieldHeader(ctx, file, FieldKind::Ordinary));
        FieldFile moved = std::move(file);
        EXPECT_FALSE(file.isOpen());
    }
    FieldImage want = ordinaryFixture();
    test::OrdinaryHeaderBytes h;
    h.mad = 65;
    want.header = h.bytes();
    EXPECT_EQ(t.folder.read("FIELD1.DAT"), want.bytes());  // only the header changed
}

}  // namespace
}  // namespace pelvane
