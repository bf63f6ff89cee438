#include "core/data_location.h"

#include <gtest/gtest.h>

#include <fstream>

#include "platform/data_folder.h"
#include "support/fakes.h"

namespace pelvane {
namespace {

namespace fs = std::filesystem;
using test::TempFolder;

void writeText(const fs::path& path, const std::string& text) {
    std::ofstream(path, std::ios::binary) << text;
}

TEST(DistributedDataFolders, AnInstalledProgramReadsOnlyItsInstalledData) {
    TempFolder tmp;
    fs::create_directories(tmp.path() / "bin");
    EXPECT_EQ(distributedDataFolders(tmp.path() / "bin", "../share/pelvane"),
              std::vector<fs::path>{tmp.path() / "share/pelvane"});
}

TEST(DistributedDataFolders, ABuildFolderNamesTheSourceTreesDataFirst) {
    TempFolder tmp;
    for (const char* note : {"/src/pelvane/data\n", "/src/pelvane/data\r\n", "/src/pelvane/data"}) {
        writeText(tmp.path() / kSourceDataNote, note);
        auto folders = distributedDataFolders(tmp.path(), "../share/pelvane");
        ASSERT_EQ(folders.size(), 2u) << note;
        EXPECT_EQ(folders[0], fs::path("/src/pelvane/data"));
        EXPECT_EQ(folders[1], (tmp.path() / "../share/pelvane").lexically_normal());
    }
    writeText(tmp.path() / kSourceDataNote, "\n");
    EXPECT_EQ(distributedDataFolders(tmp.path(), "../share/pelvane").size(), 1u)
        << "an empty note names nothing";
}

TEST(SeedDataFolder, CopiesTheDistributedFilesFromTheFirstSourceThatHasThemOnce) {
    TempFolder tmp;
    fs::create_directories(tmp.path() / "empty");
    fs::create_directories(tmp.path() / "share");
    writeText(tmp.path() / "share/weathdef.dat", "stations");
    writeText(tmp.path() / "share/crop.dat", "crops");
    const fs::path folder = tmp.path() / "home/pelvane";
    ASSERT_TRUE(seedDataFolder(folder, {tmp.path() / "missing", tmp.path() / "empty", tmp.path() / "share"}));
    DataFolder seeded(folder);
    EXPECT_EQ(*seeded.readAll("weathdef.dat"),
              std::vector<std::uint8_t>({'s', 't', 'a', 't', 'i', 'o', 'n', 's'}));
    EXPECT_TRUE(seeded.exists("crop.dat"));
    EXPECT_FALSE(seeded.exists("PVGUIDE.doc")) << "a file the source lacks is left out";

    writeText(folder / "crop.dat", "the grower's own");
    ASSERT_TRUE(seedDataFolder(folder, {tmp.path() / "share"}));
    EXPECT_EQ(seeded.readAll("crop.dat")->size(), 16u) << "an existing folder is left as it is";
}

TEST(MoveEarlierLocation, TheEarlierFolderMovesWholeOnlyWhenTheNewOneIsMissing) {
    TempFolder tmp;
    const fs::path earlier = tmp.path() / "Pelvane/Pelvane", now = tmp.path() / "pelvane";
    fs::create_directories(earlier);
    writeText(earlier / "stat.dat", "fields");
    ASSERT_TRUE(moveEarlierLocation(earlier, now));
    EXPECT_TRUE(DataFolder(now).exists("stat.dat"));
    EXPECT_FALSE(fs::exists(tmp.path() / "Pelvane")) << "the emptied level above goes too";

    fs::create_directories(earlier);
    writeText(earlier / "stat.dat", "older fields");
    ASSERT_TRUE(moveEarlierLocation(earlier, now));
    EXPECT_EQ(DataFolder(now).readAll("stat.dat")->size(), 6u) << "an existing folder is never replaced";
    EXPECT_TRUE(fs::exists(earlier / "stat.dat")) << "and the earlier one is left as it was";

    EXPECT_TRUE(moveEarlierLocation(tmp.path() / "none", tmp.path() / "other"));
    EXPECT_FALSE(fs::exists(tmp.path() / "other")) << "nothing to move makes nothing";
}

TEST(MoveEarlierLocation, TheSettingsFileMovesIntoItsNewFolder) {
    TempFolder tmp;
    fs::create_directories(tmp.path() / "Pelvane");
    writeText(tmp.path() / "Pelvane/Pelvane.conf", "[network]\nhost=127.0.0.1\n");
    ASSERT_TRUE(
        moveEarlierLocation(tmp.path() / "Pelvane/Pelvane.conf", tmp.path() / "pelvane/pelvane.conf"));
    EXPECT_EQ(fs::file_size(tmp.path() / "pelvane/pelvane.conf"), 25u);
}

}  // namespace
}  // namespace pelvane
