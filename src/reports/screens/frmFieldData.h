#pragma once
// The field summary window: the last weather day, the root-zone depletion, efficiency and MAD of the
// current field, and the prediction of its next irrigation, green while it is ahead and red when due.

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QStatusBar>
#include <array>

#include "platform/qt/form.h"
#include "platform/qt/shape.h"

namespace pelvane {

class frmFieldData : public Form {
    Q_OBJECT
public:
    static constexpr const char* kName = "frmFieldData";
    explicit frmFieldData(Context& ctx);

    void Form_Load() override;
    // Fills every value for the current field from memory.
    void frmFieldData_Init();
    void cmdExit_Click();

    QLabel* Label3;
    QLineEdit* txtWeather;
    QLabel* Label4;
    QLineEdit* txtDeplete;
    QLabel* lblEffic;
    QLineEdit* txtEffic;
    QLabel* Label5;
    QLineEdit* txtMAD;
    Shape* shp_prediction;
    QLabel* lbl_next;
    QLineEdit* txtIrrDate;
    QLabel* lbl_amount;
    QLineEdit* txtIrrAmnt;
    QPushButton* cmdPrint;
    QPushButton* cmdExit;
    QLabel* Image1;
    QLabel* Image2;
    QStatusBar* StatusBar1;
    std::array<QLabel*, 3> statusPanels;

private:
    // The current field's caption and status panels.
    void showFieldIdentity();
};

}  // namespace pelvane
