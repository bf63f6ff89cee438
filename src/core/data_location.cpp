#include "core/data_location.h"

#include <fstream>
#include <string>

#include "platform/data_folder.h"

namespace pelvane {
namespace fs = std::filesystem;

std::vector<fs::path> distributedDataFolders(const fs::path& programFolder, const fs::path& dataFromProgram) {
    std::vector<fs::path> folders;
    std::ifstream note(programFolder / kSourceDataNote);
    std::string line;
    if (note && std::getline(note, line)) {
        while (!line.empty() && (line.back() == '\r' || line.back() == ' ')) line.pop_back();
        if (!line.empty()) folders.emplace_back(line);
    }
    folders.push_back((programFolder / dataFromProgram).lexically_normal());
    return folders;
}

Status moveEarlierLocation(const fs::path& from, const fs::path& to) {
    std::error_code ec;
    if (fs::exists(to, ec) || ec || !fs::exists(from, ec)) return {};
    fs::create_directories(to.parent_path(), ec);
    fs::rename(from, to, ec);
    if (ec)
        return Status::failure(from.string() + " could not be moved to " + to.string() + ": " + ec.message());
    fs::remove(from.parent_path(), ec);  // the emptied level above, only when empty
    return {};
}

Status seedDataFolder(const fs::path& folder, const std::vector<fs::path>& sources) {
    std::error_code ec;
    fs::create_directories(folder, ec);
    if (ec)
        return Status::failure("The data folder " + folder.string() +
                               " could not be created: " + ec.message());
    const fs::path* source = nullptr;
    for (const auto& s : sources)
        if (DataFolder(s).exists("weathdef.dat")) {
            source = &s;
            break;
        }
    if (!source) return {};  // nothing to seed from: start-up will ask for the folder
    DataFolder from(*source), to(folder);
    for (const char* name : kDistributedFiles) {
        if (to.exists(name) || !from.exists(name)) continue;
        auto bytes = from.readAll(name);
        if (!bytes) return Status::failure(bytes.error());
        if (Status s = to.writeAtomically(name, *bytes); !s) return s;
    }
    return {};
}

}  // namespace pelvane
