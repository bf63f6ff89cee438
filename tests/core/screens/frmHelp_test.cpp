// The help screen, modal over the main menu: its two texts, the user's manual opened through the
// documents seam (no application is started), Print Screen through the recording printer, Main Menu.
#include "core/screens/frmHelp.h"

#include <gtest/gtest.h>

#include "core/help_text.h"
#include "core/screens/all_forms.h"
#include "core/screens/frmPelvane.h"
#include "support/qt/ui.h"

namespace pelvane {
namespace {

class HelpTest : public ::testing::Test {
protected:
    HelpTest() {
        registerAllForms(s.screens);
        s.ctx.state.DefaultDataFolder = s.folder.withSeparator();
        s.ctx.state.DataFolder.clear();
        s.ctx.documents = &documents;
        s.folder.write("weathdef.dat", std::string("1,0\r\n\"North Bench\"\r\n"));
    }
    // Starts the program, presses HELP and runs the script while the help screen is shown.
    void withHelp(std::function<void(frmHelp&)> script) {
        s.screens.showModeless(frmPelvane::kName);
        Form* main = s.screens.loadedForm(frmPelvane::kName);
        bool shown = false;
        s.screens.onModal(frmHelp::kName, [&](Form& f) {
            shown = true;
            EXPECT_TRUE(main->isVisible()) << "the main menu stays under the help screen";
            script(static_cast<frmHelp&>(f));
        });
        ASSERT_TRUE(main->findChild<QPushButton*>("cmdHelp")->isEnabled());
        test::click(*main, "cmdHelp");
        EXPECT_TRUE(shown);
    }

