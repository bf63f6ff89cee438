#include "reports/screens/frmSelectHarvested.h"

#include <QGridLayout>
#include <QLineEdit>
#include <QVBoxLayout>

#include "platform/qt/qt_screens.h"
#include "platform/qt/widgets.h"

namespace pelvane {
namespace {

constexpr const char* kFieldPanel = "Field & ID";
constexpr const char* kPlantPanel = "Plant Date";

}  // namespace

frmSelectHarvested::frmSelectHarvested(Context& c) : Form(c, kName) {
    setWindowTitle("Select Harvested Field");
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
    setGround(this, kWorkingGreen);

    Label1 = namedLabel(this, "Label1", "PREVIEW SCREEN", fontOf("MS Sans Serif", 8.25, true));
    Label1->setAlignment(Qt::AlignCenter);
    txtData = new QPlainTextEdit(this);
    txtData->setObjectName("txtData");
    txtData->setReadOnly(true);
    txtData->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    txtData->setMinimumSize(300, 260);  // 3855 x 3705 twips, with room for the longest depth lines
    txtData->setTabStopDistance(8 * txtData->fontMetrics().averageCharWidth());
    txtData->setAccessibleName("Preview");

    lblField = namedLabel(this, "lblField", "Harvested/Deleted Fields", fontOf("Arial", 9, true));
    lblField->setAlignment(Qt::AlignCenter);
    ComboDField = new QComboBox(this);
    ComboDField->setObjectName("ComboDField");
    ComboDField->setEditable(true);
    // Typing into the edit field completes nothing and picks nothing; the list is picked from.
    ComboDField->setInsertPolicy(QComboBox::NoInsert);
    ComboDField->setCompleter(nullptr);
    ComboDField->setMinimumWidth(190);  // 2475 twips: an ID, its crop and the arrow
    ComboDField->setSizeAdjustPolicy(QComboBox::AdjustToContents);
    nameByTitle(ComboDField, lblField);

    cmdOK = namedButton(this, "cmdOK", "OK", fontOf("Arial", 9.75, true));
    setButtonColour(cmdOK, "rgb(255, 255, 128)");
    cmdOK->setToolTip("Click OK when done entering soil/water info");
    cmdCancel = namedButton(this, "cmdCancel", "CANCEL", fontOf("Arial", 9, true));
    setButtonColour(cmdCancel, "rgb(192, 255, 192)");
    cmdCancel->setToolTip("Cancel crop initialization & Return");
    for (QPushButton* b : {cmdOK, cmdCancel}) {
        b->setAutoDefault(false);
        b->setMinimumSize(80, 24);
    }

    Label2 = namedLabel(this, "Label2",
                        "- Use this screen to select your deleted field.  Then Click on OK to print it out.",
                        fontOf("Arial", 9, true, true));

    auto* right = new QVBoxLayout;
    right->setSpacing(6);
    right->addSpacing(36);
    right->addWidget(lblField);
    right->addWidget(ComboDField);
    right->addStretch(1);
    right->addWidget(cmdOK, 0, Qt::AlignRight);
    right->addWidget(cmdCancel, 0, Qt::AlignRight);
    right->addStretch(1);

    auto* body = new QGridLayout;
    body->setContentsMargins(18, 10, 14, 10);
    body->setHorizontalSpacing(22);
    body->setVerticalSpacing(6);
    body->addWidget(Label1, 0, 0);
    body->addWidget(txtData, 1, 0);
    body->addLayout(right, 0, 1, 2, 1);
    body->addWidget(Label2, 2, 0, 1, 2);
    body->setRowStretch(1, 1);
    body->setColumnStretch(0, 1);

    StatusBar1 = makeStatusBar(this, {{kFieldPanel, 3}, {kPlantPanel, 2}}, statusPanels.data());
    layOutWindow(this, body, StatusBar1);

    setTabOrder(ComboDField, cmdOK);
    setTabOrder(cmdOK, cmdCancel);
    setTabOrder(cmdCancel, txtData);

    connect(ComboDField, &QComboBox::activated, this, [this] { ComboDField_Click(); });
    connect(cmdOK, &QPushButton::clicked, this, &frmSelectHarvested::cmdOK_Click);
    connect(cmdCancel, &QPushButton::clicked, this, &frmSelectHarvested::cmdCancel_Click);
}

void frmSelectHarvested::Form_Load() {
    // Nothing picked in an earlier opening carries over into this one.
    SelectedBackup.reset();
    SelectedBackupPath.clear();
    PreviewText.clear();
    showFirstText();
    ComboDField->show();
    lblField->show();
    lblField->setText("Harvested/Deleted Fields");
    adjustSize();
    centre(this);
    ListHarvestedFiles();
    ComboDField->setFocus();
}

void frmSelectHarvested::showFirstText() {
    txtData->setPlainText(QString(kFirstText) + "\n");
    statusPanels[0]->setText(kFieldPanel);
    statusPanels[1]->setText(kPlantPanel);
}

void frmSelectHarvested::ListHarvestedFiles() {
    BackupList = pelvane::ListHarvestedFiles(ctx);
    ComboDField->show();
    ListDFields();
}

void frmSelectHarvested::ListDFields() {
    if (BackupList.empty()) {
        ComboDField->hide();
        lblField->hide();
        ctx.messages.show("No deleted fields found on disk!", "Warning");
        return;
    }
    ComboDField->clear();
    for (const BackupListEntry& e : BackupList) ComboDField->addItem(qs(backupItemText(e)));
    // Nothing is picked until the user picks.
    ComboDField->setCurrentIndex(-1);
    ComboDField->lineEdit()->clear();
}

void frmSelectHarvested::ComboDField_Click() {
    const int index = ComboDField->currentIndex();
    if (index < 0 || std::size_t(index) >= BackupList.size()) return;
    const BackupListEntry& e = BackupList[std::size_t(index)];
    PreviewText.clear();
    ctx.state.IsHayField = e.kind == FieldKind::Hay;
    SelectedBackup = e;
    SelectedBackupPath = ctx.state.DataFolder + e.fileName;
    PreviewHarvestedField(e);
    if (SelectedBackup) statusPanels[0]->setText(qs(backupFieldPanel(e)));
}

void frmSelectHarvested::PreviewHarvestedField(const BackupListEntry& backup) {
    const auto copy = readBackup(ctx, backup);
    if (!copy) {
        // Gone, damaged or changed since the list was made (and said so): nothing is picked.
        SelectedBackup.reset();
        SelectedBackupPath.clear();
        showFirstText();
        return;
    }
    PreviewText = harvestedPreviewText(*copy, ctx.state.EnglishUnits);
    txtData->setPlainText(boxText(PreviewText));
    statusPanels[1]->setText(qs(backupPlantedPanel(*copy)));
}

void frmSelectHarvested::cmdOK_Click() {
    if (!SelectedBackup) {
        ctx.messages.show(kFirstText, "Pelvane");
        ComboDField->setFocus();
        return;
    }
    // A report that was not printed (the print dialog cancelled, a printer failure, a backup that can
    // no longer be read) leaves the window open for another try.
    if (PrintHarvestedReport(ctx, *SelectedBackup)) screens().unload(kName);
}

void frmSelectHarvested::cmdCancel_Click() {
    ctx.state.DialogCancelled = true;
    screens().unload(kName);
}

}  // namespace pelvane
