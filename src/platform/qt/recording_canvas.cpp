#include "platform/qt/recording_canvas.h"

#include <QFontMetricsF>
#include <QPainter>
#include <QStringList>
#include <algorithm>

namespace pelvane {

bool RecordingCanvas::Mark::sameAs(const Mark& o) const {
    return kind == o.kind && from == o.from && to == o.to && rect == o.rect && colour == o.colour &&
           width == o.width && style == o.style && text == o.text && font == o.font &&
           andWithBackground == o.andWithBackground && picture.cacheKey() == o.picture.cacheKey();
}

RecordingCanvas::RecordingCanvas(QWidget* parent) : QWidget(parent) {
    setAttribute(Qt::WA_TransparentForMouseEvents);
    setFocusPolicy(Qt::NoFocus);
}

void RecordingCanvas::add(Mark m) {
    drawn.erase(std::remove_if(drawn.begin(), drawn.end(), [&](const Mark& d) { return d.sameAs(m); }),
                drawn.end());
    drawn.push_back(std::move(m));
    changed();
}

void RecordingCanvas::changed() {
    // The texts painted here are read by a person, so a screen reader is given them too, top to bottom.
    std::vector<const Mark*> texts;
    for (const Mark& m : drawn)
        if (m.kind == Mark::Kind::Text) texts.push_back(&m);
    std::stable_sort(texts.begin(), texts.end(),
                     [](const Mark* a, const Mark* b) { return a->from.y() < b->from.y(); });
    QStringList words;
    for (const Mark* m : texts) words << m->text;
    setAccessibleDescription(words.join(", "));
    update();
}

void RecordingCanvas::drawLine(QPointF from, QPointF to, const QColor& colour, int width,
                               Qt::PenStyle style) {
    Mark m;
    m.kind = Mark::Kind::Line;
    m.from = from;
    m.to = to;
    m.rect = QRectF(from, to).normalized().adjusted(-width / 2.0, -width / 2.0, width / 2.0, width / 2.0);
    m.colour = colour;
    m.width = width;
    m.style = style;
    add(std::move(m));
}

void RecordingCanvas::drawText(QPointF topLeft, const QString& text, const QFont& font,
                               const QColor& colour) {
    Mark m;
    m.kind = Mark::Kind::Text;
    m.from = topLeft;
    m.rect = QRectF(topLeft, textSize(text, font));
    m.text = text;
    m.font = font;
    m.colour = colour;
    add(std::move(m));
}

void RecordingCanvas::drawPicture(QPointF topLeft, const QImage& picture, bool andWithBackground) {
    Mark m;
    m.kind = Mark::Kind::Picture;
    m.from = topLeft;
    m.rect = QRectF(topLeft, QSizeF(picture.size()));
    m.picture = picture;
    m.andWithBackground = andWithBackground;
    add(std::move(m));
}

void RecordingCanvas::fillRect(const QRectF& rect, const QColor& colour) {
    drawn.erase(
        std::remove_if(drawn.begin(), drawn.end(), [&](const Mark& d) { return rect.contains(d.rect); }),
        drawn.end());
    Mark m;
    m.kind = Mark::Kind::Fill;
    m.rect = rect;
    m.colour = colour;
    add(std::move(m));
}

void RecordingCanvas::clear() {
    drawn.clear();
    changed();
}

QSizeF RecordingCanvas::textSize(const QString& text, const QFont& font) const {
    QFontMetricsF fm(font, const_cast<RecordingCanvas*>(this));
    return {fm.horizontalAdvance(text), fm.height()};
}

std::vector<RecordingCanvas::Mark> RecordingCanvas::marksOf(Mark::Kind kind) const {
    std::vector<Mark> out;
    for (const Mark& m : drawn)
        if (m.kind == kind) out.push_back(m);
    return out;
}

void RecordingCanvas::paintEvent(QPaintEvent*) {
    QPainter p(this);
    for (const Mark& m : drawn) {
        switch (m.kind) {
            case Mark::Kind::Line: {
                QPen pen(m.colour, m.width, m.width > 1 ? Qt::SolidLine : m.style, Qt::FlatCap);
                p.setPen(pen);
                p.drawLine(m.from, m.to);
                break;
            }
            case Mark::Kind::Text:
                p.setPen(m.colour);
                p.setFont(m.font);
                p.drawText(m.rect, Qt::AlignLeft | Qt::AlignTop | Qt::TextDontClip, m.text);
                break;
            case Mark::Kind::Picture:
                if (m.andWithBackground) p.setCompositionMode(QPainter::RasterOp_SourceAndDestination);
                p.drawImage(m.from, m.picture);
                p.setCompositionMode(QPainter::CompositionMode_SourceOver);
                break;
            case Mark::Kind::Fill:
                p.fillRect(m.rect, m.colour);
                break;
        }
    }
}

}  // namespace pelvane
