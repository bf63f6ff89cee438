// The grower's road through the program: start, Field Options, Add New Field, the crop and soil format,
// the field's data, its soil layers, OK; the summary shows the next irrigation; going back and selecting
// the field again shows the same field.
#include <gtest/gtest.h>

#include <regex>

#include "core/field_backup.h"
#include "core/screens/frmPelvane.h"
#include "fields/screens/field_screens.h"
#include "fields/screens/frmCapVar.h"
#include "fields/screens/frmField.h"
#include "fields/screens/frmLoadField.h"
#include "reports/screens/frmFieldData.h"

namespace pelvane {
namespace {

class NewFieldRoadTest : public test::FieldScreenTest {};

TEST_F(NewFieldRoadTest, FromTheMainMenuToTheSummaryAndBackToTheSameField) {
    auto& menu = s.screens.get<frmPelvane>();
    ASSERT_TRUE(menu.cmdfields->isEnabled());
    frmField& fields = fieldOptions();
    ASSERT_TRUE(fields.isVisible());

    test::trigger(fields, "mnuNew");
    test::pickText(fields, "comboCrops", "Field corn");
    test::pickText(fields, "Combo_Soils", "Variable Soil Layers");
    test::click(fields, "cmd_OK");

    auto& form = s.screens.get<frmLoadField>();
    ASSERT_TRUE(form.isVisible());
    test::typeInto(form, "txtFieldID", "Road 1");
    test::pickText(form, "ComboQELMO", "Hesper Flat");

    // No weather of the year on file yet: the chooser's default fill brings it to yesterday.
    s.messages.expect("Weather data required from 01-01-06 to 07-14-06", "Weather Info");
    s.screens.registerForm<test::EmptyForm<"frmQELMO">>();
    s.screens.onModal("frmQELMO", [&](Form&) {
        ASSERT_TRUE(WriteDefaultWeather(s.ctx));
        st().LastWeatherDay = st().FillEndDay;
        st().WeatherUpdateFailed = false;
    });
    s.screens.onModal(frmCapVar::kName, [&](Form& f) {
        test::typeInto(f, "txtRoot_0", "12");
        test::click(f, "cmdDepth");
        test::typeInto(f, "txtRoot_1", "12");
        test::typeInto(f, "txtcap_0", "2");
        test::typeInto(f, "txtcon_0", "1.5");
        test::typeInto(f, "txtcap_1", "2");
        test::typeInto(f, "txtcon_1", "1.5");
        test::screenshot(f, "road_frmCapVar.png");
        test::click(f, "cmdOK");
    });
    test::click(form, "cmd_OK");

    // The summary, over the Field Options screen, with the next irrigation and its amount.
    ASSERT_TRUE(s.screens.isLoaded(frmFieldData::kName));
    auto& summary = s.screens.get<frmFieldData>();
    EXPECT_TRUE(summary.isVisible());
    const std::string date = test::textOf(summary, "txtIrrDate").toStdString();
    const std::string amount = test::textOf(summary, "txtIrrAmnt").toStdString();
    EXPECT_TRUE(std::regex_match(date, std::regex(R"(\d\d-\d\d-\d\d)"))) << date;
    EXPECT_TRUE(std::regex_match(amount, std::regex(R"( \d*\.\d+ inches| \d+ inches)"))) << amount;
    const FieldSummary& status = st().FieldSummaries[1];
    EXPECT_EQ(date, FormatDayShort(status.NextIrrigationDay));
    EXPECT_GT(status.NextIrrigationDay, today());
    EXPECT_GE(status.IrrigationAmount, 1);
    test::screenshot(summary, "road_frmFieldData.png");

    // Back on Field Options: the new field is the selected one.
    test::click(summary, "cmdExit");
    EXPECT_TRUE(fields.isVisible());
    EXPECT_EQ(test::textOf(fields, "lbl_ID"), "Field ID is:  Road 1");
    const QString caption = fields.windowTitle();
    EXPECT_EQ(caption,
              "Field=Field corn.   ID=Road 1.   Planted: 07-15-06.    QElmo Location: Hesper Flat.    "
              "Pelvane Ver 1.17");
    test::screenshot(fields, "road_frmField.png");

    // To the main menu and back, then select it from the list: the same field.
    test::trigger(fields, "mnuReturn");
    EXPECT_TRUE(menu.isVisible());
    frmField& again = fieldOptions();
    test::trigger(again, "mnuSelect");
    ASSERT_EQ(again.ComboField->count(), 1);
    EXPECT_EQ(again.ComboField->itemText(0), "ROAD 1    ");
    test::pick(again, "ComboField", 0);
    EXPECT_EQ(st().CurrentField, 1);
    EXPECT_EQ(test::textOf(again, "lbl_ID"), "Field ID is:  Road 1");
    EXPECT_EQ(again.windowTitle(), caption);
    test::trigger(again, "mnuFieldSummary");
    EXPECT_EQ(test::textOf(s.screens.get<frmFieldData>(), "txtIrrDate").toStdString(), date);
    EXPECT_TRUE(s.messages.allShown());
}

// "stat.dat" emptied (a disk fault, a hand copy) while "field1.dat" holds a field: the start lists no
// field, and the next new field takes slot 1. The old field file is kept as a harvested field's backup
// before the new one is written, and the harvested-field list offers it.
TEST_F(NewFieldRoadTest, ANewFieldKeepsTheFieldFileItsSlotStillHeld) {
    weatherThroughYesterday("07");
    addField("Old 1", 1, today() - 30);
    const auto old = s.folder.read("field1.dat");
    s.folder.write("stat.dat", std::string());
    ASSERT_TRUE(InitializeProgramData(s.ctx));  // what the next start finds
    ASSERT_EQ(st().FieldCount, 0);

    frmLoadField& form = newFieldForm("Field corn", "Variable Soil Layers");
    test::typeInto(form, "txtFieldID", "New 1");
    test::pickText(form, "ComboQELMO", "Hesper Flat");
    const std::string kept = (s.folder.path() / "old 1     _150706_ 1.dat").string();
    s.messages.expect(
        "The data folder already held a field file FIELD1.DAT of field Old 1, which is not on "
        "the field list. It was kept as " +
            kept + " before the new field was written.",
        "Field File Kept");
    s.screens.onModal(frmCapVar::kName, [&](Form& f) {
        test::typeInto(f, "txtRoot_0", "12");
        test::click(f, "cmdDepth");
        test::typeInto(f, "txtRoot_1", "12");
        for (const char* box : {"txtcap_0", "txtcon_0", "txtcap_1", "txtcon_1"}) test::typeInto(f, box, "2");
        test::click(f, "cmdOK");
    });
    test::click(form, "cmd_OK");
    EXPECT_TRUE(s.messages.allShown());

    EXPECT_EQ(st().FieldCount, 1);
    EXPECT_EQ(st().FieldSummaries[1].FieldId.trimmed(), "New 1");
    EXPECT_EQ(s.folder.read("old 1     _150706_ 1.dat"), old);
    const auto now = s.folder.read("field1.dat");
    EXPECT_EQ(std::string(now.begin() + 2, now.begin() + 12), "New 1     ");
    const auto backups = listFieldBackups(s.ctx.folder());
    ASSERT_EQ(backups.size(), 1u);
    EXPECT_EQ(backups[0].idText, "Old 1     ");
}

}  // namespace
}  // namespace pelvane
