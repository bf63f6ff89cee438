#include "platform/replace_batch.h"

#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <cstring>
#include <system_error>
#include <thread>

#include "platform/file_faults.h"

namespace pelvane {
namespace fs = std::filesystem;

namespace {

// How many fsyncs are in flight at once.
constexpr std::size_t kSyncers = 16;

std::string reason(int error) {
    return error != 0 ? " (" + std::string(std::strerror(error)) + ")" : std::string();
}

Status notWritten(std::string_view name, int error) {
    return Status::failure("The file " + std::string(name) + " could not be written" + reason(error) +
                           "; it was left as it was.");
}

bool writeAll(int fd, const std::vector<std::uint8_t>& bytes) {
    std::size_t done = 0;
    while (done < bytes.size()) {
        const ssize_t n = ::write(fd, bytes.data() + done, bytes.size() - done);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) {
            if (n == 0) errno = ENOSPC;
            return false;
        }
        done += std::size_t(n);
    }
    return true;
}

}  // namespace

ReplaceBatch::ReplaceBatch(const DataFolder& f) : folder(f) {}

ReplaceBatch::~ReplaceBatch() {
    abandon();
}

bool ReplaceBatch::injected(int step, std::string_view name) const {
    FileFaults* faults = folder.faults();
    return faults && faults->fails(static_cast<SaveStep>(step), name);
}

Status ReplaceBatch::stage(std::string_view name, const std::vector<std::uint8_t>& bytes) {
    auto target = folder.pathFor(name);
    if (!target) return Status::failure("The name " + std::string(name) + " is not a file name.");
    return stage(name, std::move(*target), bytes);
}

Status ReplaceBatch::stage(std::string_view name, fs::path target, const std::vector<std::uint8_t>& bytes) {
    if (!DataFolder::isPlainName(name))
        return Status::failure("The name " + std::string(name) + " is not a file name.");
    fs::path temp = folder.root() / fs::path(temporaryFileName(toLowerAscii(name)));
    Entry e{std::string(name), std::move(target), std::move(temp), -1};
    e.fd = ::open(e.temp.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0666);
    if (e.fd < 0) return notWritten(name, errno);
    bool good = !injected(int(SaveStep::Write), name);
    int error = good ? 0 : ENOSPC;  // an injected failure is a full disk
    if (good && !writeAll(e.fd, bytes)) {
        good = false;
        error = errno;
    }
    if (!good) {
        ::close(e.fd);
        std::error_code ignored;
        fs::remove(e.temp, ignored);
        return notWritten(name, error);
    }
    entries.push_back(std::move(e));
    return {};
}

Status ReplaceBatch::syncAll() {
    auto failed = [&](int error) {
        if (entries.size() == 1) return notWritten(entries[0].name, error);
        return Status::failure("The file " + entries[0].name + " and " + std::to_string(entries.size() - 1) +
                               " more could not be written" + reason(error) +
                               "; they were left as they were.");
    };
    if (entries.empty()) return {};
    if (injected(int(SaveStep::Sync), entries[0].name)) return failed(EIO);
    // Every file is fsynced, and its own result checked, before any is renamed. Issued together, the
    // file system commits them in one go, so a batch costs about as much as one file; a flush of the whole
    // file system instead would wait for whatever else the machine has written.
    std::vector<int> errors(entries.size(), 0);
    std::atomic<std::size_t> next{0};
    auto work = [&] {
        for (std::size_t i; (i = next.fetch_add(1)) < entries.size();)
            if (::fsync(entries[i].fd) != 0) errors[i] = errno != 0 ? errno : EIO;
    };
    std::vector<std::thread> helpers;
    const std::size_t wanted = std::min<std::size_t>(entries.size(), kSyncers) - 1;
    for (std::size_t i = 0; i < wanted; ++i) {
        try {
            helpers.emplace_back(work);
        } catch (const std::system_error&) {
            break;  // fewer helpers: the others' share is done here
        }
    }
    work();
    for (std::thread& t : helpers) t.join();
    for (std::size_t i = 0; i < entries.size(); ++i)
        if (errors[i] != 0) {
            if (entries.size() == 1) return notWritten(entries[i].name, errors[i]);
            return failed(errors[i]);
        }
    return {};
}

Status ReplaceBatch::commit(std::size_t& renamed) {
    renamed = 0;
    Status result = syncAll();
    for (Entry& e : entries) {
        const int closed = ::close(e.fd);
        e.fd = -1;
        if (result && closed != 0) result = notWritten(e.name, errno);
    }
    if (result) {
        for (Entry& e : entries) {
            std::error_code ec;
            if (injected(int(SaveStep::Rename), e.name))
                ec = std::make_error_code(std::errc::permission_denied);
            else
                fs::rename(e.temp, e.target, ec);
            if (ec) {
                result = Status::failure("The file " + e.name + " could not be replaced (" + ec.message() +
                                         "); it was left as it was.");
                break;
            }
            e.temp.clear();
            ++renamed;
        }
    }
    if (renamed > 0) {
        // The renames themselves must reach the disk, or a power cut could bring the old files back.
        int error = 0;
        const int dirFd = ::open(folder.root().c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
        if (dirFd < 0)
            error = errno;
        else if (injected(int(SaveStep::FolderSync), entries[0].name))
            error = EIO;
        else if (::fsync(dirFd) != 0)
            error = errno;
        if (dirFd >= 0) ::close(dirFd);
        const bool synced = error == 0;
        if (!synced && result)
            result = Status::failure("The file " + entries[0].name +
                                     " was replaced, but the data folder could not be synced" +
                                     reason(error) + ".");
    }
    abandon();
    return result;
}

void ReplaceBatch::abandon() {
    for (Entry& e : entries) {
        if (e.fd >= 0) ::close(e.fd);
        if (!e.temp.empty()) {
            std::error_code ignored;
            fs::remove(e.temp, ignored);
        }
    }
    entries.clear();
}

}  // namespace pelvane
