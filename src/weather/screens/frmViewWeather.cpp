#include "weather/screens/frmViewWeather.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QScrollBar>
#include <QVBoxLayout>
#include <algorithm>
#include <utility>

#include "core/numeric.h"
#include "core/station_file.h"
#include "core/status_files.h"
#include "core/weather_check.h"
#include "core/weather_files.h"
#include "fields/field_line.h"
#include "platform/qt/qt_screens.h"
#include "platform/qt/widgets.h"
#include "platform/qt/window_print.h"
#include "weather/screens/frmWeather.h"
#include "weather/screens/station_pick.h"
#include "weather/weather_station.h"

namespace pelvane {
namespace {

constexpr const char* kFirstLine = "Enter the desired year below and click on [OK].\n";
constexpr int kRestoredWidth = 623;   // 9345 twips
constexpr int kRestoredHeight = 369;  // 5535 twips

QPushButton* button(QWidget* parent, const char* name, const QString& text) {
    auto* b = namedButton(parent, name, text);
    b->setAutoDefault(false);
    return b;
}

QString joined(const std::vector<std::string>& lines) {
    QString text;
    for (const std::string& l : lines) text += qs(l) + "\n";
    return text;
}

// A line as the listing lays it out, to measure where its columns stand.
std::string sampleLine(bool englishUnits) {
    WeatherRecord r;
    r.DayOfYear = 100;
    r.MaxTemp = 20;
    r.MinTemp = 5;
    r.MaxHumidity = 90;
    r.MinHumidity = 30;
    r.WindRun = 200;
    r.DayNightWindRatio = 2;
    r.SolarRadiation = 500;
    r.ReferenceEt = 5;
    return weatherScreenLine(r, 100, 2000, englishUnits);
}

}  // namespace

frmViewWeather::frmViewWeather(Context& c) : Form(c, kName) {
    setWindowTitle("Weather Data");
    setGround(this, kWorkingGreen);

    auto* column = new QWidget(this);
    column->setObjectName("column");
    buildHeads(column);
    buildControls(column);
    layOutColumn(column);

    QLabel* panels[3];
    StatusBar1 = makeStatusBar(this, {{"Field & ID", 2}, {"Planting Date", 1}, {"QElmo Station", 2}}, panels);
    panelField = panels[0];
    panelPlanted = panels[1];
    panelStation = panels[2];

    sizeListing();

    auto* middle = new QHBoxLayout;
    middle->addStretch();
    middle->addWidget(column);
    middle->addStretch();
    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    outer->setSpacing(0);
    outer->addLayout(middle, 1);
    outer->addWidget(StatusBar1);

    setWindowState(Qt::WindowMaximized);

    connectControls();
}

// Column heads and the units under them, placed over the listing's columns.
void frmViewWeather::buildHeads(QWidget* column) {
    heads = new QWidget(column);
    heads->setObjectName("heads");
    const char* headNames[] = {"Label10", "lblday", "Label1", "Label2", "Label6",
                               "Label5",  "Label4", "Label3", "Label7", "Label8"};
    const char* headTexts[] = {"Date",           "Day No.",         "Max Temp",   "Min Temp",
                               "Max Rel Humid.", "Min Rel. Humid.", "Wind Speed", "Day/Night Wind Ratio",
                               "Solar Rad.",     "Pot. ET"};
    for (int i = 0; i < 10; ++i) {
        columnHeads[i] = namedLabel(heads, headNames[i], headTexts[i], fontOf("Arial", 9, true));
        columnHeads[i]->setAlignment(Qt::AlignHCenter | Qt::AlignBottom);
        columnHeads[i]->setWordWrap(true);
    }
    const char* unitNames[] = {"lblm1", "lblm2", "Label12", "Label13", "lblw1", "lblw2", "lbls", "lble"};
    const char* unitTexts[] = {"F", "F", "%", "%", "mph", "ratio", "langleys", "inches"};
    for (int i = 0; i < 8; ++i) {
        unitLabels[i] = namedLabel(heads, unitNames[i], unitTexts[i], fontOf("Arial", 8.25));
        unitLabels[i]->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
    }
    lblm1 = unitLabels[0];
    lblm2 = unitLabels[1];
    lblw1 = unitLabels[4];
    lblw2 = unitLabels[5];
    lbls = unitLabels[6];
    lble = unitLabels[7];
}

// The listing, the station list, the year line and the buttons.
void frmViewWeather::buildControls(QWidget* column) {
    const QColor darkRed(0x80, 0, 0), blue(0, 0, 0xFF);
    txtData = new QPlainTextEdit(column);
    txtData->setObjectName("txtData");
    txtData->setAccessibleName("Weather data listing");
    txtData->setFont(fontOf("Arial", 9));
    txtData->setReadOnly(true);
    txtData->setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);
    txtData->setLineWrapMode(QPlainTextEdit::NoWrap);
    txtData->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    txtData->setPlainText(kFirstLine);

