#include "core/screens/frmConfig.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QMouseEvent>
#include <QVBoxLayout>
#include <algorithm>

#include "core/numeric.h"
#include "core/screens/frmPelvane.h"
#include "core/working_date.h"
#include "platform/qt/qt_screens.h"
#include "platform/qt/widgets.h"

namespace pelvane {
namespace {

constexpr const char* kMainWindow = "frmPelvane";
constexpr int kRestoredHeight = 311;  // 4665 twips
constexpr int kRestoredWidth = 560;
constexpr int kFewestTiles = 9;
constexpr int kMostTiles = 16;

// A click on the caption beside an option button chooses the option, as a caption of its own would.
class CaptionClicks : public QObject {
public:
    CaptionClicks(QLabel* caption, QRadioButton* option) : QObject(caption), option(option) {
        caption->installEventFilter(this);
    }
    bool eventFilter(QObject*, QEvent* event) override {
        if (event->type() == QEvent::MouseButtonRelease &&
            static_cast<QMouseEvent*>(event)->button() == Qt::LeftButton && option->isEnabled()) {
            option->setFocus(Qt::MouseFocusReason);
            option->click();
            return true;
        }
        return false;
    }

private:
    QRadioButton* option;
};

}  // namespace

frmConfig::frmConfig(Context& c) : Form(c, kName) {
    setWindowTitle("Configuration Options");

    buildMenu();

    QFont heading = font();
    heading.setBold(true);
    heading.setPointSizeF(heading.pointSizeF() + 1);
    QWidget* datePanel = buildDatePanel(heading);
    QWidget* unitsPanel = buildUnitsPanel(heading);
    QWidget* tilesPanel = buildTilesPanel(heading);

    QLabel* panels[2];
    StatusBar1 = makeStatusBar(this, {{}, {}}, panels);
    panelVersion = panels[0];
    panelDate = panels[1];

    // The three panels take the same place; only one at a time has controls shown.
    auto* place = new QGridLayout;
    place->setContentsMargins(24, 24, 24, 12);
    for (QWidget* p : {datePanel, unitsPanel, tilesPanel})
        place->addWidget(p, 0, 0, Qt::AlignTop | Qt::AlignHCenter);
    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    outer->setSpacing(0);
    outer->setMenuBar(menuBar);
    outer->addLayout(place, 1);
    outer->addWidget(StatusBar1);

    setWindowState(Qt::WindowMaximized);

    connectControls();
}

void frmConfig::buildMenu() {
    menuBar = new QMenuBar(this);
    menuBar->setObjectName("menuBar");
    mnuDate = namedAction(menuBar, "mnuDate", "Change Date ");
    mnuUnits = namedAction(menuBar, "mnuUnits", "Change Units ");
    mnuDisplay = namedAction(menuBar, "mnuDisplay", "Set Field Display");
    mnuReturn = namedAction(menuBar, "mnuReturn", " <-GO BACK");
}

QWidget* frmConfig::buildDatePanel(const QFont& heading) {
    auto* datePanel = new QWidget(this);
    datePanel->setObjectName("datePanel");
    lblNewDate = namedLabel(datePanel, "lblNewDate", "Enter the new date:");
    lblNewDate->setFont(heading);
    txtDate = new QLineEdit(datePanel);
    txtDate->setObjectName("txtDate");
    txtDate->setPlaceholderText("mm-dd-yyyy");
    txtDate->setFixedWidth(txtDate->fontMetrics().horizontalAdvance("00-00-00000") + 16);
    nameByTitle(txtDate, lblNewDate);
    cmd_Calendar = namedButton(datePanel, "cmd_Calendar", "Calendar");
    cmd_Calendar->setAutoDefault(false);
    cmdOK = namedButton(datePanel, "cmdOK", "OK");
    cmdOK->setAutoDefault(false);
    Cal1 = new QCalendarWidget(datePanel);
    Cal1->setObjectName("Cal1");
    Cal1->setAccessibleName("Calendar");
    Cal1->setGridVisible(true);
    Cal1->setVerticalHeaderFormat(QCalendarWidget::NoVerticalHeader);
    // The date entry takes years from 1900 on.
    Cal1->setDateRange(QDate(1900, 1, 1), QDate(9999, 12, 31));

    auto* line = new QHBoxLayout;
    line->setSpacing(8);
    line->addWidget(lblNewDate);
    line->addWidget(txtDate);
    line->addWidget(cmd_Calendar);
    line->addWidget(cmdOK);
    auto* v = new QVBoxLayout(datePanel);
    v->setContentsMargins(0, 0, 0, 0);
    v->addLayout(line);
    v->addWidget(Cal1, 0, Qt::AlignHCenter);
    return datePanel;
}

// The option buttons have no captions of their own: their labels stand beside them.
QWidget* frmConfig::buildUnitsPanel(const QFont& heading) {
    auto* unitsPanel = new QWidget(this);
    unitsPanel->setObjectName("unitsPanel");
    lblUnits = namedLabel(unitsPanel, "lblUnits", "Select unit of measurement:");
    lblUnits->setFont(heading);
    frmUnits = new QGroupBox("Units of Measurement", unitsPanel);
    frmUnits->setObjectName("frmUnits");
    frmUnits->setFlat(true);
    frmUnits->setStyleSheet("QGroupBox#frmUnits { border: none; }");
    optMetric = new QRadioButton(frmUnits);
    optMetric->setObjectName("optMetric");
    lblmetric = namedLabel(frmUnits, "lblmetric", "Metric Units");
    nameByTitle(optMetric, lblmetric);
    optEnglish = new QRadioButton(frmUnits);
    optEnglish->setObjectName("optEnglish");
    lblEnglish = namedLabel(frmUnits, "lblEnglish", "English Units");
    nameByTitle(optEnglish, lblEnglish);
    optEnglish->setChecked(true);
    new CaptionClicks(lblmetric, optMetric);
    new CaptionClicks(lblEnglish, optEnglish);

    auto* g = new QGridLayout(frmUnits);
    g->setContentsMargins(12, 20, 12, 8);
    g->setHorizontalSpacing(6);
    g->setVerticalSpacing(8);
    g->addWidget(optMetric, 0, 0);
    g->addWidget(lblmetric, 0, 1);
    g->addWidget(optEnglish, 1, 0);
    g->addWidget(lblEnglish, 1, 1);
    g->setColumnStretch(2, 1);
    auto* v = new QVBoxLayout(unitsPanel);
    v->setContentsMargins(0, 0, 0, 0);
    v->addWidget(lblUnits);
    v->addWidget(frmUnits);
    return unitsPanel;
}

QWidget* frmConfig::buildTilesPanel(const QFont& heading) {
    auto* tilesPanel = new QWidget(this);
    tilesPanel->setObjectName("tilesPanel");
    lblSetDisplay = namedLabel(tilesPanel, "lblSetDisplay", "Select number of fields to display at once:");
    lblSetDisplay->setFont(heading);
    lstDisplay = new QListWidget(tilesPanel);
    lstDisplay->setObjectName("lstDisplay");
    for (int n = kFewestTiles; n <= kMostTiles; ++n) lstDisplay->addItem(QString::number(n));
    nameByTitle(lstDisplay, lblSetDisplay);
    int rows = kMostTiles - kFewestTiles + 1;
    lstDisplay->setFixedHeight(lstDisplay->sizeHintForRow(0) * rows + 2 * lstDisplay->frameWidth() + 4);
    lstDisplay->setFixedWidth(lstDisplay->fontMetrics().horizontalAdvance("0000") + 40);
    lstDisplay->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    lblDisplay = namedLabel(tilesPanel, "lblDisplay", "Displays set to:");
    txtDisplays = new QLineEdit(tilesPanel);
    txtDisplays->setObjectName("txtDisplays");
    txtDisplays->setReadOnly(true);
    txtDisplays->setFixedWidth(txtDisplays->fontMetrics().horizontalAdvance("0000") + 16);
    nameByTitle(txtDisplays, lblDisplay);

    auto* g = new QGridLayout(tilesPanel);
    g->setContentsMargins(0, 0, 0, 0);
    g->setHorizontalSpacing(16);
    g->addWidget(lblSetDisplay, 0, 0, 1, 3);
    g->addWidget(lstDisplay, 1, 0, Qt::AlignTop);
    auto* shown = new QHBoxLayout;
    shown->setSpacing(8);
    shown->addWidget(lblDisplay);
    shown->addWidget(txtDisplays);
    g->addLayout(shown, 1, 1, Qt::AlignTop);
    g->setColumnStretch(2, 1);
    return tilesPanel;
}

void frmConfig::connectControls() {
    connect(mnuDate, &QAction::triggered, this, &frmConfig::mnuDate_Click);
    connect(mnuUnits, &QAction::triggered, this, &frmConfig::mnuUnits_Click);
    connect(mnuDisplay, &QAction::triggered, this, &frmConfig::mnuDisplay_Click);
    connect(mnuReturn, &QAction::triggered, this, &frmConfig::mnuReturn_Click);
    connect(cmd_Calendar, &QPushButton::clicked, this, &frmConfig::cmd_Calendar_Click);
    connect(Cal1, &QCalendarWidget::clicked, this, &frmConfig::Cal1_Click);
    connect(Cal1, &QCalendarWidget::activated, this, &frmConfig::Cal1_Click);
    connect(cmdOK, &QPushButton::clicked, this, &frmConfig::cmdOK_Click);
    connect(txtDate, &QLineEdit::returnPressed, this, &frmConfig::cmdOK_Click);
    connect(optEnglish, &QRadioButton::toggled, this, [this](bool on) {
        if (on) optEnglish_Click();
    });
    connect(optMetric, &QRadioButton::toggled, this, [this](bool on) {
        if (on) optMetric_Click();
    });
    connect(lstDisplay, &QListWidget::currentRowChanged, this, [this](int) { lstDisplay_Click(); });
}

void frmConfig::Form_Load() {
    resize(std::max(kRestoredWidth, minimumSizeHint().width()), kRestoredHeight);
    centre(this);
    setWindowState(windowState() | Qt::WindowMaximized);
    setWindowTitle(qs("Configuration Options, Pelvane " + ctx.state.VersionText));
    panelVersion->setText(qs(" Pelvane " + ctx.state.VersionText + " "));
    panelDate->setText(todayIsText(ctx.clock.systemDate()));
    HideOptionPanels();
}

void frmConfig::Form_Unload(bool&) {
    if (!screens().programEnded()) screens().showModeless(kMainWindow);
}

void frmConfig::HideOptionPanels() {
    for (QWidget* w : std::initializer_list<QWidget*>{
             lblNewDate, txtDate, cmd_Calendar, Cal1, cmdOK, lblUnits, frmUnits, optMetric, lblmetric,
             optEnglish, lblEnglish, lblSetDisplay, lstDisplay, lblDisplay, txtDisplays})
        w->hide();
}

void frmConfig::mnuDate_Click() {
    HideOptionPanels();
    for (QWidget* w : std::initializer_list<QWidget*>{lblNewDate, txtDate, cmdOK, cmd_Calendar}) w->show();
    txtDate->setFocus();
}

void frmConfig::mnuUnits_Click() {
    HideOptionPanels();
    for (QWidget* w :
         std::initializer_list<QWidget*>{lblUnits, lblmetric, lblEnglish, optMetric, optEnglish, frmUnits})
        w->show();
    (ctx.state.EnglishUnits ? optEnglish : optMetric)->setChecked(true);
    (ctx.state.EnglishUnits ? optEnglish : optMetric)->setFocus();
}

void frmConfig::mnuDisplay_Click() {
    HideOptionPanels();
    for (QWidget* w : std::initializer_list<QWidget*>{lblDisplay, lblSetDisplay, lstDisplay, txtDisplays})
        w->show();
    txtDisplays->setText(qs(plainText(static_cast<int>(ctx.state.FieldsPerSet))));
    // The list shows the present setting; choosing it again changes nothing.
    {
        QSignalBlocker quiet(lstDisplay);
        int row = ctx.state.FieldsPerSet - kFewestTiles;
        lstDisplay->setCurrentRow(row >= 0 && row < lstDisplay->count() ? row : -1);
    }
    lstDisplay->setFocus();
}

void frmConfig::mnuReturn_Click() {
    screens().unload(kName);
}

void frmConfig::optEnglish_Click() {
    ctx.state.EnglishUnits = true;
}

void frmConfig::optMetric_Click() {
    ctx.state.EnglishUnits = false;
}

void frmConfig::lstDisplay_Click() {
    int row = lstDisplay->currentRow();
    if (row < 0 || row > kMostTiles - kFewestTiles) return;
    ctx.state.FieldsPerSet = static_cast<std::int16_t>(row + kFewestTiles);
    txtDisplays->setText(qs(plainText(static_cast<int>(ctx.state.FieldsPerSet))));
}

void frmConfig::cmd_Calendar_Click() {
    CalendarDate today = ctx.clock.systemDate();
    Cal1->setSelectedDate(QDate(today.year, today.month, today.day));
    Cal1->show();
    Cal1->setFocus();
}

void frmConfig::Cal1_Click(const QDate& day) {
    txtDate->setText(qs(formatMask(day.month(), "00") + "-" + formatMask(day.day(), "00") + "-" +
                        formatMask(day.year(), "0000")));
    Cal1->hide();
    txtDate->setFocus();
}

void frmConfig::cmdOK_Click() {
    auto day = AcceptWorkingDate(ctx, txtDate->text().toStdString());
    if (!day) {
        txtDate->setFocus();
        txtDate->selectAll();
        return;
    }
    QString today = todayIsText(ctx.clock.systemDate());
    panelDate->setText(today);
    if (auto* main = qobject_cast<frmPelvane*>(screens().loadedForm(kMainWindow))) main->showToday();
    ctx.messages.show(workingDateSetMessage(*day), "Date Set");
}

}  // namespace pelvane
