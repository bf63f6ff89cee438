#pragma once
// One day of a field's soil-water balance, for ordinary crops (DailyWaterBalance) and hay crops
// (HayDailyWaterBalance): degree days, crop coefficient, root growth, the soil-water factor, the
// evaporation add-on after a wetting, rain and effective irrigation, drainage below the root zone and,
// for ordinary crops, the refill of the layers between the root and the maximum root depth.
//
// Units: water in mm, depths in m, per-layer capacity and content in mm of water per m of soil.
// Pure functions: everything that carries over from day to day is in BalanceState and the soil profile.

#include <cstdint>

#include "core/field_file.h"
#include "core/field_records.h"
#include "core/weather_records.h"

namespace pelvane {

// The state at the end of a day, handed to the next.
struct BalanceState {
    float water = 0;                    // mm available to the crop in the root zone
    float gdd = 0;                      // cumulative degree days (hay: since the last cutting)
    float rootDepth = 0;                // m; ordinary crops only
    std::int16_t daysSinceWetting = 0;  // 0 on a day of at least kWettingMm of rain and irrigation
};

// What one day gives besides the new state.
struct BalanceDay {
    float kc = 0;         // crop coefficient
    float kd = 0;         // soil-water factor, 0..1
    float kw = 0;         // evaporation add-on after a wetting
    float et = 0;         // (kc kd + kw) x ETo: the day's demand on the root zone, mm
    float shortfall = 0;  // the part of the demand the root zone could not give (water would be < 0), mm
    float added = 0;      // water met by the root as it grew (negative where it shrank), mm
    float drainage = 0;   // water that left the profile, mm
    float capacity = 0;   // the capacity of the root zone at the end of the day, mm
};

// Rain and irrigation that make a day a wetting, mm.
inline constexpr float kWettingMm = 15;

// Kd = min(1, ln(water / capacity x 100 + 1) / ln 101): 0 for a dry root zone, 1 at capacity. A root
// zone without capacity limits nothing while it holds water.
float SoilWaterFactor(float water, float capacity);

// The count of days since the last wetting after a day of irrigation + rain mm (saturates).
std::int16_t WettingCount(float irrigation, float rain, std::int16_t daysSinceWetting);

// Extra soil evaporation on the first three days after a wetting while the canopy is sparse:
// (0.9 - kc) x 0.8, 0.5, 0.3 on days 1, 2, 3; 0 otherwise and whenever kc is above 0.9. The caller
// adds the crop's own condition (degree days before full cover).
float EvaporationAddOn(float kc, std::int16_t daysSinceWetting);

// Root depth of an ordinary crop: MaxRootDepth from MaxRootGdd on, before it InitialRootDepth plus the
// growth in proportion to kc against the Kc at MaxRootGdd. Without a positive reference Kc the root
// stays at InitialRootDepth until MaxRootGdd.
float RootDepthFor(const FieldHeader& header, float gdd, float kc);
// The same with the reference Kc (RootReferenceKc) given: it depends on the header alone, so a run
// computes it once rather than every day of root growth.
float RootDepthFor(const FieldHeader& header, float gdd, float kc, float referenceKc);
// The Kc at MaxRootGdd that root growth is measured against.
float RootReferenceKc(const FieldHeader& header);

// Drainage below the root of an ordinary crop raises the content of the layers between rootDepth and
// MaxRootDepth, top down, each up to its capacity; returns what is left to leave the profile, mm.
float RefillBelowRoot(const FieldHeader& header, bool variableLayers, float rootDepth, float drainage,
                      SoilProfile& soil);

// One day of an ordinary crop. irrigation is the effective irrigation (gross x efficiency), mm.
BalanceDay DailyWaterBalance(const FieldHeader& header, bool variableLayers, const WeatherRecord& weather,
                             float irrigation, float rain, BalanceState& state, SoilProfile& soil);
// The same with what a run already knows given: the header's RootReferenceKc, computed once, and the
// capacity of the root zone at state.rootDepth, which the day before gave (BalanceDay::capacity).
BalanceDay DailyWaterBalance(const FieldHeader& header, bool variableLayers, const WeatherRecord& weather,
                             float irrigation, float rain, BalanceState& state, SoilProfile& soil,
                             float rootReferenceKc, float rootZoneCapacity);

// One day of a hay crop: the root zone is the header's RootDepth every day, the crop coefficient
// follows the cutting cycle and the day's humidity and wind, and drainage leaves below the root zone.
// state.rootDepth and soil.Content are not used.
BalanceDay HayDailyWaterBalance(const HayFieldHeader& header, bool variableLayers,
                                const WeatherRecord& weather, float irrigation, float rain,
                                BalanceState& state, const SoilProfile& soil);
// The same with the capacity of the root zone given, which a run computes once.
BalanceDay HayDailyWaterBalance(const HayFieldHeader& header, const WeatherRecord& weather, float irrigation,
                                float rain, BalanceState& state, float rootZoneCapacity);

}  // namespace pelvane
