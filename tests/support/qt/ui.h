#pragma once
// Driving windows in tests the way a person does: clicks, typing and focus moves go through the
// window system's events, so the Validate behaviour and every handler run as they would for a user.

#include <gtest/gtest.h>

#include <QAction>
#include <QLineEdit>
#include <QString>
#include <QWidget>
#include <memory>
#include <string>

#include "platform/qt/qt_screens.h"
#include "support/fakes.h"

namespace pelvane::test {

// The child of a window by its object name; fails the test when there is none.
QWidget* control(QWidget& window, const char* name);
template <class T>
T* control(QWidget& window, const char* name) {
    auto* w = qobject_cast<T*>(control(window, name));
    if (!w) ADD_FAILURE() << name << " is not of the expected kind";
    return w;
}

// A mouse click on the named control (press and release at its centre).
void click(QWidget& window, const char* name);
// Clicks into the box (so the focus moves there as for a person), replaces its text by typing.
void typeInto(QWidget& window, const char* name, const QString& text);
// Moves the focus to the named control by clicking it.
void moveFocus(QWidget& window, const char* name);
// Presses Tab in the control that has the focus.
void pressTab();
// Triggers the named menu entry.
void trigger(QWidget& window, const char* actionName);
QString textOf(QWidget& window, const char* name);

// A context over scripted message boxes, the real windows (modal showings scripted) and a fixed
// clock, on a temporary data folder.
struct ScreenContext {
    FakeMessages messages;
    QtScreens screens;
    FixedClock clock;
    TempFolder folder;
    Context ctx{messages, screens, clock};
    ScreenContext();
};

// Makes every scripted box of messages take the focus as a real one does: a window of its own is shown
// and activated while it is up, and when it closes the window it came from is not active yet (a window
// system hands the activation back later), so a focus move right after it happens in an inactive window.
void boxesTakeTheFocus(FakeMessages& messages);

// Saves a picture of the window for a person to look at, under the build's test output folder.
void saveScreenshot(QWidget& window, const std::string& fileName);

}  // namespace pelvane::test
