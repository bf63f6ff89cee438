#pragma once
// A file of fixed-length records in the data folder, numbered from 1. Opening creates the file when it
// is missing; reading past the end gives zero bytes; writing past the end lengthens the file. The file
// is closed when the object goes away. Every read and write is one positioned call on the file, so
// nothing is held back in a buffer and ending the program drops nothing.

#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "platform/data_folder.h"
#include "platform/result.h"

namespace pelvane {

class RecordFile {
public:
    static Result<RecordFile> open(const DataFolder& folder, std::string_view name, std::size_t recordLength);
    // Opens the file only when it exists; missing tells a missing file from one that cannot be opened.
    static Result<RecordFile> openExisting(const DataFolder& folder, std::string_view name,
                                           std::size_t recordLength, bool& missing);

    RecordFile(RecordFile&& other) noexcept;
    RecordFile& operator=(RecordFile&& other) noexcept;
    RecordFile(const RecordFile&) = delete;
    RecordFile& operator=(const RecordFile&) = delete;
    ~RecordFile();

    std::size_t recordLength() const { return recLen; }
    std::uint64_t lengthInBytes() const;
    // Whole records only; a partial last record is not counted.
    std::int64_t recordCount() const { return static_cast<std::int64_t>(lengthInBytes() / recLen); }

    // Record n (from 1), zero bytes where the file has none. An error only when the read itself fails.
    Result<std::vector<std::uint8_t>> read(std::int64_t n) const;
    Status write(std::int64_t n, std::span<const std::uint8_t> record);
    // Records n, n + 1, ... from whole records laid end to end, in one write.
    Status writeRecords(std::int64_t n, std::span<const std::uint8_t> records);

    const std::string& name() const { return fileName; }

private:
    RecordFile(int f, std::string n, std::size_t len) : fd(f), fileName(std::move(n)), recLen(len) {}
    int fd = -1;
    std::string fileName;
    std::size_t recLen;
};

}  // namespace pelvane
