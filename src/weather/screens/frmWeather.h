#pragma once
// The weather screen: the station pick, a day's weather in eight value rows, the download commands, the
// default fill and the manual entry of one day. The main menu shows it modelessly; the missing-weather
// chooser shows it modally after a default fill, or only loads it (hidden) to run an import on it.
//
// Object names: the given ones; element i of an array is name_i (lbl_pv_0, txt_w_6, lbl_info_1). Names
// of our own: menuBar, column (the centred content), dateControls (the box of the date line) and the
// status panels StatusBar1_1 .. StatusBar1_3.

#include <QAction>
#include <QCalendarWidget>
#include <QComboBox>
#include <QDate>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QStatusBar>
#include <array>
#include <optional>

#include "core/weather_files.h"
#include "platform/qt/form.h"

namespace pelvane {

class frmWeather : public Form {
    Q_OBJECT
public:
    static constexpr const char* kName = "frmWeather";
    explicit frmWeather(Context& ctx);

    void Form_Load() override;
    void Form_Activate() override;
    void Form_Unload(bool& cancel) override;

    // Groups of controls.
    void frm_clear();
    void frm_enable();
    void EnableWeatherMenus();
    void ShowWeatherValues();

    // Menu entries.
    // Download and import this year's weather of the station, then re-run its fields (the chooser:
    // import its range only). False when the command ended early; after a failed download or copy
    // for the chooser the screen has been unloaded.
    bool mnu_AppendWeather_Click();
    bool mnu_OverwriteWeather_Click();
    void mnu_QELMOloc_Click();
    // False when nothing was written: no station chosen, or a weather file failed (its message shown).
    bool mnu_default_Click();
    void mnu_enter_Click();
    void mnu_view_Click();
    void mnu_return_Click();

    // Controls.
    void ComboQELMO_Click();
    void Cmd_Exit_Click();
    void cmd_Calendar_Click();
    void Cal1_Click(const QDate& day);
    void cmd_DateOK_Click();
    void cmd_OK_Click();
    // The check of entry box txt_w(box); shows its message and returns false when the box is refused.
    bool txt_w_Validate(int box);

    // Gives CurrentWeather the default day/night wind ratio of its day of year.
    void Default_DayNite();

    QMenuBar* menuBar;
    QMenu* mnu_weather;
    QMenu* mnu_qelmo;
    QAction* mnu_AppendWeather;
    QAction* mnu_OverwriteWeather;
    QAction* mnu_enter;
    QAction* mnu_default;
    QAction* mnu_QELMOloc;
    QAction* mnu_view;
    QAction* mnu_return;

    QLabel* lblUpdate;
    QLabel* lbl_qelmo;
    QLabel* lbl_EditWeather;
    QLabel* lbl_SelectDate;
    QLineEdit* txtDate;
    QPushButton* cmd_Calendar;
    QPushButton* cmd_DateOK;
    QCalendarWidget* Cal1;
    std::array<QLabel*, 2> lbl_info;
    QLabel* lblQELMO;
    QComboBox* ComboQELMO;
    std::array<QLabel*, 8> lbl_pv;
    std::array<QLabel*, 8> lbl_d;
    std::array<QLineEdit*, 7> txt_w;
    QPushButton* cmd_OK;
    QPushButton* Cmd_Exit;
    QStatusBar* StatusBar1;
    QLabel* panelField;    // panel 1
    QLabel* panelPlanted;  // panel 2
    QLabel* panelStation;  // panel 3

    // The day being shown or edited, its day of year (its record number) and its yearly file, open
    // from the pick of the day until the screen is left.
    DayNumber EditDay = 0;
    std::int16_t EditDayOfYear = 0;
    std::optional<WeatherFile> EditFile;

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    // The constructor's three parts: the menu, the controls and their layout, the connections.
    void buildMenu();
    void buildControls();
    QGridLayout* buildValueRows();
    void layOutColumn(QWidget* dateControls, QGridLayout* rows);
    void connectControls();
    // True while the missing-weather chooser uses the screen: the station stays, no download is
    // offered and the screen is left only by its exit button.
    bool chooserMode() const;
    void applyMenuState();
    void placeCalendar();
    void dateTextChanged(const QString& text);
    // The first of the seven entry checks that refuses, its message shown and the focus on its box.
    bool checkAllEntries();
    std::array<std::string, 7> entryTexts() const;
    DayNumber yesterday() const;

    bool editing = false;  // from Enter/Edit until OK/Update or leaving
    QWidget* column;
};

}  // namespace pelvane
