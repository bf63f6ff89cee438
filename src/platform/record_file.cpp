#include "platform/record_file.h"

#include <cstring>

namespace pelvane {

Result<RecordFile> RecordFile::open(const DataFolder& folder, std::string_view name, std::size_t recordLength) {
    auto path = folder.pathFor(name);
    if (!path || recordLength == 0)
        return Result<RecordFile>::failure("The name " + std::string(name) + " is not a file name.");
    std::FILE* f = std::fopen(path->c_str(), "r+b");
    if (!f) f = std::fopen(path->c_str(), "w+b");
    if (!f) return Result<RecordFile>::failure("The file " + std::string(name) + " could not be opened.");
    return RecordFile(f, std::string(name), recordLength);
}

std::uint64_t RecordFile::lengthInBytes() const {
    std::fseek(file.get(), 0, SEEK_END);
    long end = std::ftell(file.get());
    return end < 0 ? 0 : static_cast<std::uint64_t>(end);
}

Result<std::vector<std::uint8_t>> RecordFile::read(std::int64_t n) const {
    std::vector<std::uint8_t> rec(recLen, 0);
    if (n < 1) return rec;
    long offset = static_cast<long>((n - 1) * static_cast<std::int64_t>(recLen));
    if (std::fseek(file.get(), offset, SEEK_SET) != 0) return rec;
    std::size_t got = std::fread(rec.data(), 1, recLen, file.get());
    if (got < recLen && std::ferror(file.get())) {
        std::clearerr(file.get());
        return Result<std::vector<std::uint8_t>>::failure("The file " + fileName + " could not be read.");
    }
    std::clearerr(file.get());
    return rec;
}

Status RecordFile::write(std::int64_t n, std::span<const std::uint8_t> record) {
    auto failed = [&] { return Status::failure("The file " + fileName + " could not be written."); };
    if (n < 1 || record.size() != recLen) return failed();
    long offset = static_cast<long>((n - 1) * static_cast<std::int64_t>(recLen));
    // Seeking past the end and writing there fills the gap with zero bytes.
    if (std::fseek(file.get(), offset, SEEK_SET) != 0) return failed();
    if (std::fwrite(record.data(), 1, recLen, file.get()) != recLen) return failed();
    if (std::fflush(file.get()) != 0) return failed();
    return {};
}

}  // namespace pelvane
