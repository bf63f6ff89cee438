#pragma once
// Small pieces every window builds with.

#include <QFont>
#include <QLabel>
#include <QRect>
#include <QStatusBar>
#include <QString>
#include <initializer_list>
#include <string>
#include <string_view>

namespace pelvane {

inline QString qs(std::string_view s) { return QString::fromUtf8(s.data(), static_cast<qsizetype>(s.size())); }
inline std::string fromQ(const QString& s) { return s.toStdString(); }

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

}  // namespace pelvane
