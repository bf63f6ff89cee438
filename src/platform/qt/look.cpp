#include "platform/qt/look.h"

#include <QApplication>
#include <QPalette>
#include <QStyle>

namespace pelvane {

void pinStandardPalette() {
    QPalette light = QApplication::style()->standardPalette();
    // Every role counts as set, so the desktop's palette fills none of them in.
    light.setResolveMask(~QPalette::ResolveMask(0));
    QApplication::setPalette(light);
}

}  // namespace pelvane
