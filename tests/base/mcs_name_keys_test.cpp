// The three text functions that make and compare 8-byte name keys.
#include <gtest/gtest.h>

#include <cstring>

#include "base/mb_text.h"

namespace tl {
namespace {

TEST(McsNameKeysTest, CharCountTakes0x80To0xFEAsLeadBytes) {
    struct Case {
        const char* text;
        int count;
    } cases[] = {
        {nullptr, 0},    {"", 0},         {"abc", 3},      {"a\xEC\xA1z", 3},
        {"\x80\x01", 1}, {"\xFE\x41", 1}, {"\xFF\x41", 2},  // 0xFF stands alone
        {"ab\xEC", 3},  // a lead byte before the terminator is one character and ends the text
    };
    for (const Case& c : cases)
        EXPECT_EQ(MbStrCharCount(c.text), c.count) << (c.text ? c.text : "null");
}

TEST(McsNameKeysTest, CompareBytesStopsAtNulOrLimit) {
    struct Case {
        const char* a;
        const char* b;
        int n;
        int sign;
    } cases[] = {
        {"abc", "abc", 8, 0},
        {"abc", "abd", 8, -1},
        {"abd", "abc", 8, 1},
        {"ab", "abc", 8, -1},
        {"abcdefgh1", "abcdefgh2", 8, 0},
        {"abc", "abd", 2, 0},
        {"\xEC", "a", 8, 1},
        {"x", "y", 0, 0},
        {nullptr, "a", 8, -1},
        {"a", nullptr, 8, 1},
        {nullptr, nullptr, 8, -1},
    };
    for (const Case& c : cases) {
        const int r = MbStrCompareBytes(c.a, c.b, c.n);
        EXPECT_EQ((r > 0) - (r < 0), c.sign)
            << (c.a ? c.a : "null") << " / " << (c.b ? c.b : "null");
    }
    EXPECT_EQ(MbStrCompareBytes("\xEC", "a", 8), 0xEC - 'a');
}

TEST(McsNameKeysTest, CopyBytesTerminatesOnlyWhenShort) {
    char buf[10];
    std::memset(buf, '#', sizeof buf);
    EXPECT_EQ(MbStrCopyBytes(buf, "abcdefgh", 8), buf);
    EXPECT_EQ(std::memcmp(buf, "abcdefgh#", 9), 0);
    std::memset(buf, '#', sizeof buf);
    MbStrCopyBytes(buf, "abcdefghijk", 8);
    EXPECT_EQ(buf[8], '#');
    std::memset(buf, '#', sizeof buf);
    MbStrCopyBytes(buf, "abc", 8);
    EXPECT_EQ(std::memcmp(buf, "abc\0#", 5), 0);
    MbStrCopyBytes(buf, nullptr, 8);
    EXPECT_EQ(buf[0], '\0');
    EXPECT_EQ(MbStrCopyBytes(nullptr, "abc", 8), nullptr);
}

}  // namespace
}  // namespace tl
