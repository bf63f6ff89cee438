#include "engine/soil_water.h"

#include <cmath>

#include "core/numeric.h"
#include "engine/crop_models.h"

namespace pelvane {
namespace {

// The layer sums round every product and every partial sum to 32 bits (f32), as they always have.

struct Profile {
    bool variable;
    float interval;
    std::span<const std::int16_t> p;
    std::array<float, 6> t{};   // variable layer thicknesses, m
    std::array<float, 6> cd{};  // cumulative depth of the bottom of each variable layer, m
    int last;                   // highest layer index a depth may fall in
};

// The layer a depth falls in, limited to the profile's last layer (which thereby reaches down forever).
int layerOf(const Profile& pr, float depth) {
    int layer = 0;
    if (pr.variable) {
        if (depth < pr.cd[0]) {
            layer = 0;
        } else {
            layer = 99;  // at or below the bottom of all six layers
            for (int i = 1; i <= 5; ++i) {
                if (pr.cd[i - 1] <= depth && depth < pr.cd[i]) {
                    layer = i;
                    break;
                }
            }
        }
    } else {
        const double q = std::floor(double(depth) / double(pr.interval));
        // An interval of 0 or an undefined depth must not reach an integer cast.
        if (std::isnan(q) || q >= pr.last) {
            layer = std::isnan(q) ? 0 : pr.last;
        } else {
            layer = q < 0 ? 0 : static_cast<int>(q);
        }
    }
    return VarMax(VarMin(layer, pr.last), 0);
}

float waterBetween(const Profile& pr, float top, float bottom) {
    const int tl = layerOf(pr, top);
    const int bl = layerOf(pr, bottom);
    const auto& p = pr.p;
    if (tl >= bl) return f32(double(p[tl]) * f32(double(bottom) - double(top)));  // within one layer

    float sum = 0;
    if (!pr.variable) {
        for (int i = tl + 1; i <= bl - 1; ++i)
            sum = f32(double(sum) + f32(double(p[i]) * double(pr.interval)));
        const float topPart = f32(double(f32(double(tl + 1) * double(pr.interval))) - double(top));
        sum = f32(double(sum) + f32(double(p[tl]) * double(topPart)));
        const float bottomPart = f32(double(bottom) - double(f32(double(bl) * double(pr.interval))));
        sum = f32(double(sum) + f32(double(p[bl]) * double(bottomPart)));
        return sum;
    }
    for (int i = tl + 1; i <= bl - 1; ++i) sum = f32(double(sum) + f32(double(p[i]) * double(pr.t[i])));
    sum = f32(double(sum) + f32(double(p[tl]) * double(f32(double(pr.cd[tl]) - double(top)))));
    if (bottom > pr.cd[bl - 1])
        sum = f32(double(sum) + f32(double(p[bl]) * double(f32(double(bottom) - double(pr.cd[bl - 1])))));
    return sum;
}

}  // namespace

float WaterInDepthRange(bool variableLayers, float top, float bottom, float interval,
                        std::span<const std::int16_t> perLayer, const std::array<float, 6>& thickness) {
    if (perLayer.empty()) return 0;
    Profile pr{variableLayers, interval, perLayer, thickness, {}, static_cast<int>(perLayer.size()) - 1};
    if (variableLayers) {
        // Six thicknesses describe at most six layers.
        pr.last = VarMin(pr.last, 5);
        pr.cd[0] = thickness[0];
        for (int i = 1; i <= 5; ++i) pr.cd[i] = f32(double(pr.cd[i - 1]) + double(thickness[i]));
    }
    if (top > bottom) return -waterBetween(pr, bottom, top);
    return waterBetween(pr, top, bottom);
}

}  // namespace pelvane
