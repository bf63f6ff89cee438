#pragma once
// A shape control: a rectangle, plain or rounded, filled or see-through, with or without a border. It
// takes no input; what lies beneath shows through where it is not filled.

#include <QColor>
#include <QWidget>
#include <optional>

namespace pelvane {

class Shape : public QWidget {
    Q_OBJECT
public:
    explicit Shape(QWidget* parent = nullptr);
    void setFill(std::optional<QColor> colour);
    std::optional<QColor> fill() const { return fillColour; }
    void setBorder(int width, const QColor& colour = Qt::black);
    void setRounded(bool r);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    std::optional<QColor> fillColour;
    int borderWidth = 0;
    QColor borderColour = Qt::black;
    bool rounded = false;
};

}  // namespace pelvane
