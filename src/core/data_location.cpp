#include "core/data_location.h"

#include "platform/data_folder.h"

namespace pelvane {
namespace fs = std::filesystem;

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
