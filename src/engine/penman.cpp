#include "engine/penman.h"

#include <array>
#include <cmath>
#include <limits>

namespace pelvane {
namespace {

// FAO-24 Penman, table of the weighting factor W for the effect of radiation on ETo, by mean temperature
// (degrees C, fastest) and elevation (m). Flat index iT + 20 x iElev.
constexpr std::array<float, 20> kWeightTemps = {2,  4,  6,  8,  10, 12, 14, 16, 18, 20,
                                                22, 24, 26, 28, 30, 32, 34, 36, 38, 40};
constexpr std::array<float, 6> kWeightElevations = {0, 500, 1000, 2000, 3000, 4000};
constexpr std::array<float, 120> kWeight = {
    0.43f, 0.46f, 0.49f, 0.52f, 0.55f, 0.58f, 0.61f, 0.64f, 0.66f, 0.69f,  // 0 m, 2..20 degrees C
    0.71f, 0.73f, 0.75f, 0.77f, 0.78f, 0.80f, 0.82f, 0.83f, 0.84f, 0.85f,  // 0 m, 22..40 degrees C
    0.44f, 0.48f, 0.51f, 0.54f, 0.57f, 0.60f, 0.62f, 0.65f, 0.67f, 0.70f,  // 500 m
    0.72f, 0.74f, 0.76f, 0.78f, 0.79f, 0.81f, 0.82f, 0.84f, 0.85f, 0.86f,  //
    0.46f, 0.49f, 0.52f, 0.55f, 0.58f, 0.61f, 0.64f, 0.66f, 0.69f, 0.71f,  // 1000 m
    0.73f, 0.75f, 0.77f, 0.79f, 0.80f, 0.82f, 0.83f, 0.85f, 0.86f, 0.87f,  //
    0.49f, 0.52f, 0.55f, 0.58f, 0.61f, 0.64f, 0.66f, 0.69f, 0.71f, 0.73f,  // 2000 m
    0.75f, 0.77f, 0.79f, 0.81f, 0.82f, 0.84f, 0.85f, 0.86f, 0.87f, 0.88f,  //
    0.52f, 0.55f, 0.58f, 0.61f, 0.64f, 0.66f, 0.69f, 0.71f, 0.73f, 0.75f,  // 3000 m
    0.77f, 0.79f, 0.81f, 0.82f, 0.84f, 0.85f, 0.86f, 0.87f, 0.88f, 0.89f,  //
    0.54f, 0.58f, 0.61f, 0.64f, 0.66f, 0.69f, 0.71f, 0.73f, 0.75f, 0.77f,  // 4000 m
    0.79f, 0.81f, 0.82f, 0.84f, 0.85f, 0.86f, 0.87f, 0.89f, 0.90f, 0.90f,  //
};

// FAO-24 Penman, table of the adjustment factor c for day and night weather conditions, by Rs' (mm/day,
// fastest), Uday (m/s), RHmax (%) and Uday/Unight. Flat index iRs + 4 x iU + 16 x iRH + 48 x iRatio.
constexpr std::array<float, 4> kAdjustRs = {3, 6, 9, 12};
constexpr std::array<float, 4> kAdjustUDay = {0, 3, 6, 9};
constexpr std::array<float, 3> kAdjustRhMax = {30, 60, 90};
constexpr std::array<float, 4> kAdjustRatio = {1, 2, 3, 4};
constexpr std::array<float, 192> kAdjust = {
    0.86f, 0.90f, 1.00f, 1.00f,  // ratio 1, RHmax 30, Uday 0
    0.64f, 0.71f, 0.82f, 0.89f,  // ratio 1, RHmax 30, Uday 3
    0.43f, 0.53f, 0.68f, 0.79f,  // ratio 1, RHmax 30, Uday 6
    0.27f, 0.41f, 0.59f, 0.70f,  // ratio 1, RHmax 30, Uday 9
    0.96f, 0.98f, 1.05f, 1.05f,  // ratio 1, RHmax 60, Uday 0
    0.78f, 0.86f, 0.94f, 0.99f,  // ratio 1, RHmax 60, Uday 3
    0.62f, 0.70f, 0.84f, 0.93f,  // ratio 1, RHmax 60, Uday 6
    0.50f, 0.60f, 0.75f, 0.87f,  // ratio 1, RHmax 60, Uday 9
    1.02f, 1.06f, 1.10f, 1.10f,  // ratio 1, RHmax 90, Uday 0
    0.85f, 0.92f, 1.01f, 1.05f,  // ratio 1, RHmax 90, Uday 3
    0.72f, 0.82f, 0.95f, 1.00f,  // ratio 1, RHmax 90, Uday 6
    0.62f, 0.72f, 0.87f, 0.96f,  // ratio 1, RHmax 90, Uday 9
    0.86f, 0.90f, 1.00f, 1.00f,  // ratio 2, RHmax 30, Uday 0
    0.69f, 0.76f, 0.85f, 0.92f,  // ratio 2, RHmax 30, Uday 3
    0.53f, 0.61f, 0.74f, 0.84f,  // ratio 2, RHmax 30, Uday 6
    0.37f, 0.48f, 0.65f, 0.76f,  // ratio 2, RHmax 30, Uday 9
    0.96f, 0.98f, 1.05f, 1.05f,  // ratio 2, RHmax 60, Uday 0
    0.83f, 0.91f, 0.99f, 1.05f,  // ratio 2, RHmax 60, Uday 3
    0.70f, 0.80f, 0.94f, 1.02f,  // ratio 2, RHmax 60, Uday 6
    0.59f, 0.70f, 0.84f, 0.95f,  // ratio 2, RHmax 60, Uday 9
    1.02f, 1.06f, 1.10f, 1.10f,  // ratio 2, RHmax 90, Uday 0
    0.89f, 0.98f, 1.10f, 1.14f,  // ratio 2, RHmax 90, Uday 3
    0.79f, 0.92f, 1.05f, 1.12f,  // ratio 2, RHmax 90, Uday 6
    0.71f, 0.81f, 0.96f, 1.06f,  // ratio 2, RHmax 90, Uday 9
    0.86f, 0.90f, 1.00f, 1.00f,  // ratio 3, RHmax 30, Uday 0
    0.76f, 0.81f, 0.88f, 0.94f,  // ratio 3, RHmax 30, Uday 3
    0.61f, 0.68f, 0.81f, 0.88f,  // ratio 3, RHmax 30, Uday 6
    0.46f, 0.56f, 0.72f, 0.82f,  // ratio 3, RHmax 30, Uday 9
    0.96f, 0.98f, 1.05f, 1.05f,  // ratio 3, RHmax 60, Uday 0
    0.87f, 0.96f, 1.06f, 1.12f,  // ratio 3, RHmax 60, Uday 3
    0.77f, 0.88f, 1.02f, 1.10f,  // ratio 3, RHmax 60, Uday 6
    0.67f, 0.79f, 0.88f, 1.05f,  // ratio 3, RHmax 60, Uday 9
    1.02f, 1.06f, 1.10f, 1.10f,  // ratio 3, RHmax 90, Uday 0
    0.94f, 1.04f, 1.18f, 1.28f,  // ratio 3, RHmax 90, Uday 3
    0.86f, 1.01f, 1.15f, 1.22f,  // ratio 3, RHmax 90, Uday 6
    0.78f, 0.92f, 1.06f, 1.18f,  // ratio 3, RHmax 90, Uday 9
    0.86f, 0.90f, 1.00f, 1.00f,  // ratio 4, RHmax 30, Uday 0
    0.79f, 0.84f, 0.92f, 0.97f,  // ratio 4, RHmax 30, Uday 3
    0.68f, 0.77f, 0.87f, 0.93f,  // ratio 4, RHmax 30, Uday 6
    0.55f, 0.65f, 0.78f, 0.90f,  // ratio 4, RHmax 30, Uday 9
    0.96f, 0.98f, 1.05f, 1.05f,  // ratio 4, RHmax 60, Uday 0
    0.92f, 1.00f, 1.11f, 1.19f,  // ratio 4, RHmax 60, Uday 3
    0.85f, 0.96f, 1.11f, 1.19f,  // ratio 4, RHmax 60, Uday 6
    0.76f, 0.88f, 1.02f, 1.14f,  // ratio 4, RHmax 60, Uday 9
    1.02f, 1.06f, 1.10f, 1.10f,  // ratio 4, RHmax 90, Uday 0
    0.99f, 1.10f, 1.27f, 1.32f,  // ratio 4, RHmax 90, Uday 3
    0.94f, 1.10f, 1.26f, 1.33f,  // ratio 4, RHmax 90, Uday 6
    0.88f, 1.01f, 1.16f, 1.27f,  // ratio 4, RHmax 90, Uday 9
};

constexpr int kMaxDims = 4;

}  // namespace

float InterpolateTable(std::span<const std::int16_t> dimSizes, std::span<const float> point,
                       std::span<const float> table, std::span<const std::span<const float>> axes) {
    const std::size_t n = dimSizes.size();
    const float bad = std::numeric_limits<float>::quiet_NaN();
    if (n < 1 || n > kMaxDims || point.size() != n || axes.size() != n) return bad;
    std::size_t cells = 1;
    for (std::size_t d = 0; d < n; ++d) {
        // Each dimension needs a segment of two axis values.
        if (dimSizes[d] < 2 || axes[d].size() != static_cast<std::size_t>(dimSizes[d])) return bad;
        cells *= static_cast<std::size_t>(dimSizes[d]);
    }
    if (table.size() != cells) return bad;

    // The segment [axis(j - 1), axis(j)] of each dimension and the fraction along it, which lies
    // outside 0..1 beyond the ends of the axis.
    std::array<std::size_t, kMaxDims> upper{};
    std::array<float, kMaxDims> frac{};
    for (std::size_t d = 0; d < n; ++d) {
        const auto size = static_cast<std::size_t>(dimSizes[d]);
        std::size_t j = size - 1;
        for (std::size_t i = 0; i < size; ++i)
            if (axes[d][i] >= point[d]) {
                j = i;
                break;
            }
        if (j == 0) j = 1;
        upper[d] = j;
        const float span = axes[d][j] - axes[d][j - 1];
        frac[d] = span > 0 ? static_cast<float>((point[d] - axes[d][j - 1]) / span) : 0.0f;
    }

    // Corner m takes the upper position in dimension d when bit d of m is set.
    std::array<float, 1 << kMaxDims> corner{};
    for (std::size_t m = 0; m < (std::size_t{1} << n); ++m) {
        std::size_t index = 0, stride = 1;
        for (std::size_t d = 0; d < n; ++d) {
            index += (upper[d] - ((m >> d) & 1 ? 0 : 1)) * stride;
            stride *= static_cast<std::size_t>(dimSizes[d]);
        }
        corner[m] = table[index];
    }
    // Reduce the last dimension first: the pairs differ in the highest bit still standing.
    for (std::size_t d = n; d-- > 0;) {
        const std::size_t half = std::size_t{1} << d;
        for (std::size_t m = 0; m < half; ++m) {
            const float lower = corner[m], upperValue = corner[m + half];
            corner[m] = static_cast<float>(lower + static_cast<double>(upperValue - lower) * frac[d]);
        }
    }
    return corner[0];
}

float PenmanWeightingFactor(float t, std::int16_t elevation) {
    static constexpr std::array<std::int16_t, 2> sizes = {20, 6};
    const std::array<float, 2> point = {t, static_cast<float>(elevation)};
    const std::array<std::span<const float>, 2> axes = {kWeightTemps, kWeightElevations};
    return InterpolateTable(sizes, point, kWeight, axes);
}

float PenmanAdjustmentFactor(float rs, float uDay, float rhMax, float dayNightRatio) {
    static constexpr std::array<std::int16_t, 4> sizes = {4, 4, 3, 4};
    const std::array<float, 4> point = {rs, uDay, rhMax, dayNightRatio};
    const std::array<std::span<const float>, 4> axes = {kAdjustRs, kAdjustUDay, kAdjustRhMax, kAdjustRatio};
    return InterpolateTable(sizes, point, kAdjust, axes);
}

PenmanTerms PenmanReferenceEtTerms(const WeatherRecord& w, std::int16_t elevation) {
    PenmanTerms p;
    auto f = [](double v) { return static_cast<float>(v); };
    const double maxT = w.MaxTemp, minT = w.MinTemp;
    p.meanTemp = f((maxT + minT) / 2);                                             // degrees C
    p.meanHumidity = f((static_cast<double>(w.MaxHumidity) + w.MinHumidity) / 2);  // %
    const double t = p.meanTemp;
    // Saturation vapour pressure at T, Bosen (1960) polynomial, mbar
    p.ea = f(33.8639 * (std::pow(0.00738 * t + 0.8072, 8) - 0.000019 * std::fabs(1.8 * t + 48) + 0.001316));
    p.ed = f(static_cast<double>(p.ea) * p.meanHumidity / 100);  // FAO-24: ed = ea x RHmean / 100, mbar
    // FAO-24 Penman wind function: f(u) = 0.27 (1 + U/100), U = 24-hour wind run at 2 m, km/day
    p.windFunction = f(0.27 * (1 + static_cast<double>(w.WindRun) / 100));
    p.weighting = PenmanWeightingFactor(p.meanTemp, elevation);  // FAO-24 W table, dimensionless
    const double rs = w.SolarRadiation;
    // Net radiation, empirical from solar radiation in langleys/day: Rn = (0.61 Rs - 24) / 59, mm/day
    p.netRadiation = f((0.61 * rs - 24) / 59);
    p.solarEquivalent = f(rs / 59);  // Rs' in mm/day: 59 langleys evaporate 1 mm
    p.meanWind = f(static_cast<double>(w.WindRun) * 1000 / 86400);  // km/day to m/s
    const double r = w.DayNightWindRatio;
    p.dayWind = f(2 * static_cast<double>(p.meanWind) * r / (r + 1));  // Uday = 2 U24 r / (r + 1), m/s
    // FAO-24 c table, dimensionless
    p.adjustment = PenmanAdjustmentFactor(p.solarEquivalent, p.dayWind, w.MaxHumidity, w.DayNightWindRatio);
    const double weight = p.weighting;
    // FAO-24 Penman: ETo = c [W Rn + (1 - W) f(u) (ea - ed)], mm/day
    p.eto = f(((1 - weight) * p.windFunction * (static_cast<double>(p.ea) - p.ed) + weight * p.netRadiation) *
              p.adjustment);
    return p;
}

float PenmanReferenceET(const WeatherRecord& weather, std::int16_t elevation) {
    return PenmanReferenceEtTerms(weather, elevation).eto;
}

}  // namespace pelvane
