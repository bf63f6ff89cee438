#pragma once
// Harvested and deleted fields: the backup copies of their field files that the data folder keeps, as
// the selection window lists and previews them, and the report printed from one of them.
//
// A backup is only ever read: into copies of its own (reports/field_copy.h), so the selected field's
// state on the Field Options screen is the same afterwards.

#include <optional>
#include <string>
#include <vector>

#include "core/field_records.h"
#include "platform/codec.h"
#include "reports/field_copy.h"
#include "reports/field_report.h"

namespace pelvane {

struct Context;

// One listed backup.
struct BackupListEntry {
    std::string BackupFileName;             // without folder
    codec::FixedText<10> BackupFieldId;     // bytes 3-12 of the file: the header's FieldId
    codec::FixedText<10> BackupCropName;    // bytes 13-22: the first 10 characters of the crop name
    FieldKind kind = FieldKind::Ordinary;  // hay when the crop name begins with "@"
};

// The backups of the data folder: every file whose name has the 24 characters of a backup name and
// ends in ".dat" (any letter case), in the order of their names. Files that do not read as a field
// file are passed over.
std::vector<BackupListEntry> ListHarvestedFiles(Context& ctx);

// The entry of a backup's bytes (at least 22 of them), or nothing when it is shorter.
std::optional<BackupListEntry> backupEntryOf(std::string fileName, codec::ConstBytes bytes);

// The item of the drop-down list: the field ID without its blanks, "  -  ", the crop text as read.
std::string backupItemText(const BackupListEntry& e);
// The first status panel after a pick: "Field=" crop "  ID=" field ID, both without their blanks.
std::string backupFieldPanel(const BackupListEntry& e);
// The second one: " Planted: " and the start day.
std::string backupPlantedPanel(const FieldCopy& backup);

// The preview of a backup's soil: its layers, their capacity and the initial water content (the
// contents of the start day), every line ended by CR LF.
std::string harvestedPreviewText(const FieldCopy& backup, bool englishUnits);

// What the harvested report shows in the place of a status record: the ID, crop and MAD of the
// backup's own header.
FieldSummary harvestedIdentity(const FieldCopy& backup);

// The printed report of a backup.
PrintScript harvestedReportScript(const FieldCopy& backup, bool englishUnits, const std::string& dateText);

// Reads the backup (by the reader of its own crop kind) and prints its report. A backup that cannot be
// read has been reported by the reader; a cancelled or failed print is handled as every report's is.
// True when the report was printed.
bool PrintHarvestedReport(Context& ctx, const BackupListEntry& backup);

}  // namespace pelvane
