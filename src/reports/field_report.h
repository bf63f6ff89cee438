#pragma once
// The field report of one field: identity, management settings, the irrigation prediction, the season
// totals, the soil layers and the day-by-day history, printed or saved as a text file.

#include <string>
#include <vector>

#include "core/status_files.h"
#include "reports/field_copy.h"
#include "reports/history_table.h"
#include "reports/report_output.h"

namespace pelvane {

struct Context;

// What the report is built from: the field's file read from its start day, its status record.
//
// The report of a harvested or deleted field (ReportVariant::Harvested) prints the same blocks from a
// backup copy of the field's file, with these differences: its own title, no predictions, the leaching
// of every entry, fixed layers in feet or metres, and the harvested history table. Its summary holds
// only what the backup's header gives (harvestedIdentity in reports/harvested_report.h).
struct FieldReportInput {
    const FieldCopy& field;
    const FieldSummary& summary;
    bool englishUnits = true;
    std::string dateText;  // the working date in the short date form
    ReportVariant variant = ReportVariant::Field;
};

// The blocks both outputs share.
std::string predictionsText(const FieldReportInput& in);
std::vector<std::string> capacityLines(const FieldReportInput& in);
std::vector<std::string> contentLines(const FieldReportInput& in);
std::vector<std::string> layerList(const FieldReportInput& in);  // printed report only
std::string irrigationTotalText(const FieldReportInput& in);
std::string rainTotalText(const FieldReportInput& in);
std::string leachingTotalText(const FieldReportInput& in);

// The printed report of either variant.
PrintScript fieldReportScript(const FieldReportInput& in);
// The writes of the report file, each to be followed by CR LF.
std::vector<std::string> fieldReportFile(const FieldReportInput& in);

// The two menu commands on the current field: "printer" or "disk" (any other kind is refused with its
// message after the field is read). The field is read into copies: the current-field state stays.
void WriteFieldReport(Context& ctx, std::string_view kind);

// The working date as the reports head it: M/D/YYYY.
std::string reportDateText(Context& ctx);

}  // namespace pelvane
