#pragma once
// Windows by name on Qt: a registry of window factories, the loaded windows, modal and modeless
// showing, unloading, typed access (get<frmX>()), and the Validate filter of every text box.
// Tests may script a modal showing (onModal) instead of running a nested event loop.

#include <QObject>
#include <QPointer>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "platform/qt/form.h"
#include "platform/screens.h"

namespace pelvane {

class QtScreens : public QObject, public Screens {
    Q_OBJECT
public:
    QtScreens();
    ~QtScreens() override;
    // The context the windows are made with; set once, before the first window is needed.
    void attach(Context& c) { ctx = &c; }

    // The QtScreens behind a context (the program and screen tests always use one).
    static QtScreens& of(Context& ctx);

    template <class T>
    void registerForm() {
        factories[T::kName] = [](Context& c) -> Form* { return new T(c); };
    }
    bool isRegistered(std::string_view name) const { return factories.count(std::string(name)) > 0; }
    std::vector<std::string> registeredNames() const {
        std::vector<std::string> names;
        for (const auto& [name, factory] : factories) names.push_back(name);
        return names;
    }

    // The window, loaded (its Load run) when it was not.
    Form& form(std::string_view name);
    template <class T>
    T& get() {
        return static_cast<T&>(form(T::kName));
    }
    // The window when it is loaded, else null.
    Form* loadedForm(std::string_view name) const;

    void showModal(std::string_view name) override;
    void showModeless(std::string_view name) override;
    void hide(std::string_view name) override;
    void unload(std::string_view name) override;
    bool isLoaded(std::string_view name) const override;

    // Ends the program: unloads every window and leaves the event loop (or, before it runs, tells
    // main not to enter it).
    void endProgram();
    bool programEnded() const { return ended; }
    // Shut-down has begun: from here on no window is shown, so that a window whose unload brings
    // another one back (a display showing Field Options again) cannot keep the program alive.
    void beginShutDown() { shuttingDown = true; }

    // Tests: run the script while the window is shown modally, instead of a nested event loop.
    void onModal(std::string name, std::function<void(Form&)> script) {
        modalScripts[std::move(name)] = std::move(script);
    }
    // Tests: a modal showing without a script is skipped and recorded here instead of blocking.
    bool scriptedOnly = false;
    std::vector<std::string> unscriptedModals;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void collectUnloaded();
    Context* ctx = nullptr;
    std::map<std::string, std::function<Form*(Context&)>> factories;
    std::map<std::string, Form*, std::less<>> loaded;
    std::vector<QPointer<Form>> unloadedForms;
    std::map<std::string, std::function<void(Form&)>, std::less<>> modalScripts;
    std::vector<std::string> unloading;
    bool ended = false;
    bool shuttingDown = false;
    bool collectPosted = false;
};

}  // namespace pelvane
