// The report-file dialog: its checks as a person meets them, a relative name inside the data folder,
// the program's own files refused, the question before a file is replaced, CANCEL and the close box.
#include "reports/screens/frmReportOptions.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <filesystem>

#include "core/screens/all_forms.h"
#include "reports/report_file_name.h"
#include "support/qt/ui.h"

namespace pelvane {
namespace {

// Types names into the report-file dialog, presses its buttons and checks three results: whether
// the dialog is still loaded, the DialogCancelled flag and the ReportFileName left in the state.
// Each expected message is queued before the click that raises it. A refused name leaves the
// dialog loaded, so a test can go on with the same reference; once it has closed, open() must be
// called for a new one. The name set up in the constructor shows whether a path through the dialog
// has touched the state.
class ReportOptionsTest : public ::testing::Test {
protected:
    ReportOptionsTest() {
        registerAllForms(s.screens);
        s.ctx.state.ReportFileName = "earlier.txt";
    }
    frmReportOptions& open() {
        s.screens.showModeless(frmReportOptions::kName);
        return s.screens.get<frmReportOptions>();
    }
    // Types the name and presses OK, as a person does.
    void enter(frmReportOptions& d, const std::string& name) {
        // The text is replaced through the widget and not through the state, so the checks behind
        // OK see what was typed. The dialog may be unloaded when the click returns, so d must not
        // be used after it without asking isOpen().
        test::typeInto(d, "Txt_filename", QString::fromStdString(name));
        test::click(d, "cmd_OK");
    }
    // Asks the screen list by name and needs no reference, which makes it usable after the dialog
    // has gone.
    bool isOpen() const { return s.screens.isLoaded(frmReportOptions::kName); }
    test::ScreenContext s;
};

TEST_F(ReportOptionsTest, ARefusedNameKeepsTheDialogOpenUntilOkOrCancel) {
    frmReportOptions& d = open();
    EXPECT_EQ(d.focusWidget(), d.Txt_filename);
    EXPECT_FALSE(s.ctx.state.DialogCancelled);
    test::saveScreenshot(d, "frmReportOptions.png");

    s.messages.expect("Please enter a file name", "Missing File Name");
    test::click(d, "cmd_OK");
    EXPECT_TRUE(isOpen());
    // OK stores the text before it checks it: the empty entry has already replaced "earlier.txt"
    // although the dialog refused it.
    EXPECT_EQ(s.ctx.state.ReportFileName, "");

    // The message names only the folder part, so "missing/x.txt" is reported as "missing/".
    s.messages.expect("The following directory was not found: missing/", "Directory Error");
    enter(d, "missing/x.txt");
    EXPECT_TRUE(isOpen());
    EXPECT_EQ(d.Txt_filename->text(), "missing/x.txt");
    // After a refusal the focus is back in the name box, although the click had gone to the OK
    // button, and the typed text is kept for correction.
    EXPECT_EQ(QApplication::focusWidget(), d.Txt_filename);

    s.messages.expect("An invalid special character was found in your file name.", "Invalid File Name");
    enter(d, "a|b.txt");
    EXPECT_TRUE(isOpen());

    // CANCEL after a refused name: the refused text stays, the caller writes nothing.
    test::click(d, "cmd_cancel");
    EXPECT_FALSE(isOpen());
    EXPECT_TRUE(s.ctx.state.DialogCancelled);
    // Callers have to look at DialogCancelled first, since a name in the state does not mean that
    // it was accepted.
    EXPECT_EQ(s.ctx.state.ReportFileName, "a|b.txt");
    EXPECT_TRUE(s.messages.allShown());
}

TEST_F(ReportOptionsTest, ANameInsideTheDataFolderOrAnyFolder) {
    // The folder must exist before OK is pressed, otherwise the name is refused with the directory
    // message.
    std::filesystem::create_directory(s.folder.path() / "sub");
    frmReportOptions& d = open();
    enter(d, "sub/report.txt");
    EXPECT_FALSE(isOpen());
    EXPECT_FALSE(s.ctx.state.DialogCancelled);
    // A relative name is stored as typed, without the data folder in front.
    EXPECT_EQ(s.ctx.state.ReportFileName, "sub/report.txt");

    frmReportOptions& again = open();
    EXPECT_EQ(again.Txt_filename->text(), "") << "every showing starts empty";
    // The same folder given as a full path is accepted too.
    enter(again, s.folder.withSeparator() + "sub/other.txt");
    EXPECT_FALSE(isOpen());
}

TEST_F(ReportOptionsTest, TheProgramsOwnFilesAreRefused) {
    frmReportOptions& d = open();
    // None of these files is created here, so the refusal rests on the name alone. The upper-case
    // entry shows that case doesn't matter, and weather07.06 that the check is not tied to the
    // .dat ending.
    for (const char* own : {"stat.dat", "FIELD1.DAT", "weather07.06", "crop.dat"}) {
        s.messages.expect(kOwnDataMessage, "Invalid File Name");
        enter(d, own);
        EXPECT_TRUE(isOpen()) << own;
    }
    s.messages.expect(kOwnDataMessage, "Invalid File Name");
    // Putting the full path of the data folder in front does not get round the check.
    enter(d, s.folder.withSeparator() + "updates.dat");
    EXPECT_TRUE(isOpen());
    EXPECT_TRUE(s.messages.allShown());
}

TEST_F(ReportOptionsTest, AnExistingFileIsReplacedOnlyAfterYes) {
    s.folder.write("old.txt", std::string("keep"));
    frmReportOptions& d = open();
    s.messages.expect("The file old.txt already exists. Do you want to replace it?", "Replace File",
                      Answer::No);
    enter(d, "old.txt");
    EXPECT_TRUE(isOpen());
    // No is the default button, so pressing Enter without reading keeps the old file.
    EXPECT_EQ(s.messages.shown().back().buttons, Buttons::YesNoDefaultNo);
    s.messages.expect("The file old.txt already exists. Do you want to replace it?", "Replace File",
                      Answer::Yes);
    // Nothing is typed again: the name stayed in the box after No, and a second OK asks the
    // question anew.
    test::click(d, "cmd_OK");
    EXPECT_FALSE(isOpen());
    EXPECT_FALSE(s.ctx.state.DialogCancelled);
}

TEST_F(ReportOptionsTest, TheCloseBoxIsCancel) {
    frmReportOptions& d = open();
    test::typeInto(d, "Txt_filename", "typed.txt");
    d.close();
    EXPECT_FALSE(isOpen());
    EXPECT_TRUE(s.ctx.state.DialogCancelled);
    // Unlike CANCEL after a refused OK, where the refused text remains, no OK was pressed here, so
    // the earlier name survives.
    EXPECT_EQ(s.ctx.state.ReportFileName, "earlier.txt") << "a name is taken only by OK";
}

}  // namespace
}  // namespace pelvane
