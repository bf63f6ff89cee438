#pragma once
// What a test reads back from a PDF file that a report was printed to: its text as poppler's pdftotext
// lays it out, and every word with its box, in points from the top left of its page.

#include <QPageSize>
#include <QRectF>
#include <filesystem>
#include <string>
#include <vector>

namespace pelvane::test {

// The text of the file (pdftotext with the given options); empty when the tool is missing.
std::string pdfText(const std::filesystem::path& pdf, const char* options = "-layout");

struct PdfWord {
    double xMin = 0, yMin = 0, xMax = 0, yMax = 0;
    std::string text;
};
// The words that stand on one line, left to right.
struct PdfLine {
    std::vector<PdfWord> words;
    std::string text() const;  // the words joined by single blanks
};
struct PdfPage {
    double width = 0, height = 0;
    std::vector<PdfWord> words;  // in the order pdftotext reads them
    // The words grouped by the line they stand on, top to bottom.
    std::vector<PdfLine> lines() const;
};
// The pages of the file with their words (pdftotext -bbox); none when the tool is missing.
std::vector<PdfPage> pdfPages(const std::filesystem::path& pdf);

// The printable area of a page in points, as the print dialog first offers it: Qt's default margins.
QRectF printableArea(QPageSize::PageSizeId page);

}  // namespace pelvane::test
