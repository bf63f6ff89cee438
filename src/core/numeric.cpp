#include "core/numeric.h"

#include <cctype>
#include <charconv>
#include <cmath>
#include <limits>

namespace pelvane {
namespace {

double roundHalfEven(double x) {
    double r = std::floor(x);
    double diff = x - r;
    if (diff > 0.5) return r + 1;
    if (diff < 0.5) return r;
    return std::fmod(r, 2.0) == 0 ? r : r + 1;
}

template <class T>
T saturatingRound(double x) {
    if (std::isnan(x)) return 0;
    double r = roundHalfEven(x);
    if (r <= static_cast<double>(std::numeric_limits<T>::min())) return std::numeric_limits<T>::min();
    if (r >= static_cast<double>(std::numeric_limits<T>::max())) return std::numeric_limits<T>::max();
    return static_cast<T>(r);
}

// Shortest text of a real with the given significant digits, in the classic form: "E" exponents, no 0
// before the point of a value between -1 and 1.
std::string realText(double x, int digits) {
    if (x == 0 || std::isnan(x)) return "0";
    if (std::isinf(x)) return x < 0 ? "-1.#INF" : "1.#INF";
    char buf[64];
    auto res = std::to_chars(buf, buf + sizeof buf, x, std::chars_format::general, digits);
    std::string s(buf, res.ptr);
    for (char& c : s)
        if (c == 'e') c = 'E';
    if (s.rfind("0.", 0) == 0) s.erase(0, 1);
    if (s.rfind("-0.", 0) == 0) s.erase(1, 1);
    return s;
}

// The digits, point and exponent of a number at the start of s; its length, 0 when there is none.
std::size_t numberLength(std::string_view s) {
    std::size_t i = 0;
    if (i < s.size() && (s[i] == '+' || s[i] == '-')) ++i;
    std::size_t digits = 0;
    while (i < s.size() && std::isdigit(static_cast<unsigned char>(s[i]))) ++i, ++digits;
    if (i < s.size() && s[i] == '.') {
        ++i;
        while (i < s.size() && std::isdigit(static_cast<unsigned char>(s[i]))) ++i, ++digits;
    }
    if (digits == 0) return 0;
    std::size_t mantissa = i;
    // "D" is the classic double-precision exponent letter.
    if (i < s.size() && (s[i] == 'e' || s[i] == 'E' || s[i] == 'd' || s[i] == 'D')) {
        std::size_t j = i + 1;
        if (j < s.size() && (s[j] == '+' || s[j] == '-')) ++j;
        std::size_t expDigits = 0;
        while (j < s.size() && std::isdigit(static_cast<unsigned char>(s[j]))) ++j, ++expDigits;
        if (expDigits > 0) return j;
    }
    return mantissa;
}

// from_chars, not strtod: what a box reads as must not follow the user's locale.
std::optional<double> parsePrefix(std::string_view s, std::size_t len) {
    std::string num(s.substr(0, len));
    if (!num.empty() && num.front() == '+') num.erase(0, 1);
    for (char& c : num)
        if (c == 'd' || c == 'D') c = 'e';
    double v = 0;
    auto res = std::from_chars(num.data(), num.data() + num.size(), v);
    if (res.ec != std::errc() || !std::isfinite(v)) return std::nullopt;
    return v;
}

std::string_view trimBlanks(std::string_view s) {
    while (!s.empty() && (s.front() == ' ' || s.front() == '\t')) s.remove_prefix(1);
    while (!s.empty() && (s.back() == ' ' || s.back() == '\t')) s.remove_suffix(1);
    return s;
}

}  // namespace

std::int16_t toInt16(double x) {
    return saturatingRound<std::int16_t>(x);
}
std::int32_t toInt32(double x) {
    return saturatingRound<std::int32_t>(x);
}
double Int(double x) {
    return std::floor(x);
}
double Fix(double x) {
    return std::trunc(x);
}

std::string plainText(float x) {
    return realText(x, 7);
}
std::string plainText(double x) {
    return realText(x, 15);
}
std::string plainText(std::int64_t x) {
    return std::to_string(x);
}

std::string signedText(float x) {
    return (x < 0 ? "" : " ") + plainText(x);
}
std::string signedText(double x) {
    return (x < 0 ? "" : " ") + plainText(x);
}
std::string signedText(std::int64_t x) {
    return (x < 0 ? "" : " ") + plainText(x);
}

namespace {

// Lays x out by the mask from its first `significant` decimal digits.
std::string maskText(double x, int significant, std::string_view mask) {
    // Split the mask into literal prefix, the number pattern (zeros, "#" and one point) and literal suffix.
    std::size_t first = mask.find_first_of("0#.");
    if (first == std::string_view::npos) return std::string(mask);
    std::size_t last = mask.find_last_of("0#.");
    std::string_view pattern = mask.substr(first, last - first + 1);
    std::size_t point = pattern.find('.');
    std::string_view intPart = pattern.substr(0, point);
    std::string_view decPart =
        point == std::string_view::npos ? std::string_view{} : pattern.substr(point + 1);
    int minIntDigits = 0;
    for (char c : intPart)
        if (c == '0') ++minIntDigits;
    int decimals = static_cast<int>(decPart.size());

    if (!std::isfinite(x)) x = 0;
    bool negative = x < 0;
    // The number's own significant digits first (15 for a 64-bit real, 7 for a 32-bit one), as the
    // classic formatter does, then decimal rounding half away from zero on those digits, so that 2.675
    // gives 2.68.
    char buf[64];
    auto res =
        std::to_chars(buf, buf + sizeof buf, std::fabs(x), std::chars_format::scientific, significant - 1);
    std::string sci(buf, res.ptr);
    std::size_t e = sci.find('e');
    std::string digits = sci.substr(0, 1) + sci.substr(2, e - 2);
    int exponent = std::stoi(sci.substr(e + 1));
    // value = 0.digits x 10^(exponent + 1); keep exponent + 1 + decimals digits.
    int keep = exponent + 1 + decimals;
    std::string kept;
    if (keep < 0) {
        kept = "0";
    } else {
        kept = digits.substr(0, std::min<std::size_t>(keep, digits.size()));
        while (static_cast<int>(kept.size()) < keep) kept += '0';
        bool up = keep < static_cast<int>(digits.size()) && digits[keep] >= '5';
        if (up) {
            int i = static_cast<int>(kept.size()) - 1;
            while (i >= 0 && kept[i] == '9') kept[i--] = '0';
            if (i >= 0)
                ++kept[i];
            else
                kept.insert(kept.begin(), '1');
        }
        if (kept.empty()) kept = "0";
    }
    // kept holds the number in units of 10^-decimals.
    while (static_cast<int>(kept.size()) < decimals + 1) kept.insert(kept.begin(), '0');
    std::string whole = kept.substr(0, kept.size() - decimals);
    std::string frac = kept.substr(kept.size() - decimals);
    whole.erase(0, std::min(whole.find_first_not_of('0'), whole.size()));
    while (static_cast<int>(whole.size()) < minIntDigits) whole.insert(whole.begin(), '0');
    bool isZero =
        whole.find_first_not_of('0') == std::string::npos && frac.find_first_not_of('0') == std::string::npos;

    std::string out(mask.substr(0, first));
    if (negative && !isZero) out += '-';
    out += whole;
    if (point != std::string_view::npos) out += '.' + frac;
    out += mask.substr(last + 1);
    return out;
}

}  // namespace

std::string formatMask(double x, std::string_view mask) {
    return maskText(x, 15, mask);
}
std::string formatMask(float x, std::string_view mask) {
    return maskText(x, 7, mask);
}

double mmToInchesFloor(double mm) {
    return Int(mm / 0.254) / 100;
}
double mmToInchesHalfEven(double mm) {
    return roundHalfEven(mm / 0.254) / 100;
}

std::optional<double> readNumber(std::string_view text) {
    std::string_view s = trimBlanks(text);
    std::size_t len = numberLength(s);
    if (len == 0 || len != s.size()) return std::nullopt;
    return parsePrefix(s, len);
}

double leadingNumber(std::string_view text) {
    // As the classic Val: blanks anywhere in the text are skipped.
    std::string packed;
    for (char c : text)
        if (c != ' ' && c != '\t' && c != '\r' && c != '\n') packed += c;
    std::size_t len = numberLength(packed);
    if (len == 0) return 0;
    return parsePrefix(packed, len).value_or(0);
}

}  // namespace pelvane
