/*
 * Checks the byte form of the field file's headers, records and list entries, and the offsets at
 * which the parts of a file begin. Expected bytes come from the fixture builders, independent of
 * the encoders, so an encoder and decoder that agree on a wrong order still fail. The later tests
 * cover the view that lets both header kinds be used under shared names, and the layout computed
 * from a complete image.
 */
#include "core/field_records.h"

#include <gtest/gtest.h>

#include <utility>

#include "core/field_bytes.h"

namespace pelvane {
namespace {

using test::ByteBuilder;

// Brings encoded results into the vector type the fixtures return, so that the two can be compared
// with ==.
std::vector<std::uint8_t> asVector(const auto& a) {
    return {a.begin(), a.end()};
}

TEST(FieldRecords, OrdinaryHeaderIs95BytesInItsOrder) {
    test::OrdinaryHeaderBytes want;
    want.fieldId = "North";  // five letters, then five blanks
    FieldHeader h;
    h.FieldId.assign("North");
    h.CropName.assign("Corn");
    h.StationNumber.assign("07");
    h.LastCapacityLayer = 2;
    h.LastContentLayer = 2;
    h.PlantingDay = 732800;
    h.InitialRootDepth = 0.25f;
    h.MaxRootDepth = 1.2f;
    h.UpperCutoffTemp = 30;
    h.BaseTemp = 10;
    h.MaxRootGdd = 700;
    h.SeasonDays = 150;
    h.SeasonGdd = 1500;
    // Seven coefficients with different values from index 1 on, so a shifted or swapped element
    // changes the bytes.
    h.KcCoefficient = {0, 1.1f, 0.05f, -0.12f, 0.02f, 0.01f, -0.01f};
    h.Mad = 50;
    h.Efficiency = 0.75f;
    h.CapacityInterval = 0.25f;
    h.ContentInterval = 0.25f;

    const auto bytes = want.bytes();
    ASSERT_EQ(bytes.size(), 95u);
    // Fields not named in the fixture here rely on its defaults: every value assigned above must
    // equal the default of OrdinaryHeaderBytes, except the field id set at the top.
    EXPECT_EQ(asVector(h.encode()), bytes);
    EXPECT_EQ(std::string(bytes.begin(), bytes.begin() + 10), "North     ");

    FieldHeader back = FieldHeader::decode(bytes);
    // text() keeps the blanks that fill the field to 10 characters, while trimmed() drops them.
    EXPECT_EQ(back.FieldId.text(), "North     ");
    EXPECT_EQ(back.CropName.trimmed(), "Corn");
    EXPECT_EQ(back.PlantingDay, 732800);
    EXPECT_EQ(back.KcCoefficient[3], -0.12f);
    EXPECT_EQ(back.Mad, 50);
    EXPECT_EQ(back.ContentInterval, 0.25f);
    // Encoding the decoded header again covers the fields that have no check of their own.
    EXPECT_EQ(asVector(back.encode()), bytes);
}

TEST(FieldRecords, HayHeaderIs123BytesInItsOrder) {
    test::HayHeaderBytes want;
    want.nextCutDay = 732850;
    HayFieldHeader h;
    h.FieldId.assign("Hay East");
    h.CropName.assign("@Alfalfa");
    h.StationNumber.assign("12");
    h.LastCapacityLayer = 2;
    h.LastContentLayer = 2;
    h.NextCutDay = 732850;
    h.GrowthOnsetDay = 732780;
    h.RootDepth = 0.5f;
    h.UpperCutoffTemp = 30;
    h.BaseTemp = 5;
    h.CuttingGdd = 400;
    h.SeasonDays = 180;
    h.FieldDryingDays = 3;
    // The order of these pointers is the order of the 13 values in the file. A new or moved curve
    // member has to be placed here at its position in the bytes.
    float* curve[] = {&h.RhCurveA,     &h.RhCurveM,        &h.WindCurveA, &h.WindCurveM,  &h.KcShapeIntercept,
                      &h.KcShapeSlope, &h.KcShapeExponent, &h.PeakKcDry,  &h.PeakKcHumid, &h.PeakKcWindy,
                      &h.BaseKcDry,    &h.BaseKcHumid,     &h.BaseKcWindy};
    for (int i = 0; i < 13; ++i) *curve[i] = want.curve[i];
    h.Mad = 45;
    h.CriticalMad = 70;
    h.Efficiency = 0.8f;
    h.CapacityInterval = 0.25f;
    h.ContentInterval = 0.25f;

    const auto bytes = want.bytes();
    ASSERT_EQ(bytes.size(), 123u);
    EXPECT_EQ(asVector(h.encode()), bytes);
    HayFieldHeader back = HayFieldHeader::decode(bytes);
    EXPECT_EQ(back.GrowthOnsetDay, 732780);
    EXPECT_EQ(back.NextCutDay, 732850);
    EXPECT_EQ(back.FieldDryingDays, 3);
    // The last of the 13 curve values; if decoding lost or repeated one before it, this one would
    // be off.
    EXPECT_EQ(back.BaseKcWindy, 0.5f);
    EXPECT_EQ(back.CriticalMad, 70);
    EXPECT_EQ(asVector(back.encode()), bytes);
}

TEST(FieldRecords, DailyRecordAndListEntries) {
    // Four floats and one 16-bit integer make 18 bytes, with no padding between or after them. The
    // offsets of everything behind the daily records depend on that size.
    DailyRecord d{101.5f, 345.25f, 0.75f, 88.5f, 4};
    auto dBytes = ByteBuilder().f32(101.5f).f32(345.25f).f32(0.75f).f32(88.5f).i16(4).bytes();
    EXPECT_EQ(asVector(d.encode()), dBytes);
    EXPECT_EQ(DailyRecord::decode(dBytes), d);

    // The negative value shows that the 16-bit field keeps its sign in both directions.
    EventRecord e{732810, -2};
    auto eBytes = ByteBuilder().i32(732810).i16(-2).bytes();
    EXPECT_EQ(asVector(e.encode()), eBytes);
    EXPECT_EQ(EventRecord::decode(eBytes), e);

    // An efficiency entry holds a float where an event holds a 16-bit value, so it takes 8 bytes
    // and not 6.
    EfficiencyRecord f{732811, 0.65f};
    auto fBytes = ByteBuilder().i32(732811).f32(0.65f).bytes();
    EXPECT_EQ(asVector(f.encode()), fBytes);
    EXPECT_EQ(EfficiencyRecord::decode(fBytes), f);

    // A snapshot holds exactly LastContentLayer + 1 contents.
    LayerSnapshot s{732812, {120, 110, 100}};
    auto sBytes = ByteBuilder().i32(732812).i16(120).i16(110).i16(100).bytes();
    // The argument is the last layer index, not a count: 4 bytes for the day and 3 x 2 for the
    // layers 0 to 2 give 10.
    ASSERT_EQ(LayerSnapshot::sizeFor(2), sBytes.size());
    std::vector<std::uint8_t> out(sBytes.size());
    s.put(out, 0, 2);
    EXPECT_EQ(out, sBytes);
    EXPECT_EQ(LayerSnapshot::get(sBytes, 0, 2), s);
    LayerSnapshot shortOne{732812, {120}};
    // out still holds 110 and 100 from the full snapshot. Layers without a value must be
    // overwritten with 0, since otherwise those old contents would remain.
    shortOne.put(out, 0, 2);
    EXPECT_EQ(out, ByteBuilder().i32(732812).i16(120).i16(0).i16(0).bytes());
}

// The shared view names, for each kind, the member the kind keeps under its own name; every member the
// view gives is distinct in the fixtures, so a view that picked a wrong one shows.
TEST(FieldRecords, SharedHeaderViewOfEachKind) {
    FieldHeader o = FieldHeader::decode(test::OrdinaryHeaderBytes{}.bytes());
    // as_const selects the read-only view of the header.
    const ConstSharedHeader ov = sharedHeader(std::as_const(o));
    // Addresses are compared, not values: the view has to refer to the header's own members, and a
    // copy with the same value would fail.
    EXPECT_EQ(&ov.StartDay, &o.PlantingDay);
    EXPECT_EQ(&ov.StartRootDepth, &o.InitialRootDepth);
    EXPECT_EQ(&ov.MaxRootDepth, &o.MaxRootDepth);
    EXPECT_EQ(&ov.GddLimit, &o.MaxRootGdd);
    EXPECT_EQ(&ov.SeasonDays, &o.SeasonDays);
    EXPECT_EQ(&ov.Mad, &o.Mad);
    EXPECT_EQ(&ov.UpperCutoffTemp, &o.UpperCutoffTemp);
    EXPECT_EQ(&ov.BaseTemp, &o.BaseTemp);
    EXPECT_EQ(&ov.Efficiency, &o.Efficiency);
    EXPECT_EQ(&ov.CapacityInterval, &o.CapacityInterval);
    EXPECT_EQ(&ov.ContentInterval, &o.ContentInterval);
    EXPECT_EQ(&ov.LastCapacityLayer, &o.LastCapacityLayer);
    EXPECT_EQ(&ov.LastContentLayer, &o.LastContentLayer);

    HayFieldHeader h = HayFieldHeader::decode(test::HayHeaderBytes{}.bytes());
    const SharedHeader hv = sharedHeader(h);
    EXPECT_EQ(&hv.StartDay, &h.GrowthOnsetDay);
    // The hay kind has a single root depth, so both depth names refer to it, and a write through
    // one is seen through the other.
    EXPECT_EQ(&hv.StartRootDepth, &h.RootDepth);
    EXPECT_EQ(&hv.MaxRootDepth, &h.RootDepth);
    EXPECT_EQ(&hv.GddLimit, &h.CuttingGdd);
    EXPECT_EQ(&hv.SeasonDays, &h.SeasonDays);
    EXPECT_EQ(&hv.Mad, &h.Mad);
    EXPECT_EQ(&hv.UpperCutoffTemp, &h.UpperCutoffTemp);
    EXPECT_EQ(&hv.BaseTemp, &h.BaseTemp);
    EXPECT_EQ(&hv.Efficiency, &h.Efficiency);
    EXPECT_EQ(&hv.CapacityInterval, &h.CapacityInterval);
    EXPECT_EQ(&hv.ContentInterval, &h.ContentInterval);
    // The view object is const, but its members are references, so the header behind them can
    // still be changed.
    hv.Mad = 61;  // written through the view
    EXPECT_EQ(h.Mad, 61);
}

TEST(FieldLayout, OffsetsOfBothKinds) {
    test::FieldImage img;
    img.header = test::OrdinaryHeaderBytes{}.bytes();
    img.capacity = {200, 200, 200};
    img.content = {150, 150, 150};
    // Only the number of records matters for the offsets; their bytes may stay at the default.
    img.days.resize(4);
    img.history = {{732803, {1, 2, 3}}};
    img.leaching = {{732802, 5}, {732803, 7}};
    img.efficiency = {{732801, 0.7f}};
    img.irrigation = {{732802, 30}};
    const auto bytes = img.bytes();
    auto l = FieldLayout::parse(bytes, FieldKind::Ordinary);
    ASSERT_TRUE(l);
    // 125 + 4 + 4 = 133. Each layer after the first adds 2 bytes to the capacities and 2 to the
    // contents.
    EXPECT_EQ(l->daysOffset(), 125 + 2 * 2 + 2 * 2);
    EXPECT_EQ(l->countsOffset(), l->daysOffset() + 18 * 4);
    // Seven counts of 2 bytes stand between the daily records and the first list.
    const std::int64_t lists = l->countsOffset() + 14;
    // One snapshot of three layers takes 10 bytes, and the two drainage entries behind it take 12.
    EXPECT_EQ(l->listOffset(ListIndex::LeachingList), lists + 10);
    EXPECT_EQ(l->listOffset(ListIndex::MadList), lists + 10 + 12);
    // The 8 bytes are the one efficiency entry; the other lists in between are empty and take no
    // room.
    EXPECT_EQ(l->listOffset(6), lists + 10 + 12 + 8);  // the irrigation list of an ordinary file
    EXPECT_EQ(l->end(), std::int64_t(bytes.size()));

    test::FieldImage hay;
    hay.hay = true;
    test::HayHeaderBytes six;
    // A last layer index of 5 means six layers, so both arrays below need six values.
    six.l1 = six.l2 = 5;
    hay.header = six.bytes();
    hay.capacity = {200, 200, 200, 200, 200, 200};
    hay.content = hay.capacity;
    hay.days.resize(1);
    auto h = FieldLayout::parse(hay.bytes(), FieldKind::Hay);
    ASSERT_TRUE(h);
    EXPECT_EQ(h->daysOffset(), 153 + 2 * 5 + 2 * 5);
    // 173 bytes up to the records, 18 for the one record and 16 for the counts make 207. The hay
    // kind has eight counts, one more than the ordinary kind, because of its cutting list.
    EXPECT_EQ(h->end(), 207);
}

}  // namespace
}  // namespace pelvane
