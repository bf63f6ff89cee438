#include "fields/entry_text.h"

#include <gtest/gtest.h>

namespace pelvane {
namespace {

TEST(EntryText, WhatReadsAsANumber) {
    struct Case {
        const char* text;
        std::optional<double> value;
    } cases[] = {
        {"12", 12},    {" 12 ", 12},     {"-3.5", -3.5}, {"+4", 4},    {".5", 0.5}, {"5.", 5},
        {"1e3", 1000}, {"2.5E-1", 0.25}, {"1d2", 100},   {"", {}},     {" ", {}},   {".", {}},
        {"-", {}},     {"12a", {}},      {"1.2.3", {}},  {"1,5", {}},  {"inf", {}}, {"nan", {}},
        {"1e", {}},    {"1e999", {}},    {"- 5", {}},    {"0x10", {}},
    };
    for (const Case& c : cases) EXPECT_EQ(numericEntry(c.text), c.value) << '"' << c.text << '"';
}

TEST(EntryText, TheNumberATextBeginsWith) {
    struct Case {
        const char* text;
        double value;
    } cases[] = {
        {"12.5 in", 12.5}, {"x", 0},      {"", 0},    {" 1 2", 12},
        {"-.75", -0.75},   {"3e2x", 300}, {"3ex", 3}, {"1e999", 0},
    };
    for (const Case& c : cases) EXPECT_EQ(leadingValue(c.text), c.value) << '"' << c.text << '"';
}

TEST(EntryText, TrimAndUpperCaseOfLatin1Letters) {
    EXPECT_EQ(trimBlanks("  a b  "), "a b");
    EXPECT_EQ(trimBlanks("   "), "");
    EXPECT_EQ(upperLatin1("champ été ÿ ß ÷ 7"), "CHAMP ÉTÉ ÿ ß ÷ 7");
}

}  // namespace
}  // namespace pelvane
