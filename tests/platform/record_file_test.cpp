#include "platform/record_file.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "support/fakes.h"

namespace pelvane {
namespace {

using test::TempFolder;
using B = std::vector<std::uint8_t>;

TEST(RecordFile, OpeningCreatesAMissingFileInLowerCase) {
    TempFolder t;
    DataFolder f(t.path());
    {
        auto file = RecordFile::open(f, "UPDATES.DAT", 4);
        ASSERT_TRUE(file) << file.error();
        EXPECT_EQ(file->recordCount(), 0);
        EXPECT_EQ(file->lengthInBytes(), 0u);
    }
    EXPECT_TRUE(t.has("updates.dat"));
    EXPECT_TRUE(t.read("updates.dat").empty());
}

TEST(RecordFile, ReadsRecordsFromOneAndZerosPastTheEnd) {
    TempFolder t;
    t.write("STAT.DAT", B{1, 2, 3, 4, 5, 6, 7});  // two records of 3 and one byte of a third
    DataFolder f(t.path());
    auto file = RecordFile::open(f, "stat.dat", 3);
    ASSERT_TRUE(file);
    EXPECT_EQ(file->recordCount(), 2);  // the partial record is not counted
    EXPECT_EQ(file->lengthInBytes(), 7u);
    EXPECT_EQ(*file->read(1), (B{1, 2, 3}));
    EXPECT_EQ(*file->read(2), (B{4, 5, 6}));
    EXPECT_EQ(*file->read(3), (B{7, 0, 0}));
    EXPECT_EQ(*file->read(4), (B{0, 0, 0}));
    EXPECT_EQ(*file->read(1000000), (B{0, 0, 0}));
    EXPECT_EQ(*file->read(0), (B{0, 0, 0}));
    // Reading changes nothing on disk.
    EXPECT_EQ(t.read("STAT.DAT").size(), 7u);
}

TEST(RecordFile, WritingPastTheEndLengthensWithZeros) {
    TempFolder t;
    t.write("updates.dat", B{9, 9, 9, 9});
    DataFolder f(t.path());
    {
        auto file = RecordFile::open(f, "UPDATES.DAT", 4);
        ASSERT_TRUE(file);
        ASSERT_TRUE(file->write(3, B{1, 2, 3, 4}));
        EXPECT_EQ(file->recordCount(), 3);
        EXPECT_EQ(*file->read(3), (B{1, 2, 3, 4}));
        ASSERT_TRUE(file->write(1, B{5, 6, 7, 8}));  // in place, the rest kept
    }
    EXPECT_EQ(t.read("updates.dat"), (B{5, 6, 7, 8, 0, 0, 0, 0, 1, 2, 3, 4}));
}

TEST(RecordFile, OpeningKeepsAnExistingFile) {
    TempFolder t;
    t.write("Field1.Dat", B{1, 2, 3, 4});
    DataFolder f(t.path());
    {
        auto file = RecordFile::open(f, "FIELD1.DAT", 2);
        ASSERT_TRUE(file);
        EXPECT_EQ(file->recordCount(), 2);
    }
    EXPECT_EQ(t.read("Field1.Dat"), (B{1, 2, 3, 4}));
    EXPECT_FALSE(t.has("field1.dat"));
}

TEST(RecordFile, RefusesWhatItCannotWrite) {
    TempFolder t;
    DataFolder f(t.path());
    EXPECT_FALSE(RecordFile::open(f, "../stat.dat", 41));
    EXPECT_FALSE(RecordFile::open(f, "stat.dat", 0));
    std::filesystem::create_directory(t.path() / "stat.dat");
    auto dir = RecordFile::open(f, "stat.dat", 41);
    EXPECT_FALSE(dir);
    EXPECT_NE(dir.error().find("stat.dat"), std::string::npos);

    auto file = RecordFile::open(f, "updates.dat", 4);
    ASSERT_TRUE(file);
    EXPECT_FALSE(file->write(0, B{1, 2, 3, 4}));
    EXPECT_FALSE(file->write(1, B{1, 2, 3}));  // not a whole record
    EXPECT_EQ(file->lengthInBytes(), 0u);
}

}  // namespace
}  // namespace pelvane
