/*
 * Shows the details of one field for the season: its soil-water state and totals, the initial
 * water of the layers, recent rain and irrigation, and the predictions. The constructor builds the
 * controls panel by panel, then lays them out and connects the buttons. FieldDetails_Init picks
 * the slot from ctx.state, reads that field into a separate copy, has fieldDetailsTexts turn it
 * into strings and distributes these over the controls. If the read fails, emptyValues clears old
 * values instead. Closing the window leads back to frmField through Form_Unload.
 */
#include "reports/screens/frmFieldDetails.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QVBoxLayout>

#include "fields/field_line.h"
#include "fields/screens/frmField.h"
#include "platform/qt/qt_screens.h"
#include "platform/qt/widgets.h"
#include "platform/qt/window_print.h"
#include "reports/field_copy.h"
#include "reports/field_details.h"
#include "reports/screens/prediction_panel.h"

namespace pelvane {
namespace {

const QColor kNavy(0, 0, 128);

// A value the window shows and the user does not type: disabled and borderless, still easy to read.
QLineEdit* value(QWidget* parent, const char* name, QLabel* caption, const QFont& font,
                 const QColor& ground = QColor(255, 255, 192)) {
    auto* b = new QLineEdit(parent);
    b->setObjectName(name);
    b->setFont(font);
    // Without a frame and with a ground equal to what lies behind it, the box looks like plain
    // text on its panel; callers pass another ground where it should stand out or where the
    // window's green is behind it.
    b->setFrame(false);
    showsValueOnly(b, ground);
    nameByTitle(b, caption);
    return b;
}

// Unlike value(), this leaves the box enabled and framed. It serves the three prediction boxes.
QLineEdit* entry(QWidget* parent, const char* name, QLabel* caption) {
    auto* b = new QLineEdit(parent);
    b->setObjectName(name);
    b->setFont(fontOf("Arial", 9, true));
    b->setAlignment(Qt::AlignCenter);
    nameByTitle(b, caption);
    return b;
}

// The shape decides the direction: HLine for the rules under headings, VLine for the divider
// between the predictions.
QFrame* line(QWidget* parent, const char* name, QFrame::Shape shape) {
    auto* f = new QFrame(parent);
    f->setObjectName(name);
    f->setFrameShape(shape);
    f->setFrameShadow(QFrame::Plain);
    f->setLineWidth(1);
    return f;
}

Shape* panel(QWidget* parent, const char* name, const QColor& fill, int border) {
    auto* s = new Shape(parent);
    s->setObjectName(name);
    s->setFill(fill);
    s->setBorder(border);
    return s;
}

}  // namespace

// The order matters. The build steps assign the control pointers, most of which have no initial
// value in the class, and layOutControls and connectControls then use them. Calling either one
// earlier would use pointers not yet set.
frmFieldDetails::frmFieldDetails(Context& c) : Form(c, kName) {
    setWindowTitle("FIELD DETAILS");
    setGround(this, kWorkingGreen);
    buildTopRow();
    buildStatePanel();
    buildLayersPanel();
    buildEventsPanel();
    buildLowerPart();
    layOutControls();
    connectControls();
}

void frmFieldDetails::buildTopRow() {
    const QFont topFont = fontOf("Arial", 9.75, true);

    // Top row.
    Label15 = namedLabel(this, "Label15", "Mngmnt Allowed Deficiency (MAD):", topFont);
    // The ground is the window's own green, since these boxes stand on the window and not on a
    // panel.
    txtMAD = value(this, "txtMAD", Label15, topFont, kWorkingGreen);
    Label14 = namedLabel(this, "Label14", "Irrigation Efficiency:", topFont);
    txtIrrEffic = value(this, "txtIrrEffic", Label14, topFont, kWorkingGreen);
    Label3 = namedLabel(this, "Label3", "Weather up to:", topFont);
    txtWeather = value(this, "txtWeather", Label3, topFont, kWorkingGreen);
    for (QLineEdit* b : {txtMAD, txtIrrEffic, txtWeather})
        b->setFixedWidth(b->fontMetrics().horizontalAdvance("00-00-00") + 16);
    Shape1 = panel(this, "Shape1", QColor(255, 128, 0), 0);
    // The fixed height of 4 pixels turns the shape into a bar between the top row and the panels.
    Shape1->setFixedHeight(4);
}

void frmFieldDetails::buildStatePanel() {
    const QFont valueFont = fontOf("Arial", 9, true);
    const QFont captionFont = fontOf("Arial", 9, true);
    const QFont headingFont = fontOf("Arial", 9.75, true);

    // Left panel: the state of the day shown and the season totals.
    Shape2 = panel(this, "Shape2", QColor(255, 255, 192), 1);
    Label27 = namedLabel(Shape2, "Label27", "FIELD DATA AS OF:", headingFont);
    txtHistDate = value(Shape2, "txtHistDate", Label27, valueFont, Qt::white);
    Line2 = line(Shape2, "Line2", QFrame::HLine);
    auto* left = new QGridLayout(Shape2);
    left->setContentsMargins(12, 10, 12, 10);
    left->setHorizontalSpacing(10);
    left->setVerticalSpacing(6);
    left->addWidget(Label27, 0, 0);
    left->addWidget(txtHistDate, 0, 1);
    left->addWidget(Line2, 1, 0, 1, 2);
    // Holds the addresses of the member pointers, not their values, because the members are still
    // unset when the table is built and the loop below assigns through them.
    struct Row {
        QLabel** caption;
        QLineEdit** box;
        const char* captionName;
        const char* text;
        const char* boxName;
    };
    // The order of this table is the order on screen. A new value needs its two members and one
    // line here; the grid row follows by itself.
    const Row rows[] = {{&Label4, &txtDeplete, "Label4", "Water Depletion:", "txtDeplete"},
                        {&lblEffic, &txtDeficit, "lblEffic", "Water Deficit:", "txtDeficit"},
                        {&Label5, &txtRootDepth, "Label5", "Root Depth:", "txtRootDepth"},
                        {&Label16, &txtKd, "Label16", "Soil Dryness Coeff. Kd:", "txtKd"},
                        {&Label17, &txtKc, "Label17", "Crop Coeff. Kc:", "txtKc"},
                        {&Label9, &txtGDD, "Label9", "Growing Degree Days:", "txtGDD"},
                        {&Label10, &txtIRR, "Label10", "Total Irrigation:", "txtIRR"},
                        {&Label11, &txtRAIN, "Label11", "Total Rainfall:", "txtRAIN"},
                        {&Label12, &txtLEACH, "Label12", "Total Leaching:", "txtLEACH"}};
    // Grid rows 0 and 1 are taken by the date line and the rule. The nine entries fill rows 2 to
    // 10.
    int r = 2;
    // Within a pass the caption is created first, as its box is named by it. Comparing the address
    // with &txtGDD picks out the one box of the table that gets a white ground.
    for (const Row& row : rows) {
        *row.caption = namedLabel(Shape2, row.captionName, row.text, captionFont);
        *row.box = value(Shape2, row.boxName, *row.caption, valueFont,
                         row.box == &txtGDD ? QColor(Qt::white) : QColor(255, 255, 192));
        (*row.box)->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        (*row.box)->setMinimumWidth((*row.box)->fontMetrics().horizontalAdvance(" 8888 (F)") + 12);
        left->addWidget(*row.caption, r, 0);
        left->addWidget(*row.box, r, 1);
        ++r;
    }
    txtHistDate->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    // After the loop r is 11, an empty row. Its stretch takes the spare height, so the rows above
    // stay close together when the panel grows.
    left->setRowStretch(r, 1);
}

void frmFieldDetails::buildLayersPanel() {
    const QFont headingFont = fontOf("Arial", 9.75, true);

    // Middle panel: the initial water content of each layer.
    Shape4 = panel(this, "Shape4", QColor(192, 255, 255), 2);
    Label6 = namedLabel(Shape4, "Label6", "INITIAL SOIL WATER CONTENT", headingFont);
    setTextColour(Label6, kNavy);
    auto* middle = new QVBoxLayout(Shape4);
    middle->setContentsMargins(12, 10, 12, 10);
    middle->setSpacing(4);
    middle->addWidget(Label6);
    middle->addSpacing(4);
    // The index runs from 1 to match the control names; element 0 of the array stays null and must
    // not be used.
    for (int i = 1; i <= 10; ++i) {
        // The sample text gives each label a realistic width when layOutControls measures it. The
        // built name is a temporary that lives only until this statement ends.
        lblCont[std::size_t(i)] = namedLabel(Shape4, ("lblCont_" + std::to_string(i)).c_str(),
                                             "1.0 to 2.0:", fontOf("Arial", 8.25));
        middle->addWidget(lblCont[std::size_t(i)]);
    }
    // Takes the height left over when FieldDetails_Init hides unused layer labels, so the visible
    // ones stay at the top.
    middle->addStretch();
}

void frmFieldDetails::buildEventsPanel() {
    const QFont captionFont = fontOf("Arial", 9, true);
    const QFont headingFont = fontOf("Arial", 9.75, true);

    // Right panel: the last ten rain and irrigation events.
    Shape5 = panel(this, "Shape5", QColor(128, 255, 255), 2);
    Label7 = namedLabel(Shape5, "Label7", "RAINFALL AMOUNTS", headingFont);
    Label8 = namedLabel(Shape5, "Label8", "IRRIGATION AMOUNTS", headingFont);
    for (QLabel* l : {Label7, Label8}) {
        l->setFont(captionFont);  // two headings side by side: a size smaller than the panels' titles
        setTextColour(l, kNavy);
        // Measured after the smaller font is set, so the minimum fits the text as it is drawn.
        l->setMinimumWidth(l->sizeHint().width());
    }
    Label26 = namedLabel(Shape5, "Label26", "(Last ten)", captionFont);
    Line1 = line(Shape5, "Line1", QFrame::HLine);
    // A copy, so that the underline reaches the four column headings and not the other users of
    // captionFont.
    QFont underlined = captionFont;
    underlined.setUnderline(true);
    Label22 = namedLabel(Shape5, "Label22", "Date", underlined);
    Label24 = namedLabel(Shape5, "Label24", "Amount", underlined);
    Label23 = namedLabel(Shape5, "Label23", "Date", underlined);
    Label25 = namedLabel(Shape5, "Label25", "Amount", underlined);
    // The grid has four columns: 0 and 1 for rain, 2 and 3 for irrigation. The two main headings
    // span a pair each, the note and the rule span all four.
    auto* right = new QGridLayout(Shape5);
    right->setContentsMargins(12, 10, 12, 10);
    right->setHorizontalSpacing(16);
    right->setVerticalSpacing(4);
    right->addWidget(Label7, 0, 0, 1, 2, Qt::AlignHCenter);
    right->addWidget(Label8, 0, 2, 1, 2, Qt::AlignHCenter);
    right->addWidget(Label26, 1, 0, 1, 4, Qt::AlignHCenter);
    right->addWidget(Line1, 2, 0, 1, 4);
    right->addWidget(Label22, 3, 0);
    right->addWidget(Label24, 3, 1, Qt::AlignRight);
    right->addWidget(Label23, 3, 2);
    right->addWidget(Label25, 3, 3, Qt::AlignRight);
    const QFont rowFont = fontOf("Arial", 9);
    // Event i goes to grid row 3 + i, below the column headings in row 3: the first to row 4, the
    // tenth to row 13. One label spans both columns of its pair, since a row arrives as a single
    // string. Element 0 of both arrays stays null.
    for (int i = 1; i <= 10; ++i) {
        auto* rain = namedLabel(Shape5, ("lblRDate_" + std::to_string(i)).c_str(), "mm-dd-yyyy", rowFont);
        rain->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        auto* irrigation =
            namedLabel(Shape5, ("lblIDate_" + std::to_string(i)).c_str(), "mm-dd-yyyy", rowFont);
        lblRDate[std::size_t(i)] = rain;
        lblIDate[std::size_t(i)] = irrigation;
        right->addWidget(rain, 3 + i, 0, 1, 2);
        right->addWidget(irrigation, 3 + i, 2, 1, 2);
    }
    // Row 14 is the first free row after the ten events. A change in their number has to move this
    // stretch too.
    right->setRowStretch(14, 1);
}

void frmFieldDetails::buildLowerPart() {
    const QFont captionFont = fontOf("Arial", 9, true);
    const QFont headingFont = fontOf("Arial", 9.75, true);

    // Predictions.
    Label21 = namedLabel(this, "Label21", "PREDICTIONS", headingFont);
    setTextColour(Label21, kNavy);
    shp_prediction = panel(this, "shp_prediction", kPredictionGreen, 1);
    lbl_next = namedLabel(shp_prediction, "lbl_next", "Next Irrigation:", captionFont);
    lbl_amount = namedLabel(shp_prediction, "lbl_amount", "Suggested Irrig. Amount:", captionFont);
    for (QLabel* l : {lbl_next, lbl_amount}) {
        l->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        // The captions get the panel's starting colour; colourPrediction later changes panel and
        // captions together.
        setBackColour(l, kPredictionGreen);
    }
    txtIrrDate = entry(shp_prediction, "txtIrrDate", lbl_next);
    txtIrrAmnt = entry(shp_prediction, "txtIrrAmnt", lbl_amount);
    // Room for the longest prediction.
    for (QLineEdit* b : {txtIrrDate, txtIrrAmnt})
        b->setMinimumWidth(b->fontMetrics().horizontalAdvance("Exceeded MAD: 00-00-00. WATER!") + 24);
    // The divider, the hay caption and its box each span both prediction rows, so the cutting date
    // stands centred beside them.
    Line3 = line(shp_prediction, "Line3", QFrame::VLine);
    Label1 = namedLabel(shp_prediction, "Label1", "Next Cutting Date (hay):", captionFont);
    txtHayCut = entry(shp_prediction, "txtHayCut", Label1);
    txtHayCut->setMinimumWidth(txtHayCut->fontMetrics().horizontalAdvance("00-00-00") + 30);
    auto* prediction = new QGridLayout(shp_prediction);
    prediction->setContentsMargins(12, 10, 12, 10);
    prediction->setHorizontalSpacing(10);
    prediction->addWidget(lbl_next, 0, 0);
    prediction->addWidget(txtIrrDate, 0, 1);
    prediction->addWidget(lbl_amount, 1, 0);
    prediction->addWidget(txtIrrAmnt, 1, 1);
    prediction->addWidget(Line3, 0, 2, 2, 1);
    prediction->addWidget(Label1, 0, 3, 2, 1);
    prediction->addWidget(txtHayCut, 0, 4, 2, 1);

    cmdPrint = namedButton(this, "cmdPrint", "PRINT", fontOf("Tahoma", 9, true));
    setButtonColour(cmdPrint, "rgb(192, 255, 255)");
    cmdExit = namedButton(this, "cmdExit", "<-GO BACK", fontOf("Tahoma", 9, true));
    setButtonColour(cmdExit, "rgb(255, 255, 128)");
    for (QPushButton* b : {cmdPrint, cmdExit}) b->setMinimumSize(110, 30);
}

// Nests the finished controls into one column: the top row, the bar, the three panels, the
// predictions heading, and the prediction panel with the buttons. The insides of the panels
// already have their own grids from the build steps.
void frmFieldDetails::layOutControls() {
    auto* top = new QHBoxLayout;
    top->setSpacing(8);
    for (auto [l, b] : std::initializer_list<std::pair<QLabel*, QLineEdit*>>{
             {Label15, txtMAD}, {Label14, txtIrrEffic}, {Label3, txtWeather}}) {
        top->addWidget(l);
        top->addWidget(b);
        top->addSpacing(18);
    }
    top->addStretch();

    auto* panels = new QHBoxLayout;
    panels->setSpacing(14);
    // The numbers share out the width as 4 : 3 : 5. At 1200 pixels that gives about 400, 300 and
    // 500, as long as no panel's minimum width is larger.
    panels->addWidget(Shape2, 4);
    panels->addWidget(Shape4, 3);
    panels->addWidget(Shape5, 5);

    auto* buttons = new QVBoxLayout;
    // The stretch comes before the buttons and so pushes them to the bottom of the row.
    buttons->addStretch();
    buttons->addWidget(cmdPrint);
    buttons->addWidget(cmdExit);
    auto* lower = new QHBoxLayout;
    lower->setSpacing(16);
    lower->addWidget(shp_prediction);
    lower->addStretch();
    lower->addLayout(buttons);

    auto* body = new QVBoxLayout;
    body->setContentsMargins(18, 12, 18, 12);
    body->setSpacing(10);
    body->addLayout(top);
    body->addWidget(Shape1);
    // Only the panels have a stretch factor in this column, so they take the extra height of a
    // maximised window.
    body->addLayout(panels, 1);
    body->addWidget(Label21);
    body->addLayout(lower);

    // Created before the search below, which also goes into nested widgets. Labels without text
    // are passed over there, since their size hint says nothing about what they will show.
    StatusBar1 = makeStatusBar(this, {{}, {}, {}}, statusPanels.data());
    // No layout may squeeze a caption below its text in the face found; the window grows instead.
    for (QLabel* l : findChildren<QLabel*>())
        if (!l->text().isEmpty()) l->setMinimumWidth(l->sizeHint().width());
    layOutWindow(this, body, StatusBar1);
    // Has to follow the minimum widths and the layout, because minimumSizeHint is derived from
    // them. expandedTo takes the larger value in each direction: a hint of 940 by 500 gives 940 by
    // 560.
    resize(minimumSizeHint().expandedTo(QSize(880, 560)));
}

void frmFieldDetails::connectControls() {
    connect(cmdPrint, &QPushButton::clicked, this, &frmFieldDetails::cmdPrint_Click);
    connect(cmdExit, &QPushButton::clicked, this, &frmFieldDetails::cmdExit_Click);
}

// Sets the window's place, caption and status panels from the state; the field's values are left
// to FieldDetails_Init.
void frmFieldDetails::Form_Load() {
    const auto& st = ctx.state;
    centre(this);
    setWindowState(windowState() | Qt::WindowMaximized);
    setWindowTitle(qs(fieldLine(st)));
    const auto panels = fieldStatusPanels(st);
    for (int i = 0; i < 3; ++i) statusPanels[std::size_t(i)]->setText(qs(panels[std::size_t(i)]));
    cmdExit->setFocus();
}

// The cancel argument is unnamed and left untouched, so this handler never stops the closing.
void frmFieldDetails::Form_Unload(bool&) {
    // During shut-down the screens show nothing, so the program can end.
    screens().showModeless(frmField::kName);
}

// Only unloads; the return to frmField is left to Form_Unload, so other ways of closing the window
// lead there as well.
void frmFieldDetails::cmdExit_Click() {
    screens().unload(kName);
}

void frmFieldDetails::cmdPrint_Click() {
    printWindow(ctx, *this);
}

// Keeps a failed read from leaving an earlier field's figures under the new selection. The row
// labels are hidden with their text still in them; FieldDetails_Init sets the text again whenever
// it makes one visible.
void frmFieldDetails::emptyValues() {
    for (QLineEdit* b : {txtMAD, txtIrrEffic, txtWeather, txtHistDate, txtDeplete, txtDeficit, txtRootDepth,
                         txtKd, txtKc, txtGDD, txtIRR, txtRAIN, txtLEACH, txtIrrDate, txtIrrAmnt})
        b->clear();
    for (int i = 1; i <= 10; ++i)
        for (QLabel* l : {lblCont[std::size_t(i)], lblRDate[std::size_t(i)], lblIDate[std::size_t(i)]})
            l->hide();
}

void frmFieldDetails::FieldDetails_Init() {
    auto& st = ctx.state;
    const int slot = st.CurrentField;
    // Slots count from 1 and index the state's arrays directly, so this check must come before any
    // access. With three fields, slots 0 and 4 both return here and leave the controls as they
    // are.
    if (slot < 1 || slot > st.FieldCount || slot > kFieldSlots) return;  // the menu asks for a field first
    const FieldSummary& s = st.FieldSummaries[std::size_t(slot)];
    // A crop name whose first character is '@' marks a hay field. The kind is settled before the
    // read because readFieldCopy needs it.
    const FieldKind kind = s.CropName.bytes[0] == '@' ? FieldKind::Hay : FieldKind::Ordinary;
    // The whole season from the start day, into copies: the current-field state stays as it is.
    auto field = readFieldCopy(ctx, slot, kind, 0);
    // The copy may be dereferenced only after this test.
    if (!field) {
        // The reader has said why; nothing of the field can be shown.
        emptyValues();
        return;
    }
    // All strings are made before the first control below is written. The summary and the MAD day
    // come from the same slot as the copy, and the unit setting goes in here, so the assignments
    // below need no conversion.
    const FieldDetailsTexts t = fieldDetailsTexts(
        {*field, s, st.Today, st.LastWeatherDay, st.MadExceededDay[std::size_t(slot)], st.EnglishUnits});

    txtWeather->setText(qs(t.weather));
    txtDeplete->setText(qs(t.depletion));
    txtHistDate->setText(qs(t.historyDate));
    txtIrrEffic->setText(qs(t.efficiency));
    // Only a hay field's own cutting shows; an earlier field's date does not stay behind.
    txtHayCut->setText(t.hayCut ? qs(*t.hayCut) : QString());
    txtKc->setText(qs(t.kc));
    txtKd->setText(qs(t.kd));
    txtMAD->setText(qs(t.mad));
    txtDeficit->setText(qs(t.deficit));
    txtRAIN->setText(qs(t.rain));
    txtIRR->setText(qs(t.irrigation));
    txtLEACH->setText(qs(t.leaching));
    txtGDD->setText(qs(t.gdd));
    txtRootDepth->setText(qs(t.rootDepth));

    txtIrrDate->setText(qs(t.irrigationDate));
    txtIrrAmnt->setText(qs(t.irrigationAmount));
    colourPrediction(*shp_prediction, *lbl_next, *lbl_amount, t.colour);

    // Ten labels per list are served whatever the list's length; entries beyond the tenth are not
    // shown.
    for (int i = 1; i <= 10; ++i) {
        // Labels count from 1 and the texts from 0, hence k - 1 below. With four texts, label 4
        // shows texts[3] and labels 5 to 10 are hidden. An empty list hides all ten, and a longer
        // list later brings them back.
        const std::size_t k = std::size_t(i);
        const auto show = [k](QLabel* l, const std::vector<std::string>& texts) {
            l->setVisible(k <= texts.size());
            if (k <= texts.size()) l->setText(qs(texts[k - 1]));
        };
        show(lblCont[k], t.layers);
        show(lblRDate[k], t.rainRows);
        show(lblIDate[k], t.irrigationRows);
    }
    // Form_Load may have set the caption for a different field, so it is set again for the one
    // just read.
    setWindowTitle(qs(fieldLine(st)));
    // The status bar names the field shown, also when the window was open for another one.
    const auto panels = fieldStatusPanels(st);
    for (int i = 0; i < 3; ++i) statusPanels[std::size_t(i)]->setText(qs(panels[std::size_t(i)]));
}

}  // namespace pelvane
