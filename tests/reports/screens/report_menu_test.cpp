// The Field Reports menu of Field Options on a farm of three fields: the field report and the schedule
// printed and saved through the real report-file dialog; the selection stays on the field picked.
#include <gtest/gtest.h>

#include <QFile>

#include "fields/screens/field_screens.h"
#include "reports/golden.h"
#include "reports/screens/frmReportOptions.h"

namespace pelvane {
namespace {

class ReportMenuTest : public test::FieldScreenTest {
protected:
    ReportMenuTest() {
        s.ctx.printer = &printer;
        weatherThroughYesterday("07");
        addField("north 40", 1, today() - 30);
        addField("Hay Flat", 3, today() - 40);
        addField("Abc", 2, today() - 20);
    }
    frmField& selected(int entry) {
        frmField& f = fieldOptions();
        test::trigger(f, "mnuSelect");
        test::pick(f, "ComboField", entry);
        EXPECT_EQ(st().CurrentField, entry + 1);
        return f;
    }
    // The dialog as a person fills it in.
    void answerDialogWith(const std::string& name) {
        s.screens.onModal(frmReportOptions::kName, [name](Form& d) {
            test::typeInto(d, "Txt_filename", QString::fromStdString(name));
            test::click(d, "cmd_OK");
        });
    }
    test::RecordingPrinter printer;
};

TEST_F(ReportMenuTest, FieldReportOfTheSelectedField) {
    frmField& f = selected(1);  // the hay field
    const auto days = st().HayDays.size();
    s.messages.expect("Field Histroy Report was sent to your default printer", "Pelvane");
    test::trigger(f, "m_prt_print");
    EXPECT_TRUE(s.messages.allShown());
    const auto texts = printer.texts();
    EXPECT_NE(std::find(texts.begin(), texts.end(), " FIELD ID:        \tHay Flat  "), texts.end());
    EXPECT_EQ(st().CurrentField, 2);
    EXPECT_TRUE(st().IsHayField);
    EXPECT_EQ(st().HayDays.size(), days);

    answerDialogWith("hay.txt");
    s.messages.expect("Your Field Report was saved to: " + st().DataFolder + "hay.txt", "File Saved");
    test::trigger(f, "m_rpt_disk");
    EXPECT_TRUE(s.messages.allShown());
    const auto lines = test::crlfLines(test::readBytes(s.folder.path() / "hay.txt"));
    ASSERT_GT(lines.size(), 40u);
    EXPECT_EQ(lines[2], " FIELD ID:  Hay Flat  ");
    // The rows run from the growth onset; the last is followed by the empty line of its CR LF.
    EXPECT_EQ(lines[lines.size() - 2], "");
    const auto firstRow = std::find(lines.begin(), lines.end(), " " + std::string(99, '-')) + 1;
    ASSERT_LT(firstRow, lines.end());
    EXPECT_EQ(firstRow->substr(0, 14), " " + FormatDayShort(today() - 40) + "  000");
}

TEST_F(ReportMenuTest, ScheduleOfEveryFieldLeavesTheSelection) {
    frmField& f = selected(0);
    const auto days = st().FieldDays.size();
    s.messages.expect("Irrigation & Cutting Predictions Report was sent to your default printer", "Pelvane");
    test::trigger(f, "m_iprint");
    EXPECT_TRUE(s.messages.allShown());
    EXPECT_FALSE(f.lbl_wait->isVisible());
    ASSERT_EQ(printer.ops.size(), 11u);
    EXPECT_NE(printer.ops[8].find("Hay Flat"), std::string::npos);
    EXPECT_EQ(st().CurrentField, 1);
    EXPECT_FALSE(st().IsHayField);
    EXPECT_EQ(st().FieldDays.size(), days);

    answerDialogWith("plan.txt");
    s.messages.expect("Your Irrigation Schedule was saved to: " + st().DataFolder + "plan.txt", "File Saved");
    test::trigger(f, "m_isave");
    EXPECT_TRUE(s.messages.allShown());
    const auto lines = test::crlfLines(test::readBytes(s.folder.path() / "plan.txt"));
    ASSERT_EQ(lines.size(), 12u);
    EXPECT_EQ(lines[8].substr(0, 26), "      Hay Flat  \t\t@Alfalfa");
}

}  // namespace
}  // namespace pelvane
