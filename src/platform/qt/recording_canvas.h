#pragma once
// A drawing surface that remembers what was drawn on it, as a list of marks (lines, texts, pictures,
// filled rectangles), and paints them again whenever it is shown. Its texts are its accessible
// description, for screen readers. Tests read the marks, so a drawing's
// geometry is checked without looking at pixels. Coordinates are the canvas's own pixels.

#include <QColor>
#include <QFont>
#include <QImage>
#include <QPointF>
#include <QRectF>
#include <QString>
#include <QWidget>
#include <vector>

namespace pelvane {

class RecordingCanvas : public QWidget {
    Q_OBJECT
public:
    struct Mark {
        enum class Kind { Line, Text, Picture, Fill } kind = Kind::Line;
        QPointF from, to;  // a line's ends; the top-left corner of a text or picture in from
        QRectF rect;       // a fill; the bounds of every other mark
        QColor colour;
        int width = 1;
        // The style asked for; wider lines are painted solid, as classic drawing always did.
        Qt::PenStyle style = Qt::SolidLine;
        QString text;
        QFont font;
        QImage picture;
        bool andWithBackground = false;  // a picture combined by a bitwise AND (white leaves the background)
        bool sameAs(const Mark& other) const;
    };

    explicit RecordingCanvas(QWidget* parent = nullptr);

    void drawLine(QPointF from, QPointF to, const QColor& colour, int width,
                  Qt::PenStyle style = Qt::SolidLine);
    void drawText(QPointF topLeft, const QString& text, const QFont& font, const QColor& colour);
    void drawPicture(QPointF topLeft, const QImage& picture, bool andWithBackground);
    // Paints the rectangle over: every mark lying wholly inside it is gone.
    void fillRect(const QRectF& rect, const QColor& colour);
    void clear();

    // The size a text takes in a font on this canvas.
    QSizeF textSize(const QString& text, const QFont& font) const;

    const std::vector<Mark>& marks() const { return drawn; }
    std::vector<Mark> marksOf(Mark::Kind kind) const;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    // A mark that repeats one already drawn takes its place, so the list holds each mark once.
    void add(Mark m);
    void changed();
    std::vector<Mark> drawn;
};

}  // namespace pelvane
