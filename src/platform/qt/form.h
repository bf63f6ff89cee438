#pragma once
// The base of every window: the classic life cycle and the Validate behaviour of text boxes.
//
// Load runs once, when the window is first shown or accessed; Activate each time it is shown;
// QueryUnload and Unload when it is closed by its close box or unloaded by code (both may cancel).
// A text box with a validate handler keeps the focus while the handler refuses: the text is selected
// and the click or Tab that was taking the focus away does not happen.
// The focus moves inside a window are followed whether the window is active or not: a message box shown
// while the focus leaves a box takes the activation, and the move then happens in an inactive window,
// without focus events. Lost- and got-focus handlers run at every move all the same, and a text box the
// focus is moved into by the keyboard or by the program has its text selected (a click places the cursor).

#include <QPointer>
#include <QWidget>
#include <functional>
#include <map>

#include "core/context.h"

class QLineEdit;

namespace pelvane {

class QtScreens;

class Form : public QWidget {
    Q_OBJECT
public:
    Form(Context& ctx, const char* name);
    ~Form() override;

    Context& ctx;

    // Runs Load when it has not run yet.
    void ensureLoaded();
    // Gives a text box a validate handler: it returns false to refuse the value and keep the focus.
    void setValidateHandler(QWidget* box, std::function<bool()> handler);
    // Runs the validate handler of the box that has the focus, if any; true when the focus may leave.
    bool validateFocusedBox();
    bool hasValidateHandler(QWidget* box) const { return validators.count(box) > 0; }
    // Runs when the focus moves from the box to another control of this window (after its validate
    // handler accepted), and when the focus moves into the box.
    void setLostFocusHandler(QWidget* box, std::function<void()> handler);
    void setGotFocusHandler(QWidget* box, std::function<void()> handler);

    virtual void Form_Load() {}
    virtual void Form_Activate() {}
    virtual void Form_QueryUnload(bool& /*cancel*/) {}
    virtual void Form_Unload(bool& /*cancel*/) {}

signals:
    // The window was hidden or unloaded: a modal showing of it ends.
    void modalEnded();

protected:
    QtScreens& screens();
    void closeEvent(QCloseEvent* event) override;
    void hideEvent(QHideEvent* event) override;
    void showEvent(QShowEvent* event) override;

private:
    void focusMoved(QObject* now);

    bool loaded = false;
    std::map<QWidget*, std::function<bool()>> validators;
    std::map<QWidget*, std::function<void()>> lostFocus, gotFocus;
    QPointer<QWidget> focusHolder;  // the control of this window that has (or will have again) the focus
    QMetaObject::Connection followingFocus;
};

}  // namespace pelvane
