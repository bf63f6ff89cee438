/*
 * Keeps the selected field in ctx.state.CurrentField and sends the menu choices to the windows and
 * functions that work on it. A pick in ComboField goes through readCurrentField, which loads the
 * file and checks station and weather; a field that is behind is then updated and FieldInfo shows
 * it. CurrentField is 0 for no field and FieldCount + 1 while a new field is being entered, so
 * fieldSelected rejects both. form_clear gives the bare window from which lists and panels open.
 * DeleteMode turns the next pick into a harvest or deletion.
 */
#include "fields/screens/frmField.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QPainter>
#include <QScreen>
#include <QVBoxLayout>

#include "core/calendar.h"
#include "core/crop_list.h"
#include "core/field_file.h"
#include "core/numeric.h"
#include "core/weather_check.h"
#include "engine/update_field.h"
#include "fields/adjustments.h"
#include "fields/entry_text.h"
#include "fields/field_line.h"
#include "fields/harvest.h"
#include "fields/screens/frmLoadField.h"
#include "platform/qt/qt_screens.h"
#include "platform/qt/widgets.h"
#include "reports/field_report.h"
#include "reports/field_tiles.h"
#include "reports/schedule.h"
#include "reports/screens/frmFieldData.h"
#include "reports/screens/frmFieldDetails.h"
#include "reports/screens/frmFieldHistory.h"
#include "reports/screens/frmGraphs.h"
#include "reports/screens/frmHayFieldHistory.h"
#include "reports/screens/frmSelectHarvested.h"

