#pragma once
// The fixed soil layers of a new field: one depth interval cuts the root zone into up to eleven zones,
// each with an available-water capacity and an initial content. Its OK creates the field file, runs the
// first season update and shows the new field's summary; Cancel goes back to the field information.

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QStatusBar>
#include <array>

#include "fields/soil_layers.h"
#include "platform/qt/form.h"

namespace pelvane {

class frmCap : public Form {
    Q_OBJECT
public:
    static constexpr const char* kName = "frmCap";
    explicit frmCap(Context& ctx);

    void Form_Load() override;
    void Form_Unload(bool& cancel) override;

    void cmdDepth_Click();
    void cmdOK_Click();
    void cmdCancel_Click();
    void cmdReset_Click();

    QLabel* lblDate;
    QLabel* Label1;
    QLineEdit* txtDepth;
    QPushButton* cmdDepth;
    QLabel* lblEnter;
    QLabel* lblEnter2;
    std::array<QLabel*, 2> Label2;
    std::array<QLabel*, kFixedZones> lblCapacity, lblContent;
    std::array<QLineEdit*, kFixedZones> txtcap, txtcon;
    QLabel* lblMaximum;
    QPushButton* cmdCancel;
    QPushButton* cmdPrint;
    QPushButton* cmdReset;
    QPushButton* cmdOK;
    QStatusBar* StatusBar1;
    std::array<QLabel*, 3> statusPanels;

    // Form-level state.
    double MinInterval = 0;
    double MaxInterval = 0;
    int last_zone = 0;

private:
    void prepare();
    void showZone(int i, bool shown);
    float rootDepth() const;

    bool closingAfterOk = false;
};

}  // namespace pelvane
