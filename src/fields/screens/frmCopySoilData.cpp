/*
 * Offers two lists, one filled from the field table in memory and one from a new scan of the
 * backup files, with the click handlers showing one and hiding the other. A pick in either ends in
 * PreviewSoilData, which reads the file, keeps the result in previewed and renders it as text.
 * cmdSelect_Click later copies that stored result, without reading the file again. PreviewShown
 * and PreviewSelected tell cmdOK_Click whether to ask about a preview that was not taken.
 * Form_Load has to run before use: it resets this state and fills the first list.
 */
#include "fields/screens/frmCopySoilData.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QVBoxLayout>

#include "core/calendar.h"
#include "core/context.h"
#include "core/status_files.h"
#include "fields/entry_text.h"
#include "fields/screens/frmLoadField.h"
#include "platform/qt/qt_screens.h"
#include "platform/qt/widgets.h"
#include "platform/qt/window_print.h"

namespace pelvane {
namespace {

QComboBox* fieldList(QWidget* parent, const char* name, QLabel* title) {
    auto* c = new QComboBox(parent);
    c->setObjectName(name);
    c->setEditable(true);
    // Text typed into the editable box does not become an item, so the items remain those put in
    // by ListFields and ListDFields, each with its number as item data.
    c->setInsertPolicy(QComboBox::NoInsert);
    c->setMinimumWidth(300);
    nameByTitle(c, title);
    return c;
}

}  // namespace

frmCopySoilData::frmCopySoilData(Context& c) : Form(c, kName) {
    setWindowTitle("Copy Soil & Water Data");
    resize(720, 560);

    cmdPreview = namedButton(this, "cmdPreview", "Preview Current Fields");
    cmdDeleted = namedButton(this, "cmdDeleted", "Preview Harvested/ Deleted Fields");
    lblField = namedLabel(this, "lblField", "Current Fields", fontOf("Arial", 10, true));
    ComboField = fieldList(this, "ComboField", lblField);
    ComboDField = fieldList(this, "ComboDField", lblField);
    Label1 = namedLabel(this, "Label1", "PREVIEW SCREEN", fontOf("Arial", 12, true));
    txtData = new QPlainTextEdit(this);
    txtData->setObjectName("txtData");
    txtData->setReadOnly(true);
    txtData->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    txtData->setFont(fontOf("Courier New", 10));
    // A tab stop is 16 spaces wide, so in this fixed-pitch font tabs land on columns 16, 32 and so
    // on. The width is measured from the font, so this has to follow setFont.
    txtData->setTabStopDistance(QFontMetricsF(txtData->font()).horizontalAdvance(' ') * 16);
    nameByTitle(txtData, Label1);
    lblSelect = namedLabel(this, "lblSelect", "Click on 'Select' to copy previewed data to your new field.");
    lblSelect->setWordWrap(true);
    cmdSelect = namedButton(this, "cmdSelect", "Select", fontOf("Arial", 10, true));
    cmdPrint = namedButton(this, "cmdPrint", "Print");
    cmdCancel = namedButton(this, "cmdCancel", "CANCEL");
    cmdOK = namedButton(this, "cmdOK", "OK", fontOf("Arial", 10, true));
    setButtonColour(cmdOK, "rgb(255, 255, 128)");
    StatusBar1 = makeStatusBar(this, {{"Field & ID", 2}, {"Plant Date"}}, statusPanels.data());

    auto* left = new QVBoxLayout;
    left->setSpacing(10);
    left->addWidget(cmdPreview);
    left->addWidget(cmdDeleted);
    left->addSpacing(12);
    left->addWidget(lblField);
    left->addWidget(ComboField);
    left->addWidget(ComboDField);
    left->addSpacing(12);
    left->addWidget(lblSelect);
    left->addWidget(cmdSelect, 0, Qt::AlignLeft);
    left->addStretch();
    auto* buttons = new QHBoxLayout;
    for (QPushButton* b : {cmdPrint, cmdCancel, cmdOK}) buttons->addWidget(b);
    left->addLayout(buttons);

    auto* right = new QVBoxLayout;
    right->addWidget(Label1, 0, Qt::AlignHCenter);
    right->addWidget(txtData, 1);

    auto* body = new QHBoxLayout;
    body->setContentsMargins(16, 16, 16, 12);
    body->setSpacing(20);
    body->addLayout(left, 0);
    body->addLayout(right, 1);
    layOutWindow(this, body, StatusBar1);

    connect(cmdPreview, &QPushButton::clicked, this, &frmCopySoilData::cmdPreview_Click);
    connect(cmdDeleted, &QPushButton::clicked, this, &frmCopySoilData::cmdDeleted_Click);
    // The activated signal comes from a choice by the user and not from clear() or
    // setCurrentIndex(), so refilling a list starts no preview.
    connect(ComboField, &QComboBox::activated, this, [this] { ComboField_Click(); });
    connect(ComboDField, &QComboBox::activated, this, [this] { ComboDField_Click(); });
    connect(cmdSelect, &QPushButton::clicked, this, &frmCopySoilData::cmdSelect_Click);
    connect(cmdOK, &QPushButton::clicked, this, &frmCopySoilData::cmdOK_Click);
    connect(cmdCancel, &QPushButton::clicked, this, &frmCopySoilData::cmdCancel_Click);
    connect(cmdPrint, &QPushButton::clicked, this, &frmCopySoilData::cmdPrint_Click);
}

void frmCopySoilData::warn(const std::string& text) {
    ctx.messages.show(text, "Warning", Buttons::Ok, Icon::None);
}

void frmCopySoilData::Form_Load() {
    setWindowState(windowState() | Qt::WindowMaximized);
    // Select stays hidden until PreviewSoilData has read a file successfully.
    cmdSelect->hide();
    txtData->clear();
    previewed.reset();
    PreviewShown = false;
    PreviewSelected = false;
    ctx.state.CopiedSoil = false;
    // The first list follows the choice in the set-up form. If that form is not found or
    // Opt_current is unchecked, the backups are listed.
    auto* setUp = qobject_cast<frmLoadField*>(screens().loadedForm(frmLoadField::kName));
    if (setUp && setUp->Opt_current->isChecked())
        cmdPreview_Click();
    else
        cmdDeleted_Click();
}

void frmCopySoilData::cmdPreview_Click() {
    ComboField->show();
    ComboDField->hide();
    lblField->show();
    lblField->setText("Current Fields");
    // Comes last because ListFields hides the list and its label again when there are no fields.
    ListFields();
}

void frmCopySoilData::ListFields() {
    const auto& st = ctx.state;
    if (st.FieldCount == 0) {
        ComboField->hide();
        lblField->hide();
        warn("No current fields!");
        return;
    }
    ComboField->clear();
    // Slots count from 1, and both limits hold so that the table is not read past its end. The
    // slot travels as item data, so the click handler need not rely on row numbers.
    for (int i = 1; i <= st.FieldCount && i <= kFieldSlots; ++i)
        ComboField->addItem(
            qs(st.FieldSummaries[i].FieldId.trimmed() + "  -  " + st.FieldSummaries[i].CropName.text()), i);
    // Qt makes the first item added to an empty list current; -1 undoes that, so no field looks
    // picked before the user picks one.
    ComboField->setCurrentIndex(-1);
}

void frmCopySoilData::cmdDeleted_Click() {
    // The folder is looked at afresh on every click; files that are no sound field file are skipped.
    backups = listFieldBackups(ctx.folder());
    ComboDField->show();
    ComboField->hide();
    lblField->show();
    lblField->setText("Deleted Fields");
    ListDFields();
}

void frmCopySoilData::ListDFields() {
    if (backups.empty()) {
        ComboDField->hide();
        lblField->hide();
        warn("No deleted fields found on disk!");
        return;
    }
    ComboDField->clear();
    // The stored number is the position plus one: backups[0] is stored as 1 and ComboDField_Click
    // subtracts the one again. An item without data reads as 0 and is refused there.
    for (std::size_t i = 0; i < backups.size(); ++i)
        ComboDField->addItem(qs(trimBlanks(backups[i].idText) + "  -  " + backups[i].cropText), int(i + 1));
    ComboDField->setCurrentIndex(-1);
}

void frmCopySoilData::ComboField_Click() {
    const int index = ComboField->currentIndex();
    if (index < 0) return;
    const int slot = ComboField->itemData(index).toInt();
    // The slot is checked against the table as it stands now, not as it was when the list was
    // filled.
    if (slot < 1 || slot > ctx.state.FieldCount) return;
    const FieldSummary& s = ctx.state.FieldSummaries[slot];
    PreviewSoilData(fieldFileName(slot));
    statusPanels[0]->setText(qs("Field=" + s.CropName.trimmed() + "  ID=" + s.FieldId.trimmed()));
}

void frmCopySoilData::ComboDField_Click() {
    const int index = ComboDField->currentIndex();
    if (index < 0) return;
    const int k = ComboDField->itemData(index).toInt();
    if (k < 1 || std::size_t(k) > backups.size()) return;
    const FieldBackup& b = backups[std::size_t(k) - 1];
    PreviewSoilData(b.fileName);
    statusPanels[0]->setText(qs("Field=" + trimBlanks(b.cropText) + "  ID=" + trimBlanks(b.idText)));
}

void frmCopySoilData::PreviewSoilData(const std::string& fileName) {
    auto soil = readSoilPreview(ctx.folder(), fileName);
    if (!soil) {
        // Changed or removed since it was listed.
        ctx.messages.show("The file " + fileName + " is not a sound field file; its soil data cannot be shown.",
                          "Warning", Buttons::Ok, Icon::None);
        return;
    }
    // Replaced only after a successful read. A failed one returns above and leaves the earlier
    // text and the earlier data together, so Select still copies what is on view.
    previewed = std::move(soil);
    txtData->setPlainText(qs(soilPreviewText(*previewed, ctx.state.EnglishUnits)));
    PreviewShown = true;
    cmdSelect->show();
    statusPanels[1]->setText(qs(" Planted: " + FormatDayShort(previewed->startDay)));
}

void frmCopySoilData::cmdSelect_Click() {
    if (txtData->toPlainText().isEmpty() || !previewed) {
        ctx.messages.show("Please click on a crop to preview it first!", {}, Buttons::Ok, Icon::None);
        return;
    }
    // The window stays open after Select. The flag only spares the user the question in
    // cmdOK_Click.
    PreviewSelected = true;
    copySoil(ctx.state, *previewed);
}

void frmCopySoilData::cmdOK_Click() {
    // The question is asked only for a preview that was not selected. The copying has to be done
    // before unload, since it needs previewed, which belongs to this form.
    if (PreviewShown && !PreviewSelected &&
        ctx.messages.show("Do you wish to select the Previewed Soil & Water Data?", "Confirm Data",
                          Buttons::YesNo, Icon::None) == Answer::Yes)
        cmdSelect_Click();
    screens().unload(kName);
}

void frmCopySoilData::cmdCancel_Click() {
    screens().unload(kName);
}

void frmCopySoilData::cmdPrint_Click() {
    printWindow(ctx, *this);
}

}  // namespace pelvane
