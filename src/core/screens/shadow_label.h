#pragma once
// Title lettering: the text drawn twice, in grey and, slightly offset above it, in dark blue.

#include <QWidget>

namespace pelvane {

class ShadowLabel : public QWidget {
public:
    ShadowLabel(const QString& text, int pointSize, QWidget* parent = nullptr);
    QString text() const { return caption; }
    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QString caption;
};

}  // namespace pelvane
