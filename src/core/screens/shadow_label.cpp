#include "core/screens/shadow_label.h"

#include <QPainter>

namespace pelvane {

ShadowLabel::ShadowLabel(const QString& text, int pointSize, QWidget* parent) : QWidget(parent), caption(text) {
    QFont f = font();
    f.setPointSize(pointSize);
    f.setBold(true);
    f.setItalic(true);
    setFont(f);
    setAccessibleName(text);
    setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
}

QSize ShadowLabel::sizeHint() const {
    QFontMetrics m(font());
    return {m.horizontalAdvance(caption) + 8, m.height() + 6};
}

void ShadowLabel::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.setRenderHint(QPainter::TextAntialiasing);
    QRect r = rect().adjusted(4, 4, 0, 0);
    p.setPen(QColor(0x80, 0x80, 0x80));
    p.drawText(r.translated(2, 2), Qt::AlignLeft | Qt::AlignTop, caption);
    p.setPen(QColor(0x00, 0x00, 0x80));
    p.drawText(r, Qt::AlignLeft | Qt::AlignTop, caption);
}

}  // namespace pelvane
