#pragma once
// "Select Harvested Field": the backups that harvested and deleted fields left in the data folder, a
// preview of the soil of the one picked, and OK to print its report. Shown modally from Field Options;
// the window reads backups into copies of its own and leaves the selected field's state alone.

#include <QComboBox>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QStatusBar>
#include <array>
#include <optional>
#include <string>
#include <vector>

#include "platform/qt/form.h"
#include "reports/harvested_fields.h"

namespace pelvane {

class frmSelectHarvested : public Form {
    Q_OBJECT
public:
    static constexpr const char* kName = "frmSelectHarvested";
    static constexpr const char* kFirstText = "Select a field from the drop-down list to your right.";
    explicit frmSelectHarvested(Context& ctx);

    void Form_Load() override;

    void ListHarvestedFiles();
    void ListDFields();
    void ComboDField_Click();
    void PreviewHarvestedField(const BackupListEntry& backup);
    void cmdOK_Click();
    void cmdCancel_Click();

    // Window-level state: the listed backups, and the one picked in this opening with its crop kind.
    std::vector<BackupListEntry> BackupList;
    std::optional<BackupListEntry> SelectedBackup;
    std::string SelectedBackupPath;  // the data folder and the picked backup's name
    std::string PreviewText;         // as the preview builds it

    QLabel* Label1;
    QPlainTextEdit* txtData;
    QLabel* lblField;
    QComboBox* ComboDField;
    QPushButton* cmdOK;
    QPushButton* cmdCancel;
    QLabel* Label2;
    QStatusBar* StatusBar1;
    std::array<QLabel*, 2> statusPanels{};

private:
    void showFirstText();
};

}  // namespace pelvane
