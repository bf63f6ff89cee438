/*
 * Edits the cut list in memory and writes it through after each change. OK and Delete both set
 * EntryDay and EntryCutNumber, call manage_cuts and, if the list changed, hand the earlier list to
 * afterEdit, which saves or rolls back. There are two levels of undo: that earlier list covers one
 * failed save, while CutsAtOpen covers the whole visit and is put back by Form_Unload after
 * CANCEL. Form_Load has to read the field file first; fieldRead records whether it could, and
 * otherwise both edit buttons stay disabled.
 */
#include "fields/screens/frmCuts.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QVBoxLayout>

#include "core/calendar.h"
#include "engine/update_field.h"
#include "fields/entry_text.h"
#include "fields/field_line.h"
#include "fields/screens/entry_controls.h"
#include "fields/screens/frmField.h"
#include "fields/water_entry.h"
#include "platform/qt/qt_screens.h"

namespace pelvane {

using namespace entry;

frmCuts::frmCuts(Context& c) : Form(c, kName) {
    setWindowTitle("Hay Cutting Dates");
    // Modal over the Field Options window: it stays in sight but takes no input meanwhile.
    setWindowModality(Qt::ApplicationModal);
    setGround(this, kWorkingGreen);

    // Creates the controls that layOutBody places and the connections below use, so it has to come
    // first.
    buildControls();
    StatusBar1 = makeStatusBar(this, {{}, {}, {}}, statusPanels.data());
    layOutWindow(this, layOutBody(), StatusBar1)->setSpacing(0);
    resize(720, 500);

    connect(cmdOKCut, &QPushButton::clicked, this, &frmCuts::cmdOKCut_Click);
    connect(cmdDelete, &QPushButton::clicked, this, &frmCuts::cmdDelete_Click);
    connect(cmdCancel, &QPushButton::clicked, this, &frmCuts::cmdCancel_Click);
    connect(cmdReturn, &QPushButton::clicked, this, &frmCuts::cmdReturn_Click);
}

void frmCuts::buildControls() {
    lblCutsHeading = label(this, "ListCuts_heading", "CUTTING DATES");
    lblCutsHeading->setFont(arial(11, true));
    lblCutsHeading->setAlignment(Qt::AlignCenter);
    ListCuts = list(this, "ListCuts", lblCutsHeading);
    ListCuts->setMinimumWidth(280);
    ListCuts->setMaximumWidth(440);
    lblCutAdd = label(this, "lblCutAdd", "Enter Date of Cut:");
    txtCutAdd = box(this, "txtCutAdd", lblCutAdd, 130);
    txtCutAdd->setPlaceholderText("MM-DD-YYYY");
    txtCutAdd->setToolTip("MM-DD-YYYY");
    lblCutNumber = label(this, "lblCutNumber", "Cut Number:");
    txtCutNumber = box(this, "txtCutNumber", lblCutNumber, 130);
    for (QLineEdit* b : {txtCutAdd, txtCutNumber}) b->setAlignment(Qt::AlignCenter);
    cmdOKCut = button(this, "cmdOKCut", "OK", "rgb(255, 255, 192)");
    cmdOKCut->setAccessibleDescription("Add or change the cut of the day");
    cmdDelete = button(this, "cmdDelete", "Delete", "rgb(255, 192, 192)");
    cmdDelete->setAccessibleDescription("Delete the cut of the day");

    box_predictions = new Shape(this);
    box_predictions->setObjectName("box_predictions");
    // The boxes on the panel take clicks like any other.
    box_predictions->setAttribute(Qt::WA_TransparentForMouseEvents, false);
    box_predictions->setFill(QColor(255, 255, 128));
    box_predictions->setBorder(1);
    lblIrrDate = label(box_predictions, "lblIrrDate", "Next Predicted Irrigation Date:");
    txtIrrDate = box(box_predictions, "txtIrrDate", lblIrrDate, 0);
    lblIrrAmnt = label(box_predictions, "lblIrrAmnt", "Predicted Irrigation Amount:");
    txtIrrAmnt = box(box_predictions, "txtIrrAmnt", lblIrrAmnt, 0);
    lblCutDate = label(box_predictions, "lblCutDate", "Next Predicted Cutting Date:");
    txtCutDate = box(box_predictions, "txtCutDate", lblCutDate, 0);
    for (QLineEdit* b : {txtIrrDate, txtIrrAmnt, txtCutDate}) {
        showsValueOnly(b);
        // The sample text is only measured, not shown: it sets a width at which the longer texts
        // fit without being cut off, plus 16 pixels for the frame and margins.
        b->setMinimumWidth(b->fontMetrics().horizontalAdvance("No Data Yet!  00.00 inches") + 16);
    }
    auto* prediction = new QGridLayout(box_predictions);
    prediction->setContentsMargins(14, 10, 14, 10);
    prediction->setHorizontalSpacing(10);
    int row = 0;
    // The order of the rows comes from this list and not from the order of creation, so the
    // cutting date stands on top.
    for (auto [l, b] : std::initializer_list<std::pair<QLabel*, QLineEdit*>>{
             {lblCutDate, txtCutDate}, {lblIrrDate, txtIrrDate}, {lblIrrAmnt, txtIrrAmnt}}) {
        prediction->addWidget(l, row, 0, Qt::AlignRight);
        prediction->addWidget(b, row, 1);
        ++row;
    }

    cmdCancel = button(this, "cmdCancel", "CANCEL", "rgb(255, 192, 192)");
    cmdCancel->setToolTip("Cancels updates!");
    cmdReturn = button(this, "cmdReturn", "RETURN", "rgb(255, 255, 192)");
    cmdReturn->setToolTip("Save updates & return");
    for (QPushButton* b : {cmdCancel, cmdReturn}) b->setMinimumSize(120, 32);
}

// The list and the entries above, the prediction panel and the buttons that leave below.
QVBoxLayout* frmCuts::layOutBody() {
    auto* entries = new QGridLayout;
    entries->setHorizontalSpacing(10);
    entries->setVerticalSpacing(10);
    entries->addWidget(lblCutAdd, 0, 0, Qt::AlignRight);
    entries->addWidget(txtCutAdd, 0, 1);
    entries->addWidget(lblCutNumber, 1, 0, Qt::AlignRight);
    entries->addWidget(txtCutNumber, 1, 1);
    auto* buttons = new QHBoxLayout;
    buttons->setSpacing(8);
    buttons->addWidget(cmdOKCut);
    buttons->addWidget(cmdDelete);
    buttons->addStretch();
    entries->addLayout(buttons, 2, 1, 1, 2);
    // Row 3 is empty and takes the spare height, which keeps the entries together at the top
    // beside the list.
    entries->setRowStretch(3, 1);

    auto* listColumn = new QVBoxLayout;
    listColumn->setSpacing(8);
    listColumn->addWidget(lblCutsHeading);
    listColumn->addWidget(ListCuts, 1);
    auto* upper = new QHBoxLayout;
    upper->setSpacing(36);
    upper->addLayout(listColumn, 1);
    upper->addLayout(entries);
    upper->addStretch();

    auto* leaving = new QVBoxLayout;
    leaving->addStretch();
    leaving->addWidget(cmdCancel);
    leaving->addWidget(cmdReturn);
    auto* lower = new QHBoxLayout;
    lower->addWidget(box_predictions);
    lower->addSpacing(30);
    lower->addLayout(leaving);
    lower->addStretch();

    auto* body = new QVBoxLayout;
    body->setContentsMargins(28, 18, 28, 12);
    body->setSpacing(18);
    body->addLayout(upper, 1);
    body->addLayout(lower);
    return body;
}

void frmCuts::Form_Load() {
    auto& st = ctx.state;
    ListChanged = false;
    CancelRequested = false;
    centre(this);
    setWindowState(windowState() | Qt::WindowMaximized);

    // The whole history, from the growth onset.
    lists.clear();
    // Starts as false, so a field that is not hay, a slot out of range or a file that does not
    // open leaves editing disabled.
    fieldRead = false;
    if (st.IsHayField && st.CurrentField >= 1 && st.CurrentField <= kFieldSlots) {
        if (auto file = OpenFieldFile(ctx, st.CurrentField)) {
            // The reader needs places for the soil and the daily records, but this form keeps only
            // lists, so both are dropped after the read.
            SoilProfile soil;
            std::vector<DailyRecord> days;
            DayNumber from = st.CurrentHayHeader.GrowthOnsetDay;
            fieldRead = ReadHayFieldFile(ctx, *file, from, soil, days, lists);
            file->discard();
        }
    }
    // Without the field's list there is nothing to edit.
    cmdOKCut->setEnabled(fieldRead);
    cmdDelete->setEnabled(fieldRead);
    // A copy, not a reference: later edits change lists.CutList.entries, and CANCEL needs the list
    // from before them.
    CutsAtOpen = lists.CutList.entries;

    ListCutDays();
    ShowCutPrediction();
    const auto panels = fieldStatusPanels(st);
    for (int i = 0; i < 3; ++i) statusPanels[i]->setText(qs(panels[i]));
    setWindowTitle(qs(cutsFieldLine(st)));
    txtCutAdd->setFocus();
}

void frmCuts::Form_Unload(bool&) {
    // Only CANCEL sets the flag, so leaving in another way keeps the changes, which are already in
    // the file. If a visit began with two cuts and one was deleted and saved, CANCEL writes both
    // back here.
    if (!CancelRequested || !fieldRead) return;
    // The list as it was at the opening, saved and run again.
    lists.CutList.entries = CutsAtOpen;
    SaveCutChanges();
}

// --- Entries -----------------------------------------------------------------------------------------

bool frmCuts::ValidateCutDate() {
    // Works on EntryDay, which the caller has to set first. An empty result means that the day is
    // accepted.
    if (auto refusal = cutDateRefusal(ctx.state, EntryDay)) {
        refuse(ctx.messages, *refusal);
        return false;
    }
    return true;
}

void frmCuts::cmdOKCut_Click() {
    std::string text = trimBlanks(txtCutAdd->text().toStdString());
    EntryDay = ParseDateEntry(ctx.messages, text);
    // Puts the text back as ParseDateEntry left it. When the entry gave no day, the box keeps what
    // the user typed so that it can be corrected.
    if (EntryDay != 0) txtCutAdd->setText(qs(text));
    if (!ValidateCutDate()) {
        txtCutAdd->setFocus();
        return;
    }
    const CutNumber cut = cutNumberEntry(txtCutNumber->text().toStdString());
    if (cut.refusal) {
        refuse(ctx.messages, *cut.refusal);
        txtCutNumber->setFocus();
        return;
    }
    EntryCutNumber = cut.number;
    // Copied before manage_cuts changes the list in place; afterEdit has nothing else to go back
    // to when the save fails.
    std::vector<EventRecord> before = lists.CutList.entries;
    manage_cuts();
    // An edit that changed nothing costs no file write and no new run of the season.
    if (ListChanged) afterEdit(std::move(before));
    txtCutAdd->setFocus();
}

void frmCuts::cmdDelete_Click() {
    EntryDay = 0;
    std::string dateText;
    // A selected line wins over the date box; the box is read only when no line is selected.
    if (QListWidgetItem* line = firstSelected(ListCuts)) {
        // The day is recovered from the text of the line, so the format written by cutListLine has
        // to remain one that dayOfListLine can read.
        const LineDay picked = dayOfListLine(line->text().toStdString());
        EntryDay = picked.day;
        dateText = picked.dateText;
    } else {
        dateText = trimBlanks(txtCutAdd->text().toStdString());
        EntryDay = ParseDateEntry(ctx.messages, dateText);
        if (EntryDay != 0) txtCutAdd->setText(qs(dateText));
    }
    if (!ValidateCutDate()) return;
    if (ctx.messages.show(cutDeleteQuestion(dateText), kDeleteTitle, Buttons::YesNo, Icon::Question) !=
        Answer::Yes)
        return;
    // Zero is the sign for deletion that manage_cuts turns into an empty value.
    EntryCutNumber = 0;
    std::vector<EventRecord> before = lists.CutList.entries;
    manage_cuts();
    if (ListChanged) afterEdit(std::move(before));
}

void frmCuts::manage_cuts() {
    // A cut number of 3 is passed on as the value 3, while 0 becomes an empty optional, which asks
    // editDatedList to remove the day.
    const std::optional<std::int16_t> value =
        EntryCutNumber == 0 ? std::nullopt : std::optional<std::int16_t>(EntryCutNumber);
    const ListEdit edit = editDatedList(lists.CutList.entries, EntryDay, value);
    if (edit == ListEdit::NoMatchingDate)
        ctx.messages.show(kNoMatchingDate, kNoMatchingDateTitle, Buttons::Ok, Icon::None);
    // Assigned on each call, so a true left by an earlier edit cannot trigger a save after an edit
    // that found no matching date.
    ListChanged = edit == ListEdit::Changed;
}

void frmCuts::afterEdit(std::vector<EventRecord> before) {
    ListCutDays();
    // On failure the list in memory is put back and shown again, so window and file still agree.
    // The prediction is refreshed only after success, because it is read from the state that the
    // new run has brought up to date.
    if (!SaveCutChanges()) {
        // The file keeps the list it had, and so does the window.
        lists.CutList.entries = std::move(before);
        ListCutDays();
        return;
    }
    ShowCutPrediction();
}

// --- Showing -----------------------------------------------------------------------------------------

void frmCuts::ListCutDays() {
    // Rebuilding the list also drops the selection, so the next Delete uses the date box unless a
    // line is picked again.
    ListCuts->clear();
    for (const EventRecord& e : lists.CutList.entries) ListCuts->addItem(qs(cutListLine(e)));
}

void frmCuts::ShowCutPrediction() {
    const CutPrediction p = cutPrediction(ctx.state);
    txtCutDate->setText(qs(p.cutDate));
    txtIrrDate->setText(qs(p.irrigationDate));
    txtIrrAmnt->setText(qs(p.irrigationAmount));
}

// --- Saving and leaving ------------------------------------------------------------------------------

bool frmCuts::SaveCutChanges() {
    // Only the cut list goes into the file; everything else stays as stored.
    FieldLists edited;
    edited.CutList.replaceWith(lists.CutList.entries);
    return SaveEntryLists(ctx, edited);
}

void frmCuts::cmdReturn_Click() {
    // Nothing is left to save here, as each accepted edit was stored at once.
    returnToFieldOptions(screens(), kName);
}

void frmCuts::cmdCancel_Click() {
    // Has to be set before unload, because Form_Unload reads it to decide whether to restore the
    // list.
    CancelRequested = true;
    screens().unload(kName);
}

}  // namespace pelvane
