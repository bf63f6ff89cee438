#pragma once
// The prediction panel that the field summary and the field details screens share: green while the
// irrigation lies ahead, red with orange captions when it is due.

#include <QColor>
#include <QLabel>

#include "platform/qt/shape.h"
#include "reports/field_summary.h"

namespace pelvane {

inline const QColor kPredictionGreen(128, 255, 128);
inline const QColor kPredictionRed(255, 0, 0);
inline const QColor kPredictionOrange(255, 128, 0);

// The colour behind a label that lies on the prediction area; the label itself stays see-through.
void setBackColour(QLabel* label, const QColor& colour);

// Colours the panel and its two captions for the prediction; Unchanged leaves them as they are.
void colourPrediction(Shape& panel, QLabel& next, QLabel& amount, FieldSummaryTexts::Colour colour);

}  // namespace pelvane
