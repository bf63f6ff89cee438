#pragma once
// The help screen, modal over the main menu: the version with its credits, the instructions for the
// main menu, and the user's manual "PVGUIDE.doc" of the data folder, opened in the desktop's
// application for it.

#include <QPushButton>
#include <QTextEdit>

#include "platform/qt/form.h"

namespace pelvane {

class frmHelp : public Form {
    Q_OBJECT
public:
    static constexpr const char* kName = "frmHelp";
    explicit frmHelp(Context& ctx);

    void Form_Load() override;

    void cmd_manual_Click();
    void cmdPrint_Click();
    void Cmd_Exit_Click();

    QTextEdit* rtbVersion1;
    QTextEdit* rtbHelp1;
    QPushButton* cmd_manual;
    QPushButton* cmdPrint;
    QPushButton* Cmd_Exit;
};

}  // namespace pelvane
