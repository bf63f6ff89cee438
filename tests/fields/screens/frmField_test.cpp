// The Field Options window: the field list, the selection of a field with its weather check, the
// entries that need a selected field, the new-field panel's refusals, the backgrounds and going back.
#include "fields/screens/frmField.h"

#include <gtest/gtest.h>

#include <QKeyEvent>
#include <QTest>

#include "fields/screens/field_screens.h"
#include "reports/screens/frmFieldData.h"

namespace pelvane {
namespace {

using test::FieldScreenTest;

// Cutting dates, summary and details have texts of their own, given in the table of entries
// further down.
constexpr const char* kSelectMessage = "Please select or initialize a field before choosing this option";
constexpr const char* kInformation = "Information Message";

// The tests drive the window through its menu entries and its list, then look at the labels and
// the shared state behind them. The state's CurrentField is the selected slot, counted from 1,
// with 0 for none. Entries of the list count from 0, so entry n stands for slot n + 1 here.
class FieldOptionsTest : public FieldScreenTest {
protected:
    // Three fields of station 07 whose status was computed yesterday, weather on file to yesterday.
    void threeFields() {
        weatherThroughYesterday("07");
        // The three crops land in slots 1 to 3. The third is the hay field, and its accented ID
        // tests upper-casing beyond plain ASCII.
        addField("north 40", 1, today() - 1);
        addField("Abc", 2, today() - 1);
        addField("champ été", 3, today() - 1);
    }
    std::vector<std::string> listTexts(frmField& f) {
        std::vector<std::string> out;
        for (int i = 0; i < f.ComboField->count(); ++i)
            out.push_back(f.ComboField->itemText(i).toStdString());
        return out;
    }
    void selectThroughTheList(frmField& f, int entry) {
        test::trigger(f, "mnuSelect");
        test::pick(f, "ComboField", entry);
    }
    // All three labels must be in sight. A negative check therefore passes as soon as one of them
    // is hidden.
    bool infoShown(frmField& f) {
        return f.lbl_selected->isVisible() && f.lbl_ID->isVisible() && f.lbl_weather->isVisible();
    }
};

TEST_F(FieldOptionsTest, OpensFromTheMainMenuWithNothingSelected) {
    frmField& f = fieldOptions();
    EXPECT_TRUE(f.isVisible());
    // The main menu is hidden while this window is open, and comes back when it closes.
    EXPECT_FALSE(s.screens.loadedForm("frmPelvane")->isVisible());
    EXPECT_EQ(f.windowTitle(), "Field Options, Pelvane Ver 1.17");
    EXPECT_EQ(st().CurrentField, 0);
    for (QWidget* w :
         std::initializer_list<QWidget*>{f.ComboField, f.comboCrops, f.Combo_Soils, f.cmd_cancel, f.cmd_OK,
                                         f.lbl_selected, f.lbl_ID, f.lbl_wait, f.cmd_return})
        EXPECT_FALSE(w->isVisible()) << w->objectName().toStdString();
    EXPECT_EQ(test::textOf(f, "StatusBar1_1"), "Field & ID: None Selected  ");
    test::screenshot(f, "frmField_empty.png");

    // An empty list is reported and closed again, so the user is not left with an open list that
    // offers nothing.
    s.messages.expect("Click [Add New Field] to initialize a new field.", "No fields found!");
    test::trigger(f, "mnuSelect");
    EXPECT_FALSE(f.ComboField->isVisible());
    EXPECT_FALSE(f.lblField->isVisible());
}

// Entries that need a field are not greyed out; they answer a click with a message instead, as a
// later test checks. The leading and trailing blanks in the captions belong to the expected text.
TEST_F(FieldOptionsTest, EveryMenuEntryIsEnabled) {
    frmField& f = fieldOptions();
    for (const char* now :
         {"m_displays",      "mnuSelect",       "mnuNew",       "mnuDelete",        "mnuMAD",
          "mnuIRR",          "mnuDepl",         "MnuPred",      "mnuAddWater",      "mnuCuts",
          "mnuFieldSummary", "mnuFieldDetails", "m_iprint",     "m_isave",          "m_prt_print",
          "m_rpt_disk",      "m_rpt_display",   "mnuHarvested", "mnuGeeseStanding", "mnuGeeseFlying",
          "mnuFieldTrees",   "mnuBlankScreen",  "mnuReturn"})
        EXPECT_TRUE(f.findChild<QAction*>(now)->isEnabled()) << now;
    EXPECT_EQ(f.findChild<QAction*>("m_displays")->text(), "Field Displays  ");
    EXPECT_EQ(f.findChild<QMenu*>("mnuEdit")->title(), " Field Options");
    EXPECT_EQ(f.findChild<QMenu*>("mnuRep")->title(), " Field Reports");
    EXPECT_EQ(f.findChild<QAction*>("mnuReturn")->text(), " <-GO BACK");
}

TEST_F(FieldOptionsTest, FieldListShowsUpperCaseIdsInSlotOrderWithTheirSlots) {
    threeFields();
    frmField& f = fieldOptions();
    test::trigger(f, "mnuSelect");
    EXPECT_TRUE(f.ComboField->isVisible());
    EXPECT_TRUE(f.lblField->isVisible());
    EXPECT_TRUE(f.cmd_cancel->isVisible());
    EXPECT_EQ(QApplication::focusWidget(), f.ComboField);
    EXPECT_EQ(f.ComboField->currentIndex(), -1) << "nothing is picked until the user picks";
    // All ten characters, trailing blanks kept, in upper case; the stored IDs keep their case.
    EXPECT_EQ(listTexts(f), (std::vector<std::string>{"NORTH 40  ", "ABC       ", "CHAMP ÉTÉ "}));
    // Each entry carries its slot number as data, so a pick can find its field without relying on
    // the text, which may differ in case from the stored ID.
    for (int i = 0; i < 3; ++i) EXPECT_EQ(f.ComboField->itemData(i).toInt(), i + 1);
    EXPECT_EQ(st().FieldSummaries[1].FieldId.text(), "north 40  ");
    // This list is indexed by slot, so the third field is at 3, not at 2 as in the combo box.
    EXPECT_EQ(f.FieldIdList[3], "CHAMP ÉTÉ ");
    test::screenshot(f, "frmField_list.png");

    test::pick(f, "ComboField", 2);
    EXPECT_EQ(st().CurrentField, 3);
    // Selecting the field also sets the hay flag, on which the cutting dates and the critical MAD
    // depend.
    EXPECT_TRUE(st().IsHayField);
    EXPECT_TRUE(f.fieldSelected());
}

TEST_F(FieldOptionsTest, SelectingAFieldShowsItWithoutUpdatingAFieldComputedYesterday) {
    threeFields();
    frmField& f = fieldOptions();
    // Copied to prove that no season run took place: the field was computed yesterday, which is as
    // far as the weather reaches.
    const auto fileBefore = s.folder.read("field1.dat");
    selectThroughTheList(f, 0);

    EXPECT_EQ(st().CurrentField, 1);
    EXPECT_FALSE(st().IsHayField);
    // The station comes from the selected field. It is empty again whenever a selection is
    // dropped.
    EXPECT_EQ(st().StationNumber, "07");
    EXPECT_EQ(st().StationName, "Hesper Flat");
    EXPECT_EQ(st().CallerFormMarker, "frmField");
    EXPECT_EQ(st().LastWeatherDay, today() - 1);
    EXPECT_EQ(st().FieldSummaries[1].LastUpdateDay, today() - 1);
    EXPECT_EQ(s.folder.read("field1.dat"), fileBefore) << "not updated";

    EXPECT_FALSE(f.ComboField->isVisible()) << "the list closes";
    EXPECT_TRUE(infoShown(f));
    // The label shows the ID without its padding and in its stored case, unlike the upper-case
    // entry in the list.
    EXPECT_EQ(test::textOf(f, "lbl_ID"), "Field ID is:  north 40");
    EXPECT_EQ(test::textOf(f, "lbl_crop"), "Crop is:  Field corn");
    EXPECT_EQ(test::textOf(f, "lbl_plantdate"), "Planted on:  07-14-06");
    EXPECT_EQ(test::textOf(f, "lbl_weather"), "Weather data from:  Hesper Flat");
    EXPECT_EQ(test::textOf(f, "StatusBar1_1"), "Field=Field corn  ID=north 40 ");
    EXPECT_EQ(test::textOf(f, "StatusBar1_2"), " Planted: 07-14-06");
    EXPECT_EQ(test::textOf(f, "StatusBar1_3"), " QElmo: Hesper Flat ");
    EXPECT_EQ(f.windowTitle(),
              "Field=Field corn.   ID=north 40.   Planted: 07-14-06.    QElmo Location: Hesper Flat.    "
              "Pelvane Ver 1.17");
    // Selecting shows the field in this window alone; the summary waits for its own menu entry.
    EXPECT_FALSE(s.screens.isLoaded(frmFieldData::kName)) << "the summary is not opened";
    test::screenshot(f, "frmField_selected.png");
}

TEST_F(FieldOptionsTest, AFieldComputedTwoDaysAgoIsBroughtUpToDate) {
    weatherThroughYesterday("07");
    // One day short: the field stands at the day before yesterday while the weather reaches
    // yesterday, so the selection has exactly one day to compute.
    addField("Old", 1, today() - 2);
    frmField& f = fieldOptions();
    const auto fileBefore = s.folder.read("field1.dat");
    selectThroughTheList(f, 0);
    EXPECT_EQ(st().CurrentField, 1);
    EXPECT_EQ(st().FieldSummaries[1].LastUpdateDay, today() - 1) << "the season run brought it up to date";
    // The changed bytes show that the run reached the field file and not just the summary in
    // memory.
    EXPECT_NE(s.folder.read("field1.dat"), fileBefore);
    EXPECT_TRUE(infoShown(f));
}

TEST_F(FieldOptionsTest, GivenUpWeatherDropsTheSelectionAndTheNextOneGoesThrough) {
    weatherThroughYesterday("07");
    addField("North", 1, today() - 1);
    // The station's weather ends ten days ago.
    std::filesystem::resize_file(s.folder.path() / "weather07.06",
                                 (today() - 10 - MakeDayNumber(1, 1, 2006) + 1) * 42);
    frmField& f = fieldOptions();

    // The shortened weather file ends on 5 July, after 186 daily records of 42 bytes. The gap
    // therefore runs from 07-06 to yesterday, 07-14.
    s.messages.expect("Weather data required from 07-06-06 to 07-14-06", "Weather Info");
    int shown = 0;
    // The scripted dialog sets both flags, which stands for a user who gives up. A failure without
    // the cancel flag means another try, as the second half shows.
    s.screens.onModal("frmQELMO", [&](Form&) {
        ++shown;
        st().WeatherUpdateFailed = true;
        st().DialogCancelled = true;
    });
    // An empty form under the weather window's name is enough, since the script above does all its
    // work.
    s.screens.registerForm<test::EmptyForm<"frmQELMO">>();
    selectThroughTheList(f, 0);
    // Shown once: after a cancel the window is not offered again.
    EXPECT_EQ(shown, 1);
    EXPECT_EQ(st().CurrentField, 0);
    // Both flags have to be cleared along with the selection, or the next pick would start with a
    // failure left over from this one.
    EXPECT_FALSE(st().WeatherUpdateFailed);
    EXPECT_FALSE(st().DialogCancelled);
    EXPECT_EQ(st().StationNumber, "");
    EXPECT_FALSE(infoShown(f));
    EXPECT_FALSE(f.ComboField->isVisible());
    EXPECT_TRUE(f.isVisible());
    EXPECT_FALSE(f.fieldSelected());

    // This time the download fails once, then the default fill brings the weather up to yesterday.
    s.messages.expect("Weather data required from 07-06-06 to 07-14-06", "Weather Info");
    s.screens.onModal("frmQELMO", [&](Form&) {
        auto& state = st();
        // The counter goes on from 1, so this is the first showing of the second pick. It fails
        // without a cancel, and the window must come back for a third showing.
        if (++shown == 2) {
            state.WeatherUpdateFailed = true;
            return;
        }
        ASSERT_TRUE(WriteDefaultWeather(s.ctx));
        // The new end of the weather is reported through the state. Without it the selection would
        // still see the old gap.
        state.LastWeatherDay = state.FillEndDay;
        state.WeatherUpdateFailed = false;
    });
    selectThroughTheList(f, 0);
    // One showing for the first pick and two for the second. The message about the missing days
    // appeared once in each pick, not once for each showing.
    EXPECT_EQ(shown, 3);
    EXPECT_EQ(st().CurrentField, 1);
    EXPECT_EQ(st().StationNumber, "07");
    EXPECT_TRUE(infoShown(f));
}

TEST_F(FieldOptionsTest, AFailedImportBeforeThePickDoesNotDropIt) {
    threeFields();
    frmField& f = fieldOptions();
    // What a failed Append, Overwrite or import on the weather screen leaves behind.
    st().WeatherUpdateFailed = true;
    // These flags are stale, since no weather window is shown here. The selection must clear them
    // before its own check, or it would take them for a user who gave up.
    st().DialogCancelled = true;
    selectThroughTheList(f, 1);
    EXPECT_EQ(st().CurrentField, 2);
    EXPECT_EQ(st().StationNumber, "07");
    EXPECT_FALSE(st().WeatherUpdateFailed);
    EXPECT_TRUE(infoShown(f));
    EXPECT_EQ(test::textOf(f, "lbl_ID"), "Field ID is:  Abc");
}

TEST_F(FieldOptionsTest, SelectFieldForASlotChosenElsewhere) {
    threeFields();
    frmField& f = fieldOptions();
    // With CurrentField at 0 the call returns without a message, so a caller need not check the
    // slot first.
    f.SelectField();  // no slot: nothing happens
    EXPECT_FALSE(infoShown(f));

    // The slot is set directly, as another window would do it, and the list is not involved.
    st().CurrentField = 2;
    f.SelectField();
    EXPECT_EQ(st().CurrentField, 2);
    EXPECT_EQ(test::textOf(f, "lbl_crop"), "Crop is:  Potatoes");
    EXPECT_TRUE(infoShown(f));

    // In delete mode a field due for an update is not updated.
    addField("Late", 1, today() - 5);
    f.DeleteMode = true;
    st().CurrentField = 4;
    f.SelectField();
    // A field about to be removed needs no season run, yet its details are shown, so the user can
    // see what is to be deleted.
    EXPECT_EQ(st().FieldSummaries[4].LastUpdateDay, today() - 5);
    EXPECT_TRUE(f.DeleteMode);
    EXPECT_EQ(test::textOf(f, "lbl_ID"), "Field ID is:  Late");
}

TEST_F(FieldOptionsTest, SelectFieldWithGivenUpWeatherLeavesNoFieldSelected) {
    addField("North", 1, today() - 1);  // no weather on file at all
    frmField& f = fieldOptions();
    // With no weather at all, the request starts at the first day of the year and ends yesterday.
    s.messages.expect("Weather data required from 01-01-06 to 07-14-06", "Weather Info");
    s.screens.onModal("frmQELMO", [&](Form&) {
        st().WeatherUpdateFailed = true;
        st().DialogCancelled = true;
    });
    s.screens.registerForm<test::EmptyForm<"frmQELMO">>();
    st().CurrentField = 1;
    f.SelectField();
    // The slot set by the caller is dropped as well, just as when the pick came from the list.
    EXPECT_EQ(st().CurrentField, 0);
    EXPECT_FALSE(st().WeatherUpdateFailed);
    EXPECT_FALSE(st().DialogCancelled);
    EXPECT_FALSE(infoShown(f));
}

TEST_F(FieldOptionsTest, AMissingFieldFileOrUnknownStationSelectsNothing) {
    threeFields();
    // Station 40 is not in the station list, while the field itself, in slot 4, has a valid file.
    // This separates the two refusals.
    addField("Far away", 1, today() - 1, "40");
    frmField& f = fieldOptions();
    // Removed after the fields were made, so the status table still lists field two and the loss
    // shows up when it is picked.
    std::filesystem::remove(s.folder.path() / "field2.dat");

    s.messages.expect("This is not good. :-( Your field file is missing...  Select another.",
                      "FIELD:  FIELD2.DAT");
    selectThroughTheList(f, 1);
    EXPECT_EQ(st().CurrentField, 0);
    EXPECT_TRUE(f.ComboField->isVisible()) << "the list stays open for another pick";
    EXPECT_FALSE(infoShown(f));

    s.messages.expect(
        "The weather station \"40\" of field Far away is not in the station list. "
        "Please select another field.",
        "Unknown Weather Station");
    // Picked without opening the list again, which works because the refusal before it left the
    // list open.
    test::pick(f, "ComboField", 3);
    EXPECT_EQ(st().CurrentField, 0);
    // The station that could not be found must not stay behind in the state.
    EXPECT_EQ(st().StationNumber, "");
    EXPECT_TRUE(f.ComboField->isVisible());
    EXPECT_FALSE(infoShown(f));

    // After two refusals a sound field can still be chosen from the same list.
    test::pick(f, "ComboField", 0);
    EXPECT_EQ(st().CurrentField, 1);
}

TEST_F(FieldOptionsTest, CancelAndEscapeClearTheWindowAndTheSelection) {
    threeFields();
    frmField& f = fieldOptions();
    for (bool byEscape : {false, true}) {
        f.DeleteMode = false;  // a pick in delete mode would go on to the harvest
        selectThroughTheList(f, 0);
        // Set after the pick, so that the checks below can see whether leaving the list touches
        // it.
        f.DeleteMode = true;
        test::trigger(f, "mnuSelect");
        EXPECT_EQ(st().CurrentField, 0) << "Select Existing Field drops the selection";
        // Opening the list has already dropped the selection. It is put back by hand so that
        // Cancel and Escape have something to clear.
        st().CurrentField = 1;
        if (byEscape)
            QTest::keyClick(f.ComboField, Qt::Key_Escape);
        else
            test::click(f, "cmd_cancel");
        EXPECT_EQ(st().CurrentField, 0);
        EXPECT_FALSE(f.ComboField->isVisible());
        EXPECT_FALSE(f.cmd_cancel->isVisible());
        EXPECT_TRUE(f.DeleteMode) << "neither changes the delete mode";
    }
}

TEST_F(FieldOptionsTest, EntriesThatNeedASelectedFieldRefuseWithoutOneAndWhileANewFieldIsSetUp) {
    threeFields();
    frmField& f = fieldOptions();
    // The handlers are called directly through member pointers; the names serve to tell which
    // entry failed.
    struct Entry {
        const char* name;
        void (frmField::*handler)();
        std::string text, title;
    } entries[] = {
        {"MnuPred", &frmField::MnuPred_Click, kSelectMessage, kInformation},
        {"mnuAddWater", &frmField::mnuAddWater_Click, kSelectMessage, kInformation},
        {"mnuCuts", &frmField::mnuCuts_Click, "Please select a field before choosing this option",
         kInformation},
        {"mnuMAD", &frmField::mnuMAD_Click, kSelectMessage, kInformation},
        {"mnuIRR", &frmField::mnuIRR_Click, kSelectMessage, kInformation},
        {"mnuDepl", &frmField::mnuDepl_Click, kSelectMessage, kInformation},
        {"mnuFieldSummary", &frmField::mnuFieldSummary_Click, "Please add or select a field first...",
         "No field data to display"},
        {"mnuFieldDetails", &frmField::mnuFieldDetails_Click, "Please select a field first...",
         "No field data to display"},
        {"m_prt_print", &frmField::m_prt_print_Click, kSelectMessage, kInformation},
        {"m_rpt_disk", &frmField::m_rpt_disk_Click, kSelectMessage, kInformation},
    };
    // The first round has no selection. The second has the new-field panel open, where
    // CurrentField is already set to the slot being prepared.
    for (bool panelOpen : {false, true}) {
        if (panelOpen) {
            selectThroughTheList(f, 0);  // a field was selected before the panel opened
            test::trigger(f, "mnuNew");
            ASSERT_TRUE(f.newFieldPanelOpen());
            // With three fields the panel takes slot 4. A CurrentField above 0 is therefore no
            // proof of a selected field, and each handler has to refuse in this state too.
            EXPECT_EQ(st().CurrentField, 4);
        }
        for (const Entry& e : entries) {
            // The count is compared after the call, so a dialog opened without a script, such as
            // one for printing or saving, would be noticed.
            const auto before = s.screens.unscriptedModals.size();
            s.messages.expect(e.text, e.title);
            (f.*e.handler)();
            EXPECT_TRUE(s.messages.allShown()) << e.name << (panelOpen ? " with the panel open" : "");
            EXPECT_TRUE(f.isVisible()) << e.name;
            EXPECT_FALSE(s.screens.isLoaded(frmFieldData::kName)) << e.name;
            EXPECT_EQ(s.screens.unscriptedModals.size(), before);
        }
        // A handler that took the new slot for a field could have run a season on it, which would
        // have set its last update day.
        EXPECT_EQ(st().FieldSummaries[4].LastUpdateDay, 0) << "nothing ran on the new slot";
    }
}

TEST_F(FieldOptionsTest, CuttingDatesAreForHayFieldsOnly) {
    threeFields();
    frmField& f = fieldOptions();
    selectThroughTheList(f, 0);
    // A field is selected here, so this is a different refusal from the one for no selection: corn
    // has no cuttings.
    s.messages.expect("This option only applies to Alfalfa fields", "Pick Another Option");
    f.mnuCuts_Click();
    EXPECT_FALSE(s.screens.isLoaded("frmCuts"));
    selectThroughTheList(f, 2);
    f.mnuCuts_Click();  // the hay field passes: its window opens over this one, which stays in sight
    EXPECT_TRUE(s.screens.isLoaded("frmCuts"));
    EXPECT_TRUE(f.isVisible());
}

TEST_F(FieldOptionsTest, AddWaterHidesTheWindowAndEveryWayBackShowsIt) {
    threeFields();
    frmField& f = fieldOptions();
    selectThroughTheList(f, 0);
    test::trigger(f, "mnuAddWater");
    ASSERT_TRUE(s.screens.isLoaded("frmAddWater"));
    EXPECT_FALSE(f.isVisible());
    // Closed by its close box and not by a button, since this window must come back whichever way
    // the user leaves.
    s.screens.loadedForm("frmAddWater")->close();
    EXPECT_TRUE(f.isVisible());
    EXPECT_EQ(st().CurrentField, 1);
}

TEST_F(FieldOptionsTest, GoingBackClosesTheWindowsOpenedFromHere) {
    threeFields();
    frmField& f = fieldOptions();
    selectThroughTheList(f, 2);
    test::trigger(f, "mnuFieldSummary");
    f.mnuCuts_Click();
    ASSERT_TRUE(s.screens.isLoaded("frmCuts"));
    // Unloading this window also has to close the two opened from it, as they show a field whose
    // selection ends with it.
    s.screens.unload(frmField::kName);
    EXPECT_FALSE(s.screens.isLoaded("frmCuts"));
    EXPECT_FALSE(s.screens.isLoaded(frmFieldData::kName));
    EXPECT_TRUE(s.screens.loadedForm("frmPelvane")->isVisible());
}

TEST_F(FieldOptionsTest, RunPredictionsAndFieldSummaryShowTheSummaryOverTheWindow) {
    threeFields();
    frmField& f = fieldOptions();
    selectThroughTheList(f, 1);
    test::trigger(f, "mnuFieldSummary");
    ASSERT_TRUE(s.screens.isLoaded(frmFieldData::kName));
    auto& summary = s.screens.get<frmFieldData>();
    EXPECT_TRUE(summary.isVisible());
    // The summary opens beside this window and does not replace it, unlike the water entry, which
    // hides it.
    EXPECT_TRUE(f.isVisible()) << "the Field Options window stays visible underneath";
    EXPECT_EQ(test::textOf(summary, "txtMAD"), "50%");
    test::click(summary, "cmdExit");
    EXPECT_FALSE(s.screens.isLoaded(frmFieldData::kName));

    // The field was computed yesterday, at its planting: Run Predictions runs its season all the same.
    const auto fileBefore = s.folder.read("field2.dat");
    // A plain selection would skip this field because its last update is yesterday. This entry
    // runs the season regardless, so the file changes.
    test::trigger(f, "MnuPred");
    EXPECT_TRUE(s.screens.isLoaded(frmFieldData::kName));
    EXPECT_NE(s.folder.read("field2.dat"), fileBefore);
    // The summary names the last day with weather, which is yesterday.
    EXPECT_EQ(test::textOf(s.screens.get<frmFieldData>(), "txtWeather"), "07-14-06");
}

TEST_F(FieldOptionsTest, ASummaryLeftOpenNamesTheFieldPickedNext) {
    threeFields();
    frmField& f = fieldOptions();
    selectThroughTheList(f, 0);
    test::trigger(f, "mnuFieldSummary");
    // Kept as a reference, so that the address compared below shows whether the same window object
    // is used again.
    auto& summary = s.screens.get<frmFieldData>();
    EXPECT_EQ(test::textOf(summary, "StatusBar1_1"), "Field=Field corn  ID=north 40 ");

    // The summary stays open while another field is picked and shown.
    selectThroughTheList(f, 2);
    test::trigger(f, "mnuFieldSummary");
    ASSERT_EQ(&s.screens.get<frmFieldData>(), &summary) << "the same window, shown again";
    // The status bar must follow the new selection. A summary that filled it just once, on
    // loading, would still name the corn field.
    EXPECT_EQ(test::textOf(summary, "StatusBar1_1"), "Field=@Alfalfa  ID=champ été ");
    EXPECT_EQ(summary.windowTitle(), f.windowTitle());
    EXPECT_TRUE(summary.windowTitle().contains("ID=champ été.")) << summary.windowTitle().toStdString();
}

TEST_F(FieldOptionsTest, BackgroundEntriesShowOnePictureOrNone) {
    frmField& f = fieldOptions();
    // The pictures are, in order, the standing geese, the flying geese and the trees. Comparing
    // all three at once also catches one that was not hidden.
    auto shown = [&] {
        return std::array<bool, 3>{f.images[0]->isVisible(), f.images[1]->isVisible(),
                                   f.images[2]->isVisible()};
    };
    EXPECT_EQ(shown(), (std::array<bool, 3>{true, false, false})) << "the geese stand when the window opens";
    test::trigger(f, "mnuFieldTrees");
    EXPECT_EQ(shown(), (std::array<bool, 3>{false, false, true}));
    test::screenshot(f, "frmField_trees.png");
    test::trigger(f, "mnuGeeseFlying");
    EXPECT_EQ(shown(), (std::array<bool, 3>{false, true, false}));
    test::trigger(f, "mnuBlankScreen");
    EXPECT_EQ(shown(), (std::array<bool, 3>{false, false, false}));
    test::screenshot(f, "frmField_blank.png");
    test::trigger(f, "mnuGeeseStanding");
    EXPECT_EQ(shown(), (std::array<bool, 3>{true, false, false}));
}

TEST_F(FieldOptionsTest, GoingBackShowsTheMainMenuAndOpeningAgainShowsNoField) {
    threeFields();
    frmField& f = fieldOptions();
    selectThroughTheList(f, 0);
    test::trigger(f, "mnuReturn");
    EXPECT_EQ(st().CurrentField, 0);
    EXPECT_FALSE(s.screens.isLoaded(frmField::kName));
    EXPECT_TRUE(s.screens.loadedForm("frmPelvane")->isVisible());

    // A new window object, because the first was unloaded on going back. The old reference must
    // not be used from here on.
    frmField& again = fieldOptions();
    EXPECT_EQ(st().CurrentField, 0);
    EXPECT_FALSE(infoShown(again));
    EXPECT_FALSE(again.ComboField->isVisible());

    // The close box goes back the same way.
    selectThroughTheList(again, 1);
    // The close box has to end the selection too, or the main menu would come back with a field
    // still selected.
    again.close();
    EXPECT_EQ(st().CurrentField, 0);
    EXPECT_TRUE(s.screens.loadedForm("frmPelvane")->isVisible());
}

// --- The new-field panel ---------------------------------------------------------------------------

TEST_F(FieldOptionsTest, AddNewFieldOpensThePanelOnTheNextSlot) {
    frmField& f = fieldOptions();
    test::trigger(f, "mnuNew");
    // The panel puts the next slot, the field count plus one, into CurrentField at once, before
    // anything has been entered.
    EXPECT_EQ(st().CurrentField, 1) << "with no field yet, slot 1";
    EXPECT_TRUE(f.newFieldPanelOpen());
    for (QWidget* w : std::initializer_list<QWidget*>{f.lblCrops_0, f.comboCrops, f.Lbl_Soils, f.Combo_Soils,
                                                      f.lbl_initialize, f.cmd_OK, f.cmd_cancel})
        EXPECT_TRUE(w->isVisible()) << w->objectName().toStdString();
    EXPECT_EQ(f.comboCrops->count(), 3);
    EXPECT_EQ(f.comboCrops->itemText(2), "@Alfalfa");
    // Each entry carries its crop number, counted from 1, so the third entry holds 3.
    EXPECT_EQ(f.comboCrops->itemData(2).toInt(), 3);
    // No crop is picked in advance, which is why OK can refuse a missing choice.
    EXPECT_EQ(f.comboCrops->currentText(), "");
    EXPECT_EQ(f.Combo_Soils->count(), 2);
    EXPECT_EQ(f.Combo_Soils->itemText(0), "Fixed Soil Layers");
    EXPECT_EQ(f.Combo_Soils->itemText(1), "Variable Soil Layers");
    EXPECT_EQ(QApplication::focusWidget(), f.comboCrops);
    test::screenshot(f, "frmField_new.png");

    // Escape gives the slot back. Left at 1, it would point to a field that does not exist.
    QTest::keyClick(f.comboCrops, Qt::Key_Escape);
    EXPECT_EQ(st().CurrentField, 0);
    EXPECT_FALSE(f.newFieldPanelOpen());

    for (int i = 0; i < 7; ++i) addField("F" + std::to_string(i), 1, today() - 1);
    test::trigger(f, "mnuNew");
    EXPECT_EQ(st().CurrentField, 8) << "with 7 fields, slot 8";
    // Escape is tried in the soil box this time, since each of the two boxes has to pass the key
    // on.
    QTest::keyClick(f.Combo_Soils, Qt::Key_Escape);
    EXPECT_EQ(st().CurrentField, 0);
}

TEST_F(FieldOptionsTest, PanelOkNeedsACropAndASoilFormat) {
    frmField& f = fieldOptions();
    test::trigger(f, "mnuNew");
    // Both choices are missing, but the crop is asked for first and one message appears at a time.
    s.messages.expect("Please select a crop to plant", "Missing Crop");
    test::click(f, "cmd_OK");
    EXPECT_EQ(QApplication::focusWidget(), f.comboCrops);

    test::pick(f, "comboCrops", 1);
    // Entry 1 of the box is crop 2. Counting from 1 leaves 0 free to mean that no crop was chosen.
    EXPECT_EQ(f.ChosenCropIndex, 2);
    s.messages.expect("Please select a soils format", "Missing Soil");
    test::click(f, "cmd_OK");
    EXPECT_EQ(QApplication::focusWidget(), f.Combo_Soils);
    EXPECT_TRUE(f.isVisible());
    // The window that continues the set-up must stay closed until both choices are made.
    EXPECT_FALSE(s.screens.isLoaded("frmLoadField"));

    test::pick(f, "Combo_Soils", 0);
    EXPECT_FALSE(st().VariableLayers);
    test::pick(f, "Combo_Soils", 1);
    EXPECT_TRUE(st().VariableLayers);
    // A separate flag is needed because fixed layers are stored as false, which looks the same as
    // no choice at all.
    EXPECT_TRUE(f.SoilFormatChosen);

    // Cancel forgets both picks.
    test::click(f, "cmd_cancel");
    EXPECT_EQ(f.ChosenCropIndex, 0);
    EXPECT_FALSE(f.SoilFormatChosen);
}

TEST_F(FieldOptionsTest, WithAllHundredSlotsInUseAddNewFieldChangesNothing) {
    threeFields();
    frmField& f = fieldOptions();
    selectThroughTheList(f, 0);
    // The count alone is raised to the limit; slots 4 to 100 hold no real fields, which is enough
    // for a check made on the count.
    st().FieldCount = 100;
    s.messages.expect(
        "All 100 field slots are in use. Please harvest or delete a field before adding a new one.",
        "No Free Field Slot");
    test::trigger(f, "mnuNew");
    // The selection survives, so the limit has to be checked before the panel drops the current
    // field or moves to a new slot.
    EXPECT_EQ(st().CurrentField, 1);
    EXPECT_FALSE(f.newFieldPanelOpen());
    EXPECT_TRUE(infoShown(f));
}

}  // namespace
}  // namespace pelvane
