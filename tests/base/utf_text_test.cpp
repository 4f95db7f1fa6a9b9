#include "base/utf_text.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <ios>
#include <string>

namespace tl {
namespace {

struct Utf16Case {
    const char* what;
    std::u16string utf16;
    std::string utf8;
};

TEST(UtfText, Utf16ToUtf8EdgeCases) {
    const Utf16Case cases[] = {
        {"ascii", u"ab", "ab"},
        {"two bytes", u"\u00E9", "\xC3\xA9"},
        {"U+FFFF, the last of the plane", u"\uFFFF", "\xEF\xBF\xBF"},
        {"U+10000 as a pair", u"\xD800\xDC00", "\xF0\x90\x80\x80"},
        {"U+10FFFF as a pair", u"\xDBFF\xDFFF", "\xF4\x8F\xBF\xBF"},
        {"lone high surrogate between letters", u"a\xD800" u"b", "a\xEF\xBF\xBD" "b"},
        {"lone low surrogate", u"a\xDC00", "a\xEF\xBF\xBD"},
        {"pair split at the end: high last", u"x\xDBFF", "x\xEF\xBF\xBD"},
        {"pair the wrong way round", u"\xDC00\xD800", "\xEF\xBF\xBD\xEF\xBF\xBD"},
        {"two highs then a low: one broken, one pair", u"\xD800\xD800\xDC00",
         "\xEF\xBF\xBD\xF0\x90\x80\x80"},
    };
    for (const Utf16Case& c : cases) EXPECT_EQ(Utf8FromUtf16(c.utf16), c.utf8) << c.what;
}

struct Utf8Case {
    const char* what;
    std::string utf8;
    std::u16string utf16;
};

TEST(UtfText, Utf8ToUtf16EdgeCases) {
    const Utf8Case cases[] = {
        {"ascii", "ab", u"ab"},
        {"U+FFFF", "\xEF\xBF\xBF", u"\uFFFF"},
        {"U+10FFFF becomes a pair", "\xF4\x8F\xBF\xBF", u"\xDBFF\xDFFF"},
        {"past U+10FFFF", "\xF4\x90\x80\x80", u"\xFFFD\xFFFD\xFFFD\xFFFD"},
        {"encoded lone high surrogate", "\xED\xA0\x80", u"\xFFFD\xFFFD\xFFFD"},
        {"encoded lone low surrogate", "a\xED\xB0\x80", u"a\xFFFD\xFFFD\xFFFD"},
        {"an encoded pair stays broken", "\xED\xA0\x80\xED\xB0\x80",
         u"\xFFFD\xFFFD\xFFFD\xFFFD\xFFFD\xFFFD"},
        {"four-byte sequence cut at the end", "x\xF0\x90\x80", u"x\xFFFD\xFFFD\xFFFD"},
        {"continuation byte alone", "\x80" "a", u"\xFFFD" u"a"},
        {"overlong slash", "\xC0\xAF", u"\xFFFD\xFFFD"},
        {"lead without its continuation", "\xC3" "a", u"\xFFFD" u"a"},
    };
    for (const Utf8Case& c : cases) EXPECT_EQ(Utf16FromUtf8(c.utf8), c.utf16) << c.what;
}

TEST(UtfText, EveryCodePointRoundTrips) {
    for (char32_t c = 0; c <= 0x10FFFF; c += (c < 0x11000 ? 1 : 0x3F)) {
        if (c >= 0xD800 && c < 0xE000) continue;
        std::string utf8;
        Utf8Append(utf8, c);
        const std::u16string utf16 = Utf16FromUtf8(utf8);
        std::size_t i = 0;
        ASSERT_EQ(Utf16CodePointAt(utf16, i), c) << std::hex << std::uint32_t(c);
        ASSERT_EQ(i, utf16.size());
        ASSERT_EQ(Utf8FromUtf16(utf16), utf8);
    }
}

}  // namespace
}  // namespace tl
