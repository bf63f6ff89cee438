#include "weather/screens/frmWeather.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QRegularExpression>
#include <QResizeEvent>
#include <QScreen>
#include <QVBoxLayout>
#include <algorithm>

#include "core/calendar.h"
#include "core/numeric.h"
#include "core/station_file.h"
#include "core/weather_check.h"
#include "platform/qt/qt_screens.h"
#include "platform/qt/widgets.h"
#include "weather/import_commands.h"
#include "weather/screens/station_pick.h"
#include "weather/weather_rows.h"
#include "weather/weather_station.h"

namespace pelvane {
namespace {

constexpr const char* kMainWindow = "frmPelvane";
constexpr const char* kViewerWindow = "frmViewWeather";
constexpr const char* kNoStationMessage = "Please select your QELMO weather location first.";

// The restored window: 5235 twips high; wide enough for the longest row and the information lines.
constexpr int kRestoredHeight = 349;
constexpr int kRestoredWidth = 560;

void keepPlaceWhenHidden(QWidget* w) {
    QSizePolicy p = w->sizePolicy();
    p.setRetainSizeWhenHidden(true);
    w->setSizePolicy(p);
}

// Texts that are whole dates as far as their form goes: month, day and a four-digit year, apart. A
// text typed key by key reaches this form only when the year is complete, so the check of the day
// (and its messages for an impossible date) runs once per date, not once per key.
bool looksLikeDate(const QString& text) {
    static const QRegularExpression form(R"(^\s*\d{1,2}\D\d{1,2}\D\d{4}\s*$)");
    return form.match(text).hasMatch();
}

}  // namespace

frmWeather::frmWeather(Context& c) : Form(c, kName) {
    setWindowTitle("Weather Data");
    setGround(this, kWorkingGreen);

    buildMenu();
    buildControls();
    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    outer->setSpacing(0);
    outer->setMenuBar(menuBar);
    auto* middle = new QHBoxLayout;
    middle->addStretch();
    middle->addWidget(column);
    middle->addStretch();
    outer->addLayout(middle);
    outer->addStretch();
    outer->addWidget(StatusBar1);

    setWindowState(Qt::WindowMaximized);

    connectControls();
}

void frmWeather::buildMenu() {
    // Menu. Every entry is named; the menus carry the names of their entries in the bar.
    menuBar = new QMenuBar(this);
    menuBar->setObjectName("menuBar");
    mnu_weather = namedMenu(menuBar, "mnu_weather", "Add Weather Data");
    mnu_qelmo = namedMenu(mnu_weather, "mnu_qelmo", "Download QELMO Data");
    mnu_AppendWeather = namedAction(mnu_qelmo, "mnu_AppendWeather", "Append to Existing Weather Data");
    mnu_OverwriteWeather =
        namedAction(mnu_qelmo, "mnu_OverwriteWeather", "Overwrite Weather from January 1 thru Today");
    mnu_enter = namedAction(mnu_weather, "mnu_enter", "Enter/Edit Weather Data");
    mnu_default = namedAction(mnu_weather, "mnu_default", "Load Default Weather Data");
    mnu_QELMOloc = namedAction(mnu_weather, "mnu_QELMOloc", "Pick QELMO Station");
    mnu_view = menuBar->addAction("  View Weather Data");
    mnu_view->setObjectName("mnu_view");
    mnu_return = menuBar->addAction("  <-GO BACK");
    mnu_return->setObjectName("mnu_return");
}

void frmWeather::buildControls() {
    const QColor darkRed(0x80, 0, 0), blue(0, 0, 0xFF), darkCyan(0, 0x80, 0x80), darkBlue(0, 0, 0x80);
    column = new QWidget(this);
    column->setObjectName("column");
    column->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);

