#pragma once
// The checks of a typed report file name: folder part and file-name part split at the last separator,
// the folder must exist, the file name must be short enough and free of the forbidden characters, and
// it must not name one of the program's own data files.

#include <functional>
#include <optional>
#include <string>
#include <string_view>

namespace pelvane {

struct NameProblem {
    std::string text;
    std::string title;
    friend bool operator==(const NameProblem&, const NameProblem&) = default;
};

// The folder part (up to and including the separator) and the file-name part.
struct SplitName {
    std::string folder;
    std::string file;
};
SplitName splitReportFileName(std::string_view text, char separator);

// Whether a folder exists: nothing when the system could not tell (an unreadable place, a name it
// rejects).
using FolderTest = std::function<std::optional<bool>(const std::string& folder)>;

// The first check the text fails, in the order the dialog reports them; nothing when it passes.
std::optional<NameProblem> checkReportFileName(std::string_view text, char separator,
                                               const FolderTest& folderExists);

// True when the file name (the part after the folder) is one of the program's own data files: the
// status files, the crop list, the station file, field files, weather files, downloaded network data
// and their copies, and the backups of harvested or deleted fields (any letter case).
bool isProgramDataFileName(std::string_view fileName);

inline constexpr const char* kOwnDataMessage =
    "Please enter another file name: this one belongs to the program's data.";

}  // namespace pelvane
