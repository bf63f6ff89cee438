#include "platform/data_folder.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <system_error>

#include "platform/replace_batch.h"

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

namespace {

constexpr std::string_view kTemporaryHead = "~pelvane-", kTemporaryTail = ".tmp";
constexpr std::size_t kTemporaryDigits = 16;

}  // namespace

std::string temporaryFileName(std::string_view fileName) {
    // FNV-1a over the name's bytes: the same name always gives the same temporary file, so a leftover
    // is written over by the next save of its file.
    std::uint64_t h = 0xcbf29ce484222325u;
    for (unsigned char c : fileName) {
        h ^= c;
        h *= 0x100000001b3u;
    }
    std::string out(kTemporaryHead);
    for (int shift = 60; shift >= 0; shift -= 4) out += "0123456789abcdef"[(h >> shift) & 0xF];
    out += kTemporaryTail;
    return out;
}

bool isTemporaryFileName(std::string_view name) {
    if (name.size() != kTemporaryHead.size() + kTemporaryDigits + kTemporaryTail.size() ||
        !name.starts_with(kTemporaryHead) || !name.ends_with(kTemporaryTail))
        return false;
    const std::string_view digits = name.substr(kTemporaryHead.size(), kTemporaryDigits);
    return std::all_of(digits.begin(), digits.end(),
                       [](char c) { return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'f'); });
}

bool equalsIgnoreCase(std::string_view a, std::string_view b) {
    return toLowerAscii(a) == toLowerAscii(b);
}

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

DataFolder::DataFolder(fs::path root, FileFaults* faults) : dir(std::move(root)), injected(faults) {}

bool DataFolder::isPlainName(std::string_view name) {
    if (name.empty() || name == "." || name == "..") return false;
    return name.find_first_of("/\\") == std::string_view::npos && name.find('\0') == std::string_view::npos;
}

std::optional<fs::path> DataFolder::resolve(std::string_view name) const {
    if (!isPlainName(name)) return std::nullopt;
    std::error_code ec;
    // Files are created in lower case: that name first, then the name as given, before the folder is listed.
    fs::path lower = dir / fs::path(toLowerAscii(name));
    if (fs::is_regular_file(lower, ec)) return lower;
    fs::path exact = dir / fs::path(std::string(name));
    if (exact != lower && fs::is_regular_file(exact, ec)) return exact;
    for (fs::directory_iterator it(dir, ec), end; !ec && it != end; it.increment(ec)) {
        if (it->is_regular_file(ec) && equalsIgnoreCase(it->path().filename().string(), name))
            return it->path();
    }
    return std::nullopt;
}

int DataFolder::openExisting(std::string_view name, Access access, fs::path* where) const {
    return openFound(name, access, where, nullptr);
}

int DataFolder::openFound(std::string_view name, Access access, fs::path* where, std::uintmax_t* size) const {
    if (!isPlainName(name)) {
        errno = ENOENT;
        return -1;
    }
    const int flags = (access == Access::Read ? O_RDONLY : O_RDWR) | O_CLOEXEC;
    auto tryPath = [&](const fs::path& p) -> int {
        const int fd = ::open(p.c_str(), flags);
        if (fd < 0) return -1;
        struct stat info {};
        if (::fstat(fd, &info) != 0 || !S_ISREG(info.st_mode)) {
            ::close(fd);
            errno = ENOENT;  // a folder of that name is no data file
            return -1;
        }
        if (where) *where = p;
        if (size) *size = std::uintmax_t(info.st_size);
        return fd;
    };
    // The lower-case name holds almost every file, so it costs one call.
    fs::path lower = dir / fs::path(toLowerAscii(name));
    int fd = tryPath(lower);
    if (fd >= 0 || (errno != ENOENT && errno != EISDIR)) return fd;
    auto found = resolve(name);
    if (!found || *found == lower) {
        errno = ENOENT;
        return -1;
    }
    return tryPath(*found);
}

