/*
 * Lists the backups of harvested fields, labels them for the list and its panels, and previews or
 * prints the chosen one. A list entry leads through readBackup to a FieldCopy, and the preview and
 * report are built from that copy alone, without the status records of current fields. The report
 * itself is the field report in its harvested variant.
 */
#include "reports/harvested_fields.h"

#include "core/calendar.h"
#include "core/context.h"
#include "core/status_files.h"
#include "fields/soil_copy.h"

namespace pelvane {
namespace {

// Without leading blanks, and without trailing blanks and zero bytes.
std::string trimBlanks(std::string_view s) {
    while (!s.empty() && (s.back() == ' ' || s.back() == '\0')) s.remove_suffix(1);
    while (!s.empty() && s.front() == ' ') s.remove_prefix(1);
    return std::string(s);
}

// Hay and ordinary fields keep their headers in different members. Every header access here goes
// through this choice, so the copy's kind must be right.
ConstSharedHeader headerOf(const FieldCopy& f) {
    return f.kind == FieldKind::Hay ? sharedHeader(f.hay) : sharedHeader(f.header);
}

}  // namespace

std::vector<BackupListEntry> ListHarvestedFiles(Context& ctx) {
    return listFieldBackups(ctx.folder());
}

// Only the ID is trimmed; the crop name keeps its stored blanks, unlike in the panel text below.
std::string backupItemText(const BackupListEntry& e) {
    return trimBlanks(e.idText) + "  -  " + e.cropText;
}

std::string backupFieldPanel(const BackupListEntry& e) {
    return "Field=" + trimBlanks(e.cropText) + "  ID=" + trimBlanks(e.idText);
}

std::string backupPlantedPanel(const FieldCopy& backup) {
    return " Planted: " + FormatDayShort(headerOf(backup).StartDay);
}

// The other members keep their defaults. That is enough for the harvested report, which skips the
// predictions and counts leaching without LastUpdateDay.
FieldSummary harvestedIdentity(const FieldCopy& backup) {
    const ConstSharedHeader h = headerOf(backup);
    FieldSummary s;
    s.FieldId = h.FieldId;
    s.CropName = h.CropName;
    s.Mad = h.Mad;
    return s;
}

std::string harvestedPreviewText(const FieldCopy& backup, bool english) {
    const ConstSharedHeader h = headerOf(backup);
    SoilPreview soil;
    soil.kind = backup.kind;
    soil.variableLayers = backup.variableLayers;
    soil.lastCapacityLayer = h.LastCapacityLayer;
    soil.lastContentLayer = h.LastContentLayer;
    soil.capacity = backup.soil.Capacity;
    soil.content = backup.soil.Content;  // the start day's
    soil.thickness = backup.soil.LayerThickness;
    soil.capacityInterval = h.CapacityInterval;
    soil.contentInterval = h.ContentInterval;
    soil.startDay = h.StartDay;
    return soilPreviewText(soil, english);
}

// The input refers to the local identity, which lives until the script has been built and
// returned.
PrintScript harvestedReportScript(const FieldCopy& backup, bool english, const std::string& dateText) {
    const FieldSummary identity = harvestedIdentity(backup);
    return fieldReportScript({backup, identity, english, dateText, ReportVariant::Harvested});
}

std::optional<FieldCopy> readBackup(Context& ctx, const BackupListEntry& backup) {
    auto copy = readFieldCopyNamed(ctx, backup.fileName, backup.kind);
    if (!copy) return std::nullopt;
    // The file was listed with the crop kind of its header; one changed since is not read as the other.
    const bool hay = headerOf(*copy).CropName.bytes[0] == '@';
    // A crop name starting with "@" must agree with the kind the file was just read as. If they
    // differ, its data has been laid out as the wrong kind, so the copy is dropped and the user is
    // asked to list again.
    if (hay != (backup.kind == FieldKind::Hay)) {
        ctx.messages.show("The file " + backup.fileName +
                              " has changed since the list was made. Please open the list again.",
                          "Harvested Fields");
        return std::nullopt;
    }
    return copy;
}

// Units and date are those of the moment of printing, not of the harvest. False is returned when
// the backup cannot be used; otherwise the result is that of printReport.
bool PrintHarvestedReport(Context& ctx, const BackupListEntry& backup) {
    const auto copy = readBackup(ctx, backup);
    if (!copy) return false;
    return printReport(ctx, "Harvested Field Report " + trimBlanks(backup.idText),
                       harvestedReportScript(*copy, ctx.state.EnglishUnits, reportDateText(ctx)),
                       "Field Histroy Report was sent to your default printer");
}

}  // namespace pelvane
