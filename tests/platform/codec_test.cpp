#include "platform/codec.h"

#include <gtest/gtest.h>

#include <vector>

namespace pelvane::codec {
namespace {

using B = std::vector<std::uint8_t>;

TEST(Codec, PutsEveryWidthLittleEndianAtItsOffset) {
    B b(19, 0xAA);
    putU16(b, 1, 0x1234);
    putI16(b, 3, -2);
    putU32(b, 5, 0x12345678u);
    putI32(b, 9, -2);
    putF32(b, 13, -2.5f);
    // The bytes around each member stay as they were.
    B want = {0xAA, 0x34, 0x12, 0xFE, 0xFF, 0x78, 0x56, 0x34, 0x12, 0xFE,
              0xFF, 0xFF, 0xFF, 0x00, 0x00, 0x20, 0xC0, 0xAA, 0xAA};
    EXPECT_EQ(b, want);
    putF32(b, 15, 1.0f);
    putI16(b, 0, 32767);
    EXPECT_EQ(b[0], 0xFF);
    EXPECT_EQ(b[1], 0x7F);
    EXPECT_EQ(B(b.begin() + 15, b.end()), (B{0x00, 0x00, 0x80, 0x3F}));
}

TEST(Codec, GetsEveryWidthFromHandBuiltBytes) {
    const B b = {0x34, 0x12, 0x00, 0x80, 0xFF, 0xFF, 0x78, 0x56, 0x34, 0x12, 0xFF,
                 0xFF, 0xFF, 0xFF, 0x00, 0x00, 0x20, 0xC0, 0x00, 0x00, 0x80, 0x3F};
    EXPECT_EQ(getU16(b, 0), 0x1234);
    EXPECT_EQ(getI16(b, 2), -32768);
    EXPECT_EQ(getU16(b, 4), 0xFFFF);
    EXPECT_EQ(getI16(b, 4), -1);
    EXPECT_EQ(getU32(b, 6), 0x12345678u);
    EXPECT_EQ(getI32(b, 6), 0x12345678);
    EXPECT_EQ(getU32(b, 10), 0xFFFFFFFFu);
    EXPECT_EQ(getI32(b, 10), -1);
    EXPECT_EQ(getF32(b, 14), -2.5f);
    EXPECT_EQ(getF32(b, 18), 1.0f);
    // A day number as "stat.dat" holds it: 732619 = 0x000B2DCB.
    const B day = {0xCB, 0x2D, 0x0B, 0x00};
    EXPECT_EQ(getI32(day, 0), 732619);
}

TEST(Codec, FixedTextIsBlankPaddedButAFreshOneIsZero) {
    FixedText<10> fresh;
    EXPECT_TRUE(fresh.isZero());
    EXPECT_EQ(fresh.trimmed(), "");
    B bytes(12, 0xAA);
    fresh.put(bytes, 1);
    EXPECT_EQ(bytes, (B{0xAA, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0xAA}));

    auto id = FixedText<10>::of("N7");
    EXPECT_FALSE(id.isZero());
    id.put(bytes, 1);
    EXPECT_EQ(bytes, (B{0xAA, 'N', '7', ' ', ' ', ' ', ' ', ' ', ' ', ' ', ' ', 0xAA}));
    EXPECT_EQ(id.text(), "N7        ");
    EXPECT_EQ(id.trimmed(), "N7");

    // Too long: cut to the width. Empty: all blanks, which is not a zero record.
    EXPECT_EQ(FixedText<4>::of("ALFALFA").text(), "ALFA");
    EXPECT_EQ(FixedText<4>::of("").text(), "    ");
    EXPECT_FALSE(FixedText<4>::of("").isZero());

    // Read back from bytes: blanks and zero bytes both trim away, leading blanks too.
    const B raw = {' ', 'A', ' ', 'B', 0, 0};
    auto t = FixedText<6>::get(raw, 0);
    EXPECT_EQ(t.trimmed(), "A B");
    EXPECT_EQ(t.text(), std::string(" A B\0\0", 6));
}

TEST(Codec, Latin1AndUtf8) {
    EXPECT_EQ(latin1ToUtf8("M\xFCller \xE9t\xE9"), "M\xC3\xBCller \xC3\xA9t\xC3\xA9");
    EXPECT_EQ(latin1ToUtf8("\xFF\x80"), "\xC3\xBF\xC2\x80");
    EXPECT_EQ(utf8ToLatin1("M\xC3\xBCller"), "M\xFCller");
    EXPECT_EQ(utf8ToLatin1("\xC3\xBF"), "\xFF");
    // Outside Latin-1 or broken: one "?" per character, and the text after it survives.
    EXPECT_EQ(utf8ToLatin1("5\xE2\x82\xAC"), "5?");              // euro sign
    EXPECT_EQ(utf8ToLatin1("\xF0\x9F\x8C\xBD corn"), "? corn");  // four-byte character
    EXPECT_EQ(utf8ToLatin1("a\xC3"), "a?");                      // cut off at the end
    EXPECT_EQ(utf8ToLatin1("\xC3(x"), "?(x");                    // no continuation byte
    EXPECT_EQ(utf8ToLatin1("\xA9x"), "?x");                      // a lone continuation byte
    // Over-long forms are not UTF-8: none may bring in a NUL or a letter the text never had.
    EXPECT_EQ(utf8ToLatin1("\xC0\x80"), "??");
    EXPECT_EQ(utf8ToLatin1("\xC1\x81"), "??");
    EXPECT_EQ(utf8ToLatin1("\xE0\x81\x81"), "???");
    EXPECT_EQ(utf8ToLatin1("\xF0\x80\x81\x81"), "????");
    EXPECT_EQ(utf8ToLatin1("\xF8\x80\x80\x80\x81"), "?????");

    // A text member takes UTF-8, stores Latin-1, and cuts by characters, not bytes.
    auto crop = FixedText<6>::of("Ma\xC3\xAFs doux");
    B bytes(6);
    crop.put(bytes, 0);
    EXPECT_EQ(bytes, (B{'M', 'a', 0xEF, 's', ' ', 'd'}));
    EXPECT_EQ(crop.text(), "Ma\xC3\xAFs d");
}

}  // namespace
}  // namespace pelvane::codec
