#include "core/screens/frmPelvane.h"

#include <QDate>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLocale>
#include <QScreen>
#include <QVBoxLayout>

#include "core/screens/shadow_label.h"
#include "core/startup.h"
#include "core/status_files.h"
#include "fields/screens/frmField.h"
#include "platform/qt/qt_screens.h"
#include "platform/qt/widgets.h"
#include "weather/screens/frmDownload.h"

namespace pelvane {

QString todayIsText(const CalendarDate& date) {
    return "  Today is " + QLocale().toString(QDate(date.year, date.month, date.day), QLocale::ShortFormat);
}

void frmPelvane::showToday() {
    panelDate->setText(todayIsText(ctx.clock.systemDate()));
}

QPushButton* frmPelvane::pictureButton(const char* name, const QString& picture, const QString& caption) {
    auto* b = new QPushButton(this);
    b->setObjectName(name);
    b->setIcon(QIcon(picture));
    b->setIconSize(QSize(48, 48));
    b->setFixedSize(64, 64);
    b->setAccessibleName(caption);
    b->setToolTip(caption);
    return b;
}

frmPelvane::frmPelvane(Context& c) : Form(c, kName) {
    setWindowTitle("PELVANE");
    resize(580, 340);  // 8670 x 5025 twips

    cmdfields = pictureButton("cmdfields", ":/pelvane/pictures/button_fields.svg", "Field Options");
    cmdWeather = pictureButton("cmdWeather", ":/pelvane/pictures/button_weather.svg", "Weather Data");
    cmdConfig = pictureButton("cmdConfig", ":/pelvane/pictures/button_config.svg", "Configuration");
    cmdExit = pictureButton("cmdExit", ":/pelvane/pictures/button_exit.svg", "Exit");
    cmdHelp = new QPushButton("HELP", this);
    cmdHelp->setObjectName("cmdHelp");

    auto* menu = new QGridLayout;
    menu->setHorizontalSpacing(12);
    menu->setVerticalSpacing(6);
    int row = 0;
    for (QPushButton* b : {cmdfields, cmdWeather, cmdConfig, cmdExit}) {
        auto* label = new QLabel(b->accessibleName(), this);
        QFont f = label->font();
        f.setPointSize(f.pointSize() + 2);
        f.setBold(true);
        label->setFont(f);
        label->setBuddy(b);
        captions[b] = label;
        menu->addWidget(b, row, 0);
        menu->addWidget(label, row, 1);
        ++row;
    }

    auto* picture = new QLabel(this);
    picture->setObjectName("imgTitle");
    picture->setPixmap(QPixmap(":/pelvane/pictures/title.png"));
    picture->setAlignment(Qt::AlignRight | Qt::AlignTop);

    auto* right = new QVBoxLayout;
    right->addWidget(picture, 0, Qt::AlignRight);
    right->addStretch();
    auto* lettering = new ShadowLabel("Irrigation Scheduling System", 16, this);
    lettering->setObjectName("lblSystem");
    auto* maker = new ShadowLabel("TARVOLA", 20, this);
    maker->setObjectName("lblMaker");
    right->addWidget(lettering);
    right->addWidget(maker);
    right->addStretch();
    right->addWidget(cmdHelp, 0, Qt::AlignRight);

    auto* body = new QHBoxLayout;
    body->setContentsMargins(16, 12, 16, 8);
    body->addLayout(menu);
    body->addStretch();
    body->addLayout(right);

    QLabel* panels[2];
    StatusBar1 = makeStatusBar(this, {{}, {}}, panels);
    panelVersion = panels[0];
    panelDate = panels[1];

    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    outer->addLayout(body, 1);
    outer->addWidget(StatusBar1);

    connect(cmdfields, &QPushButton::clicked, this, &frmPelvane::cmdfields_Click);
    connect(cmdWeather, &QPushButton::clicked, this, &frmPelvane::cmdWeather_Click);
    connect(cmdConfig, &QPushButton::clicked, this, &frmPelvane::cmdConfig_Click);
    connect(cmdHelp, &QPushButton::clicked, this, &frmPelvane::cmdHelp_Click);
    connect(cmdExit, &QPushButton::clicked, this, &frmPelvane::cmdExit_Click);
}

void frmPelvane::Form_Load() {
    auto& st = ctx.state;
    st.VersionText = kVersionText;
    st.DownloadUrlBase = downloadUrlBaseFromSettings();
    st.StationName = "UNKNOWN";
    st.StationNumber = "00";

    st.DataFolder = st.DefaultDataFolder;
    if (!st.DataFolder.empty() && st.DataFolder.back() != '/') st.DataFolder += '/';
    if (st.DataFolder.empty() || !DataFileExists(ctx, "weathdef.dat")) {
        // The chooser returns with a folder that holds the station file, or ends the program.
        screens().showModal("frmPath");
        if (screens().programEnded()) return;
    }

    panelVersion->setText(" Pelvane " + QString::fromStdString(st.VersionText) + " ");
    showToday();
    st.StartupDate = ctx.clock.systemDate();
    if (!InitializeProgramData(ctx)) {
        screens().endProgram();
        return;
    }

    // A button whose window is not part of the program yet stays disabled.
    cmdfields->setEnabled(screens().isRegistered("frmField"));
    cmdWeather->setEnabled(screens().isRegistered("frmWeather"));
    cmdConfig->setEnabled(screens().isRegistered("frmConfig"));
    cmdHelp->setEnabled(screens().isRegistered("frmHelp"));
    for (auto [button, caption] : captions) caption->setEnabled(button->isEnabled());

    centre(this);
}

void frmPelvane::Form_Unload(bool&) {
    // The working date lives in the program's own clock, so nothing of the host is to be restored;
    // every file is owned by an object that has closed it already.
    // The displays go too, the history windows although nothing owns them; none of them brings Field
    // Options back now.
    screens().beginShutDown();
    for (const char* name : {"frmWeather", "frmQELMO", "frmField", "frmFieldData", "frmFieldDetails",
                             "frmFieldHistory", "frmHayFieldHistory", "frmGraphs"})
        screens().unload(name);
    screens().endProgram();
}

void frmPelvane::cmdfields_Click() {
    hide();
    screens().showModeless(frmField::kName);
    if (auto* fields = qobject_cast<frmField*>(screens().loadedForm(frmField::kName))) fields->form_clear();
}

void frmPelvane::cmdWeather_Click() {
    hide();
    ctx.state.CallerFormMarker = "frmPelvane";
    screens().showModeless("frmWeather");
}

void frmPelvane::cmdConfig_Click() {
    hide();
    screens().showModeless("frmConfig");
}

void frmPelvane::cmdHelp_Click() {
    screens().showModal("frmHelp");
}

void frmPelvane::cmdExit_Click() {
    screens().unload(kName);
}

}  // namespace pelvane
