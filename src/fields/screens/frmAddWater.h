#pragma once
// Irrigation and rainfall of the current field, day by day: two lists sorted by day with their date and
// amount boxes, the season totals and the predicted next irrigation. Every accepted change rewrites the
// field's rain and irrigation lists at once and runs the season again; CANCEL puts both lists back as
// they were when the window opened. The Field Options window is hidden while this one is open.

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QStatusBar>
#include <array>
#include <cstdint>
#include <vector>

#include "core/field_file.h"
#include "platform/qt/form.h"
#include "platform/qt/shape.h"

namespace pelvane {

class frmAddWater : public Form {
    Q_OBJECT
public:
    static constexpr const char* kName = "frmAddWater";
    explicit frmAddWater(Context& ctx);

    void Form_Load() override;
    void Form_Unload(bool& cancel) override;

    void cmdOKRain_Click();
    void cmdOKIrrigation_Click();
    void cmdDeleteR_Click();
    void cmdDeleteI_Click();
    void cmdReturn_Click();
    void cmdCancel_Click();

    // Form-level state.
    DayNumber EntryDay = 0;
    float RainEntryMm = 0;
    float IrrigationEntryMm = 0;
    bool ListChanged = false;
    bool CancelRequested = false;
    // The field file as read when the window opened; only RainList and IrrigationList are edited.
    FieldLists lists;
    // Both lists whole, and the totals, as they were when the window opened.
    std::vector<EventRecord> RainAtOpen, IrrigationAtOpen;
    float RainTotalAtOpen = 0, IrrigationTotalAtOpen = 0;

    QLabel* lblRainHeading;
    QListWidget* ListRainfall;
    QLabel* lblRainDate;
    QLineEdit* txtRainDate;
    QLabel* lblRainfall;
    QLineEdit* txtRainfall;
    QPushButton* cmdOKRain;
    QPushButton* cmdDeleteR;
    QLabel* lblRainTotal;
    QLineEdit* txtRAIN;

    QLabel* lblIrrigationHeading;
    QListWidget* ListIrrigation;
    QLabel* lblIrrAdd;
    QLineEdit* txtIrrAdd;
    QLabel* lblIrrigation;
    QLineEdit* txtIrrigation;
    QPushButton* cmdOKIrrigation;
    QPushButton* cmdDeleteI;
    QLabel* lblIrrigationTotal;
    QLineEdit* txtIRR;

    Shape* shp_prediction;
    QLabel* lblIrrDate;
    QLineEdit* txtIrrDate;
    QLabel* lblIrrAmnt;
    QLineEdit* txtIrrAmnt;
    QPushButton* cmdCancel;
    QPushButton* cmdReturn;
    QStatusBar* StatusBar1;
    std::array<QLabel*, 3> statusPanels;

private:
    // The constructor's parts: the list columns, the prediction panel, the connections.
    QHBoxLayout* buildListColumns();
    void buildPrediction();
    void connectControls();
    // The controls, the entry amount and the procedures of one of the two lists.
    struct WaterList;
    WaterList rainList();
    WaterList irrigationList();
    void addOrChange(const WaterList& w);
    void deleteDay(const WaterList& w);
    // After an edit: totals, list lines, save and prediction; an edit that could not be saved is undone.
    void afterEdit(const WaterList& w, std::vector<EventRecord> before);

    bool ValidateWaterDate();
    // The edit of day EntryDay in RainList / IrrigationList with RainEntryMm / IrrigationEntryMm (0
    // deletes); sets ListChanged.
    void manage_rain();
    void manage_irr();
    void manage(std::vector<EventRecord>& list, float mm);
    void ShowWaterTotals();
    void ListRainfallDays();
    void ListIrrigationDays();
    void ShowPrediction();
    // Rewrites the two lists of the field file and runs the season; false when the lists could not be
    // stored (reported).
    bool SaveWaterChanges();

    // The field file was read when the window opened; without it nothing may be saved.
    bool fieldRead = false;
};

}  // namespace pelvane
