#include "core/field_records.h"

#include <algorithm>

namespace pelvane {

using namespace codec;

std::array<std::uint8_t, FieldHeader::kSize> FieldHeader::encode() const {
    std::array<std::uint8_t, kSize> b{};
    FieldId.put(b, 0);
    CropName.put(b, 10);
    StationNumber.put(b, 23);
    putI16(b, 25, LastCapacityLayer);
    putI16(b, 27, LastContentLayer);
    putI32(b, 29, PlantingDay);
    putF32(b, 33, InitialRootDepth);
    putF32(b, 37, MaxRootDepth);
    putF32(b, 41, UpperCutoffTemp);
    putF32(b, 45, BaseTemp);
    putI16(b, 49, MaxRootGdd);
    putI16(b, 51, SeasonDays);
    putF32(b, 53, SeasonGdd);
    for (int i = 1; i <= 6; ++i) putF32(b, 57 + 4 * (i - 1), KcCoefficient[i]);
    putI16(b, 81, Mad);
    putF32(b, 83, Efficiency);
    putF32(b, 87, CapacityInterval);
    putF32(b, 91, ContentInterval);
    return b;
}

FieldHeader FieldHeader::decode(ConstBytes b) {
    FieldHeader h;
    h.FieldId = FixedText<10>::get(b, 0);
    h.CropName = FixedText<13>::get(b, 10);
    h.StationNumber = FixedText<2>::get(b, 23);
    h.LastCapacityLayer = getI16(b, 25);
    h.LastContentLayer = getI16(b, 27);
    h.PlantingDay = getI32(b, 29);
    h.InitialRootDepth = getF32(b, 33);
    h.MaxRootDepth = getF32(b, 37);
    h.UpperCutoffTemp = getF32(b, 41);
    h.BaseTemp = getF32(b, 45);
    h.MaxRootGdd = getI16(b, 49);
    h.SeasonDays = getI16(b, 51);
    h.SeasonGdd = getF32(b, 53);
    for (int i = 1; i <= 6; ++i) h.KcCoefficient[i] = getF32(b, 57 + 4 * (i - 1));
    h.Mad = getI16(b, 81);
    h.Efficiency = getF32(b, 83);
    h.CapacityInterval = getF32(b, 87);
    h.ContentInterval = getF32(b, 91);
    return h;
}

std::array<std::uint8_t, HayFieldHeader::kSize> HayFieldHeader::encode() const {
    std::array<std::uint8_t, kSize> b{};
    FieldId.put(b, 0);
    CropName.put(b, 10);
    StationNumber.put(b, 23);
    putI16(b, 25, LastCapacityLayer);
    putI16(b, 27, LastContentLayer);
    putI32(b, 29, NextCutDay);
    putI32(b, 33, GrowthOnsetDay);
    putF32(b, 37, RootDepth);
    putF32(b, 41, UpperCutoffTemp);
    putF32(b, 45, BaseTemp);
    putI16(b, 49, CuttingGdd);
    putI16(b, 51, SeasonDays);
    putI16(b, 53, FieldDryingDays);
    putF32(b, 55, RhCurveA);
    putF32(b, 59, RhCurveM);
    putF32(b, 63, WindCurveA);
    putF32(b, 67, WindCurveM);
    putF32(b, 71, KcShapeIntercept);
    putF32(b, 75, KcShapeSlope);
    putF32(b, 79, KcShapeExponent);
    putF32(b, 83, PeakKcDry);
    putF32(b, 87, PeakKcHumid);
    putF32(b, 91, PeakKcWindy);
    putF32(b, 95, BaseKcDry);
    putF32(b, 99, BaseKcHumid);
    putF32(b, 103, BaseKcWindy);
    putI16(b, 107, Mad);
    putI16(b, 109, CriticalMad);
    putF32(b, 111, Efficiency);
    putF32(b, 115, CapacityInterval);
    putF32(b, 119, ContentInterval);
    return b;
}

HayFieldHeader HayFieldHeader::decode(ConstBytes b) {
    HayFieldHeader h;
    h.FieldId = FixedText<10>::get(b, 0);
    h.CropName = FixedText<13>::get(b, 10);
    h.StationNumber = FixedText<2>::get(b, 23);
    h.LastCapacityLayer = getI16(b, 25);
    h.LastContentLayer = getI16(b, 27);
    h.NextCutDay = getI32(b, 29);
    h.GrowthOnsetDay = getI32(b, 33);
    h.RootDepth = getF32(b, 37);
    h.UpperCutoffTemp = getF32(b, 41);
    h.BaseTemp = getF32(b, 45);
    h.CuttingGdd = getI16(b, 49);
    h.SeasonDays = getI16(b, 51);
    h.FieldDryingDays = getI16(b, 53);
    h.RhCurveA = getF32(b, 55);
    h.RhCurveM = getF32(b, 59);
    h.WindCurveA = getF32(b, 63);
    h.WindCurveM = getF32(b, 67);
    h.KcShapeIntercept = getF32(b, 71);
    h.KcShapeSlope = getF32(b, 75);
    h.KcShapeExponent = getF32(b, 79);
    h.PeakKcDry = getF32(b, 83);
    h.PeakKcHumid = getF32(b, 87);
    h.PeakKcWindy = getF32(b, 91);
    h.BaseKcDry = getF32(b, 95);
    h.BaseKcHumid = getF32(b, 99);
    h.BaseKcWindy = getF32(b, 103);
    h.Mad = getI16(b, 107);
    h.CriticalMad = getI16(b, 109);
    h.Efficiency = getF32(b, 111);
    h.CapacityInterval = getF32(b, 115);
    h.ContentInterval = getF32(b, 119);
    return h;
}

std::array<std::uint8_t, DailyRecord::kSize> DailyRecord::encode() const {
    std::array<std::uint8_t, kSize> b{};
    putF32(b, 0, SoilWater);
    putF32(b, 4, CumGdd);
    putF32(b, 8, RootDepthOrKc);
    putF32(b, 12, CumEto);
    putI16(b, 16, DaysSinceWetting);
    return b;
}

DailyRecord DailyRecord::decode(ConstBytes b) {
    return {getF32(b, 0), getF32(b, 4), getF32(b, 8), getF32(b, 12), getI16(b, 16)};
}

std::array<std::uint8_t, EventRecord::kSize> EventRecord::encode() const {
    std::array<std::uint8_t, kSize> b{};
    putI32(b, 0, Day);
    putI16(b, 4, Value);
    return b;
}

EventRecord EventRecord::decode(ConstBytes b) {
    return {getI32(b, 0), getI16(b, 4)};
}

std::array<std::uint8_t, EfficiencyRecord::kSize> EfficiencyRecord::encode() const {
    std::array<std::uint8_t, kSize> b{};
    putI32(b, 0, Day);
    putF32(b, 4, Efficiency);
    return b;
}

EfficiencyRecord EfficiencyRecord::decode(ConstBytes b) {
    return {getI32(b, 0), getF32(b, 4)};
}

void LayerSnapshot::put(Bytes b, std::size_t off, int l2) const {
    putI32(b, off, Day);
    for (int i = 0; i <= l2; ++i) {
        std::int16_t v = std::size_t(i) < Contents.size() ? Contents[i] : std::int16_t(0);
        putI16(b, off + 4 + 2 * std::size_t(i), v);
    }
}

LayerSnapshot LayerSnapshot::get(ConstBytes b, std::size_t off, int l2) {
    LayerSnapshot s;
    s.Day = getI32(b, off);
    s.Contents.resize(std::size_t(l2) + 1);
    for (int i = 0; i <= l2; ++i) s.Contents[i] = getI16(b, off + 4 + 2 * std::size_t(i));
    return s;
}

std::int64_t FieldLayout::entrySize(int list) const {
    if (list == ListIndex::LayerHistory) return std::int64_t(LayerSnapshot::sizeFor(lastContentLayer));
    if (list == ListIndex::EfficiencyList) return std::int64_t(EfficiencyRecord::kSize);
    return std::int64_t(EventRecord::kSize);
}

std::int64_t FieldLayout::listOffset(int list) const {
    std::int64_t off = countsOffset() + 2 * std::int64_t(listCount());
    for (int k = 0; k < list; ++k) off += counts[k] * entrySize(k);
    return off;
}

std::optional<FieldLayout> FieldLayout::parse(ConstBytes b, FieldKind kind) {
    const std::int64_t size = std::int64_t(b.size());
    FieldLayout l;
    l.kind = kind;
    if (size < 2 + std::int64_t(headerSize(kind))) return std::nullopt;
    l.lastDayIndex = getI16(b, 0);
    l.lastCapacityLayer = getI16(b, 2 + 25);  // the same place in both header kinds
    l.lastContentLayer = getI16(b, 2 + 27);
    if (l.lastDayIndex < 0 || l.lastCapacityLayer < 0 || l.lastContentLayer < 0) return std::nullopt;
    const std::int64_t limit = std::min(size, kMaxFieldFileSize);
    const std::int64_t c = l.countsOffset();
    if (c + 2 * l.listCount() > limit) return std::nullopt;
    for (int k = 0; k < l.listCount(); ++k) {
        l.counts[k] = getI16(b, std::size_t(c + 2 * k));
        if (l.counts[k] < 0) return std::nullopt;
    }
    if (l.end() > limit) return std::nullopt;
    // Every day the file names lies in the calendar, and so does the day of its last record, so that
    // no reader's day arithmetic leaves it.
    const std::size_t header = 2;
    const DayNumber start = getI32(b, header + (kind == FieldKind::Hay ? 33 : 29));
    if (!IsCalendarDay(start) || !IsCalendarDay(std::int64_t(start) + l.lastDayIndex)) return std::nullopt;
    if (kind == FieldKind::Hay && !IsStoredDay(getI32(b, header + 29))) return std::nullopt;
    for (int k = 0; k < l.listCount(); ++k) {
        std::int64_t off = l.listOffset(k);
        for (int i = 0; i < l.counts[k]; ++i, off += l.entrySize(k))
            if (!IsStoredDay(getI32(b, std::size_t(off)))) return std::nullopt;
    }
    return l;
}

}  // namespace pelvane
