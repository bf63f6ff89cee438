#include "platform/item_reader.h"

#include <charconv>
#include <cmath>

namespace pelvane {

void ItemReader::skipBlanks() {
    while (pos < buf.size() && (buf[pos] == ' ' || buf[pos] == '\t')) ++pos;
}

// After an item: blanks, then one comma or one line end (CR LF, CR or LF).
void ItemReader::skipSeparator() {
    skipBlanks();
    if (pos >= buf.size()) return;
    if (buf[pos] == ',') {
        ++pos;
    } else if (buf[pos] == '\r') {
        ++pos;
        if (pos < buf.size() && buf[pos] == '\n') ++pos;
    } else if (buf[pos] == '\n') {
        ++pos;
    }
}

// Lines holding nothing but blanks, when the next item would start one: they separate no items, and
// reading one as an empty item would shift every later item of the file by one.
void ItemReader::skipBlankLines() {
    while (pos < buf.size() && (pos == 0 || buf[pos - 1] == '\n' || buf[pos - 1] == '\r')) {
        std::size_t end = pos;
        while (end < buf.size() && (buf[end] == ' ' || buf[end] == '\t')) ++end;
        if (end >= buf.size() || (buf[end] != '\r' && buf[end] != '\n')) return;
        pos = end + 1;
        if (buf[end] == '\r' && pos < buf.size() && buf[pos] == '\n') ++pos;
    }
}

std::optional<std::string> ItemReader::item() {
    skipBlankLines();
    skipBlanks();
    if (atEnd()) return std::nullopt;
    std::string out;
    if (buf[pos] == '"') {
        ++pos;
        while (pos < buf.size() && buf[pos] != '"') out += buf[pos++];
        if (pos < buf.size()) ++pos;
        // Anything between the closing quote and the separator is dropped.
        while (pos < buf.size() && buf[pos] != ',' && buf[pos] != '\r' && buf[pos] != '\n') ++pos;
    } else {
        while (pos < buf.size() && buf[pos] != ',' && buf[pos] != '\r' && buf[pos] != '\n') out += buf[pos++];
        while (!out.empty() && (out.back() == ' ' || out.back() == '\t')) out.pop_back();
    }
    skipSeparator();
    return out;
}

std::optional<double> ItemReader::number() {
    auto text = item();
    if (!text) return std::nullopt;
    if (text->empty()) return 0.0;  // an empty item reads as zero
    // from_chars, not strtod: the reading must not follow the user's locale.
    const char* begin = text->data();
    const char* end = begin + text->size();
    if (*begin == '+') ++begin;
    double value = 0;
    auto [stop, ec] = std::from_chars(begin, end, value);
    if (ec != std::errc() || stop != end || !std::isfinite(value)) return std::nullopt;
    return value;
}

std::optional<std::string> ItemReader::line() {
    if (atEnd()) return std::nullopt;
    std::string out;
    while (pos < buf.size() && buf[pos] != '\r' && buf[pos] != '\n') out += buf[pos++];
    if (pos < buf.size() && buf[pos] == '\r') ++pos;
    if (pos < buf.size() && buf[pos] == '\n') ++pos;
    return out;
}

}  // namespace pelvane
