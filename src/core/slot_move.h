#pragma once
// Taking slots off the field table, all or nothing across a crash. Start-up uses it for used slots
// whose field file is missing; the harvest or delete of a field uses it for the field it removes.
//
// A move is given as the slots that go and the highest slot in use. Every slot that goes loses its two
// status records and its field file (deleted when it exists); every later slot up to the highest moves
// down over the gaps with its records, its field file (renamed) and its last run's MadExceededDay and
// DriedOutDay. The status files are rewritten whole with recordsToWrite records each.
//
// How it is made, in the data folder:
//   1. "stat.new" and "updates.new" are written beside "stat.dat" and "updates.dat" (each atomically).
//   2. The journal "slotmove.jnl" is written (atomically, folder synced): from here on the move is made.
//   3. Pass 1: the field files of the slots that go are deleted, and every moving field file is renamed
//      to a temporary name of its new slot ("field" n ".mov"). The folder is synced and the journal
//      rewritten to say pass 1 is done.
//   4. Pass 2: every "field" n ".mov" is renamed to "field" n ".dat".
//   5. "stat.new" and "updates.new" replace the old status files; the journal is removed.
// Something that is not a file (a folder, say) under a name a field file is renamed to, or under the name
// of a slot that goes, holds no field and is never renamed over: it is set aside first under a name of
// the program's own ("field" n "_" DDMMYY "_" k ".old", core/field_backup.h), with a message naming it;
// before the journal, a failure to set it aside stops the move with nothing changed.
// Every step can be made again: a start that finds the journal (FinishSlotMove, before the field table
// is read) makes the steps still to be made, so a kill at any moment leaves either the old table with
// the old files or the new table with the new files. Without a journal, leftovers of a move that never
// reached step 2 are removed (the move is rolled back; nothing had changed).
//
// Use, as the harvest or delete of a field would (its backup copy is made before, with the atomic
// DataFolder::copy; the slot's own field file is deleted by the move; the only field is harvested with
// recordsToWrite = 100, a fresh table):
//     SlotMove move{.slotsGoing = {CurrentField}, .lastUsedSlot = FieldCount,
//                   .recordsToWrite = FieldCount - 1};
//     if (!MoveSlots(ctx, move)) ...;   // failure reported; see MoveSlots
//     FieldCount -= 1;                  // the caller keeps FieldCount

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/data_folder.h"
#include "platform/result.h"

namespace pelvane {

struct Context;

inline constexpr const char* kSlotMoveJournal = "slotmove.jnl";

// The part of a move that a failure before its journal stopped.
enum class SlotMoveStep { StatusFile, ResetDayFile, FieldFiles };

struct SlotMove {
    std::vector<int> slotsGoing;  // each 1..lastUsedSlot, in any order
    int lastUsedSlot = 0;         // the highest slot whose records and field file move
    int recordsToWrite = 0;       // records of each status file afterwards, 1..100
    // The text of the message of a failure before the journal (title "File Error"), given the part
    // that failed and the system's description; unset: "The field table could not be changed: ...".
    std::function<std::string(SlotMoveStep, const std::string& why)> notMadeText;
};

// The file operations of a move, one call per step. The program uses this class as it is; a test
// derives from it to fail a step or to end the process at one.
class SlotMoveFiles {
public:
    explicit SlotMoveFiles(DataFolder folder) : dir(std::move(folder)) {}
    virtual ~SlotMoveFiles() = default;

    virtual Status write(std::string_view name, const std::vector<std::uint8_t>& bytes);  // atomic
    virtual Status rename(std::string_view from, std::string_view to);
    virtual Status remove(std::string_view name);
    virtual Status sync();  // makes the folder's entries durable
    // Moves something that is not a file out of a field file's way (DataFolder::setAside).
    virtual Status setAside(std::string_view name, std::string_view newName);

    const DataFolder& folder() const { return dir; }

private:
    DataFolder dir;
};

// Makes the move and then sets the in-memory tables to match (FieldSummaries, DepletionResetDays,
// MadExceededDay, DriedOutDay; FieldCount is left to the caller). Returns false when it failed:
// - before the journal was written (a full disk): the folder and the tables are as they were; the
//   message "The field table could not be changed: ..." (title "File Error") has been shown;
// - after it: the program must end (Messages::fatal has been called); the next start finishes the move.
// An invalid move (a slot out of range) changes nothing and gives false without a message.
bool MoveSlots(Context& ctx, const SlotMove& move);
bool MoveSlots(Context& ctx, const SlotMove& move, SlotMoveFiles& files);

// For start-up, before the field table is read: finishes a move whose journal is in the data folder,
// or removes the leftovers of one that never reached its journal. Returns false when a journal is
// damaged (nothing is changed) or a step of its move fails (the journal stays, so a later start goes
// on from where this one stopped); Messages::fatal has then been called.
bool FinishSlotMove(Context& ctx);
bool FinishSlotMove(Context& ctx, SlotMoveFiles& files);

}  // namespace pelvane
