#pragma once
// The field information form of a new field: ID, station, planting date, MAD, efficiency, the hay
// values or a smaller rooting depth, and where the soil data come from. Its OK checks the entries,
// fills the new field's header, makes sure of the station's weather and hands over to the soil forms.

#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QStatusBar>
#include <QVBoxLayout>
#include <array>

#include "platform/qt/form.h"

namespace pelvane {

class frmLoadField : public Form {
    Q_OBJECT
public:
    static constexpr const char* kName = "frmLoadField";
    explicit frmLoadField(Context& ctx);

    // Public: also run by the new-field panel's OK after it has shown the form.
    void Form_Load() override;
    void Form_Unload(bool& cancel) override;

    void cmd_OK_Click();
    void cmd_Cancel_Click();
    void ComboQELMO_Click();
    void ShowNewFieldStatus();

    QLabel* lblCropName;
    QLabel* Label1;
    QLineEdit* txtFieldID;
    QLabel* lbl_plantdate;
    QLineEdit* TxtPlantDate;
    QLabel* Label8;
    QComboBox* ComboQELMO;
    QLabel* Label3;
    QLineEdit* txtIrrEff;
    QLabel* Label4;
    QLineEdit* txtMAD;
    QGroupBox* Soils;
    QRadioButton* Opt_new;
    QRadioButton* Opt_current;
    QRadioButton* Opt_deleted;
    QWidget* shp_rootdepth;
    QLabel* lbl_root;
    QLabel* lbl_default;
    QLineEdit* txt_def_root;
    QLabel* lbl_new_root;
    QLineEdit* txt_new_root;
    QLabel* lbl_ft;
    QGroupBox* frm_hay;
    QLabel* tlbl_MAD;
    QLineEdit* txtMADcritical;
    QLabel* tlbl_maxroot;
    QLineEdit* txtRootD;
    QLabel* tlbl_ft;
    QLabel* tlbl_Dry1;
    QLabel* tlbl_Dry2;
    QLineEdit* txtDry;
    QPushButton* cmd_OK;
    QPushButton* cmd_Cancel;
    QStatusBar* StatusBar1;
    std::array<QLabel*, 3> statusPanels;

private:
    // The constructor's parts: the controls, their layout, the checks and connections.
    void buildControls();
    QVBoxLayout* layOutBody();
    void connectControls();
    void refuse(QLineEdit* box, const std::string& text, const std::string& title);
    // The crop's own maximum rooting depth, as the crop list gave it.
    float cropDefaultRoot = 0;
    // The list entry the last accepted station pick chose, -1 for none.
    int acceptedStation = -1;
};

}  // namespace pelvane
