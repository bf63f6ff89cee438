#include "engine/daily_balance.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <limits>

#include "core/numeric.h"
#include "engine/crop_models.h"
#include "engine/soil_water.h"

namespace pelvane {
namespace {

// The water between two depths of a profile of the field.
float capacityBetween(bool variable, float top, float bottom, float interval, const SoilProfile& soil) {
    return WaterInDepthRange(variable, top, bottom, interval, soil.Capacity, soil.LayerThickness);
}
float contentBetween(bool variable, float top, float bottom, float interval, const SoilProfile& soil) {
    return WaterInDepthRange(variable, top, bottom, interval, soil.Content, soil.LayerThickness);
}

// Drainage of a day with water w above the root zone's capacity cap: nothing on the wetting day itself,
// half the excess the day after, all of it from the second day on. Lowers w by what drains.
float drainageOf(float& w, float cap, std::int16_t daysSinceWetting) {
    if (!(w > cap) || daysSinceWetting <= 0) return 0;
    if (daysSinceWetting == 1) {
        const float drained = f32((double(w) - double(cap)) * 0.5);
        w = f32(double(w) - double(drained));
        return drained;
    }
    const float drained = f32(double(w) - double(cap));
    w = cap;
    return drained;
}

// The water balance of the root zone: w0 - (kc kd + kw) ETo + irrigation + rain + added, mm; never
// below 0 at the end of the day.
float rootZoneWater(BalanceDay& out, float w0, float eto, float irrigation, float rain) {
    const double demand = (double(out.kc) * double(out.kd) + double(out.kw)) * double(eto);
    out.et = f32(demand);
    return f32(double(w0) - demand + double(irrigation) + double(rain) + double(out.added));
}

void endOfDay(BalanceDay& out, BalanceState& s, float w) {
    if (w < 0) {
        out.shortfall = -w;
        w = 0;
    }
    s.water = w;
}

// The bottom of a layer of the content profile, m; the last layer reaches down without end.
struct LayerBottoms {
    bool variable;
    float interval;
    std::array<float, 6> cd{};  // cumulative depths of the variable layers
    int last;

