#pragma once
// Small pieces every window builds with.

#include <QAction>
#include <QColor>
#include <QFont>
#include <QLabel>
#include <QLayout>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QRect>
#include <QStatusBar>
#include <QString>
#include <QVBoxLayout>
#include <initializer_list>
#include <string>
#include <string_view>

namespace pelvane {

inline QString qs(std::string_view s) {
    return QString::fromUtf8(s.data(), static_cast<qsizetype>(s.size()));
}
inline std::string fromQ(const QString& s) {
    return s.toStdString();
}

// A text of the program's (UTF-8, lines ended "\r\n" as on paper) as a text box shows it, plain line ends.
QString boxText(std::string_view text);

QFont fontOf(const char* family, double points, bool bold = false, bool italic = false);

// A place laid out in twips (left, top, width, height) in pixels, at the classic 15 twips a pixel.
inline QRect twips(int left, int top, int width, int height) {
    return QRect(left / 15, top / 15, width / 15, height / 15);
}

// Moves a window to the middle of its screen.
void centre(QWidget* window);

// One panel of a status bar: its first text and its share of the bar's width.
struct StatusPanel {
    QString text;
    int stretch = 1;
};
// The window's status bar "StatusBar1", with one label a panel named StatusBar1_1, StatusBar1_2, ...;
// the labels are handed back through `labels`, in order.
QStatusBar* makeStatusBar(QWidget* window, std::initializer_list<StatusPanel> panels, QLabel** labels);

// The pale ground of every window's status bar, which sets it off from the window.
inline constexpr const char* kStatusBarStyle = "QStatusBar { background: rgb(236, 240, 232); }";

// The outer layout of a window: its menu bar (or none) on top, the body taking the room, the status bar
// at the foot, without margins; the status bar gets its style. The window's own style rules are added
// with styleSheet() + ..., so that this one stays.
QVBoxLayout* layOutWindow(QWidget* window, QLayout* body, QStatusBar* bar, QMenuBar* menu = nullptr);

// Controls named for the tests and screen readers (a name is the control's object name).
QLabel* namedLabel(QWidget* parent, const QString& name, const QString& text = {});
QLabel* namedLabel(QWidget* parent, const QString& name, const QString& text, const QFont& font);
QPushButton* namedButton(QWidget* parent, const QString& name, const QString& caption);
QPushButton* namedButton(QWidget* parent, const QString& name, const QString& caption, const QFont& font);
// A control named by the label in front of it: the label's access key moves to it, and screen readers
// read the label's text as its name.
void nameByTitle(QWidget* control, QLabel* title);
// The background colour of one button (any style-sheet colour: "rgb(255, 255, 128)", "#c0ffff").
void setButtonColour(QPushButton* b, const QString& colour);
// The pale green ground of the working windows.
inline const QColor kWorkingGreen(180, 226, 180);
// Fills a window's or a panel's ground with a colour.
void setGround(QWidget* w, const QColor& colour);
// The colour of a control's own text: a label's, or a button's or check box's caption.
void setTextColour(QWidget* w, const QColor& colour);
// A box that only shows a value: disabled, yet as easy to read as an enabled one.
void showsValueOnly(QLineEdit* b, const QColor& base = QColor(246, 246, 240));

// A menu entry and a submenu, named for the tests; a submenu's entry in its parent carries its name too.
QAction* namedAction(QWidget* menu, const char* name, const QString& caption);
QMenu* namedMenu(QMenuBar* bar, const char* name, const QString& caption);
QMenu* namedMenu(QMenu* parent, const char* name, const QString& caption);

}  // namespace pelvane
