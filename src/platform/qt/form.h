#pragma once
// The base of every window: the classic life cycle and the Validate behaviour of text boxes.
//
// Load runs once, when the window is first shown or accessed; Activate each time it is shown;
// QueryUnload and Unload when it is closed by its close box or unloaded by code (both may cancel).
// A text box with a validate handler keeps the focus while the handler refuses: the text is selected
// and the click or Tab that was taking the focus away does not happen.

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

    Context& ctx;

    // Runs Load when it has not run yet.
    void ensureLoaded();
    // Gives a text box a validate handler: it returns false to refuse the value and keep the focus.
    void setValidateHandler(QWidget* box, std::function<bool()> handler);
    // Runs the validate handler of the box that has the focus, if any; true when the focus may leave.
    bool validateFocusedBox();
    bool hasValidateHandler(QWidget* box) const { return validators.count(box) > 0; }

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

private:
    bool loaded = false;
    std::map<QWidget*, std::function<bool()>> validators;
};

}  // namespace pelvane
