#include "platform/item_reader.h"

#include <gtest/gtest.h>

namespace pelvane {
namespace {

// Every item up to the end.
std::vector<std::string> allItems(std::string text) {
    ItemReader in(std::move(text));
    std::vector<std::string> items;
    while (auto item = in.item()) items.push_back(*item);
    return items;
}

using V = std::vector<std::string>;

TEST(ItemReader, Items) {
    EXPECT_EQ(allItems("3,0\n\"A\",\"B\",\"C\"\n"), (V{"3", "0", "A", "B", "C"}));
    // Blanks around an item go; blanks inside a quoted item stay, and so do its commas.
    EXPECT_EQ(allItems("  12 ,\t abc  , \" x, y \" ,z\n"), (V{"12", "abc", " x, y ", "z"}));
    // CR LF, a lone LF and a lone CR all end a line; an empty item between commas is an item.
    EXPECT_EQ(allItems("a,b\r\nc\nd\re"), (V{"a", "b", "c", "d", "e"}));
    EXPECT_EQ(allItems("1,,3"), (V{"1", "", "3"}));
    // Whatever follows a closing quote up to the separator is dropped; an unclosed quote runs to the end.
    EXPECT_EQ(allItems("\"GREELEY\"xx,2"), (V{"GREELEY", "2"}));
    EXPECT_EQ(allItems("\"open, end"), (V{"open, end"}));
    EXPECT_EQ(allItems(""), V{});
    EXPECT_EQ(allItems("   "), V{});
}

TEST(ItemReader, AtEnd) {
    ItemReader in("1, 2 \r\n");
    EXPECT_FALSE(in.atEnd());
    EXPECT_EQ(in.item(), "1");
    EXPECT_FALSE(in.atEnd());
    EXPECT_EQ(in.item(), "2");
    EXPECT_TRUE(in.atEnd());  // the line end after the last item is taken with it
    EXPECT_FALSE(in.item());
    EXPECT_FALSE(in.number());
    EXPECT_FALSE(in.line());
    EXPECT_TRUE(ItemReader("").atEnd());
}

TEST(ItemReader, Numbers) {
    ItemReader in("3, -2.5, 1E3 ,+4,.5,,12x,\"7\",abc, 1e999,-,0.0001\n8");
    EXPECT_EQ(in.number(), 3);
    EXPECT_EQ(in.number(), -2.5);
    EXPECT_EQ(in.number(), 1000);
    EXPECT_EQ(in.number(), 4);
    EXPECT_EQ(in.number(), 0.5);
    EXPECT_EQ(in.number(), 0);  // an empty item reads as zero
    EXPECT_FALSE(in.number());  // "12x"
    EXPECT_EQ(in.number(), 7);
    EXPECT_FALSE(in.number());  // "abc"
    EXPECT_FALSE(in.number());  // out of range
    EXPECT_FALSE(in.number());  // a sign alone
    EXPECT_EQ(in.number(), 0.0001);
    // A bad number is consumed like any item, so reading goes on after it.
    EXPECT_EQ(in.number(), 8);
    EXPECT_TRUE(in.atEnd());
}

TEST(ItemReader, BlankLinesBeforeAnItemAreSkipped) {
    // Empty lines and lines of blanks, in any line-end style, at the start and between items.
    EXPECT_EQ(allItems("\r\n1,2\r\n\r\n3\n\n  \t\n4\r\r5\r\n \r\n"), (V{"1", "2", "3", "4", "5"}));
    // An empty item between commas, or after a comma at a line's end, is still an item.
    EXPECT_EQ(allItems("1,\n\n2"), (V{"1", "", "2"}));
    ItemReader in("7\r\n\r\n8\r\n");
    EXPECT_EQ(in.number(), 7);
    EXPECT_EQ(in.number(), 8) << "not the empty item that reads as zero";
    EXPECT_TRUE(in.atEnd());
}

TEST(ItemReader, Lines) {
    ItemReader in("3,0\r\nwhole line, with \"quotes\"\r\n\nlast");
    EXPECT_EQ(in.number(), 3);
    EXPECT_EQ(in.number(), 0);
    EXPECT_EQ(in.line(), "whole line, with \"quotes\"");
    EXPECT_EQ(in.line(), "");
    EXPECT_EQ(in.line(), "last");
    EXPECT_TRUE(in.atEnd());
    EXPECT_FALSE(in.line());

    // The rest of a line after an item and its comma.
    ItemReader mid("a, rest of it\nnext\n");
    EXPECT_EQ(mid.item(), "a");
    EXPECT_EQ(mid.line(), " rest of it");  // as it stands, blanks and all
    EXPECT_EQ(mid.line(), "next");
    EXPECT_TRUE(mid.atEnd());
}

}  // namespace
}  // namespace pelvane
