#pragma once
// The printer on QtPrintSupport. begin() opens the standard print dialog with the default printer
// chosen, or Qt's "Print to File (PDF)" when the machine has no printer. A document's texts are kept
// until it ends and then laid out line by line by the font's metrics, with tab stops every 8 character
// cells; a line past the foot of the page starts a new page. Where a font's widest line is wider than
// the printable area of the chosen page, every line of that font is printed at the largest size of the
// face that fits, so that its columns stay aligned. The classic faces map to installed ones: "Courier
// New" to Liberation Mono (its metrics), else DejaVu Sans Mono, else the system's fixed face; "Times
// Roman" and "Rockwell" to a serif face.

#include <QFont>
#include <QPageSize>
#include <QString>
#include <memory>
#include <optional>
#include <vector>

#include "platform/printer.h"

class QFontMetricsF;
class QPainter;
class QPrinter;
class QWidget;

namespace pelvane {

class QtPrinter : public Printer {
public:
    explicit QtPrinter(QWidget* dialogParent = nullptr);
    ~QtPrinter() override;

    // From now on every document goes straight into this PDF file on pages of the given size, without
    // a dialog (an empty path brings the dialog back).
    void printToPdf(std::string path, QPageSize::PageSizeId page = QPageSize::A4) {
        pdfPath = std::move(path);
        pdfPage = page;
    }

    bool begin(std::string_view documentName) override;
    void setFont(std::string_view face, double points, bool bold = false) override;
    void print(std::string_view text) override;
    void printImage(const PrintImage& image) override;
    Status end(bool success = true) override;
    std::string printerName() const override;

    // The installed family a classic face is printed in.
    static QString familyFor(std::string_view face);

private:
    // A printed line in one of the document's fonts, or a window's picture.
    struct Item {
        int font = 0;
        QString line;
        std::optional<PrintImage> image;
    };
    void layOut();
    void fitToPage(QFont& font, int index) const;
    void printLine(const QFontMetricsF& metrics, const QString& line);
    void printPicture(const PrintImage& image);
    void newPageIfFull(double lineHeight);
    void reset();

    QWidget* parent;
    std::string pdfPath;
    QPageSize::PageSizeId pdfPage = QPageSize::A4;
    std::unique_ptr<QPrinter> printer;
    std::unique_ptr<QPainter> painter;
    std::vector<QFont> fonts;  // every font the document set, each once
    int font = -1;             // the one that texts are printed in now
    std::vector<Item> items;
    double y = 0;           // top of the next line, in device pixels from the top of the printable area
    bool pageUsed = false;  // something was printed on the current page
    bool failed = false;    // the printer could not be opened
    std::string name;
};

}  // namespace pelvane
