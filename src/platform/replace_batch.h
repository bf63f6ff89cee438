#pragma once
// Files of the data folder replaced together, as one save. Each file's new bytes go to a temporary
// file beside it when it is staged; commit() makes all of them durable together (an fsync of each, all
// in flight at once, each result checked), renames them over their files in staging order and then makes
// the renames durable by syncing the folder. A crash at any moment leaves each file wholly old or wholly
// new: no file is replaced before every temporary file is durable, and the folder sync keeps a power cut
// from bringing an old file back after its rename was reported.
//
//     ReplaceBatch batch(folder);
//     for (...) if (Status s = batch.stage(name, bytes); !s) return report(s);  // nothing replaced
//     std::size_t renamed = 0;
//     Status s = batch.commit(renamed);  // the first `renamed` files are new, the rest as they were
//
// Temporary files that are not renamed are removed when the batch goes away.

#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "platform/data_folder.h"
#include "platform/result.h"

namespace pelvane {

class ReplaceBatch {
public:
    explicit ReplaceBatch(const DataFolder& folder);
    ~ReplaceBatch();
    ReplaceBatch(const ReplaceBatch&) = delete;
    ReplaceBatch& operator=(const ReplaceBatch&) = delete;

    // Writes the new bytes of the named file to its temporary file now. target is where the file lies
    // when the caller has found it already; otherwise the folder's path for the name. A failure (the
    // reason names the file) stages nothing and leaves every file as it was.
    Status stage(std::string_view name, const std::vector<std::uint8_t>& bytes);
    Status stage(std::string_view name, std::filesystem::path target, const std::vector<std::uint8_t>& bytes);

    std::size_t size() const { return entries.size(); }
    const std::string& name(std::size_t i) const { return entries[i].name; }

    // Makes the staged files durable, renames them in staging order until one fails, and syncs the
    // folder when any was renamed. renamed: how many were, from the first. A failure of the flush
    // replaces nothing; a failed rename leaves its file and every later one as it was. The batch is empty
    // afterwards.
    Status commit(std::size_t& renamed);
    // Removes every staged temporary file; nothing is replaced.
    void abandon();

private:
    struct Entry {
        std::string name;
        std::filesystem::path target;
        std::filesystem::path temp;
        int fd = -1;
    };
    bool injected(int step, std::string_view name) const;
    Status syncAll();
    DataFolder folder;
    std::vector<Entry> entries;
};

}  // namespace pelvane
