#include "reports/report_file_name.h"

#include "platform/data_folder.h"

namespace pelvane {

SplitName splitReportFileName(std::string_view text, char separator) {
    if (text.find(separator) == std::string_view::npos) return {"", std::string(text)};
    // Only a separator inside the text splits it: neither the first nor the last character does.
    if (text.size() >= 3) {
        const std::size_t at = text.substr(0, text.size() - 1).find_last_of(separator);
        if (at != std::string_view::npos && at >= 1)
            return {std::string(text.substr(0, at + 1)), std::string(text.substr(at + 1))};
    }
    return {"", ""};
}

std::optional<NameProblem> checkReportFileName(std::string_view text, char separator,
                                               const FolderTest& folderExists) {
    const NameProblem missing{"Please enter a file name", "Missing File Name"};
    if (text.empty()) return missing;
    const SplitName name = splitReportFileName(text, separator);
    if (name.file.empty()) return missing;
    if (!name.folder.empty()) {
        const std::optional<bool> found = folderExists(name.folder);
        if (!found) return NameProblem{"Invalid file or directory name: " + std::string(text), "Disk Error"};
        if (!*found)
            return NameProblem{"The following directory was not found: " + name.folder, "Directory Error"};
    }
    if (name.file.size() >= 255) return NameProblem{"Please enter a shorter file name", "Invalid File Name"};
    for (unsigned char c : name.file) {
        const bool forbidden = c == '\'' || c == ':' || c == '/' || c == '\\' || c == '"' || c == '|';
        if (forbidden || c < 0x20 || c == 0x7f)
            return NameProblem{"An invalid special character was found in your file name.",
                               "Invalid File Name"};
    }
    return std::nullopt;
}

bool isProgramDataFileName(std::string_view fileName) {
    const std::string name = toLowerAscii(fileName);
    for (const char* fixed : {"stat.dat", "updates.dat", "crop.dat", "weathdef.dat"})
        if (name == fixed) return true;
    for (const char* pattern : {"field*.dat",       // field files
                                "weather??.??",     // weather files
                                "qelmo.??",         // yearly copies of downloaded data
                                "????rd.txt",       // downloaded station-year data
                                "*_??????_ *.dat",  // backups of harvested or deleted fields
                                "field*.old"})      // what stood under a field file's name, kept
        if (matchesPattern(name, pattern)) return true;
    return isTemporaryFileName(fileName);  // a file being saved
}

}  // namespace pelvane
