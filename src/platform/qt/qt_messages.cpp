#include "platform/qt/qt_messages.h"

#include <QApplication>
#include <QMessageBox>
#include <cstdlib>

#include "platform/qt/nesting.h"

namespace pelvane {
namespace {

QString toQ(std::string_view s) {
    return QString::fromUtf8(s.data(), static_cast<qsizetype>(s.size()));
}

QMessageBox::Icon toQIcon(Icon icon) {
    switch (icon) {
        case Icon::Information:
            return QMessageBox::Information;
        case Icon::Exclamation:
            return QMessageBox::Warning;
        case Icon::Critical:
            return QMessageBox::Critical;
        case Icon::Question:
            return QMessageBox::Question;
        case Icon::None:
            break;
    }
    return QMessageBox::NoIcon;
}

}  // namespace

Answer QtMessages::show(std::string_view text, std::string_view title, Buttons buttons, Icon icon) {
    QMessageBox box(toQIcon(icon), toQ(title.empty() ? kDefaultTitle : title), toQ(text),
                    QMessageBox::NoButton, QApplication::activeWindow());
    switch (buttons) {
        case Buttons::Ok:
            box.setStandardButtons(QMessageBox::Ok);
            break;
        case Buttons::YesNo:
            box.setStandardButtons(QMessageBox::Yes | QMessageBox::No);
            box.setDefaultButton(QMessageBox::Yes);
            break;
        case Buttons::OkCancel:
            box.setStandardButtons(QMessageBox::Ok | QMessageBox::Cancel);
            break;
        case Buttons::YesNoDefaultNo:
            box.setStandardButtons(QMessageBox::Yes | QMessageBox::No);
            box.setDefaultButton(QMessageBox::No);
            break;
    }
    NestedLoopGuard nested;
    switch (box.exec()) {
        case QMessageBox::Yes:
            return Answer::Yes;
        case QMessageBox::No:
            return Answer::No;
        case QMessageBox::Cancel:
            return Answer::Cancel;
        default:
            return buttons == Buttons::YesNo || buttons == Buttons::YesNoDefaultNo ? Answer::No : Answer::Ok;
    }
}

void QtMessages::fatal(std::string_view text, std::string_view title, Icon icon) {
    show(text, title, Buttons::Ok, icon);
    // Data files are written record by record with a flush each time, and field files are committed
    // whole or not at all, so ending here leaves nothing half-written.
    std::_Exit(EXIT_FAILURE);
}

}  // namespace pelvane
