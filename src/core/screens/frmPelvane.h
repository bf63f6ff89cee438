#pragma once
// The main window: start-up in its Load, the main menu, shut-down in its Unload.

#include <QLabel>
#include <QPushButton>
#include <QStatusBar>
#include <map>

#include "platform/qt/form.h"

namespace pelvane {

// "  Today is " and the date in the platform's short form: panel 2 of the main menu's status bar and
// of the configuration screen's.
QString todayIsText(const CalendarDate& date);

class frmPelvane : public Form {
    Q_OBJECT
public:
    static constexpr const char* kName = "frmPelvane";
    explicit frmPelvane(Context& ctx);

    void Form_Load() override;
    void Form_Unload(bool& cancel) override;

    void cmdfields_Click();
    void cmdWeather_Click();
    void cmdConfig_Click();
    void cmdHelp_Click();
    void cmdExit_Click();

    // Panel 2 shows the program's clock (the configuration screen calls it when the date changes).
    void showToday();

    QPushButton* cmdfields;
    QPushButton* cmdWeather;
    QPushButton* cmdConfig;
    QPushButton* cmdExit;
    QPushButton* cmdHelp;
    QStatusBar* StatusBar1;
    QLabel* panelVersion;  // panel 1
    QLabel* panelDate;     // panel 2

private:
    std::map<QPushButton*, QLabel*> captions;
    QPushButton* pictureButton(const char* name, const QString& picture, const QString& caption);
};

}  // namespace pelvane
