// Harvesting or deleting a field: the backup copy, the status files and the later field files moved
// down one slot, all or nothing; the delete mode through the field list.
#include <gtest/gtest.h>

#include <map>

#include "core/slot_move.h"
#include "core/status_files.h"
#include "fields/harvest.h"
#include "fields/screens/field_screens.h"
#include "fields/screens/frmField.h"

namespace pelvane {
namespace {

using test::FieldScreenTest;
using Folder = std::map<std::string, std::vector<std::uint8_t>>;

// The ID is appended padded with spaces to ten characters, so the callers spell it out as "two
// ".
constexpr const char* kConfirm = "Please confirm you wish to harvest/delete Field ID = ";

// Fails the step whose name begins with failing, or none.
class FailingFiles : public SlotMoveFiles {
public:
    FailingFiles(DataFolder folder, std::string failing)
        : SlotMoveFiles(std::move(folder)), failing(std::move(failing)) {}
    // The step is named "write " plus the file name, and a failing step returns before the real
    // write, so the folder holds nothing of that file from this call.
    Status write(std::string_view name, const std::vector<std::uint8_t>& b) override {
        if (fails("write " + std::string(name))) return Status::failure("Disk full.");
        return SlotMoveFiles::write(name, b);
    }
    Status rename(std::string_view from, std::string_view to) override {
        if (fails("rename " + std::string(from))) return Status::failure("Disk gone.");
        return SlotMoveFiles::rename(from, to);
    }

private:
    // rfind with position 0 can match only at the start, which makes this a prefix test: "rename
    // field2.dat" stops the move of that file and lets other renames through. An empty prefix
    // would match every step.
    bool fails(const std::string& step) const { return step.rfind(failing, 0) == 0; }
    std::string failing;
};

// The tests compare the data folder byte for byte before and after a harvest, and then the program
// state in memory, since both must tell the same story.
class HarvestTest : public FieldScreenTest {
protected:
    // The IDs take slots 1, 2, 3 and so on in the order given; the tests rely on this when they
    // name fieldN.dat or a slot.
    void fields(std::initializer_list<const char*> ids) {
        weatherThroughYesterday("07");
        for (const char* id : ids) addField(id, 1, today() - 1);
    }
    // Maps each file name to its bytes, so comparing two snapshots catches a missing, an extra and
    // a changed file alike.
    Folder snapshot() {
        Folder out;
        for (const auto& e : std::filesystem::directory_iterator(s.folder.path()))
            out[e.path().filename().string()] = s.folder.read(e.path().filename().string());
        return out;
    }
    // The entry counts from 0 while slots count from 1: select(1) picks the field of slot 2. A
    // form already loaded is used again, so a test can harvest several times in a row.
    frmField& select(int entry) {
        frmField& f = s.screens.isLoaded(frmField::kName) ? s.screens.get<frmField>() : fieldOptions();
        test::trigger(f, "mnuSelect");
        test::pick(f, "ComboField", entry);
        return f;
    }
    // Harvests the selected field through the menu, answering the confirmation with Yes.
    void harvest(frmField& f, const std::string& id, const std::string& backup) {
        // Both messages must be queued before the menu is triggered, because the harvest runs and
        // shows them inside that call.
        s.messages.expect(kConfirm + id, "Delete Confirmation", Answer::Yes);
        s.messages.expect("Your field was deleted and backed up to " + (s.folder.path() / backup).string(),
                          "Field Harvested/Deleted");
        test::trigger(f, "mnuDelete");
        EXPECT_TRUE(s.messages.allShown());
    }
    // Records are 41 bytes and slots count from 1, so slot 2 is bytes 41 to 81. There is no range
    // check: the file must hold at least slot * 41 bytes.
    std::vector<std::uint8_t> statRecord(const Folder& folder, int slot) {
        const auto& b = folder.at("stat.dat");
        return {b.begin() + (slot - 1) * 41, b.begin() + slot * 41};
    }
};

TEST_F(HarvestTest, SlotTwoOfFourIsBackedUpAndTheLaterFieldsMoveDown) {
    fields({"one", "two", "three", "four"});
    // Slot 3 gets a day of its own so that its move can be told from the other records. The save
    // puts it on disk before the snapshot is taken.
    st().DepletionResetDays[3] = today() - 3;  // moves with its field
    ASSERT_TRUE(SaveFieldSummary(s.ctx, 3));
    const Folder before = snapshot();
    frmField& f = select(1);
    // The backup name is the padded ID in lower case, the day as day, month and year (15 July 2006
    // gives 150706) and a serial number.
    harvest(f, "two       ", "two       _150706_ 1.dat");

    const Folder after = snapshot();
    EXPECT_EQ(after.at("two       _150706_ 1.dat"), before.at("field2.dat")) << "byte for byte";
    EXPECT_EQ(after.at("field2.dat"), before.at("field3.dat"));
    EXPECT_EQ(after.at("field3.dat"), before.at("field4.dat"));
    EXPECT_EQ(after.at("field1.dat"), before.at("field1.dat"));
    EXPECT_FALSE(after.count("field4.dat"));
    // Four records shrink to three, 123 bytes. This is an ASSERT because reading slot 3 below
    // needs the full length.
    ASSERT_EQ(after.at("stat.dat").size(), 3u * 41);
    EXPECT_EQ(statRecord(after, 2), statRecord(before, 3));
    EXPECT_EQ(statRecord(after, 3), statRecord(before, 4));
    ASSERT_EQ(after.at("updates.dat").size(), 3u * 4);
    // Offset 4 is the second 4-byte record, slot 2, which now holds the day that was set for slot
    // 3.
    EXPECT_EQ(codec::getI32(after.at("updates.dat"), 4), today() - 3);
    // Nothing of the move is left behind.
    std::vector<std::string> names;
    for (const auto& [name, bytes] : after) names.push_back(name);
    // The map yields names in sorted order, and the list is exact, so a leftover journal or .new
    // file fails here.
    EXPECT_EQ(names, (std::vector<std::string>{"crop.dat", "field1.dat", "field2.dat", "field3.dat",
                                               "stat.dat", "two       _150706_ 1.dat", "updates.dat",
                                               "weathdef.dat", "weather07.06"}));

    EXPECT_EQ(st().FieldCount, 3);
    // 0 means that no field is selected; the harvested one must not stay current.
    EXPECT_EQ(st().CurrentField, 0);
    EXPECT_EQ(st().FieldSummaries[2].FieldId.trimmed(), "three");
    EXPECT_EQ(st().DepletionResetDays[2], today() - 3);
    EXPECT_TRUE(f.ComboField->isVisible()) << "the remaining fields are listed";
    EXPECT_EQ(f.ComboField->count(), 3);
    EXPECT_FALSE(f.lbl_selected->isVisible());
    test::screenshot(f, "frmField_harvested.png");
}

TEST_F(HarvestTest, TheLastSlotLeavesTheOthersWhereTheyAre) {
    fields({"one", "two", "three"});
    const Folder before = snapshot();
    frmField& f = select(2);
    harvest(f, "three     ", "three     _150706_ 1.dat");
    const Folder after = snapshot();
    EXPECT_EQ(after.at("field1.dat"), before.at("field1.dat"));
    EXPECT_EQ(after.at("field2.dat"), before.at("field2.dat"));
    EXPECT_FALSE(after.count("field3.dat"));
    // The two remaining records are 2 * 41 = 82 bytes, the unchanged front part of the old file.
    EXPECT_EQ(after.at("stat.dat"),
              std::vector<std::uint8_t>(before.at("stat.dat").begin(), before.at("stat.dat").begin() + 82));
    EXPECT_EQ(st().FieldCount, 2);
}

TEST_F(HarvestTest, TheOnlyFieldLeavesTheTableAsStartUpMakesIt) {
    fields({"only"});
    frmField& f = select(0);
    // These two are moved off their start-up values first; otherwise the checks below could not
    // show that the harvest resets them.
    st().EnglishUnits = false;
    st().FieldsPerSet = 20;
    harvest(f, "only      ", "only      _150706_ 1.dat");
    // With no field left, the file is not cut to zero length but filled with 100 zero records,
    // 4100 bytes.
    EXPECT_EQ(s.folder.read("stat.dat"), std::vector<std::uint8_t>(100 * 41, 0));
    EXPECT_EQ(s.folder.read("updates.dat"), std::vector<std::uint8_t>(100 * 4, 0));
    EXPECT_FALSE(s.folder.has("field1.dat"));
    EXPECT_EQ(st().FieldCount, 0);
    EXPECT_EQ(st().CurrentField, 0);
    EXPECT_TRUE(st().EnglishUnits);
    EXPECT_EQ(st().FieldsPerSet, 12);
    EXPECT_EQ(st().Today, MakeDayNumber(7, 15, 2006));
    EXPECT_FALSE(f.ComboField->isVisible());
}

// A set-up given up at its soil form leaves its ID and crop in memory past the last field; harvesting
// the only field writes both status files anew with 100 empty records all the same.
TEST_F(HarvestTest, TheOnlyFieldLeavesNoRecordOfASetUpGivenUp) {
    fields({"A1"});
    frmLoadField& form = newFieldForm("Potatoes", "Variable Soil Layers");
    test::typeInto(form, "txtFieldID", "X8");
    test::pick(form, "ComboQELMO", 6);
    test::click(form, "cmd_OK");  // the soil form comes back without a field
    test::click(form, "cmd_Cancel");
    // Makes sure the abandoned ID really is in slot 2 in memory; without it the test would prove
    // nothing.
    ASSERT_EQ(st().FieldSummaries[2].FieldId.trimmed(), "X8");

    harvest(select(0), "A1        ", "a1        _150706_ 1.dat");
    EXPECT_EQ(s.folder.read("stat.dat"), std::vector<std::uint8_t>(100 * 41, 0));
    EXPECT_EQ(s.folder.read("updates.dat"), std::vector<std::uint8_t>(100 * 4, 0));
    // Loads the status files again as a start does, so a stray record on disk would show up in the
    // slots.
    ASSERT_TRUE(InitializeProgramData(s.ctx));
    for (int slot = 1; slot <= kFieldSlots; ++slot)
        EXPECT_TRUE(st().FieldSummaries[slot].FieldId.isZero()) << slot;
}

TEST_F(HarvestTest, TwoHarvestsOfOneIdOnOneDayGetSerialsOneAndTwo) {
    fields({"same"});
    harvest(select(0), "same      ", "same      _150706_ 1.dat");
    // The ID differs only in case, but the backup name is in lower case, so both harvests want the
    // same name and the second must take serial 2.
    addField("SAME", 1, today() - 1);
    harvest(select(0), "SAME      ", "same      _150706_ 2.dat");
    EXPECT_TRUE(s.folder.has("same      _150706_ 1.dat"));
    EXPECT_TRUE(s.folder.has("same      _150706_ 2.dat"));
}

TEST_F(HarvestTest, AnIdWithPathCharactersStaysInTheDataFolder) {
    fields({"a/b", "..", "x"});
    harvest(select(0), "a/b       ", "a_b       _150706_ 1.dat");
    // Entry 0 again: the first harvest moved ".." down to slot 1. Its dots may stay in the name,
    // since followed by spaces and the date they no longer mean the parent folder.
    harvest(select(0), "..        ", "..        _150706_ 1.dat");
    // Nothing was written where the ID's separator or dots would have led.
    const auto up = s.folder.path().parent_path();
    EXPECT_FALSE(std::filesystem::exists(s.folder.path() / "a"));
    EXPECT_FALSE(std::filesystem::exists(up / "b       _150706_ 1.dat"));
    EXPECT_FALSE(std::filesystem::exists(up / "        _150706_ 1.dat"));
    auto backup = s.folder.read("a_b       _150706_ 1.dat");
    // The ID sits in bytes 2 to 11 of the field file. The separator is replaced in the file name
    // alone, not in the copied data.
    EXPECT_EQ(std::string(backup.begin() + 2, backup.begin() + 12), "a/b       ")
        << "the header keeps the ID";
    EXPECT_EQ(st().FieldCount, 1);
    EXPECT_EQ(st().FieldSummaries[1].FieldId.trimmed(), "x");
}

TEST_F(HarvestTest, AFailureAtAnyStageLeavesTheFolderAsItWas) {
    // The stages stand in the order the harvest reaches them: backup, new stat file, new updates
    // file, journal. Up to the journal write, a failure must undo the change.
    struct Stage {
        const char* failing;
        const char* message;
    } stages[] = {
        {"write two ", "Your field was NOT backed up.  Disk full."},
        {"write stat.new", "Stat.Dat file error.  Disk full."},
        {"write updates.new", "Updates.dat file error.  Disk full."},
        {"write slotmove.jnl", "Field file renumbering error (for files past deleted one).  Disk full."},
    };
    fields({"one", "two", "three"});
    select(1);
    const Folder before = snapshot();
    // A copy, not a reference, so that it keeps the state from before the harvests.
    const auto summaries = st().FieldSummaries;
    for (const Stage& stage : stages) {
        FailingFiles files(s.ctx.folder(), stage.failing);
        s.messages.expect(stage.message, "File Error");
        EXPECT_FALSE(HarvestCurrentField(s.ctx, files)) << stage.failing;
        EXPECT_TRUE(s.messages.allShown());
        Folder now = snapshot();
        // Stages after the first get past the backup, so copies pile up from one round to the
        // next. They are taken out before the folders are compared.
        for (auto it = now.begin(); it != now.end();)
            it = it->first.find("_150706_") != std::string::npos ? now.erase(it) : std::next(it);
        EXPECT_EQ(now, before) << stage.failing << ": only the backup copy may remain";
        EXPECT_EQ(st().FieldCount, 3);
        EXPECT_EQ(st().CurrentField, 2);
        for (int i = 1; i <= 3; ++i) EXPECT_EQ(st().FieldSummaries[i].encode(), summaries[i].encode());
    }
}

TEST_F(HarvestTest, AFailureAfterTheJournalIsFinishedAtTheNextStart) {
    fields({"one", "two", "three"});
    select(0);
    const Folder before = snapshot();
    // Harvesting slot 1 moves field2.dat down to field1.dat. Failing that rename strikes after the
    // journal is written, when the change is carried forward instead of undone.
    FailingFiles files(s.ctx.folder(), "rename field2.dat");
    s.messages.expectFatal(
        "The field files could not be renumbered: Disk gone. The program must end; the change is finished at "
        "its next start.",
        "Fatal Error");
    EXPECT_FALSE(HarvestCurrentField(s.ctx, files));
    // The start works on the real folder without the failing wrapper, and so can complete the
    // renames from the journal.
    ASSERT_TRUE(InitializeProgramData(s.ctx));
    const Folder after = snapshot();
    EXPECT_EQ(after.at("field1.dat"), before.at("field2.dat"));
    EXPECT_EQ(after.at("field2.dat"), before.at("field3.dat"));
    EXPECT_FALSE(after.count("field3.dat"));
    EXPECT_FALSE(after.count("slotmove.jnl"));
    EXPECT_EQ(st().FieldCount, 2);
}

TEST_F(HarvestTest, WithoutASelectedFieldThePickedOneIsAskedForAndNoChangesNothing) {
    fields({"one", "two"});
    frmField& f = fieldOptions();
    const Folder before = snapshot();
    s.messages.expect("Please select a field to delete.", "Information Message");
    test::trigger(f, "mnuDelete");
    // In delete mode the next pick from the list asks for confirmation of a deletion; answering No
    // ends the mode as well.
    EXPECT_TRUE(f.DeleteMode);
    EXPECT_TRUE(f.ComboField->isVisible());
    s.messages.expect(std::string(kConfirm) + "two       ", "Delete Confirmation", Answer::No);
    test::pick(f, "ComboField", 1);
    EXPECT_TRUE(s.messages.allShown());
    EXPECT_FALSE(f.DeleteMode);
    EXPECT_EQ(snapshot(), before);
    EXPECT_EQ(st().FieldCount, 2);
}

TEST_F(HarvestTest, WithNoFieldAtAllTheListReportsItsEmptiness) {
    frmField& f = fieldOptions();
    s.messages.expect("Please select a field to delete.", "Information Message");
    s.messages.expect("Click [Add New Field] to initialize a new field.", "No fields found!");
    test::trigger(f, "mnuDelete");
    EXPECT_TRUE(s.messages.allShown());
    // No pick has followed, so the mode is still on after both messages.
    EXPECT_TRUE(f.DeleteMode);
}

}  // namespace
}  // namespace pelvane