    lblUpdate = namedLabel(column, "lblUpdate", "QELMO DATA", fontOf("Times New Roman", 9.75, true));
    lblUpdate->setAlignment(Qt::AlignCenter);
    setTextColour(lblUpdate, darkRed);
    lbl_qelmo = namedLabel(column, "lbl_qelmo", "QELMO DATA", fontOf("Arial", 12, true));
    setTextColour(lbl_qelmo, blue);
    lbl_EditWeather = namedLabel(column, "lbl_EditWeather", "EDIT WEATHER DATA", fontOf("Arial", 12, true));
    setTextColour(lbl_EditWeather, blue);

    // The date controls share their line with the first information line: they stand in a box of their
    // own that lies over it.
    auto* dateControls = new QWidget(column);
    dateControls->setObjectName("dateControls");
    lbl_SelectDate = namedLabel(dateControls, "lbl_SelectDate", "SELECT DATE:", fontOf("Arial", 9.75, true));
    txtDate = new QLineEdit(dateControls);
    txtDate->setObjectName("txtDate");
    txtDate->setFixedWidth(96);
    lbl_SelectDate->setBuddy(txtDate);
    txtDate->setAccessibleName("SELECT DATE:");
    cmd_Calendar = namedButton(dateControls, "cmd_Calendar", "CAL.", fontOf("Arial", 9, true));
    cmd_Calendar->setAccessibleDescription("Pick the day on a calendar");
    // Never shown: its action, the check of the day, runs from the date box.
    cmd_DateOK = namedButton(dateControls, "cmd_DateOK", "OK", fontOf("Arial", 9, true));
    cmd_DateOK->hide();

    lbl_info[0] = namedLabel(column, "lbl_info_0", "", fontOf("Arial", 9, true));
    setTextColour(lbl_info[0], darkCyan);
    lbl_info[1] = namedLabel(column, "lbl_info_1", "", fontOf("Arial", 9, false));
    lbl_info[1]->setAlignment(Qt::AlignCenter);
    setTextColour(lbl_info[1], darkBlue);
    for (QLabel* l : lbl_info) l->setMinimumHeight(l->fontMetrics().height());

    lblQELMO = namedLabel(column, "lblQELMO", "Please select an QELMO Weather Station!",
                          fontOf("Arial", 9.75, true));
    setTextColour(lblQELMO, darkRed);
    ComboQELMO = new QComboBox(column);
    ComboQELMO->setObjectName("ComboQELMO");
    ComboQELMO->setMinimumWidth(160);
    lblQELMO->setBuddy(ComboQELMO);
    ComboQELMO->setAccessibleName("QELMO Weather Station");

    QGridLayout* rows = buildValueRows();

    cmd_OK = namedButton(column, "cmd_OK", "OK/Update", fontOf("Arial", 9, true));
    Cmd_Exit = namedButton(column, "Cmd_Exit", "<-GO BACK", fontOf("MS Sans Serif", 8.25, true));
    // Leaving stores nothing, so a click on it never waits for the entry box being left to pass its
    // check (Tab still checks the box on the way to it).
    for (QPushButton* b : {cmd_Calendar, cmd_DateOK, cmd_OK, Cmd_Exit}) b->setAutoDefault(false);
    Cmd_Exit->setFocusPolicy(Qt::TabFocus);
    {
        QPalette p = Cmd_Exit->palette();
        p.setColor(QPalette::Button, QColor(0xFF, 0xFF, 0xC0));  // light yellow
        Cmd_Exit->setPalette(p);
        Cmd_Exit->setAutoFillBackground(true);
    }

    // The calendar lies over the value rows while it is open, so it stands outside the layout.
    Cal1 = new QCalendarWidget(this);
    Cal1->setObjectName("Cal1");
    Cal1->setAccessibleName("Calendar");
    Cal1->setGridVisible(true);
    Cal1->setAutoFillBackground(true);
    Cal1->setVerticalHeaderFormat(QCalendarWidget::NoVerticalHeader);
    Cal1->hide();

