#include "fields/screens/frmCap.h"

#include <QDate>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLocale>
#include <QScreen>
#include <QVBoxLayout>

#include "core/numeric.h"
#include "engine/update_field.h"
#include "fields/entry_text.h"
#include "fields/field_line.h"
#include "fields/screens/frmField.h"
#include "platform/qt/qt_screens.h"
#include "platform/qt/widgets.h"
#include "platform/qt/window_print.h"

namespace pelvane {
namespace {

QPushButton* button(QWidget* parent, const char* name, const QString& caption, const QString& colour) {
    QPushButton* b = namedButton(parent, name, caption, fontOf("Arial", 9, true));
    b->setMinimumWidth(90);
    if (!colour.isEmpty()) setButtonColour(b, colour);
    return b;
}

}  // namespace

frmCap::frmCap(Context& c) : Form(c, kName) {
    setWindowTitle("Water Holding Capacity & Content");
    setGround(this, QColor(192, 255, 192));

    lblDate = namedLabel(this, "lblDate", {}, fontOf("Arial", 9, true));
    lblDate->setAlignment(Qt::AlignRight);
    setTextColour(lblDate, QColor(128, 0, 0));
    Label1 = namedLabel(this, "Label1", "Enter depth interval of root zones:", fontOf("Arial", 9, true));
    txtDepth = new QLineEdit(this);
    txtDepth->setObjectName("txtDepth");
    txtDepth->setMaximumWidth(80);
    Label1->setBuddy(txtDepth);
    txtDepth->setAccessibleName(Label1->text());
    cmdDepth = button(this, "cmdDepth", "OK", "rgb(192, 192, 0)");
    cmdDepth->setMinimumWidth(50);
    cmdDepth->setAccessibleName("Accept the depth interval");
    lblEnter = namedLabel(this, "lblEnter", {}, fontOf("Arial", 9.75));
    lblEnter2 = namedLabel(this, "lblEnter2", {}, fontOf("Arial", 9.75));
    for (QLabel* l : {lblEnter, lblEnter2}) setTextColour(l, QColor(192, 0, 0));
    Label2[1] = namedLabel(this, "Label2_1", "Available Water Capacity -", fontOf("Arial", 9.75, true));
    Label2[0] = namedLabel(this, "Label2_0", "Initial Water Content -", fontOf("Arial", 9.75, true));

    auto* zones = new QGridLayout;
    zones->setHorizontalSpacing(10);
    zones->setVerticalSpacing(3);
    zones->addWidget(Label2[1], 0, 0, 1, 2);
    zones->addWidget(Label2[0], 0, 3, 1, 2);
    for (int i = 0; i < kFixedZones; ++i) {
        const QString n = QString::number(i);
        lblCapacity[i] = namedLabel(this, "lblCapacity_" + n, {}, fontOf("Arial", 8.25, true));
        lblContent[i] = namedLabel(this, "lblContent_" + n, {}, fontOf("Arial", 8.25, true));
        txtcap[i] = new QLineEdit(this);
        txtcap[i]->setObjectName("txtcap_" + n);
        txtcon[i] = new QLineEdit(this);
        txtcon[i]->setObjectName("txtcon_" + n);
        for (QLineEdit* b : {txtcap[i], txtcon[i]}) {
            b->setAlignment(Qt::AlignRight);
            b->setFixedWidth(60);
        }
        lblCapacity[i]->setBuddy(txtcap[i]);
        lblContent[i]->setBuddy(txtcon[i]);
        zones->addWidget(lblCapacity[i], i + 1, 0, Qt::AlignRight);
        zones->addWidget(txtcap[i], i + 1, 1);
        zones->addWidget(lblContent[i], i + 1, 3, Qt::AlignRight);
        zones->addWidget(txtcon[i], i + 1, 4);
    }
    zones->setColumnMinimumWidth(2, 24);
    zones->setColumnStretch(5, 1);

    lblMaximum = namedLabel(this, "lblMaximum", {}, fontOf("Arial", 9, true));
    cmdCancel = button(this, "cmdCancel", "Cancel", "rgb(255, 192, 192)");
    cmdPrint = button(this, "cmdPrint", "Print Form", {});
    cmdReset = button(this, "cmdReset", "Reset Form", {});
    cmdOK = button(this, "cmdOK", "OK", "rgb(255, 255, 128)");
    cmdOK->setFont(fontOf("Arial", 9.75, true));
    // The window's picture as it stands goes to the printer.
    connect(cmdPrint, &QPushButton::clicked, this, [this] { printWindow(this->ctx, *this); });

    auto* intervalRow = new QHBoxLayout;
    intervalRow->addWidget(Label1);
    intervalRow->addWidget(txtDepth);
    intervalRow->addWidget(cmdDepth);
    intervalRow->addStretch();
    intervalRow->addWidget(lblDate, 0, Qt::AlignTop);

    auto* buttons = new QHBoxLayout;
    for (QPushButton* b : {cmdCancel, cmdPrint, cmdReset, cmdOK}) buttons->addWidget(b);
    buttons->addStretch();

    auto* body = new QVBoxLayout;
    body->setContentsMargins(28, 14, 28, 10);
    body->setSpacing(6);
    body->addLayout(intervalRow);
    body->addWidget(lblEnter);
    body->addWidget(lblEnter2);
    body->addSpacing(10);
    body->addLayout(zones);
    body->addSpacing(10);
    body->addWidget(lblMaximum);
    body->addLayout(buttons);
    body->addStretch();

    StatusBar1 = makeStatusBar(this, {{}, {}, {}}, statusPanels.data());
    layOutWindow(this, body, StatusBar1);
    resize(560, 480);

    connect(cmdDepth, &QPushButton::clicked, this, &frmCap::cmdDepth_Click);
    connect(cmdOK, &QPushButton::clicked, this, &frmCap::cmdOK_Click);
    connect(cmdCancel, &QPushButton::clicked, this, &frmCap::cmdCancel_Click);
    connect(cmdReset, &QPushButton::clicked, this, &frmCap::cmdReset_Click);
}

float frmCap::rootDepth() const {
    const auto& st = ctx.state;
    return st.currentHeader().MaxRootDepth;
}

void frmCap::showZone(int i, bool shown) {
    for (QWidget* w : std::initializer_list<QWidget*>{lblCapacity[i], txtcap[i], lblContent[i], txtcon[i]})
        w->setVisible(shown);
}

void frmCap::Form_Load() {
    setWindowState(windowState() | Qt::WindowMaximized);
    prepare();
}

void frmCap::prepare() {
    auto& st = ctx.state;
    const bool english = st.EnglishUnits;
    centre(this);
    const CalendarDate today = ctx.clock.systemDate();
    lblDate->setText("Today is " +
                     QLocale().toString(QDate(today.year, today.month, today.day), QLocale::ShortFormat));

    cmdOK->hide();
    cmdDepth->show();
    txtDepth->clear();
    txtDepth->setReadOnly(false);
    for (int i = 0; i < kFixedZones; ++i) {
        lblCapacity[i]->setText("Capacity for zone " + QString::number(i + 1) + ":");
        lblContent[i]->setText("Content for zone " + QString::number(i + 1) + ":");
        txtcap[i]->clear();
        txtcon[i]->clear();
        showZone(i, false);
    }
    if (st.CopiedSoil) {
        ctx.messages.show("Using copied data", "Pelvane", Buttons::Ok, Icon::None);
        txtDepth->setText(qs(copiedIntervalText(st.CopiedContentInterval, english)));
        const int rows = std::clamp<int>(st.CopiedLastCapacityLayer + 1, 1, kFixedZones);
        for (int i = 0; i < rows; ++i) {
            showZone(i, true);
            if (std::size_t(i) < st.CopiedCapacity.size())
                txtcap[i]->setText(qs(copiedPerLayerText(st.CopiedCapacity[i], english)));
            if (std::size_t(i) < st.CopiedContent.size())
                txtcon[i]->setText(qs(copiedPerLayerText(st.CopiedContent[i], english)));
        }
    }
    auto prompts = fixedPrompts(english);
    lblEnter->setText(qs(prompts[0]));
    lblEnter2->setText(qs(prompts[1]));
    MinInterval = minInterval(rootDepth(), english);
    MaxInterval = maxInterval(english);
    lblMaximum->setText(
        qs(fixedMaxRootLabel(st.FieldSummaries[st.CurrentField].CropName.trimmed(), rootDepth(), english)));

    auto panels = fieldStatusPanels(st);
    for (int i = 0; i < 3; ++i) statusPanels[i]->setText(qs(panels[i]));
    setWindowTitle(qs(fieldLine(st)));
    for (int i = 0; i < kFixedZones; ++i) {
        txtcap[i]->setAccessibleName(lblCapacity[i]->text());
        txtcon[i]->setAccessibleName(lblContent[i]->text());
    }
    txtDepth->setFocus();
}

void frmCap::Form_Unload(bool&) {
    // Cancel or the close box: back to the field information, with its entries; nothing is written.
}

void frmCap::cmdDepth_Click() {
    auto& st = ctx.state;
    const bool english = st.EnglishUnits;
    if (auto m = checkInterval(fromQ(txtDepth->text()), MinInterval, MaxInterval)) {
        ctx.messages.show(m->text, m->title, Buttons::Ok, Icon::None);
        txtDepth->setFocus();
        txtDepth->selectAll();
        return;
    }
    cmdDepth->hide();
    cmdOK->show();
    // The interval stands from here on; only Reset Form takes it back.
    txtDepth->setReadOnly(true);
    const float interval = intervalToMetres(*readNumber(fromQ(txtDepth->text())), english);
    const SharedHeader header = st.currentHeader();
    float& capacityInterval = header.CapacityInterval;
    float& contentInterval = header.ContentInterval;
    capacityInterval = interval;
    contentInterval = interval;
    last_zone = lastZone(rootDepth(), contentInterval);
    header.LastCapacityLayer = header.LastContentLayer = static_cast<std::int16_t>(last_zone);
    for (int i = 0; i < kFixedZones; ++i) {
        showZone(i, i <= last_zone);
        if (i > last_zone) continue;
        auto labels = zoneLabels(i, capacityInterval, english);
        lblCapacity[i]->setText(qs(labels[0]));
        lblContent[i]->setText(qs(labels[1]));
        txtcap[i]->setAccessibleName(lblCapacity[i]->text());
        txtcon[i]->setAccessibleName(lblContent[i]->text());
    }
    txtcap[0]->setFocus();
}

void frmCap::cmdOK_Click() {
    auto& st = ctx.state;
    FixedSoilEntries e;
    e.capacityInterval = st.currentHeader().CapacityInterval;
    e.contentInterval = st.currentHeader().ContentInterval;
    e.lastZone = last_zone;
    for (int i = 0; i < kFixedZones; ++i) {
        e.capacity[i] = fromQ(txtcap[i]->text());
        e.content[i] = fromQ(txtcon[i]->text());
    }
    e.englishUnits = st.EnglishUnits;
    SoilOk r = checkFixedLayers(ctx.messages, e);
    if (r.stop != SoilOk::Stop::None) {
        QLineEdit* b = r.stop == SoilOk::Stop::Capacity ? txtcap[r.row] : txtcon[r.row];
        b->setFocus();
        b->selectAll();
        return;
    }
    if (!CreateFieldFile(ctx, r.soil, FieldCreation::NewField)) return;
    UpdateField(ctx);
    closingAfterOk = true;
    screens().unload("frmLoadField");
    screens().unload(kName);
    if (auto* field = qobject_cast<frmField*>(screens().loadedForm(frmField::kName))) {
        field->FieldInfo();
        field->ShowFieldData();
    }
}

void frmCap::cmdCancel_Click() {
    screens().unload(kName);
}

void frmCap::cmdReset_Click() {
    prepare();
}

}  // namespace pelvane
