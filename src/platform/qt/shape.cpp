#include "platform/qt/shape.h"

#include <QPainter>

namespace pelvane {

Shape::Shape(QWidget* parent) : QWidget(parent) {
    setAttribute(Qt::WA_TransparentForMouseEvents);
    setFocusPolicy(Qt::NoFocus);
}

void Shape::setFill(std::optional<QColor> colour) {
    fillColour = colour;
    update();
}

void Shape::setBorder(int width, const QColor& colour) {
    borderWidth = width;
    borderColour = colour;
    update();
}

void Shape::setRounded(bool r) {
    rounded = r;
    update();
}

void Shape::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing, rounded);
    const double inset = borderWidth / 2.0;
    QRectF r = QRectF(rect()).adjusted(inset, inset, -inset, -inset);
    p.setPen(borderWidth > 0 ? QPen(borderColour, borderWidth) : QPen(Qt::NoPen));
    p.setBrush(fillColour ? QBrush(*fillColour) : QBrush(Qt::NoBrush));
    const double radius = rounded ? std::min(r.width(), r.height()) / 8 : 0;
    p.drawRoundedRect(r, radius, radius);
}

}  // namespace pelvane
