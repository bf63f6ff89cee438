#pragma once
// A file of fixed-length records in the data folder, numbered from 1. Opening creates the file when it
// is missing; reading past the end gives zero bytes; writing past the end lengthens the file. The file
// is closed when the object goes away. Every write is flushed, so ending the program drops nothing.

#include <cstdint>
#include <cstdio>
#include <memory>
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

    std::size_t recordLength() const { return recLen; }
    std::uint64_t lengthInBytes() const;
    // Whole records only; a partial last record is not counted.
    std::int64_t recordCount() const { return static_cast<std::int64_t>(lengthInBytes() / recLen); }

    // Record n (from 1), zero bytes where the file has none. An error only when the read itself fails.
    Result<std::vector<std::uint8_t>> read(std::int64_t n) const;
    Status write(std::int64_t n, std::span<const std::uint8_t> record);

    const std::string& name() const { return fileName; }

private:
    struct Closer {
        void operator()(std::FILE* f) const { std::fclose(f); }
    };
    RecordFile(std::FILE* f, std::string n, std::size_t len) : file(f), fileName(std::move(n)), recLen(len) {}
    std::unique_ptr<std::FILE, Closer> file;
    std::string fileName;
    std::size_t recLen;
};

}  // namespace pelvane
