#pragma once
// The small text helpers of field IDs. (Numbers typed into boxes are read by core/numeric.h.)

#include <string>
#include <string_view>

namespace pelvane {

// The text without leading and trailing blanks.
std::string trimBlanks(std::string_view text);
// Upper case of a UTF-8 text whose letters are Latin-1 (accented letters too); others stay.
std::string upperLatin1(std::string_view utf8);

}  // namespace pelvane
