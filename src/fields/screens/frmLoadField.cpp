/*
 * Collects the entries for one new field and passes them on through ctx.state. The constructor
 * makes the controls once; Form_Load then fills them from the state and shows either the hay boxes
 * or the rooting-depth box. Validate handlers check single boxes as they are left, and
 * cmd_OK_Click does the final pass: entries, header, field summary, weather, then the soil forms.
 * A station pick writes to the state at once and is remembered in acceptedStation, which OK
 * compares with the list and Form_Unload uses to undo the pick when no field was made.
 */
#include "fields/screens/frmLoadField.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QVBoxLayout>

#include "core/calendar.h"
#include "core/station_file.h"
#include "core/weather_check.h"
#include "fields/entry_text.h"
#include "fields/new_field.h"
#include "fields/screens/frmField.h"
#include "platform/qt/qt_screens.h"
#include "platform/qt/widgets.h"

namespace pelvane {
namespace {

// Makes an entry box whose parent owns it, so nothing here deletes it. A null title skips the
// naming by title.
QLineEdit* box(QWidget* parent, const char* name, QLabel* title) {
    auto* b = new QLineEdit(parent);
    b->setObjectName(name);
    b->setMaximumWidth(120);
    if (title) nameByTitle(b, title);
    return b;
}

}  // namespace

// buildControls has to run first: the layout and the connections use the member pointers, which
// hold nothing usable until it has set them.
frmLoadField::frmLoadField(Context& c) : Form(c, kName) {
    resize(640, 520);
    setGround(this, kWorkingGreen);

    buildControls();
    // statusPanels has room for three labels, so the list of panel titles must not grow without
    // the array in the header growing too.
    StatusBar1 =
        makeStatusBar(this, {{"Field & ID"}, {"Planting Date"}, {"QELMO Stn."}}, statusPanels.data());
    layOutWindow(this, layOutBody(), StatusBar1);
    // Appended to the current style sheet, so rules already set on the form stay in force. The
    // selector goes by object name: if shp_rootdepth is given another name in buildControls, its
    // border and background are lost.
    setStyleSheet(styleSheet() +
                  "QFrame#shp_rootdepth { border: 2px solid rgb(128, 64, 0); border-radius: 6px;"
                  " background: rgb(255, 255, 192); } QFrame#shp_rootdepth QLabel { border: none; }");

    connectControls();
}

void frmLoadField::buildControls() {
    lblCropName = namedLabel(this, "lblCropName");
    QFont big = lblCropName->font();
    big.setPointSizeF(big.pointSizeF() + 3);
    big.setBold(true);
    lblCropName->setFont(big);

    Label1 = namedLabel(this, "Label1", "Field ID Code:");
    txtFieldID = box(this, "txtFieldID", Label1);
    // The same length as the FixedText<10> that cmd_OK_Click stores the ID in; change both
    // together.
    txtFieldID->setMaxLength(10);
    lbl_plantdate = namedLabel(this, "lbl_plantdate", "Planting Date:");
    TxtPlantDate = box(this, "TxtPlantDate", lbl_plantdate);
    Label8 = namedLabel(this, "Label8", "QELMO Weather Station:");
    ComboQELMO = new QComboBox(this);
    ComboQELMO->setObjectName("ComboQELMO");
    ComboQELMO->setMinimumWidth(200);
    nameByTitle(ComboQELMO, Label8);
    Label3 = namedLabel(this, "Label3", "Irrigation Efficiency %:");
    txtIrrEff = box(this, "txtIrrEff", Label3);
    Label4 = namedLabel(this, "Label4", "Management Allowed Deficiency (MAD) %:");
    txtMAD = box(this, "txtMAD", Label4);

    // Qt takes a single ampersand in a title as a shortcut mark, so it is doubled to show one.
    Soils = new QGroupBox("Soil Layers && Water Content", this);
    Soils->setObjectName("Soils");
    // The three options share the parent Soils, which makes them exclusive: checking one clears
    // the others, and Form_Load need only check Opt_new.
    Opt_new = new QRadioButton("Enter new data", Soils);
    Opt_new->setObjectName("Opt_new");
    Opt_current = new QRadioButton("Copy from existing field", Soils);
    Opt_current->setObjectName("Opt_current");
    Opt_deleted = new QRadioButton("Copy from deleted field", Soils);
    Opt_deleted->setObjectName("Opt_deleted");
    auto* soilsBox = new QVBoxLayout(Soils);
    for (QRadioButton* o : {Opt_new, Opt_current, Opt_deleted}) soilsBox->addWidget(o);

    // Ordinary crops: a smaller maximum rooting depth.
    shp_rootdepth = new QFrame(this);
    shp_rootdepth->setObjectName("shp_rootdepth");
    lbl_root = namedLabel(
        shp_rootdepth, "lbl_root",
        "Only reset the maximum rooting depth if you know your soil layers won't support the default value!");
    lbl_root->setWordWrap(true);
    lbl_default = namedLabel(shp_rootdepth, "lbl_default", "Default Max Rooting Depth:");
    txt_def_root = box(shp_rootdepth, "txt_def_root", lbl_default);
    // Display only. OK compares a new depth with cropDefaultRoot, not with this text, which is
    // rounded for display and carries a unit suffix.
    txt_def_root->setReadOnly(true);
    lbl_new_root = namedLabel(shp_rootdepth, "lbl_new_root", "New Max Rooting Depth:");
    txt_new_root = box(shp_rootdepth, "txt_new_root", lbl_new_root);
    lbl_ft = namedLabel(shp_rootdepth, "lbl_ft");
    auto* rootGrid = new QGridLayout(shp_rootdepth);
    rootGrid->addWidget(lbl_root, 0, 0, 1, 3);
    rootGrid->addWidget(lbl_default, 1, 0);
    rootGrid->addWidget(txt_def_root, 1, 1);
    rootGrid->addWidget(lbl_new_root, 2, 0);
    rootGrid->addWidget(txt_new_root, 2, 1);
    rootGrid->addWidget(lbl_ft, 2, 2);
    // Column 3 holds no control and takes the spare width, which keeps the boxes beside their
    // titles.
    rootGrid->setColumnStretch(3, 1);

    // Hay crops.
    frm_hay = new QGroupBox("Hay Only", this);
    frm_hay->setObjectName("frm_hay");
    tlbl_MAD = namedLabel(frm_hay, "tlbl_MAD", "Critical MAD (%):");
    txtMADcritical = box(frm_hay, "txtMADcritical", tlbl_MAD);
    tlbl_maxroot = namedLabel(frm_hay, "tlbl_maxroot", "Max Rooting Depth:");
    txtRootD = box(frm_hay, "txtRootD", tlbl_maxroot);
    tlbl_ft = namedLabel(frm_hay, "tlbl_ft");
    tlbl_Dry1 = namedLabel(frm_hay, "tlbl_Dry1", "Field Drying Time:");
    txtDry = box(frm_hay, "txtDry", tlbl_Dry1);
    tlbl_Dry2 = namedLabel(frm_hay, "tlbl_Dry2", "(days after an irrigation that you can cut)");
    auto* hayGrid = new QGridLayout(frm_hay);
    hayGrid->addWidget(tlbl_MAD, 0, 0);
    hayGrid->addWidget(txtMADcritical, 0, 1);
    hayGrid->addWidget(tlbl_maxroot, 1, 0);
    hayGrid->addWidget(txtRootD, 1, 1);
    hayGrid->addWidget(tlbl_ft, 1, 2);
    hayGrid->addWidget(tlbl_Dry1, 2, 0);
    hayGrid->addWidget(txtDry, 2, 1);
    hayGrid->addWidget(tlbl_Dry2, 2, 2);
    hayGrid->setColumnStretch(3, 1);

    cmd_OK = namedButton(this, "cmd_OK", "OK");
    cmd_Cancel = namedButton(this, "cmd_Cancel", "Cancel");
    for (QPushButton* b : {cmd_OK, cmd_Cancel}) b->setMinimumWidth(90);
}

// The entries in two columns, the soil, root and hay boxes under them, the buttons at the foot.
QVBoxLayout* frmLoadField::layOutBody() {
    auto* entries = new QGridLayout;
    entries->setHorizontalSpacing(10);
    entries->setVerticalSpacing(8);
    int row = 0;
    // The order of the pairs is the order of the rows on the form.
    for (auto [title, input] :
         std::initializer_list<std::pair<QLabel*, QWidget*>>{{Label1, txtFieldID},
                                                             {lbl_plantdate, TxtPlantDate},
                                                             {Label8, ComboQELMO},
                                                             {Label3, txtIrrEff},
                                                             {Label4, txtMAD}}) {
        entries->addWidget(title, row, 0, Qt::AlignRight);
        entries->addWidget(input, row, 1, Qt::AlignLeft);
        ++row;
    }
    entries->setColumnStretch(2, 1);

    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(cmd_OK);
    buttons->addWidget(cmd_Cancel);

    auto* body = new QVBoxLayout;
    body->setContentsMargins(24, 16, 24, 12);
    body->setSpacing(12);
    body->addWidget(lblCropName);
    body->addLayout(entries);
    body->addWidget(Soils);
    body->addWidget(shp_rootdepth);
    body->addWidget(frm_hay);
    // Takes the spare height, so the buttons stay at the foot even when Form_Load has hidden the
    // hay or the rooting-depth box.
    body->addStretch();
    body->addLayout(buttons);
    return body;
}

// The checks of the boxes as they are left, and the handlers.
void frmLoadField::connectControls() {
    // Gives a box a handler that shows the message and returns false when the check finds fault.
    // The handler copies the box pointer, because it runs long after this local lambda is gone.
    auto percent = [this](QLineEdit* b) {
        setValidateHandler(b, [this, b] {
            if (auto m = checkPercentBox(fromQ(b->text()))) {
                ctx.messages.show(m->text, m->title, Buttons::Ok, Icon::None);
                return false;
            }
            return true;
        });
    };
    percent(txtIrrEff);
    percent(txtMAD);
    // Form_Load puts no text in this box, so a user who never enters it never sets off this check.
    // cmd_OK_Click therefore repeats it for hay fields.
    percent(txtMADcritical);
    setValidateHandler(txtDry, [this] {
        if (auto m = checkDryingDays(fromQ(txtDry->text()))) {
            ctx.messages.show(m->text, m->title, Buttons::Ok, Icon::None);
            return false;
        }
        return true;
    });
    // The unit is read from the state when the check runs, not when it is connected, so the limit
    // follows the unit then in use.
    setValidateHandler(txtRootD, [this] {
        if (auto m = checkHayRootDepth(fromQ(txtRootD->text()), ctx.state.EnglishUnits)) {
            ctx.messages.show(m->text, m->title, Buttons::Ok, Icon::None);
            return false;
        }
        return true;
    });
    // Leaving the date box: a date updates the status bar; anything else is refused at once, so that
    // the click that left the box does not act on it.
    setValidateHandler(TxtPlantDate, [this] {
        if (looksLikeDate(fromQ(TxtPlantDate->text()))) {
            ShowNewFieldStatus();
            return true;
        }
        ctx.messages.show("Planting date needs to be in mm/dd/yyyy format!", "INVALID DATE", Buttons::Ok,
                          Icon::None);
        return false;
    });

    connect(txtFieldID, &QLineEdit::textChanged, this, [this] { ShowNewFieldStatus(); });
    // The activated signal comes from a pick by the user, not from changes made in code. Filling
    // the list and resetting its index in Form_Load thus leave the state's station alone.
    connect(ComboQELMO, &QComboBox::activated, this, [this] { ComboQELMO_Click(); });
    connect(cmd_OK, &QPushButton::clicked, this, &frmLoadField::cmd_OK_Click);
    connect(cmd_Cancel, &QPushButton::clicked, this, &frmLoadField::cmd_Cancel_Click);
}

// Fills the form from the state, so CurrentField, IsHayField and the matching header must be set
// beforehand. It may run more than once on the same form, which is why it sets visibility both
// ways, empties the station list first and forgets the accepted station.
void frmLoadField::Form_Load() {
    auto& st = ctx.state;
    const bool english = st.EnglishUnits;
    setWindowTitle("Field Info, Pelvane " + qs(st.VersionText));
    setWindowState(windowState() | Qt::WindowMaximized);
    lblCropName->setText("Field Crop: " + qs(st.FieldSummaries[st.CurrentField].CropName.text()));

    const std::initializer_list<QWidget*> ordinary{shp_rootdepth, lbl_root,     lbl_default, txt_def_root,
                                                   lbl_new_root,  txt_new_root, lbl_ft};
    const std::initializer_list<QWidget*> hay{frm_hay, tlbl_MAD,  txtMADcritical, tlbl_maxroot, txtRootD,
                                              tlbl_ft, tlbl_Dry1, tlbl_Dry2,      txtDry};
    if (st.IsHayField) {
        for (QWidget* w : ordinary) w->hide();
        lbl_plantdate->setText("Onset of Growth Date:");
        for (QWidget* w : hay) w->show();
        txtDry->setText(QString::number(st.CurrentHayHeader.FieldDryingDays));
        txtRootD->setText(qs(depthText(st.CurrentHayHeader.RootDepth, english)));
        tlbl_ft->setText(qs(depthUnitLabel(english)));
    } else {
        lbl_plantdate->setText("Planting Date:");
        for (QWidget* w : ordinary) w->show();
        // Kept apart because cmd_OK_Click overwrites MaxRootDepth in the header with the depth
        // chosen there.
        cropDefaultRoot = st.CurrentFieldHeader.MaxRootDepth;
        txt_def_root->setText(qs(depthText(cropDefaultRoot, english) + depthSuffix(english)));
        lbl_ft->setText(qs(depthUnitLabel(english)));
        for (QWidget* w : hay) w->hide();
    }
    // The title changes with the crop kind after buildControls has named the box, so the
    // accessible name is set again to match.
    TxtPlantDate->setAccessibleName(lbl_plantdate->text());

    txtMAD->setText("50");
    txtIrrEff->setText("75");
    const CalendarDate today = ctx.clock.systemDate();
    // Month, day and year in the order the date check's message asks for, without leading zeros: 7
    // March 2021 gives 3/7/2021.
    TxtPlantDate->setText(QString("%1/%2/%3").arg(today.month).arg(today.day).arg(today.year));
    txtFieldID->setText("");

    ComboQELMO->clear();
    // Entry 0 of StationNames is left out, so station k sits at list index k - 1: station 5 is at
    // index 4. The item data keeps k itself, and the other methods read that instead of working
    // back from the index.
    for (std::size_t k = 1; k < st.StationNames.size(); ++k) {
        ComboQELMO->addItem(qs(st.StationNames[k]), int(k));
        if (isOfflineFieldStation(int(k))) {
            // Still listed, as the network lists them, but marked as out of reach.
            ComboQELMO->setItemData(int(k) - 1, QColor(Qt::gray), Qt::ForegroundRole);
            ComboQELMO->setItemData(int(k) - 1, "Off-line", Qt::ToolTipRole);
        }
    }
    // Qt makes the first item added to an empty list current. Setting -1 leaves nothing chosen, so
    // the user has to pick a station.
    ComboQELMO->setCurrentIndex(-1);
    acceptedStation = -1;
    Opt_new->setChecked(true);
    // Copying soil data comes with its own window.
    Opt_current->setEnabled(screens().isRegistered("frmCopySoilData"));
    Opt_deleted->setEnabled(screens().isRegistered("frmCopySoilData"));
    st.CopiedSoil = false;
}

// Never cancels the closing. The two tests at the end depend on their order: with FieldCount 3, a
// set-up that stopped at slot 4 first gets CurrentField 0, and that 0 then lets the second test
// drop the station picked here. After Cancel, CurrentField is 0 already. If no pick was accepted,
// the station in the state stays as it was.
void frmLoadField::Form_Unload(bool&) {
    auto& st = ctx.state;
    screens().showModeless(frmField::kName);
    if (auto* field = qobject_cast<frmField*>(screens().loadedForm(frmField::kName))) field->form_clear();
    // The set-up ended without a field: the slot holds none.
    if (st.CurrentField > st.FieldCount) st.CurrentField = 0;
    // Only OK's weather check loads the default-weather block of a station picked here: with no field
    // made, no station stays chosen, and the weather screen asks for one.
    if (st.CurrentField == 0 && acceptedStation >= 0) {
        st.StationNumber = "00";
        st.StationName = "UNKNOWN";
    }
}

// Shows the station held in the state, not the one the list displays, so after a refused pick the
// panel still names the station in force.
void frmLoadField::ShowNewFieldStatus() {
    statusPanels[0]->setText("Field ID=" + qs(trimBlanks(fromQ(txtFieldID->text()))));
    statusPanels[1]->setText("Planted:" + TxtPlantDate->text());
    statusPanels[2]->setText(qs(ctx.state.StationName));
}

// Accepts or refuses a pick. A refusal returns before acceptedStation and the state change, so
// they keep the earlier pick while the list already displays the refused entry; cmd_OK_Click
// catches that difference.
void frmLoadField::ComboQELMO_Click() {
    auto& st = ctx.state;
    const int index = ComboQELMO->currentIndex();
    if (index < 0) {
        ctx.messages.show("Please select a location from the drop-down list", "Nothing selected", Buttons::Ok,
                          Icon::None);
        return;
    }
    const int position = ComboQELMO->itemData(index).toInt();
    if (isOfflineFieldStation(position)) {
        ctx.messages.show("Please select a site that isn't off-line!", "Bad selection", Buttons::Ok,
                          Icon::None);
        ComboQELMO->setFocus();
        return;
    }
    acceptedStation = index;
    // Number and name are set together, so the two in the state belong to the same station.
    st.StationNumber = stationNumberText(position);
    st.StationName = fromQ(ComboQELMO->itemText(index));
    ShowNewFieldStatus();
}

// Selecting the text lets the next typing replace the refused entry.
void frmLoadField::refuse(QLineEdit* b, const std::string& text, const std::string& title) {
    ctx.messages.show(text, title, Buttons::Ok, Icon::None);
    b->setFocus();
    b->selectAll();
}

// The ID, station and date are checked before anything is stored. The later exits, for a rooting
// depth that is too great or a failed weather update, come after the header has been filled; the
// form stays open and the next press fills it again.
void frmLoadField::cmd_OK_Click() {
    auto& st = ctx.state;
    const bool english = st.EnglishUnits;
    const std::string id = fromQ(txtFieldID->text());
    if (id.empty()) {
        ctx.messages.show("Please enter a Field ID Code!", "Missing Field ID", Buttons::Ok, Icon::None);
        txtFieldID->setFocus();
        return;
    }
    if (fieldIdInUse(st, id)) {
        ctx.messages.show("You have already used this Field ID Code. Please select another!",
                          "Duplicate Field ID", Buttons::Ok, Icon::None);
        txtFieldID->setFocus();
        return;
    }
    const int shown = ComboQELMO->currentIndex();
    // Requires the displayed entry to be the accepted one. If entry 2 was accepted and off-line
    // entry 5 then refused, the list shows 5 while the state holds the station of 2; without this
    // test the field would silently get the station of entry 2.
    if (shown < 0 || shown != acceptedStation || isOfflineFieldStation(ComboQELMO->itemData(shown).toInt())) {
        ctx.messages.show("Please select a Weather Station from the drop-down list", "Nothing selected",
                          Buttons::Ok, Icon::None);
        ComboQELMO->setFocus();
        return;
    }
    std::string dateText = trimBlanks(fromQ(TxtPlantDate->text()));
    const DayNumber day = ParseDateEntry(ctx.messages, dateText);
    // A day number of 0 stands for no usable date.
    if (day == 0) {
        TxtPlantDate->setFocus();
        return;
    }

    // The typed values travel as text; the fill functions get them unconverted, together with the
    // day number and the accepted station's number.
    NewFieldEntries e;
    e.startDay = day;
    e.stationNumber = st.StationNumber;
    e.fieldId = id;
    e.efficiency = fromQ(txtIrrEff->text());
    e.mad = fromQ(txtMAD->text());
    if (st.IsHayField) {
        if (auto m = checkPercentBox(fromQ(txtMADcritical->text())))
            return refuse(txtMADcritical, m->text, m->title);
        e.criticalMad = fromQ(txtMADcritical->text());
        e.rootDepth = fromQ(txtRootD->text());
        e.dryingDays = fromQ(txtDry->text());
        fillHayHeader(st.CurrentHayHeader, e, english);
    } else {
        fillOrdinaryHeader(st.CurrentFieldHeader, e);
        // Compared with the crop's own depth on every press, also after an earlier press stored less.
        NewRootDepth root = newMaxRootDepth(fromQ(txt_new_root->text()), english, cropDefaultRoot);
        if (root.outcome == NewRootDepth::Outcome::TooDeep) {
            ctx.messages.show(kTooDeepMessage, "Input Error", Buttons::Ok, Icon::None);
            return;
        }
        // In metres whatever the display unit, and reached for every outcome except TooDeep.
        st.CurrentFieldHeader.MaxRootDepth = root.metres;
    }
    FieldSummary& slot = st.FieldSummaries[st.CurrentField];
    slot.FieldId = codec::FixedText<10>::of(id);

    // The field window may not be loaded, in which case the cast gives null and its panels are
    // left alone.
    if (auto* field = qobject_cast<frmField*>(screens().loadedForm(frmField::kName))) {
        field->statusPanels[0]->setText("Field: " + qs(slot.CropName.trimmed()) + " ");
        field->statusPanels[1]->setText("ID: " + qs(trimBlanks(id)) + " ");
        field->statusPanels[2]->setText("QElmo: " + qs(st.StationName) + ", " + qs(st.StationNumber) + "  ");
    }

    int dayOfYear = 0, year = 0;
    DayToDayOfYear(day, dayOfYear, year);
    // Only the year of the start day matters here; the result comes back through
    // WeatherUpdateFailed in the state.
    CheckWeatherCurrent(ctx, static_cast<std::int16_t>(year));
    if (st.WeatherUpdateFailed) {
        // Both flags are cleared so that this failure does not carry over into the next press of
        // OK.
        st.WeatherUpdateFailed = false;
        st.DialogCancelled = false;
        return;
    }

    // The copy window is modal, so it has finished before the soil form is chosen below. That
    // order matters: copySoil sets VariableLayers, which decides between frmCapVar and frmCap.
    if (Opt_current->isChecked() || Opt_deleted->isChecked())
        screens().showModal("frmCopySoilData");
    else
        st.CopiedSoil = false;  // soil copied in an earlier try is not for new data
    // The soil-layer form may close this form; nothing of it is touched after it returns.
    screens().showModal(st.VariableLayers ? "frmCapVar" : "frmCap");
}

void frmLoadField::cmd_Cancel_Click() {
    // Set before the unload, because Form_Unload reads CurrentField to decide whether the station
    // picked here is dropped.
    ctx.state.CurrentField = 0;
    screens().unload(kName);
}

}  // namespace pelvane
