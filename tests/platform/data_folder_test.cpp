#include "platform/data_folder.h"

#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>

#include "support/fakes.h"

namespace pelvane {
namespace {

namespace fs = std::filesystem;
using test::TempFolder;
using B = std::vector<std::uint8_t>;

// The names in the folder as they lie on disk, sorted.
std::vector<std::string> namesOnDisk(const TempFolder& t) {
    std::vector<std::string> names;
    for (const auto& e : fs::directory_iterator(t.path())) names.push_back(e.path().filename().string());
    std::sort(names.begin(), names.end());
    return names;
}

TEST(DataFolder, FindsNamesInAnyLetterCase) {
    TempFolder t;
    t.write("WeathDef.DAT", "x");
    fs::create_directory(t.path() / "field1.dat");  // a folder is not a data file
    DataFolder f(t.path());
    EXPECT_TRUE(f.exists("weathdef.dat"));
    EXPECT_TRUE(f.exists("WEATHDEF.DAT"));
    EXPECT_TRUE(f.exists("WeathDef.DAT"));
    EXPECT_EQ(f.resolve("WEATHDEF.dat"), t.path() / "WeathDef.DAT");
    EXPECT_FALSE(f.exists("weathdef.da"));
    EXPECT_FALSE(f.exists("FIELD1.DAT"));
    EXPECT_EQ(f.length("weathdef.dat"), 1u);
    EXPECT_FALSE(f.length("missing.dat"));
}

// The program creates its files in lower case, so that name is looked for first: a file read or opened
// by its upper-case name costs no failed lookup, and a lower-case file wins over another spelling.
TEST(DataFolder, LooksForTheLowerCaseNameFirst) {
    TempFolder t;
    t.write("stat.dat", "lower");
    t.write("STAT.DAT", "upper");
    t.write("Crop.Dat", "mixed");
    DataFolder f(t.path());
    EXPECT_EQ(f.resolve("STAT.DAT"), t.path() / "stat.dat");
    EXPECT_EQ(f.readAll("STAT.DAT").value(), (B{'l', 'o', 'w', 'e', 'r'}));
    fs::path where;
    const int fd = f.openExisting("CROP.DAT", DataFolder::Access::Read, &where);
    ASSERT_GE(fd, 0);
    ::close(fd);
    EXPECT_EQ(where, t.path() / "Crop.Dat");
    EXPECT_LT(f.openExisting("missing.dat", DataFolder::Access::Read), 0);
    auto whole = f.readWhole("crop.dat", 4);  // longer than the limit
    EXPECT_TRUE(whole.path);
    EXPECT_FALSE(whole.complete);
    EXPECT_TRUE(whole.bytes.empty());
}

TEST(DataFolder, CreatesInLowerCaseAndWritesExistingFilesUnderTheirOwnName) {
    TempFolder t;
    t.write("STAT.DAT", "old");
    DataFolder f(t.path());
    EXPECT_EQ(f.pathFor("FIELD3.DAT"), t.path() / "field3.dat");
    EXPECT_EQ(f.pathFor("stat.dat"), t.path() / "STAT.DAT");
    ASSERT_TRUE(f.writeAtomically("FIELD3.DAT", B{1, 2, 3}));
    ASSERT_TRUE(f.writeAtomically("stat.dat", B{4, 5}));
    EXPECT_EQ(namesOnDisk(t), (std::vector<std::string>{"STAT.DAT", "field3.dat"}));
    EXPECT_EQ(t.read("field3.dat"), (B{1, 2, 3}));
    EXPECT_EQ(t.read("STAT.DAT"), (B{4, 5}));
    // An empty file is a file too.
    ASSERT_TRUE(f.writeAtomically("empty.dat", B{}));
    EXPECT_EQ(f.length("EMPTY.DAT"), 0u);
}

TEST(DataFolder, RefusesNamesThatReachOutsideTheFolder) {
    TempFolder t;
    fs::create_directory(t.path() / "sub");
    std::ofstream(t.path() / "sub" / "stat.dat") << "x";
    DataFolder f(t.path() / "sub");
    t.write("outside.dat", "x");
    for (const char* bad :
         {"../outside.dat", "..\\outside.dat", "..", ".", "", "sub/stat.dat", "a\\b", "/etc/passwd"}) {
        SCOPED_TRACE(bad);
        EXPECT_FALSE(DataFolder::isPlainName(bad));
        EXPECT_FALSE(f.exists(bad));
        EXPECT_FALSE(f.pathFor(bad));
        EXPECT_FALSE(f.writeAtomically(bad, B{1}));
        EXPECT_FALSE(f.readAll(bad));
    }
    EXPECT_FALSE(f.rename("stat.dat", "../moved.dat"));
    EXPECT_FALSE(f.copy("stat.dat", "../copied.dat"));
    EXPECT_TRUE(fs::exists(t.path() / "sub" / "stat.dat"));
    EXPECT_FALSE(fs::exists(t.path() / "moved.dat"));
    EXPECT_FALSE(fs::exists(t.path() / "copied.dat"));
    EXPECT_EQ(t.read("outside.dat"), (B{'x'}));
    EXPECT_TRUE(DataFolder::isPlainName("..stat.dat"));
}

TEST(DataFolder, ListsByPatternWithoutRegardToCase) {
    TempFolder t;
    for (const char* n :
         {"field1.dat", "FIELD12.DAT", "Field2.dat", "field1.dat.bak", "xfield3.dat", "stat.dat", "f.dat"})
        t.write(n, "x");
    fs::create_directory(t.path() / "field9.dat");
    DataFolder f(t.path());
    EXPECT_EQ(f.list("field*.dat"), (std::vector<std::string>{"FIELD12.DAT", "Field2.dat", "field1.dat"}));
    EXPECT_EQ(f.list("FIELD?.DAT"), (std::vector<std::string>{"Field2.dat", "field1.dat"}));
    EXPECT_EQ(f.list("*.bak"), (std::vector<std::string>{"field1.dat.bak"}));
    EXPECT_EQ(f.list("*"), (std::vector<std::string>{"FIELD12.DAT", "Field2.dat", "f.dat", "field1.dat",
                                                     "field1.dat.bak", "stat.dat", "xfield3.dat"}));
    EXPECT_TRUE(f.list("*.txt").empty());
    EXPECT_TRUE(matchesPattern("abcabd", "*abd"));  // the star must give back what it took
    EXPECT_FALSE(matchesPattern("abc", "abc?"));
}

TEST(DataFolder, RenameReplacesADifferentlyCasedFile) {
    TempFolder t;
    t.write("FIELD2.DAT", "old two");
    t.write("field3.dat", "three");
    DataFolder f(t.path());
    ASSERT_TRUE(f.rename("FIELD3.DAT", "field2.dat"));
    EXPECT_EQ(namesOnDisk(t), (std::vector<std::string>{"field2.dat"}));
    auto bytes = f.readAll("FIELD2.DAT");
    ASSERT_TRUE(bytes);
    EXPECT_EQ(std::string(bytes->begin(), bytes->end()), "three");
    // Renaming a file to its own name in other letters lower-cases it.
    t.write("STAT.DAT", "s");
    ASSERT_TRUE(f.rename("stat.dat", "Stat.Dat"));
    EXPECT_EQ(namesOnDisk(t), (std::vector<std::string>{"field2.dat", "stat.dat"}));
    EXPECT_FALSE(f.rename("missing.dat", "other.dat"));
}

// Nothing is ever renamed over an entry that is not a file: it holds no data file, and replacing it would
// lose what it is (or, for a folder, fail halfway through a change of several files).
TEST(DataFolder, RenameNeverReplacesWhatIsNotAFile) {
    const std::vector<std::pair<const char*, void (*)(const fs::path&)>> kinds{
        {"an empty folder", [](const fs::path& p) { fs::create_directory(p); }},
        {"a folder with a file", [](const fs::path& p) { fs::create_directories(p / "inside"); }},
        {"a pipe", [](const fs::path& p) { ASSERT_EQ(::mkfifo(p.c_str(), 0600), 0); }},
        {"a link to nothing", [](const fs::path& p) { fs::create_symlink("nowhere", p); }},
        {"a link to a folder", [](const fs::path& p) {
             fs::create_directory(p.parent_path() / "elsewhere");
             fs::create_symlink("elsewhere", p);
         }}};
    for (const auto& [what, make] : kinds) {
        SCOPED_TRACE(what);
        TempFolder t;
        t.write("field2.mov", "two");
        make(t.path() / "field1.dat");
        DataFolder f(t.path());
        EXPECT_TRUE(f.holdsNonFile("FIELD1.DAT"));
        EXPECT_FALSE(f.exists("field1.dat"));
        Status s = f.rename("field2.mov", "field1.dat");
        ASSERT_FALSE(s);
        EXPECT_EQ(s.error(), "The file field2.mov could not be renamed to field1.dat: " +
                                 (t.path() / "field1.dat").string() + " is not a file.");
        EXPECT_EQ(t.read("field2.mov"), (B{'t', 'w', 'o'}));
        EXPECT_FALSE(fs::is_regular_file(fs::symlink_status(t.path() / "field1.dat")));
    }
    TempFolder t;
    t.write("field1.dat", "one");
    fs::create_symlink("field1.dat", t.path() / "field2.dat");
    EXPECT_FALSE(DataFolder(t.path()).holdsNonFile("field1.dat"));
    EXPECT_FALSE(DataFolder(t.path()).holdsNonFile("field2.dat")) << "a link to a file is that file";
    EXPECT_FALSE(DataFolder(t.path()).holdsNonFile("field3.dat"));
}

// The reason of a failed rename is a whole sentence, so the messages built on it read on.
TEST(DataFolder, AFailedRenameSaysWhyInASentence) {
    TempFolder t;
    t.write("field1.dat", "one");
    const std::string tooLong(300, 'x');
    Status s = DataFolder(t.path()).rename("field1.dat", tooLong);
    ASSERT_FALSE(s);
    EXPECT_EQ(s.error(), "The file field1.dat could not be renamed to " + tooLong + ": File name too long.");
}

TEST(DataFolder, SetsAsideWhatIsNotAFileWithoutReplacingAnything) {
    TempFolder t;
    fs::create_directories(t.path() / "field1.dat" / "inside");
    t.write("field1_150706_1.old", "kept before");
    DataFolder f(t.path());
    Status taken = f.setAside("field1.dat", "field1_150706_1.old");
    ASSERT_FALSE(taken);
    EXPECT_NE(taken.error().find((t.path() / "field1_150706_1.old").string() + " is taken already"),
              std::string::npos)
        << taken.error();
    EXPECT_EQ(t.read("field1_150706_1.old"), (B{'k', 'e', 'p', 't', ' ', 'b', 'e', 'f', 'o', 'r', 'e'}));
    ASSERT_TRUE(f.setAside("FIELD1.DAT", "field1_150706_2.old"));
    EXPECT_TRUE(fs::is_directory(t.path() / "field1_150706_2.old" / "inside"));
    EXPECT_FALSE(fs::exists(fs::symlink_status(t.path() / "field1.dat")));
}

// A save killed halfway leaves its temporary file; the clean-up takes exactly the names saves make,
// whatever the length of the name saved, and nothing that only looks like one.
TEST(DataFolder, RemovesTheTemporaryFilesOfSavesAndNothingElse) {
    const std::string longName(254, 'r');
    EXPECT_EQ(temporaryFileName("stat.dat"), temporaryFileName("stat.dat"));
    EXPECT_NE(temporaryFileName("stat.dat"), temporaryFileName("stat.new"));
    EXPECT_LE(temporaryFileName(longName).size(), 255u);
    TempFolder t;
    const std::vector<std::string> ours{temporaryFileName("stat.dat"), temporaryFileName("field12.dat"),
                                        temporaryFileName(longName)};
    for (const auto& n : ours) {
        EXPECT_TRUE(isTemporaryFileName(n)) << n;
        t.write(n, "half written");
    }
    const std::vector<std::string> others{"~notes.tmp",
                                          "~stat.dat.tmp",
                                          "~pelvane-0123456789abcde.tmp",
                                          "~pelvane-0123456789ABCDEF.tmp",
                                          "~pelvane-0123456789abcdef.tmp.txt",
                                          "x~pelvane-0123456789abcdef.tmp",
                                          "field1.dat"};
    for (const auto& n : others) {
        EXPECT_FALSE(isTemporaryFileName(n)) << n;
        t.write(n, "mine");
    }
    // Only files: a folder or a link of such a name is left alone.
    const std::string folderName = temporaryFileName("weather07.06"),
                      linkName = temporaryFileName("crop.dat");
    fs::create_directory(t.path() / folderName);
    fs::create_symlink("field1.dat", t.path() / linkName);

    DataFolder(t.path()).removeTemporaryFiles();
    std::vector<std::string> left = others;
    left.push_back(folderName);
    left.push_back(linkName);
    std::sort(left.begin(), left.end());
    EXPECT_EQ(namesOnDisk(t), left);
}

TEST(DataFolder, CopyAndRemove) {
    TempFolder t;
    t.write("FIELD1.DAT", "one");
    DataFolder f(t.path());
    ASSERT_TRUE(f.copy("field1.dat", "FIELD1.BAK"));
    EXPECT_EQ(t.read("field1.bak"), (B{'o', 'n', 'e'}));
    ASSERT_TRUE(f.remove("field1.dat"));
    EXPECT_FALSE(f.exists("FIELD1.DAT"));
    Status again = f.remove("field1.dat");
    EXPECT_FALSE(again);
    EXPECT_NE(again.error().find("field1.dat"), std::string::npos);
    EXPECT_FALSE(f.copy("missing.dat", "x.dat"));
    EXPECT_FALSE(f.exists("x.dat"));
}

// Writing goes through a temporary file; when the write or the final rename fails, the old file stays
// as it was, no temporary file is left behind, and the reason names the file.
TEST(DataFolder, WriteAtomicallyKeepsTheOldFileWhenTheWriteFails) {
    TempFolder t;
    t.write("field1.dat", "old bytes");
    // Block the temporary file's name with a folder that is not empty.
    fs::create_directories(t.path() / temporaryFileName("field1.dat") / "inside");
    DataFolder f(t.path());
    Status s = f.writeAtomically("FIELD1.DAT", B{1, 2, 3});
    EXPECT_FALSE(s);
    EXPECT_NE(s.error().find("FIELD1.DAT"), std::string::npos) << s.error();
    EXPECT_EQ(t.read("field1.dat"), (B{'o', 'l', 'd', ' ', 'b', 'y', 't', 'e', 's'}));
}

TEST(DataFolder, WriteAtomicallyLeavesNothingBehindWhenTheRenameFails) {
    TempFolder t;
    // The target is a folder that is not empty: the temporary file is written, but cannot replace it.
    fs::create_directories(t.path() / "stat.dat" / "inside");
    DataFolder f(t.path());
    Status s = f.writeAtomically("stat.dat", B{1, 2, 3});
    EXPECT_FALSE(s);
    EXPECT_NE(s.error().find("stat.dat"), std::string::npos) << s.error();
    EXPECT_EQ(namesOnDisk(t), (std::vector<std::string>{"stat.dat"}));
    EXPECT_TRUE(fs::is_directory(t.path() / "stat.dat" / "inside"));
}

TEST(DataFolder, ReadAll) {
    TempFolder t;
    B bytes(70000);
    for (std::size_t i = 0; i < bytes.size(); ++i) bytes[i] = static_cast<std::uint8_t>(i * 7);
    t.write("big.dat", bytes);
    DataFolder f(t.path());
    auto got = f.readAll("BIG.DAT");
    ASSERT_TRUE(got);
    EXPECT_EQ(*got, bytes);
    auto missing = f.readAll("none.dat");
    EXPECT_FALSE(missing);
    EXPECT_NE(missing.error().find("none.dat"), std::string::npos);
}

}  // namespace
}  // namespace pelvane
