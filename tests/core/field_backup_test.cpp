// Backup copies of harvested fields: their names, the check of a field file, and the listing that
// skips whatever is no sound backup.
#include "core/field_backup.h"

#include <gtest/gtest.h>

#include "core/field_bytes.h"
#include "support/fakes.h"

namespace pelvane {
namespace {

using test::FieldImage;

std::vector<std::uint8_t> ordinaryFile(const std::string& id, int days = 2) {
    test::OrdinaryHeaderBytes h;
    h.fieldId = id;
    h.l1 = h.l2 = 1;
    FieldImage f;
    f.header = h.bytes();
    f.capacity = {167, 150};
    f.content = {100, 90};
    f.days.resize(std::size_t(days));
    f.rain = {{h.plantingDay + 1, 12}};
    return f.bytes();
}

std::vector<std::uint8_t> hayFile(const std::string& id) {
    test::HayHeaderBytes h;
    h.fieldId = id;
    h.l1 = h.l2 = 1;
    FieldImage f;
    f.hay = true;
    f.header = h.bytes();
    f.capacity = {167, 150};
    f.content = {100, 90};
    f.days.resize(3);
    f.cuts = {{h.growthOnsetDay + 2, 1}};
    return f.bytes();
}

TEST(BackupName, KeepsItsShapeAndNeverLeavesTheFolder) {
    const CalendarDate day{2006, 7, 5};
    struct Case {
        std::string id;
        int serial;
        std::string name;
    } cases[] = {
        {"CORN1", 1, "CORN1     _050706_ 1.dat"},
        {"CORN1", 9, "CORN1     _050706_ 9.dat"},
        {"CORN1", 10, "CORN1     _050706_ 10.dat"},
        {"a/b\\c", 1, "a_b_c     _050706_ 1.dat"},
        {"..", 2, "..        _050706_ 2.dat"},
        {std::string("x\tz\0", 4), 1, "x_z_      _050706_ 1.dat"},
    };
    for (const auto& c : cases) {
        const std::string name = backupFileName(codec::FixedText<10>::of(c.id), day, c.serial);
        EXPECT_EQ(name, c.name) << c.id;
        EXPECT_TRUE(DataFolder::isPlainName(name)) << c.id;
    }
    EXPECT_EQ(backupFileName(codec::FixedText<10>::of("Été"), day, 1).size(), 26u) << "UTF-8 on disk";
}

TEST(BackupName, TakesTheFirstFreeSerialWithoutRegardToCase) {
    test::TempFolder dir;
    DataFolder folder(dir.path());
    const CalendarDate day{2099, 12, 31};
    const auto id = codec::FixedText<10>::of("Corn");
    EXPECT_EQ(freeBackupFileName(folder, id, day), "Corn      _311299_ 1.dat");
    dir.write("corn      _311299_ 1.dat", std::string("x"));
    EXPECT_EQ(freeBackupFileName(folder, id, day), "Corn      _311299_ 2.dat");
}

TEST(FieldFileCheck, TakesTheKindFromTheCropNameAndRefusesWhatDoesNotFit) {
    auto ordinary = checkFieldFile(ordinaryFile("North"));
    ASSERT_TRUE(ordinary);
    EXPECT_EQ(ordinary->kind, FieldKind::Ordinary);
    EXPECT_EQ(ordinary->fieldId.trimmed(), "North");
    EXPECT_EQ(ordinary->layout.lastDayIndex, 1);
    auto hay = checkFieldFile(hayFile("Hay"));
    ASSERT_TRUE(hay);
    EXPECT_EQ(hay->kind, FieldKind::Hay);
    EXPECT_EQ(hay->layout.counts[ListIndex::CutList], 1);

    auto good = ordinaryFile("North");
    EXPECT_FALSE(checkFieldFile({}));
    EXPECT_FALSE(checkFieldFile(std::vector<std::uint8_t>(good.begin(), good.begin() + 50))) << "no header";
    EXPECT_FALSE(checkFieldFile(std::vector<std::uint8_t>(good.begin(), good.end() - 1))) << "list cut short";
    auto badBound = good;
    badBound[2 + 25] = 0xFF, badBound[2 + 26] = 0x7F;  // LastCapacityLayer 32767
    EXPECT_FALSE(checkFieldFile(badBound));
    auto badDays = good;
    badDays[0] = 0x00, badDays[1] = 0x40;  // LastDayIndex 16384
    EXPECT_FALSE(checkFieldFile(badDays));
    // An ordinary file whose crop name says hay is read with the hay layout, which it does not fit.
    auto wrongKind = good;
    wrongKind[12] = '@';
    EXPECT_FALSE(checkFieldFile(wrongKind));
}

TEST(BackupListing, ListsSoundBackupsOfTwentyFourCharactersOnly) {
    test::TempFolder dir;
    DataFolder folder(dir.path());
    dir.write("north     _050706_ 1.dat", ordinaryFile("North"));
    dir.write("hay       _050706_ 1.dat", hayFile("Hay"));
    dir.write("north     _050706_ 10.dat", ordinaryFile("North"));  // 25 characters
    auto cut = ordinaryFile("Cut");
    cut.resize(60);
    dir.write("cut       _050706_ 1.dat", cut);                        // damaged
    dir.write("notes about my fields.dat", std::string(200, 'x'));    // 24 characters, no field file
    dir.write("field1.dat", ordinaryFile("Current"));
    dir.write("stat.dat", std::vector<std::uint8_t>(4100, 0));

    auto list = listFieldBackups(folder);
    ASSERT_EQ(list.size(), 2u);
    EXPECT_EQ(list[0].fileName, "hay       _050706_ 1.dat");
    EXPECT_EQ(list[0].idText, "Hay       ");
    EXPECT_EQ(list[0].cropText, "@Alfalfa  ");
    EXPECT_EQ(list[0].kind, FieldKind::Hay);
    EXPECT_EQ(list[1].idText, "North     ");
    EXPECT_EQ(list[1].cropText, "Corn      ");
}

TEST(BackupListing, ListsMoreThanTwoHundred) {
    test::TempFolder dir;
    DataFolder folder(dir.path());
    const auto bytes = ordinaryFile("F");
    for (int i = 0; i < 205; ++i) {
        const std::string id = "F" + std::to_string(i);
        dir.write(backupFileName(codec::FixedText<10>::of(id), CalendarDate{2007, 2, 1}, 1), bytes);
    }
    EXPECT_EQ(listFieldBackups(folder).size(), 205u);
}

}  // namespace
}  // namespace pelvane
