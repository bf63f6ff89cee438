// The new-field form: what it shows for each crop kind and unit system, the checks of its boxes, the
// station pick, the checks of its OK and the hand-over to the soil-layer forms.
#include "fields/screens/frmLoadField.h"

#include <gtest/gtest.h>

#include "fields/screens/field_screens.h"
#include "fields/screens/frmField.h"
#include "weather/screens/frmWeather.h"

namespace pelvane {
namespace {

using test::FieldScreenTest;

constexpr int kCorn = 0, kPotatoes = 1, kAlfalfa = 2;  // entries of the crop list
constexpr int kFixed = 0, kVariable = 1;

class NewFieldFormTest : public FieldScreenTest {
protected:
    // Field Options, Add New Field, the crop and soil format, OK.
    frmLoadField& startNewField(int crop, int soil = kVariable) {
        frmField& f = s.screens.isLoaded(frmField::kName) ? s.screens.get<frmField>() : fieldOptions();
        test::trigger(f, "mnuNew");
        test::pick(f, "comboCrops", crop);
        test::pick(f, "Combo_Soils", soil);
        test::click(f, "cmd_OK");
        EXPECT_TRUE(s.screens.isLoaded(frmLoadField::kName));
        return s.screens.get<frmLoadField>();
    }
    frmField& fields() { return s.screens.get<frmField>(); }
    // The entries every OK needs: an ID and an accepted station (list position 7, "Hesper Flat").
    void fillIn(frmLoadField& w, const QString& id = "North 40") {
        test::typeInto(w, "txtFieldID", id);
        test::pick(w, "ComboQELMO", 6);
    }
};

TEST_F(NewFieldFormTest, AnOrdinaryCropInEnglishUnits) {
    frmLoadField& w = startNewField(kCorn);
    EXPECT_TRUE(w.isVisible());
    EXPECT_FALSE(fields().isVisible()) << "Field Options hides while the form is open";
    EXPECT_EQ(w.windowTitle(), "Field Info, Pelvane Ver 1.17");
    EXPECT_EQ(test::textOf(w, "lblCropName"), "Field Crop: Field corn   ");
    EXPECT_EQ(test::textOf(w, "lbl_plantdate"), "Planting Date:");
    EXPECT_EQ(test::textOf(w, "TxtPlantDate"), "7/15/2006");
    EXPECT_EQ(test::textOf(w, "txtMAD"), "50");
    EXPECT_EQ(test::textOf(w, "txtIrrEff"), "75");
    EXPECT_EQ(test::textOf(w, "txtFieldID"), "");
    EXPECT_EQ(test::textOf(w, "txt_def_root"), "24.0 in.");
    EXPECT_EQ(test::textOf(w, "lbl_ft"), "(in inches)");
    EXPECT_TRUE(w.txt_new_root->isVisible());
    EXPECT_FALSE(w.frm_hay->isVisible());
    EXPECT_FALSE(w.txtMADcritical->isVisible());
    EXPECT_TRUE(w.Opt_new->isChecked());
    EXPECT_EQ(QApplication::focusWidget(), w.txtFieldID);
    EXPECT_FALSE(st().CopiedSoil);
    EXPECT_EQ(st().CurrentField, 1);
    EXPECT_EQ(st().FieldSummaries[1].CropName.text(), "Field corn   ");

    // The station list: every station of the file in file order, its position as item data.
    ASSERT_EQ(w.ComboQELMO->count(), 33);
    EXPECT_EQ(w.ComboQELMO->currentIndex(), -1);
    EXPECT_EQ(w.ComboQELMO->itemText(0), "Tolbec Gap");
    EXPECT_EQ(w.ComboQELMO->itemData(32).toInt(), 33);
    // The new field's crop on the hidden Field Options screen.
    EXPECT_EQ(test::textOf(fields(), "lbl_crop"), "Crop is:  Field corn");
    EXPECT_EQ(w.txtFieldID->accessibleName(), "Field ID Code:");
    test::screenshot(w, "frmLoadField_ordinary.png");
}

TEST_F(NewFieldFormTest, DepthsInEachUnitSystemForBothCropKinds) {
    struct Case {
        bool english;
        int crop;
        const char* box;
        const char* text;
        const char* unit;
    } cases[] = {
        {true, kCorn, "txt_def_root", "24.0 in.", "(in inches)"},
        {false, kPotatoes, "txt_def_root", "1200 mm.", "(in millimeters)"},
        {true, kAlfalfa, "txtRootD", "48.0", "(in inches)"},
        {false, kAlfalfa, "txtRootD", "1219", "(in millimeters)"},
    };
    for (const Case& c : cases) {
        st().EnglishUnits = c.english;
        frmLoadField& w = startNewField(c.crop);
        EXPECT_EQ(test::textOf(w, c.box), c.text);
        const bool hay = c.crop == kAlfalfa;
        EXPECT_EQ(test::textOf(w, hay ? "tlbl_ft" : "lbl_ft"), c.unit);
        if (hay) {
            EXPECT_EQ(test::textOf(w, "lbl_plantdate"), "Onset of Growth Date:");
            EXPECT_EQ(test::textOf(w, "txtDry"), "7");
            EXPECT_EQ(test::textOf(w, "txtMADcritical"), "");
            EXPECT_TRUE(w.frm_hay->isVisible());
            EXPECT_FALSE(w.txt_def_root->isVisible());
            EXPECT_FALSE(w.shp_rootdepth->isVisible());
            if (c.english) test::screenshot(w, "frmLoadField_hay.png");
        }
        test::click(w, "cmd_Cancel");
        EXPECT_FALSE(s.screens.isLoaded(frmLoadField::kName));
    }
}

TEST_F(NewFieldFormTest, RangeChecksWhenTheFocusLeavesABox) {
    struct Case {
        bool english;
        const char* box;
        const char* text;
        const char* message;  // nullptr: accepted
    } cases[] = {
        {true, "txtIrrEff", "0", "Please enter a value between 1 and 100!"},
        {true, "txtIrrEff", "101", "Please enter a value between 1 and 100!"},
        {true, "txtIrrEff", "abc", "Please enter a value between 1 and 100!"},
        {true, "txtIrrEff", "", "Please enter a value between 1 and 100!"},
        {true, "txtIrrEff", "100", nullptr},
        {true, "txtMAD", "1", nullptr},
        {true, "txtMAD", "0.5", "Please enter a value between 1 and 100!"},
        {true, "txtMADcritical", "70", nullptr},
        {true, "txtMADcritical", "", "Please enter a value between 1 and 100!"},
        {true, "txtDry", "abc", "Please enter a positive integer"},
        {true, "txtDry", "0", "Please enter a positive integer between 1 and 100"},
        {true, "txtDry", "100", nullptr},
        {true, "txtRootD", "0.5", "Please enter a positive value"},
        {true, "txtRootD", "100", nullptr},
        {true, "txtRootD", "101", "Please enter a positive value"},
        // In metric units the same physical range: its own default passes.
        {false, "txtRootD", "1219", nullptr},
        {false, "txtRootD", "2540", nullptr},
        {false, "txtRootD", "2541", "Please enter a positive value"},
        {false, "txtRootD", "25", "Please enter a positive value"},
        {false, "txtRootD", "26", nullptr},
    };
    for (bool english : {true, false}) {
        if (s.screens.isLoaded(frmLoadField::kName)) test::click(s.screens.get<frmLoadField>(), "cmd_Cancel");
        st().EnglishUnits = english;
        frmLoadField& w = startNewField(kAlfalfa);
        for (const Case& c : cases) {
            if (c.english != english) continue;
            test::typeInto(w, c.box, c.text);
            if (c.message) s.messages.expect(c.message, "Input Error");
            test::click(w, "txtFieldID");
            auto* box = w.findChild<QLineEdit*>(c.box);
            EXPECT_EQ(QApplication::focusWidget() == box, c.message != nullptr) << c.box << " " << c.text;
            if (c.message) {
                EXPECT_EQ(box->selectedText(), box->text()) << c.box << " " << c.text;
                box->setText("50");  // a value every box takes, so the next case can leave it
                test::click(w, "txtFieldID");
            }
        }
    }
}

TEST_F(NewFieldFormTest, TheDateBoxChecksItsTextWhenLeft) {
    frmLoadField& w = startNewField(kCorn);
    test::typeInto(w, "TxtPlantDate", "7/4/2006");
    test::click(w, "txtMAD");
    EXPECT_EQ(test::textOf(w, "StatusBar1_2"), "Planted:7/4/2006");
    test::typeInto(w, "TxtPlantDate", "7/32/2006");
    s.messages.expect("Planting date needs to be in mm/dd/yyyy format!", "INVALID DATE");
    test::click(w, "cmd_OK");
    EXPECT_EQ(QApplication::focusWidget(), w.TxtPlantDate);
    EXPECT_TRUE(s.messages.allShown()) << "OK did not run";
    EXPECT_EQ(test::textOf(w, "StatusBar1_2"), "Planted:7/4/2006");
}

TEST_F(NewFieldFormTest, TheStationPickTakesOnlyStationsOnLine) {
    st().StationNumber = "07";  // current before the form opened
    frmLoadField& w = startNewField(kCorn);
    test::typeInto(w, "txtFieldID", "North");
    EXPECT_EQ(test::textOf(w, "StatusBar1_1"), "Field ID=North");
    s.messages.expect("Please select a Weather Station from the drop-down list", "Nothing selected");
    test::click(w, "cmd_OK");
    EXPECT_EQ(QApplication::focusWidget(), w.ComboQELMO);

    test::pick(w, "ComboQELMO", 8);
    EXPECT_EQ(st().StationNumber, "09");
    EXPECT_EQ(st().StationName, "Cass Butte");
    EXPECT_EQ(test::textOf(w, "StatusBar1_3"), "Cass Butte");
    test::pick(w, "ComboQELMO", 11);
    EXPECT_EQ(st().StationNumber, "12");

    for (int offLine : {18, 19, 26}) {
        s.messages.expect("Please select a site that isn't off-line!", "Bad selection");
        test::pick(w, "ComboQELMO", offLine - 1);
        EXPECT_EQ(st().StationNumber, "12") << offLine;
        EXPECT_EQ(st().StationName, "Lorda");
        EXPECT_EQ(QApplication::focusWidget(), w.ComboQELMO);
    }
    s.messages.expect("Please select a Weather Station from the drop-down list", "Nothing selected");
    test::click(w, "cmd_OK");
}

TEST_F(NewFieldFormTest, OkChecksTheIdTheStationAndTheDateInThisOrder) {
    weatherThroughYesterday("07");
    addField("abc", 1, today() - 1);
    frmLoadField& w = startNewField(kCorn);
    EXPECT_EQ(st().CurrentField, 2);

    s.messages.expect("Please enter a Field ID Code!", "Missing Field ID");
    test::click(w, "cmd_OK");
    EXPECT_EQ(QApplication::focusWidget(), w.txtFieldID);

    for (const char* same : {"abc", " ABC ", "Abc"}) {
        test::typeInto(w, "txtFieldID", same);
        s.messages.expect("You have already used this Field ID Code. Please select another!",
                          "Duplicate Field ID");
        test::click(w, "cmd_OK");
        EXPECT_EQ(QApplication::focusWidget(), w.txtFieldID) << same;
    }
    // Blanks are an ID; the station is looked at next.
    test::typeInto(w, "txtFieldID", "   ");
    s.messages.expect("Please select a Weather Station from the drop-down list", "Nothing selected");
    test::click(w, "cmd_OK");

    fillIn(w, "  New one");
    for (const char* date : {"7/4/06", "1/1/1899"}) {
        test::typeInto(w, "TxtPlantDate", date);
        s.messages.expect("Please enter a date (greater than 1900) formated like: MM/DD/YYYY",
                          "Date input error");
        test::click(w, "cmd_OK");
        EXPECT_EQ(QApplication::focusWidget(), w.TxtPlantDate) << date;
    }
    EXPECT_TRUE(s.screens.unscriptedModals.empty()) << "no soil form yet";
}

TEST_F(NewFieldFormTest, OkFillsTheHeaderAndHandsOverToTheSoilForm) {
    weatherThroughYesterday("07");
    frmLoadField& w = startNewField(kCorn, kFixed);
    fillIn(w, "  North 40 and more");  // cut to ten characters
    test::typeInto(w, "txtMAD", "50.5");
    test::typeInto(w, "txtIrrEff", "80");
    test::typeInto(w, "TxtPlantDate", "7/1/2006");
    test::click(w, "cmd_OK");

    const FieldHeader& h = st().CurrentFieldHeader;
    EXPECT_EQ(h.PlantingDay, MakeDayNumber(7, 1, 2006));
    EXPECT_EQ(h.StationNumber.text(), "07");
    EXPECT_EQ(h.FieldId.text(), "  North 40");
    EXPECT_EQ(h.Mad, 50) << "50.5 rounds to the even 50";
    EXPECT_EQ(h.Efficiency, 0.8f);
    EXPECT_EQ(h.MaxRootDepth, 0.6096f);
    EXPECT_EQ(h.SeasonDays, 157) << "the crop's parameters stay";
    EXPECT_EQ(st().FieldSummaries[1].FieldId.text(), "  North 40");
    EXPECT_EQ(test::textOf(fields(), "StatusBar1_1"), "Field: Field corn ");
    EXPECT_EQ(test::textOf(fields(), "StatusBar1_2"), "ID: North 40 ");
    EXPECT_EQ(test::textOf(fields(), "StatusBar1_3"), "QElmo: Hesper Flat, 07  ");
    EXPECT_EQ(s.screens.unscriptedModals, (std::vector<std::string>{"frmCap"})) << "fixed layers";
    EXPECT_FALSE(s.folder.has("field1.dat")) << "this form writes no field";

    // Every press redoes every step.
    weatherThroughYesterday("11");
    test::typeInto(w, "txtMAD", "51.5");
    test::pickText(w, "ComboQELMO", "Palisar");
    test::click(w, "cmd_OK");
    EXPECT_EQ(st().CurrentFieldHeader.Mad, 52);
    EXPECT_EQ(st().CurrentFieldHeader.StationNumber.text(), "11");
}

TEST_F(NewFieldFormTest, ASmallerMaximumRootingDepthIsComparedWithTheCropsOwn) {
    weatherThroughYesterday("07");
    struct Step {
        const char* typed;
        bool refused;
        float stored;
    } steps[] = {
        {"24", false, 0.6096f}, {"12", false, 0.3048f}, {"30", true, 0.3048f},    {"0", false, 0.6096f},
        {"12", false, 0.3048f}, {"", false, 0.6096f},   {"deep", false, 0.6096f},
    };
    frmLoadField& w = startNewField(kCorn, kVariable);
    fillIn(w);
    for (const Step& step : steps) {
        test::typeInto(w, "txt_new_root", step.typed);
        if (step.refused)
            s.messages.expect("New value must be less than the default maximum rooting depth.",
                              "Input Error");
        const auto before = s.screens.unscriptedModals.size();
        test::click(w, "cmd_OK");
        EXPECT_EQ(st().CurrentFieldHeader.MaxRootDepth, step.stored) << step.typed;
        EXPECT_EQ(s.screens.unscriptedModals.size(), before + (step.refused ? 0 : 1)) << step.typed;
    }
    EXPECT_EQ(s.screens.unscriptedModals.back(), "frmCapVar");
}

TEST_F(NewFieldFormTest, MetricDepthsAndTheHayValues) {
    weatherThroughYesterday("07");
    st().EnglishUnits = false;
    frmLoadField& w = startNewField(kAlfalfa);
    fillIn(w, "Hay");
    s.messages.expect("Please enter a value between 1 and 100!", "Input Error");
    test::click(w, "cmd_OK");
    EXPECT_EQ(QApplication::focusWidget(), w.txtMADcritical);
    EXPECT_TRUE(s.screens.unscriptedModals.empty());

    test::typeInto(w, "txtMADcritical", "70.5");
    test::typeInto(w, "txtRootD", "900");
    test::typeInto(w, "txtDry", "3.5");
    test::click(w, "cmd_OK");
    const HayFieldHeader& h = st().CurrentHayHeader;
    EXPECT_EQ(h.GrowthOnsetDay, today());
    EXPECT_EQ(h.CriticalMad, 70);
    EXPECT_EQ(h.RootDepth, 0.9f);
    EXPECT_EQ(h.FieldDryingDays, 4);
    EXPECT_EQ(h.Efficiency, 0.75f);
    EXPECT_EQ(h.FieldId.text(), "Hay       ");
    EXPECT_EQ(s.screens.unscriptedModals, (std::vector<std::string>{"frmCapVar"}));

    // Metric ordinary crop: a deeper depth than the crop's 1200 mm is refused, 600 mm taken.
    test::click(w, "cmd_Cancel");
    frmLoadField& p = startNewField(kPotatoes);
    fillIn(p, "Spuds");
    test::typeInto(p, "txt_new_root", "1300");
    s.messages.expect("New value must be less than the default maximum rooting depth.", "Input Error");
    test::click(p, "cmd_OK");
    test::typeInto(p, "txt_new_root", "600");
    test::click(p, "cmd_OK");
    EXPECT_EQ(st().CurrentFieldHeader.MaxRootDepth, 0.6f);
}

TEST_F(NewFieldFormTest, AFailedImportBeforeTheFormDoesNotStopItsFirstOk) {
    weatherThroughYesterday("07");
    frmLoadField& w = startNewField(kCorn, kFixed);
    fillIn(w);
    test::typeInto(w, "TxtPlantDate", "7/1/2006");
    st().WeatherUpdateFailed = true;  // left by a failed download on the weather screen
    test::click(w, "cmd_OK");
    EXPECT_EQ(s.screens.unscriptedModals, (std::vector<std::string>{"frmCap"})) << "the first OK goes on";
    EXPECT_FALSE(st().WeatherUpdateFailed);
}

TEST_F(NewFieldFormTest, WeatherNotObtainedKeepsTheFormAndItsCloseBoxEndsWithoutAField) {
    s.screens.registerForm<test::EmptyForm<"frmQELMO">>();
    s.screens.onModal("frmQELMO", [&](Form&) {
        st().WeatherUpdateFailed = true;
        st().DialogCancelled = true;
    });
    frmLoadField& w = startNewField(kCorn);
    fillIn(w);
    s.messages.expect("Weather data required from 01-01-06 to 07-14-06", "Weather Info");
    test::click(w, "cmd_OK");
    EXPECT_TRUE(w.isVisible()) << "the form stays with its entries";
    EXPECT_EQ(test::textOf(w, "txtFieldID"), "North 40");
    EXPECT_FALSE(st().WeatherUpdateFailed);
    EXPECT_FALSE(st().DialogCancelled);
    EXPECT_TRUE(s.screens.unscriptedModals.empty());

    w.close();
    EXPECT_FALSE(s.screens.isLoaded(frmLoadField::kName));
    frmField& f = fields();
    EXPECT_TRUE(f.isVisible());
    EXPECT_EQ(st().CurrentField, 0);
    EXPECT_EQ(st().FieldCount, 0);
    EXPECT_FALSE(f.newFieldPanelOpen());
    EXPECT_FALSE(f.lbl_ID->isVisible());
    s.messages.expect("Please add or select a field first...", "No field data to display");
    test::trigger(f, "mnuFieldSummary");
}

TEST_F(NewFieldFormTest, AStationPickedOnACancelledFormIsNotTheWeatherScreensStation) {
    for (bool pickedBefore : {false, true}) {
        SCOPED_TRACE(pickedBefore ? "a station picked on the weather screen before" : "a fresh start");
        if (pickedBefore) {
            // Station 2 (Tolbec Valley's block) chosen on the weather screen, then back to the menu.
            test::click(*s.screens.loadedForm("frmPelvane"), "cmdWeather");
            auto& weather = s.screens.get<frmWeather>();
            test::pick(weather, "ComboQELMO", 1);
            ASSERT_EQ(st().StationNumber, "02");
            test::trigger(weather, "mnu_return");
        }
        frmLoadField& w = startNewField(kCorn);
        fillIn(w);  // Hesper Flat, station 07
        ASSERT_EQ(st().StationNumber, "07");
        test::click(w, "cmd_Cancel");
        test::trigger(fields(), "mnuReturn");

        test::click(*s.screens.loadedForm("frmPelvane"), "cmdWeather");
        auto& weather = s.screens.get<frmWeather>();
        EXPECT_TRUE(weather.ComboQELMO->isVisible()) << "the screen asks for its station";
        EXPECT_EQ(test::textOf(weather, "StatusBar1_3"), " QElmo: UNKNOWN ");
        s.messages.expect("Please select your QELMO weather location first.");
        test::trigger(weather, "mnu_default");
        EXPECT_FALSE(s.folder.has("weather07.06")) << "no default weather from a table never loaded";
        test::trigger(weather, "mnu_return");
    }
}

TEST_F(NewFieldFormTest, CancelEndsTheSetUpAndKeepsWhatItWroteInMemoryBeyondTheFields) {
    weatherThroughYesterday("07");
    addField("First", 1, today() - 1);
    frmLoadField& w = startNewField(kPotatoes);
    fillIn(w, "Second");
    test::click(w, "cmd_OK");  // the soil form comes back unscripted
    test::click(w, "cmd_Cancel");
    EXPECT_FALSE(s.screens.isLoaded(frmLoadField::kName));
    EXPECT_TRUE(fields().isVisible());
    EXPECT_EQ(st().CurrentField, 0);
    EXPECT_EQ(st().FieldCount, 1);
    EXPECT_EQ(st().FieldSummaries[2].FieldId.text(), "Second    ");
    EXPECT_EQ(st().FieldSummaries[2].CropName.text(), "Potatoes     ");
    EXPECT_FALSE(s.folder.has("field2.dat"));
}

}  // namespace
}  // namespace pelvane
