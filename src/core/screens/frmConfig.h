#pragma once
// The configuration screen: the working date (the program's own clock), the units of display and entry,
// and the number of field tiles per set. Three panels share the screen; one at a time is shown.
//
// Object names: the given ones; the status panels StatusBar1_1 and StatusBar1_2; menuBar.

#include <QAction>
#include <QCalendarWidget>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenuBar>
#include <QPushButton>
#include <QRadioButton>
#include <QStatusBar>

#include "platform/qt/form.h"

namespace pelvane {

class frmConfig : public Form {
    Q_OBJECT
public:
    static constexpr const char* kName = "frmConfig";
    explicit frmConfig(Context& ctx);

    void Form_Load() override;
    void Form_Unload(bool& cancel) override;

    void mnuDate_Click();
    void mnuUnits_Click();
    void mnuDisplay_Click();
    void mnuReturn_Click();
    void cmd_Calendar_Click();
    void Cal1_Click(const QDate& day);
    void cmdOK_Click();
    void optEnglish_Click();
    void optMetric_Click();
    void lstDisplay_Click();

    // Hides every control of the three panels.
    void HideOptionPanels();

    QMenuBar* menuBar;
    QAction* mnuDate;
    QAction* mnuUnits;
    QAction* mnuDisplay;
    QAction* mnuReturn;

    QLabel* lblNewDate;
    QLineEdit* txtDate;
    QPushButton* cmd_Calendar;
    QCalendarWidget* Cal1;
    QPushButton* cmdOK;

    QLabel* lblUnits;
    QGroupBox* frmUnits;
    QRadioButton* optMetric;
    QLabel* lblmetric;
    QRadioButton* optEnglish;
    QLabel* lblEnglish;

    QLabel* lblSetDisplay;
    QListWidget* lstDisplay;
    QLabel* lblDisplay;
    QLineEdit* txtDisplays;

    QStatusBar* StatusBar1;
    QLabel* panelVersion;  // panel 1
    QLabel* panelDate;     // panel 2

private:
    // The constructor's parts: the menu, each of the three panels with its layout, the connections.
    void buildMenu();
    QWidget* buildDatePanel(const QFont& heading);
    QWidget* buildUnitsPanel(const QFont& heading);
    QWidget* buildTilesPanel(const QFont& heading);
    void connectControls();
};

}  // namespace pelvane
