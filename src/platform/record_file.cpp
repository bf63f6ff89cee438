#include "platform/record_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <utility>

namespace pelvane {

Result<RecordFile> RecordFile::openExisting(const DataFolder& folder, std::string_view name,
                                            std::size_t recordLength, bool& missing) {
    missing = false;
    if (!DataFolder::isPlainName(name) || recordLength == 0)
        return Result<RecordFile>::failure("The name " + std::string(name) + " is not a file name.");
    const int fd = folder.openExisting(name, DataFolder::Access::ReadWrite);
    if (fd < 0) {
        missing = errno == ENOENT;
        return Result<RecordFile>::failure("The file " + std::string(name) + " could not be opened.");
    }
    return RecordFile(fd, std::string(name), recordLength);
}

Result<RecordFile> RecordFile::open(const DataFolder& folder, std::string_view name,
                                    std::size_t recordLength) {
    bool missing = false;
    auto found = openExisting(folder, name, recordLength, missing);
    if (found || !missing) return found;
    // A missing file is created in lower case.
    const auto path = folder.root() / std::filesystem::path(toLowerAscii(name));
    const int fd = ::open(path.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0666);
    if (fd < 0) return Result<RecordFile>::failure("The file " + std::string(name) + " could not be opened.");
    return RecordFile(fd, std::string(name), recordLength);
}

RecordFile::RecordFile(RecordFile&& o) noexcept
    : fd(std::exchange(o.fd, -1)), fileName(std::move(o.fileName)), recLen(o.recLen) {}

RecordFile& RecordFile::operator=(RecordFile&& o) noexcept {
    if (this != &o) {
        if (fd >= 0) ::close(fd);
        fd = std::exchange(o.fd, -1);
        fileName = std::move(o.fileName);
        recLen = o.recLen;
    }
    return *this;
}

RecordFile::~RecordFile() {
    if (fd >= 0) ::close(fd);
}

std::uint64_t RecordFile::lengthInBytes() const {
    struct stat info {};
    if (fd < 0 || ::fstat(fd, &info) != 0 || info.st_size < 0) return 0;
    return static_cast<std::uint64_t>(info.st_size);
}

Result<std::vector<std::uint8_t>> RecordFile::read(std::int64_t n) const {
    std::vector<std::uint8_t> rec(recLen, 0);
    if (n < 1 || fd < 0) return rec;
    const auto offset = static_cast<off_t>((n - 1) * static_cast<std::int64_t>(recLen));
    std::size_t got = 0;
    while (got < recLen) {
        const ssize_t r = ::pread(fd, rec.data() + got, recLen - got, offset + off_t(got));
        if (r < 0 && errno == EINTR) continue;
        if (r < 0)
            return Result<std::vector<std::uint8_t>>::failure("The file " + fileName + " could not be read.");
        if (r == 0) break;  // past the end: the rest stays zero
        got += std::size_t(r);
    }
    return rec;
}

Status RecordFile::write(std::int64_t n, std::span<const std::uint8_t> record) {
    if (record.size() != recLen) return Status::failure("The file " + fileName + " could not be written.");
    return writeRecords(n, record);
}

Status RecordFile::writeRecords(std::int64_t n, std::span<const std::uint8_t> records) {
    auto failed = [&] { return Status::failure("The file " + fileName + " could not be written."); };
    if (n < 1 || fd < 0 || records.empty() || records.size() % recLen != 0) return failed();
    // Writing past the end fills the gap with zero bytes.
    const auto offset = static_cast<off_t>((n - 1) * static_cast<std::int64_t>(recLen));
    std::size_t done = 0;
    while (done < records.size()) {
        const ssize_t w = ::pwrite(fd, records.data() + done, records.size() - done, offset + off_t(done));
        if (w < 0 && errno == EINTR) continue;
        if (w <= 0) return failed();
        done += std::size_t(w);
    }
    return {};
}

}  // namespace pelvane
