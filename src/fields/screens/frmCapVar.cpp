#include "fields/screens/frmCapVar.h"

#include <QHBoxLayout>
#include <QKeyEvent>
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

const QColor kRed(255, 0, 0);
const QColor kBlue(0, 0, 255);

QLabel* label(QWidget* parent, const QString& name, const QString& text, const QFont& font, QRect place) {
    QLabel* l = namedLabel(parent, name, text, font);
    l->setGeometry(place);
    return l;
}

// The width a label's text takes in the face the machine gives for its font.
int textWidth(const QLabel* l) {
    return QFontMetrics(l->font()).size(l->buddy() ? Qt::TextShowMnemonic : 0, l->text()).width() + 2;
}

// A label at least as wide as its text, keeping its place (and its design width when that is wider).
void widenToText(QLabel* l) {
    if (textWidth(l) > l->width()) l->resize(textWidth(l), l->height());
}

}  // namespace

frmCapVar::frmCapVar(Context& c) : Form(c, kName) {
    setWindowTitle("Water Holding Capacity & Content");
    setGround(this, kWorkingGreen);

    buildSheet();
    buildRows();
    buildLowerPart();

    StatusBar1 = makeStatusBar(this, {{}, {}, {}}, statusPanels.data());
    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    outer->addStretch();
    auto* middle = new QHBoxLayout;
    middle->addStretch();
    middle->addWidget(sheet);
    middle->addStretch();
    outer->addLayout(middle);
    outer->addStretch();
    outer->addWidget(StatusBar1);
    setStyleSheet(kStatusBarStyle);
    resize(540, 440);

    connectControls();
}

// The sheet the form is drawn on, with its prompts, boxes and headings.
void frmCapVar::buildSheet() {
    sheet = new QWidget(this);
    sheet->setObjectName("sheet");
    sheet->setFixedSize(508, 400);  // 7620 twips wide
    canvas = new RecordingCanvas(sheet);
    canvas->setObjectName("canvas");
    canvas->setAccessibleName("Soil layer thicknesses");
    canvas->setGeometry(0, 0, 508, 400);

    const QFont prompt = fontOf("Arial", 9.75);
    lblEnter = label(sheet, "lblEnter", {}, prompt, twips(180, 420, 7200, 255));
    lblEnter2 = label(sheet, "lblEnter2", {}, prompt, twips(180, 690, 7200, 255));
    setTextColour(lblEnter, QColor(192, 0, 0));
    setTextColour(lblEnter2, QColor(192, 0, 0));

    Shape3 = new Shape(sheet);
    Shape3->setObjectName("Shape3");
    Shape3->setGeometry(twips(120, 1230, 7395, 2235));
    Shape3->setFill(QColor(255, 255, 192));
    Shape3->setBorder(1);
    Shape2 = new Shape(sheet);
    Shape2->setObjectName("Shape2");
    Shape2->setGeometry(twips(2400, 1350, 2475, 2025));
    Shape2->setFill(QColor(192, 255, 255));
    Shape1 = new Shape(sheet);
    Shape1->setObjectName("Shape1");
    Shape1->setGeometry(twips(4980, 1350, 2475, 2025));
    Shape1->setFill(QColor(192, 255, 255));

    const QFont heading = fontOf("Arial", 9, true);
    Label2[2] = label(sheet, "Label2_2", "Soil Layer Thickness", heading, twips(240, 1350, 2160, 270));
    Label2[1] = label(sheet, "Label2_1", "Available Water Capacity", heading, twips(2430, 1350, 2445, 270));
    Label2[0] = label(sheet, "Label2_0", "Initial Soil Water Content", heading, twips(5010, 1350, 2445, 270));
    for (QLabel* l : Label2) l->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
}

