#pragma once
// What the field history windows show: the day-by-day table of a field read from its start day (one
// row per stored day, in the window's own column layout), the column headings of either unit system,
// and the boxes above the table. The derived values of each day are those of the printed history table
// (historyRowValues); only the texts and their layout differ.

#include <array>
#include <string>
#include <vector>

#include "core/status_files.h"
#include "reports/field_copy.h"
#include "reports/history_table.h"

namespace pelvane {

// The text the table box holds while the field is read.
std::string historyWaitText();

// One row of the window's table, ended by CR LF.
std::string historyScreenRow(FieldKind kind, bool englishUnits, const HistoryRowValues& v);
// The whole table: every stored day's row, from the start day.
std::string historyScreenTable(const FieldCopy& field, bool englishUnits);

// A column heading: its index among the window's headings, its left edge (twips) and its caption.
struct HistoryHeading {
    int index = 0;
    int left = 0;
    const char* caption = "";
};
// The headings of the window of that kind, with the captions of the unit system. The ordinary window
// has 0..14; the hay window 0..11 and 13..15 (no root depth, a cut number).
std::vector<HistoryHeading> historyHeadings(FieldKind kind, bool englishUnits);

// The boxes above the table.
struct HistoryBoxes {
    std::string id, crop;   // as stored, blanks kept
    std::string startDate;  // planting date; hay: the last cutting, else the growth onset
    std::string cutDate;    // hay: the next predicted cutting, or "Need data!"
    std::string irrigationDate, irrigationAmount;
};
HistoryBoxes historyBoxes(const FieldCopy& field, const FieldSummary& summary, bool englishUnits);

}  // namespace pelvane
