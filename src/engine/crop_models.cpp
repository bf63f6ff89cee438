#include "engine/crop_models.h"

#include <cmath>

#include "core/numeric.h"

namespace pelvane {
namespace {

// The models carry their own rounded constants; the worked numbers depend on them.
constexpr double kKcPi = 3.1415927;         // the crop-coefficient series
constexpr float kDegreeDayPi = 3.1415925f;  // the single-sine method, as a 32-bit value

}  // namespace

float CropCoefficient(const FieldHeader& h, float gdd) {
    if (!(h.SeasonGdd > 0)) return 0;
    const float b = f32(double(gdd) * kKcPi / double(h.SeasonGdd));  // rad over 0..SeasonGdd
    double sum = 0;
    for (int i = 1; i <= 6; ++i) sum += double(h.KcCoefficient[i]) * std::sin(double(i) * double(b));
    const float kc = f32(sum);
    return kc > 0 ? kc : 0.0f;  // a negative (or undefined) sum gives 0
}

float DecayCurve(float a, float m, float x) {
    const float n = f32(1.0 / (1.0 - double(m)));  // van Genuchten: n = 1 / (1 - m)
    return f32(std::pow(1.0 + std::pow(double(a) * double(x), double(n)), -double(m)));
}

float HayCropCoefficient(const HayFieldHeader& h, float rhMin, float wind, float gdd) {
    const float ar = DecayCurve(h.RhCurveA, h.RhCurveM, rhMin);  // ~1 dry, ~0 humid
    const float aw =
        f32(1.0 - DecayCurve(h.WindCurveA, h.WindCurveM, f32(double(wind) * 1000 / 800)));  // ~0 calm
    const float p = f32(double(h.PeakKcHumid) + (double(h.PeakKcDry) - double(h.PeakKcHumid)) * ar);
    const float peak = f32(double(p) + (double(h.PeakKcWindy) - double(p)) * aw);
    const float q = f32(double(h.BaseKcHumid) + (double(h.BaseKcDry) - double(h.BaseKcHumid)) * ar);
    const float base = f32(double(q) + (double(h.BaseKcWindy) - double(q)) * aw);
    const float a = f32(double(peak) * double(h.KcShapeSlope) + double(h.KcShapeIntercept));

    // Both tests come before any division by the cycle's half length.
    const int n = h.CuttingGdd;
    if (!(gdd > 0) || double(gdd) >= 2.0 * n) return 0;
    // Position in the cycle, 0..1000..0, symmetric about gdd = CuttingGdd.
    const float x = double(gdd) <= n ? f32(double(gdd) * 1000 / n) : f32((2.0 * n - double(gdd)) * 1000 / n);
    const float kc =
        f32(double(base) + (double(peak) - double(base)) * (1.0 - DecayCurve(a, h.KcShapeExponent, x)));
    return std::isfinite(kc) ? kc : 0.0f;
}

float SineDegreeDays(float tMax, float tMin, float threshold) {
    const float mean = f32((double(tMax) + double(tMin)) / 2);
    if (threshold <= tMin) return f32(double(mean) - double(threshold));
    if (threshold >= tMax) return 0;
    const float amp = f32((double(tMax) - double(tMin)) / 2);
    const float s = f32((double(threshold) - double(mean)) / double(amp));
    // theta = arcsin(s) written as arctan(s / sqrt(1 - s^2)); float rounding may bring s onto +-1.
    const double halfPi = double(kDegreeDayPi) / 2;
    const float theta = std::fabs(s) < 1 ? f32(std::atan(double(s) / std::sqrt(1.0 - double(s) * double(s))))
                                         : f32(std::copysign(halfPi, double(s)));
    return f32(((halfPi - double(theta)) * (double(mean) - double(threshold)) +
                double(amp) * std::cos(double(theta))) /
               double(kDegreeDayPi));
}

float DegreeDaysBetween(float tMax, float tMin, float upper, float lower) {
    return f32(double(SineDegreeDays(tMax, tMin, lower)) - double(SineDegreeDays(tMax, tMin, upper)));
}

}  // namespace pelvane
