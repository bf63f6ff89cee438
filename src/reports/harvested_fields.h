#pragma once
// Harvested and deleted fields: the backup copies of their field files that the data folder keeps, as
// the selection window lists and previews them, and the report printed from one of them.
//
// A backup is only ever read: into copies of its own (reports/field_copy.h), so the selected field's
// state on the Field Options screen is the same afterwards.

#include <optional>
#include <string>
#include <vector>

#include "core/field_backup.h"
#include "core/field_records.h"
#include "reports/field_copy.h"
#include "reports/field_report.h"

namespace pelvane {

struct Context;

// One listed backup: its file name, the ID and crop texts its header begins with, its crop kind. Only
// files that pass the field-file check are listed (core/field_backup.h).
using BackupListEntry = FieldBackup;

// The backups of the data folder, in the order of their names.
std::vector<BackupListEntry> ListHarvestedFiles(Context& ctx);

// The item of the drop-down list: the field ID without its blanks, "  -  ", the crop text as read.
std::string backupItemText(const BackupListEntry& e);
// The first status panel after a pick: "Field=" crop "  ID=" field ID, both without their blanks.
std::string backupFieldPanel(const BackupListEntry& e);
// The second one: " Planted: " and the start day.
std::string backupPlantedPanel(const FieldCopy& backup);

// The preview of a backup's soil, as the soil-data copy window shows a field's (fields/soil_copy.h):
// its layers, their capacity and the initial water content, which is the contents of the start day.
std::string harvestedPreviewText(const FieldCopy& backup, bool englishUnits);

// What the harvested report shows in the place of a status record: the ID, crop and MAD of the
// backup's own header.
FieldSummary harvestedIdentity(const FieldCopy& backup);

// The printed report of a backup.
PrintScript harvestedReportScript(const FieldCopy& backup, bool englishUnits, const std::string& dateText);

// Reads a listed backup into a copy, by the reader of its own crop kind. Gone, damaged or changed to
// the other crop kind since it was listed: said so, nothing. The file is only read.
std::optional<FieldCopy> readBackup(Context& ctx, const BackupListEntry& backup);

// Reads the backup and prints its report; a cancelled or failed print is handled as every report's is.
// True when the report was printed.
bool PrintHarvestedReport(Context& ctx, const BackupListEntry& backup);

}  // namespace pelvane
