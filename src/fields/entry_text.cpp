#include "fields/entry_text.h"

#include <cmath>
#include <cstdlib>

#include "platform/codec.h"

namespace pelvane {
namespace {

bool isDigit(char c) {
    return c >= '0' && c <= '9';
}

// Reads a number at the start of s (no blanks); the count of characters it took, 0 for none.
std::size_t scanNumber(std::string_view s, std::string& out) {
    std::size_t i = 0;
    out.clear();
    if (i < s.size() && (s[i] == '+' || s[i] == '-')) out += s[i++];
    std::size_t digits = 0;
    while (i < s.size() && isDigit(s[i])) out += s[i++], ++digits;
    if (i < s.size() && s[i] == '.') {
        out += s[i++];
        while (i < s.size() && isDigit(s[i])) out += s[i++], ++digits;
    }
    if (digits == 0) return 0;
    // An exponent counts only when digits follow it.
    if (i < s.size() && (s[i] == 'e' || s[i] == 'E' || s[i] == 'd' || s[i] == 'D')) {
        std::size_t j = i + 1;
        std::string exp = "e";
        if (j < s.size() && (s[j] == '+' || s[j] == '-')) exp += s[j++];
        std::size_t expDigits = 0;
        while (j < s.size() && isDigit(s[j])) exp += s[j++], ++expDigits;
        if (expDigits > 0) {
            out += exp;
            i = j;
        }
    }
    return i;
}

double toDouble(const std::string& number) {
    double v = std::strtod(number.c_str(), nullptr);
    // An exponent beyond the range of a double is no number a box can hold.
    return std::isfinite(v) ? v : 0.0;
}

bool isBlank(char c) {
    return c == ' ' || c == '\t';
}

}  // namespace

std::optional<double> numericEntry(std::string_view text) {
    while (!text.empty() && isBlank(text.front())) text.remove_prefix(1);
    while (!text.empty() && isBlank(text.back())) text.remove_suffix(1);
    std::string number;
    std::size_t used = scanNumber(text, number);
    if (used == 0 || used != text.size()) return std::nullopt;
    double v = std::strtod(number.c_str(), nullptr);
    if (!std::isfinite(v)) return std::nullopt;
    return v;
}

double leadingValue(std::string_view text) {
    std::string packed;
    for (char c : text)
        if (!isBlank(c) && c != '\n' && c != '\r') packed += c;
    std::string number;
    if (scanNumber(packed, number) == 0) return 0.0;
    return toDouble(number);
}

std::string trimBlanks(std::string_view text) {
    while (!text.empty() && text.front() == ' ') text.remove_prefix(1);
    while (!text.empty() && text.back() == ' ') text.remove_suffix(1);
    return std::string(text);
}

std::string upperLatin1(std::string_view utf8) {
    std::string raw = codec::utf8ToLatin1(utf8);
    for (char& ch : raw) {
        auto c = static_cast<unsigned char>(ch);
        if (c >= 'a' && c <= 'z') ch = static_cast<char>(c - 32);
        // à..þ but ÷: their capitals lie 32 below; ß and ÿ have none in Latin-1.
        else if (c >= 0xE0 && c <= 0xFE && c != 0xF7)
            ch = static_cast<char>(c - 32);
    }
    return codec::latin1ToUtf8(raw);
}

}  // namespace pelvane
