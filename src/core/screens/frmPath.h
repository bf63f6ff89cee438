#pragma once
// The data-folder chooser, shown at start-up when the default data folder lacks "weathdef.dat".

#include <QFileSystemModel>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QTreeView>

#include "platform/qt/form.h"

namespace pelvane {

class frmPath : public Form {
    Q_OBJECT
public:
    static constexpr const char* kName = "frmPath";
    explicit frmPath(Context& ctx);

    void Form_Load() override;
    void cmd_Find_Click();
    void cmd_OK_Click();
    void Cmd_Exit_Click();
    // The folder list now shows this folder.
    void Dir1_Change(const QString& folder);

    QLabel* lblMsg;
    QPushButton* cmd_Find;
    QPushButton* Cmd_Exit;
    QLabel* lblInstructions;
    QTreeView* Dir1;
    QListWidget* File1;
    QLabel* lblNew;
    QLabel* lblPath;
    QPushButton* cmd_OK;

private:
    QFileSystemModel* folders;
    QWidget* picker;
};

}  // namespace pelvane
