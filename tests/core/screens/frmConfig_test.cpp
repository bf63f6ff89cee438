// The configuration screen through its named controls, offscreen: the working date typed or picked on
// the calendar, the units, the tiles per set, and going back to the main menu.
#include "core/screens/frmConfig.h"

#include <gtest/gtest.h>

#include <QLocale>
#include <QTest>

#include "core/screens/all_forms.h"
#include "core/screens/frmPelvane.h"
#include "core/working_date.h"
#include "support/qt/ui.h"

namespace pelvane {
namespace {

QString todayIs(int y, int m, int d) {
    return "  Today is " + QLocale().toString(QDate(y, m, d), QLocale::ShortFormat);
}

class ConfigTest : public ::testing::Test {
protected:
    ConfigTest() {
        registerAllForms(s.screens);
        s.ctx.state.DefaultDataFolder = s.folder.withSeparator();
        s.ctx.state.DataFolder.clear();
        s.folder.write("weathdef.dat", std::string("2,0\r\n\"North Bench\",\"Lower Creek\"\r\n"));
    }
    // Starts the program and opens the screen with the main menu's Configuration button.
    frmConfig& open() {
        if (!s.screens.isLoaded(frmPelvane::kName)) s.screens.showModeless(frmPelvane::kName);
        Form* main = mainWindow();
        EXPECT_TRUE(main->findChild<QPushButton*>("cmdConfig")->isEnabled());
        test::click(*main, "cmdConfig");
        return s.screens.get<frmConfig>();
    }
    Form* mainWindow() { return s.screens.loadedForm(frmPelvane::kName); }
    // The controls of each panel, as HideOptionPanels and the menus show them.
    std::vector<QWidget*> datePanel(frmConfig& w) {
        return {w.lblNewDate, w.txtDate, w.cmd_Calendar, w.cmdOK};
    }
    std::vector<QWidget*> unitsPanel(frmConfig& w) {
        return {w.lblUnits, w.frmUnits, w.optMetric, w.lblmetric, w.optEnglish, w.lblEnglish};
    }
    std::vector<QWidget*> tilesPanel(frmConfig& w) {
        return {w.lblSetDisplay, w.lstDisplay, w.lblDisplay, w.txtDisplays};
    }
    void expectShown(const std::vector<QWidget*>& controls, bool shown) {
        for (QWidget* c : controls) EXPECT_EQ(c->isVisible(), shown) << c->objectName().toStdString();
    }

