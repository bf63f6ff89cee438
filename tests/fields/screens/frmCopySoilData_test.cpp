// The soil-data copy window, shown by the new-field form's OK: both listings, the preview, Select,
// the question at OK, CANCEL and the print.
#include "fields/screens/frmCopySoilData.h"

#include <gtest/gtest.h>

#include <functional>

#include "fields/screens/field_screens.h"
#include "fields/screens/frmCap.h"
#include "fields/screens/frmCapVar.h"
#include "fields/screens/frmLoadField.h"
#include "fields/soil_copy.h"
#include "platform/qt/widgets.h"
#include "support/fakes.h"

namespace pelvane {
namespace {

using test::FieldScreenTest;

class CopySoilTest : public FieldScreenTest {
protected:
    CopySoilTest() { weatherThroughYesterday("07"); }

    // A variable-layer field's file under a backup name: 0.3 m and 0.3048 m, capacities 200 and 167.
    void variableBackup(const std::string& name) {
        auto& state = st();
        state.CurrentField = static_cast<std::int16_t>(state.FieldCount + 1);
        EXPECT_TRUE(LoadCropParameters(s.ctx, 2));
        state.VariableLayers = true;
        auto& h = state.CurrentFieldHeader;
        h.FieldId = codec::FixedText<10>::of("Spuds");
        h.StationNumber = codec::FixedText<2>::of("07");
        h.LastCapacityLayer = h.LastContentLayer = 1;
        h.PlantingDay = today() - 30;
        h.Mad = 50;
        h.Efficiency = 0.75f;
        SoilProfile soil{{200, 167}, {120, 100}, {0.3f, 0.3048f, 0, 0, 0, 0}};
        const std::int16_t count = state.FieldCount;
        EXPECT_TRUE(CreateFieldFile(s.ctx, soil, FieldCreation::NewField));
        const std::string made = "field" + std::to_string(state.CurrentField) + ".dat";
        s.folder.write(name, s.folder.read(made));
        std::filesystem::remove(s.folder.path() / made);
        state.FieldSummaries[state.CurrentField] = FieldSummary{};
        ASSERT_TRUE(SaveFieldSummary(s.ctx, state.CurrentField));
        state.FieldCount = count;
        state.CurrentField = 0;
        state.VariableLayers = false;
    }

