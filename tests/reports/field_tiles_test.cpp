// The field tiles' records and texts: the alarm colours, the bar and its figures, the orders the tiles
// of a set are made in, the sort passes and their keys, and the paging through sets.
#include "reports/field_tiles.h"

#include <gtest/gtest.h>

#include "core/state.h"
#include "reports/report_fixtures.h"

namespace pelvane {
namespace {

FieldTile tile(const char* id, const char* crop, float depletion = 40, float mad = 50) {
    FieldTile t;
    t.FieldId = codec::FixedText<10>::of(id);
    t.CropName = codec::FixedText<13>::of(crop);
    t.Depletion = depletion;
    t.Mad = mad;
    t.RemainingWater = 100 - depletion;
    return t;
}

TEST(FieldTileTexts, AlarmColours) {
    struct Case {
        float depletion;
        TileAlarm alarm;
    } cases[] = {
        {50, TileAlarm::None}, {50.5f, TileAlarm::Yellow}, {60, TileAlarm::Yellow}, {61, TileAlarm::Red}};
    for (const Case& c : cases)
        EXPECT_EQ(tileTexts(tile("A", "corn", c.depletion)).alarm, c.alarm) << c.depletion;
    FieldTile unknown = tile("A", "corn");
    unknown.Depletion.reset();
    EXPECT_EQ(tileTexts(unknown).alarm, TileAlarm::None);
}

TEST(FieldTileTexts, BarAndFigures) {
    FieldTile t = tile("north 40", "Field corn", 35);
    t.FieldNumber = 7;
    TileTexts x = tileTexts(t);
    EXPECT_EQ(x.caption, "ID: north 40   -- Field corn   ");
    EXPECT_EQ(x.fieldNumber, "7");
    EXPECT_EQ(x.mad, "MAD:  50.0%");
    EXPECT_EQ(x.depletion, "Depletion:  35.0%");
    EXPECT_EQ(x.water, "65%");
    EXPECT_EQ(x.bar, 65);
    t.RemainingWater = 99.5f;
    x = tileTexts(t);
    EXPECT_EQ(x.bar, 100);
    EXPECT_EQ(x.water, "100%");
    t.RemainingWater = -3;
    x = tileTexts(t);
    EXPECT_EQ(x.bar, 0);
    EXPECT_EQ(x.water, "-3%");
    // Without a figure (no file read, or a root zone without capacity): an empty bar and dashes.
    t.RemainingWater.reset();
    t.Depletion.reset();
    x = tileTexts(t);
    EXPECT_EQ(x.bar, 0);
    EXPECT_EQ(x.water, "--%");
    EXPECT_EQ(x.depletion, "Depletion:  ---%");
}

TEST(FieldTileRecord, FromTheTileDayOrTheStatus) {
    FieldCopy f = test::ordinaryCopy();
    f.days.erase(f.days.begin(), f.days.begin() + 3);  // read from the fourth day: 55 mm, root 0.32 m
    FieldSummary s;
    s.FieldId = f.header.FieldId;
    s.CropName = f.header.CropName;
    s.Mad = 45;
    s.Depletion = 12;
    s.IrrigationAmount = 30;
    s.NextIrrigationDay = MakeDayNumber(7, 20, 2006);
    FieldTile t = fieldTile(3, s, &f);
    EXPECT_EQ(t.FieldNumber, 3);
    EXPECT_EQ(t.Mad, 45);
    EXPECT_EQ(t.PlantedOn, MakeDayNumber(5, 1, 2006));
    EXPECT_EQ(t.NextIrrigationOn, s.NextIrrigationDay);
    // 0.32 m of the 167 mm/m layer and the 150 mm/m one: 0.3048 x 167 + 0.0152 x 150 = 53.18 mm.
    ASSERT_TRUE(t.RemainingWater);
    EXPECT_NEAR(*t.RemainingWater, 55 / 53.1816 * 100, 1e-3);
    EXPECT_EQ(t.Depletion, -3.0f);
    // A root zone without capacity: no share of it, nothing divided by it.
    FieldCopy dry = f;
    dry.soil.Capacity = {0, 0};
    t = fieldTile(3, s, &dry);
    EXPECT_FALSE(t.RemainingWater);
    EXPECT_FALSE(t.Depletion);
    EXPECT_EQ(tileTexts(t).bar, 0);
    // Without a file: the stored status, an empty bar.
    t = fieldTile(3, s, nullptr);
    EXPECT_EQ(t.Depletion, 12.0f);
    EXPECT_FALSE(t.RemainingWater);
    EXPECT_EQ(t.PlantedOn, 0);
    // The codes' days: before every real date, the harvest and not-required codes first.
    s.IrrigationAmount = -2;
    EXPECT_EQ(fieldTile(3, s, nullptr).NextIrrigationOn, MakeDayNumber(1, 1, 1901));
    s.IrrigationAmount = -1;
    EXPECT_EQ(fieldTile(3, s, nullptr).NextIrrigationOn, MakeDayNumber(1, 1, 1901));
    s.IrrigationAmount = 0;
    EXPECT_EQ(fieldTile(3, s, nullptr).NextIrrigationOn, MakeDayNumber(2, 2, 1902));
}

TEST(FieldTileSets, CreationOrders) {
    using V = std::vector<int>;
    EXPECT_EQ(tileCreationOrder(4), (V{4, 2, 3, 1}));
    EXPECT_EQ(tileCreationOrder(6), (V{6, 4, 2, 5, 3, 1}));
    EXPECT_EQ(tileCreationOrder(8), (V{8, 6, 4, 2, 7, 5, 3, 1}));
    EXPECT_EQ(tileCreationOrder(9), (V{9, 6, 3, 8, 5, 2, 7, 4, 1}));
    EXPECT_EQ(tileCreationOrder(12), (V{12, 9, 6, 3, 11, 8, 5, 2, 10, 7, 4, 1}));
    EXPECT_EQ(tileCreationOrder(15), (V{15, 12, 9, 6, 3, 14, 11, 8, 5, 2, 13, 10, 7, 4, 1}));
    EXPECT_EQ(tileCreationOrder(16), (V{16, 12, 8, 4, 15, 11, 7, 3, 14, 10, 6, 2, 13, 9, 5, 1}));
    for (int n : {1, 2, 3, 5, 7, 10, 11, 13, 14}) {
        V down;
        for (int p = n; p >= 1; --p) down.push_back(p);
        EXPECT_EQ(tileCreationOrder(n), down) << n;
    }
    EXPECT_EQ(tileGridColumns(4), 2);
    EXPECT_EQ(tileGridColumns(12), 3);
    EXPECT_EQ(tileGridColumns(16), 4);
}

TEST(FieldTileSort, GapSequences) {
    using V = std::vector<int>;
    EXPECT_EQ(tileSortGaps(4), (V{2, 1}));
    EXPECT_EQ(tileSortGaps(5), (V{3, 2, 1}));
    EXPECT_EQ(tileSortGaps(7), (V{4, 2, 1}));
    EXPECT_EQ(tileSortGaps(8), (V{4, 2, 1}));
    EXPECT_EQ(tileSortGaps(9), (V{5, 2, 1}));
    EXPECT_EQ(tileSortGaps(1), (V{1}));
}

// A farm of mixed crops and prediction codes, records 1..5.
std::vector<FieldTile> mixedFarm() {
    std::vector<FieldTile> tiles(1);
    auto add = [&](const char* id, const char* crop, DayNumber planted, DayNumber next) {
        FieldTile t = tile(id, crop);
        t.FieldNumber = std::int16_t(tiles.size());
        t.PlantedOn = planted;
        t.NextIrrigationOn = next;
        tiles.push_back(t);
    };
    add("north", "corn", MakeDayNumber(5, 1, 2006), MakeDayNumber(7, 20, 2006));
    add("Abc", "Cotton", MakeDayNumber(4, 15, 2006), noDataYetDay());
    add("hay 1", "@Alfalfa", MakeDayNumber(3, 1, 2006), harvestOrNotRequiredDay());
    add("West", "corn", MakeDayNumber(5, 1, 2031), MakeDayNumber(8, 2, 2031));  // a year past 2029
    add("East", "Potatoes", MakeDayNumber(4, 20, 2006), MakeDayNumber(7, 18, 2006));
    return tiles;
}

std::vector<int> slots(const std::vector<FieldTile>& tiles) {
    std::vector<int> out;
    for (std::size_t i = 1; i < tiles.size(); ++i) out.push_back(tiles[i].FieldNumber);
    return out;
}

TEST(FieldTileSort, EachKey) {
    using V = std::vector<int>;
    struct Case {
        const char* key;
        V order;
    } cases[] = {{"Date", {3, 2, 5, 1, 4}},
                 {"Crop",
                  {3, 2, 5, 4,
                   1}},  // "@" first, capitals before small letters; the two corns as the passes leave them
                 {"Field", {2, 5, 4, 3, 1}},
                 {"IrrDate", {3, 2, 5, 1, 4}},
                 {"Other", {1, 2, 3, 4, 5}}};
    for (const Case& c : cases) {
        auto tiles = mixedFarm();
        SortFieldTiles(tiles, c.key);
        EXPECT_EQ(slots(tiles), c.order) << c.key;
    }
}

TEST(FieldTileSort, EqualKeysEndWhereThePassesLeaveThem) {
    // B1, B2, A: the gap-2 pass swaps B1 with A, and nothing moves B2 back behind B1.
    std::vector<FieldTile> tiles(1);
    for (const char* crop : {"B", "B", "A"}) {
        FieldTile t = tile("x", crop);
        t.FieldNumber = std::int16_t(tiles.size());
        tiles.push_back(t);
    }
    SortFieldTiles(tiles, "Crop");
    EXPECT_EQ(slots(tiles), (std::vector<int>{3, 2, 1}));
}

TEST(FieldTileSets, PagingWithItsMessages) {
    ProgramState st;
    st.FieldsPerSet = 12;
    st.FirstFieldShown = 1;
    st.LastFieldShown = 12;
    EXPECT_EQ(priorFieldSet(st, 14), "You're already displaying your first  12 fields.");
    EXPECT_FALSE(nextFieldSet(st, 14));
    EXPECT_EQ(st.FirstFieldShown, 13);
    EXPECT_EQ(st.LastFieldShown, 14);
    EXPECT_EQ(nextFieldSet(st, 14), "You've displayed all your fields.  You have  14 fields planted.");
    EXPECT_EQ(st.FirstFieldShown, 13);
    EXPECT_FALSE(priorFieldSet(st, 14));
    EXPECT_EQ(st.FirstFieldShown, 1);
    EXPECT_EQ(st.LastFieldShown, 12);
    st.LastFieldShown = 5;
    EXPECT_EQ(priorFieldSet(st, 5), "You're already displaying your first  5 fields.");
    EXPECT_TRUE(nextFieldSet(st, 5));
}

}  // namespace
}  // namespace pelvane
