#pragma once
// The weather viewer, modal over the weather screen: one calendar year of the station's weather file
// listed in the units of display, the window's picture or the year's report on the printer, and the
// station list when no station is chosen yet.
//
// Object names: the given ones; the status panels StatusBar1_1 .. StatusBar1_3; heads (the box of the
// column heads and units).

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QStatusBar>
#include <array>
#include <optional>

#include "platform/qt/form.h"
#include "weather/weather_listing.h"

namespace pelvane {

class frmViewWeather : public Form {
    Q_OBJECT
public:
    static constexpr const char* kName = "frmViewWeather";
    explicit frmViewWeather(Context& ctx);

    void Form_Load() override;

    void cmdOK_Click();
    void ComboQELMO_Click();
    void cmdPrint_Click();
    void cmdPrintAll_Click();
    void Cmd_Exit_Click();

    // Column heads, left to right: Label10 (Date), lblday, Label1, Label2, Label6, Label5, Label4, Label3,
    // Label7, Label8.
    std::array<QLabel*, 10> columnHeads;
    // Units under the eight value heads: lblm1, lblm2, Label12, Label13, lblw1, lblw2, lbls, lble.
    std::array<QLabel*, 8> unitLabels;
    QLabel* lblm1;
    QLabel* lblm2;
    QLabel* lblw1;
    QLabel* lblw2;
    QLabel* lbls;
    QLabel* lble;
    QPlainTextEdit* txtData;
    QLabel* lblQELMO;
    QComboBox* ComboQELMO;
    QLabel* Label9;
    QLineEdit* txtYear;
    QPushButton* cmdOK;
    QLabel* lbldates;
    QPushButton* cmdPrint;
    QPushButton* cmdPrintAll;
    QPushButton* Cmd_Exit;
    QStatusBar* StatusBar1;
    QLabel* panelField;    // panel 1
    QLabel* panelPlanted;  // panel 2
    QLabel* panelStation;  // panel 3

protected:
    void resizeEvent(QResizeEvent* event) override;
    void showEvent(QShowEvent* event) override;

private:
    // The constructor's parts: the column heads, the other controls, their layout in the column, the
    // listing's size, the connections.
    void buildHeads(QWidget* column);
    void buildControls(QWidget* column);
    void layOutColumn(QWidget* column);
    void sizeListing();
    void connectControls();
    // The listing of the box's year when its station-year has a file that reads; otherwise the "Bad Year"
    // message or the file's error is shown.
    std::optional<WeatherYearListing> listingOnFile();
    void showUnits();
    // Puts the column heads over the columns of the listing.
    void placeHeads();
    QWidget* heads;
};

}  // namespace pelvane