DataFolder::WholeFile DataFolder::readWhole(std::string_view name, std::uintmax_t limit) const {
    WholeFile out;
    fs::path where;
    std::uintmax_t size = 0;
    const int fd = openFound(name, Access::Read, &where, &size);
    if (fd < 0) {
        if (errno != ENOENT) out.path = dir / fs::path(toLowerAscii(name));  // there, but not to be opened
        return out;
    }
    out.path = where;
    bool good = size <= limit;
    if (good) {
        // The size tells how much to read; a file that grows meanwhile is read to its end all the same.
        out.bytes.resize(std::size_t(size) + 1);
        std::size_t got = 0;
        for (;;) {
            if (got == out.bytes.size()) {
                if (out.bytes.size() > limit) {
                    good = false;
                    break;
                }
                out.bytes.resize(out.bytes.size() * 2);
            }
            const ssize_t n = ::read(fd, out.bytes.data() + got, out.bytes.size() - got);
            if (n < 0 && errno == EINTR) continue;
            if (n < 0) {
                good = false;
                break;
            }
            if (n == 0) break;
            const bool shortRead = std::size_t(n) < out.bytes.size() - got;
            got += std::size_t(n);
            // A regular file reads short only at its end: one read of a file that did not grow.
            if (shortRead) break;
        }
        out.bytes.resize(got);
        good = good && got <= limit;
    }
    ::close(fd);
    out.complete = good;
    if (!good) out.bytes.clear();
    return out;
}

bool DataFolder::exists(std::string_view name) const {
    return resolve(name).has_value();
}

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
    if (ec)
        return Status::failure("The file " + std::string(name) + " could not be deleted: " + ec.message() +
                               ".");
    return {};
}

Status DataFolder::rename(std::string_view from, std::string_view to) const {
    auto src = resolve(from);
    if (!src) return Status::failure("The file " + std::string(from) + " was not found.");
    if (!isPlainName(to)) return Status::failure("The name " + std::string(to) + " is not a file name.");
    std::error_code ec;
    auto replaced = resolve(to);
    fs::path target = dir / fs::path(toLowerAscii(to));
    if (holdsNonFile(to))
        return Status::failure("The file " + std::string(from) + " could not be renamed to " +
                               std::string(to) + ": " + target.string() + " is not a file.");
    fs::rename(*src, target, ec);
    if (ec)
        return Status::failure("The file " + std::string(from) + " could not be renamed to " +
                               std::string(to) + ": " + ec.message() + ".");
    // A differently cased file of the new name would otherwise survive beside the renamed one.
    if (replaced && *replaced != target && *replaced != *src) fs::remove(*replaced, ec);
    return {};
}

Result<std::vector<std::uint8_t>> DataFolder::readAll(std::string_view name) const {
    WholeFile f = readWhole(name);
    if (!f.path)
        return Result<std::vector<std::uint8_t>>::failure("The file " + std::string(name) +
                                                          " was not found.");
    if (!f.complete)
        return Result<std::vector<std::uint8_t>>::failure("The file " + std::string(name) +
                                                          " could not be read.");
    return std::move(f.bytes);
}

Status DataFolder::writeAtomically(std::string_view name, const std::vector<std::uint8_t>& bytes) const {
    ReplaceBatch batch(*this);
    if (Status s = batch.stage(name, bytes); !s) return s;
    std::size_t renamed = 0;
    return batch.commit(renamed);
}

bool DataFolder::holdsNonFile(std::string_view name) const {
    if (!isPlainName(name)) return false;
    std::error_code ec;
    const fs::path p = dir / fs::path(toLowerAscii(name));
    return fs::exists(fs::symlink_status(p, ec)) && !fs::is_regular_file(p, ec);
}

Status DataFolder::setAside(std::string_view name, std::string_view newName) const {
    if (!isPlainName(name) || !isPlainName(newName))
        return Status::failure("The name " + std::string(name) + " cannot be set aside.");
    const fs::path from = dir / fs::path(toLowerAscii(name)), to = dir / fs::path(toLowerAscii(newName));
    std::error_code ec;
    if (fs::exists(fs::symlink_status(to, ec)) || exists(newName))
        return Status::failure(to.string() + " is taken already; " + from.string() + " was left as it was.");
    fs::rename(from, to, ec);
    if (ec)
        return Status::failure(from.string() + " could not be renamed to " + to.string() + ": " +
                               ec.message() + ".");
    return {};
}

void DataFolder::removeTemporaryFiles() const {
    std::error_code ec;
    std::vector<fs::path> leftovers;
    for (fs::directory_iterator it(dir, ec), end; !ec && it != end; it.increment(ec)) {
        std::error_code kind;
        if (it->is_regular_file(kind) && !it->is_symlink(kind) &&
            isTemporaryFileName(it->path().filename().string()))
            leftovers.push_back(it->path());
    }
    // One that cannot be removed does no harm: nothing reads it, and its file's next save writes over it.
    for (const fs::path& p : leftovers) fs::remove(p, ec);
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
