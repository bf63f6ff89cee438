#pragma once
// Windows by name, for code that must open or close a window it does not own (the model, or a window
// of another subsystem). Typed access to a window lives in the screen layer (platform/qt/qt_screens.h).

#include <string_view>

namespace pelvane {

class Screens {
public:
    virtual ~Screens() = default;
    // Loads the window when needed and shows it; returns when the window has been hidden or unloaded.
    virtual void showModal(std::string_view name) = 0;
    // Loads the window when needed and shows it; returns at once.
    virtual void showModeless(std::string_view name) = 0;
    virtual void hide(std::string_view name) = 0;
    // Runs the window's unload; does nothing when it is not loaded.
    virtual void unload(std::string_view name) = 0;
    virtual bool isLoaded(std::string_view name) const = 0;
};

}  // namespace pelvane
