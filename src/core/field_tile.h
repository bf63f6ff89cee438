#pragma once
// One field of the field tiles, as the tiles were built from the field files: what its tile shows and
// the keys the tiles sort by. Held in memory only.

#include <cstdint>
#include <optional>

#include "core/calendar.h"
#include "platform/codec.h"

namespace pelvane {

struct FieldTile {
    std::int16_t FieldNumber = 0;   // the field's slot
    codec::FixedText<10> FieldId;   // as stored, blank-padded
    codec::FixedText<13> CropName;  // as stored; "@" first: hay
    // Depletion of the root zone on the tile day, whole %; the stored status's when the file could
    // not be read; nothing when the root zone holds no water at all.
    std::optional<float> Depletion;
    float Mad = 0;
    // The tile day's soil water as a share of the root zone's capacity, %, not rounded; nothing when
    // the file could not be read or the root zone holds no water at all.
    std::optional<float> RemainingWater;
    DayNumber PlantedOn = 0;         // planting day (hay: growth onset); 0 when the file was not read
    DayNumber NextIrrigationOn = 0;  // the next irrigation, or the day that stands for its code
};

}  // namespace pelvane
