/*
 * Shows a short summary of the current field: four captioned values on top, the next irrigation in
 * a coloured panel below, and buttons to print or go back. The constructor creates and lays out
 * the controls with placeholder text only. Form_Load places the window and names the field, and
 * frmFieldData_Init then takes finished strings from fieldSummaryTexts and puts them into the
 * boxes. Both go through showFieldIdentity, so the caption and status panels follow the field in
 * ctx.state. No handler here writes text from the boxes back to that state.
 */
#include "reports/screens/frmFieldData.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QScreen>
#include <QVBoxLayout>

#include "fields/field_line.h"
#include "platform/qt/qt_screens.h"
#include "platform/qt/widgets.h"
#include "platform/qt/window_print.h"
#include "reports/field_summary.h"
#include "reports/screens/prediction_panel.h"

namespace pelvane {
namespace {

// Right alignment makes each caption end next to its value box, whatever its length.
QLabel* title(QWidget* parent, const char* name, const QString& text) {
    QLabel* l = namedLabel(parent, name, text, fontOf("Arial", 9.75, true));
    l->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    return l;
}

// The label has to exist before its box, because nameByTitle ties the box to that caption.
QLineEdit* value(QWidget* parent, const char* name, QLabel* label, bool enabled) {
    auto* b = new QLineEdit(parent);
    b->setObjectName(name);
    b->setFont(fontOf("MS Sans Serif", 8.25, true));
    b->setEnabled(enabled);
    b->setMinimumWidth(170);
    // A disabled box here still shows a value to be read.
    QPalette p = b->palette();
    // These colours belong to the Disabled group alone, so an enabled box made by this helper
    // keeps the normal colours.
    p.setColor(QPalette::Disabled, QPalette::Text, QColor(20, 20, 20));
    p.setColor(QPalette::Disabled, QPalette::Base, QColor(244, 246, 240));
    b->setPalette(p);
    nameByTitle(b, label);
    return b;
}

}  // namespace

frmFieldData::frmFieldData(Context& c) : Form(c, kName) {
    setWindowTitle("FIELD IRRIGATION INFORMATION");
    setFont(fontOf("Tahoma", 8.25, false));
    setGround(this, kWorkingGreen);

    Label3 = title(this, "Label3", "Last Weather Data:");
    txtWeather = value(this, "txtWeather", Label3, false);
    Label4 = title(this, "Label4", "Water Depletion as of mm-dd-yy:");
    txtDeplete = value(this, "txtDeplete", Label4, false);
    lblEffic = title(this, "lblEffic", "Irrigation Efficiency:");
    txtEffic = value(this, "txtEffic", lblEffic, false);
    Label5 = title(this, "Label5", "Mng. Allowed Deficiency (MAD):");
    txtMAD = value(this, "txtMAD", Label5, false);

    shp_prediction = new Shape(this);
    shp_prediction->setObjectName("shp_prediction");
    // While this attribute is set, Qt delivers no mouse events to a widget or its children.
    // Clearing it keeps the two boxes inside the panel within reach of the mouse.
    shp_prediction->setAttribute(Qt::WA_TransparentForMouseEvents, false);
    shp_prediction->setFill(kPredictionGreen);
    shp_prediction->setBorder(1);
    lbl_next = new QLabel("Next Predicted Irrigation:", shp_prediction);
    lbl_next->setObjectName("lbl_next");
    lbl_amount = new QLabel("Suggested Irrigation Amount:", shp_prediction);
    lbl_amount->setObjectName("lbl_amount");
    for (QLabel* l : {lbl_next, lbl_amount}) {
        l->setFont(fontOf("MS Sans Serif", 8.25, true));
        l->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        setBackColour(l, kPredictionGreen);
    }
    txtIrrDate = value(shp_prediction, "txtIrrDate", lbl_next, true);
    txtIrrDate->setText("today");
    // The font changes before the width is measured below, so the minimum width fits the regular
    // face of this box and the bold face of txtIrrAmnt.
    txtIrrDate->setFont(fontOf("MS Sans Serif", 8.25, false));
    txtIrrAmnt = value(shp_prediction, "txtIrrAmnt", lbl_amount, true);
    // Room for the longest prediction, "Exceeded MAD: mm-dd-yy. Water TODAY!".
    for (QLineEdit* b : {txtIrrDate, txtIrrAmnt})
        b->setMinimumWidth(b->fontMetrics().horizontalAdvance("Exceeded MAD: 00-00-00. Water TODAY!") + 16);
    auto* prediction = new QGridLayout(shp_prediction);
    prediction->setContentsMargins(12, 10, 12, 10);
    prediction->addWidget(lbl_next, 0, 0);
    prediction->addWidget(txtIrrDate, 0, 1);
    prediction->addWidget(lbl_amount, 1, 0);
    prediction->addWidget(txtIrrAmnt, 1, 1);

    cmdPrint = namedButton(this, "cmdPrint", "PRINT");
    setButtonColour(cmdPrint, "rgb(192, 255, 255)");
    cmdExit = namedButton(this, "cmdExit", "<-GO BACK");
    setButtonColour(cmdExit, "rgb(255, 255, 192)");
    for (QPushButton* b : {cmdPrint, cmdExit}) {
        b->setFont(fontOf("Tahoma", 9, true));
        b->setMinimumSize(110, 30);
    }
    // The window's picture as it stands goes to the printer.
    connect(cmdPrint, &QPushButton::clicked, this, [this] { printWindow(this->ctx, *this); });

    Image1 = new QLabel(this);
    Image1->setObjectName("Image1");
    Image1->setPixmap(QPixmap(":/pelvane/pictures/button_weather.png"));
    Image2 = new QLabel(this);
    Image2->setObjectName("Image2");
    Image2->setPixmap(QPixmap(":/pelvane/pictures/title.png").scaledToWidth(120, Qt::SmoothTransformation));

    auto* values = new QGridLayout;
    values->setHorizontalSpacing(10);
    values->setVerticalSpacing(8);
    int row = 0;
    for (auto [l, b] : std::initializer_list<std::pair<QLabel*, QLineEdit*>>{
             {Label3, txtWeather}, {Label4, txtDeplete}, {lblEffic, txtEffic}, {Label5, txtMAD}}) {
        values->addWidget(l, row, 0);
        values->addWidget(b, row, 1);
        ++row;
    }
    // Column 2 holds no widget. Its stretch takes the spare width and pushes the picture in column
    // 3 to the right edge.
    values->setColumnStretch(2, 1);
    values->addWidget(Image1, 0, 3, 3, 1, Qt::AlignRight | Qt::AlignTop);

    auto* buttons = new QVBoxLayout;
    buttons->addWidget(cmdPrint);
    buttons->addWidget(cmdExit);
    auto* lower = new QHBoxLayout;
    lower->addWidget(shp_prediction, 1);
    lower->addSpacing(16);
    lower->addLayout(buttons);
    lower->addWidget(Image2, 0, Qt::AlignBottom);

    auto* body = new QVBoxLayout;
    body->setContentsMargins(24, 18, 24, 12);
    body->setSpacing(16);
    body->addLayout(values);
    body->addLayout(lower);
    // The closing stretch takes the spare height, so the rows stay together at the top of a
    // maximised window.
    body->addStretch();

    // The three entries match the size of statusPanels, whose elements showFieldIdentity uses by
    // index 0 to 2.
    StatusBar1 = makeStatusBar(this, {{}, {}, {}}, statusPanels.data());
    layOutWindow(this, body, StatusBar1);
    resize(620, 330);

    connect(cmdExit, &QPushButton::clicked, this, &frmFieldData::cmdExit_Click);
}

// Sets only the window's place and identity; the values come from frmFieldData_Init. Adding the
// maximised flag with OR keeps the other window state flags.
void frmFieldData::Form_Load() {
    centre(this);
    setWindowState(windowState() | Qt::WindowMaximized);
    showFieldIdentity();
    cmdExit->setFocus();
}

void frmFieldData::showFieldIdentity() {
    const auto& st = ctx.state;
    auto panels = fieldStatusPanels(st);
    for (int i = 0; i < 3; ++i) statusPanels[i]->setText(qs(panels[i]));
    setWindowTitle(qs(fieldLine(st)));
}

void frmFieldData::frmFieldData_Init() {
    // A summary left open is shown again for whichever field is current now.
    showFieldIdentity();
    FieldSummaryTexts t = fieldSummaryTexts(ctx.state);
    txtMAD->setText(qs(t.mad));
    txtEffic->setText(qs(t.efficiency));
    txtWeather->setText(qs(t.weather));
    Label4->setText(qs(t.depletionTitle));
    // The caption carries the day of the depletion, so the accessible name is taken from it after
    // the new text is set. Taken earlier, it would still hold the previous wording.
    txtDeplete->setAccessibleName(Label4->text());
    txtDeplete->setText(qs(t.depletion));
    // Starting from the box's own palette keeps its other colours; Text set without a group
    // applies to the active, inactive and disabled states alike.
    QPalette p = txtIrrDate->palette();
    p.setColor(QPalette::Text, QColor(0, 0, 192));
    txtIrrDate->setPalette(p);
    txtIrrDate->setText(qs(t.irrigationDate));
    txtIrrAmnt->setText(qs(t.irrigationAmount));
    // The two captions have a background of their own, so they are passed along with the panel to
    // be coloured with it.
    colourPrediction(*shp_prediction, *lbl_next, *lbl_amount, t.colour);
}

void frmFieldData::cmdExit_Click() {
    screens().unload(kName);
}

}  // namespace pelvane
