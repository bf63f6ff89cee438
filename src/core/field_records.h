#pragma once
// The records of a field file: the two header kinds, the daily record and the entries of the dated
// lists, with their byte layouts (encode/decode in field_records.cpp), and the layout of a whole field
// file (FieldLayout).
//
// A field file, all numbers little-endian, no gaps (H = header size, L1/L2 = the header's
// LastCapacityLayer/LastContentLayer, N = LastDayIndex, K = 7 lists ordinary, 8 hay):
//   0            int16 LastDayIndex N: daily records 0..N exist
//   2            header, H bytes (FieldHeader 95, HayFieldHeader 123)
//   2+H          Capacity(0..L1), int16 each
//   4+H+2L1      Content(0..L2), int16 each
//   6+H+2L1+2L2  LayerThickness(0..5), float each
//   D=30+H+2L1+2L2  DailyRecord 0..N, 18 bytes each
//   C=D+18(N+1)  the K list counts, int16 each
//   C+2K         the lists one after another, in list order (ListIndex below)
// Bytes after the last list are left over from longer contents and never read.

#include <array>
#include <cstdint>
#include <optional>
#include <type_traits>
#include <vector>

#include "core/calendar.h"
#include "platform/codec.h"

namespace pelvane {

// Every position in a field file is a signed 16-bit quantity.
inline constexpr std::int64_t kMaxFieldFileSize = 32767;

struct FieldHeader {
    static constexpr std::size_t kSize = 95;

    codec::FixedText<10> FieldId;
    codec::FixedText<13> CropName;
    codec::FixedText<2> StationNumber;
    std::int16_t LastCapacityLayer = 0;
    std::int16_t LastContentLayer = 0;
    DayNumber PlantingDay = 0;
    float InitialRootDepth = 0;
    float MaxRootDepth = 0;
    float UpperCutoffTemp = 0;
    float BaseTemp = 0;
    std::int16_t MaxRootGdd = 0;
    std::int16_t SeasonDays = 0;
    float SeasonGdd = 0;
    std::array<float, 7> KcCoefficient{};  // 1..6 used; index 0 unused
    std::int16_t Mad = 0;
    float Efficiency = 0;
    float CapacityInterval = 0;
    float ContentInterval = 0;

    DayNumber startDay() const { return PlantingDay; }
    std::array<std::uint8_t, kSize> encode() const;
    static FieldHeader decode(codec::ConstBytes bytes);
};

struct HayFieldHeader {
    static constexpr std::size_t kSize = 123;

    codec::FixedText<10> FieldId;
    codec::FixedText<13> CropName;
    codec::FixedText<2> StationNumber;
    std::int16_t LastCapacityLayer = 0;
    std::int16_t LastContentLayer = 0;
    DayNumber NextCutDay = 0;
    DayNumber GrowthOnsetDay = 0;
    float RootDepth = 0;
    float UpperCutoffTemp = 0;
    float BaseTemp = 0;
    std::int16_t CuttingGdd = 0;
    std::int16_t SeasonDays = 0;
    std::int16_t FieldDryingDays = 0;
    float RhCurveA = 0;
    float RhCurveM = 0;
    float WindCurveA = 0;
    float WindCurveM = 0;
    float KcShapeIntercept = 0;
    float KcShapeSlope = 0;
    float KcShapeExponent = 0;
    float PeakKcDry = 0;
    float PeakKcHumid = 0;
    float PeakKcWindy = 0;
    float BaseKcDry = 0;
    float BaseKcHumid = 0;
    float BaseKcWindy = 0;
    std::int16_t Mad = 0;
    std::int16_t CriticalMad = 0;
    float Efficiency = 0;
    float CapacityInterval = 0;
    float ContentInterval = 0;

    DayNumber startDay() const { return GrowthOnsetDay; }
    std::array<std::uint8_t, kSize> encode() const;
    static HayFieldHeader decode(codec::ConstBytes bytes);
};

// The members both header kinds share, of whichever kind a field is: references into that header, so
// they are read and written through the one view. Where the kinds name a member differently, the view
// says which is meant.
template <bool Const>
struct BasicSharedHeader {
    template <class T>
    using Ref = std::conditional_t<Const, const T&, T&>;

    Ref<codec::FixedText<10>> FieldId;
    Ref<codec::FixedText<13>> CropName;
    Ref<codec::FixedText<2>> StationNumber;
    Ref<std::int16_t> LastCapacityLayer;
    Ref<std::int16_t> LastContentLayer;
    Ref<DayNumber> StartDay;    // PlantingDay; hay: GrowthOnsetDay
    Ref<float> StartRootDepth;  // InitialRootDepth; hay: RootDepth
    Ref<float> MaxRootDepth;    // MaxRootDepth; hay: RootDepth
    Ref<float> UpperCutoffTemp;
    Ref<float> BaseTemp;
    Ref<std::int16_t> GddLimit;  // MaxRootGdd; hay: CuttingGdd
    Ref<std::int16_t> SeasonDays;
    Ref<std::int16_t> Mad;
    Ref<float> Efficiency;
    Ref<float> CapacityInterval;
    Ref<float> ContentInterval;
};
using SharedHeader = BasicSharedHeader<false>;
using ConstSharedHeader = BasicSharedHeader<true>;

template <class H, bool Const = std::is_const_v<H>>
BasicSharedHeader<Const> sharedHeader(H& h) {
    if constexpr (std::is_same_v<std::remove_const_t<H>, HayFieldHeader>) {
        return {h.FieldId,        h.CropName,   h.StationNumber, h.LastCapacityLayer, h.LastContentLayer,
                h.GrowthOnsetDay, h.RootDepth,  h.RootDepth,     h.UpperCutoffTemp,   h.BaseTemp,
                h.CuttingGdd,     h.SeasonDays, h.Mad,           h.Efficiency,        h.CapacityInterval,
                h.ContentInterval};
    } else {
        return {
            h.FieldId,        h.CropName,         h.StationNumber, h.LastCapacityLayer, h.LastContentLayer,
            h.PlantingDay,    h.InitialRootDepth, h.MaxRootDepth,  h.UpperCutoffTemp,   h.BaseTemp,
            h.MaxRootGdd,     h.SeasonDays,       h.Mad,           h.Efficiency,        h.CapacityInterval,
            h.ContentInterval};
    }
}

// One day of a field's simulated state, at the end of day StartDay + k for record k.
struct DailyRecord {
    static constexpr std::size_t kSize = 18;

