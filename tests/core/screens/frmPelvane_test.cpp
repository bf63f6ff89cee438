// Start-up, the main menu and shut-down through the real main window, offscreen.
#include "core/screens/frmPelvane.h"

#include <gtest/gtest.h>

#include <QAccessible>
#include <QLocale>
#include <functional>
#include <set>

#include "core/screens/all_forms.h"
#include "core/screens/frmPath.h"
#include "support/qt/ui.h"

namespace pelvane {
namespace {

// The leading 3 is the number of names that follow. They load from index 1 with an empty entry at
// 0, so this text gives a list of four strings.
const char* kStationHead = "3,0\r\n\"North Bench\",\"Lower Creek\",\"Sand Hills\"\r\n";

// Shared set-up for the window tests. It registers the forms but opens no window, so a test can
// still place or leave out weathdef.dat, set the clock or script a modal screen before it calls
// start().
class MainWindowTest : public ::testing::Test {
protected:
    MainWindowTest() {
        registerAllForms(s.screens);
        // Only the default folder points at the temporary folder. DataFolder starts empty, so a
        // value found there later was put there by start-up itself.
        s.ctx.state.DefaultDataFolder = s.folder.withSeparator();
        s.ctx.state.DataFolder.clear();
    }
    // Shows the main window by name and looks it up again among the loaded forms. The result is
    // null when start-up ended without leaving the window loaded, so tests that use the pointer
    // assert on it first.
    frmPelvane* start() {
        s.screens.showModeless(frmPelvane::kName);
        return qobject_cast<frmPelvane*>(s.screens.loadedForm(frmPelvane::kName));
    }
    test::ScreenContext s;
};

TEST_F(MainWindowTest, FirstStartCreatesTheStatusFilesAndShowsTheMenu) {
    s.folder.write("weathdef.dat", std::string(kStationHead));
    s.clock.date = {2006, 8, 31};
    frmPelvane* w = start();
    ASSERT_NE(w, nullptr);
    EXPECT_TRUE(w->isVisible());
    EXPECT_EQ(w->windowTitle(), "PELVANE");

    // Both files are made at full size, all zero: 100 slots of 41 bytes give 4100, and 100 day
    // numbers of 4 bytes give 400.
    EXPECT_EQ(s.folder.read("stat.dat"), std::vector<std::uint8_t>(4100, 0));
    EXPECT_EQ(s.folder.read("updates.dat"), std::vector<std::uint8_t>(400, 0));
    EXPECT_EQ(s.ctx.state.FieldCount, 0);
    EXPECT_EQ(s.ctx.state.DataFolder, s.folder.withSeparator());
    // Day 1 of this count is 1 March of year 0. 29 February 2000 is day 730485, and 31 August 2006
    // lies 2375 days later: 730485 + 2375 = 732860.
    EXPECT_EQ(s.ctx.state.Today, 732860);
    EXPECT_EQ(s.ctx.state.StationNames,
              (std::vector<std::string>{"", "North Bench", "Lower Creek", "Sand Hills"}));
    EXPECT_EQ(s.ctx.state.VersionText, "Ver 1.17");
    EXPECT_EQ(s.ctx.state.StationNumber, "00");
    EXPECT_EQ(s.ctx.state.StationName, "UNKNOWN");
    EXPECT_EQ(s.ctx.state.DownloadUrlBase.rfind("http://", 0), 0u);
    EXPECT_TRUE(s.ctx.state.DownloadUrlBase.ends_with("/qelmo/data/"));

    EXPECT_EQ(test::textOf(*w, "StatusBar1_1"), " Pelvane Ver 1.17 ");
    // The platform's short date form, not the program's own MM-DD-YYYY.
    EXPECT_EQ(test::textOf(*w, "StatusBar1_2"),
              "  Today is " + QLocale().toString(QDate(2006, 8, 31), QLocale::ShortFormat));
    EXPECT_TRUE(s.screens.unscriptedModals.empty());
    test::saveScreenshot(*w, "frmPelvane.png");
}

TEST_F(MainWindowTest, ExitButtonAndCloseBoxRunTheSameShutDown) {
    for (bool byCloseBox : {false, true}) {
        // Each way of closing gets its own context and folder, because the first pass has already
        // ended its program. The fixture's own context is not started here.
        test::ScreenContext run;
        registerAllForms(run.screens);
        run.folder.write("weathdef.dat", std::string(kStationHead));
        run.ctx.state.DefaultDataFolder = run.folder.withSeparator();
        run.screens.showModeless(frmPelvane::kName);
        auto* w = run.screens.loadedForm(frmPelvane::kName);
        ASSERT_NE(w, nullptr);
        if (byCloseBox)
            w->close();
        else
            test::click(*w, "cmdExit");
        EXPECT_TRUE(run.screens.programEnded()) << (byCloseBox ? "close box" : "Exit");
        // The form is looked up by name; w is not used again once the window has been told to
        // close.
        EXPECT_FALSE(run.screens.isLoaded(frmPelvane::kName));
    }
}

TEST_F(MainWindowTest, MissingStationFileOpensTheChooserWhichTakesOnlyAFolderWithIt) {
    test::TempFolder elsewhere;
    elsewhere.write("WEATHDEF.DAT", std::string(kStationHead));  // upper case is found too
    test::TempFolder empty;
    // Only the empty folder leads to this message. The title and the full path are both compared,
    // so it must name the folder just refused and not the default one.
    s.messages.expect("The required file <weathdef.dat> was not found at: " + empty.withSeparator(),
                      "Still Missing!");
    // Guards against a chooser that does not open: the checks inside the handler would then be
    // skipped without a failure.
    bool shown = false;
    // The handler must be in place before start(), since the chooser opens during start-up. It
    // plays the user: look for a folder, try a wrong one, then a right one.
    s.screens.onModal(frmPath::kName, [&](Form& f) {
        shown = true;
        auto& chooser = static_cast<frmPath&>(f);
        EXPECT_TRUE(test::textOf(f, "lblMsg").contains(QString::fromStdString(s.folder.withSeparator())));
        // The path label stays hidden until cmd_Find is clicked, so the order of these three steps
        // matters.
        EXPECT_FALSE(chooser.lblPath->isVisible());
        test::click(f, "cmd_Find");
        EXPECT_TRUE(chooser.lblPath->isVisible());
        chooser.Dir1_Change(QString::fromStdString(empty.path().string()));
        test::click(f, "cmd_OK");
        EXPECT_TRUE(s.screens.isLoaded(frmPath::kName)) << "a folder without the station file is refused";
        chooser.Dir1_Change(QString::fromStdString(elsewhere.path().string()));
        EXPECT_EQ(chooser.File1->count(), 1);
        test::saveScreenshot(f, "frmPath_picker.png");
        test::click(f, "cmd_OK");
        EXPECT_FALSE(s.screens.isLoaded(frmPath::kName));
    });
    frmPelvane* w = start();
    EXPECT_TRUE(shown);
    ASSERT_NE(w, nullptr);
    // The chosen folder replaces the default as the data folder, and the status files are then
    // made there.
    EXPECT_EQ(s.ctx.state.DataFolder, elsewhere.withSeparator());
    EXPECT_EQ(elsewhere.read("stat.dat").size(), 4100u);
    EXPECT_EQ(s.ctx.state.StationNames.size(), 4u);
}

TEST_F(MainWindowTest, ChooserExitEndsTheProgramBeforeAnyFileIsMade) {
    // s.folder has no weathdef.dat, which is what brings the chooser up. The pointer from start()
    // is dropped because no main window is left loaded.
    s.screens.onModal(frmPath::kName, [&](Form& f) {
        test::saveScreenshot(f, "frmPath.png");
        test::click(f, "Cmd_Exit");
    });
    start();
    EXPECT_TRUE(s.screens.programEnded());
    EXPECT_FALSE(s.screens.isLoaded(frmPelvane::kName));
    EXPECT_FALSE(s.folder.has("stat.dat"));
}

TEST_F(MainWindowTest, ButtonsOfWindowsNotYetInTheProgramAreDisabled) {
    s.folder.write("weathdef.dat", std::string(kStationHead));
    frmPelvane* w = start();
    ASSERT_NE(w, nullptr);
    EXPECT_TRUE(w->cmdExit->isEnabled());
    // The expected state comes from the form registry and not from a fixed list, so the test holds
    // whichever of these forms are registered. A button added to this list needs its own branch,
    // or it is compared with frmHelp.
    for (QPushButton* b : {w->cmdfields, w->cmdWeather, w->cmdConfig, w->cmdHelp})
        EXPECT_EQ(b->isEnabled(), s.screens.isRegistered(b->objectName() == "cmdfields"    ? "frmField"
                                                         : b->objectName() == "cmdWeather" ? "frmWeather"
                                                         : b->objectName() == "cmdConfig"  ? "frmConfig"
                                                                                           : "frmHelp"))
            << b->objectName().toStdString();
}

// Every text a person reads on the main menu reaches a screen reader: the painted lettering as static
// text named by its words, once each (its grey shadow is no second text), the picture buttons by
// their captions.
TEST_F(MainWindowTest, TheLetteringAndTheButtonsAreNamedInTheAccessibilityTree) {
    s.folder.write("weathdef.dat", std::string(kStationHead));
    frmPelvane* w = start();
    ASSERT_NE(w, nullptr);
    // A multiset keeps duplicates, so lettering exposed twice gives a count of 2 and fails; a set
    // would hide it.
    std::multiset<std::pair<QAccessible::Role, QString>> named;
    // The walk is a std::function because the lambda has to call itself through a captured name.
    std::function<void(QAccessibleInterface*)> walk = [&](QAccessibleInterface* node) {
        if (!node) return;
        // An invisible node is not recorded, but the walk still goes on to its children.
        if (!node->state().invisible) named.insert({node->role(), node->text(QAccessible::Name)});
        for (int i = 0; i < node->childCount(); ++i) walk(node->child(i));
    };
    walk(QAccessible::queryAccessibleInterface(w));
    for (const char* text : {"Irrigation Scheduling System", "TARVOLA"})
        EXPECT_EQ(named.count({QAccessible::StaticText, text}), 1u) << text;
    // These captions are expected twice, once as the button's name and once as static text. HELP
    // is checked only as a button.
    for (const char* caption : {"Field Options", "Weather Data", "Configuration", "Exit"}) {
        EXPECT_EQ(named.count({QAccessible::Button, caption}), 1u) << caption;
        EXPECT_EQ(named.count({QAccessible::StaticText, caption}), 1u) << caption;
    }
    EXPECT_EQ(named.count({QAccessible::Button, "HELP"}), 1u);
}

}  // namespace
}  // namespace pelvane