    lblQELMO = namedLabel(column, "lblQELMO", "Please select an QELMO Weather Station!",
                          fontOf("Arial", 9.75, true));
    setTextColour(lblQELMO, darkRed);
    ComboQELMO = new QComboBox(column);
    ComboQELMO->setObjectName("ComboQELMO");
    ComboQELMO->setMinimumWidth(180);
    lblQELMO->setBuddy(ComboQELMO);
    ComboQELMO->setAccessibleName("QELMO Weather Station");

    Label9 = namedLabel(column, "Label9", "Enter Year:", fontOf("Arial", 9, true));
    setTextColour(Label9, blue);
    txtYear = new QLineEdit(column);
    txtYear->setObjectName("txtYear");
    txtYear->setFont(fontOf("Arial", 9, true));
    txtYear->setFixedWidth(txtYear->fontMetrics().horizontalAdvance(" 00000") + 16);
    nameByTitle(txtYear, Label9);
    cmdOK = button(column, "cmdOK", "OK");
    lbldates = namedLabel(column, "lbldates", "Data from:", fontOf("Arial", 9, true));
    setTextColour(lbldates, blue);
    cmdPrint = button(column, "cmdPrint", "Print Screen");
    cmdPrintAll = button(column, "cmdPrintAll", "Print Weather File");
    Cmd_Exit = button(column, "Cmd_Exit", "<-GO BACK");
}

void frmViewWeather::layOutColumn(QWidget* column) {
    // The station list takes the listing's place while it is shown.
    auto* station = new QVBoxLayout;
    station->setContentsMargins(0, 48, 0, 0);
    station->setSpacing(8);
    station->addWidget(lblQELMO, 0, Qt::AlignHCenter);
    station->addWidget(ComboQELMO, 0, Qt::AlignHCenter);
    station->addStretch();
    auto* listing = new QGridLayout;
    listing->addWidget(txtData, 0, 0);
    listing->addLayout(station, 0, 0);

    auto* yearLine = new QHBoxLayout;
    yearLine->setSpacing(8);
    yearLine->addWidget(Label9);
    yearLine->addWidget(txtYear);
    yearLine->addWidget(cmdOK);
    yearLine->addSpacing(24);
    yearLine->addWidget(lbldates, 1);
    auto* buttons = new QHBoxLayout;
    buttons->setSpacing(12);
    buttons->addSpacing(Label9->sizeHint().width() + txtYear->width() + cmdOK->sizeHint().width() + 40);
    buttons->addWidget(cmdPrint);
    buttons->addWidget(cmdPrintAll);
    buttons->addStretch();
    buttons->addWidget(Cmd_Exit);
    // Everything keeps its place while the print buttons wait for a listing and while the station list
    // stands where the listing is.
    for (QWidget* w : std::initializer_list<QWidget*>{cmdPrint, cmdPrintAll, lbldates, txtData}) {
        QSizePolicy p = w->sizePolicy();
        p.setRetainSizeWhenHidden(true);
        w->setSizePolicy(p);
    }

    auto* v = new QVBoxLayout(column);
    v->setContentsMargins(12, 8, 12, 8);
    v->setSpacing(6);
    v->addWidget(heads);
    v->addLayout(listing, 1);
    v->addLayout(yearLine);
    v->addLayout(buttons);
}

// The listing is as wide as its lines; the window around it centres it.
void frmViewWeather::sizeListing() {
    QFontMetrics fm(txtData->font());
    int lineWidth =
        std::max(fm.horizontalAdvance(qs(sampleLine(true))), fm.horizontalAdvance(qs(sampleLine(false))));
    txtData->setMinimumWidth(lineWidth + 2 * txtData->frameWidth() +
                             2 * static_cast<int>(txtData->document()->documentMargin()) +
                             txtData->verticalScrollBar()->sizeHint().width() + 16);
    txtData->setMinimumHeight(fm.lineSpacing() * 14);
    heads->setFixedHeight(QFontMetrics(columnHeads[0]->font()).lineSpacing() * 3 +
                          QFontMetrics(unitLabels[0]->font()).lineSpacing() + 6);
}