// A row a layer: its thickness, capacity and content, each a label and a box.
void frmCapVar::buildRows() {
    const QFont rowFont = fontOf("Arial", 8, true);
    QFont boxFont = fontOf("Arial", 8);
    for (int i = 0; i < kVariableRows; ++i) {
        const QString n = QString::number(i);
        const QString layer = QString::number(i + 1);
        lblRootDepth[i] = label(sheet, "lblRootDepth_" + n, "Depth of layer " + layer + ":", rowFont,
                                twips(240, 1710 + 270 * i, 1440, 255));
        setTextColour(lblRootDepth[i], QColor(128, 64, 0));
        lblCapacity[i] = label(sheet, "lblCapacity_" + n, "Capacity for layer " + layer + ":", rowFont,
                               twips(2580, 1710 + 270 * i, 1650, 255));
        lblContent[i] = label(sheet, "lblContent_" + n, "Content for layer " + layer + ":", rowFont,
                              twips(5100, 1710 + 270 * i, 1650, 255));
        auto box = [&](const QString& name, int left, QLabel* title) {
            auto* b = new QLineEdit(sheet);
            b->setObjectName(name);
            b->setFont(boxFont);
            b->setGeometry(twips(left, 1680 + 270 * i, 555, 285));
            b->setTextMargins(1, 0, 1, 0);
            nameByTitle(b, title);
            b->installEventFilter(this);
            return b;
        };
        txtRoot[i] = box("txtRoot_" + n, 1680, lblRootDepth[i]);
        txtcap[i] = box("txtcap_" + n, 4230, lblCapacity[i]);
        txtcon[i] = box("txtcon_" + n, 6750, lblContent[i]);
        txtcap[i]->setAlignment(Qt::AlignRight);
        txtcon[i]->setAlignment(Qt::AlignRight);
    }
    fitColumns();
}

// The soil column under the rows, the totals and the buttons.
void frmCapVar::buildLowerPart() {
    cmdDepth = namedButton(sheet, "cmdDepth", "New Soil Layer");
    cmdDepth->setToolTip("Click to insert a new layer of soil/water");
    cmdDepth->setGeometry(twips(3540, 3540, 1620, 390));

    sh_soil = new Shape(sheet);
    sh_soil->setObjectName("sh_soil");
    sh_soil->setGeometry(twips(660, 3660, 1275, 2115));
    sh_soil->setBorder(2);
    sh_soil->setRounded(true);
    Label1 =
        label(sheet, "Label1", "Soil Layers", fontOf("Arial", 8, true, true), twips(840, 3690, 1080, 240));
    setTextColour(Label1, kRed);

    picbox1 = new QLabel(sheet);
    picbox1->setObjectName("picbox1");
    picbox1->setPixmap(QPixmap(":/pelvane/pictures/plant.png"));
    picbox1->setGeometry(twips(2280, 4230, 79 * 15, 120 * 15));
    picbox1->hide();

    lblMaximum = label(sheet, "lblMaximum", {}, fontOf("Arial", 9, true), twips(2220, 4080, 5300, 255));
    Label3 = label(sheet, "Label3", "Cummulative Total of Soil Depth: ", fontOf("Arial", 9.75),
                   twips(2520, 4350, 2820, 270));
    widenToText(Label3);
    lblCumm = label(sheet, "lblCumm", "00.0", fontOf("Arial", 9.75, true), twips(5340, 4350, 1500, 270));
    lblCumm->move(std::max(lblCumm->x(), Label3->geometry().right() + 1), lblCumm->y());
    setTextColour(lblCumm, QColor(192, 64, 0));

    auto button = [&](const char* name, const QString& caption, QRect place, const QString& tip) {
        QPushButton* b = namedButton(sheet, name, caption);
        b->setGeometry(place);
        if (!tip.isEmpty()) b->setToolTip(tip);
        return b;
    };
    cmdReset = button("cmdReset", "Reset Form", twips(3540, 4980, 1620, 390),
                      "Click here if you want to start over again on this form");
    cmdCancel =
        button("cmdCancel", "Cancel", twips(6540, 4980, 990, 390), "Cancel crop initialization & Return");
    cmdPrint = button("cmdPrint", "Print Form", twips(3540, 5430, 1620, 390), {});
    cmdOK = button("cmdOK", "OK", twips(6540, 5430, 990, 390), "Click OK when done entering soil/water info");
    cmdOK->setFont(fontOf("Arial", 9.75, true));
    setButtonColour(cmdOK, "rgb(255, 255, 128)");
    // The window's picture as it stands goes to the printer.
    connect(cmdPrint, &QPushButton::clicked, this, [this] { printWindow(this->ctx, *this); });

    fitSheet();

    // The drawing lies under every control, the column's frame just above it.
    sh_soil->lower();
    canvas->lower();
}

