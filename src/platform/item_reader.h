#pragma once
// The classic item reader of the text data files: items are separated by commas or line ends, blanks
// around an item are dropped, a quoted item runs to its closing quote, blank lines before an item are
// skipped, and a whole line can be taken (blank ones too).

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

namespace pelvane {

class ItemReader {
public:
    explicit ItemReader(std::string text) : buf(std::move(text)) {}

    // True when nothing is left to read.
    bool atEnd() const { return pos >= buf.size(); }
    // The next item as text, or nothing at the end of the text.
    std::optional<std::string> item();
    // The next item as a number; nothing at the end or when the item is not a number.
    std::optional<double> number();
    // The rest of the current line, without its line end.
    std::optional<std::string> line();

private:
    void skipBlanks();
    void skipBlankLines();
    void skipSeparator();
    std::string buf;
    std::size_t pos = 0;
};

}  // namespace pelvane