void frmViewWeather::connectControls() {
    connect(cmdOK, &QPushButton::clicked, this, &frmViewWeather::cmdOK_Click);
    connect(txtYear, &QLineEdit::returnPressed, this, &frmViewWeather::cmdOK_Click);
    connect(ComboQELMO, &QComboBox::activated, this, [this](int) { ComboQELMO_Click(); });
    connect(cmdPrint, &QPushButton::clicked, this, &frmViewWeather::cmdPrint_Click);
    connect(cmdPrintAll, &QPushButton::clicked, this, &frmViewWeather::cmdPrintAll_Click);
    connect(Cmd_Exit, &QPushButton::clicked, this, &frmViewWeather::Cmd_Exit_Click);
}

void frmViewWeather::Form_Load() {
    auto& st = ctx.state;
    resize(std::max(kRestoredWidth, minimumSizeHint().width()),
           std::max(kRestoredHeight, minimumSizeHint().height()));
    centre(this);
    setWindowState(windowState() | Qt::WindowMaximized);
    lbldates->hide();
    txtYear->setText(qs(signedText(ctx.clock.systemDate().year)));
    setWindowTitle(qs("Weather Data, Pelvane " + st.VersionText));
    lblQELMO->hide();
    ComboQELMO->hide();
    txtData->show();
    cmdPrintAll->hide();
    cmdPrint->hide();
    // Printing is offered where the program has a printer.
    cmdPrint->setEnabled(ctx.printer != nullptr);
    cmdPrintAll->setEnabled(ctx.printer != nullptr);
    if (st.CurrentField > 0 && st.CurrentField <= kFieldSlots) {
        const FieldSummary& field = st.FieldSummaries[st.CurrentField];
        DayNumber start = currentStartDay(st);
        std::string planted = start != 0 ? FormatDayShort(start) : "";
        panelField->setText(
            qs("Field=" + field.CropName.trimmed() + "  ID=" + field.FieldId.trimmed() + " "));
        panelPlanted->setText(qs("Planted: " + planted));
        setWindowTitle(qs(fieldLine(st)));
    }
    panelStation->setText(qs(" QElmo: " + st.StationName + " "));
    // A metric grower sees metric units over the listing from the start.
    showUnits();
    txtYear->setFocus();
    txtYear->selectAll();
}

void frmViewWeather::showUnits() {
    bool english = ctx.state.EnglishUnits;
    lblm1->setText(english ? "F" : "C");
    lblm2->setText(english ? "F" : "C");
    lblw1->setText(english ? "mph" : "kph");
    lbls->setText(english ? "langleys" : "MJ/sq.m.");
    lble->setText(english ? "inches" : "mm");
    placeHeads();
}

std::optional<WeatherYearListing> frmViewWeather::listingOnFile() {
    const auto& st = ctx.state;
    std::int64_t year = viewerYear(txtYear->text().toStdString(), ctx.clock.systemDate().year);
    if (!isListableYear(year) ||
        !DataFileExists(ctx, weatherFileName(st.StationNumber, static_cast<int>(year)))) {
        ctx.messages.show(noWeatherFoundMessage(year, st.StationNumber), kBadYearTitle);
        txtYear->setFocus();
        txtYear->selectAll();
        return std::nullopt;
    }
    auto listing = ReadWeatherYear(ctx.folder(), st.StationNumber, static_cast<int>(year));
    if (!listing) {
        ShowWeatherFileError(ctx, Status::failure(listing.error()));
        return std::nullopt;
    }
    return std::move(*listing);
}

void frmViewWeather::cmdOK_Click() {
    auto& st = ctx.state;
    if (!isStationChosen(st)) {
        lblQELMO->show();
        ComboQELMO->show();
        txtData->hide();
        ComboQELMO->clear();
        for (std::size_t k = 1; k < st.StationNames.size(); ++k)
            ComboQELMO->addItem(qs(st.StationNames[k]), static_cast<int>(k));
        ComboQELMO->setCurrentIndex(-1);
        ComboQELMO->setFocus();
        return;
    }
    lblQELMO->hide();
    ComboQELMO->hide();
    txtData->show();

    auto listing = listingOnFile();
    if (!listing) return;
    txtData->setPlainText(joined(weatherScreenLines(*listing, st.EnglishUnits)));
    lbldates->setText(qs(listingDatesText(*listing)));
    lbldates->show();
    if (!listing->records.empty()) {
        cmdPrintAll->show();
        cmdPrint->show();
    }
    showUnits();
}

void frmViewWeather::ComboQELMO_Click() {
    auto& st = ctx.state;
    std::optional<std::string> number = pickStation(ctx, *ComboQELMO);
    if (!number) return;
    st.StationNumber = *number;
    st.StationName = ComboQELMO->currentText().toStdString();
    panelStation->setText(qs(" QElmo Station: " + st.StationName + "  (" + st.StationNumber + ")   "));
    if (auto* weather = qobject_cast<frmWeather*>(screens().loadedForm(frmWeather::kName))) {
        weather->panelStation->setText(qs(" QElmo: " + st.StationName + " "));
        if (st.CurrentField > 0 && st.CurrentField <= kFieldSlots) {
            const FieldSummary& field = st.FieldSummaries[st.CurrentField];
            weather->setWindowTitle(
                qs("Field=" + field.CropName.trimmed() + ".   ID=" + field.FieldId.trimmed() +
                   ".    QElmo Location: " + st.StationName + ".    Pelvane " + st.VersionText));
        }
    }
    cmdOK_Click();
}

