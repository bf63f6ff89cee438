#pragma once
// The engine's closed-form crop models: the crop coefficient of an ordinary crop over degree days, the
// crop coefficient of a hay crop over one cutting cycle, single-sine degree days with a horizontal upper
// cut-off, and the small comparison helpers. Pure functions on 32-bit floats; every intermediate that
// the models name is rounded to float where it is formed (see the .cpp).

#include "core/field_records.h"

namespace pelvane {

// Kc of an ordinary crop after gdd degree days since planting (deg C-days): the six-term sine series of
// the header's KcCoefficient(1..6) over 0..SeasonGdd. Never negative; 0 when SeasonGdd is not above 0.
float CropCoefficient(const FieldHeader& header, float gdd);

// Kc of a hay crop on a day of minimum humidity rhMin (%) and wind run wind (km/day), gdd degree days
// into the cutting cycle. 0 outside the cycle (gdd <= 0 or gdd >= 2 CuttingGdd) and whenever the crop's
// parameters give no finite value.
float HayCropCoefficient(const HayFieldHeader& header, float rhMin, float wind, float gdd);

// The van Genuchten-shaped response F(a, m, x) = (1 + (a x)^n)^-m with n = 1 / (1 - m).
float DecayCurve(float a, float m, float x);

// Degree days of a day above threshold by the single-sine method (deg C-days).
float SineDegreeDays(float tMax, float tMin, float threshold);
// Degree days between the base temperature lower and the horizontal cut-off upper.
float DegreeDaysBetween(float tMax, float tMin, float upper, float lower);

// a when a is not above b, else b.
inline float MinSingle(float a, float b) {
    return a <= b ? a : b;
}
template <class T>
constexpr T VarMax(T a, T b) {
    return a > b ? a : b;
}
template <class T>
constexpr T VarMin(T a, T b) {
    return a > b ? b : a;
}

}  // namespace pelvane
