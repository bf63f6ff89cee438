#pragma once
// The field details window: the soil-water state of the current field on its day (the last computed
// day while it lies more than a day back, else the working date), the season totals, the initial water
// content of each layer, the last ten rain and irrigation events and the predictions.
//
// Controls: Label15 txtMAD, Label14 txtIrrEffic, Label3 txtWeather, Shape1; on Shape2: Label27
// txtHistDate, Line2, Label4 txtDeplete, lblEffic txtDeficit, Label5 txtRootDepth, Label16 txtKd,
// Label17 txtKc, Label9 txtGDD, Label10 txtIRR, Label11 txtRAIN, Label12 txtLEACH; on Shape4: Label6,
// lblCont_1 .. lblCont_10; on Shape5: Label7, Label8, Label26, Line1, Label22, Label24, Label23,
// Label25, lblRDate_1 .. lblRDate_10, lblIDate_1 .. lblIDate_10; Label21 and on shp_prediction:
// lbl_next txtIrrDate, lbl_amount txtIrrAmnt, Line3, Label1 txtHayCut; cmdPrint, cmdExit, StatusBar1.

#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QStatusBar>
#include <array>

#include "platform/qt/form.h"
#include "platform/qt/shape.h"

namespace pelvane {

class frmFieldDetails : public Form {
    Q_OBJECT
public:
    static constexpr const char* kName = "frmFieldDetails";
    explicit frmFieldDetails(Context& ctx);

    void Form_Load() override;
    // Shows Field Options again, whatever closes the window (but shut-down shows nothing).
    void Form_Unload(bool& cancel) override;
    // Reads the current field's file and fills every value.
    void FieldDetails_Init();
    void cmdExit_Click();
    void cmdPrint_Click();

    QLabel* Label15;
    QLineEdit* txtMAD;
    QLabel* Label14;
    QLineEdit* txtIrrEffic;
    QLabel* Label3;
    QLineEdit* txtWeather;
    Shape* Shape1;

    Shape* Shape2;
    QLabel* Label27;
    QLineEdit* txtHistDate;
    QFrame* Line2;
    QLabel* Label4;
    QLineEdit* txtDeplete;
    QLabel* lblEffic;
    QLineEdit* txtDeficit;
    QLabel* Label5;
    QLineEdit* txtRootDepth;
    QLabel* Label16;
    QLineEdit* txtKd;
    QLabel* Label17;
    QLineEdit* txtKc;
    QLabel* Label9;
    QLineEdit* txtGDD;
    QLabel* Label10;
    QLineEdit* txtIRR;
    QLabel* Label11;
    QLineEdit* txtRAIN;
    QLabel* Label12;
    QLineEdit* txtLEACH;

    Shape* Shape4;
    QLabel* Label6;
    std::array<QLabel*, 11> lblCont{};  // 1..10

    Shape* Shape5;
    QLabel* Label7;
    QLabel* Label8;
    QLabel* Label26;
    QFrame* Line1;
    QLabel* Label22;
    QLabel* Label24;
    QLabel* Label23;
    QLabel* Label25;
    std::array<QLabel*, 11> lblRDate{};  // 1..10
    std::array<QLabel*, 11> lblIDate{};  // 1..10

    QLabel* Label21;
    Shape* shp_prediction;
    QLabel* lbl_next;
    QLineEdit* txtIrrDate;
    QLabel* lbl_amount;
    QLineEdit* txtIrrAmnt;
    QFrame* Line3;
    QLabel* Label1;
    QLineEdit* txtHayCut;

    QPushButton* cmdPrint;
    QPushButton* cmdExit;
    QStatusBar* StatusBar1;
    std::array<QLabel*, 3> statusPanels{};

private:
    // The constructor's parts: the rows of controls from the top down, their layout, the connections.
    void buildTopRow();
    void buildStatePanel();   // Shape2
    void buildLayersPanel();  // Shape4
    void buildEventsPanel();  // Shape5
    // The predictions and the buttons.
    void buildLowerPart();
    void layOutControls();
    void connectControls();
    void emptyValues();
};

}  // namespace pelvane
