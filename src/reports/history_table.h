#pragma once
// The day-by-day history table at the end of the field report: its fixed lines and one row per stored
// day, for ordinary and hay crops in either unit system. Every line begins with a blank; rows end in
// CR LF, the fixed lines do not.
//
// The report of a harvested or deleted field prints the same table with a few differences of its own
// (ReportVariant::Harvested): three decimals on every daily ET column and two on every cumulative one,
// in both unit systems; for hay also the days since wetting in a column of their own, the depletion's
// blank in front of its digits, and " Err "/"Error" in the two ETR columns of a day whose reference ET
// shows above 9.99.

#include <string>
#include <vector>

#include "reports/field_copy.h"

namespace pelvane {

// Which report the table is printed in.
enum class ReportVariant { Field, Harvested };

std::string historyHeadLine(FieldKind kind, ReportVariant variant = ReportVariant::Field);
std::string historyUnitLine(FieldKind kind, bool englishUnits, ReportVariant variant = ReportVariant::Field);
std::string historyDashLine(FieldKind kind, ReportVariant variant = ReportVariant::Field);

// What one row shows, in stored units (mm, m, deg C-days).
struct HistoryRowValues {
    DayNumber day = 0;
    long index = 0;       // days after the start
    float soilWater = 0;  // mm
    float taw = 0;        // mm the root zone holds when full
    float gdd = 0;        // degree-days of the day (ordinary: G(i) - G(i-1); row 0: G(0))
    float cumGdd = 0;
    bool gddRestarted = false;  // hay: row 0, or the cumulative value fell (a cutting day)
    float etr = 0;              // reference ET of the day
    float cumEtr = 0;
    float kc = 0;
    float kd = 0;
    float etc = 0;
    float cumEtc = 0;
    float rootDepth = 0;                      // m, ordinary only
    int daysSinceWetting = 0;                 // shown by the harvested report's hay table
    const EventRecord* irrigation = nullptr;  // the day's entries, when there are
    const EventRecord* rain = nullptr;
    const EventRecord* cut = nullptr;
};

// One row, ended by CR LF.
std::string historyRow(FieldKind kind, bool englishUnits, const HistoryRowValues& v,
                       ReportVariant variant = ReportVariant::Field);

// The values of every stored day of the field (read from its start day), in record order; the list
// entries they point to are the field's own.
std::vector<HistoryRowValues> historyRowValues(const FieldCopy& field);

// The rows of every stored day of the field (read from its start day).
std::vector<std::string> historyRows(const FieldCopy& field, bool englishUnits,
                                     ReportVariant variant = ReportVariant::Field);

}  // namespace pelvane
