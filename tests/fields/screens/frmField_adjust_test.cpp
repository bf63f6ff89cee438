// The depletion, MAD and efficiency panels of the Field Options window: their checks and messages,
// the record shift of a depletion entry and the season's rerun, RESET, and header-only writes.
#include <gtest/gtest.h>

#include "core/numeric.h"
#include "core/status_files.h"
#include "engine/update_field.h"
#include "fields/adjustments.h"
#include "fields/screens/field_screens.h"
#include "fields/screens/frmField.h"
#include "platform/qt/widgets.h"

namespace pelvane {
namespace {

using test::FieldScreenTest;

// The depletion and MAD panels share this text. The efficiency panel starts its range at 1 and the
// critical MAD names itself, so those tests spell out their own messages.
constexpr const char* kRange = "Please enter a value from 0-100.";

// Each test opens a panel from the menu, types into its box and clicks its OK button, then
// compares three places that must agree: the window, the state in memory and the bytes of
// field1.dat. The file is read afresh through recordOf, so a change that stayed in memory does not
// pass.
class AdjustmentsTest : public FieldScreenTest {
protected:
    // A field planted ten days ago, brought up to date by its selection.
    frmField& selectedField(int crop = 1) {
        // The weather has to be on file first, because selecting a field checks it and asks for
        // the missing days.
        weatherThroughYesterday("07");
        addField("north", crop, today() - 10);
        frmField& f = fieldOptions();
        test::trigger(f, "mnuSelect");
        // List entries count from 0 and slots from 1, so entry 0 is slot 1.
        test::pick(f, "ComboField", 0);
        EXPECT_EQ(st().CurrentField, 1);
        EXPECT_EQ(st().FieldSummaries[1].LastUpdateDay, today() - 1);
        return f;
    }
    // The record of a day as the field file holds it.
    DailyRecord recordOf(DayNumber day) {
        auto file = OpenFieldFile(s.ctx, 1);
        EXPECT_TRUE(file);
        SoilProfile soil;
        std::vector<DailyRecord> days;
        FieldLists lists;
        // The reader is chosen by the field now selected, so a test must select its field before
        // it calls recordOf.
        const bool hay = st().IsHayField;
        EXPECT_TRUE(hay ? ReadHayFieldFile(s.ctx, *file, day, soil, days, lists)
                        : ReadFieldFile(s.ctx, *file, day, soil, days, lists));
        file->discard();
        // A day without a record gives a default record instead of failing here. The comparison in
        // the calling test has to notice it.
        return days.empty() ? DailyRecord{} : days[0];
    }
    // The soil is a literal here and the one recordOf reads is dropped. The day therefore affects
    // the capacity through its record alone.
    float tawOf(DayNumber day) {
        DailyRecord r = recordOf(day);
        SoilProfile soil{{167, 167}, {150, 150}, {}};
        return rootZoneCapacity(st(), soil, r);
    }
    // The panel must already be open. The click raises the message, so a test scripts its expected
    // message before calling this.
    void enter(frmField& f, const char* box, const char* text, const char* ok) {
        test::typeInto(f, box, text);
        test::click(f, ok);
    }
};

TEST_F(AdjustmentsTest, PanelsRefuseWhatIsNoPercentage) {
    frmField& f = selectedField();
    // One copy serves for all twelve refused entries; the comparison after the loops shows that
    // none of them wrote to the field file.
    const auto before = s.folder.read("field1.dat");
    struct Panel {
        const char* entry;
        const char* box;
        const char* ok;
        const char* message;
        std::vector<const char*> refused;
    } panels[] = {
        {"mnuDepl", "TxtNewDepl", "cmdDeplOK", kRange, {"-1", "100.5", "ten", ""}},
        {"mnuMAD", "txtNewMAD", "cmdMADOK", kRange, {"-1", "100.5", "ten", ""}},
        // A zero efficiency gives no gross amount: refused as the set-up refuses it.
        {"mnuIRR", "TxtNewIRR", "cmdIRROK", "Please enter a value from 1-100.", {"0", "101", "ten", ""}},
    };
    for (const Panel& p : panels) {
        // The panel before this one is still open with its refused text, so this also opens one
        // panel on top of another.
        test::trigger(f, p.entry);
        for (const char* text : p.refused) {
            s.messages.expect(p.message, "Input Error");
            enter(f, p.box, text, p.ok);
            EXPECT_EQ(QApplication::focusWidget(), test::control(f, p.box)) << p.box << " " << text;
            EXPECT_TRUE(test::control(f, p.box)->isVisible()) << "the panel stays";
        }
    }
    EXPECT_EQ(s.folder.read("field1.dat"), before);
    EXPECT_TRUE(s.messages.allShown());
}

TEST_F(AdjustmentsTest, DepletionPanelShowsTheDayAfterTheLastUpdate) {
    frmField& f = selectedField();
    test::trigger(f, "mnuDepl");
    for (const char* shown : {"ShapeDepl", "lblDeplVal", "lblRootWater", "cmd_Reset", "TxtNewDepl"})
        EXPECT_TRUE(test::control(f, shown)->isVisible()) << shown;
    EXPECT_FALSE(f.lbl_selected->isVisible()) << "one group at a time";
    EXPECT_EQ(QApplication::focusWidget(), f.TxtNewDepl);
    // The season was computed up to yesterday, yet the file holds a record for today as well. That
    // record is the one the panel describes.
    const DailyRecord r = recordOf(today());
    // Depletion is the missing share of the root zone's capacity: 75 of water in a capacity of 150
    // gives (1 - 0.5) * 100 = 50.
    const int depletion = toInt16((1.0 - double(r.SoilWater) / double(tawOf(today()))) * 100);
    EXPECT_EQ(fromQ(f.lblDeplVal->text()),
              "Depletion (%) for " + FormatDayShort(today()) + ":  " + signedText(depletion));
    // Water in millimetres per metre becomes inches per foot: 127 / 25.4 * 0.3048 = 1.524, shown
    // as 1.5.
    EXPECT_EQ(fromQ(f.lblRootWater->text()), "Available water in root zone:  " +
                                                 formatMask(double(r.SoilWater) / 25.4 * 0.3048, "0.0") +
                                                 " in/ft");
    EXPECT_EQ(st().FieldSummaries[1].Depletion, depletion) << "in memory";
    test::screenshot(f, "frmField_depletion.png");
    test::click(f, "cmdDeplCanc");
    EXPECT_FALSE(f.ShapeDepl->isVisible());
}

TEST_F(AdjustmentsTest, DepletionEntryAtTodayShiftsTheRecordsAndRerunsTheSeason) {
    // A half is stored as the nearest even number, so 44.5 becomes 44 and 45.5 becomes 46. The
    // entries 0 and 100 are the ends of the accepted range.
    struct Case {
        const char* typed;
        int stored;
    } cases[] = {{"44.5", 44}, {"45.5", 46}, {"0", 0}, {"100", 100}};  // at MAD the file ends at R: last
    frmField& f = selectedField();
    for (const Case& c : cases) {
        // Read again in each round, because every entry works on the file the round before left
        // behind.
        const DailyRecord yesterday = recordOf(today() - 1);
        test::trigger(f, "mnuDepl");
        test::typeInto(f, "TxtNewDepl", c.typed);
        // Element 1 as read, day T + 1, becomes the record of T with the new water.
        const float taw = tawOf(today() + 1);
        // The water follows from the stored whole percentage, not from the typed one. With a
        // capacity of 150, typing 45.5 stores 46 and leaves 150 - 69 = 81. Narrowing to float at
        // the end lets the record be compared for exact equality.
        const float w = f32(double(taw) - double(c.stored) * double(taw) / 100);
        // The message repeats the entry as typed, so it says 45.5% although 46 was used for the
        // water.
        s.messages.expect(std::string("New depletion set to: ") + c.typed +
                          "%\nNew water content in root zone set to: " +
                          formatMask(double(w) / 25.4 * 0.3048, "0.0") + " in/ft");
        test::click(f, "cmdDeplOK");
        EXPECT_TRUE(s.messages.allShown()) << c.typed;
        EXPECT_EQ(recordOf(today()).SoilWater, w) << c.typed;
        EXPECT_EQ(recordOf(today() - 1), yesterday) << "earlier records stay";
        EXPECT_EQ(st().DepletionResetDays[1], today());
        EXPECT_FALSE(f.ShapeDepl->isVisible());
        // The reset day is on disk.
        const auto updates = s.folder.read("updates.dat");
        // The file holds four bytes for each slot, so offset 0 is slot 1.
        EXPECT_EQ(codec::getI32(updates, 0), today());
    }
}

TEST_F(AdjustmentsTest, DepletionEntryOnAFieldBehindRestartsFromItsLastUpdate) {
    frmField& f = selectedField();
    const DayNumber last = today() - 1;
    // Moving the clock instead of the files leaves the field's last update where it was, with no
    // weather for the days in between.
    st().Today = last + 3;  // L = T - 3: the weather of two days is missing
    test::trigger(f, "mnuDepl");
    EXPECT_TRUE(fromQ(f.lblDeplVal->text()).starts_with("Depletion (%) for " + FormatDayShort(last + 1)));
    const float taw = tawOf(last + 1);
    // The capacity comes from the record of the day after the last update, but the new water is
    // expected in the record of the last update itself. At 30%, a capacity of 150 leaves 105.
    const float w = f32(double(taw) - 30.0 * double(taw) / 100);
    test::typeInto(f, "TxtNewDepl", "30");
    s.messages.expectStartingWith("New depletion set to: 30%");
    test::click(f, "cmdDeplOK");
    // The reset day is the last update here, not today as for a field that is up to date. The
    // rerun has to begin where the weather ends.
    EXPECT_EQ(st().DepletionResetDays[1], last);
    EXPECT_EQ(recordOf(last).SoilWater, w);
    EXPECT_EQ(codec::getI32(s.folder.read("updates.dat"), 0), last);
}

TEST_F(AdjustmentsTest, NoRecordAfterTheReferenceDayIsRefused) {
    weatherThroughYesterday("07");
    addField("young", 1, today() - 1);  // computed yesterday: its file ends at its start day
    frmField& f = fieldOptions();
    test::trigger(f, "mnuSelect");
    test::pick(f, "ComboField", 0);
    test::trigger(f, "mnuDepl");
    // Copied after the panel opened, so that the comparisons cover what the OK button does and
    // nothing earlier.
    const auto before = s.folder.read("field1.dat");
    const auto status = s.folder.read("stat.dat");
    const std::int16_t depletion = st().FieldSummaries[1].Depletion;
    s.messages.expect("Can't update Depletion for this field, it's already exceeded the MAD.  Add water instead.",
                      "Pelvane Warning");
    enter(f, "TxtNewDepl", "20", "cmdDeplOK");
    EXPECT_EQ(s.folder.read("field1.dat"), before);
    EXPECT_EQ(s.folder.read("stat.dat"), status);
    EXPECT_EQ(st().FieldSummaries[1].Depletion, depletion);
    // This refusal closes the panel, unlike a value out of range, which leaves it open for another
    // try.
    EXPECT_FALSE(f.ShapeDepl->isVisible());
}

TEST_F(AdjustmentsTest, ResetStartsTheCropOverAndNoChangesNothing) {
    frmField& f = selectedField();
    // A rain entry the reset removes.
    {
        auto file = OpenFieldFile(s.ctx, 1);
        FieldLists lists;
        // The rain falls five days ago, inside the ten days since planting, and UpdateField then
        // works it into the daily records. The reset thus has both an entry and its effects to
        // remove.
        lists.RainList.replaceWith({EventRecord{today() - 5, 20}});
        ASSERT_TRUE(WriteEntryLists(s.ctx, *file, FieldKind::Ordinary, lists));
        ASSERT_TRUE(file->close());
        ASSERT_TRUE(UpdateField(s.ctx));
    }
    test::trigger(f, "mnuDepl");
    const auto before = s.folder.read("field1.dat");
    s.messages.expect("This will reset depletion and irrigation--it starts your crop over from day 1.  Do you "
                      "wish to continue?",
                      "Crop Reinitialization", Answer::No);
    test::click(f, "cmd_Reset");
    EXPECT_EQ(s.folder.read("field1.dat"), before);

    s.messages.expect("This will reset depletion and irrigation--it starts your crop over from day 1.  Do you "
                      "wish to continue?",
                      "Crop Reinitialization", Answer::Yes);
    s.messages.expect("Depletion has been reset", "Pelvane");
    test::click(f, "cmd_Reset");
    EXPECT_TRUE(s.messages.allShown());
    // The reset reuses the slot of the field instead of adding a second one.
    EXPECT_EQ(st().FieldCount, 1);
    EXPECT_EQ(st().DepletionResetDays[1], 0);
    EXPECT_EQ(st().FieldSummaries[1].LastUpdateDay, today() - 1) << "updated again";

    // The same as a field made anew from the same header and soil, then updated.
    const auto reset = s.folder.read("field1.dat");
    auto file = OpenFieldFile(s.ctx, 1);
    SoilProfile soil;
    std::vector<DailyRecord> days;
    FieldLists lists;
    DayNumber start = st().CurrentFieldHeader.PlantingDay;
    ASSERT_TRUE(ReadFieldFile(s.ctx, *file, start, soil, days, lists));
    // The handle is given up before CreateFieldFile makes the same file anew.
    file->discard();
    EXPECT_TRUE(lists.RainList.entries.empty()) << "the rain entry is gone";
    ASSERT_TRUE(CreateFieldFile(s.ctx, soil, FieldCreation::Reset));
    ASSERT_TRUE(UpdateField(s.ctx));
    // Equal bytes prove that nothing of the old season, such as the rain or its effect on later
    // days, survived the reset.
    EXPECT_EQ(s.folder.read("field1.dat"), reset);
}

TEST_F(AdjustmentsTest, MadAndEfficiencyWriteOnlyTheHeader) {
    frmField& f = selectedField();
    const auto before = s.folder.read("field1.dat");
    test::trigger(f, "mnuMAD");
    EXPECT_EQ(test::textOf(f, "lblCurrMAD"), "Current MAD (%):   50");
    EXPECT_FALSE(f.txtNewMADC->isVisible()) << "hay fields only";
    test::screenshot(f, "frmField_mad.png");
    s.messages.expect("New MAD set to: 45.5%");
    enter(f, "txtNewMAD", "45.5", "cmdMADOK");
    // MAD is kept as a whole number, so 45.5 is stored as 46, while the message shows the typed
    // value.
    EXPECT_EQ(st().CurrentFieldHeader.Mad, 46);
    EXPECT_EQ(st().FieldSummaries[1].Mad, 46);

    test::trigger(f, "mnuIRR");
    EXPECT_EQ(test::textOf(f, "lblCurrIRR"), "Current Irr. Efficiency (%):   75");
    test::screenshot(f, "frmField_efficiency.png");
    s.messages.expect("New Irrigation Efficiency set to: 75.5%");
    enter(f, "TxtNewIRR", "75.5", "cmdIRROK");
    // The efficiency is kept as a fraction and is not rounded to a whole percentage: 75.5 becomes
    // 0.755.
    EXPECT_EQ(st().CurrentFieldHeader.Efficiency, 0.755f);

    const auto after = s.folder.read("field1.dat");
    // The loop below indexes both copies by the size of one, so a different length has to stop the
    // test here.
    ASSERT_EQ(after.size(), before.size());
    // The header follows two leading bytes. Decoding the old one, changing two fields and encoding
    // it again gives the expected bytes, so byte 2 of the file is compared with header[0].
    FieldHeader expected = FieldHeader::decode(codec::ConstBytes(before).subspan(2, FieldHeader::kSize));
    expected.Mad = 46;
    expected.Efficiency = 0.755f;
    auto header = expected.encode();
    for (std::size_t i = 0; i < after.size(); ++i) {
        const bool inHeader = i >= 2 && i < 2 + FieldHeader::kSize;
        EXPECT_EQ(after[i], inHeader ? header[i - 2] : before[i]) << "byte " << i;
    }
}

TEST_F(AdjustmentsTest, HayCriticalMadIsCheckedAndKeptWhenLeftEmpty) {
    frmField& f = selectedField(3);
    ASSERT_TRUE(st().IsHayField);
    test::trigger(f, "mnuMAD");
    EXPECT_EQ(test::textOf(f, "lblCurrMADC"), "Current Critical MAD (%):   70");
    EXPECT_TRUE(f.txtNewMADC->isVisible());
    EXPECT_TRUE(f.txtNewMADC->text().isEmpty());
    test::typeInto(f, "txtNewMAD", "40");
    s.messages.expect("Please enter a value from 0-100 for Critical MAD.", "Input Error");
    enter(f, "txtNewMADC", "150", "cmdMADOK");
    // The valid 40 was not stored either: both boxes are checked before any value is taken over.
    EXPECT_EQ(st().CurrentHayHeader.Mad, 50);
    EXPECT_EQ(QApplication::focusWidget(), f.txtNewMADC);

    // Left empty, the critical MAD stays as it was.
    test::typeInto(f, "txtNewMADC", "");
    s.messages.expect("New MAD set to: 40%");
    test::click(f, "cmdMADOK");
    EXPECT_EQ(st().CurrentHayHeader.Mad, 40);
    EXPECT_EQ(st().CurrentHayHeader.CriticalMad, 70);

    test::trigger(f, "mnuMAD");
    test::typeInto(f, "txtNewMAD", "40");
    // The message names the MAD alone, even when the critical MAD changes with it.
    s.messages.expect("New MAD set to: 40%");
    enter(f, "txtNewMADC", "65.5", "cmdMADOK");
    EXPECT_EQ(st().CurrentHayHeader.CriticalMad, 66);
    auto file = s.folder.read("field1.dat");
    auto h = HayFieldHeader::decode(codec::ConstBytes(file).subspan(2, HayFieldHeader::kSize));
    EXPECT_EQ(h.Mad, 40);
    EXPECT_EQ(h.CriticalMad, 66);
}

}  // namespace
}  // namespace pelvane
