#include "core/data_location.h"

#include <gtest/gtest.h>

#include "support/fakes.h"

namespace pelvane {
namespace {

namespace fs = std::filesystem;
using B = std::vector<std::uint8_t>;
using test::TempFolder;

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
    fs::create_directory(folder.path() / "~weathdef.dat.tmp");
    EXPECT_FALSE(seedDataFolder(folder.path(), {installed.path()}).ok());
    EXPECT_EQ(folder.read("crop.dat"), bytes("crops"));
    EXPECT_FALSE(folder.has("weathdef.dat"));

    fs::remove(folder.path() / "~weathdef.dat.tmp");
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
