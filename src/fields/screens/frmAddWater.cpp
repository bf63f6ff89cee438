#include "fields/screens/frmAddWater.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QVBoxLayout>

#include "core/calendar.h"
#include "core/field_file.h"
#include "core/numeric.h"
#include "engine/update_field.h"
#include "fields/entry_text.h"
#include "fields/field_line.h"
#include "fields/screens/entry_controls.h"
#include "fields/screens/frmField.h"
#include "fields/water_entry.h"
#include "platform/qt/qt_screens.h"

namespace pelvane {

using namespace entry;

namespace {

const QColor kYellow(255, 255, 128);
const QColor kGreen(128, 255, 128);
const QColor kRed(255, 0, 0);

}  // namespace

struct frmAddWater::WaterList {
    WaterKind kind;
    QListWidget* list;
    QLineEdit* date;
    QLineEdit* amount;
    float frmAddWater::*entryMm;
    std::vector<EventRecord>* entries;
    void (frmAddWater::*manage)();
    void (frmAddWater::*listDays)();
};

frmAddWater::frmAddWater(Context& c) : Form(c, kName) {
    setWindowTitle("IRRIGATION & RAINFALL");
    setWindowFlags(Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                   Qt::WindowMinimizeButtonHint | Qt::WindowCloseButtonHint);
    setGround(this, kWorkingGreen);

    QHBoxLayout* lists = buildListColumns();
    buildPrediction();
    auto* leaving = new QVBoxLayout;
    leaving->addStretch();
    leaving->addWidget(cmdCancel);
    leaving->addWidget(cmdReturn);
    auto* lower = new QHBoxLayout;
    lower->addStretch();
    lower->addWidget(shp_prediction);
    lower->addSpacing(30);
    lower->addLayout(leaving);
    lower->addStretch();

    auto* body = new QVBoxLayout;
    body->setContentsMargins(20, 18, 20, 12);
    body->setSpacing(18);
    body->addLayout(lists, 1);
    body->addLayout(lower);

    StatusBar1 = makeStatusBar(this, {{}, {}, {}}, statusPanels.data());
    layOutWindow(this, body, StatusBar1)->setSpacing(0);
    resize(820, 560);

    connectControls();
}

// The rainfall and the irrigation columns, side by side.
QHBoxLayout* frmAddWater::buildListColumns() {
    // One column for each list: heading, lines, the entry of a day, its buttons, the season total.
    auto column = [this](const char* heading, const char* listName, QLabel*& headingLabel, QListWidget*& list,
                         const char* dateLabelName, const char* dateText, const char* dateName,
                         QLabel*& dateLabel, QLineEdit*& date, const char* amountLabelName,
                         const char* amountText, const char* amountName, QLabel*& amountLabel,
                         QLineEdit*& amount, const char* okName, QPushButton*& ok, const char* deleteName,
                         QPushButton*& del, const char* totalLabelName, const char* totalText,
                         const char* totalName, QLabel*& totalLabel, QLineEdit*& total) {
        headingLabel = label(this, QString(listName) + "_heading", heading);
        headingLabel->setFont(arial(11, true));
        headingLabel->setAlignment(Qt::AlignCenter);
        list = entry::list(this, listName, headingLabel);
        dateLabel = label(this, dateLabelName, dateText);
        date = box(this, dateName, dateLabel, 110);
        date->setPlaceholderText("MM-DD-YYYY");
        date->setToolTip("MM-DD-YYYY");
        amountLabel = label(this, amountLabelName, amountText);
        amount = box(this, amountName, amountLabel, 110);
        ok = button(this, okName, "OK", "rgb(255, 255, 192)");
        del = button(this, deleteName, "Delete", "rgb(255, 192, 192)");
        totalLabel = label(this, totalLabelName, totalText);
        total = box(this, totalName, totalLabel, 110);
        showsValueOnly(total);

        auto* entries = new QGridLayout;
        entries->setHorizontalSpacing(10);
        entries->setVerticalSpacing(8);
        entries->addWidget(dateLabel, 0, 0, Qt::AlignRight);
        entries->addWidget(date, 0, 1);
        entries->addWidget(amountLabel, 1, 0, Qt::AlignRight);
        entries->addWidget(amount, 1, 1);
        // The buttons end where the boxes end, so that they widen neither column.
        auto* buttons = new QHBoxLayout;
        buttons->setSpacing(8);
        buttons->addStretch();
        buttons->addWidget(ok);
        buttons->addWidget(del);
        entries->addLayout(buttons, 2, 0, 1, 2);
        entries->addWidget(totalLabel, 3, 0, Qt::AlignRight);
        entries->addWidget(total, 3, 1);
        entries->setColumnStretch(2, 1);
        entries->setRowMinimumHeight(3, 36);

        auto* col = new QVBoxLayout;
        col->setSpacing(8);
        col->addWidget(headingLabel);
        col->addWidget(list, 1);
        col->addSpacing(6);
        col->addLayout(entries);
        return col;
    };
    QVBoxLayout* rainColumn =
        column("RAINFALL AMOUNTS", "ListRainfall", lblRainHeading, ListRainfall, "lblRainDate",
               "Enter Rainfall Date to Add/Edit:", "txtRainDate", lblRainDate, txtRainDate, "lblRainfall",
               "Enter Rainfall Amount:", "txtRainfall", lblRainfall, txtRainfall, "cmdOKRain", cmdOKRain,
               "cmdDeleteR", cmdDeleteR, "lblRAIN", "TOTAL RAINFALL:", "txtRAIN", lblRainTotal, txtRAIN);
    QVBoxLayout* irrigationColumn =
        column("IRRIGATION AMOUNTS", "ListIrrigation", lblIrrigationHeading, ListIrrigation, "lblIrrAdd",
               "Enter Irrigation Date to Add/Edit:", "txtIrrAdd", lblIrrAdd, txtIrrAdd, "lblIrrigation",
               "Enter Irrigation Amount:", "txtIrrigation", lblIrrigation, txtIrrigation, "cmdOKIrrigation",
               cmdOKIrrigation, "cmdDeleteI", cmdDeleteI, "lblIRR", "TOTAL IRRIGATION:", "txtIRR",
               lblIrrigationTotal, txtIRR);
    cmdOKRain->setAccessibleDescription("Add or change the rainfall of the day");
    cmdDeleteR->setAccessibleDescription("Delete the rainfall of the day");
    cmdOKIrrigation->setAccessibleDescription("Add or change the irrigation of the day");
    cmdDeleteI->setAccessibleDescription("Delete the irrigation of the day");

    auto* lists = new QHBoxLayout;
    lists->setSpacing(32);
    lists->addLayout(rainColumn, 1);
    lists->addLayout(irrigationColumn, 1);
    return lists;
}

// The prediction panel and the buttons that leave the window.
void frmAddWater::buildPrediction() {
    // The prediction panel.
    shp_prediction = new Shape(this);
    shp_prediction->setObjectName("shp_prediction");
    // The boxes on the panel take clicks like any other.
    shp_prediction->setAttribute(Qt::WA_TransparentForMouseEvents, false);
    shp_prediction->setFill(kYellow);
    shp_prediction->setBorder(1);
    lblIrrDate = label(shp_prediction, "lblIrrDate", "Predicted Irrigation:");
    txtIrrDate = box(shp_prediction, "txtIrrDate", lblIrrDate, 0);
    lblIrrAmnt = label(shp_prediction, "lblIrrAmnt", "Predicted Amount:");
    txtIrrAmnt = box(shp_prediction, "txtIrrAmnt", lblIrrAmnt, 0);
    for (QLineEdit* b : {txtIrrDate, txtIrrAmnt}) {
        // Shown, not entered; room for "Exceeded MAD: 00-00-00. WATER!".
        b->setReadOnly(true);
        b->setMinimumWidth(b->fontMetrics().horizontalAdvance("Exceeded MAD: 00-00-00. WATER!") + 24);
    }
    auto* prediction = new QGridLayout(shp_prediction);
    prediction->setContentsMargins(14, 10, 14, 10);
    prediction->setHorizontalSpacing(10);
    prediction->addWidget(lblIrrDate, 0, 0, Qt::AlignRight);
    prediction->addWidget(txtIrrDate, 0, 1);
    prediction->addWidget(lblIrrAmnt, 1, 0, Qt::AlignRight);
    prediction->addWidget(txtIrrAmnt, 1, 1);

    cmdCancel = button(this, "cmdCancel", "CANCEL", "rgb(255, 192, 192)");
    cmdCancel->setToolTip("Cancels updates!");
    cmdReturn = button(this, "cmdReturn", "<-GO BACK", "rgb(255, 255, 192)");
    cmdReturn->setToolTip("Save updates & return");
    for (QPushButton* b : {cmdCancel, cmdReturn}) b->setMinimumSize(120, 32);
}

void frmAddWater::connectControls() {
    // Enter moves on from the date to the amount, and from the amount to its OK button.
    connect(txtRainDate, &QLineEdit::returnPressed, this, [this] { txtRainfall->setFocus(); });
    connect(txtRainfall, &QLineEdit::returnPressed, this, [this] { cmdOKRain->setFocus(); });
    connect(txtIrrAdd, &QLineEdit::returnPressed, this, [this] { txtIrrigation->setFocus(); });
    connect(txtIrrigation, &QLineEdit::returnPressed, this, [this] { cmdOKIrrigation->setFocus(); });
    connect(cmdOKRain, &QPushButton::clicked, this, &frmAddWater::cmdOKRain_Click);
    connect(cmdOKIrrigation, &QPushButton::clicked, this, &frmAddWater::cmdOKIrrigation_Click);
    connect(cmdDeleteR, &QPushButton::clicked, this, &frmAddWater::cmdDeleteR_Click);
    connect(cmdDeleteI, &QPushButton::clicked, this, &frmAddWater::cmdDeleteI_Click);
    connect(cmdCancel, &QPushButton::clicked, this, &frmAddWater::cmdCancel_Click);
    connect(cmdReturn, &QPushButton::clicked, this, &frmAddWater::cmdReturn_Click);
}

frmAddWater::WaterList frmAddWater::rainList() {
    return {WaterKind::Rain,
            ListRainfall,
            txtRainDate,
            txtRainfall,
            &frmAddWater::RainEntryMm,
            &lists.RainList.entries,
            &frmAddWater::manage_rain,
            &frmAddWater::ListRainfallDays};
}

frmAddWater::WaterList frmAddWater::irrigationList() {
    return {WaterKind::Irrigation,
            ListIrrigation,
            txtIrrAdd,
            txtIrrigation,
            &frmAddWater::IrrigationEntryMm,
            &lists.IrrigationList.entries,
            &frmAddWater::manage_irr,
            &frmAddWater::ListIrrigationDays};
}

void frmAddWater::Form_Load() {
    auto& st = ctx.state;
    ListChanged = false;
    CancelRequested = false;
    centre(this);
    setWindowState(windowState() | Qt::WindowMaximized);

    // Everything the reader gives, read from the field's last computed day.
    lists.clear();
    fieldRead = false;
    if (st.CurrentField >= 1 && st.CurrentField <= kFieldSlots) {
        if (auto file = OpenFieldFile(ctx, st.CurrentField)) {
            SoilProfile soil;
            std::vector<DailyRecord> days;
            DayNumber& from = st.FieldSummaries[st.CurrentField].LastUpdateDay;
            fieldRead = st.IsHayField ? ReadHayFieldFile(ctx, *file, from, soil, days, lists)
                                      : ReadFieldFile(ctx, *file, from, soil, days, lists);
            file->discard();
        }
    }
    // Without the field's lists there is nothing to edit.
    for (QWidget* w : std::initializer_list<QWidget*>{cmdOKRain, cmdDeleteR, cmdOKIrrigation, cmdDeleteI})
        w->setEnabled(fieldRead);
    RainAtOpen = lists.RainList.entries;
    IrrigationAtOpen = lists.IrrigationList.entries;
    RainTotalAtOpen = st.TotalRainMm;
    IrrigationTotalAtOpen = st.TotalIrrigationMm;

    ShowPrediction();
    ShowWaterTotals();
    ListRainfallDays();
    ListIrrigationDays();

    const auto panels = waterStatusPanels(st);
    for (int i = 0; i < 3; ++i) statusPanels[i]->setText(qs(panels[i]));
    setWindowTitle(qs(fieldLine(st)));
    txtRainDate->setFocus();
}

void frmAddWater::Form_Unload(bool&) {
    auto& st = ctx.state;
    if (CancelRequested && fieldRead) {
        // Both lists as they were at the opening, saved and run again.
        lists.RainList.entries = RainAtOpen;
        lists.IrrigationList.entries = IrrigationAtOpen;
        SaveWaterChanges();
        st.TotalRainMm = RainTotalAtOpen;
        st.TotalIrrigationMm = IrrigationTotalAtOpen;
    }
    if (screens().isLoaded(frmField::kName)) screens().showModeless(frmField::kName);
}

// --- Entries -----------------------------------------------------------------------------------------

bool frmAddWater::ValidateWaterDate() {
    if (auto refusal = waterDateRefusal(ctx.state, EntryDay)) {
        refuse(ctx.messages, *refusal);
        return false;
    }
    return true;
}

void frmAddWater::addOrChange(const WaterList& w) {
    std::string text = trimBlanks(w.date->text().toStdString());
    EntryDay = ParseDateEntry(ctx.messages, text);
    if (EntryDay != 0) w.date->setText(qs(text));
    if (!ValidateWaterDate()) {
        w.date->setFocus();
        return;
    }
    const WaterAmount amount =
        waterAmountEntry(w.amount->text().toStdString(), ctx.state.EnglishUnits, w.kind);
    if (amount.refusal) {
        refuse(ctx.messages, *amount.refusal);
        return;
    }
    this->*w.entryMm = amount.mm;
    std::vector<EventRecord> before = *w.entries;
    (this->*w.manage)();
    if (ListChanged) afterEdit(w, std::move(before));
    w.date->setFocus();
}

void frmAddWater::deleteDay(const WaterList& w) {
    EntryDay = 0;
    std::string dateText;
    if (QListWidgetItem* line = firstSelected(w.list)) {
        const LineDay picked = dayOfListLine(line->text().toStdString());
        EntryDay = picked.day;
        dateText = picked.dateText;
    } else {
        dateText = trimBlanks(w.date->text().toStdString());
        EntryDay = ParseDateEntry(ctx.messages, dateText);
        if (EntryDay != 0) w.date->setText(qs(dateText));
    }
    if (!ValidateWaterDate()) return;
    if (ctx.messages.show(waterDeleteQuestion(w.kind, dateText), kDeleteTitle, Buttons::YesNo,
                          Icon::Question) != Answer::Yes)
        return;
    this->*w.entryMm = 0;
    std::vector<EventRecord> before = *w.entries;
    (this->*w.manage)();
    if (ListChanged) afterEdit(w, std::move(before));
    w.date->setFocus();
}

void frmAddWater::afterEdit(const WaterList& w, std::vector<EventRecord> before) {
    ShowWaterTotals();
    (this->*w.listDays)();
    if (!SaveWaterChanges()) {
        // The file keeps the list it had, and so does the window.
        *w.entries = std::move(before);
        ShowWaterTotals();
        (this->*w.listDays)();
        return;
    }
    ShowPrediction();
}

void frmAddWater::cmdOKRain_Click() {
    addOrChange(rainList());
}
void frmAddWater::cmdOKIrrigation_Click() {
    addOrChange(irrigationList());
}
void frmAddWater::cmdDeleteR_Click() {
    deleteDay(rainList());
}
void frmAddWater::cmdDeleteI_Click() {
    deleteDay(irrigationList());
}

void frmAddWater::manage(std::vector<EventRecord>& list, float mm) {
    ListChanged = true;
    const std::optional<std::int16_t> value =
        mm == 0 ? std::nullopt : std::optional<std::int16_t>(wholeMillimetres(mm));
    const ListEdit edit = editDatedList(list, EntryDay, value);
    if (edit == ListEdit::NoMatchingDate)
        ctx.messages.show(kNoMatchingDate, kNoMatchingDateTitle, Buttons::Ok, Icon::None);
    ListChanged = edit == ListEdit::Changed;
}

void frmAddWater::manage_rain() {
    manage(lists.RainList.entries, RainEntryMm);
}
void frmAddWater::manage_irr() {
    manage(lists.IrrigationList.entries, IrrigationEntryMm);
}

// --- Showing -----------------------------------------------------------------------------------------

void frmAddWater::ShowWaterTotals() {
    auto& st = ctx.state;
    st.TotalRainMm = listTotalMm(lists.RainList.entries);
    st.TotalIrrigationMm = listTotalMm(lists.IrrigationList.entries);
    txtRAIN->setText(qs(waterTotalText(st.TotalRainMm, st.EnglishUnits)));
    txtIRR->setText(qs(waterTotalText(st.TotalIrrigationMm, st.EnglishUnits)));
}

void frmAddWater::ListRainfallDays() {
    ListRainfall->clear();
    for (const EventRecord& e : lists.RainList.entries)
        ListRainfall->addItem(qs(waterListLine(e, ctx.state.EnglishUnits)));
}

void frmAddWater::ListIrrigationDays() {
    ListIrrigation->clear();
    for (const EventRecord& e : lists.IrrigationList.entries)
        ListIrrigation->addItem(qs(waterListLine(e, ctx.state.EnglishUnits)));
}

void frmAddWater::ShowPrediction() {
    const WaterPrediction p = waterPrediction(ctx.state);
    txtIrrDate->setText(qs(p.date));
    txtIrrAmnt->setText(qs(p.amount));
    for (QLineEdit* b : {txtIrrDate, txtIrrAmnt}) b->setCursorPosition(0);
    if (p.colour == WaterPrediction::Colour::Green) shp_prediction->setFill(kGreen);
    if (p.colour == WaterPrediction::Colour::Red) shp_prediction->setFill(kRed);
}

// --- Saving and leaving ------------------------------------------------------------------------------

bool frmAddWater::SaveWaterChanges() {
    // Only the two lists of this window go into the file; everything else stays as stored.
    FieldLists edited;
    edited.RainList.replaceWith(lists.RainList.entries);
    edited.IrrigationList.replaceWith(lists.IrrigationList.entries);
    return SaveEntryLists(ctx, edited);
}

void frmAddWater::cmdReturn_Click() {
    returnToFieldOptions(screens(), kName);
}

void frmAddWater::cmdCancel_Click() {
    CancelRequested = true;
    screens().unload(kName);
}

}  // namespace pelvane