// The checks of the boxes as they are left, and the handlers.
void frmCapVar::connectControls() {
    for (int i = 0; i < kVariableRows; ++i) {
        setValidateHandler(txtRoot[i], [this, i] {
            if (copied() || txtRoot[i]->text().isEmpty()) return true;
            ThicknessCheck r =
                checkThickness(fromQ(txtRoot[i]->text()), layer_depth[i], int_sum_soil, int_maxroot);
            if (r.text) txtRoot[i]->setText(qs(*r.text));
            if (r.refusal) ctx.messages.show(r.refusal->text, r.refusal->title, Buttons::Ok, Icon::None);
            if (!r.text) return false;  // not a number: nothing else
            TooBig = r.belowMaxRoot;
            if (r.belowMaxRoot) {
                int_final_soil = r.finalSoil;
                ctx.messages.show(kBelowMaxRootMessage, kForYourInformation, Buttons::Ok, Icon::None);
            }
            return !r.refusal;
        });
        // The row is taken when its box is left, whatever the message of its check did to the focus.
        setLostFocusHandler(txtRoot[i], [this, i] {
            if (!copied()) txtRoot_LostFocus(i);
        });
        setValidateHandler(txtcap[i], [this, i] {
            if (copied()) return true;
            if (auto m = checkCapacityTyping(fromQ(txtcap[i]->text()), ctx.state.EnglishUnits)) {
                ctx.messages.show(m->text, m->title, Buttons::Ok, Icon::None);
                return false;
            }
            return true;
        });
        setValidateHandler(txtcon[i], [this, i] {
            if (copied()) return true;
            if (auto m = checkContentTyping(fromQ(txtcon[i]->text()))) {
                ctx.messages.show(m->text, m->title, Buttons::Ok, Icon::None);
                return false;
            }
            return true;
        });
    }

    setGotFocusHandler(txtRoot[0], [this] {
        if (!copied() && layer_depth[0] == 0) DrawSoilColumn();
    });

    connect(cmdDepth, &QPushButton::clicked, this, &frmCapVar::cmdDepth_Click);
    connect(cmdOK, &QPushButton::clicked, this, &frmCapVar::cmdOK_Click);
    connect(cmdCancel, &QPushButton::clicked, this, &frmCapVar::cmdCancel_Click);
    connect(cmdReset, &QPushButton::clicked, this, &frmCapVar::Cap_frmInit);
}

// The rows were laid out in twips for a narrower face than most machines give for Arial. Each column
// keeps its design place unless the one before it needs the room: its labels are as wide as their
// texts, its boxes stand right of its labels, its shade holds its heading and its boxes.
void frmCapVar::fitColumns() {
    constexpr int gap = 4;      // between a label and its box
    constexpr int inside = 4;   // between a column's contents and the edge of its shade
    constexpr int between = 7;  // between two shaded columns
    struct Column {
        QLabel* heading;
        Shape* shade;  // the first column lies on the rows' own shade
        std::array<QLabel*, kVariableRows>& labels;
        std::array<QLineEdit*, kVariableRows>& boxes;
    };
    Column columns[] = {{Label2[2], nullptr, lblRootDepth, txtRoot},
                        {Label2[1], Shape2, lblCapacity, txtcap},
                        {Label2[0], Shape1, lblContent, txtcon}};
    int free = 0;  // where the next column may begin
    for (Column& c : columns) {
        const int shift = c.shade ? std::max(0, free - c.shade->x()) : 0;
        int labelWidth = c.labels[0]->width();
        for (QLabel* l : c.labels) labelWidth = std::max(labelWidth, textWidth(l));
        const int boxLeft = std::max(c.boxes[0]->x() + shift, c.labels[0]->x() + shift + labelWidth + gap);
        for (int i = 0; i < kVariableRows; ++i) {
            c.labels[i]->setGeometry(c.labels[i]->x() + shift, c.labels[i]->y(), labelWidth,
                                     c.labels[i]->height());
            c.boxes[i]->move(boxLeft, c.boxes[i]->y());
        }
        c.heading->move(c.heading->x() + shift, c.heading->y());
        widenToText(c.heading);
        int right = std::max(boxLeft + c.boxes[0]->width(), c.heading->x() + c.heading->width()) + inside;
        if (c.shade) {
            const QRect shade = c.shade->geometry();
            c.shade->setGeometry(shade.x() + shift, shade.y(),
                                 std::max(shade.width(), right - shade.x() - shift), shade.height());
            right = c.shade->x() + c.shade->width();
        }
        free = right + between;
    }
    const int rowsRight = Shape1->x() + Shape1->width() + inside;
    Shape3->resize(std::max(Shape3->width(), rowsRight - Shape3->x()), Shape3->height());
}

