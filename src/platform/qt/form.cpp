#include "platform/qt/form.h"

#include <QApplication>
#include <QCloseEvent>
#include <QLineEdit>

#include "platform/qt/qt_screens.h"

namespace pelvane {

Form::Form(Context& c, const char* name) : QWidget(nullptr), ctx(c) {
    setObjectName(QString::fromLatin1(name));
    setAttribute(Qt::WA_DeleteOnClose, false);
}

void Form::ensureLoaded() {
    if (loaded) return;
    loaded = true;
    Form_Load();
}

QtScreens& Form::screens() { return QtScreens::of(ctx); }

void Form::setValidateHandler(QWidget* box, std::function<bool()> handler) {
    // The boxes are the window's own children and live as long as it does.
    validators[box] = std::move(handler);
}

bool Form::validateFocusedBox() {
    QWidget* focused = QApplication::focusWidget();
    auto it = validators.find(focused);
    if (it == validators.end()) return true;
    QPointer<QWidget> box = focused;
    // The handler may show a message box; the focus must come back to the box afterwards.
    bool accepted = it->second();
    if (!accepted && box) {
        box->setFocus(Qt::OtherFocusReason);
        if (auto* edit = qobject_cast<QLineEdit*>(box.data())) edit->selectAll();
    }
    return accepted;
}

void Form::closeEvent(QCloseEvent* event) {
    // The close box unloads the window, through the same path as code does.
    event->ignore();
    screens().unload(objectName().toStdString());
}

void Form::hideEvent(QHideEvent* event) {
    QWidget::hideEvent(event);
    if (!event->spontaneous()) emit modalEnded();
}

}  // namespace pelvane
