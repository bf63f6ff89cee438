#pragma once
// The missing-weather chooser "Feed me weather data!": the currency check shows it modally when a
// field's weather does not reach yesterday. For each calendar year of FillStartDay..FillEndDay it
// either downloads the network's file of the year and imports it (the weather screen's Append), or
// writes default weather and shows the weather screen modally so the user sees the last day written.
//
// Its outcome is in the program state only:
// - WeatherUpdateFailed false: every year of the range was obtained; the chooser has unloaded itself
//   and the range is whole again.
// - WeatherUpdateFailed true, DialogCancelled false: a year was not obtained (a failed download or
//   import, or No to the missing days). The range is narrowed to the years not yet obtained, so the
//   next showing fetches or fills only those; the chooser is left hidden for the caller to unload.
// - Both true: the user gave up (OK with no option, or the window closed without OK); the weather
//   screen is unloaded.
// CallerFormMarker is "frmQELMO" from the first press of OK on. Every showing loads it afresh.
//
// Object names: the given ones; option button i is Option_i (Option_0 and Option_2). panel is the box
// of the restored window's controls, centred in the maximised window.

#include <QButtonGroup>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>

#include "platform/qt/form.h"

namespace pelvane {

class frmQELMO : public Form {
    Q_OBJECT
public:
    static constexpr const char* kName = "frmQELMO";
    explicit frmQELMO(Context& ctx);

    void Form_Load() override;
    void Form_Unload(bool& cancel) override;

    void cmd_return_Click();
    // WeatherYear2 from the year, then the download window, modally.
    void ShowDownloadForYear(int year);

    QLabel* Label5;
    QRadioButton* Option_0;
    QLabel* Label00;
    QRadioButton* Option_2;
    QLabel* Label02;
    QLabel* lbl_coldweather;
    QPushButton* cmd_return;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    // The user gives up: both flags set, the weather screen and the chooser unloaded.
    void giveUp();

    QButtonGroup* options;
    QWidget* panel;
    // Set once OK has taken a choice (or the user gave up): an unload after it is no cancel.
    bool decided = false;
};

}  // namespace pelvane
