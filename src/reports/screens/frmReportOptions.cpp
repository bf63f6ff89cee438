#include "reports/screens/frmReportOptions.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <filesystem>
#include <system_error>

#include "platform/qt/qt_screens.h"
#include "platform/qt/widgets.h"
#include "reports/report_file_name.h"
#include "reports/report_output.h"

namespace pelvane {
namespace fs = std::filesystem;

namespace {

constexpr char kSeparator = '/';

QPushButton* button(QWidget* parent, const char* name, const char* caption, QColor back) {
    auto* b = new QPushButton(caption, parent);
    b->setObjectName(name);
    b->setFont(fontOf("Arial", 9.75, true));
    QPalette p = b->palette();
    p.setColor(QPalette::Button, back);
    b->setPalette(p);
    b->setAutoFillBackground(true);
    return b;
}

// The same file, when both exist or their folders do.
bool sameFolder(const fs::path& a, const fs::path& b) {
    std::error_code ec1, ec2;
    const fs::path ca = fs::weakly_canonical(a, ec1), cb = fs::weakly_canonical(b, ec2);
    return !ec1 && !ec2 && ca == cb;
}

}  // namespace

frmReportOptions::frmReportOptions(Context& c) : Form(c, kName) {
    setWindowTitle(" ");
    // A fixed dialog with no buttons of its own in the title bar beyond the close box, which cancels.
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
    setGround(this, kWorkingGreen);

    lbl_filename = new QLabel("Enter Path and File Name", this);
    lbl_filename->setObjectName("lbl_filename");
    lbl_filename->setFont(fontOf("Arial", 9.75, true));
    Txt_filename = new QLineEdit(this);
    Txt_filename->setObjectName("Txt_filename");
    Txt_filename->setFont(fontOf("Arial", 9.75));
    Txt_filename->setMinimumWidth(300);
    lbl_filename->setBuddy(Txt_filename);
    Txt_filename->setAccessibleName(lbl_filename->text());
    cmd_cancel = button(this, "cmd_cancel", "CANCEL", QColor(0xFF, 0xC0, 0xC0));  // &H00C0C0FF
    cmd_OK = button(this, "cmd_OK", "OK", QColor(0xFF, 0xFF, 0x80));              // &H0080FFFF
    cmd_OK->setDefault(true);
    cmd_OK->setMinimumWidth(60);

    auto* grid = new QGridLayout(this);
    grid->setContentsMargins(24, 20, 24, 16);
    grid->setVerticalSpacing(8);
    grid->addWidget(lbl_filename, 0, 0, 1, 2);
    grid->addWidget(Txt_filename, 1, 0, 1, 2);
    grid->setRowMinimumHeight(2, 12);
    grid->addWidget(cmd_cancel, 3, 0, Qt::AlignLeft);
    grid->addWidget(cmd_OK, 3, 1, Qt::AlignRight);
    setTabOrder(Txt_filename, cmd_cancel);
    setTabOrder(cmd_cancel, cmd_OK);
    layout()->setSizeConstraint(QLayout::SetFixedSize);

    connect(cmd_OK, &QPushButton::clicked, this, &frmReportOptions::cmd_OK_Click);
    connect(Txt_filename, &QLineEdit::returnPressed, this, &frmReportOptions::cmd_OK_Click);
    connect(cmd_cancel, &QPushButton::clicked, this, &frmReportOptions::cmd_cancel_Click);
}

void frmReportOptions::Form_Load() {
    ctx.state.DialogCancelled = false;
    decided = false;
    Txt_filename->clear();
    Txt_filename->setFocus();
}

void frmReportOptions::Form_Activate() {
    // Centred on the window that opened it: the Field Options window whose menu asked for a name.
    adjustSize();
    QWidget* opener = screens().loadedForm("frmField");
    if (opener && opener->isVisible())
        move(opener->frameGeometry().center() - QPoint(width() / 2, height() / 2));
    else
        centre(this);
}

void frmReportOptions::Form_QueryUnload(bool&) {
    // Closed any other way than OK or CANCEL: the save is given up, not made under an older name.
    if (!decided) ctx.state.DialogCancelled = true;
}

void frmReportOptions::refuse(const std::string& text, const std::string& title) {
    ctx.messages.show(text, title);
    Txt_filename->setFocus();
    Txt_filename->selectAll();
}

void frmReportOptions::cmd_OK_Click() {
    auto& st = ctx.state;
    st.DialogCancelled = false;
    const std::string typed = fromQ(Txt_filename->text());
    st.ReportFileName = typed;
    const auto folderExists = [&](const std::string& folder) -> std::optional<bool> {
        std::error_code ec;
        const bool found = fs::is_directory(reportFilePath(st.DataFolder, folder), ec);
        if (ec && ec != std::errc::no_such_file_or_directory && ec != std::errc::not_a_directory)
            return std::nullopt;
        return found;
    };
    if (auto problem = checkReportFileName(typed, kSeparator, folderExists)) {
        if (problem->title == "Disk Error") Txt_filename->clear();
        return refuse(problem->text, problem->title);
    }
    const fs::path path = reportFilePath(st.DataFolder, typed);
    if (isProgramDataFileName(path.filename().string()) && sameFolder(path.parent_path(), st.DataFolder))
        return refuse(kOwnDataMessage, "Invalid File Name");
    std::error_code ec;
    if (fs::is_directory(path, ec))
        return refuse("The following is a directory, not a file: " + typed, "Invalid File Name");
    if (fs::exists(path, ec)) {
        const Answer a =
            ctx.messages.show("The file " + typed + " already exists. Do you want to replace it?",
                              "Replace File", Buttons::YesNoDefaultNo, Icon::Question);
        if (a != Answer::Yes) {
            Txt_filename->setFocus();
            Txt_filename->selectAll();
            return;
        }
    }
    decided = true;
    screens().unload(kName);
}

void frmReportOptions::cmd_cancel_Click() {
    ctx.state.DialogCancelled = true;
    decided = true;
    screens().unload(kName);
}

}  // namespace pelvane
