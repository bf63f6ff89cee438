// The field summary window: its load, the values it shows, the colours of the prediction area and how a
// window still open keeps them for the code rows.
#include "reports/screens/frmFieldData.h"

#include <gtest/gtest.h>

#include "core/calendar.h"
#include "core/screens/all_forms.h"
#include "support/qt/ui.h"

namespace pelvane {
namespace {

// Drives the field summary window from a prepared farm state and checks the texts, colours and
// printer calls that come out. The fixture fills slot 2 and the values around it once; show() then
// writes the two values that vary, the amount and the next day, before it opens the window and
// runs its Init. A window that is still loaded is reused by the next show(), so what a colour
// check expects depends on whether the window was closed in between.
const QColor kGreen(128, 255, 128), kRed(255, 0, 0), kOrange(255, 128, 0);

class FieldSummaryWindowTest : public ::testing::Test {
protected:
    // The values are chosen so that the expected texts can be worked out by hand: with today at 12
    // September 2006 the last weather day prints as 09-11-06, and an efficiency of 0.7 prints as
    // 70%. CurrentField must stay 2, because show() writes to summary slot 2.
    FieldSummaryWindowTest() {
        registerAllForms(s.screens);
        auto& st = s.ctx.state;
        st.VersionText = "Ver 1.17";
        st.Today = MakeDayNumber(9, 12, 2006);
        st.CurrentField = 2;
        st.FieldCount = 2;
        st.StationName = "Lorda";
        st.LastWeatherDay = st.Today - 1;
        st.CurrentFieldHeader.Mad = 55;
        st.CurrentFieldHeader.Efficiency = 0.7f;
        st.CurrentFieldHeader.PlantingDay = MakeDayNumber(5, 1, 2006);
        auto& s2 = st.FieldSummaries[2];
        // The stored ID begins with a blank, yet the caption and the status bar are expected to
        // read "West 7" without it.
        s2.FieldId = codec::FixedText<10>::of(" West 7");
        s2.CropName = codec::FixedText<13>::of("Potatoes");
        s2.LastUpdateDay = st.Today - 1;
        s2.Depletion = 41;
    }
    // As the Field Options screen shows it: modeless, then its Init.
    frmFieldData& show(int amount, DayNumber next) {
        // Both values go into the state first, since Init turns them into text and colour. A
        // negative amount is a code that selects a fixed sentence, and the tests pass day 0 with
        // it.
        auto& s2 = s.ctx.state.FieldSummaries[2];
        s2.IrrigationAmount = static_cast<std::int16_t>(amount);
        s2.NextIrrigationDay = next;
        s.screens.showModeless(frmFieldData::kName);
        auto& w = s.screens.get<frmFieldData>();
        w.frmFieldData_Init();
        return w;
    }
    // A label's background is the Window role of its palette, unlike shp_prediction, which reports
    // its own fill.
    QColor labelBack(QLabel* l) { return l->palette().color(QPalette::Window); }
    test::ScreenContext s;
};

TEST_F(FieldSummaryWindowTest, ShowsTheCurrentFieldAndItsNextIrrigation) {
    const DayNumber today = s.ctx.state.Today;
    // Three days after 12 September gives 09-15-06, and 40 mm / 25.4 gives the 1.57 inches. A day
    // still ahead colours the area green.
    frmFieldData& w = show(40, today + 3);
    EXPECT_EQ(
        w.windowTitle(),
        "Field=Potatoes.   ID=West 7.   Planted: 05-01-06.    QElmo Location: Lorda.    Pelvane Ver 1.17");
    EXPECT_EQ(test::textOf(w, "StatusBar1_1"), "Field=Potatoes  ID=West 7 ");
    EXPECT_EQ(test::textOf(w, "StatusBar1_2"), " Planted: 05-01-06");
    EXPECT_EQ(test::textOf(w, "StatusBar1_3"), " QElmo: Lorda ");
    EXPECT_EQ(test::textOf(w, "txtWeather"), "09-11-06");
    EXPECT_EQ(test::textOf(w, "Label4"), "Water Depletion as of  09-12-06:");
    EXPECT_EQ(test::textOf(w, "txtDeplete"), "41%");
    EXPECT_EQ(test::textOf(w, "txtEffic"), "70%");
    EXPECT_EQ(test::textOf(w, "txtMAD"), "55%");
    EXPECT_EQ(test::textOf(w, "txtIrrDate"), "09-15-06");
    EXPECT_EQ(test::textOf(w, "txtIrrAmnt"), " 1.57 inches");
    EXPECT_EQ(w.txtIrrDate->palette().color(QPalette::Text), QColor(0, 0, 192));
    EXPECT_EQ(w.shp_prediction->fill(), kGreen);
    EXPECT_EQ(labelBack(w.lbl_next), kGreen);
    EXPECT_FALSE(w.txtWeather->isEnabled());
    EXPECT_TRUE(w.txtIrrDate->isEnabled());
    // The box is announced with the full text of Label4, so the name has to follow the date in
    // that label.
    EXPECT_EQ(w.txtDeplete->accessibleName(), "Water Depletion as of  09-12-06:");
    test::saveScreenshot(w, "frmFieldData_green.png");
}

TEST_F(FieldSummaryWindowTest, ADueIrrigationIsRedAndTheCodeRowsKeepTheColours) {
    const DayNumber today = s.ctx.state.Today;
    s.ctx.state.EnglishUnits = false;
    // The array is indexed by field slot like the summaries. Two days before today gives the
    // 09-10-06 in the sentence, and with metric units the same 40 prints unconverted.
    s.ctx.state.MadExceededDay[2] = today - 2;
    frmFieldData& w = show(40, today);
    EXPECT_EQ(test::textOf(w, "txtIrrDate"), "Exceeded MAD: 09-10-06. Water TODAY!");
    EXPECT_EQ(test::textOf(w, "txtIrrAmnt"), " 40 mm");
    EXPECT_EQ(w.shp_prediction->fill(), kRed);
    EXPECT_EQ(labelBack(w.lbl_amount), kOrange);
    test::saveScreenshot(w, "frmFieldData_red.png");

    // The window is still open: the next display of a code row changes no colour, nor the caption.
    s.ctx.state.FieldSummaries[2].FieldId = codec::FixedText<10>::of("Other");
    // The ID was changed just before this call, so a caption that still says West 7 proves that
    // the second Init left it alone, just as the red fill proves it for the colours.
    frmFieldData& again = show(-2, 0);
    EXPECT_EQ(&again, &w);
    EXPECT_EQ(test::textOf(w, "txtIrrDate"), "No Irrigation Required!");
    EXPECT_EQ(test::textOf(w, "txtIrrAmnt"), "0");
    EXPECT_EQ(w.shp_prediction->fill(), kRed);
    EXPECT_TRUE(w.windowTitle().contains("ID=West 7."));

    // A freshly loaded window shows the design green for a code row.
    test::click(w, "cmdExit");
    EXPECT_FALSE(s.screens.isLoaded(frmFieldData::kName));
    // The click on cmdExit unloaded the earlier window, so w and again must not be used from here
    // on.
    frmFieldData& fresh = show(-1, 0);
    EXPECT_EQ(test::textOf(fresh, "txtIrrDate"), "Harvest as soon as possible!");
    EXPECT_EQ(fresh.shp_prediction->fill(), kGreen);
    fresh.close();
    EXPECT_FALSE(s.screens.isLoaded(frmFieldData::kName));
}

TEST_F(FieldSummaryWindowTest, PrintPrintsTheWindowAsItStands) {
    test::RecordingPrinter printer;
    s.ctx.printer = &printer;
    frmFieldData& w = show(40, s.ctx.state.Today + 3);
    test::click(w, "cmdPrint");
    // The lines below index into ops, so a wrong count has to end the test here.
    ASSERT_EQ(printer.ops.size(), 3u);
    EXPECT_EQ(printer.ops[0], "begin " + w.windowTitle().toStdString());
    EXPECT_EQ(printer.ops[1], "image " + std::to_string(w.width()) + "x" + std::to_string(w.height()));
    EXPECT_EQ(printer.ops[2], "end ok");

    // A cancelled dialog says nothing; a failing printer says the form can't be printed.
    printer.cancelDialog = true;
    test::click(w, "cmdPrint");
    printer.cancelDialog = false;
    printer.failEnd = "offline";
    // The message is announced before the click, because the failure is raised and answered while
    // the click is being handled.
    s.messages.expect("The form can't be printed.");
    test::click(w, "cmdPrint");
    EXPECT_TRUE(s.messages.allShown());
    EXPECT_TRUE(w.isVisible());
}

}  // namespace
}  // namespace pelvane