    test::ScreenContext s;
    test::FakeDocuments documents;
    test::RecordingPrinter printer;
};

TEST_F(HelpTest, VersionAndInstructionsWithTheirLineBreaks) {
    EXPECT_EQ(
        helpInstructionsText(),
        "- CLICK on [Field Options] for all actions & reports relating to your crop fields.\r\n\r\n"
        "- CLICK on [Weather Data] if you need to download or edit weather data.\r\n"
        "  You will be automatically taken to this screen if your weather data is not current.\r\n\r\n"
        "- CLICK on [Configuration] if you need to verify or change the location of weather data.\r\n\r\n"
        "- CLICK on EXIT if you are done using the program.\r\n\r\n\r\n\r\n"
        "- CLICK on [User's Manual] at the bottom of this screen for detailed instructions!");
    std::string version = helpVersionText("Ver 1.17");
    EXPECT_EQ(version.rfind("Ver 1.17", 0), 0u);
    EXPECT_EQ(std::count(version.begin(), version.end(), '\n'), 2) << "credits, authors, assistance";

    withHelp([&](frmHelp& w) {
        EXPECT_EQ(w.windowTitle(), "Instructions");
        QString shown = w.rtbHelp1->toPlainText();
        EXPECT_EQ(shown, QString::fromStdString(helpInstructionsText()).replace("\r\n", "\n"));
        EXPECT_TRUE(shown.contains("program.\n\n\n\n- CLICK on [User's Manual]"));
        EXPECT_TRUE(w.rtbVersion1->toPlainText().startsWith("Ver 1.17"));
        EXPECT_TRUE(w.rtbHelp1->isReadOnly());
        for (auto [name, caption] :
             {std::pair{"cmd_manual", "User's Manual"}, std::pair{"cmdPrint", "Print Screen"},
              std::pair{"Cmd_Exit", "Main Menu"}})
            EXPECT_EQ(test::textOf(w, name), caption);
        test::saveScreenshot(w, "frmHelp.png");
        test::click(w, "Cmd_Exit");
        EXPECT_FALSE(s.screens.isLoaded(frmHelp::kName));
    });
    EXPECT_TRUE(s.screens.loadedForm(frmPelvane::kName)->isVisible());
}

TEST_F(HelpTest, TheManualOpensInTheDesktopsApplication) {
    s.folder.write("pvguide.doc", std::string("{\\rtf1 guide}"));  // the name's case does not matter
    withHelp([&](frmHelp& w) { test::click(w, "cmd_manual"); });
    ASSERT_EQ(documents.opened.size(), 1u);
    EXPECT_EQ(documents.opened[0], s.folder.path() / "pvguide.doc");
    EXPECT_TRUE(s.messages.shown().empty());
}

TEST_F(HelpTest, AMissingManualIsReportedAndTheScreenStays) {
    withHelp([&](frmHelp& w) {
        EXPECT_FALSE(w.rtbHelp1->toPlainText().isEmpty()) << "the screen opens with its texts";
        s.messages.expect("Can't find PELVANE USER'S MANUAL", "PELVANE ERROR");
        test::click(w, "cmd_manual");
        EXPECT_TRUE(s.messages.allShown());
        EXPECT_TRUE(w.isVisible());
        // Put in place while the screen is open, it opens.
        s.folder.write("PVGUIDE.doc", std::string("{\\rtf1 guide}"));
        test::click(w, "cmd_manual");
    });
    ASSERT_EQ(documents.opened.size(), 1u);
    EXPECT_EQ(documents.opened[0], s.folder.path() / "PVGUIDE.doc");
}

// No application takes the manual: at once (no opener at all), or when the desktop's opener fails
// after a while, while the screen is still open or after it was closed.
TEST_F(HelpTest, AManualNoApplicationOpensIsNamedByItsPath) {
    s.folder.write("PVGUIDE.doc", std::string("{\\rtf1 guide}"));
    const std::string path = (s.folder.path() / "PVGUIDE.doc").string();
    documents.opens = false;
    enum class When { AtOnce, LaterOpen, LaterClosed };
    for (When when : {When::AtOnce, When::LaterOpen, When::LaterClosed}) {
        SCOPED_TRACE(int(when));
        const std::size_t before = s.messages.shown().size();
        documents.answerLater = when != When::AtOnce;
        withHelp([&](frmHelp& w) {
            if (when == When::AtOnce)
                s.messages.expectStartingWith("No application on this computer opens the user's manual.",
                                              "PELVANE ERROR");
            test::click(w, "cmd_manual");
            EXPECT_TRUE(w.isVisible());
            if (when == When::LaterClosed) test::click(w, "Cmd_Exit");
        });
        if (when != When::AtOnce) {
            EXPECT_EQ(s.messages.shown().size(), before) << "no answer yet";
            s.messages.expectStartingWith("No application on this computer opens the user's manual.",
                                          "PELVANE ERROR");
            documents.answer();
        }
        ASSERT_EQ(s.messages.shown().size(), before + 1);
        EXPECT_NE(s.messages.shown().back().text.find(path), std::string::npos);
        s.screens.unload(frmHelp::kName);
    }
    // A late success says nothing.
    documents.opens = true;
    const std::size_t before = s.messages.shown().size();
    withHelp([&](frmHelp& w) { test::click(w, "cmd_manual"); });
    documents.answer();
    EXPECT_EQ(s.messages.shown().size(), before);
}

TEST_F(HelpTest, PrintScreenPrintsTheWindowsPicture) {
    s.ctx.printer = &printer;
    withHelp([&](frmHelp& w) {
        ASSERT_TRUE(w.cmdPrint->isEnabled());
        test::click(w, "cmdPrint");
        ASSERT_EQ(printer.ops.size(), 3u);
        EXPECT_EQ(printer.ops[0], "begin Instructions");
        EXPECT_EQ(printer.ops[1], "image " + std::to_string(w.width()) + "x" + std::to_string(w.height()));
        EXPECT_EQ(printer.ops[2], "end ok");
        EXPECT_TRUE(s.messages.shown().empty());

        printer.ops.clear();
        printer.cancelDialog = true;
        test::click(w, "cmdPrint");
        EXPECT_EQ(printer.ops, (std::vector<std::string>{"begin Instructions"}))
            << "cancelled: nothing, no word";
        EXPECT_TRUE(s.messages.shown().empty());

        printer.cancelDialog = false;
        printer.failEnd = "The printer is out of paper.";
        s.messages.expect("The form can't be printed.");
        test::click(w, "cmdPrint");
        EXPECT_TRUE(s.messages.allShown());
        EXPECT_TRUE(w.isVisible());
    });
}

TEST_F(HelpTest, WithoutAPrinterPrintScreenIsNotOffered) {
    withHelp([&](frmHelp& w) { EXPECT_FALSE(w.cmdPrint->isEnabled()); });
}

}  // namespace
}  // namespace pelvane
