#pragma once
// The field history windows: the day-by-day table of the current field from its start day, with its
// identity, start date and predictions above it and column headings in the units setting.
// frmFieldHistory serves ordinary crops and also prints the field report; frmHayFieldHistory
// (frmHayFieldHistory.h) serves hay crops. Both are built by FieldHistoryWindow.
//
// Controls: txtID, txtCropName, Label1 with txtPDate, Label3 with txtIrrAmnt, Label2 with txtIDate,
// lblDate, lblHd_0 .. lblHd_15 (the kind's own), txtData, Label4, cmdPrint, Cmd_Exit; ordinary:
// cmdPrintAll; hay: Label5 with txtCutDate.

#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <array>

#include "core/field_records.h"
#include "platform/qt/form.h"

namespace pelvane {

class FieldHistoryWindow : public Form {
    Q_OBJECT
public:
    FieldHistoryWindow(Context& ctx, const char* name, FieldKind kind);

    void Form_Load() override;
    // Reads the current field and fills the window.
    void frmHistory_Init();
    void Cmd_Exit_Click();
    void cmdPrint_Click();

    QLineEdit* txtID;
    QLineEdit* txtCropName;
    QLabel* Label1;
    QLineEdit* txtPDate;
    QLabel* Label3;
    QLineEdit* txtIrrAmnt;
    QLabel* Label2;
    QLineEdit* txtIDate;
    QLabel* Label5 = nullptr;  // hay only
    QLineEdit* txtCutDate = nullptr;
    QLabel* lblDate;
    std::array<QLabel*, 16> lblHd{};  // the kind's headings; the others null
    QPlainTextEdit* txtData;
    QLabel* Label4;
    QPushButton* cmdPrint;
    QPushButton* cmdPrintAll = nullptr;  // ordinary only
    QPushButton* Cmd_Exit;

protected:
    void resizeEvent(QResizeEvent* event) override;
    const FieldKind kind;

private:
    // The constructor's parts: the identity, dates and predictions above the table, the column
    // headings, the table with the note and buttons under it, the connections.
    void buildUpperPart();
    void buildHeadings();
    void buildLowerPart();
    void connectControls();
    void setHeadings(bool englishUnits);
    void emptyBoxes();
};

class frmFieldHistory : public FieldHistoryWindow {
    Q_OBJECT
public:
    static constexpr const char* kName = "frmFieldHistory";
    explicit frmFieldHistory(Context& ctx);
    // Prints the field report of the current field, as the Field Options menu does.
    void cmdPrintAll_Click();
};

}  // namespace pelvane