    // Every group keeps its place while hidden, so the screen does not jump from one state to the next.
    for (QWidget* w : std::initializer_list<QWidget*>{lblUpdate, lbl_qelmo, lbl_EditWeather, lbl_SelectDate,
                                                      txtDate, cmd_Calendar, lbl_info[1], cmd_OK, Cmd_Exit})
        keepPlaceWhenHidden(w);
    for (QLabel* l : lbl_pv) keepPlaceWhenHidden(l);
    for (QLabel* l : lbl_d) keepPlaceWhenHidden(l);
    for (QLineEdit* t : txt_w) keepPlaceWhenHidden(t);

    layOutColumn(dateControls, rows);
}

// The value rows: a name and a value each, and over the value of the first rows an entry box.
QGridLayout* frmWeather::buildValueRows() {
    auto* rows = new QGridLayout;
    rows->setHorizontalSpacing(12);
    rows->setVerticalSpacing(4);
    for (int i = 0; i < kWeatherRows; ++i) {
        std::string n = std::to_string(i);
        lbl_pv[i] = namedLabel(column, ("lbl_pv_" + n).c_str(), "", fontOf("Arial", 9, false));
        lbl_d[i] = namedLabel(column, ("lbl_d_" + n).c_str(), "", fontOf("Arial", 9, true));
        lbl_d[i]->setMinimumWidth(70);
        lbl_d[i]->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        rows->addWidget(lbl_pv[i], i, 0);
        rows->addWidget(lbl_d[i], i, 1);
        // The entry box lies where the row's value lies; the two are never shown together.
        if (i < kWeatherEntryBoxes) {
            txt_w[i] = new QLineEdit(column);
            txt_w[i]->setObjectName(qs("txt_w_" + n));
            txt_w[i]->setFont(fontOf("Arial", 9, true));
            txt_w[i]->setFixedWidth(70);
            txt_w[i]->setAlignment(Qt::AlignRight);
            lbl_pv[i]->setBuddy(txt_w[i]);
            rows->addWidget(txt_w[i], i, 1);
            setValidateHandler(txt_w[i], [this, i] { return txt_w_Validate(i); });
        }
    }
    rows->setColumnMinimumWidth(1, 70);
    // Row 7 has no entry box; it keeps the height of the others.
    for (int i = 0; i < kWeatherRows; ++i) rows->setRowMinimumHeight(i, txt_w[0]->sizeHint().height());
    return rows;
}

void frmWeather::layOutColumn(QWidget* dateControls, QGridLayout* rows) {
    auto* dateLine = new QHBoxLayout(dateControls);
    dateLine->setContentsMargins(0, 0, 0, 0);
    for (QWidget* w : std::initializer_list<QWidget*>{lbl_SelectDate, txtDate, cmd_Calendar, cmd_DateOK})
        dateLine->addWidget(w);

    auto* v = new QVBoxLayout(column);
    v->setContentsMargins(12, 8, 12, 8);
    v->setSpacing(8);
    v->addWidget(lblUpdate);
    auto* heading = new QGridLayout;
    heading->addWidget(lbl_qelmo, 0, 0, Qt::AlignCenter);
    heading->addWidget(lbl_EditWeather, 0, 0, Qt::AlignCenter);
    v->addLayout(heading);
    auto* infoLine = new QGridLayout;
    infoLine->addWidget(lbl_info[0], 0, 0, Qt::AlignCenter);
    infoLine->addWidget(dateControls, 0, 0, Qt::AlignCenter);
    v->addLayout(infoLine);
    auto* rowsCentred = new QHBoxLayout;
    rowsCentred->addStretch();
    rowsCentred->addLayout(rows);
    rowsCentred->addStretch();
    // The station list lies over the rows, which are hidden while it is shown.
    auto* station = new QVBoxLayout;
    station->setContentsMargins(0, 24, 0, 0);
    station->addWidget(lblQELMO, 0, Qt::AlignHCenter);
    station->addWidget(ComboQELMO, 0, Qt::AlignHCenter);
    auto* rowsArea = new QGridLayout;
    rowsArea->addLayout(rowsCentred, 0, 0);
    rowsArea->addLayout(station, 0, 0, Qt::AlignTop | Qt::AlignHCenter);
    v->addLayout(rowsArea);
    v->addWidget(lbl_info[1]);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch(3);
    buttons->addWidget(cmd_OK);
    buttons->addStretch(2);
    buttons->addWidget(Cmd_Exit);
    buttons->addStretch(1);
    v->addLayout(buttons);

    QLabel* panels[3];
    StatusBar1 = makeStatusBar(this, {{"Field & ID", 2}, {"Planting Date", 1}, {"QElmo Station", 2}}, panels);
    panelField = panels[0];
    panelPlanted = panels[1];
    panelStation = panels[2];
}

