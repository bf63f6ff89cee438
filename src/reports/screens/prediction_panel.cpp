#include "reports/screens/prediction_panel.h"

namespace pelvane {

void setBackColour(QLabel* label, const QColor& colour) {
    QPalette p = label->palette();
    p.setColor(QPalette::Window, colour);
    label->setPalette(p);
}

void colourPrediction(Shape& panel, QLabel& next, QLabel& amount, FieldSummaryTexts::Colour colour) {
    if (colour == FieldSummaryTexts::Colour::Green) {
        panel.setFill(kPredictionGreen);
        setBackColour(&next, kPredictionGreen);
        setBackColour(&amount, kPredictionGreen);
    } else if (colour == FieldSummaryTexts::Colour::Red) {
        panel.setFill(kPredictionRed);
        setBackColour(&next, kPredictionOrange);
        setBackColour(&amount, kPredictionOrange);
    }
}

}  // namespace pelvane
