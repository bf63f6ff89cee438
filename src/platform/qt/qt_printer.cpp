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
#include <cmath>

namespace pelvane {

namespace {

QString qs(std::string_view s) {
    return QString::fromUtf8(s.data(), static_cast<qsizetype>(s.size()));
}

// The first of the families that is installed, else the style's default.
QString installed(std::initializer_list<const char*> families, QFont::StyleHint hint) {
    const QStringList have = QFontDatabase::families();
    for (const char* f : families)
        if (have.contains(QString::fromLatin1(f), Qt::CaseInsensitive)) return QString::fromLatin1(f);
    QFont font;
    font.setStyleHint(hint);
    return font.defaultFamily();
}

}  // namespace

QtPrinter::QtPrinter(QWidget* dialogParent) : parent(dialogParent) {}

QtPrinter::~QtPrinter() {
    if (painter && painter->isActive()) painter->end();
}

QString QtPrinter::familyFor(std::string_view face) {
    const QString f = qs(face).trimmed();
    if (f.compare("Courier New", Qt::CaseInsensitive) == 0 || f.compare("Courier", Qt::CaseInsensitive) == 0)
        return QFontDatabase::systemFont(QFontDatabase::FixedFont).family();
    if (f.compare("Times Roman", Qt::CaseInsensitive) == 0 ||
        f.compare("Times New Roman", Qt::CaseInsensitive) == 0 ||
        f.compare("Rockwell", Qt::CaseInsensitive) == 0)
        return installed({"Liberation Serif", "DejaVu Serif", "Times New Roman"}, QFont::Serif);
    if (f.compare("Arial", Qt::CaseInsensitive) == 0 || f.isEmpty())
        return installed({"Liberation Sans", "DejaVu Sans", "Arial"}, QFont::SansSerif);
    return f;
}

void QtPrinter::reset() {
    painter.reset();
    printer.reset();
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
    font = QFont(familyFor(face));
    font.setPointSizeF(points > 0 ? points : 12);
    font.setBold(bold);
    if (painter && painter->isActive()) painter->setFont(font);
}

void QtPrinter::newPageIfFull(double lineHeight) {
    const double foot = printer->pageLayout().paintRectPixels(printer->resolution()).height();
    if (pageUsed && y + lineHeight > foot) {
        printer->newPage();
        y = 0;
    }
}

void QtPrinter::printLine(const QString& line) {
    const QFontMetricsF metrics(font, printer.get());
    newPageIfFull(metrics.height());
    const double stop = 8 * metrics.averageCharWidth();
    double x = 0;
    const QStringList pieces = line.split('\t');
    for (qsizetype i = 0; i < pieces.size(); ++i) {
        if (i > 0) x = (std::floor(x / stop + 1e-9) + 1) * stop;  // to the next tab stop
        if (!pieces[i].isEmpty()) {
            painter->drawText(QPointF(x, y + metrics.ascent()), pieces[i]);
            x += metrics.horizontalAdvance(pieces[i]);
        }
    }
    y += metrics.lineSpacing();
    pageUsed = true;
}

void QtPrinter::print(std::string_view text) {
    if (!painter || !painter->isActive()) return;
    // CR LF (or a lone CR or LF) starts a new line; the print itself ends the last one.
    QString all = qs(text);
    all.replace("\r\n", "\n");
    all.replace('\r', '\n');
    for (const QString& line : all.split('\n')) printLine(line);
}

void QtPrinter::printImage(const PrintImage& image) {
    if (!painter || !painter->isActive() || image.width <= 0 || image.height <= 0) return;
    if (image.argb.size() < std::size_t(image.width) * std::size_t(image.height)) return;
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
