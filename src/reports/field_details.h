#pragma once
// What the field details window shows for one field on one day: the soil-water state of that day
// (depletion, deficit, root depth, Kd, Kc, degree days), the season totals, the initial water content
// of each soil layer, the last ten rain and irrigation events, and the prediction of the next
// irrigation (and of the next cutting of a hay crop) with its colour.

#include <optional>
#include <string>
#include <vector>

#include "core/status_files.h"
#include "reports/field_copy.h"
#include "reports/field_summary.h"

namespace pelvane {

// The field's file read from its start day (leaching list and initial layer contents loaded), its
// status record and the program-wide values the window reads.
struct FieldDetailsInput {
    const FieldCopy& field;
    const FieldSummary& summary;
    DayNumber today = 0;
    DayNumber lastWeatherDay = 0;
    DayNumber madExceededDay = 0;  // of this field's last season run, 0 when none
    bool englishUnits = true;
};

// The index into the field's days of the day shown: the last computed day while it lies more than a
// day back (a hay field: the day after it), else the working date; held to the stored days.
int detailsDayIndex(const FieldDetailsInput& in);

struct FieldDetailsTexts {
    std::string weather, mad, efficiency;
    std::string historyDate;
    std::string depletion, deficit, rootDepth, kd, kc, gdd;
    std::string irrigation, rain, leaching;
    std::vector<std::string> layers;          // at most ten, from the top layer down
    std::vector<std::string> rainRows;        // the last ten, oldest first
    std::vector<std::string> irrigationRows;  // the same
    std::string irrigationDate, irrigationAmount;
    std::optional<std::string> hayCut;  // written only for a hay field with a predicted cutting
    FieldSummaryTexts::Colour colour = FieldSummaryTexts::Colour::Unchanged;
    // The depletion of the day shown, whole %, held at 0 from below; nothing when the root zone holds
    // no water at all. For the window only: it never reaches the field's status record.
    std::optional<std::int16_t> depletionValue;
};

FieldDetailsTexts fieldDetailsTexts(const FieldDetailsInput& in);

}  // namespace pelvane
