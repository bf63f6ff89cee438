#include "core/screens/shadow_label.h"

#include <QPainter>

namespace pelvane {

ShadowLabel::ShadowLabel(const QString& text, int pointSize, QWidget* parent) : QLabel(text, parent) {
    QFont f = font();
    f.setPointSize(pointSize);
    f.setBold(true);
    f.setItalic(true);
    setFont(f);
    setTextFormat(Qt::PlainText);
    setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
}

QSize ShadowLabel::sizeHint() const {
    // The text, its shadow two pixels right and down, and the margin of four above and left.
    QFontMetrics m(font());
    return {m.horizontalAdvance(text()) + 8, m.height() + 6};
}

void ShadowLabel::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.setRenderHint(QPainter::TextAntialiasing);
    QRect r = rect().adjusted(4, 4, 0, 0);
    p.setPen(QColor(0x80, 0x80, 0x80));
    p.drawText(r.translated(2, 2), Qt::AlignLeft | Qt::AlignTop, text());
    p.setPen(QColor(0x00, 0x00, 0x80));
    p.drawText(r, Qt::AlignLeft | Qt::AlignTop, text());
}

}  // namespace pelvane
