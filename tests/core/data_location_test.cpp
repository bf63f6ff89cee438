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

using B = std::vector<std::uint8_t>;

B bytes(const std::string& s) {
    return B(s.begin(), s.end());
}

// The distributed files as an installation holds them.
void writeDistribution(const TempFolder& d) {
    d.write("crop.dat", "crops");
    d.write("weathdef.dat", "stations");
    d.write("PVGUIDE.doc", "manual");
}

TEST(DataLocation, AFirstStartCreatesTheFolderAndCopiesEveryDistributedFile) {
    TempFolder installed, home;
    writeDistribution(installed);
    const fs::path folder = home.path() / "Pelvane" / "Pelvane";
    ASSERT_TRUE(seedDataFolder(folder, {home.path() / "nowhere", installed.path()}).ok());
    EXPECT_EQ(DataFolder(folder).readAll("crop.dat").value(), bytes("crops"));
    EXPECT_EQ(DataFolder(folder).readAll("weathdef.dat").value(), bytes("stations"));
    EXPECT_EQ(DataFolder(folder).readAll("pvguide.doc").value(), bytes("manual"));
}

// A folder that exists but lacks files (an earlier seeding failed, or the user removed one) gets them
// at every start; a file it holds, in whatever letter case, is the user's and is never replaced.
TEST(DataLocation, EachStartCopiesOnlyTheFilesTheFolderLacks) {
    TempFolder installed, folder;
    writeDistribution(installed);
    folder.write("CROP.DAT", "my own crops");
    folder.write("stat.dat", "status");
    ASSERT_TRUE(seedDataFolder(folder.path(), {installed.path()}).ok());
    EXPECT_EQ(folder.read("CROP.DAT"), bytes("my own crops"));
    EXPECT_FALSE(folder.has("crop.dat"));
    EXPECT_EQ(folder.read("weathdef.dat"), bytes("stations"));
    EXPECT_EQ(folder.read("pvguide.doc"), bytes("manual"));
    EXPECT_EQ(folder.read("stat.dat"), bytes("status"));
}

// A copy that cannot be written (here its temporary name is taken by a folder, as good as a full
// disk) leaves no part of the file; the next start copies it.
TEST(DataLocation, ASeedingThatFailedIsTakenUpAtTheNextStart) {
    TempFolder installed, folder;
    writeDistribution(installed);
    fs::create_directory(folder.path() / temporaryFileName("weathdef.dat"));
    EXPECT_FALSE(seedDataFolder(folder.path(), {installed.path()}).ok());
    EXPECT_EQ(folder.read("crop.dat"), bytes("crops"));
    EXPECT_FALSE(folder.has("weathdef.dat"));

    fs::remove(folder.path() / temporaryFileName("weathdef.dat"));
    ASSERT_TRUE(seedDataFolder(folder.path(), {installed.path()}).ok());
    EXPECT_EQ(folder.read("weathdef.dat"), bytes("stations"));
    EXPECT_EQ(folder.read("pvguide.doc"), bytes("manual"));
}

TEST(DataLocation, WithoutADistributionTheFolderIsMadeEmpty) {
    TempFolder home;
    const fs::path folder = home.path() / "data";
    ASSERT_TRUE(seedDataFolder(folder, {home.path() / "nowhere"}).ok());
    EXPECT_TRUE(fs::is_directory(folder));
    EXPECT_TRUE(fs::is_empty(folder));
}

}  // namespace
}  // namespace pelvane
