#pragma once
// The default data folder and its seeding from the distributed data, as an installer would.

#include <filesystem>
#include <vector>

#include "platform/result.h"

namespace pelvane {

// The files the program ships into its data folder.
inline constexpr const char* kDistributedFiles[] = {"crop.dat", "weathdef.dat", "PVGUIDE.doc"};

// Creates folder when it does not exist yet and copies into it every distributed file it lacks (in any
// letter case), from the first of the source folders that holds "weathdef.dat". A file the folder
// holds is never overwritten, and each copy is written atomically, so a seeding that failed part way
// (a full disk) is taken up again at the next start.
Status seedDataFolder(const std::filesystem::path& folder, const std::vector<std::filesystem::path>& sources);

}  // namespace pelvane
