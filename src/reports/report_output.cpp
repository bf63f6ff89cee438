#include "reports/report_output.h"

#include <cstdio>
#include <system_error>

#include "core/context.h"
#include "platform/codec.h"
#include "platform/data_folder.h"

#if __has_include(<unistd.h>)
#include <unistd.h>
#endif

namespace pelvane {

namespace fs = std::filesystem;

bool printReport(Context& ctx, std::string_view documentName, const PrintScript& script,
                 std::string_view doneMessage) {
    if (!ctx.printer) {
        ctx.messages.show("There is no printer to print this report on.", "Print Error");
        return false;
    }
    Printer& printer = *ctx.printer;
    if (!printer.begin(documentName)) return false;  // the print dialog was cancelled
    for (const PrintOp& op : script) {
        if (op.kind == PrintOp::Kind::Font)
            printer.setFont(op.text, op.points);
        else
            printer.print(op.text);
    }
    if (Status ended = printer.end(true); !ended) {
        ctx.messages.show(
            "The report could not be printed on " + printer.printerName() + ": " + ended.error(),
            "Print Error");
        return false;
    }
    ctx.messages.show(doneMessage, "Pelvane");
    return true;
}

Status writeReportFile(const fs::path& path, const std::vector<std::string>& writes) {
    const std::string shown = path.string();
    // A name of the program's own, short whatever the report's name is.
    const fs::path temp = path.parent_path() / temporaryFileName(path.filename().string());
    auto failed = [&](const std::string& what) {
        std::error_code ignored;
        fs::remove(temp, ignored);
        return Status::failure("The file " + shown + " could not be " + what + ".");
    };
    // Only a file is replaced: never a folder, a device or anything else that goes by the name.
    std::error_code ec;
    const fs::file_status there = fs::symlink_status(path, ec);
    if (fs::exists(there) && !fs::is_regular_file(there))
        return Status::failure(shown + " is not a file that a report can be saved in.");
    std::FILE* f = std::fopen(temp.c_str(), "wb");
    if (!f) return Status::failure("The file " + shown + " could not be created.");
    bool good = true;
    for (const std::string& text : writes) {
        const std::string bytes = codec::utf8ToLatin1(text) + "\r\n";
        good = std::fwrite(bytes.data(), 1, bytes.size(), f) == bytes.size() && good;
        if (!good) break;
    }
    good = std::fflush(f) == 0 && good;
#if __has_include(<unistd.h>)
    good = ::fsync(fileno(f)) == 0 && good;
#endif
    good = std::fclose(f) == 0 && good;
    if (!good) return failed("written");
    fs::rename(temp, path, ec);
    if (ec) return failed("replaced");
    return {};
}

fs::path reportFilePath(std::string_view dataFolder, std::string_view name) {
    fs::path typed{std::string(name)};
    if (typed.is_absolute()) return typed;
    return fs::path(std::string(dataFolder)) / typed;
}

bool saveReport(Context& ctx, std::string_view defaultName, const std::vector<std::string>& writes,
                std::string_view savedMessage) {
    auto& st = ctx.state;
    if (st.ReportFileName.empty()) st.ReportFileName = st.DataFolder + std::string(defaultName);
    const fs::path path = reportFilePath(st.DataFolder, st.ReportFileName);
    if (Status written = writeReportFile(path, writes); !written) {
        ctx.messages.show(written.error() + " Please check the folder and try another name.", "Disk Error");
        return false;
    }
    // The whole path: a name typed without a folder was saved in the data folder.
    ctx.messages.show(std::string(savedMessage) + path.string(), "File Saved");
    return true;
}

}  // namespace pelvane
