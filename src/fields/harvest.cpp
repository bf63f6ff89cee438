#include "fields/harvest.h"

#include "core/context.h"
#include "core/field_backup.h"
#include "core/slot_move.h"
#include "core/startup.h"
#include "core/status_files.h"

namespace pelvane {
namespace {

constexpr const char* kFileError = "File Error";

}  // namespace

bool HarvestCurrentField(Context& ctx) {
    SlotMoveFiles files(ctx.folder());
    return HarvestCurrentField(ctx, files);
}

bool HarvestCurrentField(Context& ctx, SlotMoveFiles& files) {
    auto& st = ctx.state;
    const int slot = st.CurrentField;
    const int count = st.FieldCount;
    if (slot < 1 || slot > count) return false;
    const DataFolder& folder = files.folder();

    // The backup: a byte-for-byte copy of the field file as it stands, under a name not yet taken.
    auto notBackedUp = [&](const std::string& why) {
        ctx.messages.show("Your field was NOT backed up.  " + why, kFileError);
        return false;
    };
    auto backup = freeBackupFileName(folder, st.currentHeader().FieldId, ctx.clock.systemDate());
    if (!backup) return notBackedUp("Every backup name of this field for today is taken.");
    auto bytes = folder.readAll(fieldFileName(slot));
    if (!bytes) return notBackedUp(bytes.error());
    if (Status r = files.write(*backup, *bytes); !r) return notBackedUp(r.error());

    // The field file goes, the later ones move down, the status files lose the slot's records.
    SlotMove move{.slotsGoing = {slot},
                  .lastUsedSlot = count,
                  // The only field leaves a fresh table of empty records, as start-up makes it.
                  .recordsToWrite = count == 1 ? kFieldSlots : count - 1,
                  .notMadeText = [](SlotMoveStep step, const std::string& why) {
                      switch (step) {
                      case SlotMoveStep::StatusFile: return "Stat.Dat file error.  " + why;
                      case SlotMoveStep::ResetDayFile: return "Updates.dat file error.  " + why;
                      case SlotMoveStep::FieldFiles: break;
                      }
                      return "Field file renumbering error (for files past deleted one).  " + why;
                  }};
    if (!MoveSlots(ctx, move, files)) return false;

    auto path = folder.resolve(*backup);
    ctx.messages.show("Your field was deleted and backed up to " + (path ? path->string() : *backup),
                      "Field Harvested/Deleted");
    if (count == 1) return InitializeProgramData(ctx, files);
    st.FieldCount = static_cast<std::int16_t>(count - 1);
    st.CurrentField = 0;
    return LoadFieldSummaries(ctx);
}

}  // namespace pelvane
