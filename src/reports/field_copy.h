#pragma once
// A field's file read into copies of its own, for the reports: the program-wide current-field state
// (the current headers, VariableLayers and the season totals) is the same afterwards as before.

#include <optional>
#include <string_view>
#include <vector>

#include "core/field_file.h"
#include "core/field_records.h"

namespace pelvane {

struct Context;

struct FieldCopy {
    FieldKind kind = FieldKind::Ordinary;
    FieldHeader header;  // ordinary crop
    HayFieldHeader hay;  // hay crop
    DayNumber day = 0;   // the day of days[0]
    SoilProfile soil;    // Content: the contents of the start day (see readFieldCopy)
    std::vector<DailyRecord> days;
    FieldLists lists;  // LeachingList and LayerHistory loaded too
    bool variableLayers = false;
    float totalRainMm = 0;
    float totalIrrigationMm = 0;
};

// Reads slot's file of the given kind from day on (moved into the stored days). Content holds the
// layer contents of the start day: the first layer-history snapshot, or the stored contents when the
// history is empty. Missing or damaged: the reader's message has been shown, nothing.
std::optional<FieldCopy> readFieldCopy(Context& ctx, int slot, FieldKind kind, DayNumber day);
// The same for a file named outright (a backup copy of a harvested or deleted field), read whole from
// its start day. The file is only read, whatever it holds.
std::optional<FieldCopy> readFieldCopyNamed(Context& ctx, std::string_view name, FieldKind kind);

// The members both header kinds share, of the copy's own kind.
inline ConstSharedHeader sharedHeaderOf(const FieldCopy& field) {
    return field.kind == FieldKind::Hay ? sharedHeader(field.hay) : sharedHeader(field.header);
}

// What both header kinds share, as the reports use it.
struct ReportHeader {
    DayNumber startDay = 0;  // PlantingDay or GrowthOnsetDay
    int lastCapacityLayer = 0;
    int lastContentLayer = 0;
    float efficiency = 0;
    float capacityInterval = 0;
    float contentInterval = 0;
};
// The one place where the reports choose between the two header kinds.
ReportHeader reportHeader(const FieldCopy& field);

}  // namespace pelvane
