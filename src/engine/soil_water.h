#pragma once
// Millimetres of water held between two depths of a per-layer soil profile (Capacity or Content, mm of
// water per m of soil). The same function gives a root zone's capacity (TAW) and the water it holds.

#include <array>
#include <cstdint>
#include <span>

namespace pelvane {

// variableLayers: the layers are the six thicknesses (m, 0 for the unused ones) stacked from the
// surface; otherwise every layer is interval metres thick. Depths are in m downward from the surface; a
// depth below the last layer counts in the last layer. With top deeper than bottom the result is minus
// the water between bottom and top. Never reads outside perLayer or thickness; an empty profile holds 0.
float WaterInDepthRange(bool variableLayers, float top, float bottom, float interval,
                        std::span<const std::int16_t> perLayer, const std::array<float, 6>& thickness);

}  // namespace pelvane
