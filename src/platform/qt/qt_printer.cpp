#include "platform/qt/qt_printer.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFontDatabase>
#include <QFontMetricsF>
#include <QImage>
#include <QPainter>
#include <QPrintDialog>
#include <QPrinter>
#include <QPrinterInfo>
#include <QRegularExpression>
#include <QStandardPaths>
#include <algorithm>
#include <cmath>

namespace pelvane {

namespace {

QString qs(std::string_view s) {
    return QString::fromUtf8(s.data(), static_cast<qsizetype>(s.size()));
}

// The first of the families that is installed, else the fallback.
QString installed(std::initializer_list<const char*> families, const QString& fallback) {
    const QStringList have = QFontDatabase::families();
    for (const char* f : families)
        if (have.contains(QString::fromLatin1(f), Qt::CaseInsensitive)) return QString::fromLatin1(f);
    return fallback;
}

QString styleDefault(QFont::StyleHint hint) {
    QFont font;
    font.setStyleHint(hint);
    return font.defaultFamily();
}

// Lays out a line: draw(x, piece) for each piece between its tabs. A tab moves on to the next stop,
// every 8 cells of the font; a cell is the advance of a digit, not the font's stated average character,
// which some fixed faces give wider than their cells. Returns where the last printed character ends.
template <class Draw>
double layLine(const QFontMetricsF& metrics, const QString& line, Draw&& draw) {
    const double stop = 8 * metrics.horizontalAdvance(QChar('0'));
    double x = 0;
    double right = 0;
    const QStringList pieces = line.split('\t');
    for (qsizetype i = 0; i < pieces.size(); ++i) {
        if (i > 0) x = (std::floor(x / stop + 1e-9) + 1) * stop;  // to the next tab stop
        const QString& piece = pieces[i];
        if (piece.isEmpty()) continue;
        draw(x, piece);
        qsizetype end = piece.size();
        while (end > 0 && piece[end - 1].isSpace()) --end;
        if (end > 0) right = x + metrics.horizontalAdvance(piece.left(end));
        x += metrics.horizontalAdvance(piece);
    }
    return right;
}

}  // namespace

QtPrinter::QtPrinter(QWidget* dialogParent) : parent(dialogParent) {}

QtPrinter::~QtPrinter() {
    if (painter && painter->isActive()) painter->end();
}

QString QtPrinter::familyFor(std::string_view face) {
    const QString f = qs(face).trimmed();
    if (f.compare("Courier New", Qt::CaseInsensitive) == 0 || f.compare("Courier", Qt::CaseInsensitive) == 0)
        return installed({"Liberation Mono", "DejaVu Sans Mono"},
                         QFontDatabase::systemFont(QFontDatabase::FixedFont).family());
    if (f.compare("Times Roman", Qt::CaseInsensitive) == 0 ||
        f.compare("Times New Roman", Qt::CaseInsensitive) == 0 ||
        f.compare("Rockwell", Qt::CaseInsensitive) == 0)
        return installed({"Liberation Serif", "DejaVu Serif", "Times New Roman"}, styleDefault(QFont::Serif));
    if (f.compare("Arial", Qt::CaseInsensitive) == 0 || f.isEmpty())
        return installed({"Liberation Sans", "DejaVu Sans", "Arial"}, styleDefault(QFont::SansSerif));
    return f;
}

void QtPrinter::reset() {
    painter.reset();
    printer.reset();
    fonts.clear();
    font = -1;
    items.clear();
    y = 0;
    pageUsed = false;
    failed = false;
}

bool QtPrinter::begin(std::string_view documentName) {
    reset();
    printer = std::make_unique<QPrinter>(QPrinter::HighResolution);
    printer->setDocName(qs(documentName));
    if (!pdfPath.empty()) {
        printer->setOutputFormat(QPrinter::PdfFormat);
        printer->setOutputFileName(qs(pdfPath));
        printer->setPageSize(QPageSize(pdfPage));
    } else {
        const QPrinterInfo def = QPrinterInfo::defaultPrinter();
        if (!def.isNull()) {
            printer->setPrinterName(def.printerName());
        } else {
            // No printer on this machine: the dialog offers a PDF file in the documents folder.
            QString folder = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
            if (folder.isEmpty() || !QDir(folder).exists()) folder = QDir::homePath();
            QString file = qs(documentName).trimmed();
            file.replace(QRegularExpression("[^A-Za-z0-9 _.-]"), "_");
            printer->setOutputFormat(QPrinter::PdfFormat);
            printer->setOutputFileName(QDir(folder).filePath((file.isEmpty() ? "Pelvane" : file) + ".pdf"));
        }
        // Over the window that asked for the print, unless the program named one.
        QPrintDialog dialog(printer.get(), parent ? parent : QApplication::activeWindow());
        dialog.setWindowTitle("Print");
        if (dialog.exec() != QDialog::Accepted) {
            reset();
            return false;
        }
    }
    name = printer->outputFormat() == QPrinter::PdfFormat
               ? "the file " + printer->outputFileName().toStdString()
               : "the printer " + printer->printerName().toStdString();
    painter = std::make_unique<QPainter>();
    if (!painter->begin(printer.get())) {
        failed = true;
        return true;
    }
    setFont("Arial", 12);
    return true;
}

void QtPrinter::setFont(std::string_view face, double points, bool bold) {
    QFont chosen(familyFor(face));
    chosen.setPointSizeF(points > 0 ? points : 12);
    chosen.setBold(bold);
    const auto at = std::find(fonts.begin(), fonts.end(), chosen);
    font = static_cast<int>(at - fonts.begin());
    if (at == fonts.end()) fonts.push_back(chosen);
}

void QtPrinter::print(std::string_view text) {
    if (!painter || !painter->isActive() || font < 0) return;
    // CR LF (or a lone CR or LF) starts a new line; the print itself ends the last one.
    QString all = qs(text);
    all.replace("\r\n", "\n");
    all.replace('\r', '\n');
    for (const QString& line : all.split('\n')) items.push_back({font, line, std::nullopt});
}

void QtPrinter::printImage(const PrintImage& image) {
    if (!painter || !painter->isActive() || image.width <= 0 || image.height <= 0) return;
    if (image.argb.size() < std::size_t(image.width) * std::size_t(image.height)) return;
    items.push_back({font, {}, image});
}

void QtPrinter::fitToPage(QFont& chosen, int index) const {
    const double room = printer->pageLayout().paintRectPixels(printer->resolution()).width();
    auto widest = [&] {
        const QFontMetricsF metrics(chosen, printer.get());
        double width = 0;
        for (const Item& item : items)
            if (!item.image && item.font == index)
                width = std::max(width, layLine(metrics, item.line, [](double, const QString&) {}));
        return width;
    };
    const double wide = widest();
    if (wide <= room) return;
    // Every advance grows with the size: from the size in proportion, down a tenth of a point at a time
    // until the widest line fits.
    for (int tenths = static_cast<int>(std::floor(chosen.pointSizeF() * room / wide * 10)); tenths >= 10;
         --tenths) {
        chosen.setPointSizeF(tenths / 10.0);
        if (widest() <= room) return;
    }
}

void QtPrinter::newPageIfFull(double lineHeight) {
    const double foot = printer->pageLayout().paintRectPixels(printer->resolution()).height();
    if (pageUsed && y + lineHeight > foot) {
        printer->newPage();
        y = 0;
    }
}

void QtPrinter::printLine(const QFontMetricsF& metrics, const QString& line) {
    newPageIfFull(metrics.height());
    layLine(metrics, line, [&](double x, const QString& piece) {
        painter->drawText(QPointF(x, y + metrics.ascent()), piece);
    });
    y += metrics.lineSpacing();
    pageUsed = true;
}

void QtPrinter::printPicture(const PrintImage& image) {
    if (pageUsed) printer->newPage();
    const QRectF page = printer->pageLayout().paintRectPixels(printer->resolution());
    const QImage picture(reinterpret_cast<const uchar*>(image.argb.data()), image.width, image.height,
                         image.width * 4, QImage::Format_ARGB32);
    // To the page width; a picture taller than the page is made to fit its height.
    double scale = page.width() / image.width;
    if (image.height * scale > page.height()) scale = page.height() / image.height;
    painter->setRenderHint(QPainter::SmoothPixmapTransform);
    painter->drawImage(QRectF(0, 0, image.width * scale, image.height * scale), picture);
    pageUsed = true;
    y = page.height();  // text after a picture starts on a page of its own
}

void QtPrinter::layOut() {
    std::vector<QFont> fitted = fonts;
    std::vector<QFontMetricsF> metrics;
    for (std::size_t i = 0; i < fitted.size(); ++i) {
        fitToPage(fitted[i], static_cast<int>(i));
        metrics.emplace_back(fitted[i], printer.get());
    }
    int inUse = -1;
    for (const Item& item : items) {
        if (item.image) {
            printPicture(*item.image);
            continue;
        }
        if (item.font != inUse) painter->setFont(fitted[std::size_t(inUse = item.font)]);
        printLine(metrics[std::size_t(item.font)], item.line);
    }
}

Status QtPrinter::end(bool success) {
    if (!printer) return Status::failure("No document was begun.");
    const bool pdf = printer->outputFormat() == QPrinter::PdfFormat;
    const QString file = printer->outputFileName();
    if (failed) {
        reset();
        return Status::failure(name + " could not be opened for printing.");
    }
    if (!success) {
        printer->abort();
        if (painter->isActive()) painter->end();
        if (pdf) QFile::remove(file);
        reset();
        return {};
    }
    layOut();
    const bool ended = painter->end();
    const bool error =
        printer->printerState() == QPrinter::Error || printer->printerState() == QPrinter::Aborted;
    reset();
    if (!ended || error || (pdf && !QFile::exists(file)))
        return Status::failure(name + " did not take the document.");
    return {};
}

std::string QtPrinter::printerName() const {
    return name;
}

}  // namespace pelvane
