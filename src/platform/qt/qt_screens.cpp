#include "platform/qt/qt_screens.h"

#include <QApplication>
#include <QEventLoop>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QThread>
#include <QTimer>
#include <QWindow>
#include <algorithm>

#include "platform/qt/nesting.h"

namespace pelvane {

QtScreens::QtScreens() {
    qApp->installEventFilter(this);
}

QtScreens::~QtScreens() {
    qApp->removeEventFilter(this);
    for (auto& [name, f] : loaded) delete f;
    for (auto& f : unloadedForms) delete f.data();
}

QtScreens& QtScreens::of(Context& ctx) {
    return dynamic_cast<QtScreens&>(ctx.screens);
}

Form& QtScreens::form(std::string_view name) {
    if (auto it = loaded.find(name); it != loaded.end()) {
        it->second->ensureLoaded();
        return *it->second;
    }
    auto factory = factories.find(std::string(name));
    if (factory == factories.end() || !ctx) qFatal("No window named %s", std::string(name).c_str());
    Form* f = factory->second(*ctx);
    loaded[std::string(name)] = f;
    f->ensureLoaded();
    return *f;
}

Form* QtScreens::loadedForm(std::string_view name) const {
    auto it = loaded.find(name);
    return it == loaded.end() ? nullptr : it->second;
}

bool QtScreens::isLoaded(std::string_view name) const {
    return loaded.count(name) > 0;
}

void QtScreens::showModeless(std::string_view name) {
    if (!isRegistered(name) || ended || shuttingDown) return;
    Form& f = form(name);
    if (ended || !isLoaded(name)) return;
    f.show();
    f.raise();
    f.activateWindow();
    f.Form_Activate();
}

void QtScreens::showModal(std::string_view name) {
    if (!isRegistered(name) || ended || shuttingDown) return;
    Form& f = form(name);
    if (ended || !isLoaded(name)) return;
    QPointer<Form> guard(&f);
    if (!f.isVisible()) f.setWindowModality(Qt::ApplicationModal);
    f.show();
    f.raise();
    f.activateWindow();
    f.Form_Activate();
    if (auto script = modalScripts.find(name); script != modalScripts.end()) {
        NestedLoopGuard nested;
        script->second(f);
        if (guard && isLoaded(name)) guard->hide();
    } else if (scriptedOnly) {
        unscriptedModals.emplace_back(name);
        if (guard) guard->hide();
    } else if (guard && guard->isVisible() && !ended) {
        NestedLoopGuard nested;
        QEventLoop loop;
        connect(guard.data(), &Form::modalEnded, &loop, &QEventLoop::quit);
        connect(guard.data(), &QObject::destroyed, &loop, &QEventLoop::quit);
        loop.exec();
    }
    if (guard) guard->setWindowModality(Qt::NonModal);
}

void QtScreens::hide(std::string_view name) {
    if (Form* f = loadedForm(name)) f->hide();
}

void QtScreens::unload(std::string_view name) {
    auto it = loaded.find(name);
    if (it == loaded.end()) return;
    if (std::find(unloading.begin(), unloading.end(), name) != unloading.end()) return;
    Form* f = it->second;
    unloading.emplace_back(name);
    bool cancel = false;
    f->Form_QueryUnload(cancel);
    if (!cancel || ended) f->Form_Unload(cancel);
    unloading.erase(std::find(unloading.begin(), unloading.end(), name));
    if (cancel && !ended) return;
    it = loaded.find(name);
    if (it == loaded.end() || it->second != f) return;
    loaded.erase(it);
    f->hide();
    unloadedForms.emplace_back(f);
    collectUnloaded();
}

// An unloaded window is deleted from the outermost event loop only: a handler of it may still be on
// the stack under a nested loop (a message box, a modal window).
void QtScreens::collectUnloaded() {
    if (collectPosted) return;
    collectPosted = true;
    QTimer::singleShot(0, this, [this] {
        collectPosted = false;
        if (NestedLoopGuard::depth() > 0) {
            QTimer::singleShot(50, this, [this] { collectUnloaded(); });
            return;
        }
        for (auto& f : unloadedForms) delete f.data();
        unloadedForms.clear();
    });
}

void QtScreens::endProgram() {
    if (ended) return;
    ended = true;
    if (isLoaded("frmPelvane")) unload("frmPelvane");
    std::vector<std::string> names;
    for (auto& [name, f] : loaded) names.push_back(name);
    for (auto& name : names) unload(name);
    // Before the event loop runs (the chooser's Exit during start-up) main sees programEnded();
    // asking a loop that is not running to exit would make every later loop return at once.
    if (QThread::currentThread()->loopLevel() > 0) QCoreApplication::exit(0);
}

bool QtScreens::eventFilter(QObject* watched, QEvent* event) {
    // The Validate behaviour: a click or Tab that would take the focus away from a text box with a
    // validate handler first asks the handler; a refusal keeps the focus and swallows the event.
    // Clicks are caught where they enter the window, before Qt moves the focus to what was clicked.
    auto type = event->type();
    QWidget* focused = QApplication::focusWidget();
    if (!focused) return false;
    auto* form = qobject_cast<Form*>(focused->window());
    if (!form || !form->hasValidateHandler(focused)) return false;

    if (type == QEvent::KeyPress) {
        auto k = static_cast<QKeyEvent*>(event)->key();
        if (watched != focused || (k != Qt::Key_Tab && k != Qt::Key_Backtab)) return false;
        return !form->validateFocusedBox();
    }
    if (type != QEvent::MouseButtonPress && type != QEvent::MouseButtonDblClick) return false;
    if (watched != form->windowHandle()) return false;
    QPoint at = static_cast<QMouseEvent*>(event)->position().toPoint();
    QWidget* target = form->childAt(at);
    if (!target || target == focused || focused->isAncestorOf(target)) return false;
    // Only a click on something that takes the focus moves it.
    while (target && !(target->focusPolicy() & Qt::ClickFocus) && !target->isWindow())
        target = target->parentWidget();
    if (!target || !(target->focusPolicy() & Qt::ClickFocus) || !target->isEnabled() || target == focused)
        return false;
    QPointer<QWidget> aim = target;
    if (!form->validateFocusedBox()) return true;
    // A message of the check took the activation, and with it this press: the focus goes where the
    // person clicked all the same, so the box is left (and its LostFocus runs) as the click meant.
    if (aim && !form->isActiveWindow() && form->focusWidget() == focused) aim->setFocus(Qt::MouseFocusReason);
    return false;
}

}  // namespace pelvane
