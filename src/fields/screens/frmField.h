#pragma once
// The Field Options window: the field list and the selection of a field, the new-field panel, the field
// information, and the menu bar from which every other field screen opens.
//
// The depletion, MAD and efficiency panels and the harvest or deletion of a field act on the selected
// field through fields/adjustments.h and fields/harvest.h.
//
// Menu entries (QAction object names): m_displays; menu mnuSelection: mnuSelect, mnuNew, mnuDelete;
// menu mnuEdit: MnuPred, mnuAddWater, mnuCuts, mnuMAD, mnuIRR, mnuDepl, mnuFieldSummary,
// mnuFieldDetails; menu mnuRep: mnuIrrSchedule (m_iprint, m_isave), mnuFieldReport (m_prt_print,
// m_rpt_disk, m_rpt_display), mnuHarvested; menu mnuConfigure: mnuBackground (mnuGeeseStanding,
// mnuGeeseFlying, mnuFieldTrees, mnuBlankScreen); mnuReturn.

#include <QAction>
#include <QComboBox>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QMenuBar>
#include <QPixmap>
#include <QPushButton>
#include <QStatusBar>
#include <QVBoxLayout>
#include <array>
#include <cstdint>
#include <string>

#include "core/status_files.h"
#include "platform/qt/form.h"

namespace pelvane {

class frmField : public Form {
    Q_OBJECT
public:
    static constexpr const char* kName = "frmField";
    explicit frmField(Context& ctx);

    void Form_Load() override;
    void Form_Unload(bool& cancel) override;

    // Public procedures for the other field screens.
    void form_clear();
    void ListFields();
    void SelectField();
    void FieldInfo();
    void ShowFieldData();

    // A field is selected: there are fields and CurrentField is one of them.
    bool fieldSelected() const;
    // The new-field panel is open while its soil-format list is shown.
    bool newFieldPanelOpen() const;

    // Handlers.
    void ComboField_Click();
    void cmd_cancel_Click();
    void mnuSelect_Click();
    void mnuNew_Click();
    void comboCrops_Click();
    void Combo_Soils_Click();
    void cmd_OK_Click();
    void MnuPred_Click();
    void mnuAddWater_Click();
    void mnuCuts_Click();
    void mnuMAD_Click();
    void mnuIRR_Click();
    void mnuDepl_Click();
    void mnuDelete_Click();
    void cmdDeplOK_Click();
    void cmd_Reset_Click();
    void cmdMADOK_Click();
    void cmdIRROK_Click();
    void mnuFieldSummary_Click();
    void mnuFieldDetails_Click();
    void m_iprint_Click();
    void m_isave_Click();
    void m_prt_print_Click();
    void m_rpt_disk_Click();
    void m_rpt_display_Click();
    void m_displays_Click();
    void mnuHarvested_Click();
    void mnuReturn_Click();
    // 0 geese standing, 1 geese flying, 2 field and trees, 3 blank screen.
    void selectBackground(int which);

    // Form-level state.
    std::int16_t ChosenCropIndex = 0;
    bool SoilFormatChosen = false;
    bool DeleteMode = false;
    std::array<std::string, kFieldSlots + 1> FieldIdList{};

    QMenuBar* menuBar;
    QAction* m_displays;
    QAction* mnuSelect;
    QAction* mnuNew;
    QAction* mnuDelete;
    QAction* MnuPred;
    QAction* mnuAddWater;
    QAction* mnuCuts;
    QAction* mnuMAD;
    QAction* mnuIRR;
    QAction* mnuDepl;
    QAction* mnuFieldSummary;
    QAction* mnuFieldDetails;
    QAction* m_iprint;
    QAction* m_isave;
    QAction* m_prt_print;
    QAction* m_rpt_disk;
    QAction* m_rpt_display;
    QAction* mnuHarvested;
    QAction* mnuGeeseStanding;
    QAction* mnuGeeseFlying;
    QAction* mnuFieldTrees;
    QAction* mnuBlankScreen;
    QAction* mnuReturn;

    QLabel* lblField;
    QComboBox* ComboField;
    QPushButton* cmd_cancel;
    QLabel* lblCrops_0;
    QComboBox* comboCrops;
    QLabel* Lbl_Soils;
    QComboBox* Combo_Soils;
    QLabel* lbl_initialize;
    QPushButton* cmd_OK;
    // Depletion, MAD and efficiency panels (each Shape frame holds its panel's controls).
    QFrame* ShapeDepl;
    QLabel* lblDeplVal;
    QLabel* lblRootWater;
    QLabel* lbl_reset;
    QPushButton* cmd_Reset;
    QLabel* lblNewDepl;
    QLineEdit* TxtNewDepl;
    QPushButton* cmdDeplOK;
    QPushButton* cmdDeplCanc;
    QFrame* ShapeMAD;
    QLabel* lblCurrMAD;
    QLabel* lblNewMAD;
    QLineEdit* txtNewMAD;
    QLabel* lblCurrMADC;
    QLabel* lblNewMADC;
    QLineEdit* txtNewMADC;
    QPushButton* cmdMADOK;
    QPushButton* cmdMADCanc;
    QFrame* ShapeIRR;
    QLabel* lblCurrIRR;
    QLabel* lblNewIRR;
    QLineEdit* TxtNewIRR;
    QPushButton* cmdIRROK;
    QPushButton* cmdIRRCanc;
    QLabel* lbl_selected;
    QLabel* lbl_ID;
    QLabel* lbl_crop;
    QLabel* lbl_plantdate;
    QLabel* lbl_weather;
    QLabel* lbl_more1;
    QLabel* lbl_more2;
    QLabel* lbl_wait;
    QPushButton* cmd_return;
    QStatusBar* StatusBar1;
    std::array<QLabel*, 3> statusPanels;
    std::array<QLabel*, 3> images;  // Image1, Image2, Image3

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    // The constructor's three parts: the menu, the controls and their layout, the connections.
    void buildMenu();
    QVBoxLayout* buildControls();
    // The depletion, MAD and efficiency panels, side by side.
    QLayout* buildAdjustmentPanels();
    // The summary window, when open, shows the field as it now stands.
    void refreshSummary();
    void inputError(QLineEdit* box, const char* text);
    void connectControls();
    enum class Selection { NotRead, GivenUp, Ready };
    // Reads the field of CurrentField, takes its station and brings its weather up to date.
    Selection readCurrentField();
    void dropSelection();
    // The test of the entries that act on the selected field; shows its message when there is none.
    bool requireSelectedField(const char* message = nullptr, const char* title = nullptr);
    void info(const std::string& text, const std::string& title);
    void placeImages();
    std::array<QPixmap, 3> pictureFiles;
};

}  // namespace pelvane