    test::ScreenContext s;  // the clock reads 15 July 2006
};

TEST_F(ConfigTest, OpensWithItsMenuAndStatusBarOnly) {
    frmConfig& w = open();
    EXPECT_TRUE(w.isVisible());
    EXPECT_FALSE(mainWindow()->isVisible());
    EXPECT_EQ(w.windowTitle(), "Configuration Options, Pelvane Ver 1.17");
    EXPECT_EQ(test::textOf(w, "StatusBar1_1"), " Pelvane Ver 1.17 ");
    EXPECT_EQ(test::textOf(w, "StatusBar1_2"), todayIs(2006, 7, 15));
    expectShown(datePanel(w), false);
    expectShown(unitsPanel(w), false);
    expectShown(tilesPanel(w), false);
    EXPECT_FALSE(w.Cal1->isVisible());
    const std::pair<const char*, const char*> menus[] = {{"mnuDate", "Change Date "},
                                                         {"mnuUnits", "Change Units "},
                                                         {"mnuDisplay", "Set Field Display"},
                                                         {"mnuReturn", " <-GO BACK"}};
    for (auto [name, caption] : menus) {
        auto* a = w.findChild<QAction*>(name);
        ASSERT_TRUE(a) << name;
        EXPECT_EQ(a->text(), caption);
    }
    // One panel at a time.
    test::trigger(w, "mnuDate");
    expectShown(datePanel(w), true);
    expectShown(unitsPanel(w), false);
    EXPECT_EQ(QApplication::focusWidget(), w.txtDate);
    test::trigger(w, "mnuUnits");
    expectShown(datePanel(w), false);
    expectShown(unitsPanel(w), true);
    test::trigger(w, "mnuDisplay");
    expectShown(unitsPanel(w), false);
    expectShown(tilesPanel(w), true);
}

TEST_F(ConfigTest, ATypedDateBecomesTheWorkingDateOnBothStatusBars) {
    frmConfig& w = open();
    test::trigger(w, "mnuDate");
    test::typeInto(w, "txtDate", "12-25-2006");
    s.messages.expect("New Date set to 12-25-06.  (Julian Value =  732976).", "Date Set");
    test::click(w, "cmdOK");
    EXPECT_TRUE(s.messages.allShown());
    EXPECT_EQ(s.ctx.state.Today, 732976);
    EXPECT_EQ(s.clock.date, (CalendarDate{2006, 12, 25}));
    EXPECT_EQ(test::textOf(w, "StatusBar1_2"), todayIs(2006, 12, 25));
    EXPECT_EQ(test::textOf(*mainWindow(), "StatusBar1_2"), todayIs(2006, 12, 25));
    test::saveScreenshot(w, "frmConfig_date.png");

    // Refused texts change nothing; the box keeps the focus for another try.
    struct Refusal {
        const char* text;
        const char* parseMessage;
    };
    const Refusal refusals[] = {
        {"2006-12-25", "Please enter a date (greater than 1900) formated like: MM/DD/YYYY"},
        {"13/45/2006", "Enter a month between 1 and 12."},
        {"Christmas", nullptr},
    };
    for (const Refusal& r : refusals) {
        test::typeInto(w, "txtDate", r.text);
        if (r.parseMessage) s.messages.expect(r.parseMessage, "Date input error");
        s.messages.expect(kDateRefusedMessage, kDateRefusedTitle);
        QTest::keyClick(w.txtDate, Qt::Key_Return);  // Enter in the box is OK
        EXPECT_TRUE(s.messages.allShown()) << r.text;
        EXPECT_EQ(s.ctx.state.Today, 732976) << r.text;
        EXPECT_EQ(s.clock.date, (CalendarDate{2006, 12, 25}));
        EXPECT_EQ(test::textOf(*mainWindow(), "StatusBar1_2"), todayIs(2006, 12, 25));
        EXPECT_EQ(QApplication::focusWidget(), w.txtDate);
    }
}

TEST_F(ConfigTest, ADayPickedOnTheCalendarGoesIntoTheDateBox) {
    frmConfig& w = open();
    test::trigger(w, "mnuDate");
    test::click(w, "cmd_Calendar");
    ASSERT_TRUE(w.Cal1->isVisible());
    EXPECT_EQ(w.Cal1->selectedDate(), QDate(2006, 7, 15)) << "the calendar opens on the clock's day";
    test::saveScreenshot(w, "frmConfig_calendar.png");
    // A person moves to 2 May 2006 and presses Enter.
    w.Cal1->setFocus();
    w.Cal1->setSelectedDate(QDate(2006, 5, 2));
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    EXPECT_EQ(test::textOf(w, "txtDate"), "05-02-2006");
    EXPECT_FALSE(w.Cal1->isVisible());
    s.messages.expectStartingWith("New Date set to 05-02-06.", "Date Set");
    test::click(w, "cmdOK");
    EXPECT_EQ(s.ctx.state.Today, MakeDayNumber(5, 2, 2006));
    EXPECT_EQ(test::textOf(*mainWindow(), "StatusBar1_2"), todayIs(2006, 5, 2));
}

TEST_F(ConfigTest, UnitsFollowTheOptionAndTheOptionFollowsTheUnits) {
    frmConfig& w = open();
    test::trigger(w, "mnuUnits");
    EXPECT_TRUE(w.optEnglish->isChecked());
    EXPECT_FALSE(w.optMetric->isChecked());
    EXPECT_EQ(test::textOf(w, "lblmetric"), "Metric Units");
    EXPECT_EQ(test::textOf(w, "lblEnglish"), "English Units");
    EXPECT_EQ(w.frmUnits->title(), "Units of Measurement");
    // The option buttons have no captions; a click on the label beside one chooses it.
    test::click(w, "lblmetric");
    EXPECT_TRUE(w.optMetric->isChecked());
    EXPECT_FALSE(s.ctx.state.EnglishUnits);
    test::saveScreenshot(w, "frmConfig_units.png");
    test::trigger(w, "mnuDate");
    test::trigger(w, "mnuUnits");
    EXPECT_TRUE(w.optMetric->isChecked()) << "the panel shows the units in force";
    test::click(w, "optEnglish");
    EXPECT_TRUE(s.ctx.state.EnglishUnits);

    // A fresh screen shows what is in force.
    test::click(w, "lblmetric");
    test::trigger(w, "mnuReturn");
    frmConfig& again = open();
    test::trigger(again, "mnuUnits");
    EXPECT_TRUE(again.optMetric->isChecked());
    EXPECT_FALSE(s.ctx.state.EnglishUnits);
}

TEST_F(ConfigTest, TilesPerSetFromTheList) {
    frmConfig& w = open();
    test::trigger(w, "mnuDisplay");
    EXPECT_EQ(test::textOf(w, "lblSetDisplay"), "Select number of fields to display at once:");
    EXPECT_EQ(test::textOf(w, "lblDisplay"), "Displays set to:");
    EXPECT_EQ(test::textOf(w, "txtDisplays"), "12");
    ASSERT_EQ(w.lstDisplay->count(), 8);
    for (int i = 0; i < 8; ++i) EXPECT_EQ(w.lstDisplay->item(i)->text(), QString::number(9 + i));
    EXPECT_EQ(QApplication::focusWidget(), w.lstDisplay);
    for (int tiles : {16, 9}) {
        QListWidgetItem* item = w.lstDisplay->item(tiles - 9);
        QTest::mouseClick(w.lstDisplay->viewport(), Qt::LeftButton, Qt::NoModifier,
                          w.lstDisplay->visualItemRect(item).center());
        EXPECT_EQ(s.ctx.state.FieldsPerSet, tiles);
        EXPECT_EQ(test::textOf(w, "txtDisplays"), QString::number(tiles));
    }
    QTest::keyClick(w.lstDisplay, Qt::Key_Down);  // the keyboard chooses too
    EXPECT_EQ(s.ctx.state.FieldsPerSet, 10);
    test::saveScreenshot(w, "frmConfig_tiles.png");
}

TEST_F(ConfigTest, GoingBackOrClosingShowsTheMainMenu) {
    for (bool byCloseBox : {false, true}) {
        frmConfig& w = open();
        if (byCloseBox)
            w.close();
        else
            test::trigger(w, "mnuReturn");
        EXPECT_FALSE(s.screens.isLoaded(frmConfig::kName)) << byCloseBox;
        EXPECT_TRUE(mainWindow()->isVisible()) << byCloseBox;
    }
}

}  // namespace
}  // namespace pelvane