void frmWeather::connectControls() {
    connect(mnu_AppendWeather, &QAction::triggered, this, [this] { mnu_AppendWeather_Click(); });
    connect(mnu_OverwriteWeather, &QAction::triggered, this, [this] { mnu_OverwriteWeather_Click(); });
    connect(mnu_enter, &QAction::triggered, this, [this] { mnu_enter_Click(); });
    connect(mnu_default, &QAction::triggered, this, [this] { mnu_default_Click(); });
    connect(mnu_QELMOloc, &QAction::triggered, this, [this] { mnu_QELMOloc_Click(); });
    connect(mnu_view, &QAction::triggered, this, [this] { mnu_view_Click(); });
    connect(mnu_return, &QAction::triggered, this, [this] { mnu_return_Click(); });
    connect(ComboQELMO, &QComboBox::activated, this, [this](int) { ComboQELMO_Click(); });
    connect(Cmd_Exit, &QPushButton::clicked, this, &frmWeather::Cmd_Exit_Click);
    connect(cmd_Calendar, &QPushButton::clicked, this, &frmWeather::cmd_Calendar_Click);
    connect(cmd_DateOK, &QPushButton::clicked, this, &frmWeather::cmd_DateOK_Click);
    connect(cmd_OK, &QPushButton::clicked, this, &frmWeather::cmd_OK_Click);
    connect(Cal1, &QCalendarWidget::clicked, this, &frmWeather::Cal1_Click);
    connect(Cal1, &QCalendarWidget::activated, this, &frmWeather::Cal1_Click);
    connect(txtDate, &QLineEdit::textChanged, this, &frmWeather::dateTextChanged);
}

bool frmWeather::chooserMode() const {
    return ctx.state.CallerFormMarker == "frmQELMO";
}

DayNumber frmWeather::yesterday() const {
    CalendarDate d = ctx.clock.systemDate();
    return MakeDayNumber(d.month, d.day, d.year) - 1;
}

void frmWeather::Form_Load() {
    auto& st = ctx.state;
    // Restored size and place; the window itself opens maximised.
    resize(std::max(kRestoredWidth, minimumSizeHint().width()),
           std::max(kRestoredHeight, minimumSizeHint().height()));
    centre(this);
    setWindowState(windowState() | Qt::WindowMaximized);

    frm_clear();
    if (!isStationChosen(st)) mnu_QELMOloc_Click();

    setWindowTitle(qs("Weather Data, Pelvane " + st.VersionText));
    if (st.CurrentField > 0 && st.CurrentField <= kFieldSlots) {
        const FieldSummary& field = st.FieldSummaries[st.CurrentField];
        std::string crop = field.CropName.trimmed();
        std::string id = field.FieldId.trimmed();
        DayNumber start = st.currentHeader().StartDay;
        std::string started = start != 0 ? FormatDayShort(start) : "";
        panelField->setText(qs("Field=" + crop + "  ID=" + id + " "));
        panelPlanted->setText(qs(" Planted: " + started));
        setWindowTitle(qs("Field=" + crop + ".   ID=" + id + ".   Planted: " + started +
                          ".    QElmo Location: " + st.StationName + ".    Pelvane " + st.VersionText));
    }
    panelStation->setText(qs(" QElmo: " + st.StationName + " "));
    applyMenuState();
}

