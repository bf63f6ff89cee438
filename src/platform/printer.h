#pragma once
// Printing. Reports are built as lines by the model and handed to this seam; windows print their own
// image through it. The program's implementation asks for a printer with the standard print dialog (a
// PDF file when the machine has no printer); tests record every operation.

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "platform/result.h"

namespace pelvane {

// A window's picture, 0xAARRGGBB pixels row by row from the top left.
struct PrintImage {
    int width = 0;
    int height = 0;
    std::vector<std::uint32_t> argb;
};

class Printer {
public:
    virtual ~Printer() = default;
    // Starts a document. False when the person cancelled the print dialog: nothing is printed and the
    // caller shows no message.
    virtual bool begin(std::string_view documentName) = 0;
    // The font of the texts that follow, by face ("Courier New", "Times Roman", "Arial", ...) and size
    // in points. A face the machine lacks is replaced by the nearest installed one.
    virtual void setFont(std::string_view face, double points, bool bold = false) = 0;
    // Prints a text (UTF-8) and ends its line. CR LF inside the text start new lines; tabs move to the
    // next stop (every 8 character cells of the current font). A line past the page's foot continues on
    // a new page. Every line lies inside the printable area of the page: where the widest line of a
    // font is wider, all the lines of that font print at the largest size of its face that fits.
    virtual void print(std::string_view text) = 0;
    // Prints a window's picture scaled to the page width, on a page of its own.
    virtual void printImage(const PrintImage& image) = 0;
    // Ends the document: success sends it to the printer, failure abandons it. A failure of the printer
    // itself comes back as a Status that names it.
    virtual Status end(bool success = true) = 0;
    // The name of the printer chosen at begin, for messages.
    virtual std::string printerName() const = 0;
};

}  // namespace pelvane
