#pragma once
// The field tiles: one record per field built from the field files on the working date, what each tile
// shows, the order a set's tiles are made in and the grid they stand in, the sort orders and the
// paging through sets of FieldsPerSet fields.

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/field_tile.h"
#include "core/status_files.h"
#include "reports/field_copy.h"

namespace pelvane {

struct Context;
struct ProgramState;

// The days that stand for the codes of a status record's IrrigationAmount in NextIrrigationOn: below 0
// (harvest now, or not required) and 0 (no data yet). Every real date sorts after both.
DayNumber harvestOrNotRequiredDay();  // 1 January 1901
DayNumber noDataYetDay();             // 2 February 1902

// The record of one field from its status and its file read from the tile day (days[0]); without a
// file, from its status alone.
FieldTile fieldTile(int slot, const FieldSummary& summary, const FieldCopy* field);

// Builds FieldTiles (1..FieldCount) from every field's file read from Today, leaving the current-field
// state and the status records as they are, and puts the first set on show. With no field, shows
// "No fields to display, please Initialize a field before choosing this option" and returns false. A
// file that cannot be read has been reported by the reader; its tile is made from the status.
bool BuildFieldTiles(Context& ctx);

enum class TileAlarm { None, Yellow, Red };

struct TileTexts {
    std::string caption;      // "ID: " id " -- " crop, both as stored
    std::string fieldNumber;  // the slot in plain digits
    std::string water;        // the water left, whole %
    std::string mad, depletion;
    int bar = 0;  // 0..100
    TileAlarm alarm = TileAlarm::None;
};
TileTexts tileTexts(const FieldTile& tile);

// The positions (1..n) of a set of n tiles in the order they are made; the first is made last.
std::vector<int> tileCreationOrder(int n);
// The columns of the grid a set of n tiles stands in, positions 1..n row by row.
int tileGridColumns(int n);

// Sorts records 1..N of the tiles ascending by "Date", "Crop", "Field" or "IrrDate" (any other key
// leaves them as they are), by the passes of a shell sort whose gaps halve from (N + 1) / 2, rounded
// half to even: records of equal keys end where those passes leave them.
void SortFieldTiles(std::vector<FieldTile>& tiles, std::string_view key);
// The gaps SortFieldTiles passes with for N records.
std::vector<int> tileSortGaps(int n);
void SwapTileRecords(std::vector<FieldTile>& tiles, int a, int b);

// Moves FirstFieldShown and LastFieldShown to the next or the prior set of FieldsPerSet records of
// recordCount; on the last (first) set they stay and the message to show is given back.
std::optional<std::string> nextFieldSet(ProgramState& st, int recordCount);
std::optional<std::string> priorFieldSet(ProgramState& st, int recordCount);

}  // namespace pelvane
