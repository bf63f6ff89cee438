#include "platform/qt/widgets.h"

#include <QScreen>

namespace pelvane {

QString boxText(std::string_view text) {
    return qs(text).replace("\r\n", "\n");
}

QFont fontOf(const char* family, double points, bool bold, bool italic) {
    QFont f(family);
    f.setPointSizeF(points);
    f.setBold(bold);
    f.setItalic(italic);
    return f;
}

void centre(QWidget* window) {
    if (QScreen* s = window->screen())
        window->move(s->availableGeometry().center() - window->rect().center());
}

QStatusBar* makeStatusBar(QWidget* window, std::initializer_list<StatusPanel> panels, QLabel** labels) {
    auto* bar = new QStatusBar(window);
    bar->setObjectName("StatusBar1");
    bar->setSizeGripEnabled(false);
    int i = 0;
    for (const StatusPanel& p : panels) {
        auto* label = new QLabel(p.text, window);
        label->setObjectName("StatusBar1_" + QString::number(i + 1));
        bar->addWidget(label, p.stretch);
        labels[i++] = label;
    }
    return bar;
}

QVBoxLayout* layOutWindow(QWidget* window, QLayout* body, QStatusBar* bar, QMenuBar* menu) {
    auto* outer = new QVBoxLayout(window);
    outer->setContentsMargins(0, 0, 0, 0);
    if (menu) outer->setMenuBar(menu);
    outer->addLayout(body, 1);
    outer->addWidget(bar);
    window->setStyleSheet(window->styleSheet() + kStatusBarStyle);
    return outer;
}

namespace {
// A widget of text and parent, named.
template <class W>
W* named(QWidget* parent, const QString& name, const QString& text) {
    auto* w = new W(text, parent);
    w->setObjectName(name);
    return w;
}
template <class W>
W* inFont(W* w, const QFont& font) {
    w->setFont(font);
    return w;
}
}  // namespace

QLabel* namedLabel(QWidget* parent, const QString& name, const QString& text) {
    return named<QLabel>(parent, name, text);
}

QLabel* namedLabel(QWidget* parent, const QString& name, const QString& text, const QFont& font) {
    return inFont(named<QLabel>(parent, name, text), font);
}

QPushButton* namedButton(QWidget* parent, const QString& name, const QString& caption) {
    return named<QPushButton>(parent, name, caption);
}

QPushButton* namedButton(QWidget* parent, const QString& name, const QString& caption, const QFont& font) {
    return inFont(named<QPushButton>(parent, name, caption), font);
}

void nameByTitle(QWidget* control, QLabel* title) {
    title->setBuddy(control);
    control->setAccessibleName(title->text());
}

void setButtonColour(QPushButton* b, const QString& colour) {
    b->setStyleSheet(QString("QPushButton#%1 { background: %2; }").arg(b->objectName(), colour));
}

void setGround(QWidget* w, const QColor& colour) {
    QPalette p = w->palette();
    p.setColor(QPalette::Window, colour);
    w->setPalette(p);
    w->setAutoFillBackground(true);
}

void setTextColour(QWidget* w, const QColor& colour) {
    QPalette p = w->palette();
    p.setColor(QPalette::WindowText, colour);
    p.setColor(QPalette::ButtonText, colour);
    w->setPalette(p);
}

void showsValueOnly(QLineEdit* b, const QColor& base) {
    b->setEnabled(false);
    QPalette p = b->palette();
    p.setColor(QPalette::Disabled, QPalette::Text, QColor(20, 20, 20));
    p.setColor(QPalette::Disabled, QPalette::Base, base);
    b->setPalette(p);
}

QAction* namedAction(QWidget* menu, const char* name, const QString& caption) {
    auto* a = new QAction(caption, menu);
    a->setObjectName(name);
    menu->addAction(a);
    return a;
}

namespace {
template <class Owner>
QMenu* addNamedMenu(Owner* owner, const char* name, const QString& caption) {
    QMenu* m = owner->addMenu(caption);
    m->setObjectName(name);
    m->menuAction()->setObjectName(name);
    return m;
}
}  // namespace

QMenu* namedMenu(QMenuBar* bar, const char* name, const QString& caption) {
    return addNamedMenu(bar, name, caption);
}

QMenu* namedMenu(QMenu* parent, const char* name, const QString& caption) {
    return addNamedMenu(parent, name, caption);
}

}  // namespace pelvane
