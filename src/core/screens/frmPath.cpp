#include "core/screens/frmPath.h"

#include <QDir>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QScreen>
#include <QVBoxLayout>

#include "core/status_files.h"
#include "platform/qt/qt_screens.h"
#include "platform/qt/widgets.h"

namespace pelvane {

frmPath::frmPath(Context& c) : Form(c, kName) {
    // No title bar, no close box, no taskbar entry: the two buttons are the only ways out.
    setWindowFlags(Qt::Dialog | Qt::FramelessWindowHint);
    setObjectName(kName);
    resize(415, 365);  // 6225 x 5475 twips
    setAutoFillBackground(true);
    setAttribute(Qt::WA_StyledBackground);

    lblMsg = new QLabel(this);
    lblMsg->setObjectName("lblMsg");
    lblMsg->setAlignment(Qt::AlignCenter);
    lblMsg->setWordWrap(true);
    QFont big = lblMsg->font();
    big.setPointSize(big.pointSize() + 2);
    big.setBold(true);
    lblMsg->setFont(big);

    cmd_Find = new QPushButton("Find Weathdef.Dat", this);
    cmd_Find->setObjectName("cmd_Find");
    Cmd_Exit = new QPushButton("Exit Program", this);
    Cmd_Exit->setObjectName("Cmd_Exit");

    picker = new QWidget(this);
    lblInstructions = new QLabel("Double Click to make selections", picker);
    lblInstructions->setObjectName("lblInstructions");
    folders = new QFileSystemModel(this);
    folders->setFilter(QDir::AllDirs | QDir::NoDotAndDotDot);
    folders->setRootPath("/");
    Dir1 = new QTreeView(picker);
    Dir1->setObjectName("Dir1");
    Dir1->setModel(folders);
    for (int col = 1; col < folders->columnCount(); ++col) Dir1->hideColumn(col);
    Dir1->header()->hide();
    Dir1->setAccessibleName("Folders");
    File1 = new QListWidget(picker);
    File1->setObjectName("File1");
    File1->setAccessibleName("Files in the folder");
    File1->setSelectionMode(QAbstractItemView::NoSelection);
    lblNew = new QLabel("New Path:", picker);
    lblNew->setObjectName("lblNew");
    lblPath = new QLabel(picker);
    lblPath->setObjectName("lblPath");
    lblPath->setWordWrap(true);
    lblPath->setTextInteractionFlags(Qt::TextSelectableByMouse);
    cmd_OK = new QPushButton("OK", picker);
    cmd_OK->setObjectName("cmd_OK");

    auto* grid = new QGridLayout(picker);
    grid->setContentsMargins(0, 0, 0, 0);
    grid->addWidget(lblInstructions, 0, 0, 1, 2);
    grid->addWidget(Dir1, 1, 0);
    grid->addWidget(File1, 1, 1);
    auto* pathRow = new QHBoxLayout;
    pathRow->addWidget(lblNew);
    pathRow->addWidget(lblPath, 1);
    pathRow->addWidget(cmd_OK);
    grid->addLayout(pathRow, 2, 0, 1, 2);

    auto* buttons = new QHBoxLayout;
    buttons->addWidget(cmd_Find);
    buttons->addStretch();
    buttons->addWidget(Cmd_Exit);

    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(16, 16, 16, 16);
    outer->addWidget(lblMsg);
    outer->addLayout(buttons);
    outer->addWidget(picker, 1);
    setStyleSheet("frmPath { border: 2px solid palette(dark); }");

    connect(cmd_Find, &QPushButton::clicked, this, &frmPath::cmd_Find_Click);
    connect(cmd_OK, &QPushButton::clicked, this, &frmPath::cmd_OK_Click);
    connect(Cmd_Exit, &QPushButton::clicked, this, &frmPath::Cmd_Exit_Click);
    connect(Dir1, &QTreeView::activated, this,
            [this](const QModelIndex& index) { Dir1_Change(folders->filePath(index)); });
    connect(Dir1, &QTreeView::clicked, this,
            [this](const QModelIndex& index) { Dir1_Change(folders->filePath(index)); });
}

void frmPath::Form_Load() {
    QString defaultFolder = QString::fromStdString(ctx.state.DefaultDataFolder);
    lblMsg->setText("The file WEATHDEF.DAT was not found at the \r\ndefault location " + defaultFolder +
                    "\r\n\r\nPlease find it below or exit.  Thank You. ");
    Dir1_Change(QDir::currentPath());
    picker->hide();
    centre(this);
}

void frmPath::cmd_Find_Click() {
    picker->show();
}

void frmPath::Dir1_Change(const QString& folder) {
    QModelIndex index = folders->index(folder);
    if (index.isValid()) {
        Dir1->setCurrentIndex(index);
        Dir1->scrollTo(index);
    }
    File1->clear();
    File1->addItems(QDir(folder).entryList(QDir::Files, QDir::Name | QDir::IgnoreCase));
    lblPath->setText(QDir::cleanPath(folder));
}

void frmPath::cmd_OK_Click() {
    QString folder = lblPath->text();
    ctx.state.DataFolder = (folder.endsWith('/') ? folder : folder + "/").toStdString();
    if (DataFileExists(ctx, "weathdef.dat")) {
        screens().unload(kName);
        return;
    }
    ctx.messages.show("The required file <weathdef.dat> was not found at: " + ctx.state.DataFolder,
                      "Still Missing!");
}

void frmPath::Cmd_Exit_Click() {
    screens().unload("frmPelvane");
    screens().endProgram();
}

}  // namespace pelvane
