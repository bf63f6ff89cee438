#pragma once
// The report-file dialog: asks for the path and name a report is saved under. Shown modally by the two
// "Save to Disk" commands; its outcome is DialogCancelled and ReportFileName. A relative name is taken
// inside the data folder; the program's own data files are refused, and an existing file is replaced
// only when the user says so. The close box is CANCEL.

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include "platform/qt/form.h"

namespace pelvane {

class frmReportOptions : public Form {
    Q_OBJECT
public:
    static constexpr const char* kName = "frmReportOptions";
    explicit frmReportOptions(Context& ctx);

    void Form_Load() override;
    void Form_Activate() override;
    void Form_QueryUnload(bool& cancel) override;

    void cmd_OK_Click();
    void cmd_cancel_Click();

    QLabel* lbl_filename;
    QLineEdit* Txt_filename;
    QPushButton* cmd_cancel;
    QPushButton* cmd_OK;

private:
    void refuse(const std::string& text, const std::string& title);
    bool decided = false;  // OK or CANCEL has closed the dialog
};

}  // namespace pelvane
