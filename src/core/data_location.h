#pragma once
// The default data folder and its seeding from the distributed data, as an installer would.

#include <filesystem>
#include <vector>

#include "platform/result.h"

namespace pelvane {

// The files the program ships into its data folder.
inline constexpr const char* kDistributedFiles[] = {"crop.dat", "weathdef.dat", "PVGUIDE.doc"};

// When folder does not exist yet, creates it and copies the distributed files into it from the first
// of the source folders that holds "weathdef.dat". An existing folder is left as it is.
Status seedDataFolder(const std::filesystem::path& folder, const std::vector<std::filesystem::path>& sources);

}  // namespace pelvane