    // Sets up a new field of the first crop with fixed layers, choosing the option given, and runs the
    // copy window's script; the fixed-layer form that follows is only looked at.
    void setUp(const char* option, std::function<void(frmCopySoilData&)> script) {
        bool ran = false;
        s.screens.onModal(frmCopySoilData::kName, [&](Form& f) {
            ran = true;
            EXPECT_EQ(f.windowModality(), Qt::ApplicationModal);
            script(static_cast<frmCopySoilData&>(f));
        });
        s.screens.onModal(frmCap::kName, [&](Form&) { soilForm = "frmCap"; });
        s.screens.onModal(frmCapVar::kName, [&](Form&) { soilForm = "frmCapVar"; });
        frmField& fields = fieldOptions();
        test::trigger(fields, "mnuNew");
        test::pick(fields, "comboCrops", 0);
        test::pick(fields, "Combo_Soils", 0);
        test::click(fields, "cmd_OK");
        frmLoadField& w = s.screens.get<frmLoadField>();
        test::typeInto(w, "txtFieldID", "New one");
        test::pick(w, "ComboQELMO", 6);
        test::control<QRadioButton>(w, option)->click();
        test::click(w, "cmd_OK");
        EXPECT_TRUE(ran);
    }
    std::vector<std::string> entries(QComboBox* list) {
        std::vector<std::string> out;
        for (int i = 0; i < list->count(); ++i) out.push_back(fromQ(list->itemText(i)));
        return out;
    }
    std::string soilForm;
};

TEST_F(CopySoilTest, CurrentFieldsArePreviewedAndSelectFeedsTheSoilForm) {
    addField("north", 1, today() - 1);
    addField("hay", 3, today() - 1);
    s.messages.expect("Using copied data", "Pelvane");  // the fixed-layer form, after the copy
    setUp("Opt_current", [&](frmCopySoilData& w) {
        EXPECT_EQ(w.windowTitle(), "Copy Soil & Water Data");
        EXPECT_TRUE(w.ComboField->isVisible());
        EXPECT_FALSE(w.ComboDField->isVisible());
        EXPECT_EQ(test::textOf(w, "lblField"), "Current Fields");
        EXPECT_FALSE(w.cmdSelect->isVisible());
        EXPECT_TRUE(w.cmdPrint->isEnabled());
        EXPECT_EQ(entries(w.ComboField),
                  (std::vector<std::string>{"north  -  Field corn   ", "hay  -  @Alfalfa     "}));
        test::pick(w, "ComboField", 1);
        EXPECT_TRUE(w.cmdSelect->isVisible());
        EXPECT_EQ(fromQ(w.txtData->toPlainText()),
                  soilPreviewText(*readSoilPreview(s.ctx.folder(), "field2.dat"), true));
        EXPECT_EQ(test::textOf(w, "StatusBar1_1"), "Field=@Alfalfa  ID=hay");
        EXPECT_EQ(test::textOf(w, "StatusBar1_2"), " Planted: " + QString::fromStdString(FormatDayShort(today() - 1)));
        test::screenshot(w, "frmCopySoilData_current.png");
        test::click(w, "cmdSelect");
        test::click(w, "cmdOK");  // selected: no question
        EXPECT_FALSE(s.screens.isLoaded(frmCopySoilData::kName));
    });
    EXPECT_TRUE(st().CopiedSoil);
    EXPECT_FALSE(st().IsHayField) << "the new field stays an ordinary crop";
    EXPECT_FALSE(st().VariableLayers);
    EXPECT_EQ(st().CopiedCapacity, (std::vector<std::int16_t>{167, 167}));
    EXPECT_EQ(st().CopiedContentInterval, 0.3048f);
    EXPECT_EQ(soilForm, "frmCap");
}

TEST_F(CopySoilTest, BackupsAreListedWithoutDamagedOrForeignFiles) {
    addField("north", 1, today() - 1);
    variableBackup("spuds     _010706_ 1.dat");
    s.folder.write("broken    _010706_ 1.dat", std::string(60, '\1'));
    s.folder.write("my own notes on fields.dat", std::string(300, 'x'));
    s.folder.write("spuds     _010706_ 10.dat", s.folder.read("spuds     _010706_ 1.dat"));
    setUp("Opt_deleted", [&](frmCopySoilData& w) {
        EXPECT_TRUE(w.ComboDField->isVisible());
        EXPECT_FALSE(w.ComboField->isVisible());
        EXPECT_EQ(test::textOf(w, "lblField"), "Deleted Fields");
        EXPECT_EQ(entries(w.ComboDField), (std::vector<std::string>{"Spuds  -  Potatoes  "}));
        test::pick(w, "ComboDField", 0);
        EXPECT_TRUE(fromQ(w.txtData->toPlainText()).starts_with("\n\nSoil Layers\n Layer 1:   11.81 inches\n"));
        EXPECT_EQ(test::textOf(w, "StatusBar1_1"), "Field=Potatoes  ID=Spuds");
        test::screenshot(w, "frmCopySoilData_backups.png");
        // Both listings, one after the other.
        test::click(w, "cmdPreview");
        EXPECT_EQ(entries(w.ComboField), (std::vector<std::string>{"north  -  Field corn   "}));
        test::click(w, "cmdDeleted");
        EXPECT_EQ(w.ComboDField->count(), 1);
        test::click(w, "cmdSelect");
        test::click(w, "cmdOK");
    });
    EXPECT_TRUE(st().CopiedSoil);
    EXPECT_TRUE(st().VariableLayers);
    EXPECT_EQ(st().CopiedLayerThickness[1], 0.3048f);
    EXPECT_EQ(soilForm, "frmCapVar");
}

TEST_F(CopySoilTest, EmptyListingsWarn) {
    s.messages.expect("No current fields!", "Warning");
    setUp("Opt_current", [&](frmCopySoilData& w) {
        // Opened on the current fields: there are none.
        EXPECT_FALSE(w.ComboField->isVisible());
        EXPECT_FALSE(w.lblField->isVisible());
        s.messages.expect("No deleted fields found on disk!", "Warning");
        test::click(w, "cmdDeleted");
        EXPECT_FALSE(w.ComboDField->isVisible());
        // Select stays hidden without a preview; its handler still refuses.
        EXPECT_FALSE(w.cmdSelect->isVisible());
        s.messages.expect("Please click on a crop to preview it first!");
        w.cmdSelect_Click();
        test::click(w, "cmdCancel");
    });
    EXPECT_FALSE(st().CopiedSoil);
    EXPECT_TRUE(s.messages.allShown());
}

TEST_F(CopySoilTest, OkAfterAPreviewNotSelectedAsks) {
    addField("north", 2, today() - 1);
    for (Answer answer : {Answer::No, Answer::Yes}) {
        setUp("Opt_current", [&](frmCopySoilData& w) {
            test::pick(w, "ComboField", 0);
            s.messages.expect("Do you wish to select the Previewed Soil & Water Data?", "Confirm Data", answer);
            test::click(w, "cmdOK");
        });
        EXPECT_EQ(st().CopiedSoil, answer == Answer::Yes);
        EXPECT_FALSE(st().VariableLayers) << "the soil-format pick, or the copied fixed layers";
        s.screens.unload(frmLoadField::kName);
    }
}

TEST_F(CopySoilTest, CancelKeepsAnEarlierSelectAndPrintPrintsTheWindow) {
    addField("first", 1, today() - 1);
    variableBackup("spuds     _010706_ 1.dat");
    test::RecordingPrinter printer;
    s.ctx.printer = &printer;
    s.messages.expect("Using copied data", "Pelvane");
    setUp("Opt_current", [&](frmCopySoilData& w) {
        test::pick(w, "ComboField", 0);
        test::click(w, "cmdSelect");
        test::click(w, "cmdDeleted");
        test::pick(w, "ComboDField", 0);  // previewed, not selected
        test::click(w, "cmdPrint");
        test::click(w, "cmdCancel");
    });
    ASSERT_EQ(printer.ops.size(), 3u);
    EXPECT_EQ(printer.ops[1].rfind("image ", 0), 0u);
    EXPECT_TRUE(st().CopiedSoil);
    EXPECT_FALSE(st().VariableLayers) << "the first field's fixed layers stay in force";
    EXPECT_EQ(st().CopiedCapacity, (std::vector<std::int16_t>{167, 167}));
}

TEST_F(CopySoilTest, EnterNewDataDropsAnEarlierCopy) {
    addField("first", 1, today() - 1);
    s.messages.expect("Using copied data", "Pelvane");
    setUp("Opt_current", [&](frmCopySoilData& w) {
        test::pick(w, "ComboField", 0);
        test::click(w, "cmdSelect");
        test::click(w, "cmdOK");
    });
    ASSERT_TRUE(st().CopiedSoil);
    // The soil form was left; OK again with new data.
    frmLoadField& form = s.screens.get<frmLoadField>();
    form.Opt_new->click();
    test::click(form, "cmd_OK");
    EXPECT_FALSE(st().CopiedSoil);
}

}  // namespace
}  // namespace pelvane
