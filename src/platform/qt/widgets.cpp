#include "platform/qt/widgets.h"

#include <QScreen>

namespace pelvane {

QFont fontOf(const char* family, double points, bool bold, bool italic) {
    QFont f(family);
    f.setPointSizeF(points);
    f.setBold(bold);
    f.setItalic(italic);
    return f;
}

void centre(QWidget* window) {
    if (QScreen* s = window->screen()) window->move(s->availableGeometry().center() - window->rect().center());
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

}  // namespace pelvane