// The sheet keeps its design size unless a control reaches past it.
void frmCapVar::fitSheet() {
    int right = 508;  // 7620 twips
    for (QWidget* w : sheet->findChildren<QWidget*>(Qt::FindDirectChildrenOnly))
        if (w != canvas) right = std::max(right, w->x() + w->width() + 7);
    sheet->setFixedWidth(right);
    canvas->resize(right, canvas->height());
}

bool frmCapVar::copied() const {
    return ctx.state.CopiedSoil;
}

void frmCapVar::Form_Load() {
    auto& st = ctx.state;
    const bool english = st.EnglishUnits;
    setWindowState(windowState() | Qt::WindowMaximized);
    auto prompts = variablePrompts(english);
    lblEnter->setText(qs(prompts[0]));
    lblEnter2->setText(qs(prompts[1]));
    const float root = st.currentHeader().MaxRootDepth;
    int_maxroot = maxRootInDisplayUnit(root, english);
    depth_unit = depthSuffix(english);
    lblMaximum->setText(qs(
        variableMaxRootLabel(st.FieldSummaries[st.CurrentField].CropName.trimmed(), int_maxroot, english)));
    for (QLabel* l : {lblEnter, lblEnter2, lblMaximum}) widenToText(l);
    fitSheet();
    int_sum_soil = 0;
    TooBig = false;
    layer_depth.fill(0);

    for (int i = 0; i < kVariableRows; ++i) {
        txtRoot[i]->clear();
        txtcap[i]->clear();
        txtcon[i]->clear();
        showRow(i, i == 0);
    }
    if (copied()) {
        const int rows = std::clamp<int>(st.CopiedLastCapacityLayer + 1, 1, kVariableRows);
        for (int i = 0; i < rows; ++i) {
            float thickness =
                static_cast<float>(leadingNumber(copiedThicknessText(st.CopiedLayerThickness[i], english)));
            // The new field may root less deep than the copied one: a layer reaching below its
            // rooting depth is cut there, as a typed one is, and the layers under it are left out.
            const bool cut = double(int_sum_soil) + double(thickness) > double(int_maxroot);
            if (cut) thickness = float(toInt16(double(int_maxroot) - double(int_sum_soil)));
            if (i > 0 && thickness <= 0) break;
            showRow(i, true);
            if (std::size_t(i) < st.CopiedCapacity.size())
                txtcap[i]->setText(qs(copiedPerLayerText(st.CopiedCapacity[i], english)));
            if (std::size_t(i) < st.CopiedContent.size())
                txtcon[i]->setText(qs(copiedPerLayerText(st.CopiedContent[i], english)));
            txtRoot[i]->setText(cut ? qs(formatMask(double(thickness), "0.00"))
                                    : qs(copiedThicknessText(st.CopiedLayerThickness[i], english)));
            layer_depth[i] = thickness;
            int_sum_soil = toInt16(double(int_sum_soil) + double(layer_depth[i]));
            showTotal();
            if (cut) break;
        }
    } else {
        // The column is drawn when the window opens, with the focus in the first thickness box.
        DrawSoilColumn();
    }

    auto panels = fieldStatusPanels(st);
    for (int i = 0; i < 3; ++i) statusPanels[i]->setText(qs(panels[i]));
    setWindowTitle(qs(fieldLine(st)));
    txtRoot[0]->setFocus();
}

void frmCapVar::Form_Unload(bool&) {
    if (closingAfterOk) return;
    // Cancel or the close box: the set-up ends without a field.
    ctx.state.CurrentField = 0;
    screens().unload("frmLoadField");
}

