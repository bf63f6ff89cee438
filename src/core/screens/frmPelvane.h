#pragma once
// The main window: start-up in its Load, the main menu, shut-down in its Unload.

#include <QLabel>
#include <QPushButton>
#include <QStatusBar>
#include <map>

#include "platform/qt/form.h"

namespace pelvane {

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