    float SoilWater = 0;      // mm available in the root zone
    float CumGdd = 0;         // deg C-days (hay: since the last cutting)
    float RootDepthOrKc = 0;  // ordinary: root depth, m; hay: the day's crop coefficient
    float CumEto = 0;         // cumulative reference ET, mm
    std::int16_t DaysSinceWetting = 0;

    std::array<std::uint8_t, kSize> encode() const;
    static DailyRecord decode(codec::ConstBytes bytes);
    friend bool operator==(const DailyRecord&, const DailyRecord&) = default;
};

// An entry of the irrigation, rain, cutting, MAD, water-reset and drainage lists.
struct EventRecord {
    static constexpr std::size_t kSize = 6;

    DayNumber Day = 0;
    std::int16_t Value = 0;

    std::array<std::uint8_t, kSize> encode() const;
    static EventRecord decode(codec::ConstBytes bytes);
    friend bool operator==(const EventRecord&, const EventRecord&) = default;
};

// An entry of the efficiency list: the fraction in force from Day on.
struct EfficiencyRecord {
    static constexpr std::size_t kSize = 8;

    DayNumber Day = 0;
    float Efficiency = 0;

    std::array<std::uint8_t, kSize> encode() const;
    static EfficiencyRecord decode(codec::ConstBytes bytes);
    friend bool operator==(const EfficiencyRecord&, const EfficiencyRecord&) = default;
};

// An entry of the layer history: the layer contents (mm per m) a run held before Day's rise.
struct LayerSnapshot {
    DayNumber Day = 0;
    std::vector<std::int16_t> Contents;  // layers 0..LastContentLayer

    static constexpr std::size_t sizeFor(int lastContentLayer) {
        return 4 + 2 * (std::size_t(lastContentLayer) + 1);
    }
    // Writes exactly lastContentLayer + 1 contents: missing ones as 0, extra ones not at all.
    void put(codec::Bytes bytes, std::size_t offset, int lastContentLayer) const;
    static LayerSnapshot get(codec::ConstBytes bytes, std::size_t offset, int lastContentLayer);
    friend bool operator==(const LayerSnapshot&, const LayerSnapshot&) = default;
};

enum class FieldKind { Ordinary, Hay };

// The lists of a field file in file order. An ordinary file has no CutList: its IrrigationList is
// the seventh list, at the place where a hay file keeps its CutList.
namespace ListIndex {
inline constexpr int LayerHistory = 0;
inline constexpr int LeachingList = 1;
inline constexpr int MadList = 2;
inline constexpr int EfficiencyList = 3;
inline constexpr int WaterResetList = 4;
inline constexpr int RainList = 5;
inline constexpr int CutList = 6;  // hay only
}  // namespace ListIndex

// Where everything lies in one field file. Built from the bytes by parse(), which checks every count
// and offset against the length of the bytes, or for a new content by the writer.
struct FieldLayout {
    FieldKind kind = FieldKind::Ordinary;
    int lastCapacityLayer = 0;  // L1
    int lastContentLayer = 0;   // L2
    int lastDayIndex = 0;       // N
    std::array<int, 8> counts{};

    static constexpr std::size_t headerSize(FieldKind k) {
        return k == FieldKind::Hay ? HayFieldHeader::kSize : FieldHeader::kSize;
    }
    static constexpr int listCount(FieldKind k) { return k == FieldKind::Hay ? 8 : 7; }
    int listCount() const { return listCount(kind); }
    int irrigationIndex() const { return listCount() - 1; }

    std::int64_t capacityOffset() const { return 2 + std::int64_t(headerSize(kind)); }
    std::int64_t contentOffset() const {
        return capacityOffset() + 2 * (std::int64_t(lastCapacityLayer) + 1);
    }
    std::int64_t thicknessOffset() const {
        return contentOffset() + 2 * (std::int64_t(lastContentLayer) + 1);
    }
    std::int64_t daysOffset() const { return thicknessOffset() + 24; }
    std::int64_t countsOffset() const {
        return daysOffset() + std::int64_t(DailyRecord::kSize) * (lastDayIndex + 1);
    }
    std::int64_t entrySize(int list) const;
    std::int64_t listOffset(int list) const;  // list == listCount(): the end of the last list
    std::int64_t end() const { return listOffset(listCount()); }

    // The layout the bytes describe, or nothing when they are too short for it, a count or bound is
    // negative, the content reaches past the end of the bytes or past kMaxFieldFileSize, or a day
    // lies outside the calendar (the start day or its last record's day; a hay field's next cutting
    // or a list entry's day other than 0).
    static std::optional<FieldLayout> parse(codec::ConstBytes bytes, FieldKind kind);
    // Whether the reals of bytes laid out as this one are what parse() takes: numbers, depths within
    // 100 m of the surface, a sound efficiency, a day's water and root depth (hay: crop coefficient) that
    // a field can have. The bytes reach at least end().
    bool holdsSoundReals(codec::ConstBytes bytes) const;
};

}  // namespace pelvane
