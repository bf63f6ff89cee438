#pragma once
// How the field screens read what was typed into a box: whether the text is a number at all, the
// number a text begins with, and the small text helpers of field IDs.

#include <optional>
#include <string>
#include <string_view>

namespace pelvane {

// The number a whole text reads as: optional blanks, an optional sign, digits with at most one point
// (at least one digit), an optional exponent (E or D, optional sign, digits), optional blanks. Nothing
// for any other text: empty, "12a", "1.2.3", "1,5", "inf".
std::optional<double> numericEntry(std::string_view text);
inline bool isNumericEntry(std::string_view text) {
    return numericEntry(text).has_value();
}

// The number a text begins with, read as far as it goes (blanks anywhere are skipped, as the classic
// Val does); 0 when it begins with none. "12.5 in" gives 12.5, "x" gives 0, "" gives 0.
double leadingValue(std::string_view text);

// The text without leading and trailing blanks.
std::string trimBlanks(std::string_view text);
// Upper case of a UTF-8 text whose letters are Latin-1 (accented letters too); others stay.
std::string upperLatin1(std::string_view utf8);

}  // namespace pelvane