namespace pelvane {
namespace {

constexpr const char* kNoFieldsMessage = "Click [Add New Field] to initialize a new field.";
constexpr const char* kNoFieldsTitle = "No fields found!";
constexpr const char* kSelectMessage = "Please select or initialize a field before choosing this option";
constexpr const char* kInformationTitle = "Information Message";
// Serves both as the list entry and as the text Combo_Soils_Click compares with, so a change of
// wording here cannot separate the two.
constexpr const char* kFixedSoil = "Fixed Soil Layers";
constexpr const char* kVariableSoil = "Variable Soil Layers";

QComboBox* list(QWidget* parent, const char* name, QLabel* title) {
    auto* c = new QComboBox(parent);
    c->setObjectName(name);
    c->setMinimumWidth(200);
    // The items are added long after the list is built, so the width follows its contents, with
    // 200 pixels as the least.
    c->setSizeAdjustPolicy(QComboBox::AdjustToContents);
    nameByTitle(c, title);
    return c;
}

}  // namespace

frmField::frmField(Context& c) : Form(c, kName) {
    setWindowTitle("Welcome to Pelvane - Main Field Menu");
    resize(760, 520);
    setGround(this, kWorkingGreen);

    // The three pictures that may cover the window, behind every other control.
    const char* pictures[] = {"geese_standing.png", "geese_flying.png", "field_trees.png"};
    // The position in this array is the number selectBackground takes: 0 standing geese, 1 flying
    // geese, 2 field and trees. The object names count from 1, so index 0 is Image1.
    for (int i = 0; i < 3; ++i) {
        images[i] = namedLabel(this, ("Image" + std::to_string(i + 1)).c_str());
        pictureFiles[i] = QPixmap(QString(":/pelvane/pictures/") + pictures[i]);
        // The pictures cover the whole body of the window, so they let mouse events through
        // instead of catching them.
        images[i]->setAttribute(Qt::WA_TransparentForMouseEvents);
        images[i]->lower();
    }

    // The menu bar, the body and the status bar all have to exist before layOutWindow puts them
    // together, and the controls before connectControls.
    buildMenu();
    QVBoxLayout* body = buildControls();
    StatusBar1 =
        makeStatusBar(this, {{"Field & ID: None Selected  ", 2}, {"Planting Date"}, {"QElmo Station"}},
                      statusPanels.data());

    layOutWindow(this, body, StatusBar1, menuBar)->setSpacing(0);

    // Texts stand on the pictures: each gets a pale ground of its own.
    for (QLabel* l : {lblField, lblCrops_0, Lbl_Soils, lbl_initialize, lbl_selected, lbl_ID, lbl_crop,
                      lbl_plantdate, lbl_weather, lbl_more1, lbl_more2, lbl_wait})
        l->setProperty("onPicture", true);
    // The properties are set before the sheet is applied because Qt does not check property
    // selectors again by itself when a property changes later. The rule is appended, so styles
    // already on the window are kept.
    setStyleSheet(styleSheet() +
                  "QLabel[onPicture=\"true\"] { background: rgba(255, 255, 240, 215); border-radius: 4px; "
                  "padding: 3px 8px; }");

    connectControls();
}

void frmField::buildMenu() {
    // Menu bar.
    menuBar = new QMenuBar(this);
    menuBar->setObjectName("menuBar");
    // Keeps the menu bar inside the window on every platform. placeImages subtracts its height
    // when it works out the area for the pictures.
    menuBar->setNativeMenuBar(false);
    // An action placed directly on the bar, as mnuReturn is too: a click triggers it at once
    // without opening a menu.
    m_displays = namedAction(menuBar, "m_displays", "Field Displays  ");
    QMenu* selection = namedMenu(menuBar, "mnuSelection", "Field Selection");
    mnuSelect = namedAction(selection, "mnuSelect", "Select Existing Field");
    mnuNew = namedAction(selection, "mnuNew", "Add New Field");
    mnuDelete = namedAction(selection, "mnuDelete", "Harvest/Delete Selected Field");
    QMenu* edit = namedMenu(menuBar, "mnuEdit", " Field Options");
    MnuPred = namedAction(edit, "MnuPred", "Run Predictions");
    // A doubled ampersand shows as one; a single one would mark a shortcut letter.
    mnuAddWater = namedAction(edit, "mnuAddWater", "Add Water (Rainfall && Irrigation)");
    mnuCuts = namedAction(edit, "mnuCuts", "Enter Cutting Dates (Hay Only)");
    mnuMAD = namedAction(edit, "mnuMAD", "Change Management Allowed Depletion (MAD)");
    mnuIRR = namedAction(edit, "mnuIRR", "Change Irrigation Efficiency");
    mnuDepl = namedAction(edit, "mnuDepl", "Change Field Depletion");
    mnuFieldSummary = namedAction(edit, "mnuFieldSummary", "Field Summary");
    mnuFieldDetails = namedAction(edit, "mnuFieldDetails", "Field Details");
    QMenu* reports = namedMenu(menuBar, "mnuRep", " Field Reports");
    QMenu* schedule = namedMenu(reports, "mnuIrrSchedule", "Irrigation Schedule (for all fields)");
    m_iprint = namedAction(schedule, "m_iprint", "Print Report");
    m_isave = namedAction(schedule, "m_isave", "Save to Disk");
    QMenu* fieldReport = namedMenu(reports, "mnuFieldReport", "Field Report (for selected field)");
    m_prt_print = namedAction(fieldReport, "m_prt_print", "Print Report");
    m_rpt_disk = namedAction(fieldReport, "m_rpt_disk", "Save to Disk");
    m_rpt_display = namedAction(fieldReport, "m_rpt_display", "Screen Display");
    mnuHarvested = namedAction(reports, "mnuHarvested", "Print Field Report (for harvested/deleted field)");
    QMenu* configure = namedMenu(menuBar, "mnuConfigure", "Configure");
    QMenu* background = namedMenu(configure, "mnuBackground", "Select Background");
    mnuGeeseStanding = namedAction(background, "mnuGeeseStanding", "Geese (standing)");
    mnuGeeseFlying = namedAction(background, "mnuGeeseFlying", "Geese (flying)");
    mnuFieldTrees = namedAction(background, "mnuFieldTrees", "Field and Trees");
    mnuBlankScreen = namedAction(background, "mnuBlankScreen", "Blank Screen");
    mnuReturn = namedAction(menuBar, "mnuReturn", " <-GO BACK");
}

// The controls and the layout of the window's body.
QVBoxLayout* frmField::buildControls() {
    // Field list.
    lblField = namedLabel(this, "lblField", "Select Field");
    ComboField = list(this, "ComboField", lblField);
    cmd_cancel = namedButton(this, "cmd_cancel", "Cancel");
    // New-field panel.
    lblCrops_0 = namedLabel(this, "lblCrops_0", "Select crop to be planted");
    comboCrops = list(this, "comboCrops", lblCrops_0);
    Lbl_Soils = namedLabel(this, "Lbl_Soils", "Select Soil Format");
    Combo_Soils = list(this, "Combo_Soils", Lbl_Soils);
    lbl_initialize = namedLabel(this, "lbl_initialize", "Enter crop info >>>");
    cmd_OK = namedButton(this, "cmd_OK", "OK");
    // Field information.
    lbl_selected = namedLabel(this, "lbl_selected", "You have selected the following field:");
    lbl_ID = namedLabel(this, "lbl_ID");
    lbl_crop = namedLabel(this, "lbl_crop");
    lbl_plantdate = namedLabel(this, "lbl_plantdate");
    lbl_weather = namedLabel(this, "lbl_weather");
    lbl_more1 = namedLabel(this, "lbl_more1",
                           "Click on Field Options|Details for comprehensive field data and predictions.");
    lbl_more2 =
        namedLabel(this, "lbl_more2",
                   "Click on other Field Options menu items for updating irrigation, cutting dates, etc.");
    lbl_wait = namedLabel(this, "lbl_wait", "Please be patient - Reading & Sorting Report Data");
    cmd_return = namedButton(this, "cmd_return", "Main Menu");
    cmd_return->hide();

    // Built from the label's own font, so only the weight changes and family and size stay as the
    // window has them.
    QFont bold = lbl_selected->font();
    bold.setBold(true);
    for (QLabel* l : {lblField, lblCrops_0, Lbl_Soils, lbl_initialize, lbl_selected, lbl_wait})
        l->setFont(bold);
    QFont big = bold;
    big.setPointSizeF(bold.pointSizeF() + 1);
    for (QLabel* l : {lbl_ID, lbl_crop, lbl_plantdate, lbl_weather}) l->setFont(big);

    auto* panel = new QGridLayout;
    panel->setHorizontalSpacing(10);
    panel->setVerticalSpacing(8);
    panel->addWidget(lblField, 0, 0);
    panel->addWidget(ComboField, 0, 1);
    panel->addWidget(lblCrops_0, 1, 0);
    panel->addWidget(comboCrops, 1, 1);
    panel->addWidget(Lbl_Soils, 2, 0);
    panel->addWidget(Combo_Soils, 2, 1);
    panel->addWidget(lbl_initialize, 3, 0, Qt::AlignRight);
    panel->addWidget(cmd_OK, 3, 1, Qt::AlignLeft);
    panel->addWidget(cmd_cancel, 4, 1, Qt::AlignLeft);
    // The empty third column takes the spare width, so labels and lists stay together on the left.
    panel->setColumnStretch(2, 1);

    auto* infoBox = new QVBoxLayout;
    infoBox->setSpacing(4);
    infoBox->addWidget(lbl_selected, 0, Qt::AlignLeft);
    // Each label gets a row of its own with a stretch after it, so its pale ground covers just the
    // text and not the whole width of the window.
    for (QLabel* l : {lbl_ID, lbl_crop, lbl_plantdate, lbl_weather}) {
        auto* row = new QHBoxLayout;
        row->addSpacing(20);
        row->addWidget(l);
        row->addStretch();
        infoBox->addLayout(row);
    }
    infoBox->addSpacing(8);
    infoBox->addWidget(lbl_more1, 0, Qt::AlignLeft);
    infoBox->addWidget(lbl_more2, 0, Qt::AlignLeft);

    auto* body = new QVBoxLayout;
    body->setContentsMargins(24, 18, 24, 12);
    body->setSpacing(14);
    body->addLayout(panel);
    body->addLayout(buildAdjustmentPanels());
    body->addLayout(infoBox);
    body->addWidget(lbl_wait, 0, Qt::AlignLeft);
    body->addStretch();
    body->addWidget(cmd_return, 0, Qt::AlignLeft);
    return body;
}

// Builds the three panels for depletion, MAD and irrigation efficiency. Their controls are
// children of the frames, so showing or hiding a frame takes its contents along, and form_clear
// needs to name only the frames.
QLayout* frmField::buildAdjustmentPanels() {
    auto frame = [this](const char* name) {
        auto* f = new QFrame(this);
        f->setObjectName(name);
        f->setFrameShape(QFrame::Box);
        f->setLineWidth(2);
        setGround(f, QColor(255, 255, 240));
        return f;
    };
    auto box = [](QFrame* parent, const char* name, QLabel* title) {
        auto* b = new QLineEdit(parent);
        b->setObjectName(name);
        b->setMaximumWidth(80);
        nameByTitle(b, title);
        return b;
    };
    // The two buttons share one layout that spans both columns, so their widths do not affect the
    // columns of labels and boxes above.
    auto okCancel = [](QGridLayout* g, int row, QPushButton* ok, QPushButton* cancel) {
        auto* r = new QHBoxLayout;
        r->addWidget(ok);
        r->addWidget(cancel);
        r->addStretch();
        g->addLayout(r, row, 0, 1, 2);
    };

    ShapeDepl = frame("ShapeDepl");
    lblDeplVal = namedLabel(ShapeDepl, "lblDeplVal");
    lblRootWater = namedLabel(ShapeDepl, "lblRootWater");
    lbl_reset = namedLabel(ShapeDepl, "lbl_reset", "Reset Depl. to Original Value:");
    cmd_Reset = namedButton(ShapeDepl, "cmd_Reset", "RESET");
    lblNewDepl = namedLabel(ShapeDepl, "lblNewDepl", "New Depletion Value (%):");
    TxtNewDepl = box(ShapeDepl, "TxtNewDepl", lblNewDepl);
    cmdDeplOK = namedButton(ShapeDepl, "cmdDeplOK", "OK");
    cmdDeplCanc = namedButton(ShapeDepl, "cmdDeplCanc", "Cancel");
    auto* depl = new QGridLayout(ShapeDepl);
    depl->addWidget(lblDeplVal, 0, 0, 1, 2);
    depl->addWidget(lblRootWater, 1, 0, 1, 2);
    depl->addWidget(lbl_reset, 2, 0);
    depl->addWidget(cmd_Reset, 2, 1, Qt::AlignLeft);
    depl->addWidget(lblNewDepl, 3, 0);
    depl->addWidget(TxtNewDepl, 3, 1);
    okCancel(depl, 4, cmdDeplOK, cmdDeplCanc);

    ShapeMAD = frame("ShapeMAD");
    lblCurrMAD = namedLabel(ShapeMAD, "lblCurrMAD");
    lblNewMAD = namedLabel(ShapeMAD, "lblNewMAD", "New MAD Value (%):");
    txtNewMAD = box(ShapeMAD, "txtNewMAD", lblNewMAD);
    lblCurrMADC = namedLabel(ShapeMAD, "lblCurrMADC");
    lblNewMADC = namedLabel(ShapeMAD, "lblNewMADC", "New Critical MAD Value (%):");
    txtNewMADC = box(ShapeMAD, "txtNewMADC", lblNewMADC);
    cmdMADOK = namedButton(ShapeMAD, "cmdMADOK", "OK");
    cmdMADCanc = namedButton(ShapeMAD, "cmdMADCanc", "Cancel");
    auto* mad = new QGridLayout(ShapeMAD);
    mad->addWidget(lblCurrMAD, 0, 0, 1, 2);
    mad->addWidget(lblNewMAD, 1, 0);
    mad->addWidget(txtNewMAD, 1, 1);
    mad->addWidget(lblCurrMADC, 2, 0, 1, 2);
    mad->addWidget(lblNewMADC, 3, 0);
    mad->addWidget(txtNewMADC, 3, 1);
    okCancel(mad, 4, cmdMADOK, cmdMADCanc);

    ShapeIRR = frame("ShapeIRR");
    lblCurrIRR = namedLabel(ShapeIRR, "lblCurrIRR");
    lblNewIRR = namedLabel(ShapeIRR, "lblNewIRR", "New Irr. Efficiency Value (%):");
    TxtNewIRR = box(ShapeIRR, "TxtNewIRR", lblNewIRR);
    cmdIRROK = namedButton(ShapeIRR, "cmdIRROK", "OK");
    cmdIRRCanc = namedButton(ShapeIRR, "cmdIRRCanc", "Cancel");
    auto* irr = new QGridLayout(ShapeIRR);
    irr->addWidget(lblCurrIRR, 0, 0, 1, 2);
    irr->addWidget(lblNewIRR, 1, 0);
    irr->addWidget(TxtNewIRR, 1, 1);
    okCancel(irr, 2, cmdIRROK, cmdIRRCanc);

    QFont bold = lblDeplVal->font();
    bold.setBold(true);
    for (QLabel* l : {lblDeplVal, lblCurrMAD, lblCurrMADC, lblCurrIRR}) l->setFont(bold);

    auto* row = new QHBoxLayout;
    row->setSpacing(16);
    // Aligned to the top, so a short panel keeps its own height and is not stretched to that of
    // the tallest.
    for (QFrame* f : {ShapeDepl, ShapeMAD, ShapeIRR}) row->addWidget(f, 0, Qt::AlignTop);
    row->addStretch();
    return row;
}

void frmField::connectControls() {
    connect(mnuDelete, &QAction::triggered, this, &frmField::mnuDelete_Click);
    connect(cmdDeplOK, &QPushButton::clicked, this, &frmField::cmdDeplOK_Click);
    connect(cmd_Reset, &QPushButton::clicked, this, &frmField::cmd_Reset_Click);
    connect(cmdMADOK, &QPushButton::clicked, this, &frmField::cmdMADOK_Click);
    connect(cmdIRROK, &QPushButton::clicked, this, &frmField::cmdIRROK_Click);
    // Cancelling needs no undo, because values are stored only by the OK handlers. form_clear
    // leaves CurrentField alone, so the field stays selected although its information is hidden.
    for (QPushButton* cancel : {cmdDeplCanc, cmdMADCanc, cmdIRRCanc})
        connect(cancel, &QPushButton::clicked, this, &frmField::form_clear);
    // The activated signal is not sent when code clears a list or sets its index, so filling these
    // lists does not run their click handlers.
    connect(ComboField, &QComboBox::activated, this, [this] { ComboField_Click(); });
    connect(comboCrops, &QComboBox::activated, this, [this] { comboCrops_Click(); });
    connect(Combo_Soils, &QComboBox::activated, this, [this] { Combo_Soils_Click(); });
    // Lets eventFilter see the keys pressed in the three lists, where Escape stands for the Cancel
    // button.
    for (QComboBox* c : {ComboField, comboCrops, Combo_Soils}) c->installEventFilter(this);
    connect(cmd_cancel, &QPushButton::clicked, this, &frmField::cmd_cancel_Click);
    connect(cmd_OK, &QPushButton::clicked, this, &frmField::cmd_OK_Click);
    connect(cmd_return, &QPushButton::clicked, this, &frmField::mnuReturn_Click);
    connect(mnuSelect, &QAction::triggered, this, &frmField::mnuSelect_Click);
    connect(mnuNew, &QAction::triggered, this, &frmField::mnuNew_Click);
    connect(MnuPred, &QAction::triggered, this, &frmField::MnuPred_Click);
    connect(mnuAddWater, &QAction::triggered, this, &frmField::mnuAddWater_Click);
    connect(mnuCuts, &QAction::triggered, this, &frmField::mnuCuts_Click);
    connect(mnuMAD, &QAction::triggered, this, &frmField::mnuMAD_Click);
    connect(mnuIRR, &QAction::triggered, this, &frmField::mnuIRR_Click);
    connect(mnuDepl, &QAction::triggered, this, &frmField::mnuDepl_Click);
    connect(mnuFieldSummary, &QAction::triggered, this, &frmField::mnuFieldSummary_Click);
    connect(mnuFieldDetails, &QAction::triggered, this, &frmField::mnuFieldDetails_Click);
    connect(mnuReturn, &QAction::triggered, this, &frmField::mnuReturn_Click);
    connect(m_iprint, &QAction::triggered, this, &frmField::m_iprint_Click);
    connect(m_isave, &QAction::triggered, this, &frmField::m_isave_Click);
    connect(m_prt_print, &QAction::triggered, this, &frmField::m_prt_print_Click);
    connect(m_rpt_disk, &QAction::triggered, this, &frmField::m_rpt_disk_Click);
    connect(m_rpt_display, &QAction::triggered, this, &frmField::m_rpt_display_Click);
    connect(m_displays, &QAction::triggered, this, &frmField::m_displays_Click);
    connect(mnuHarvested, &QAction::triggered, this, &frmField::mnuHarvested_Click);
    connect(mnuGeeseStanding, &QAction::triggered, this, [this] { selectBackground(0); });
    connect(mnuGeeseFlying, &QAction::triggered, this, [this] { selectBackground(1); });
    connect(mnuFieldTrees, &QAction::triggered, this, [this] { selectBackground(2); });
    // No picture has number 3, so this hides all three and leaves the window's own picture from
    // paintEvent.
    connect(mnuBlankScreen, &QAction::triggered, this, [this] { selectBackground(3); });
}

void frmField::Form_Load() {
    // An entry whose window is not registered is greyed out, so the menu cannot ask for a window
    // the program does not have.
    mnuAddWater->setEnabled(screens().isRegistered("frmAddWater"));
    mnuCuts->setEnabled(screens().isRegistered("frmCuts"));
    mnuHarvested->setEnabled(screens().isRegistered(frmSelectHarvested::kName));
    // The geese stand in the field when the window opens.
    selectBackground(0);
    // At 1440 twips to the inch and 96 pixels to the inch a pixel is 15 twips, and 4395 / 15 =
    // 293. The window is maximized just below, so this is the height it returns to when restored.
    resize(width(), 293);  // 4395 twips
    centre(this);
    setWindowState(windowState() | Qt::WindowMaximized);
    form_clear();
    DeleteMode = false;
    // The window starts with no field, so entries that call requireSelectedField refuse until one
    // is picked.
    ctx.state.CurrentField = 0;
    setWindowTitle("Field Options, Pelvane " + qs(ctx.state.VersionText));
}

void frmField::Form_Unload(bool&) {
    // The windows opened from here act on the current field, so none of them outlives this one.
    for (const char* opened : {"frmAddWater", "frmCuts", frmFieldData::kName}) screens().unload(opened);
    // Cleared only after the unloads above, so that the closing code of those windows still finds
    // the field they were opened for.
    ctx.state.CurrentField = 0;
    screens().showModeless("frmPelvane");
}

void frmField::resizeEvent(QResizeEvent* event) {
    Form::resizeEvent(event);
    placeImages();
}

void frmField::placeImages() {
    // Between the menu bar and the status bar, the whole width.
    QRect area(0, menuBar->height(), width(), height() - menuBar->height() - StatusBar1->height());
    // All three pictures are fitted, the hidden ones too, so selectBackground only has to switch
    // visibility.
    for (int i = 0; i < 3; ++i) {
        images[i]->setGeometry(area);
        // Filled without distortion: scaled to cover the area, the overhang cut off evenly.
        if (!pictureFiles[i].isNull() && !area.isEmpty()) {
            // Scaled from the stored original each time, so repeated resizing does not blur the
            // picture. A picture of 800 by 600 in an area of 1000 by 500 grows to 1000 by 750, and
            // 125 rows are cut off at the top and at the bottom.
            QPixmap scaled =
                pictureFiles[i].scaled(area.size(), Qt::KeepAspectRatioByExpanding, Qt::SmoothTransformation);
            images[i]->setPixmap(scaled.copy((scaled.width() - area.width()) / 2,
                                             (scaled.height() - area.height()) / 2, area.width(),
                                             area.height()));
        }
        // Puts the picture back to the bottom of the stack, so it cannot cover the lists, labels
        // and panels.
        images[i]->lower();
    }
}

void frmField::paintEvent(QPaintEvent* event) {
    Form::paintEvent(event);
    // The window's own picture, under the three selectable ones.
    static const QPixmap own(":/pelvane/pictures/field_background.png");
    QPainter p(this);
    // The size covers the window in both directions, and the part that sticks out is clipped by Qt
    // when drawn. The picture is held in a static inside the function because a QPixmap may be
    // made only once the application object exists.
    QSize size = own.size().scaled(this->size(), Qt::KeepAspectRatioByExpanding);
    p.drawPixmap(QRect(QPoint((width() - size.width()) / 2, (height() - size.height()) / 2), size), own);
}

bool frmField::eventFilter(QObject* watched, QEvent* event) {
    // Only Escape in one of the three lists is caught. Returning true ends the event there, so the
    // list does not act on the key as well; all other events go on to the base class.
    if (event->type() == QEvent::KeyPress && static_cast<QKeyEvent*>(event)->key() == Qt::Key_Escape &&
        (watched == ComboField || watched == comboCrops || watched == Combo_Soils)) {
        cmd_cancel_Click();
        return true;
    }
    return Form::eventFilter(watched, event);
}

void frmField::info(const std::string& text, const std::string& title) {
    ctx.messages.show(text, title, Buttons::Ok, Icon::None);
}

bool frmField::fieldSelected() const {
    const auto& st = ctx.state;
    // The upper limit shuts out a field still being entered: with 5 fields stored, mnuNew_Click
    // sets CurrentField to 6, which counts as not selected.
    return st.FieldCount != 0 && st.CurrentField != 0 && st.CurrentField <= st.FieldCount;
}

bool frmField::newFieldPanelOpen() const {
    // isHidden tells whether the list itself was hidden, even while the whole window is hidden.
    // isVisible would then be false for a panel that is open.
    return !Combo_Soils->isHidden();
}

// The gate for entries that need a field; on refusal it has already told the user, so callers just
// return. A null message or title selects the general text.
bool frmField::requireSelectedField(const char* message, const char* title) {
    if (fieldSelected() && !newFieldPanelOpen()) return true;
    info(message ? message : kSelectMessage, title ? title : kInformationTitle);
    return false;
}

// --- Public procedures -----------------------------------------------------------------------------

void frmField::form_clear() {
    // Hides everything that belongs to a single task, so each handler shows only what it needs.
    // CurrentField and DeleteMode are not touched; callers that want them changed do it
    // themselves.
    for (QWidget* w : std::initializer_list<QWidget*>{
             lblField,       ComboField, cmd_cancel,   lblCrops_0, comboCrops, Lbl_Soils,     Combo_Soils,
             lbl_initialize, cmd_OK,     lbl_selected, lbl_ID,     lbl_crop,   lbl_plantdate, lbl_weather,
             lbl_more1,      lbl_more2,  lbl_wait,     ShapeDepl,  ShapeMAD,   ShapeIRR})
        w->hide();
    // The two choices for a new field are forgotten along with the panel, so cmd_OK_Click cannot
    // accept one made in an earlier attempt.
    ChosenCropIndex = 0;
    SoilFormatChosen = false;
}

void frmField::ListFields() {
    auto& st = ctx.state;
    if (st.FieldCount == 0) {
        lblField->hide();
        info(kNoFieldsMessage, kNoFieldsTitle);
        return;
    }
    ComboField->show();
    lblField->show();
    // The table counts slots from 1, and the second limit keeps the loop inside it. Identifiers
    // are put in upper case for display only; the summaries stay as they are.
    for (int slot = 1; slot <= st.FieldCount && slot <= kFieldSlots; ++slot)
        FieldIdList[slot] = upperLatin1(st.FieldSummaries[slot].FieldId.text());
    ComboField->clear();
    // The slot goes along as item data, and ComboField_Click takes it from there instead of
    // working it out from the row.
    for (int slot = 1; slot <= st.FieldCount && slot <= kFieldSlots; ++slot)
        ComboField->addItem(qs(FieldIdList[slot]), slot);
    // Nothing is picked until the user picks.
    ComboField->setCurrentIndex(-1);
}

// Loads the field in CurrentField into ctx.state. NotRead means that the field could not be used
// and CurrentField is 0 again. GivenUp means that the weather data could not be brought up to
// date; the caller then calls dropSelection. With Ready the caller may update and show the field.
frmField::Selection frmField::readCurrentField() {
    auto& st = ctx.state;
    const int slot = st.CurrentField;
    auto file = OpenFieldFile(ctx, slot);
    if (!file) {
        st.CurrentField = 0;
        return Selection::NotRead;
    }
    FieldSummary& summary = st.FieldSummaries[slot];
    // A crop name beginning with @ marks a hay field. This has to be settled before the read,
    // since it chooses both the reader and the list of daily records, HayDays or FieldDays.
    st.IsHayField = summary.CropName.bytes[0] == '@';
    SoilProfile soil;
    FieldLists lists;
    const bool read = st.IsHayField
                          ? ReadHayFieldFile(ctx, *file, summary.LastUpdateDay, soil, st.HayDays, lists)
                          : ReadFieldFile(ctx, *file, summary.LastUpdateDay, soil, st.FieldDays, lists);
    // Closed before the result is tested, so the file is released whether or not the read
    // succeeded.
    file->close();
    if (!read) {
        st.CurrentField = 0;
        return Selection::NotRead;
    }

    st.StationNumber = st.currentHeader().StationNumber.text();
    const int station = toInt16(leadingNumber(st.StationNumber));
    // Station numbers start at 1 and index StationNames directly. With 10 entries in the list, 1
    // to 9 pass, while 0, 10 and above are refused before the lookup below.
    if (station < 1 || std::size_t(station) >= st.StationNames.size()) {
        // Without its station the field has no weather to be run on.
        info("The weather station \"" + st.StationNumber + "\" of field " + summary.FieldId.trimmed() +
                 " is not in the station list. Please select another field.",
             "Unknown Weather Station");
        st.StationNumber = "";
        st.CurrentField = 0;
        return Selection::NotRead;
    }
    st.StationName = st.StationNames[station];

    st.CallerFormMarker = "frmField";
    int month = 0, day = 0, year = 0;
    // Only the year is used: the weather is checked for the year of the field's last update, which
    // need not be the current one.
    SplitDayNumber(summary.LastUpdateDay, month, day, year);
    CheckWeatherCurrent(ctx, static_cast<std::int16_t>(year));
    return st.WeatherUpdateFailed ? Selection::GivenUp : Selection::Ready;
}

void frmField::dropSelection() {
    auto& st = ctx.state;
    // Both flags are cleared so that the abandoned attempt does not count against the next pick.
    st.WeatherUpdateFailed = false;
    st.DialogCancelled = false;
    form_clear();
    st.StationNumber = "";
    st.CurrentField = 0;
    screens().showModeless(kName);
}

// Selects the field whose slot is already in CurrentField, without the list. It takes the same
// steps as a pick in ComboField, except that in DeleteMode it skips the update and shows the field
// instead of starting the deletion.
void frmField::SelectField() {
    auto& st = ctx.state;
    if (st.CurrentField == 0) return;
    Selection s = readCurrentField();
    if (s == Selection::NotRead) return;
    if (s == Selection::GivenUp) return dropSelection();
    // A field is current when it has been run up to yesterday. If Today is 1000, a last update on
    // day 999 is left alone and one on day 998 starts a run.
    if (!DeleteMode && st.FieldSummaries[st.CurrentField].LastUpdateDay < st.Today - 1) UpdateField(ctx);
    FieldInfo();
}

void frmField::FieldInfo() {
    const auto& st = ctx.state;
    for (QLabel* l : {lbl_selected, lbl_more1, lbl_more2, lbl_ID, lbl_crop, lbl_plantdate, lbl_weather})
        l->show();
    // The texts come in a fixed order: identifier, crop, planting date, weather. The labels are
    // filled by position, so a change in fieldInfoLabels has to be matched here.
    auto labels = fieldInfoLabels(st);
    lbl_ID->setText(qs(labels[0]));
    lbl_crop->setText(qs(labels[1]));
    lbl_plantdate->setText(qs(labels[2]));
    lbl_weather->setText(qs(labels[3]));
    auto panels = fieldStatusPanels(st);
    for (int i = 0; i < 3; ++i) statusPanels[i]->setText(qs(panels[i]));
    setWindowTitle(qs(fieldLine(st)));
}

void frmField::ShowFieldData() {
    screens().showModeless(frmFieldData::kName);
    // Filled after it is shown, so a summary window that was already open also changes to the
    // current field. The cast gives null when no such window is loaded, and nothing is filled
    // then.
    if (auto* summary = qobject_cast<frmFieldData*>(screens().loadedForm(frmFieldData::kName)))
        summary->frmFieldData_Init();
}

// --- The field list --------------------------------------------------------------------------------

void frmField::ComboField_Click() {
    auto& st = ctx.state;
    const int index = ComboField->currentIndex();
    if (index < 0) return;
    // Set before the read, because readCurrentField takes the slot from here and puts 0 back if
    // the field cannot be used.
    st.CurrentField = static_cast<std::int16_t>(ComboField->itemData(index).toInt());
    Selection s = readCurrentField();
    if (s == Selection::NotRead) return;  // the list stays open for another pick
    if (s == Selection::GivenUp) return dropSelection();
    if (DeleteMode) {
        // The harvest or deletion of the field starts from here; the field is not updated first.
        ComboField->hide();
        lblField->hide();
        // With CurrentField now set, mnuDelete_Click passes its first test and goes on to the
        // confirmation. It also clears DeleteMode, so the mode lasts for one pick.
        mnuDelete_Click();
        return;
    }
    if (st.FieldSummaries[st.CurrentField].LastUpdateDay < st.Today - 1) UpdateField(ctx);
    // FieldInfo only shows labels and hides nothing, so the list and its Cancel button have to be
    // cleared away first.
    form_clear();
    FieldInfo();
}

void frmField::cmd_cancel_Click() {
    form_clear();
    ctx.state.CurrentField = 0;
}

void frmField::mnuSelect_Click() {
    if (ctx.state.FieldCount == 0) {
        info(kNoFieldsMessage, kNoFieldsTitle);
        return;
    }
    // Comes before the shows below, since it would hide them again. It also closes an open
    // new-field or adjustment panel.
    form_clear();
    cmd_cancel->show();
    ctx.state.CurrentField = 0;
    ListFields();
    ComboField->setFocus();
}

// --- The new-field panel ---------------------------------------------------------------------------

void frmField::mnuNew_Click() {
    auto& st = ctx.state;
    if (st.FieldCount >= kFieldSlots) {
        // The table has no slot for a 101st field.
        info("All 100 field slots are in use. Please harvest or delete a field before adding a new one.",
             "No Free Field Slot");
        return;
    }
    form_clear();
    // The new field gets the slot after the last one: with 99 fields stored it is 100, the last
    // that exists. FieldCount is not raised here, so the slot does not yet count as a selected
    // field.
    st.CurrentField = static_cast<std::int16_t>(st.FieldCount + 1);
    cmd_cancel->show();
    comboCrops->clear();
    auto crops = LoadCropList(ctx);
    if (!crops) return;  // the program ends
    // The crop's index is kept as item data, so LoadCropParameters gets that number and not the
    // row in the list.
    for (const CropListEntry& c : *crops) comboCrops->addItem(qs(c.name), c.index);
    comboCrops->setCurrentIndex(-1);
    for (QWidget* w : std::initializer_list<QWidget*>{comboCrops, lblCrops_0, cmd_OK, lbl_initialize,
                                                      Combo_Soils, Lbl_Soils})
        w->show();
    Combo_Soils->clear();
    Combo_Soils->addItem(kFixedSoil);
    Combo_Soils->addItem(kVariableSoil);
    Combo_Soils->setCurrentIndex(-1);
    comboCrops->setFocus();
}

void frmField::comboCrops_Click() {
    const int index = comboCrops->currentIndex();
    if (index < 0) {
        info("Please select a crop from the drop-down list", "Pick a crop!");
        return;
    }
    ChosenCropIndex = static_cast<std::int16_t>(comboCrops->itemData(index).toInt());
}

void frmField::Combo_Soils_Click() {
    // Any entry other than the fixed one means variable layers. A separate flag records that a
    // choice was made, because false in VariableLayers is a valid choice and cannot also mean that
    // none was made.
    ctx.state.VariableLayers = Combo_Soils->currentText() != kFixedSoil;
    SoilFormatChosen = true;
}

void frmField::cmd_OK_Click() {
    // Both choices are checked before anything is hidden or loaded, so a refusal leaves the panel
    // as it was, with the focus on the list still to be filled in.
    if (ChosenCropIndex == 0) {
        info("Please select a crop to plant", "Missing Crop");
        comboCrops->setFocus();
        return;
    }
    if (!SoilFormatChosen) {
        info("Please select a soils format", "Missing Soil");
        Combo_Soils->setFocus();
        return;
    }
    for (QWidget* w : std::initializer_list<QWidget*>{comboCrops, lblCrops_0, Combo_Soils, Lbl_Soils, cmd_OK,
                                                      lbl_initialize})
        w->hide();
    if (!LoadCropParameters(ctx, ChosenCropIndex)) return;  // the program ends
    hide();
    screens().showModeless(frmLoadField::kName);
    if (auto* form = qobject_cast<frmLoadField*>(screens().loadedForm(frmLoadField::kName))) {
        // Called directly after showing, so the set-up form starts from its initial state even if
        // it was already loaded.
        form->Form_Load();
        form->txtFieldID->setFocus();
    }
    FieldInfo();
}

// --- Field Options entries -------------------------------------------------------------------------

void frmField::MnuPred_Click() {
    if (!requireSelectedField()) return;
    // Runs on request whatever the date of the last update, unlike a pick from the list, which
    // updates only a field that is behind.
    UpdateField(ctx);
    ShowFieldData();
}

void frmField::mnuAddWater_Click() {
    if (!requireSelectedField()) return;
    hide();
    screens().showModeless("frmAddWater");
}

void frmField::mnuCuts_Click() {
    if (!requireSelectedField("Please select a field before choosing this option")) return;
    // Tested after the selection, because IsHayField describes the field that was read last and
    // says nothing when none is selected.
    if (!ctx.state.IsHayField) {
        info("This option only applies to Alfalfa fields", "Pick Another Option");
        return;
    }
    // This window is not hidden, as it is for adding water: frmCuts makes itself modal to the
    // application, so the menu stays in sight but takes no input.
    screens().showModeless("frmCuts");
}

// --- Adjustment panels ------------------------------------------------------------------------------

void frmField::inputError(QLineEdit* box, const char* text) {
    // The panel stays open with the typed text, and the focus goes back to the box at fault so
    // that the user can correct it.
    info(text, "Input Error");
    box->setFocus();
}

void frmField::refreshSummary() {
    // Updates the summary only if it is already open; unlike ShowFieldData it does not open one.
    if (auto* summary = qobject_cast<frmFieldData*>(screens().loadedForm(frmFieldData::kName)))
        summary->frmFieldData_Init();
}

void frmField::mnuDepl_Click() {
    if (!requireSelectedField()) return;
    form_clear();
    // Read before the panel is shown, so without a depletion value no empty panel appears.
    auto shown = readShownDepletion(ctx);
    if (!shown) return;
    const bool english = ctx.state.EnglishUnits;
    lblDeplVal->setText(
        qs("Depletion (%) for " + FormatDayShort(shown->day) + ":  " + signedText(shown->depletion)));
    // The water is held in mm per metre. Dividing by 25.4 gives inches per metre, and multiplying
    // by 0.3048 gives inches per foot: 150 mm/m becomes 1.8 in/ft.
    lblRootWater->setText(
        qs(english ? "Available water in root zone:  " +
                         formatMask(double(shown->soilWater) / 25.4 * 0.3048, "0.0") + " in/ft"
                   : "Available water in root zone: " + formatMask(shown->soilWater, "00.0") + "mm/m"));
    TxtNewDepl->clear();
    ShapeDepl->show();
    TxtNewDepl->setFocus();
}

void frmField::cmdDeplOK_Click() {
    const std::string typed = fromQ(TxtNewDepl->text());
    auto p = percentEntry(typed, 0, 100);
    if (!p) return inputError(TxtNewDepl, "Please enter a value from 0-100.");
    DepletionChange r = setFieldDepletion(ctx, *p);
    // This outcome gets its message here and closes the panel. Other failures have been reported
    // by then and leave the panel open for another try.
    if (r.outcome == DepletionChange::Outcome::NoRecordAfter) {
        info("Can't update Depletion for this field, it's already exceeded the MAD.  Add water instead.",
             "Pelvane Warning");
        form_clear();
        return;
    }
    if (r.outcome != DepletionChange::Outcome::Set) return;  // reported
    // An open summary window would otherwise go on showing the values from before the change.
    refreshSummary();
    const std::string water = ctx.state.EnglishUnits
                                  ? formatMask(double(r.soilWater) / 25.4 * 0.3048, "0.0") + " in/ft"
                                  : formatMask(r.soilWater, "00.0") + "mm/m";
    info("New depletion set to: " + typed + "%\nNew water content in root zone set to: " + water, "");
    form_clear();
}

void frmField::cmd_Reset_Click() {
    // Only a clear Yes goes on, since the reset discards the irrigation entered along with the
    // depletion.
    if (ctx.messages.show("This will reset depletion and irrigation--it starts your crop over from day 1.  "
                          "Do you wish to continue?",
                          "Crop Reinitialization", Buttons::YesNo, Icon::None) != Answer::Yes)
        return;
    if (!resetFieldDepletion(ctx)) return;  // reported
    refreshSummary();
    info("Depletion has been reset", "Pelvane");
    form_clear();
}

void frmField::mnuMAD_Click() {
    if (!requireSelectedField()) return;
    form_clear();
    const auto& st = ctx.state;
    lblCurrMAD->setText(qs("Current MAD (%):   " + plainText(int(st.currentHeader().Mad))));
    txtNewMAD->clear();
    txtNewMADC->clear();
    lblCurrMADC->setText(
        qs("Current Critical MAD (%):   " + plainText(int(st.CurrentHayHeader.CriticalMad))));
    // Critical MAD applies to hay alone. Its label is filled for every field, but the three
    // controls are shown only for a hay field.
    for (QWidget* w : std::initializer_list<QWidget*>{lblCurrMADC, lblNewMADC, txtNewMADC})
        w->setVisible(st.IsHayField);
    ShapeMAD->show();
    txtNewMAD->setFocus();
}

void frmField::cmdMADOK_Click() {
    const std::string typed = fromQ(txtNewMAD->text());
    auto mad = percentEntry(typed, 0, 100);
    if (!mad) return inputError(txtNewMAD, "Please enter a value from 0-100.");
    // Stays empty for a field that is not hay or when the box is blank, which tells changeFieldMad
    // that no critical value was given.
    std::optional<double> critical;
    if (ctx.state.IsHayField) {
        // Left empty, the box keeps the critical MAD the field has.
        const std::string c = fromQ(txtNewMADC->text());
        if (!c.empty()) {
            critical = leadingNumber(c);
            // Written as a negated range, so a value that is not a number fails as well. Both
            // entries are checked before anything is stored, so a bad critical value leaves the
            // ordinary MAD unchanged too.
            if (!(*critical >= 0 && *critical <= 100))
                return inputError(txtNewMADC, "Please enter a value from 0-100 for Critical MAD.");
        }
    }
    if (!changeFieldMad(ctx, *mad, critical)) return;  // reported
    info("New MAD set to: " + typed + "%", "");
    form_clear();
}

void frmField::mnuIRR_Click() {
    if (!requireSelectedField()) return;
    form_clear();
    const float e = ctx.state.currentHeader().Efficiency;
    // The efficiency is stored as a fraction and shown as a percentage: 0.75 appears as 75.
    lblCurrIRR->setText(qs("Current Irr. Efficiency (%):   " + plainText(int(toInt16(double(e) * 100)))));
    TxtNewIRR->clear();
    ShapeIRR->show();
    TxtNewIRR->setFocus();
}

void frmField::cmdIRROK_Click() {
    const std::string typed = fromQ(TxtNewIRR->text());
    // A zero efficiency would give no gross amount: 1 to 100, as the set-up takes it.
    auto e = percentEntry(typed, 1, 100);
    if (!e) return inputError(TxtNewIRR, "Please enter a value from 1-100.");
    if (!changeFieldEfficiency(ctx, *e)) return;  // reported
    info("New Irrigation Efficiency set to: " + typed + "%", "");
    form_clear();
}

// --- Harvest or delete ----------------------------------------------------------------------------

void frmField::mnuDelete_Click() {
    auto& st = ctx.state;
    // Switched off first, so answering No below leaves no deletion pending. Only the branch
    // without a usable field switches it on again, and the next pick in the list then comes back
    // here.
    DeleteMode = false;
    if (!fieldSelected() || newFieldPanelOpen()) {
        info("Please select a field to delete.", kInformationTitle);
        DeleteMode = true;
        form_clear();
        // With no fields there is no list to leave, so the Cancel button stays hidden and
        // ListFields only gives its message.
        cmd_cancel->setVisible(st.FieldCount != 0);
        st.CurrentField = 0;
        ListFields();
        if (st.FieldCount != 0) ComboField->setFocus();
        return;
    }
    if (ctx.messages.show(
            "Please confirm you wish to harvest/delete Field ID = " + st.currentHeader().FieldId.text(),
            "Delete Confirmation", Buttons::YesNo, Icon::None) != Answer::Yes)
        return;
    // The windows that show the field go with it.
    for (const char* opened : {"frmAddWater", "frmCuts", frmFieldData::kName}) screens().unload(opened);
    // If the harvest fails, the information on the window is left as it is; only success clears it
    // and resets the panels and the title.
    if (!HarvestCurrentField(ctx)) return;  // reported
    form_clear();
    for (int i = 0; i < 3; ++i) statusPanels[i]->setText(i == 0 ? "Field & ID: None Selected  " : "");
    setWindowTitle("Field Options, Pelvane " + qs(st.VersionText));
    if (st.FieldCount == 0) return;
    cmd_cancel->show();
    // The list opens again for the fields that remain. DeleteMode is off by now, so the next pick
    // selects a field and does not delete it.
    ListFields();
    ComboField->setFocus();
}

void frmField::mnuFieldSummary_Click() {
    if (!requireSelectedField("Please add or select a field first...", "No field data to display")) return;
    ShowFieldData();
}

void frmField::mnuFieldDetails_Click() {
    if (!requireSelectedField("Please select a field first...", "No field data to display")) return;
    screens().showModeless(frmFieldDetails::kName);
    if (auto* details = qobject_cast<frmFieldDetails*>(screens().loadedForm(frmFieldDetails::kName)))
        details->FieldDetails_Init();
}

// --- Field Reports entries ------------------------------------------------------------------------

void frmField::m_iprint_Click() {
    // Reading every field takes a moment: the notice shows meanwhile.
    lbl_wait->show();
    // Paints at once. A plain update() would wait for the event loop, which does not run again
    // until PrintSchedule has finished, and the notice would not be seen.
    repaint();
    PrintSchedule(ctx);
    lbl_wait->hide();
}

void frmField::m_isave_Click() {
    // The schedule covers all fields, so no selection is required here, nor for printing it.
    SaveSchedule(ctx);
}

void frmField::m_prt_print_Click() {
    if (!requireSelectedField()) return;
    WriteFieldReport(ctx, "printer");
}

void frmField::m_rpt_disk_Click() {
    if (!requireSelectedField()) return;
    WriteFieldReport(ctx, "disk");
}

void frmField::m_rpt_display_Click() {
    if (!requireSelectedField()) return;
    // Over this window, which stays as it is.
    const char* name = ctx.state.IsHayField ? frmHayFieldHistory::kName : frmFieldHistory::kName;
    screens().showModeless(name);
    // Both history windows share the base FieldHistoryWindow, so one cast and one call serve hay
    // and other fields alike. The call also refreshes a window that was already open.
    if (auto* history = qobject_cast<FieldHistoryWindow*>(screens().loadedForm(name)))
        history->frmHistory_Init();
}

// --- Field Displays --------------------------------------------------------------------------------

void frmField::m_displays_Click() {
    // Built before this window is hidden, so that a failure leaves the user where they were.
    if (!BuildFieldTiles(ctx)) return;
    hide();
    // Has to be asked before showModeless, after which the form is loaded in either case and a
    // fresh one could not be told from one with an old set.
    const bool open = screens().isLoaded(frmGraphs::kName);
    screens().showModeless(frmGraphs::kName);
    if (auto* tiles = qobject_cast<frmGraphs*>(screens().loadedForm(frmGraphs::kName)); tiles && open) {
        // Already open (its Load built a set then): the new records replace the set on show.
        tiles->UnloadFieldTiles();
        tiles->buildSet();
    }
}

void frmField::mnuHarvested_Click() {
    // The window reads backups into copies of its own; the selected field's kind and layers come back
    // as they were, whatever was picked.
    auto& st = ctx.state;
    const bool hay = st.IsHayField, variable = st.VariableLayers;
    // Returns only when the window is closed, so the two values are put back after the user has
    // finished there.
    screens().showModal(frmSelectHarvested::kName);
    st.IsHayField = hay;
    st.VariableLayers = variable;
}

void frmField::mnuReturn_Click() {
    // Form_Unload does the rest: it closes the dependent windows, clears the selection and brings
    // up the main window.
    screens().unload(kName);
}

void frmField::selectBackground(int which) {
    // At most one picture matches, so choosing one hides the others.
    for (int i = 0; i < 3; ++i) images[i]->setVisible(i == which);
}

}  // namespace pelvane
