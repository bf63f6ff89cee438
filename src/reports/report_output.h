#pragma once
// Where a report goes: the printer (as a script of fonts and texts) or a report text file, with the
// messages that say how it went.

#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "platform/result.h"

namespace pelvane {

struct Context;
class Printer;

// One printer operation of a report: a font change or a printed text (which ends its line).
struct PrintOp {
    enum class Kind { Font, Text };
    Kind kind = Kind::Text;
    std::string text;  // Text: UTF-8, CR LF and tabs inside; Font: the face
    double points = 0;

    static PrintOp font(std::string face, double points) { return {Kind::Font, std::move(face), points}; }
    static PrintOp line(std::string text = {}) { return {Kind::Text, std::move(text), 0}; }
};
using PrintScript = std::vector<PrintOp>;

// Sends the script as one document. A cancelled print dialog prints nothing and says nothing; a failure
// names the printer; success shows doneMessage (title "Pelvane") once the printer has the document.
// True when it was printed.
bool printReport(Context& ctx, std::string_view documentName, const PrintScript& script,
                 std::string_view doneMessage);

// A report text file: every write is one text followed by CR LF, in Latin-1 (a character outside it
// becomes "?"). The whole file is written to a temporary file beside it, flushed and synced, and only
// then put in the place of the old one, so a failure leaves the old file (or none) as it was.
Status writeReportFile(const std::filesystem::path& path, const std::vector<std::string>& writes);

// The path a report file name stands for: as typed when absolute, else inside the data folder.
std::filesystem::path reportFilePath(std::string_view dataFolder, std::string_view name);

// Writes the report file named by ReportFileName (the data folder's defaultName when it is empty, which
// then stays in ReportFileName). Success: the message followed by the file's whole path (title "File
// Saved") once the file is written and closed; failure: a message naming the file. True when written.
bool saveReport(Context& ctx, std::string_view defaultName, const std::vector<std::string>& writes,
                std::string_view savedMessage);

}  // namespace pelvane
