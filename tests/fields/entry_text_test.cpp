#include "fields/entry_text.h"

#include <gtest/gtest.h>

namespace pelvane {
namespace {

TEST(EntryText, TrimAndUpperCaseOfLatin1Letters) {
    EXPECT_EQ(trimBlanks("  a b  "), "a b");
    EXPECT_EQ(trimBlanks("   "), "");
    EXPECT_EQ(upperLatin1("champ été ÿ ß ÷ 7"), "CHAMP ÉTÉ ÿ ß ÷ 7");
}

}  // namespace
}  // namespace pelvane
