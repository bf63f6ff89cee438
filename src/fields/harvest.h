#pragma once
// Harvesting or deleting the current field: its file is copied to a backup (core/field_backup.h), then
// the field leaves the table and the later fields move down one slot, in the one slot move of
// core/slot_move.h, all or nothing also across a crash.

namespace pelvane {

struct Context;
class SlotMoveFiles;

// Harvests the field of CurrentField, whose header is the current one (the backup is named after its
// FieldId and the working date). Every failure is reported in one message titled "File Error" whose
// text begins with the text of the stage that failed; the data folder then reads as before (the backup
// copy may remain) and the program state is unchanged. A failure after the move's journal was written
// ends the program (Messages::fatal) and the next start finishes the move.
// Done: "Your field was deleted and backed up to " and the path is shown; FieldCount is one less,
// CurrentField 0 and the table is read anew from the status files. The only field leaves the
// program state as start-up sets it.
bool HarvestCurrentField(Context& ctx);
// The same with the file operations given (tests fail them).
bool HarvestCurrentField(Context& ctx, SlotMoveFiles& files);

}  // namespace pelvane