void frmWeather::Form_Activate() {
    // The marker tells who shows the screen this time; a screen loaded hidden by the chooser may later
    // be shown from the main menu.
    applyMenuState();
}

void frmWeather::Form_Unload(bool&) {
    EditFile.reset();
    EnableWeatherMenus();
    frm_clear();
    if (ctx.state.CallerFormMarker == kMainWindow && !screens().programEnded())
        screens().showModeless(kMainWindow);
}

void frmWeather::applyMenuState() {
    bool chooser = chooserMode();
    mnu_weather->menuAction()->setEnabled(!editing);
    mnu_qelmo->menuAction()->setEnabled(!editing && !chooser);
    mnu_enter->setEnabled(!editing);
    mnu_default->setEnabled(!editing);
    mnu_QELMOloc->setEnabled(!chooser);
    mnu_view->setEnabled(!editing && screens().isRegistered(kViewerWindow));
    // Going back to the main menu while the chooser waits would leave the field selection half done.
    mnu_return->setEnabled(!chooser);
}

void frmWeather::frm_clear() {
    for (QWidget* w : std::initializer_list<QWidget*>{lbl_info[0], lbl_info[1], lbl_qelmo, lbl_SelectDate,
                                                      lblUpdate, Cal1, cmd_Calendar, txtDate, lbl_EditWeather,
                                                      cmd_OK, lblQELMO, ComboQELMO})
        w->hide();
    for (QLabel* l : lbl_pv) l->hide();
    for (QLabel* l : lbl_d) l->hide();
    for (QLineEdit* t : txt_w) t->hide();
}

void frmWeather::frm_enable() {
    for (QWidget* w : std::initializer_list<QWidget*>{lbl_info[0], lbl_info[1], lbl_qelmo, Cmd_Exit})
        w->show();
    for (QLabel* l : lbl_pv) l->show();
    for (QLabel* l : lbl_d) l->show();
}

void frmWeather::EnableWeatherMenus() {
    editing = false;
    applyMenuState();
}

void frmWeather::ShowWeatherValues() {
    const auto& st = ctx.state;
    for (int i = 0; i < kWeatherRows; ++i) {
        lbl_pv[i]->setText(qs(weatherRowCaption(i, st.EnglishUnits)));
        lbl_d[i]->setText(qs(weatherRowText(st.CurrentWeather, i, st.EnglishUnits)));
        lbl_d[i]->setAccessibleName(qs(weatherRowName(i, st.EnglishUnits)));
    }
}

void frmWeather::Default_DayNite() {
    DefaultDayNightRatio(ctx);
}

// ---- Station pick ----

void frmWeather::mnu_QELMOloc_Click() {
    frm_clear();
    if (chooserMode()) return;
    lblQELMO->show();
    ComboQELMO->show();
    ComboQELMO->clear();
    const auto& names = ctx.state.StationNames;
    for (std::size_t k = 1; k < names.size(); ++k) ComboQELMO->addItem(qs(names[k]), static_cast<int>(k));
    ComboQELMO->setCurrentIndex(-1);
    ComboQELMO->setFocus();
}

void frmWeather::ComboQELMO_Click() {
    if (chooserMode()) return;
    auto& st = ctx.state;
    std::optional<std::string> number = pickStation(ctx, *ComboQELMO);
    if (!number) return;
    st.StationNumber = *number;
    st.StationName = ComboQELMO->currentText().toStdString();
    frm_clear();
    panelStation->setText(qs(" QElmo: " + st.StationName + " "));
}

// ---- Leaving ----

void frmWeather::Cmd_Exit_Click() {
    screens().unload(kName);
}

void frmWeather::mnu_return_Click() {
    if (chooserMode()) return;
    EditFile.reset();
    EnableWeatherMenus();
    screens().unload(kName);
    screens().showModeless(kMainWindow);
}

void frmWeather::mnu_view_Click() {
    frm_clear();
    screens().showModal(kViewerWindow);
}

// ---- Calendar ----

