#include "reports/screens/frmFieldHistory.h"

#include <QDate>
#include <QLocale>
#include <QResizeEvent>

#include "fields/field_line.h"
#include "fields/screens/frmField.h"
#include "platform/qt/qt_screens.h"
#include "platform/qt/widgets.h"
#include "platform/qt/window_print.h"
#include "reports/field_copy.h"
#include "reports/field_history.h"

namespace pelvane {
namespace {

constexpr const char* kSelectMessage = "Please select or initialize a field before choosing this option";
constexpr const char* kInformationTitle = "Information Message";

// The design's client area and the strip under the table that holds the note and the buttons.
constexpr int kDesignHeight = 460;
constexpr int kTableTop = 104;
constexpr int kBottomStrip = 43;

QLabel* label(QWidget* parent, const char* name, const QString& text, const QFont& font, QRect place,
              Qt::Alignment align = Qt::AlignLeft | Qt::AlignVCenter) {
    QLabel* l = namedLabel(parent, name, text, font);
    l->setGeometry(place);
    l->setAlignment(align);
    return l;
}

QLineEdit* box(QWidget* parent, const char* name, const QFont& font, QRect place, bool centred) {
    auto* b = new QLineEdit(parent);
    b->setObjectName(name);
    b->setFont(font);
    b->setGeometry(place);
    if (centred) b->setAlignment(Qt::AlignCenter);
    return b;
}

// A caption that stands right of its box keeps its right edge and grows to the left until its text
// fits; where that would leave the window, the box moves right instead.
void fitCaption(QLabel* l, QLineEdit* b) {
    const int needed = l->sizeHint().width() + 4;
    if (l->sizeHint().height() > l->height()) l->resize(l->width(), l->sizeHint().height());
    if (needed <= l->width()) return;
    QRect place = l->geometry();
    place.setLeft(place.right() - needed + 1);
    if (place.left() < 8) {
        place.moveLeft(8);
        if (b && b->x() < place.right() + 6) b->move(place.right() + 6, b->y());
    }
    l->setGeometry(place);
}

QPushButton* button(QWidget* parent, const char* name, const QString& caption, const QColor& colour,
                    QRect place) {
    QPushButton* b = namedButton(parent, name, caption, fontOf("MS Sans Serif", 8.25, true));
    b->setGeometry(place);
    setButtonColour(b, colour.name());
    return b;
}

// Where the boxes and labels above the table stand in each kind of window (twips).
struct Places {
    int width;
    QColor background;
    QRect label1, pDate, label3, irrAmnt, label2, iDate, date;
    QRect label5, cutDate;  // hay only
    int tableWidth;
    QRect print, printAll, exit;
};

Places placesOf(FieldKind kind) {
    if (kind == FieldKind::Hay) {
        return {11310 / 15,
                kWorkingGreen,
                twips(3780, 210, 1455, 255),
                twips(5280, 180, 1095, 300),
                twips(6600, 240, 2475, 225),
                twips(9120, 180, 1335, 285),
                twips(6840, 540, 2235, 225),
                twips(9120, 510, 1335, 285),
                twips(240, 720, 2295, 225),
                twips(3240, 540, 2055, 225),
                twips(5280, 510, 1095, 285),
                10755 / 15,
                twips(8160, 6420, 975, 315),
                {},
                twips(9660, 6420, 1215, 315)};
    }
    return {10890 / 15,
            QColor(224, 224, 224),
            twips(240, 540, 1215, 255),
            twips(1200, 510, 975, 300),
            twips(4080, 210, 2475, 225),
            twips(6660, 150, 1395, 285),
            twips(4320, 510, 2235, 225),
            twips(6660, 480, 1395, 285),
            twips(8640, 180, 1995, 225),
            {},
            {},
            10515 / 15,
            twips(5580, 6420, 1215, 315),
            twips(7020, 6420, 1695, 315),
            twips(9000, 6420, 1155, 315)};
}

}  // namespace

FieldHistoryWindow::FieldHistoryWindow(Context& c, const char* name, FieldKind k) : Form(c, name), kind(k) {
    const bool hay = kind == FieldKind::Hay;
    const Places p = placesOf(kind);
    setWindowTitle(hay ? "Hay Field History" : "Field History");
    setGround(this, p.background);
    // Restored a little wider than designed, so that the last column stands clear of the scroll bar.
    resize(p.width + 40, kDesignHeight);
    setMinimumSize(p.width, kDesignHeight);

    buildUpperPart();
    buildHeadings();
    buildLowerPart();
    connectControls();
}

void FieldHistoryWindow::buildUpperPart() {
    const bool hay = kind == FieldKind::Hay;
    const Places p = placesOf(kind);
    const QFont identity = fontOf("Arial", 9.75, true);
    const QFont boxFont = fontOf("Arial", 9, true);
    const QFont caption = fontOf("Arial", 8.25);
    txtID = box(this, "txtID", identity, twips(240, 150, 855, 315), true);
    txtCropName = box(this, "txtCropName", identity, twips(1200, 150, 1935, 315), true);
    // Room for the whole stored ID (ten characters) and crop name (thirteen).
    const int letter = txtID->fontMetrics().averageCharWidth();
    txtID->resize(std::max(txtID->width(), 11 * letter + 8), txtID->height());
    txtCropName->setGeometry(std::max(txtCropName->x(), txtID->geometry().right() + 8), txtCropName->y(),
                             std::max(txtCropName->width(), 14 * letter + 8), txtCropName->height());
    txtID->setAccessibleName("Field ID");
    txtCropName->setAccessibleName("Crop");
    const Qt::Alignment right = Qt::AlignRight | Qt::AlignVCenter;
    Label1 = label(this, "Label1", hay ? "Growth Onset Date:" : "Planting Date:", caption, p.label1, right);
    txtPDate = box(this, "txtPDate", boxFont, p.pDate, true);
    nameByTitle(txtPDate, Label1);
    if (hay) {
        Label5 = label(this, "Label5", "Next Predicted Cutting Date:", caption, p.label5, right);
        txtCutDate = box(this, "txtCutDate", boxFont, p.cutDate, true);
        nameByTitle(txtCutDate, Label5);
    }
    Label3 = label(this, "Label3", "Next Suggested Irrigation Amount:", caption, p.label3, right);
    txtIrrAmnt = box(this, "txtIrrAmnt", boxFont, p.irrAmnt, hay);
    nameByTitle(txtIrrAmnt, Label3);
    Label2 = label(this, "Label2", "Next Suggested Irrigation Date:", caption, p.label2, right);
    txtIDate = box(this, "txtIDate", boxFont, p.iDate, hay);
    nameByTitle(txtIDate, Label2);
    lblDate = label(this, "lblDate", hay ? "" : "Today is:", fontOf("Arial", 9.75, true), p.date, right);
    for (auto [l, b] : std::initializer_list<std::pair<QLabel*, QLineEdit*>>{{Label1, txtPDate},
                                                                             {Label5, txtCutDate},
                                                                             {Label3, txtIrrAmnt},
                                                                             {Label2, txtIDate},
                                                                             {lblDate, nullptr}})
        if (l) fitCaption(l, b);
    if (hay && txtCropName->geometry().right() > Label1->x() - 12)
        txtCropName->resize(Label1->x() - 12 - txtCropName->x(), txtCropName->height());
    if (!hay && txtPDate->x() < txtCropName->x()) {
        // The planting date under the crop name, its caption right of the ID.
        txtPDate->move(txtCropName->x(), txtPDate->y());
        Label1->setGeometry(8, Label1->y(), txtPDate->x() - 14, Label1->height());
    }
    if (hay) setTextColour(lblDate, QColor(192, 0, 0));
}

void FieldHistoryWindow::buildHeadings() {
    // The headings stand over the columns of the table, two lines high.
    const auto headings = historyHeadings(kind, ctx.state.EnglishUnits);
    for (std::size_t i = 0; i < headings.size(); ++i) {
        const HistoryHeading& h = headings[i];
        const int width = h.index == 15 ? 375 : 555;
        QLabel* l =
            label(this, ("lblHd_" + std::to_string(h.index)).c_str(), h.caption, fontOf("Arial", 9.75, true),
                  twips(h.left, 1080, width, 465), Qt::AlignLeft | Qt::AlignBottom);
        l->setWordWrap(true);
        // Two lines of the face found, grown upward so the heading still stands on its column.
        if (const int tall = l->heightForWidth(l->width()); tall > l->height())
            l->setGeometry(l->x(), l->geometry().bottom() + 1 - tall, l->width(), tall);
        lblHd[std::size_t(h.index)] = l;
    }
}

void FieldHistoryWindow::buildLowerPart() {
    const bool hay = kind == FieldKind::Hay;
    const Places p = placesOf(kind);
    txtData = new QPlainTextEdit(this);
    txtData->setObjectName("txtData");
    txtData->setAccessibleName(hay ? "Hay field history" : "Field history");
    txtData->setFont(fontOf("Arial", 9));
    txtData->setLineWrapMode(QPlainTextEdit::NoWrap);
    txtData->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    txtData->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    txtData->setReadOnly(true);
    // The classic edit box's tab stops: every eight average characters.
    txtData->setTabStopDistance(8 * txtData->fontMetrics().averageCharWidth());
    txtData->setGeometry(16, kTableTop, p.tableWidth, kDesignHeight - kTableTop - kBottomStrip);

    Label4 = label(this, "Label4", "If excess water exists, Depl.% will be \"FULL\"",
                   fontOf("Arial", 9, true), twips(240, 6390, 5175, 225));
    const QColor buttonColour(192, 255, 255);
    cmdPrint = button(this, "cmdPrint", hay ? "PRINT" : "Print Screen", buttonColour, p.print);
    if (!hay) cmdPrintAll = button(this, "cmdPrintAll", "Print Field History", buttonColour, p.printAll);
    Cmd_Exit = button(this, "Cmd_Exit", "<-GO BACK", QColor(255, 255, 128), p.exit);
    // Each button as wide as its caption in the face found, the row kept apart from left to right.
    int rowEnd = 0;
    for (QPushButton* b : {cmdPrint, cmdPrintAll, Cmd_Exit}) {
        if (!b) continue;
        const int needs = b->fontMetrics().size(Qt::TextShowMnemonic, b->text()).width() + 16;
        b->setGeometry(std::max(b->x(), rowEnd + 8), b->y(), std::max(b->width(), needs), b->height());
        rowEnd = b->geometry().right();
    }
}

void FieldHistoryWindow::connectControls() {
    connect(cmdPrint, &QPushButton::clicked, this, &FieldHistoryWindow::cmdPrint_Click);
    connect(Cmd_Exit, &QPushButton::clicked, this, &FieldHistoryWindow::Cmd_Exit_Click);
}

void FieldHistoryWindow::resizeEvent(QResizeEvent* event) {
    Form::resizeEvent(event);
    // The table takes the room of the maximised window; the note and the buttons stay under it.
    const int h = height();
    txtData->setGeometry(16, kTableTop, std::max(width() - 32, 100),
                         std::max(h - kTableTop - kBottomStrip, 60));
    const int shift = h - kDesignHeight;
    Label4->move(Label4->x(), twips(240, 6390, 0, 0).y() + shift);
    for (QPushButton* b : {cmdPrint, cmdPrintAll, Cmd_Exit})
        if (b) b->move(b->x(), twips(0, 6420, 0, 0).y() + shift);
}

void FieldHistoryWindow::Form_Load() {
    centre(this);
    setWindowState(windowState() | Qt::WindowMaximized);
    const CalendarDate today = ctx.clock.systemDate();
    lblDate->setText("Today is " +
                     QLocale().toString(QDate(today.year, today.month, today.day), QLocale::ShortFormat));
    fitCaption(lblDate, nullptr);
    setWindowTitle((kind == FieldKind::Hay ? "Hayfield History, Pelvane " : "Field History, Pelvane ") +
                   qs(ctx.state.VersionText));
    Cmd_Exit->setFocus();
}

void FieldHistoryWindow::setHeadings(bool english) {
    for (const HistoryHeading& h : historyHeadings(kind, english))
        if (QLabel* l = lblHd[std::size_t(h.index)]) l->setText(h.caption);
}

void FieldHistoryWindow::emptyBoxes() {
    for (QLineEdit* b : {txtID, txtCropName, txtPDate, txtIrrAmnt, txtIDate, txtCutDate})
        if (b) b->clear();
    txtData->clear();
}

void FieldHistoryWindow::frmHistory_Init() {
    auto& st = ctx.state;
    const int slot = st.CurrentField;
    if (st.FieldCount == 0 || slot == 0 || slot > st.FieldCount || slot > kFieldSlots) {
        ctx.messages.show(kSelectMessage, kInformationTitle);
        hide();
        return;
    }
    txtData->setPlainText(boxText(historyWaitText()));
    // From the start day; the field's own copies, so the current-field state stays as the selection
    // left it.
    auto field = readFieldCopy(ctx, slot, kind, 0);
    if (!field) {
        // The reader has said why; nothing of the field can be shown.
        emptyBoxes();
        return;
    }
    const bool english = st.EnglishUnits;
    const std::string table = historyScreenTable(*field, english);
    const HistoryBoxes boxes = historyBoxes(*field, st.FieldSummaries[std::size_t(slot)], english);
    txtCropName->setText(qs(boxes.crop));
    txtID->setText(qs(boxes.id));
    txtPDate->setText(qs(boxes.startDate));
    setHeadings(english);
    if (txtCutDate) txtCutDate->setText(qs(boxes.cutDate));
    txtIDate->setText(qs(boxes.irrigationDate));
    txtIrrAmnt->setText(qs(boxes.irrigationAmount));
    // Rows end in CR LF; the box breaks lines at the LF alone.
    txtData->setPlainText(boxText(table));
    if (kind == FieldKind::Ordinary) setWindowTitle(qs(fieldLine(st)));
}

void FieldHistoryWindow::Cmd_Exit_Click() {
    screens().unload(objectName().toStdString());
}

void FieldHistoryWindow::cmdPrint_Click() {
    printWindow(ctx, *this);
}

frmFieldHistory::frmFieldHistory(Context& c) : FieldHistoryWindow(c, kName, FieldKind::Ordinary) {
    connect(cmdPrintAll, &QPushButton::clicked, this, &frmFieldHistory::cmdPrintAll_Click);
}

void frmFieldHistory::cmdPrintAll_Click() {
    // The Field Options screen checks the selection and prints; once it is closed, no field is selected.
    if (auto* options = qobject_cast<frmField*>(screens().loadedForm(frmField::kName)))
        options->m_prt_print_Click();
    else
        ctx.messages.show(kSelectMessage, kInformationTitle);
}

}  // namespace pelvane
