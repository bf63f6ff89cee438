#pragma once
// The default data folder and its seeding from the distributed data, as an installer would.

#include <filesystem>
#include <vector>

#include "platform/result.h"

namespace pelvane {

// The files the program ships into its data folder.
inline constexpr const char* kDistributedFiles[] = {"crop.dat", "weathdef.dat", "PVGUIDE.doc"};

// The note a build folder keeps beside the program it builds: one line, the source tree's data folder.
// An install never carries it, so an installed program reads only its installed data.
inline constexpr const char* kSourceDataNote = "pelvane.source-data";

// Where the distributed data may be for the program whose executable lies in programFolder: the source
// tree's data folder when programFolder holds the note (a program run from its build folder), then the
// installed data at dataFromProgram, a path relative to programFolder ("../share/pelvane").
std::vector<std::filesystem::path> distributedDataFolders(const std::filesystem::path& programFolder,
                                                          const std::filesystem::path& dataFromProgram);

// Earlier versions kept the data folder and the settings file two levels down ("Pelvane/Pelvane"). When
// to does not exist yet and from does, from is renamed to to, in one step, so the grower's fields follow;
// when the rename cannot be made (another file system), from is left as it was and the failure returned.
// Nothing else is touched.
Status moveEarlierLocation(const std::filesystem::path& from, const std::filesystem::path& to);

// Creates folder when it does not exist yet and copies into it every distributed file it lacks (in any
// letter case), from the first of the source folders that holds "weathdef.dat". A file the folder
// holds is never overwritten, and each copy is written atomically, so a seeding that failed part way
// (a full disk) is taken up again at the next start.
Status seedDataFolder(const std::filesystem::path& folder, const std::vector<std::filesystem::path>& sources);

}  // namespace pelvane
