#include "platform/qt/window_print.h"

#include <QImage>
#include <QPixmap>

namespace pelvane {

PrintImage windowImage(QWidget& window) {
    QImage picture = window.grab().toImage().convertToFormat(QImage::Format_ARGB32);
    PrintImage image;
    image.width = picture.width();
    image.height = picture.height();
    image.argb.reserve(static_cast<std::size_t>(image.width) * static_cast<std::size_t>(image.height));
    for (int y = 0; y < picture.height(); ++y) {
        const auto* row = reinterpret_cast<const QRgb*>(picture.constScanLine(y));
        image.argb.insert(image.argb.end(), row, row + picture.width());
    }
    return image;
}

void printWindow(Context& ctx, QWidget& window) {
    constexpr std::string_view kCannotPrint = "The form can't be printed.";
    if (!ctx.printer) {
        ctx.messages.show(kCannotPrint);
        return;
    }
    PrintImage image = windowImage(window);
    if (!ctx.printer->begin(window.windowTitle().toStdString())) return;
    ctx.printer->printImage(image);
    if (!ctx.printer->end(true)) ctx.messages.show(kCannotPrint);
}

}  // namespace pelvane
