#pragma once
// The adjustments of the selected field (CurrentField, whose header is the current one): a measured
// depletion from which the season is recomputed, a fresh start of the crop (RESET), a new MAD and a new
// irrigation efficiency. The windows ask for the values; these do the work on the field file and the
// status files.

#include <cstdint>
#include <optional>
#include <string_view>

#include "core/calendar.h"
#include "core/field_file.h"
#include "core/field_records.h"

namespace pelvane {

struct Context;

// Water available to a record's root zone, mm: from the surface to the record's root depth (hay: the
// header's RootDepth) with the field's soil layers.
float rootZoneCapacity(const ProgramState& st, const SoilProfile& soil, const DailyRecord& day);
// The depletion of a record in whole percent, halves to even; 0 for a root zone without capacity.
std::int16_t depletionPercent(const ProgramState& st, const SoilProfile& soil, const DailyRecord& day);

// What the depletion panel shows.
struct DepletionShown {
    DayNumber day = 0;          // S: the day after the last update, at most today
    std::int16_t depletion = 0;  // of that day's record (the field's status Depletion in memory too)
    float soilWater = 0;         // mm in the root zone on that day
};
// Reads the field's depletion as the panel shows it. Nothing when the file is missing or damaged
// (reported).
std::optional<DepletionShown> readShownDepletion(Context& ctx);

// A percentage typed into a panel: a number within [low, high].
std::optional<double> percentEntry(std::string_view text, double low, double high);

// The outcome of a depletion entry.
struct DepletionChange {
    enum class Outcome { Set, NoRecordAfter, Failed } outcome = Outcome::Failed;
    float soilWater = 0;  // W: the root zone's new water, mm
};
// Sets the field's water on the reference day R (the last update day when the field is two days or
// more behind, else today) to the depletion typed (0..100, rounded half to even), shifts the record
// after R into R's place, saves R as the field's depletion-reset day and reruns the season. The field
// file is committed before the status is saved; nothing changes when no record follows R or the file
// cannot be written (reported).
DepletionChange setFieldDepletion(Context& ctx, double percent);

// Starts the crop over: the field file is made anew from its header and the soil layers as they stood
// on the start day, every dated list empty, then the season is rerun. False when the file could not be
// read or written (reported; nothing changed).
bool resetFieldDepletion(Context& ctx);

// Writes a new MAD (and for hay, when given, a new critical MAD), rounded half to even, into the header
// of the field file; the status record's Mad in memory follows. Only the header's bytes change. False
// when the file could not be written (reported; the header in memory is as before).
bool changeFieldMad(Context& ctx, double mad, std::optional<double> criticalMad);
// Writes a new efficiency (percent, kept as typed: 75.5 is 0.755) into the header of the field file.
bool changeFieldEfficiency(Context& ctx, double percent);

}  // namespace pelvane
