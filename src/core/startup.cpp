#include "core/startup.h"

#include "core/calendar.h"
#include "core/context.h"
#include "core/numeric.h"
#include "core/slot_move.h"
#include "core/station_file.h"
#include "core/status_files.h"

namespace pelvane {
namespace {

// A used slot without its field file would later be taken by a new field while a higher slot's file
// still exists; so such slots are taken off the table and the later slots close up behind them, in one
// move that a crash cannot leave half made.
bool dropSlotsWithoutFieldFile(Context& ctx, SlotMoveFiles& files) {
    auto& st = ctx.state;
    SlotMove move;
    for (int i = 1; i <= kFieldSlots; ++i) {
        if (st.FieldSummaries[i].LastUpdateDay <= 0) continue;
        move.lastUsedSlot = i;
        if (DataFileExists(ctx, fieldFileName(i))) continue;
        ctx.messages.show("The field file " + fieldFileName(i) + " of field " +
                              st.FieldSummaries[i].FieldId.trimmed() +
                              " was not found in the data folder. The field is taken off the field list.",
                          "Missing Field File", Buttons::Ok, Icon::Exclamation);
        move.slotsGoing.push_back(i);
    }
    if (!move.slotsGoing.empty()) {
        move.recordsToWrite = kFieldSlots;
        if (!MoveSlots(ctx, move, files)) return false;
    }
    for (int i = 1; i <= kFieldSlots; ++i)
        if (st.FieldSummaries[i].LastUpdateDay > 0) ++st.FieldCount;
    return true;
}

}  // namespace

int TodayFromClock(Context& ctx) {
    CalendarDate d = ctx.clock.systemDate();
    std::string text = formatMask(d.month, "00") + "-" + formatMask(d.day, "00") + "-" + plainText(d.year);
    return ParseDateEntry(ctx.messages, text);
}

bool InitializeProgramData(Context& ctx) {
    SlotMoveFiles files(ctx.folder());
    return InitializeProgramData(ctx, files);
}

bool InitializeProgramData(Context& ctx, SlotMoveFiles& files) {
    auto& st = ctx.state;
    st.FieldSummaries.fill(FieldSummary{});
    st.DepletionResetDays.fill(0);
    st.MadExceededDay.fill(0);
    st.DriedOutDay.fill(0);
    st.DeletingIrrigation = false;
    st.DeletingRain = false;
    st.EnglishUnits = true;
    st.FillStartDay = 0;
    st.FillEndDay = 0;
    st.FieldsPerSet = 12;
    st.Today = TodayFromClock(ctx);
    st.FieldCount = 0;
    st.CurrentField = 0;

    // Saves that a kill stopped halfway leave their temporary files; no one else will remove them.
    ctx.folder().removeTemporaryFiles();
    // A change of the field table that a crash interrupted is finished before the table is read.
    if (!FinishSlotMove(ctx, files)) return false;
    if (DataFileExists(ctx, "STAT.DAT")) {
        if (!LoadFieldSummaries(ctx)) return false;
        if (!dropSlotsWithoutFieldFile(ctx, files)) return false;
    } else if (!CreateFieldSummaries(ctx)) {
        return false;
    }

    auto names = ReadStationNames(ctx);
    if (!names) {
        ctx.messages.fatal(names.error() + " Recopy it from the distribution.", "Fatal Error");
        return false;
    }
    st.StationNames = std::move(*names);
    st.FieldDays.assign(1, DailyRecord{});
    return true;
}

}  // namespace pelvane
