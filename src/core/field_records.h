#pragma once
// The records of a field file: the two header kinds, the daily record and the entries of the dated
// lists. Their byte layouts (encode/decode) sit beside them in field_records.cpp.

#include <array>
#include <cstdint>

#include "core/calendar.h"
#include "platform/codec.h"

namespace pelvane {

struct FieldHeader {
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
};

struct HayFieldHeader {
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
};

struct DailyRecord {
    float SoilWater = 0;
    float CumGdd = 0;
    float RootDepthOrKc = 0;
    float CumEto = 0;
    std::int16_t DaysSinceWetting = 0;
};

struct EventRecord {
    DayNumber Day = 0;
    std::int16_t Value = 0;
};

struct EfficiencyRecord {
    DayNumber Day = 0;
    float Efficiency = 0;
};

}  // namespace pelvane
