#pragma once
// The data folder: every data file of the program lives directly in it. Names are matched without
// regard to letter case and are created in lower case; a name that holds a path separator (or is "."
// or "..") is refused, so no name can reach outside the folder.

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/result.h"

namespace pelvane {

class FileFaults;

class DataFolder {
public:
    // faults: a test's failures for the saves (none in the program).
    explicit DataFolder(std::filesystem::path root, FileFaults* faults = nullptr);

    const std::filesystem::path& root() const { return dir; }
    FileFaults* faults() const { return injected; }

    // True when the name has no separator and names no special entry.
    static bool isPlainName(std::string_view name);

    bool exists(std::string_view name) const;
    // The path of the existing file whose name matches without regard to case. Files are created in
    // lower case, so that name is tried first, then the name as given, and only then the folder listed.
    std::optional<std::filesystem::path> resolve(std::string_view name) const;
    // The path to write the name to: the existing file when there is one, else the name in lower case.
    std::optional<std::filesystem::path> pathFor(std::string_view name) const;
    std::optional<std::uintmax_t> length(std::string_view name) const;
    // Names of the files that match a pattern of "*" and "?" wildcards, without regard to case, sorted.
    std::vector<std::string> list(std::string_view pattern) const;

    Status copy(std::string_view from, std::string_view to) const;
    Status remove(std::string_view name) const;
    // Renames a file; an existing file of the new name is replaced.
    Status rename(std::string_view from, std::string_view to) const;

    Result<std::vector<std::uint8_t>> readAll(std::string_view name) const;

    // A file read whole after one lookup of its name.
    struct WholeFile {
        std::optional<std::filesystem::path> path;  // where it was found; nothing when there is no such file
        std::vector<std::uint8_t> bytes;
        bool complete = false;  // every byte read (false, bytes empty: unreadable or longer than the limit)
    };
    WholeFile readWhole(std::string_view name, std::uintmax_t limit = UINTMAX_MAX) const;

    enum class Access { Read, ReadWrite };
    // Opens the existing regular file of the name (any letter case), trying the lower-case name first,
    // and gives its descriptor, or -1 when there is none (errno ENOENT) or it cannot be opened. where,
    // when given, receives its path.
    int openExisting(std::string_view name, Access access, std::filesystem::path* where = nullptr) const;

    // Writes the whole file through a temporary file in the same folder that replaces the old one only
    // when every byte is written and made durable, then makes the rename durable; on failure the old
    // file is left as it was and the reason names the file.
    Status writeAtomically(std::string_view name, const std::vector<std::uint8_t>& bytes) const;
    // Makes the folder's entries (files created, renamed or removed) durable.
    Status sync() const;

    // True when something that is not a file (a folder, a device, a link to no file) stands under the
    // name the program creates and renames files to (the name in lower case). Such an entry holds no
    // data file, and no file is ever renamed over it.
    bool holdsNonFile(std::string_view name) const;
    // Moves whatever stands under the name in lower case (a file or not) to newName in lower case;
    // nothing that stands under newName is ever replaced.
    Status setAside(std::string_view name, std::string_view newName) const;

    // Removes the temporary files that saves killed halfway left (temporaryFileName); nothing else.
    void removeTemporaryFiles() const;

private:
    int openFound(std::string_view name, Access access, std::filesystem::path* where,
                  std::uintmax_t* size) const;
    std::filesystem::path dir;
    FileFaults* injected = nullptr;
};

// The temporary file a save writes beside the file it replaces: "~pelvane-", 16 hexadecimal digits
// that stand for the file's name, ".tmp". One short name per file name, whatever that name's length, so
// a save of a name at the file system's limit has room for its temporary file.
std::string temporaryFileName(std::string_view fileName);
// Is the name one that temporaryFileName makes?
bool isTemporaryFileName(std::string_view name);

std::string toLowerAscii(std::string_view s);
std::string toUpperAscii(std::string_view s);
bool equalsIgnoreCase(std::string_view a, std::string_view b);
bool matchesPattern(std::string_view name, std::string_view pattern);

}  // namespace pelvane