void frmWeather::cmd_Calendar_Click() {
    int m, d, y;
    SplitDayNumber(yesterday(), m, d, y);
    QDate day(y, m, d);
    // Only the days the date check accepts can be picked.
    Cal1->setDateRange(QDate(ctx.clock.systemDate().year - 1, 1, 1), day);
    Cal1->setSelectedDate(day);
    placeCalendar();
    Cal1->show();
    Cal1->raise();
    Cal1->setFocus();
}

void frmWeather::Cal1_Click(const QDate& day) {
    txtDate->setText(qs(formatMask(day.month(), "00") + "-" + formatMask(day.day(), "00") + "-" +
                        formatMask(day.year(), "0000")));
    Cal1->hide();
}

void frmWeather::placeCalendar() {
    QSize size = Cal1->sizeHint();
    QPoint at = txtDate->mapTo(this, QPoint(0, txtDate->height() + 4));
    int x = std::clamp(at.x(), 0, std::max(0, width() - size.width()));
    int y = std::clamp(at.y(), 0, std::max(0, height() - size.height()));
    Cal1->setGeometry(x, y, size.width(), size.height());
}

void frmWeather::resizeEvent(QResizeEvent* event) {
    Form::resizeEvent(event);
    if (Cal1->isVisible()) placeCalendar();
}

// ---- Download commands ----

namespace {

// The screen as the download commands see it.
class WeatherImportScreen : public ImportScreen {
public:
    explicit WeatherImportScreen(frmWeather& w) : w(w) {}
    void clear() override { w.frm_clear(); }
    void pickStation() override { w.mnu_QELMOloc_Click(); }
    void enableRows() override { w.frm_enable(); }
    void showDay(const ImportedDay&, const std::string& info0, const std::string& info1) override {
        w.lbl_info[0]->setText(qs(info0));
        w.lbl_info[1]->setText(qs(info1));
        w.ShowWeatherValues();
    }
    void showFinished(const std::string& info1) override { w.lbl_info[1]->setText(qs(info1)); }
    void showUpdate(const std::string& text) override {
        w.lblUpdate->setText(qs(text));
        w.lblUpdate->show();
        if (w.isVisible()) w.lblUpdate->repaint();
    }

private:
    frmWeather& w;
};

}  // namespace

bool frmWeather::mnu_AppendWeather_Click() {
    WeatherImportScreen view(*this);
    return RunImportCommand(ctx, ImportCommand::Append, view);
}

bool frmWeather::mnu_OverwriteWeather_Click() {
    WeatherImportScreen view(*this);
    return RunImportCommand(ctx, ImportCommand::Overwrite, view);
}

// ---- Default fill ----

bool frmWeather::mnu_default_Click() {
    auto& st = ctx.state;
    // The chooser shows the screen modally next, whatever the fill did; this button closes it.
    if (chooserMode()) Cmd_Exit->setText("OK");
    if (!isStationChosen(st)) {
        ctx.messages.show(kNoStationMessage);
        mnu_QELMOloc_Click();
        return false;
    }
    frm_clear();
    if (!chooserMode()) {
        st.FillStartDay = MakeDayNumber(1, 1, ctx.clock.systemDate().year);
        st.FillEndDay = st.Today - 1;
    }
    std::string station =
        "Weather data for Station #" + plainText(static_cast<int>(leadingNumber(st.StationNumber)));
    if (st.FillStartDay > st.FillEndDay) {
        lbl_info[0]->setText(qs(station));
        lbl_info[1]->setText("No days to fill with DEFAULT Data: the weather files were not changed");
        lbl_info[0]->show();
        lbl_info[1]->show();
        Cmd_Exit->show();
        return true;
    }
    if (!EnsureStationBlock(ctx)) return false;
    // Downloaded, imported or typed days are replaced only when the user says so.
    auto measured = CountMeasuredWeatherDays(ctx);
    if (!measured) {
        ShowWeatherFileError(ctx, Status::failure(measured.error()));
        return false;
    }
    DefaultFill which = DefaultFill::EveryDay;
    if (*measured > 0 &&
        ctx.messages.show("Replace " + std::to_string(*measured) + (*measured == 1 ? " day" : " days") +
                              " of measured weather with default weather?",
                          kWeatherInfoTitle, Buttons::YesNoDefaultNo, Icon::Question) != Answer::Yes)
        which = DefaultFill::DaysWithoutWeather;
    int written = 0;
    if (!WriteDefaultWeather(ctx, which, &written)) return false;
    if (st.FillEndDay > st.LastWeatherDay) st.LastWeatherDay = st.FillEndDay;
    frm_enable();
    lbl_info[0]->setText(qs(station + " on " + FormatDayShort(st.FillEndDay)));
    const std::string range = FormatDayShort(st.FillStartDay) + " and " + FormatDayShort(st.FillEndDay);
    if (which == DefaultFill::EveryDay)
        lbl_info[1]->setText(qs("Weather files updated with DEFAULT Data between " + range));
    else
        lbl_info[1]->setText(qs(std::to_string(written) + (written == 1 ? " empty day" : " empty days") +
                                " filled with DEFAULT Data between " + range + "; measured days kept"));
    ShowWeatherValues();
    return true;
}

