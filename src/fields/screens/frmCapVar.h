#pragma once
// The variable soil layers of a new field: up to six layers with a thickness, an available-water
// capacity and an initial content each, the profile drawn as a soil column beside the rows. Its OK
// creates the field file, runs the first season update and shows the new field with its summary.
//
// The window draws geometry, so its controls stand at fixed places (the classic twips / 15) on a sheet
// centred in the window; the drawing is in the sheet's pixels.

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QStatusBar>
#include <array>
#include <cstdint>
#include <string>

#include "fields/soil_layers.h"
#include "platform/qt/form.h"
#include "platform/qt/recording_canvas.h"
#include "platform/qt/shape.h"

namespace pelvane {

class frmCapVar : public Form {
    Q_OBJECT
public:
    static constexpr const char* kName = "frmCapVar";
    explicit frmCapVar(Context& ctx);

    void Form_Load() override;
    void Form_Unload(bool& cancel) override;

    void Cap_frmInit();
    void cmdDepth_Click();
    void cmdOK_Click();
    void cmdCancel_Click();

    QWidget* sheet;  // the window's drawing area and the place of every control but the status bar
    RecordingCanvas* canvas;
    QLabel* lblEnter;
    QLabel* lblEnter2;
    Shape* Shape1;
    Shape* Shape2;
    Shape* Shape3;
    std::array<QLabel*, 3> Label2;
    std::array<QLabel*, kVariableRows> lblRootDepth, lblCapacity, lblContent;
    std::array<QLineEdit*, kVariableRows> txtRoot, txtcap, txtcon;
    QPushButton* cmdDepth;
    Shape* sh_soil;
    QLabel* Label1;
    QLabel* picbox1;
    QLabel* lblMaximum;
    QLabel* Label3;
    QLabel* lblCumm;
    QPushButton* cmdReset;
    QPushButton* cmdCancel;
    QPushButton* cmdPrint;
    QPushButton* cmdOK;
    QStatusBar* StatusBar1;
    std::array<QLabel*, 3> statusPanels;

    // Form-level state.
    std::int16_t int_maxroot = 0;
    std::int16_t int_sum_soil = 0;
    std::int16_t int_final_soil = 0;
    bool TooBig = false;
    ColumnGeometry column;
    std::array<float, kVariableRows> layer_depth{};  // display unit
    std::array<float, 8> layer_h{};
    std::array<std::int16_t, 8> layer_y{};
    std::string depth_unit;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    // The constructor's parts: the sheet, the layer rows, the part below them, the connections.
    void buildSheet();
    void buildRows();
    void buildLowerPart();
    void connectControls();
    void DrawSoilColumn();
    void UpdateLayerDepth(int row);
    void RedrawSoilProfile();
    void DrawLayerBoundary(int row, float thickness, bool storedRow);
    void PrintCenteredLabel(double a, double b, double c, double d, const QString& text);
    void paintColumnTop();
    void eraseDrawing();
    void txtRoot_LostFocus(int i);
    void showRow(int i, bool shown);
    bool rowShown(int i) const { return !lblRootDepth[i]->isHidden(); }
    void showTotal();
    bool copied() const;

    bool closingAfterOk = false;
};

}  // namespace pelvane
