#pragma once
// The irrigation schedule of every field: printed (sorted by the next irrigation, with the depletion of
// the report day, the last irrigation and the hay cutting) or saved (slot order, the status records
// alone).

#include <optional>
#include <string>
#include <vector>

#include "core/status_files.h"
#include "reports/field_copy.h"
#include "reports/report_output.h"

namespace pelvane {

struct Context;

// One field of the printed schedule.
struct ScheduleField {
    const FieldSummary* summary = nullptr;
    DayNumber labelDay = 0;  // the day the depletion is shown for
    // The depletion of the report day, whole %; nothing when the root zone has no capacity.
    std::optional<int> depletion;
    bool stored = false;                        // the file could not be read: the stored depletion
    std::optional<EventRecord> lastIrrigation;  // when the season has irrigation
};

// The sort key of a field: the next irrigation day, or the codes' keys after every day.
std::int32_t scheduleKey(const FieldSummary& s);
// The text block of one field (starting with its empty TAB line, ended by a line break).
std::string scheduleBlock(const ScheduleField& f, bool englishUnits);
// The blocks sorted by key (equal keys keep slot order) and joined.
std::string scheduleBody(const std::vector<ScheduleField>& fields, bool englishUnits);

PrintScript scheduleScript(const std::vector<ScheduleField>& fields, bool englishUnits,
                           const std::string& dateText);
// The writes of the schedule file, from the status records of slots 1..count.
std::vector<std::string> scheduleFile(const std::vector<FieldSummary>& summaries, bool englishUnits,
                                      const std::string& dateText);

// The field of one slot on its report day, read into copies (the current-field state stays as it is).
ScheduleField scheduleField(Context& ctx, int slot);

// The two menu commands.
void PrintSchedule(Context& ctx);
void SaveSchedule(Context& ctx);

}  // namespace pelvane
