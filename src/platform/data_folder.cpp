#include "platform/data_folder.h"

#include <algorithm>
#include <cstdio>
#include <system_error>
#if __has_include(<unistd.h>)
#include <fcntl.h>
#include <unistd.h>
#endif

namespace pelvane {
namespace fs = std::filesystem;

std::string toLowerAscii(std::string_view s) {
    std::string out(s);
    for (char& c : out)
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    return out;
}

std::string toUpperAscii(std::string_view s) {
    std::string out(s);
    for (char& c : out)
        if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
    return out;
}

bool equalsIgnoreCase(std::string_view a, std::string_view b) { return toLowerAscii(a) == toLowerAscii(b); }

bool matchesPattern(std::string_view name, std::string_view pattern) {
    // Iterative wildcard match with backtracking to the last "*".
    std::string n = toLowerAscii(name), p = toLowerAscii(pattern);
    size_t i = 0, j = 0, star = std::string::npos, mark = 0;
    while (i < n.size()) {
        if (j < p.size() && (p[j] == '?' || p[j] == n[i])) {
            ++i;
            ++j;
        } else if (j < p.size() && p[j] == '*') {
            star = j++;
            mark = i;
        } else if (star != std::string::npos) {
            j = star + 1;
            i = ++mark;
        } else {
            return false;
        }
    }
    while (j < p.size() && p[j] == '*') ++j;
    return j == p.size();
}

DataFolder::DataFolder(fs::path root) : dir(std::move(root)) {}

bool DataFolder::isPlainName(std::string_view name) {
    if (name.empty() || name == "." || name == "..") return false;
    return name.find_first_of("/\\") == std::string_view::npos && name.find('\0') == std::string_view::npos;
}

std::optional<fs::path> DataFolder::resolve(std::string_view name) const {
    if (!isPlainName(name)) return std::nullopt;
    std::error_code ec;
    fs::path exact = dir / fs::path(std::string(name));
    if (fs::is_regular_file(exact, ec)) return exact;
    // Files are created in lower case, so that name is tried before the folder is listed.
    fs::path lower = dir / fs::path(toLowerAscii(name));
    if (lower != exact && fs::is_regular_file(lower, ec)) return lower;
    for (fs::directory_iterator it(dir, ec), end; !ec && it != end; it.increment(ec)) {
        if (it->is_regular_file(ec) && equalsIgnoreCase(it->path().filename().string(), name)) return it->path();
    }
    return std::nullopt;
}

bool DataFolder::exists(std::string_view name) const { return resolve(name).has_value(); }

std::optional<fs::path> DataFolder::pathFor(std::string_view name) const {
    if (!isPlainName(name)) return std::nullopt;
    if (auto found = resolve(name)) return found;
    return dir / fs::path(toLowerAscii(name));
}

std::optional<std::uintmax_t> DataFolder::length(std::string_view name) const {
    auto p = resolve(name);
    if (!p) return std::nullopt;
    std::error_code ec;
    auto size = fs::file_size(*p, ec);
    if (ec) return std::nullopt;
    return size;
}

std::vector<std::string> DataFolder::list(std::string_view pattern) const {
    std::vector<std::string> names;
    std::error_code ec;
    for (fs::directory_iterator it(dir, ec), end; !ec && it != end; it.increment(ec)) {
        std::string n = it->path().filename().string();
        if (it->is_regular_file(ec) && matchesPattern(n, pattern)) names.push_back(n);
    }
    std::sort(names.begin(), names.end());
    return names;
}

Status DataFolder::copy(std::string_view from, std::string_view to) const {
    auto src = resolve(from);
    if (!src) return Status::failure("The file " + std::string(from) + " was not found.");
    auto bytes = readAll(from);
    if (!bytes) return Status::failure(bytes.error());
    return writeAtomically(to, *bytes);
}

Status DataFolder::remove(std::string_view name) const {
    auto p = resolve(name);
    if (!p) return Status::failure("The file " + std::string(name) + " was not found.");
    std::error_code ec;
    fs::remove(*p, ec);
    if (ec) return Status::failure("The file " + std::string(name) + " could not be deleted: " + ec.message());
    return {};
}

Status DataFolder::rename(std::string_view from, std::string_view to) const {
    auto src = resolve(from);
    if (!src) return Status::failure("The file " + std::string(from) + " was not found.");
    if (!isPlainName(to)) return Status::failure("The name " + std::string(to) + " is not a file name.");
    std::error_code ec;
    auto replaced = resolve(to);
    fs::path target = dir / fs::path(toLowerAscii(to));
    fs::rename(*src, target, ec);
    if (ec)
        return Status::failure("The file " + std::string(from) + " could not be renamed to " + std::string(to) +
                               ": " + ec.message());
    // A differently cased file of the new name would otherwise survive beside the renamed one.
    if (replaced && *replaced != target && *replaced != *src) fs::remove(*replaced, ec);
    return {};
}

Result<std::vector<std::uint8_t>> DataFolder::readAll(std::string_view name) const {
    auto p = resolve(name);
    if (!p) return Result<std::vector<std::uint8_t>>::failure("The file " + std::string(name) + " was not found.");
    std::FILE* f = std::fopen(p->c_str(), "rb");
    if (!f) return Result<std::vector<std::uint8_t>>::failure("The file " + std::string(name) + " could not be opened.");
    std::vector<std::uint8_t> bytes;
    std::uint8_t buf[65536];
    size_t got;
    while ((got = std::fread(buf, 1, sizeof buf, f)) > 0) bytes.insert(bytes.end(), buf, buf + got);
    bool bad = std::ferror(f) != 0;
    std::fclose(f);
    if (bad) return Result<std::vector<std::uint8_t>>::failure("The file " + std::string(name) + " could not be read.");
    return bytes;
}

Status DataFolder::writeAtomically(std::string_view name, const std::vector<std::uint8_t>& bytes) const {
    auto target = pathFor(name);
    if (!target) return Status::failure("The name " + std::string(name) + " is not a file name.");
    fs::path temp = dir / fs::path("~" + toLowerAscii(name) + ".tmp");
    auto failed = [&](const char* what) {
        std::error_code ignored;
        fs::remove(temp, ignored);
        return Status::failure("The file " + std::string(name) + " could not be " + what + "; it was left as it was.");
    };
    std::FILE* f = std::fopen(temp.c_str(), "wb");
    if (!f) return failed("written");
    bool good = bytes.empty() || std::fwrite(bytes.data(), 1, bytes.size(), f) == bytes.size();
    good = std::fflush(f) == 0 && good;
#if __has_include(<unistd.h>)
    good = ::fsync(fileno(f)) == 0 && good;
#endif
    good = std::fclose(f) == 0 && good;
    if (!good) return failed("written");
    std::error_code ec;
    fs::rename(temp, *target, ec);
    if (ec) return failed("replaced");
    return {};
}

Status DataFolder::sync() const {
#if __has_include(<unistd.h>)
    int fd = ::open(dir.c_str(), O_RDONLY | O_DIRECTORY);
    if (fd < 0) return Status::failure("The data folder " + dir.string() + " could not be opened.");
    bool good = ::fsync(fd) == 0;
    good = ::close(fd) == 0 && good;
    if (!good) return Status::failure("The data folder " + dir.string() + " could not be written to disk.");
#endif
    return {};
}

}  // namespace pelvane
