#pragma once
// Title lettering: the text drawn twice, in grey and, slightly offset above it, in dark blue. It is a
// label to screen readers (static text named by its text), though it paints itself.

#include <QLabel>

namespace pelvane {

class ShadowLabel : public QLabel {
public:
    ShadowLabel(const QString& text, int pointSize, QWidget* parent = nullptr);
    QSize sizeHint() const override;
    QSize minimumSizeHint() const override { return sizeHint(); }

protected:
    void paintEvent(QPaintEvent* event) override;
};

}  // namespace pelvane
