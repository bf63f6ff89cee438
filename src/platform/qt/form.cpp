#include "platform/qt/form.h"

#include <QApplication>
#include <QCloseEvent>
#include <QLineEdit>
#include <QWindow>

#include "platform/qt/qt_screens.h"

namespace pelvane {

Form::Form(Context& c, const char* name) : QWidget(nullptr), ctx(c) {
    setObjectName(QString::fromLatin1(name));
    setAttribute(Qt::WA_DeleteOnClose, false);
}

Form::~Form() {
    // The window handle outlives this part of the object and tells of its focus going away.
    disconnect(followingFocus);
}

void Form::ensureLoaded() {
    if (loaded) return;
    loaded = true;
    Form_Load();
}

QtScreens& Form::screens() {
    return QtScreens::of(ctx);
}

void Form::setValidateHandler(QWidget* box, std::function<bool()> handler) {
    // The boxes are the window's own children and live as long as it does.
    validators[box] = std::move(handler);
}

void Form::setLostFocusHandler(QWidget* box, std::function<void()> handler) {
    lostFocus[box] = std::move(handler);
}

void Form::setGotFocusHandler(QWidget* box, std::function<void()> handler) {
    gotFocus[box] = std::move(handler);
}

void Form::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    if (followingFocus || !windowHandle()) return;
    focusHolder = focusWidget();
    // The window's focus child changes, and this is told, even while another window is active.
    followingFocus = connect(windowHandle(), &QWindow::focusObjectChanged, this, &Form::focusMoved);
}

void Form::focusMoved(QObject* now) {
    auto* widget = qobject_cast<QWidget*>(now);
    // The same control again is the window becoming active again; no control is the window going away.
    if (!widget || widget == focusHolder || widget->window() != this) return;
    QPointer<QWidget> left = focusHolder;
    QPointer<QWidget> entered = widget;
    focusHolder = widget;
    if (left) {
        if (auto it = lostFocus.find(left.data()); it != lostFocus.end()) it->second();
    }
    if (!entered) return;
    // Enter, Tab and the program's own moves select the text to be typed over; a click places the cursor.
    if (auto* edit = qobject_cast<QLineEdit*>(entered.data());
        edit && entered == focusWidget() && QGuiApplication::mouseButtons() == Qt::NoButton)
        edit->selectAll();
    if (auto it = gotFocus.find(entered.data()); it != gotFocus.end()) it->second();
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
