#pragma once
// The printer on QtPrintSupport. begin() opens the standard print dialog with the default printer
// chosen, or Qt's "Print to File (PDF)" when the machine has no printer. Texts are laid out line by
// line by the font's metrics, with tab stops every 8 average character widths; a line past the foot
// of the page starts a new page. The classic faces map to installed ones: "Courier New" to the
// system's fixed-pitch face, "Times Roman" and "Rockwell" to a serif face.

#include <QFont>
#include <QString>
#include <memory>

#include "platform/printer.h"

class QPainter;
class QPrinter;
class QWidget;

namespace pelvane {

class QtPrinter : public Printer {
public:
    explicit QtPrinter(QWidget* dialogParent = nullptr);
    ~QtPrinter() override;

    // From now on every document goes straight into this PDF file, without a dialog (an empty path
    // brings the dialog back).
    void printToPdf(std::string path) { pdfPath = std::move(path); }

    bool begin(std::string_view documentName) override;
    void setFont(std::string_view face, double points, bool bold = false) override;
    void print(std::string_view text) override;
    void printImage(const PrintImage& image) override;
    Status end(bool success = true) override;
    std::string printerName() const override;

    // The installed family a classic face is printed in.
    static QString familyFor(std::string_view face);

private:
    void printLine(const QString& line);
    void newPageIfFull(double lineHeight);
    void reset();

    QWidget* parent;
    std::string pdfPath;
    std::unique_ptr<QPrinter> printer;
    std::unique_ptr<QPainter> painter;
    QFont font;
    double y = 0;           // top of the next line, in device pixels from the top of the printable area
    bool pageUsed = false;  // something was printed on the current page
    bool failed = false;    // the printer could not be opened
    std::string name;
};

}  // namespace pelvane