// ---- Manual entry ----

void frmWeather::mnu_enter_Click() {
    auto& st = ctx.state;
    frm_clear();
    if (!isStationChosen(st)) {
        ctx.messages.show(kNoStationMessage);
        mnu_QELMOloc_Click();
        return;
    }
    // The days filled below and the day/night ratio of a typed day come from the station's block.
    if (!EnsureStationBlock(ctx)) return;
    const int thisYear = ctx.clock.systemDate().year;
    if (st.LastWeatherDay != 0 && st.LastWeatherDay < st.Today - 1) {
        // LastWeatherDay may belong to the station chosen before: the fill starts after the last day
        // this station's own files hold, so no day of its weather on file is replaced.
        int dayOfYear = 0, firstYear = 0;
        DayToDayOfYear(st.LastWeatherDay + 1, dayOfYear, firstYear);
        DayNumber held = 0;
        if (Status s = LastStoredWeatherDay(ctx, st.StationNumber, firstYear, thisYear, held); !s) {
            ShowWeatherFileError(ctx, s);
            return;
        }
        st.FillStartDay = std::max(st.LastWeatherDay, held) + 1;
        st.FillEndDay = st.Today - 1;
        if (st.FillStartDay <= st.FillEndDay && !WriteDefaultWeather(ctx)) return;
    } else if (st.LastWeatherDay == 0) {
        DayNumber last = 0;
        Status s = FindLastWeatherDay(ctx, weatherFileName(st.StationNumber, thisYear), last,
                                      static_cast<std::int16_t>(thisYear));
        if (!s) {
            ShowWeatherFileError(ctx, s);
            return;
        }
        if (last != 0) st.LastWeatherDay = last;
    }

    editing = true;
    applyMenuState();
    lbl_SelectDate->show();
    cmd_Calendar->show();
    txtDate->show();
    // Setting the box loads the day; the same text again would not change it, so the day is loaded here.
    QString day = qs(FormatDayLong(yesterday()));
    if (txtDate->text() == day)
        cmd_DateOK_Click();
    else
        txtDate->setText(day);
    lbl_EditWeather->show();
    // Shown by the chooser, the screen is left only by this button: it stays.
    if (!chooserMode()) Cmd_Exit->hide();
}

void frmWeather::dateTextChanged(const QString& text) {
    if (looksLikeDate(text)) cmd_DateOK_Click();
}

