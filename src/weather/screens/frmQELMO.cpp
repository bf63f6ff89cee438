#include "weather/screens/frmQELMO.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QScreen>
#include <QVBoxLayout>
#include <algorithm>

#include "core/numeric.h"
#include "platform/qt/qt_screens.h"
#include "platform/qt/widgets.h"
#include "weather/missing_weather.h"
#include "weather/network_import.h"
#include "weather/screens/frmDownload.h"
#include "weather/screens/frmWeather.h"

namespace pelvane {
namespace {

// The restored window: 6360 x 3435 twips; the panel a little wider, for fonts wider than the classic
// ones.
constexpr int kRestoredWidth = 424;
constexpr int kRestoredHeight = 229;
constexpr int kPanelWidth = 470;

constexpr const char* kErrorTitle = "frmQELMO error";

QLabel* label(QWidget* parent, const char* name, const char* text, const QFont& font) {
    QLabel* l = namedLabel(parent, name, QString::fromLatin1(text), font);
    l->setWordWrap(true);
    return l;
}

QRadioButton* option(QWidget* parent, const char* name, QLabel* text) {
    auto* o = new QRadioButton(parent);
    o->setObjectName(name);
    // The label beside the button is its text.
    nameByTitle(o, text);
    return o;
}

}  // namespace

frmQELMO::frmQELMO(Context& c) : Form(c, kName) {
    setWindowTitle("Feed me weather data!");
    setGround(this, kWorkingGreen);

    panel = new QWidget(this);
    panel->setObjectName("panel");
    panel->setFixedWidth(kPanelWidth);

    Label5 = label(panel, "Label5",
                   "Your weather data is NOT up to date.  Please choose from the options below and then "
                   "click on OK.",
                   fontOf("MS Sans Serif", 9.75, true));
    Label5->setAlignment(Qt::AlignCenter);
    setTextColour(Label5, QColor(0, 0, 0xFF));
    Label00 =
        label(panel, "Label00", "Download current QELMO data from the InterNet and save it to Weather file.",
              fontOf("MS Sans Serif", 8.25, true));
    Label02 = label(panel, "Label02",
                    "Calculate default weather data for this weather station and save it to Weather file.",
                    fontOf("MS Sans Serif", 8.25, true));
    lbl_coldweather = label(panel, "lbl_coldweather",
                            "CAUTION!  No historical defaults exist for Brenholt, Quenby, or Talmire.  "
                            "Desnaro data will be used.",
                            fontOf("MS Sans Serif", 8.25, false));
    {
        QSizePolicy p = lbl_coldweather->sizePolicy();
        p.setRetainSizeWhenHidden(true);
        lbl_coldweather->setSizePolicy(p);
    }
    Option_0 = option(panel, "Option_0", Label00);
    Option_2 = option(panel, "Option_2", Label02);
    // At most one of the two is set; neither is until the user picks one.
    options = new QButtonGroup(this);
    options->addButton(Option_0, 0);
    options->addButton(Option_2, 2);
    // A click on an option's text picks it, as a click on its button does.
    Label00->installEventFilter(this);
    Label02->installEventFilter(this);

    cmd_return = new QPushButton("OK", panel);
    cmd_return->setObjectName("cmd_return");
    cmd_return->setFont(fontOf("Arial", 9, true));
    cmd_return->setMinimumWidth(60);
    {
        QPalette p = cmd_return->palette();
        p.setColor(QPalette::Button, QColor(0xFF, 0xFF, 0xC0));  // light yellow
        cmd_return->setPalette(p);
        cmd_return->setAutoFillBackground(true);
    }

    auto* grid = new QGridLayout(panel);
    grid->setContentsMargins(40, 24, 40, 16);
    grid->setHorizontalSpacing(8);
    grid->setVerticalSpacing(14);
    grid->setColumnMinimumWidth(0, 20);
    grid->addWidget(Label5, 0, 0, 1, 2);
    grid->addWidget(Option_0, 1, 0, Qt::AlignTop);
    grid->addWidget(Label00, 1, 1);
    grid->addWidget(Option_2, 2, 0, Qt::AlignTop);
    grid->addWidget(Label02, 2, 1);
    grid->addWidget(lbl_coldweather, 3, 1);
    grid->addWidget(cmd_return, 4, 0, 1, 2, Qt::AlignHCenter);
    grid->setColumnStretch(1, 1);
    // The wrapped texts need their full height at the panel's width.
    panel->setMinimumHeight(grid->heightForWidth(kPanelWidth));

    setTabOrder(Option_0, Option_2);
    setTabOrder(Option_2, cmd_return);

    auto* middle = new QHBoxLayout;
    middle->addStretch();
    middle->addWidget(panel);
    middle->addStretch();
    auto* outer = new QVBoxLayout(this);
    outer->addStretch();
    outer->addLayout(middle);
    outer->addStretch(2);

    setWindowState(Qt::WindowMaximized);
    connect(cmd_return, &QPushButton::clicked, this, &frmQELMO::cmd_return_Click);
}

void frmQELMO::Form_Load() {
    auto& st = ctx.state;
    resize(std::max(kRestoredWidth, minimumSizeHint().width()),
           std::max(kRestoredHeight, minimumSizeHint().height()));
    centre(this);
    setWindowState(windowState() | Qt::WindowMaximized);

    for (QWidget* w : std::initializer_list<QWidget*>{Option_0, Label00, Option_2, Label02}) w->show();
    // After a failed try the default data are what is left to choose.
    if (st.WeatherUpdateFailed) Option_2->setChecked(true);
    const std::string& n = st.StationNumber;
    lbl_coldweather->setVisible(n == "30" || n == "31" || n == "32");
    Option_0->setFocus(Qt::OtherFocusReason);
}

void frmQELMO::Form_Unload(bool&) {
    // Closed without a choice: that is a cancel.
    if (decided) return;
    decided = true;
    ctx.state.DialogCancelled = true;
    ctx.state.WeatherUpdateFailed = true;
    screens().unload(frmWeather::kName);
}

void frmQELMO::giveUp() {
    decided = true;
    ctx.state.DialogCancelled = true;
    screens().unload(frmWeather::kName);
    ctx.state.WeatherUpdateFailed = true;
    screens().unload(kName);
}

void frmQELMO::ShowDownloadForYear(int year) {
    auto& st = ctx.state;
    st.WeatherYear2 = formatMask(static_cast<std::int64_t>(((year % 100) + 100) % 100), "00");
    // Counted as failed unless the download window reports success.
    st.WeatherUpdateFailed = true;
    screens().showModal(frmDownload::kName);
}

void frmQELMO::cmd_return_Click() {
    auto& st = ctx.state;
    const DayNumber start = st.FillStartDay, end = st.FillEndDay;
    st.CallerFormMarker = kChooserMarker;
    if (start == 0) {
        ctx.messages.show("StartDay = 0", kErrorTitle, Buttons::Ok, Icon::None);
        return;
    }
    if (end == 0) {
        ctx.messages.show("StopDay = 0", kErrorTitle, Buttons::Ok, Icon::None);
        return;
    }
    const bool download = Option_0->isChecked();
    if (!download && !Option_2->isChecked()) return giveUp();
    decided = true;

    for (const YearPart& part : yearParts(start, end)) {
        st.FillStartDay = part.first;
        st.FillEndDay = part.last;
        hide();
        bool obtained = false;
        if (download) {
            ShowDownloadForYear(part.year);
            obtained = !st.WeatherUpdateFailed && screens().get<frmWeather>().mnu_AppendWeather_Click();
        } else {
            obtained = screens().get<frmWeather>().mnu_default_Click();
            // The user sees the last day written and closes the screen with its OK.
            if (obtained) screens().showModal(frmWeather::kName);
        }
        if (!obtained) {
            // The years before this one are in the files; the next showing works on the rest only.
            st.FillStartDay = part.first;
            st.FillEndDay = end;
            st.WeatherUpdateFailed = true;
            return;
        }
    }
    st.FillStartDay = start;
    st.FillEndDay = end;
    st.WeatherUpdateFailed = false;
    screens().unload(kName);
}

bool frmQELMO::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::MouseButtonRelease &&
        static_cast<QMouseEvent*>(event)->button() == Qt::LeftButton) {
        if (watched == Label00) Option_0->click();
        if (watched == Label02) Option_2->click();
    }
    return Form::eventFilter(watched, event);
}

void frmQELMO::keyPressEvent(QKeyEvent* event) {
    // Enter carries out the choice, as the window's one button does.
    if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) {
        cmd_return->click();
        return;
    }
    Form::keyPressEvent(event);
}

}  // namespace pelvane
