#pragma once
// Reference evapotranspiration of one weather day by the Penman method of FAO Irrigation and Drainage
// Paper 24 (Doorenbos & Pruitt 1977): ETo = c x (W x Rn + (1 - W) x f(u) x (ea - ed)), with the
// weighting factor W and the adjustment factor c interpolated in the paper's tables. Pure functions.

#include <cstdint>
#include <span>

#include "core/weather_records.h"

namespace pelvane {

// The named steps of one day's computation, each a 32-bit real.
struct PenmanTerms {
    float meanTemp = 0;         // T, degrees C
    float meanHumidity = 0;     // RHmean, %
    float ea = 0;               // saturation vapour pressure, mbar
    float ed = 0;               // actual vapour pressure, mbar
    float windFunction = 0;     // f(u)
    float weighting = 0;        // W
    float netRadiation = 0;     // Rn, mm/day
    float solarEquivalent = 0;  // Rs', mm/day
    float meanWind = 0;         // U24, m/s
    float dayWind = 0;          // Uday, m/s
    float adjustment = 0;       // c
    float eto = 0;              // ETo, mm/day
};

// Reads MaxTemp, MinTemp, MaxHumidity, MinHumidity, WindRun, DayNightWindRatio and SolarRadiation;
// nothing is range-checked (values off the tables are extrapolated). elevation in metres.
PenmanTerms PenmanReferenceEtTerms(const WeatherRecord& weather, std::int16_t elevation = 0);
// ETo in mm/day, for the day's ReferenceEt.
float PenmanReferenceET(const WeatherRecord& weather, std::int16_t elevation = 0);

// W from the mean temperature (degrees C) and the elevation (m).
float PenmanWeightingFactor(float t, std::int16_t elevation = 0);
// c from Rs' (mm/day), the daytime wind (m/s), RHmax (%) and the day/night wind ratio.
float PenmanAdjustmentFactor(float rs, float uDay, float rhMax, float dayNightRatio);

// Multilinear interpolation in a table of dimSizes.size() (1 to 4) dimensions, flat with the first
// dimension varying fastest; axes[d] holds dimension d's ascending axis values. Beyond the ends of an
// axis its end segment is extended. Every intermediate is a 32-bit real, reduced from the last
// dimension to the first. A table whose shape does not match its sizes gives NaN.
float InterpolateTable(std::span<const std::int16_t> dimSizes, std::span<const float> point,
                       std::span<const float> table, std::span<const std::span<const float>> axes);

}  // namespace pelvane
