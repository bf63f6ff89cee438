#pragma once
// The soil data of a field or of a backup copy, as the soil-data copy window previews them and as
// they are copied into a new field.

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/calendar.h"
#include "core/field_records.h"
#include "platform/data_folder.h"

namespace pelvane {

struct ProgramState;

struct SoilPreview {
    FieldKind kind = FieldKind::Ordinary;
    bool variableLayers = false;  // the first layer thickness is above 0
    int lastCapacityLayer = 0;
    int lastContentLayer = 0;
    std::vector<std::int16_t> capacity;  // mm per m, layers 0..lastCapacityLayer
    std::vector<std::int16_t> content;   // mm per m, layers 0..lastContentLayer
    std::array<float, 6> thickness{};    // m
    float capacityInterval = 0;          // m
    float contentInterval = 0;           // m
    DayNumber startDay = 0;              // PlantingDay or GrowthOnsetDay
};

// The soil data of a field file in the folder, after the file has passed the field-file check
// (core/field_backup.h). Nothing for a missing or unsound file.
std::optional<SoilPreview> readSoilPreview(const DataFolder& folder, std::string_view name);

// The preview text: the layer part, then the capacity rows and the content rows, in the display unit.
std::string soilPreviewText(const SoilPreview& soil, bool englishUnits);

// Copies the previewed soil into the copy buffers for the new field and sets CopiedSoil and
// VariableLayers.
void copySoil(ProgramState& st, const SoilPreview& soil);

}  // namespace pelvane
