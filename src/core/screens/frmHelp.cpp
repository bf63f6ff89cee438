#include "core/screens/frmHelp.h"

#include <QHBoxLayout>
#include <QVBoxLayout>

#include "core/help_text.h"
#include "platform/qt/qt_screens.h"
#include "platform/qt/widgets.h"
#include "platform/qt/window_print.h"

namespace pelvane {
namespace {

constexpr const char* kMainWindow = "frmPelvane";

// A rich text box as the help screen shows it: read only, its CR LF line breaks as lines.
QTextEdit* textBox(QWidget* parent, const char* name, const char* accessibleName) {
    auto* box = new QTextEdit(parent);
    box->setObjectName(name);
    box->setAccessibleName(accessibleName);
    box->setReadOnly(true);
    box->setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);
    box->setFrameShape(QFrame::NoFrame);
    return box;
}

}  // namespace

frmHelp::frmHelp(Context& c) : Form(c, kName) {
    setWindowTitle("Instructions");
    setAutoFillBackground(true);
    QPalette white = palette();
    white.setColor(QPalette::Window, Qt::white);
    white.setColor(QPalette::Base, Qt::white);
    setPalette(white);

    rtbVersion1 = textBox(this, "rtbVersion1", "Version and credits");
    rtbVersion1->setFont(fontOf("Arial", 9, true));
    rtbVersion1->setFixedHeight(rtbVersion1->fontMetrics().lineSpacing() * 4 + 8);
    rtbHelp1 = textBox(this, "rtbHelp1", "Instructions");
    rtbHelp1->setFont(fontOf("Arial", 10));

    cmd_manual = new QPushButton("User's Manual", this);
    cmd_manual->setObjectName("cmd_manual");
    cmdPrint = new QPushButton("Print Screen", this);
    cmdPrint->setObjectName("cmdPrint");
    Cmd_Exit = new QPushButton("Main Menu", this);
    Cmd_Exit->setObjectName("Cmd_Exit");
    Cmd_Exit->setDefault(true);

    auto* buttons = new QHBoxLayout;
    buttons->addWidget(cmd_manual);
    buttons->addStretch();
    buttons->addWidget(cmdPrint);
    buttons->addStretch();
    buttons->addWidget(Cmd_Exit);

    auto* v = new QVBoxLayout(this);
    v->setContentsMargins(16, 12, 16, 12);
    v->setSpacing(8);
    v->addWidget(rtbVersion1);
    v->addWidget(rtbHelp1, 1);
    v->addLayout(buttons);

    // 6660 x 5580 twips in the original; a little larger here, so that the instructions need no scrolling.
    resize(540, 360);

    connect(cmd_manual, &QPushButton::clicked, this, &frmHelp::cmd_manual_Click);
    connect(cmdPrint, &QPushButton::clicked, this, &frmHelp::cmdPrint_Click);
    connect(Cmd_Exit, &QPushButton::clicked, this, &frmHelp::Cmd_Exit_Click);
}

void frmHelp::Form_Load() {
    rtbVersion1->setPlainText(boxText(helpVersionText(ctx.state.VersionText)));
    rtbHelp1->setPlainText(boxText(helpInstructionsText()));
    // Where the manual is, for a person who wants to know before pressing the button.
    auto manual = ctx.folder().resolve(kManualFileName);
    cmd_manual->setToolTip(manual ? qs(manual->string())
                                  : QString("The user's manual is not in the data folder"));
    cmdPrint->setEnabled(ctx.printer != nullptr);
    Cmd_Exit->setFocus();

    // Centred over the main menu.
    if (QWidget* main = screens().loadedForm(kMainWindow); main && main->isVisible())
        move(main->frameGeometry().center() - rect().center());
    else
        centre(this);
}

void frmHelp::cmd_manual_Click() {
    // The folder is asked again: the manual may have been put there, or taken away, since the screen opened.
    auto manual = ctx.folder().resolve(kManualFileName);
    if (!manual) {
        ctx.messages.show("Can't find PELVANE USER'S MANUAL", "PELVANE ERROR");
        return;
    }
    // The desktop's opener may fail only after a while, when this screen may be closed: the answer
    // needs nothing of it.
    auto unopened = [&messages = ctx.messages, path = manual->string()](bool opened) {
        if (opened) return;
        messages.show(
            "No application on this computer opens the user's manual. You can open it yourself: " + path,
            "PELVANE ERROR");
    };
    if (ctx.documents)
        ctx.documents->open(*manual, unopened);
    else
        unopened(false);
}

void frmHelp::cmdPrint_Click() {
    printWindow(ctx, *this);
}

void frmHelp::Cmd_Exit_Click() {
    screens().unload(kName);
}

}  // namespace pelvane