void frmCapVar::showRow(int i, bool shown) {
    for (QWidget* w : std::initializer_list<QWidget*>{lblRootDepth[i], txtRoot[i], lblCapacity[i], txtcap[i],
                                                      lblContent[i], txtcon[i]})
        w->setVisible(shown);
}

void frmCapVar::showTotal() {
    lblCumm->setFont(fontOf("Arial", 10, true));
    lblCumm->setText(qs(signedText(int_sum_soil) + depth_unit));
}

bool frmCapVar::eventFilter(QObject* watched, QEvent* event) {
    for (int i = 0; i < kVariableRows; ++i) {
        const bool root = watched == txtRoot[i], cap = watched == txtcap[i], con = watched == txtcon[i];
        if (!root && !cap && !con) continue;
        if (copied()) break;
        if (event->type() == QEvent::KeyPress) {
            auto key = static_cast<QKeyEvent*>(event)->key();
            if (key != Qt::Key_Return && key != Qt::Key_Enter) break;
            QWidget* next = root  ? static_cast<QWidget*>(txtcap[i])
                            : cap ? static_cast<QWidget*>(txtcon[i])
                            : (!txtRoot[i]->text().isEmpty() && !txtcap[i]->text().isEmpty()) ? cmdDepth
                                                                                              : nullptr;
            // The box is left as by Tab: its check first.
            if (next && validateFocusedBox()) next->setFocus(Qt::TabFocusReason);
            return true;
        }
        break;
    }
    return Form::eventFilter(watched, event);
}

void frmCapVar::txtRoot_LostFocus(int i) {
    if (txtRoot[i]->text().isEmpty()) {
        layer_depth[i] = 0;
        int_sum_soil = profileDepth(layer_depth);
        showTotal();
        return;
    }
    UpdateLayerDepth(i + 1);
}

// --- The drawing -----------------------------------------------------------------------------------

void frmCapVar::paintColumnTop() {
    canvas->drawPicture(QPointF(column.plantX, column.plantY), picbox1->pixmap().toImage(), true);
    canvas->drawLine(QPointF(column.xS1, layer_y[0]), QPointF(column.xS2, layer_y[0]), kRed, 2);
}

void frmCapVar::DrawSoilColumn() {
    const QRect frame = sh_soil->geometry();
    column = columnGeometry(frame.left(), frame.top(), frame.width(), frame.height());
    layer_h.fill(0);
    layer_y.fill(0);
    layer_y[0] = column.surface;
    paintColumnTop();
}

void frmCapVar::eraseDrawing() {
    const QRect frame = sh_soil->geometry();
    canvas->fillRect(QRectF(QPointF(frame.left() - 50, frame.top()),
                            QPointF(frame.left() + frame.width(), frame.top() + frame.height())),
                     kWorkingGreen);
}

void frmCapVar::RedrawSoilProfile() {
    eraseDrawing();
    paintColumnTop();
    for (int n = 1; n <= kVariableRows && layer_depth[n - 1] > 0; ++n)
        DrawLayerBoundary(n, layer_depth[n - 1], true);
}

void frmCapVar::UpdateLayerDepth(int row) {
    sh_soil->lower();
    canvas->lower();
    const float v = static_cast<float>(leadingNumber(fromQ(txtRoot[row - 1]->text())));
    float& stored = layer_depth[row - 1];
    if (stored != 0 && v != stored) {
        stored = TooBig ? float(int_final_soil) : v;
        RedrawSoilProfile();
    } else {
        DrawLayerBoundary(row, v, false);
    }
}

void frmCapVar::DrawLayerBoundary(int n, float t, bool storedRow) {
    // The row keeps the cut thickness; its drawing shows the one typed.
    if (!storedRow) layer_depth[n - 1] = TooBig ? float(int_final_soil) : t;
    layer_h[n] = layerHeight(column, t, int_maxroot);
    int_sum_soil = profileDepth(layer_depth);
    showTotal();
    double heights = 0;
    for (int k = 1; k <= n; ++k) heights += layer_h[k];
    layer_y[n] = layerBottom(column, sh_soil->geometry().top(), heights);
    canvas->drawLine(QPointF(column.xS1, layer_y[n]), QPointF(column.xS2, layer_y[n]), kBlue, 2, Qt::DotLine);
    if (n == 1)
        canvas->drawLine(QPointF(column.xTic1, layer_y[0]), QPointF(column.xTic2, layer_y[0]), kRed, 2);
    canvas->drawLine(QPointF(column.xTic1, layer_y[n]), QPointF(column.xTic2, layer_y[n]), kRed, 2);
    PrintCenteredLabel(column.xTic1, column.xTic2, layer_y[n - 1], layer_y[n], qs(formatMask(t, "0.0")));
}