void frmWeather::cmd_DateOK_Click() {
    auto& st = ctx.state;
    DayNumber firstAllowed = MakeDayNumber(1, 1, ctx.clock.systemDate().year - 1);
    std::string text = txtDate->text().trimmed().toStdString();
    DayNumber picked = ParseDateEntry(ctx.messages, text);
    if (picked > st.Today - 1 || picked < firstAllowed) {
        ctx.messages.show(
            "Select a date BETWEEN " + FormatDayShort(firstAllowed) + " and " + FormatDayShort(st.Today),
            "Date Input Error");
        txtDate->setFocus();
        return;
    }
    int dayOfYear = 0, year = 0;
    DayToDayOfYear(picked, dayOfYear, year);
    // The day's file is opened and read before anything changes, so a file that fails keeps the day
    // being edited before.
    auto file = WeatherFile::open(ctx.folder(), weatherFileName(st.StationNumber, year));
    if (!file) {
        ShowWeatherFileError(ctx, Status::failure(file.error()));
        txtDate->setFocus();
        return;
    }
    auto record = file->read(dayOfYear);
    if (!record) {
        ShowWeatherFileError(ctx, Status::failure(record.error()));
        txtDate->setFocus();
        return;
    }
    EditDay = picked;
    EditDayOfYear = static_cast<std::int16_t>(dayOfYear);
    EditFile = std::move(*file);
    st.CurrentWeather = *record;

    for (int i = 0; i < kWeatherRows; ++i) {
        lbl_pv[i]->setText(qs(weatherRowCaption(i, st.EnglishUnits)));
        lbl_pv[i]->show();
        if (i < kWeatherEntryBoxes) {
            lbl_d[i]->hide();
            txt_w[i]->setText(qs(weatherRowText(st.CurrentWeather, i, st.EnglishUnits)));
            txt_w[i]->setAccessibleName(qs(weatherRowName(i, st.EnglishUnits)));
            txt_w[i]->show();
        }
    }
    lbl_d[7]->setText(qs(weatherRowText(st.CurrentWeather, 7, st.EnglishUnits)));
    lbl_d[7]->setAccessibleName(qs(weatherRowName(7, st.EnglishUnits)));
    lbl_d[7]->show();
    Cmd_Exit->show();
    cmd_OK->show();
    txt_w[0]->setFocus();
    txt_w[0]->selectAll();
}

std::array<std::string, 7> frmWeather::entryTexts() const {
    std::array<std::string, 7> texts;
    for (int i = 0; i < kWeatherEntryBoxes; ++i) texts[i] = txt_w[i]->text().toStdString();
    return texts;
}

bool frmWeather::txt_w_Validate(int box) {
    auto refusal = checkWeatherEntry(box, entryTexts(), ctx.state.EnglishUnits);
    if (!refusal) return true;
    ctx.messages.show(refusal->message, refusal->title);
    return false;
}

bool frmWeather::checkAllEntries() {
    for (int box = 0; box < kWeatherEntryBoxes; ++box) {
        if (txt_w_Validate(box)) continue;
        txt_w[box]->setFocus();
        txt_w[box]->selectAll();
        return false;
    }
    return true;
}

void frmWeather::cmd_OK_Click() {
    auto& st = ctx.state;
    if (!EditFile) return;
    // A box changed after the one it is bounded by (a maximum lowered below its minimum) is caught here.
    if (!checkAllEntries()) return;
    std::array<double, kWeatherEntryBoxes> typed{};
    for (int i = 0; i < kWeatherEntryBoxes; ++i) typed[i] = leadingNumber(txt_w[i]->text().toStdString());
    st.CurrentWeather =
        typedWeatherDay(st.CurrentWeather, EditDayOfYear, typed, st.EnglishUnits, st.StationElevation);
    lbl_d[7]->setText(qs(weatherRowText(st.CurrentWeather, 7, st.EnglishUnits)));
    if (Status s = EditFile->write(EditDayOfYear, st.CurrentWeather); !s) {
        ShowWeatherFileError(ctx, s);
        return;
    }
    ctx.messages.show("Weather data for " + FormatDayShort(EditDay) + " has been updated!",
                      "Weather Updated");
    EnableWeatherMenus();
    frm_clear();
    Cmd_Exit->show();
}

}  // namespace pelvane
