#include "base/mb_text.h"

#include <gtest/gtest.h>

#include <climits>
#include <cstring>
#include <string>

#include "base/line_text.h"
#include "base/mb_char.h"
#include "base/mb_cursor.h"

namespace tl {
namespace {

TEST(MbStrParseInt, SkipsBlanksFoldsSignsAndStopsAtNonDigit) {
    struct Case {
        const char* text;
        std::int32_t value;
    };
    const Case cases[] = {
        {" \t--+12x", 12}, {"-+-7", 7},   {"-", 0},   {"", 0},     {"  -42", -42},
        {"+0009", 9},      {"12 34", 12}, {"x12", 0}, {" - 5", 0}, {"2147483647", INT_MAX},
    };
    for (const auto& c : cases) EXPECT_EQ(MbStrParseInt(c.text), c.value) << '"' << c.text << '"';
    EXPECT_EQ(MbStrParseInt(nullptr), 0);
    EXPECT_EQ(MbStrToInt("-3"), -3);
}

// Overlong numbers wrap modulo 2^32 (defined, unlike signed overflow).
TEST(MbStrParseInt, OverflowWrapsModulo32Bits) {
    EXPECT_EQ(MbStrParseInt("2147483648"), INT_MIN);
    EXPECT_EQ(MbStrParseInt("-2147483648"), INT_MIN);
    EXPECT_EQ(MbStrParseInt("4294967297"), 1);
    EXPECT_EQ(MbStrParseInt("99999999999"), 1215752191);  // 99999999999 - 23 * 2^32
    EXPECT_EQ(MbStrParseInt("-4294967295"), 1);
}

TEST(MbIntToText, SignSuppressedZerosAndPlaces) {
    char buf[16];
    EXPECT_STREQ(MbIntToText(-5, buf, 10), "-5");
    EXPECT_STREQ(MbIntToText10(0, buf), "0");
    EXPECT_STREQ(MbIntToText10(100200, buf), "100200");
    EXPECT_STREQ(MbIntToText10(INT_MAX, buf), "2147483647");
    EXPECT_STREQ(MbIntToText10(INT_MIN, buf), "-2147483648");
    EXPECT_STREQ(MbShortToText(32767, buf), "32767");
    EXPECT_STREQ(MbShortToText(-32768, buf), "-32768");
    EXPECT_STREQ(MbIntToText(7, buf, 1), "7");
    EXPECT_EQ(MbIntToText(1, nullptr, 10), nullptr);
}

TEST(MbHexToText, LowDigitsUpperCase) {
    char buf[16];
    EXPECT_STREQ(MbHex4ToText(static_cast<std::uint16_t>(-1), buf), "FFFF");
    EXPECT_STREQ(MbHex8ToText(0xABCu, buf), "00000ABC");
    EXPECT_STREQ(MbHex2ToText(0x5, buf), "05");
    EXPECT_STREQ(MbHexToText(0x12345678u, buf, 3), "678");
    EXPECT_STREQ(MbHexToText(0xFu, buf, 10), "000000000F");
}

TEST(MbStrCompare, UnsignedByteDifferenceAndNulls) {
    EXPECT_EQ(MbStrCompare("abc", "abd"), 'c' - 'd');
    EXPECT_EQ(MbStrCompare("ab", "abc"), -'c');
    EXPECT_EQ(MbStrCompare("\x80", "a"), 0x80 - 'a');
    EXPECT_EQ(MbStrCompare("same", "same"), 0);
    EXPECT_EQ(MbStrCompare(nullptr, nullptr), -1);
    EXPECT_EQ(MbStrCompare(nullptr, "a"), -1);
    EXPECT_EQ(MbStrCompare("a", nullptr), 1);
}

TEST(MbStrCompareNoCase, FoldsAsciiAndDoubleByteCapitals) {
    EXPECT_LT(MbStrCompareNoCase("a", "B"), 0);
    EXPECT_GT(MbStrCompareNoCase("B", "a"), 0);
    EXPECT_EQ(MbStrCompareNoCase("A", "b"), MbStrCompareNoCase("a", "B"));
    EXPECT_EQ(MbStrCompareNoCase("abc", "ABC"), 0);
    EXPECT_EQ(MbStrCompareNoCase("x\xEC\x41", "X\xED\x41"), 0);
    // Trail bytes from 0xE0 carry no case, and trails compare exactly.
    EXPECT_NE(MbStrCompareNoCase("\xEC\xE5", "\xED\xE5"), 0);
    EXPECT_EQ(MbStrCompareNoCase("\x81\x41", "\x81\x61"), 0x41 - 0x61);
    EXPECT_EQ(MbStrCompareNoCase(nullptr, "a"), -1);
    EXPECT_EQ(MbStrCompareNoCase("a", nullptr), 1);
}

TEST(MbStrCompareChars, CountsCharactersByTheCTextRule) {
    EXPECT_EQ(MbStrCompareChars("\x81\x41z", "\x81\x42z", 1), 0x41 - 0x42);
    EXPECT_EQ(MbStrCompareChars("\x81\x41X", "\x81\x41Y", 1), 0);
    EXPECT_EQ(MbStrCompareChars("\x81\x41X", "\x81\x41Y", 2), 'X' - 'Y');
    EXPECT_EQ(MbStrCompareChars("ab", "ab", 5), 0);
    EXPECT_EQ(MbStrCompareChars("a", "b", 0), 0);
    EXPECT_EQ(MbStrCompareChars(nullptr, "b", 3), -1);
    EXPECT_EQ(MbStrCompareChars("a", nullptr, 3), 1);
}

TEST(MbStrCompareBytes, ComparesAtMostNBytes) {
    // Eight-byte names stored without a terminator.
    EXPECT_EQ(MbStrCompareBytes("ABCDEFGHX", "ABCDEFGHY", 8), 0);
    EXPECT_EQ(MbStrCompareBytes("abc", "abd", 2), 0);
    EXPECT_EQ(MbStrCompareBytes("abc", "abd", 3), 'c' - 'd');
    EXPECT_EQ(MbStrCompareBytes("ab", "ab", 8), 0);
    EXPECT_EQ(MbStrCompareBytes("ab", "abc", 8), -'c');
    EXPECT_EQ(MbStrCompareBytes("\xF0", "\x10", 1), 0xF0 - 0x10);
    EXPECT_EQ(MbStrCompareBytes("a", "b", 0), 0);
    EXPECT_EQ(MbStrCompareBytes(nullptr, nullptr, 8), -1);
    EXPECT_EQ(MbStrCompareBytes("a", nullptr, 8), 1);
}

TEST(MbStrCopy, ByteAndCharacterLimitedCopiesTerminateOnlyWhenShort) {
    char dst[16];
    std::memset(dst, '#', sizeof dst);
    MbStrCopyBytes(dst, "ABCDEFGH", 8);
    EXPECT_EQ(std::string(dst, 9), "ABCDEFGH#");  // no terminator after a full name
    MbStrCopyBytes(dst, "ABC", 8);
    EXPECT_STREQ(dst, "ABC");
    MbStrCopyBytes(dst, nullptr, 8);
    EXPECT_STREQ(dst, "");

    std::memset(dst, '#', sizeof dst);
    MbStrCopyChars(dst, "\x81\x41\x82\x42xyz", 2);
    EXPECT_EQ(std::string(dst, 5), "\x81\x41\x82\x42#");
    MbStrCopyChars(dst, "\x81\x41z", 5);
    EXPECT_STREQ(dst, "\x81\x41z");

    MbStrCopy(dst, "hello");
    EXPECT_STREQ(dst, "hello");
    MbStrCopy(dst, nullptr);
    EXPECT_STREQ(dst, "");
    EXPECT_EQ(MbStrCopy(nullptr, "x"), nullptr);
    EXPECT_EQ(MbStrCopyBytes(nullptr, "x", 1), nullptr);
}

TEST(MbStrCat, AppendsAndNullSourceEmpties) {
    char dst[16] = "ab";
    MbStrCat(dst, "cd");
    EXPECT_STREQ(dst, "abcd");
    MbStrCatBytes(dst, "efgh", 2);
    EXPECT_STREQ(dst, "abcdef");
    MbStrCatBytes(dst, "g", 5);
    EXPECT_STREQ(dst, "abcdefg");
    MbStrCat(dst, nullptr);
    EXPECT_STREQ(dst, "");
    std::strcpy(dst, "xy");
    MbStrCatBytes(dst, nullptr, 3);
    EXPECT_STREQ(dst, "");
}

// The three lead-byte rules give different counts for the same bytes.
TEST(MbLeadByteRules, CountsDifferByRule) {
    struct Case {
        const char* text;
        int counting, cText, navigation;
    };
    const Case cases[] = {
        {"\xEC\x41", 1, 1, 1},  // lead under every rule
        {"\xF0\x41", 1, 1, 2},  // counting and C text lead, navigation single
        {"\x90\x41", 2, 1, 2},  // only the C-text rule leads
        {"\xFF\x41", 1, 2, 2},  // 0xFF is single for C text
        {"a\xEC", 2, 2, 2},     // a lead right before the terminator counts alone
        {"", 0, 0, 0},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(GuiCharCount(c.text), c.counting) << c.text;
        EXPECT_EQ(MbStrCharCount(c.text), c.cText) << c.text;
        EXPECT_EQ(MbStrCountChars(c.text, 100), c.navigation) << c.text;
    }
    EXPECT_EQ(GuiCharCount(nullptr), 0);
    EXPECT_EQ(MbStrCharCount(nullptr), 0);
    EXPECT_EQ(MbStrByteLength(nullptr), 0);
    EXPECT_EQ(MbStrByteLength("\xEC\x41z"), 3);
    EXPECT_TRUE(GuiIsPrintableChar(' '));
    EXPECT_TRUE(GuiIsPrintableChar(0xEE05));
    EXPECT_FALSE(GuiIsPrintableChar(127));
    EXPECT_FALSE(GuiIsPrintableChar(0xEF00));
}

TEST(MbCharCase, AsciiAndDoubleByteLetters) {
    struct Case {
        const char* in;
        const char* upper;
        const char* lower;
        const char* toggled;
    };
    const Case cases[] = {
        {"a", "A", "a", "A"},
        {"Q", "Q", "q", "q"},
        {"\xED\x41", "\xEC\x41", "\xED\x41", "\xEC\x41"},
        {"\xEC\x41", "\xEC\x41", "\xED\x41", "\xED\x41"},
        {"\xEC\xE5", "\xEC\xE5", "\xEC\xE5", "\xEC\xE5"},  // no case from trail 0xE0 up
        {"5", "5", "5", "5"},
    };
    for (const auto& c : cases) {
        char buf[4];
        std::strcpy(buf, c.in);
        MbCharToUpper(buf);
        EXPECT_STREQ(buf, c.upper);
        std::strcpy(buf, c.in);
        MbCharToLower(buf);
        EXPECT_STREQ(buf, c.lower);
        std::strcpy(buf, c.in);
        MbCharToggleCase(buf);
        EXPECT_STREQ(buf, c.toggled);
    }
}

TEST(GuiLineText, FirstLineIgnoresTrailBytes) {
    EXPECT_EQ(GuiFirstLineLength("ab\ncd"), 2);
    EXPECT_EQ(GuiFirstLineLength("\xEC\ncd\r"), 4);
    EXPECT_EQ(GuiFirstLineLength("\nab"), 0);
    EXPECT_EQ(GuiFirstLineLength("abc"), 3);
    EXPECT_EQ(GuiFirstLineLength(nullptr), 0);

    char text[] = "\ta\xEC\tb\t";
    char* end = GuiTabsToSpaces(text);
    EXPECT_STREQ(text, " a\xEC\tb ");
    EXPECT_EQ(end, text + 6);
    EXPECT_EQ(GuiTabsToSpaces(nullptr), nullptr);
}

}  // namespace
}  // namespace tl
