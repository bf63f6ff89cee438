#pragma once
// The cutting dates of the current hay field: one list of cuts sorted by day with its date and
// cut-number boxes, and the predicted next cutting and irrigation. Every accepted change rewrites the
// field's cut list at once and runs the season again; CANCEL puts the list back as it was when the
// window opened. The window is modal over the Field Options window, which stays in sight, so the field
// cannot change under it.

#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QStatusBar>
#include <QVBoxLayout>
#include <array>
#include <cstdint>
#include <vector>

#include "core/field_file.h"
#include "platform/qt/form.h"
#include "platform/qt/shape.h"

namespace pelvane {

class frmCuts : public Form {
    Q_OBJECT
public:
    static constexpr const char* kName = "frmCuts";
    explicit frmCuts(Context& ctx);

    void Form_Load() override;
    void Form_Unload(bool& cancel) override;

    void cmdOKCut_Click();
    void cmdDelete_Click();
    void cmdReturn_Click();
    void cmdCancel_Click();

    // Form-level state.
    DayNumber EntryDay = 0;
    std::int16_t EntryCutNumber = 0;
    bool ListChanged = false;
    bool CancelRequested = false;
    // The field file as read when the window opened; only CutList is edited.
    FieldLists lists;
    // The whole cut list as it was when the window opened.
    std::vector<EventRecord> CutsAtOpen;

    QLabel* lblCutsHeading;
    QListWidget* ListCuts;
    QLabel* lblCutAdd;
    QLineEdit* txtCutAdd;
    QLabel* lblCutNumber;
    QLineEdit* txtCutNumber;
    QPushButton* cmdOKCut;
    QPushButton* cmdDelete;
    Shape* box_predictions;
    QLabel* lblIrrDate;
    QLineEdit* txtIrrDate;
    QLabel* lblIrrAmnt;
    QLineEdit* txtIrrAmnt;
    QLabel* lblCutDate;
    QLineEdit* txtCutDate;
    QPushButton* cmdCancel;
    QPushButton* cmdReturn;
    QStatusBar* StatusBar1;
    std::array<QLabel*, 3> statusPanels;

private:
    // The constructor's parts: the controls and their layout.
    void buildControls();
    QVBoxLayout* layOutBody();
    bool ValidateCutDate();
    // The edit of day EntryDay in CutList with EntryCutNumber (0 deletes); sets ListChanged.
    void manage_cuts();
    void ListCutDays();
    void ShowCutPrediction();
    // After an edit: list lines, save and prediction; an edit that could not be saved is undone.
    void afterEdit(std::vector<EventRecord> before);
    // Rewrites the cut list of the field file and runs the season; false when the list could not be
    // stored (reported).
    bool SaveCutChanges();

    // The field file was read when the window opened; without it nothing may be saved.
    bool fieldRead = false;
};

}  // namespace pelvane