void frmCapVar::PrintCenteredLabel(double a, double b, double c, double d, const QString& text) {
    const QFont font = fontOf("Arial", 8);
    const QSizeF size = canvas->textSize(text, font);
    canvas->drawText(QPointF((a + b) / 2 - size.width() / 2, (c + d) / 2 - size.height() / 2), text, font,
                     Qt::black);
}

// --- Buttons ---------------------------------------------------------------------------------------

void frmCapVar::cmdDepth_Click() {
    auto info = [this](const char* text, const char* title) {
        ctx.messages.show(text, title, Buttons::Ok, Icon::None);
    };
    if (int_sum_soil >= int_maxroot)
        return info("You have already reached your maximum root depth.", kForYourInformation);
    for (int i = 0; i < kVariableRows; ++i) {
        if (rowShown(i)) {
            auto v = readNumber(fromQ(txtRoot[i]->text()));
            if (!v || *v <= 0) {
                if (!v)
                    info("Please enter a root depth for the current layer", "Missing root depth");
                else
                    info("Please enter a positive root depth for the current layer", "Invalid root depth");
                txtRoot[i]->setFocus();
                return;
            }
            continue;
        }
        showRow(i, true);
        txtRoot[i]->setFocus();
        return;
    }
    info("Maximum of six soil layers allowed", "Sorry...");
}

void frmCapVar::Cap_frmInit() {
    lblCumm->setText(qs("0" + depth_unit));
    for (int i = 0; i < kVariableRows; ++i) {
        txtRoot[i]->clear();
        txtcap[i]->clear();
        txtcon[i]->clear();
        showRow(i, i == 0);
    }
    layer_depth.fill(0);
    int_sum_soil = 0;
    TooBig = false;
    eraseDrawing();
    DrawSoilColumn();
}

void frmCapVar::cmdOK_Click() {
    auto& st = ctx.state;
    VariableSoilEntries e;
    e.thickness = layer_depth;
    for (int i = 0; i < kVariableRows; ++i) {
        e.capacity[i] = fromQ(txtcap[i]->text());
        e.content[i] = fromQ(txtcon[i]->text());
    }
    e.maxRoot = int_maxroot;
    e.englishUnits = st.EnglishUnits;
    SoilOk r = checkVariableLayers(ctx.messages, e);
    if (r.stop != SoilOk::Stop::Form) {
        for (std::int16_t* count :
             {&st.CurrentFieldHeader.LastCapacityLayer, &st.CurrentFieldHeader.LastContentLayer,
              &st.CurrentHayHeader.LastCapacityLayer, &st.CurrentHayHeader.LastContentLayer})
            *count = static_cast<std::int16_t>(r.lastLayer);
    }
    if (r.stop == SoilOk::Stop::Capacity || r.stop == SoilOk::Stop::Content) {
        QLineEdit* b = r.stop == SoilOk::Stop::Capacity ? txtcap[r.row] : txtcon[r.row];
        b->setFocus();
        b->selectAll();
        return;
    }
    if (r.stop != SoilOk::Stop::None) return;

    if (!CreateFieldFile(ctx, r.soil, FieldCreation::NewField)) return;
    UpdateField(ctx);
    closingAfterOk = true;
    screens().unload("frmLoadField");
    screens().unload(kName);
    screens().showModeless(frmField::kName);
    if (auto* field = qobject_cast<frmField*>(screens().loadedForm(frmField::kName))) {
        field->FieldInfo();
        field->ShowFieldData();
    }
}

void frmCapVar::cmdCancel_Click() {
    screens().unload(kName);
}

}  // namespace pelvane