    float bottom(int layer) const {
        if (layer >= last) return std::numeric_limits<float>::infinity();
        return variable ? cd[layer] : f32(double(layer + 1) * double(interval));
    }
    int layerOf(float depth) const {
        int layer = 0;
        if (variable) {
            layer = 99;  // below all six layers
            if (depth < cd[0]) {
                layer = 0;
            } else {
                for (int i = 1; i <= 5; ++i)
                    if (cd[i - 1] <= depth && depth < cd[i]) {
                        layer = i;
                        break;
                    }
            }
        } else {
            const double q = std::floor(double(depth) / double(interval));
            layer = q >= last ? last : (q > 0 ? static_cast<int>(q) : 0);
        }
        return layer > last ? last : layer;
    }
};

}  // namespace

float SoilWaterFactor(float water, float capacity) {
    if (!(capacity > 0)) return water > 0 ? 1.0f : 0.0f;
    const double percent = double(water) / double(capacity) * 100;
    if (!(percent > 0)) return 0;
    return MinSingle(1, f32(std::log(percent + 1) / std::log(101.0)));  // 0 dry .. 1 at capacity
}

std::int16_t WettingCount(float irrigation, float rain, std::int16_t daysSinceWetting) {
    if (f32(double(irrigation) + double(rain)) >= kWettingMm) return 0;
    return daysSinceWetting < std::numeric_limits<std::int16_t>::max() ? std::int16_t(daysSinceWetting + 1)
                                                                       : daysSinceWetting;
}

float EvaporationAddOn(float kc, std::int16_t daysSinceWetting) {
    if (!(double(kc) <= 0.9)) return 0;
    switch (daysSinceWetting) {
        case 1:
            return f32((0.9 - double(kc)) * 0.8);
        case 2:
            return f32((0.9 - double(kc)) * 0.5);
        case 3:
            return f32((0.9 - double(kc)) * 0.3);
        default:
            return 0;
    }
}

float RootReferenceKc(const FieldHeader& h) {
    return CropCoefficient(h, float(h.MaxRootGdd));
}

float RootDepthFor(const FieldHeader& h, float gdd, float kc) {
    return RootDepthFor(h, gdd, kc, RootReferenceKc(h));
}

float RootDepthFor(const FieldHeader& h, float gdd, float kc, float reference) {
    if (gdd >= float(h.MaxRootGdd)) return h.MaxRootDepth;
    // The root follows Kc relative to its value at MaxRootGdd.
    if (!(reference > 0)) return h.InitialRootDepth;
    return f32(double(h.InitialRootDepth) +
               double(kc) / double(reference) * (double(h.MaxRootDepth) - double(h.InitialRootDepth)));
}

float RefillBelowRoot(const FieldHeader& h, bool variable, float rootDepth, float drainage,
                      SoilProfile& soil) {
    const float maxRoot = h.MaxRootDepth;
    auto& content = soil.Content;
    if (!(drainage > 0) || !(rootDepth < maxRoot) || content.empty()) return drainage;
    LayerBottoms layers{variable, h.ContentInterval, {}, int(content.size()) - 1};
    if (variable) {
        layers.last = std::min(layers.last, 5);
        layers.cd[0] = soil.LayerThickness[0];
        for (int i = 1; i <= 5; ++i)
            layers.cd[i] = f32(double(layers.cd[i - 1]) + double(soil.LayerThickness[i]));
    } else if (!(h.ContentInterval > 0)) {
        return drainage;  // no layers to cut the range into
    }

    // Segments of the range rootDepth..maxRoot, one per layer, from the top down.
    float top = rootDepth;
    bool firstSegment = true;
    for (int layer = layers.layerOf(rootDepth); layer <= layers.last && top < maxRoot; ++layer) {
        float bottom = std::min(layers.bottom(layer), maxRoot);
        if (bottom < top) bottom = top;
        const double length = double(bottom) - double(top);
        const bool lastSegment = !(bottom < maxRoot);
        // A sliver at the bottom is not worth a layer's refill; a layer of no thickness holds nothing.
        const bool skip = length <= 0 || (lastSegment && !firstSegment && length <= 0.0001);
        if (!skip) {
            const float segCap = capacityBetween(variable, top, bottom, h.CapacityInterval, soil);
            const float segWater = contentBetween(variable, top, bottom, h.ContentInterval, soil);
            const float room = f32(double(segCap) - double(segWater));
            const float thick = f32(length);
            if (room > drainage) {
                content[layer] = toInt16(double(drainage) / double(thick) + double(content[layer]));
                return 0;
            }
            content[layer] = toInt16(double(segCap) / double(thick));  // filled to capacity
            drainage = f32(double(drainage) - (double(segCap) - double(segWater)));
        }
        top = bottom;
        firstSegment = false;
    }
    return drainage;
}

BalanceDay DailyWaterBalance(const FieldHeader& h, bool variable, const WeatherRecord& weather,
                             float irrigation, float rain, BalanceState& s, SoilProfile& soil) {
    return DailyWaterBalance(h, variable, weather, irrigation, rain, s, soil, RootReferenceKc(h),
                             capacityBetween(variable, 0, s.rootDepth, h.CapacityInterval, soil));
}

BalanceDay DailyWaterBalance(const FieldHeader& h, bool variable, const WeatherRecord& weather,
                             float irrigation, float rain, BalanceState& s, SoilProfile& soil,
                             float rootReferenceKc, float rootZoneCapacity) {
    BalanceDay out;
    const float r0 = s.rootDepth;
    const float w0 = s.water;
    const float c0 = rootZoneCapacity;  // yesterday's root zone
    s.gdd = f32(double(s.gdd) +
                double(DegreeDaysBetween(weather.MaxTemp, weather.MinTemp, h.UpperCutoffTemp, h.BaseTemp)));
    out.kc = CropCoefficient(h, s.gdd);
    s.rootDepth = RootDepthFor(h, s.gdd, out.kc, rootReferenceKc);

    out.kd = SoilWaterFactor(w0, c0);
    s.daysSinceWetting = WettingCount(irrigation, rain, s.daysSinceWetting);
    if (s.gdd < float(h.MaxRootGdd)) out.kw = EvaporationAddOn(out.kc, s.daysSinceWetting);
    // A growing root meets the water held below yesterday's root (a shrinking one gives it back).
    if (s.rootDepth != r0) out.added = contentBetween(variable, r0, s.rootDepth, h.ContentInterval, soil);

    float w = rootZoneWater(out, w0, weather.ReferenceEt, irrigation, rain);
    // Once the root has stopped moving its zone is yesterday's, whose capacity is already known.
    const float cap =
        sameBits(s.rootDepth, r0) ? c0 : capacityBetween(variable, 0, s.rootDepth, h.CapacityInterval, soil);
    float drained = drainageOf(w, cap, s.daysSinceWetting);
    if (drained > 0 && s.rootDepth < h.MaxRootDepth)
        drained = RefillBelowRoot(h, variable, s.rootDepth, drained, soil);
    out.drainage = drained;
    out.capacity = cap;
    endOfDay(out, s, w);
    return out;
}

BalanceDay HayDailyWaterBalance(const HayFieldHeader& h, bool variable, const WeatherRecord& weather,
                                float irrigation, float rain, BalanceState& s, const SoilProfile& soil) {
    return HayDailyWaterBalance(h, weather, irrigation, rain, s,
                                capacityBetween(variable, 0, h.RootDepth, h.CapacityInterval, soil));
}

BalanceDay HayDailyWaterBalance(const HayFieldHeader& h, const WeatherRecord& weather, float irrigation,
                                float rain, BalanceState& s, float rootZoneCapacity) {
    BalanceDay out;
    const float w0 = s.water;
    s.gdd = f32(double(s.gdd) +
                double(DegreeDaysBetween(weather.MaxTemp, weather.MinTemp, h.UpperCutoffTemp, h.BaseTemp)));
    out.kc = HayCropCoefficient(h, weather.MinHumidity, weather.WindRun, s.gdd);

    // The root zone never changes: one capacity serves the soil-water factor and the drainage.
    const float taw = rootZoneCapacity;
    out.kd = SoilWaterFactor(w0, taw);
    s.daysSinceWetting = WettingCount(irrigation, rain, s.daysSinceWetting);
    if (s.gdd < float(h.CuttingGdd)) out.kw = EvaporationAddOn(out.kc, s.daysSinceWetting);

    float w = rootZoneWater(out, w0, weather.ReferenceEt, irrigation, rain);
    out.drainage = drainageOf(w, taw, s.daysSinceWetting);
    out.capacity = taw;
    endOfDay(out, s, w);
    return out;
}

}  // namespace pelvane
