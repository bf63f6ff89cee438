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

class DataFolder {
public:
    explicit DataFolder(std::filesystem::path root);

    const std::filesystem::path& root() const { return dir; }

    // True when the name has no separator and names no special entry.
    static bool isPlainName(std::string_view name);

    bool exists(std::string_view name) const;
    // The path of the existing file whose name matches without regard to case.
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
    // Writes the whole file through a temporary file in the same folder that replaces the old one only
    // when every byte is written and flushed; on failure the old file is left as it was.
    Status writeAtomically(std::string_view name, const std::vector<std::uint8_t>& bytes) const;
    // Makes the folder's entries (files created, renamed or removed) durable.
    Status sync() const;

private:
    std::filesystem::path dir;
};

std::string toLowerAscii(std::string_view s);
std::string toUpperAscii(std::string_view s);
bool equalsIgnoreCase(std::string_view a, std::string_view b);
bool matchesPattern(std::string_view name, std::string_view pattern);

}  // namespace pelvane
