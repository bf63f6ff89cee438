#pragma once
// Copying soil data into a new field: lists the current fields or the backup copies of harvested and
// deleted fields, previews the soil data of the one picked, and on Select copies them into the copy
// buffers the soil-layer forms start from. Shown modally by the new-field form's OK; writes no file.

#include <QComboBox>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QStatusBar>
#include <array>
#include <optional>
#include <string>
#include <vector>

#include "core/field_backup.h"
#include "fields/soil_copy.h"
#include "platform/qt/form.h"

namespace pelvane {

class frmCopySoilData : public Form {
    Q_OBJECT
public:
    static constexpr const char* kName = "frmCopySoilData";
    explicit frmCopySoilData(Context& ctx);

    void Form_Load() override;

    void cmdPreview_Click();
    void cmdDeleted_Click();
    void ComboField_Click();
    void ComboDField_Click();
    void cmdSelect_Click();
    void cmdOK_Click();
    void cmdCancel_Click();
    void cmdPrint_Click();
    void ListFields();
    void ListDFields();

    // Form-level state.
    bool PreviewShown = false;
    bool PreviewSelected = false;
    std::vector<FieldBackup> backups;
    std::optional<SoilPreview> previewed;

    QPushButton* cmdPreview;
    QPushButton* cmdDeleted;
    QLabel* lblField;
    QComboBox* ComboField;
    QComboBox* ComboDField;
    QLabel* Label1;
    QPlainTextEdit* txtData;
    QLabel* lblSelect;
    QPushButton* cmdSelect;
    QPushButton* cmdPrint;
    QPushButton* cmdCancel;
    QPushButton* cmdOK;
    QStatusBar* StatusBar1;
    std::array<QLabel*, 2> statusPanels;

private:
    void PreviewSoilData(const std::string& fileName);
    void warn(const std::string& text);
};

}  // namespace pelvane
