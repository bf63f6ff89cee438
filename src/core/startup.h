#pragma once
// The program-wide defaults, the field table and the station list, as start-up sets them.

namespace pelvane {

struct Context;
class SlotMoveFiles;

// Sets the defaults of the program-wide state, loads or creates "stat.dat" and "updates.dat", takes
// slots whose field file is missing off the table, counts FieldCount and reads the station names.
// Returns false when the program must end (a data file could not be used; the message has been shown).
// A change of the field table that a crash interrupted (core/slot_move.h) is finished first.
bool InitializeProgramData(Context& ctx);
// The same, making the slot move through the given file operations (tests fail or stop them).
bool InitializeProgramData(Context& ctx, SlotMoveFiles& files);

// Today's date of the working clock as a day number.
int TodayFromClock(Context& ctx);

}  // namespace pelvane