void frmViewWeather::cmdPrint_Click() {
    printWindow(ctx, *this);
}

void frmViewWeather::cmdPrintAll_Click() {
    const auto& st = ctx.state;
    auto listing = listingOnFile();
    if (!listing) return;
    txtData->setPlainText(joined(weatherPaperLines(*listing, st.EnglishUnits)));
    if (listing->lastWritten() == 0) {
        // A report of heads alone would say the data run to the day before the year began.
        lbldates->setText(qs(listingDatesText(*listing)));
        ctx.messages.show(noWeatherText(listing->year), kBadYearTitle);
        return;
    }
    Printer* printer = ctx.printer;
    if (!printer) {
        ctx.messages.show("The weather report could not be printed: no printer is set up.", "Pelvane");
        return;
    }
    if (!printer->begin("Pelvane weather data")) return;  // the print dialog was cancelled
    printer->setFont(kReportHeadFont, kReportHeadPoints);
    for (const std::string& line : weatherReportHeadLines(*listing, st.StationName, st.StationNumber))
        printer->print(line);
    printer->setFont(kReportTableFont, kReportTablePoints);
    for (const std::string& line : weatherReportTableLines(*listing, st.EnglishUnits)) printer->print(line);
    if (Status done = printer->end(true); !done) {
        ctx.messages.show("The weather report could not be printed: " + done.error(), "Pelvane");
        return;
    }
    ctx.messages.show(kWeatherReportSentMessage, "Pelvane");
}

void frmViewWeather::Cmd_Exit_Click() {
    screens().unload(kName);
}

void frmViewWeather::resizeEvent(QResizeEvent* event) {
    Form::resizeEvent(event);
    placeHeads();
}

void frmViewWeather::showEvent(QShowEvent* event) {
    Form::showEvent(event);
    placeHeads();
}

void frmViewWeather::placeHeads() {
    // Each head stands centred over its column of the listing; the columns are found in a sample line
    // laid out in the listing's font, as runs of characters between the blanks.
    QString line = qs(sampleLine(ctx.state.EnglishUnits));
    QFontMetrics fm(txtData->font());
    std::vector<std::pair<int, int>> spans;  // pixel start and end of each run
    for (int i = 0; i < line.size();) {
        if (line[i] == ' ') {
            ++i;
            continue;
        }
        int start = i;
        while (i < line.size() && line[i] != ' ') ++i;
        spans.emplace_back(fm.horizontalAdvance(line.left(start)), fm.horizontalAdvance(line.left(i)));
    }
    if (spans.size() != columnHeads.size()) return;
    int x0 = txtData->geometry().x() - heads->geometry().x() + txtData->frameWidth() +
             static_cast<int>(txtData->document()->documentMargin());
    std::vector<int> centres;
    for (auto [a, b] : spans) centres.push_back(x0 + (a + b) / 2);
    // Up to three lines a head: "Day/Night Wind Ratio" needs them over its narrow column.
    int headHeight = QFontMetrics(columnHeads[0]->font()).lineSpacing() * 3;
    int unitTop = headHeight + 2;
    int unitHeight = QFontMetrics(unitLabels[0]->font()).lineSpacing() + 2;
    for (std::size_t k = 0; k < columnHeads.size(); ++k) {
        int left = k == 0 ? centres[k] - (centres[1] - centres[0]) : (centres[k - 1] + centres[k]) / 2 + 1;
        int right = k + 1 == centres.size() ? centres[k] + (centres[k] - centres[k - 1]) / 2 + 8
                                            : (centres[k] + centres[k + 1]) / 2 - 1;
        // A head may reach past its share of the line, but never breaks inside a word.
        int widestWord = 0;
        for (const QString& word : columnHeads[k]->text().split(' '))
            widestWord = std::max(widestWord, columnHeads[k]->fontMetrics().horizontalAdvance(word));
        int width = std::max(2 * std::min(centres[k] - left, right - centres[k]), widestWord + 6);
        columnHeads[k]->setGeometry(centres[k] - width / 2, 0, width, headHeight);
        if (k >= 2) unitLabels[k - 2]->setGeometry(centres[k] - width / 2, unitTop, width, unitHeight);
    }
}

}  // namespace pelvane
