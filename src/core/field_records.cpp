#include "core/field_records.h"

#include <algorithm>
#include <cmath>
#include <type_traits>

namespace pelvane {

using namespace codec;

namespace {

// Each header's byte layout, stated once: every member with its offset, in file order. The encoder
// and the decoder walk the same table, one putting and the other getting each member.
template <class H, class Visit>
constexpr void fieldHeaderMembers(H& h, Visit&& v) {
    v(0, h.FieldId);
    v(10, h.CropName);
    v(23, h.StationNumber);
    v(25, h.LastCapacityLayer);
    v(27, h.LastContentLayer);
    v(29, h.PlantingDay);
    v(33, h.InitialRootDepth);
    v(37, h.MaxRootDepth);
    v(41, h.UpperCutoffTemp);
    v(45, h.BaseTemp);
    v(49, h.MaxRootGdd);
    v(51, h.SeasonDays);
    v(53, h.SeasonGdd);
    for (int i = 1; i <= 6; ++i) v(57 + 4 * std::size_t(i - 1), h.KcCoefficient[i]);  // index 0 unused
    v(81, h.Mad);
    v(83, h.Efficiency);
    v(87, h.CapacityInterval);
    v(91, h.ContentInterval);
}

template <class H, class Visit>
constexpr void hayHeaderMembers(H& h, Visit&& v) {
    v(0, h.FieldId);
    v(10, h.CropName);
    v(23, h.StationNumber);
    v(25, h.LastCapacityLayer);
    v(27, h.LastContentLayer);
    v(29, h.NextCutDay);
    v(33, h.GrowthOnsetDay);
    v(37, h.RootDepth);
    v(41, h.UpperCutoffTemp);
    v(45, h.BaseTemp);
    v(49, h.CuttingGdd);
    v(51, h.SeasonDays);
    v(53, h.FieldDryingDays);
    v(55, h.RhCurveA);
    v(59, h.RhCurveM);
    v(63, h.WindCurveA);
    v(67, h.WindCurveM);
    v(71, h.KcShapeIntercept);
    v(75, h.KcShapeSlope);
    v(79, h.KcShapeExponent);
    v(83, h.PeakKcDry);
    v(87, h.PeakKcHumid);
    v(91, h.PeakKcWindy);
    v(95, h.BaseKcDry);
    v(99, h.BaseKcHumid);
    v(103, h.BaseKcWindy);
    v(107, h.Mad);
    v(109, h.CriticalMad);
    v(111, h.Efficiency);
    v(115, h.CapacityInterval);
    v(119, h.ContentInterval);
}

template <std::size_t N>
constexpr std::size_t widthOf(const FixedText<N>&) {
    return N;
}
constexpr std::size_t widthOf(std::int16_t) {
    return 2;
}
constexpr std::size_t widthOf(std::int32_t) {
    return 4;
}
constexpr std::size_t widthOf(float) {
    return 4;
}

// True when the table lays its members one after another from 0 to exactly size, without a gap.
template <class H, class Table>
constexpr bool tableIsWhole(Table table, std::size_t size) {
    H h{};
    std::size_t next = 0;
    bool whole = true;
    table(h, [&](std::size_t off, const auto& member) {
        whole = whole && off == next;
        next = off + widthOf(member);
    });
    return whole && next == size;
}

constexpr auto kFieldHeaderTable = [](auto& h, auto&& v) { fieldHeaderMembers(h, v); };
constexpr auto kHayHeaderTable = [](auto& h, auto&& v) { hayHeaderMembers(h, v); };
static_assert(tableIsWhole<FieldHeader>(kFieldHeaderTable, FieldHeader::kSize));
static_assert(tableIsWhole<HayFieldHeader>(kHayHeaderTable, HayFieldHeader::kSize));

struct PutMember {
    Bytes b;
    template <std::size_t N>
    void operator()(std::size_t off, const FixedText<N>& t) const {
        t.put(b, off);
    }
    void operator()(std::size_t off, std::int16_t v) const { putI16(b, off, v); }
    void operator()(std::size_t off, std::int32_t v) const { putI32(b, off, v); }
    void operator()(std::size_t off, float v) const { putF32(b, off, v); }
};

struct GetMember {
    ConstBytes b;
    template <std::size_t N>
    void operator()(std::size_t off, FixedText<N>& t) const {
        t = FixedText<N>::get(b, off);
    }
    void operator()(std::size_t off, std::int16_t& v) const { v = getI16(b, off); }
    void operator()(std::size_t off, std::int32_t& v) const { v = getI32(b, off); }
    void operator()(std::size_t off, float& v) const { v = getF32(b, off); }
};

}  // namespace

std::array<std::uint8_t, FieldHeader::kSize> FieldHeader::encode() const {
    std::array<std::uint8_t, kSize> b{};
    fieldHeaderMembers(*this, PutMember{b});
    return b;
}

FieldHeader FieldHeader::decode(ConstBytes b) {
    FieldHeader h;
    fieldHeaderMembers(h, GetMember{b});
    return h;
}

std::array<std::uint8_t, HayFieldHeader::kSize> HayFieldHeader::encode() const {
    std::array<std::uint8_t, kSize> b{};
    hayHeaderMembers(*this, PutMember{b});
    return b;
}

HayFieldHeader HayFieldHeader::decode(ConstBytes b) {
    HayFieldHeader h;
    hayHeaderMembers(h, GetMember{b});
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

namespace {

constexpr float kDeepestSoil = 100;         // m
constexpr float kMostWaterMm = 10'000'000;  // more than 100 m of the wettest soil holds
constexpr float kLargestKc = 100;

bool efficiencyIsSound(float f) {
    return f >= 0 && f <= 10;
}

// Every real the file holds ahead of its lists is a number: one that is not (a damaged or foreign file)
// would spread through a season run into every day after it.
bool realsAreNumbers(ConstBytes b, const FieldLayout& l) {
    bool numbers = true;
    auto check = [&](std::size_t off, const auto& member) {
        if constexpr (std::is_same_v<std::decay_t<decltype(member)>, float>)
            numbers = numbers && std::isfinite(getF32(b, 2 + off));
    };
    if (l.kind == FieldKind::Hay) {
        HayFieldHeader h{};
        kHayHeaderTable(h, check);
    } else {
        FieldHeader h{};
        kFieldHeaderTable(h, check);
    }
    // Depths, layer intervals and thicknesses lie between the surface and 100 m: beyond that no soil
    // holds roots, and the water between two such depths would overflow every sum of the run.
    auto depth = [&](std::size_t at) {
        const float m = getF32(b, at);
        numbers = numbers && m >= 0 && m <= kDeepestSoil;
    };
    if (l.kind == FieldKind::Hay) {
        for (std::size_t off : {37, 115, 119}) depth(2 + off);  // RootDepth, the two intervals
    } else {
        for (std::size_t off : {33, 37, 87, 91}) depth(2 + off);  // root depths, the two intervals
    }
    for (int i = 0; i < 6; ++i) depth(std::size_t(l.thicknessOffset() + 4 * i));
    // An efficiency is a fraction (typed as 1 to 100 %); far beyond it, an irrigation would overflow.
    const float efficiency = getF32(b, 2 + (l.kind == FieldKind::Hay ? 111 : 83));
    numbers = numbers && efficiencyIsSound(efficiency);
    // A day's state: water that a root zone can hold, a root depth in the soil (hay: a crop coefficient
    // of this world), cumulative sums that are numbers.
    for (std::int64_t k = 0; k <= l.lastDayIndex; ++k) {
        const std::size_t at = std::size_t(l.daysOffset() + std::int64_t(DailyRecord::kSize) * k);
        const float water = getF32(b, at), rootOrKc = getF32(b, at + 8);
        numbers = numbers && water >= 0 && water <= kMostWaterMm && std::isfinite(getF32(b, at + 4)) &&
                  std::isfinite(getF32(b, at + 12)) &&
                  (l.kind == FieldKind::Hay ? std::fabs(rootOrKc) <= kLargestKc
                                            : rootOrKc >= 0 && rootOrKc <= kDeepestSoil);
    }
    return numbers;
}

}  // namespace

bool FieldLayout::holdsSoundReals(ConstBytes b) const {
    return realsAreNumbers(b, *this);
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
        for (int i = 0; i < l.counts[k]; ++i, off += l.entrySize(k)) {
            if (!IsStoredDay(getI32(b, std::size_t(off)))) return std::nullopt;
            if (k == ListIndex::EfficiencyList && !efficiencyIsSound(getF32(b, std::size_t(off) + 4)))
                return std::nullopt;
        }
    }
    if (!realsAreNumbers(b, l)) return std::nullopt;
    return l;
}

}  // namespace pelvane
