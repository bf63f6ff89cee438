#pragma once
// The season run without files: a field's daily soil-water balance from the day after its base day to
// the end of its season, over a weather source and the field's dated lists, with the prediction of the
// next irrigation (and cutting). UpdateField (engine/update_field.h) reads the field and the weather
// files for it and stores what it leaves.

#include <cstdint>
#include <vector>

#include "core/field_file.h"
#include "core/field_records.h"
#include "core/status_files.h"
#include "core/weather_records.h"
#include "platform/result.h"

namespace pelvane {

// Where the run's days get their weather.
class WeatherSource {
public:
    virtual ~WeatherSource() = default;
    // The stored record of a day up to the last weather day: a zero record (DayOfYear 0) when it was
    // never written; a failure when it could not be read.
    virtual Result<WeatherRecord> stored(DayNumber day) = 0;
    // The default (climatological) weather of a day.
    virtual WeatherRecord climate(DayNumber day) = 0;
    // A stored day of unknown origin before the last weather day: may default weather stand in for it?
    virtual bool acceptClimateFor(DayNumber day) = 0;
};

enum class SeasonEnd {
    Completed,       // the season ran to its end; store everything
    EarlyExit,       // a depletion reset left the field due on the reset day; store the history up to it
    WeatherMissing,  // a measured day's record is missing or unreadable (stopDay); store nothing
    ClimateRefused,  // the user refused default weather for stopDay; store the days before it
    FileFull,        // the field file holds no more days: store the run, which ended on lastDay
};

// Sums over the days a run simulated, mm.
struct SeasonTotals {
    double rain = 0;
    double irrigation = 0;   // effective: gross x efficiency
    double et = 0;           // water the crop took from the root zone
    double drainage = 0;     // water that left the profile
    double waterResets = 0;  // what the water-reset entries added to the root zone (negative: took)
};

// One run: the field as read from its file, the run's settings, and what the run leaves.
struct SeasonRun {
    FieldKind kind = FieldKind::Ordinary;
    FieldHeader header;        // ordinary fields
    HayFieldHeader hayHeader;  // hay fields; the run sets its NextCutDay
    bool variableLayers = false;
    // Content as it stood on the base day; the ordinary balance raises it below the root.
    SoilProfile soil;
    // The input lists as read. The run leaves LeachingList and LayerHistory as a writer merges them:
    // kept through the base day, followed by the run's own entries.
    FieldLists lists;
    // Element 0 is the base day's record, element k the record of base day + k (as read). The run
    // writes its days into their elements and keeps the later ones; after an early exit it is the base
    // day's record twice (element 1 to be written as the base day).
    std::vector<DailyRecord> days;
    DayNumber baseDay = 0;

    DayNumber weatherBoundaryDay = 0;  // days up to it are measured
    DayNumber today = 0;
    bool afterDepletionReset = false;  // the base day's state was entered by the user
    // The field file's room for the run (seasonRunRoom). Without it (fixedBytes 0) only the records'
    // own limit, kMaxHistoryDays, holds.
    SeasonRunRoom room;

    // The field's status record and the two days of its last run, brought up to date.
    FieldSummary status;
    DayNumber madExceededDay = 0;
    DayNumber driedOutDay = 0;

    // Results besides the above.
    DayNumber lastDay = 0;      // the last day simulated; the base day when none was
    DayNumber stopDay = 0;      // WeatherMissing, ClimateRefused: the day whose weather stopped the run
    DayNumber writeDay = 0;     // the day to store days[1] as
    WeatherRecord lastWeather;  // the weather of lastDay (unchanged when no day was simulated)
    SeasonTotals totals;
};

// The most days after its start that a field file's history could hold if it held nothing else.
inline constexpr int kMaxHistoryDays = int(kMaxFieldFileSize / DailyRecord::kSize);

// Runs the season. run.days must hold at least the base day's record.
SeasonEnd RunSeason(SeasonRun& run, WeatherSource& weather);

}  // namespace pelvane
