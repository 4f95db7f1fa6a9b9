#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "algebra/kernel/cas_error_level.h"
#include "algebra/kernel/cas_memory.h"
#include "algebra/kernel/cas_output.h"
#include "algebra/kernel/cas_text.h"
#include "support/kernel_fixture.h"

namespace tl {
namespace {

using CasTextTest = test::KernelTest;

TEST_F(CasTextTest, LengthsCopiesAndComparisons) {
    EXPECT_EQ(CasStrLen(nullptr), 0);
    EXPECT_EQ(CasStrLength("abc"), 3);

    char buffer[16];
    EXPECT_EQ(CasStrCopy(buffer, "abc"), buffer + 3);
    std::memset(buffer, 'x', sizeof buffer);
    const char* src = "abcdef";
    EXPECT_EQ(CasStrCopyN(buffer, src, 4), src + 4);
    EXPECT_EQ(buffer[4], 'x');  // no terminator written
    const char* shortSrc = "ab";
    EXPECT_EQ(CasStrCopyN(buffer, shortSrc, 9), shortSrc + 2);  // stops before the terminator
    CasStrCopyField(buffer, "abcdef", 4);
    EXPECT_STREQ(buffer, "abc");
    CasStrCat(buffer, "de");
    EXPECT_STREQ(buffer, "abcde");

    EXPECT_EQ(CasStrCompare("abc", "abd"), -1);
    EXPECT_EQ(CasStrCompare("ab\xE0", "ab\x7F"), 1);  // bytes compare unsigned
    EXPECT_EQ(CasStrCompare("abc", "abc"), 0);
    EXPECT_EQ(CasStrCompareN("abcdef", "abc", 3), 0);
    EXPECT_EQ(CasStrCompareN("abx", "abc", 3), 1);
    EXPECT_EQ(CasStrEqualNoCase("Sin", "sIN"), 1);
    EXPECT_EQ(CasStrEqualNoCase("Sin", "sine"), 0);
    EXPECT_EQ(CasStrEqualChars("x", "x"), 1);
}

TEST_F(CasTextTest, SearchesAndSmallConversions) {
    EXPECT_EQ(CasStrFind("abcabc", "ca"), 2);
    EXPECT_EQ(CasStrFind("abc", ""), 0);
    EXPECT_EQ(CasStrFind("ab", "abc"), -1);
    EXPECT_EQ(CasStrIndexOfChar("a,b", ','), 1);
    EXPECT_EQ(CasStrIndexOfChar("ab", ','), -1);

    char buffer[8];
    EXPECT_STREQ(CasStrFromChar(buffer, 'q'), "q");
    EXPECT_STREQ(CasStrFromChar(buffer, 0xEE05), "\xEE\x05");
    EXPECT_STREQ(CasSmallNumberText(7, buffer, 0), "7");
    EXPECT_STREQ(CasSmallNumberText(42, buffer, 0), "42");
    EXPECT_STREQ(CasSmallNumberText(10, buffer, 1), "\x87\x86");
    EXPECT_STREQ(CasSmallNumberText(100, buffer, 0), "");
    EXPECT_EQ(CasStrToInt("1234x"), 1234);
}

TEST_F(CasTextTest, DeletingPastTheEndEmptiesTheText) {
    char text[16] = "abcdef";
    CasStrDeleteFront(text, 2);
    EXPECT_STREQ(text, "cdef");
    std::memcpy(text, "ab\0GARBAGE", 11);
    CasStrDeleteFront(text, 6);  // would have moved bytes from past the terminator
    EXPECT_STREQ(text, "");
}

TEST_F(CasTextTest, GapsOpenAtTheFrontOrAfterTheFirstByte) {
    char text[16] = "abc";
    CasStrOpenGap(text, 2);
    EXPECT_STREQ(text + 2, "abc");
    char other[16] = "abc";
    CasStrOpenGapAfterFirst(other, 3);
    EXPECT_EQ(other[0], 'a');
    EXPECT_STREQ(other + 4, "bc");
}

TEST_F(CasTextTest, ReplaceAllRefusesWhatWouldNotFit) {
    const struct {
        const char* text;
        const char* pattern;
        const char* replacement;
        int capacity;
        int answer;
        const char* result;
    } cases[] = {
        {"abab", "ab", "xyz", 5, 0, "abab"},
        {"abab", "ab", "xyz", 6, 1, "xyzxyz"},
        {"xabcxabcx", "abc", "-", 20, 1, "x-x-x"},
        {"aaa", "aa", "b", 20, 1, "ba"},  // the search goes on after a replacement
        {"aaa", "aa", "bbbb", 20, 1, "bbbba"},
        {"abc", "z", "yy", 3, 1, "abc"},
        {"abc", "", "y", 20, 0, "abc"},
    };
    for (const auto& c : cases) {
        char text[32] = {};
        std::strcpy(text, c.text);
        EXPECT_EQ(CasStrReplaceAll(text, c.pattern, c.replacement, c.capacity), c.answer) << c.text;
        EXPECT_STREQ(text, c.result) << c.text;
    }
}

TEST_F(CasTextTest, TheOutputWriterStopsAtItsLimit) {
    std::vector<char> buffer(kCasTextBufferSize + 8, '#');
    CasSetOutCount(0);
    char* end = buffer.data();
    int appended = 0;
    const int code = CasWithErrorLevel([&] {
        for (;;) {
            end = CasOutAppendChar(end, 'x');
            ++appended;
        }
    });
    EXPECT_EQ(code, kCasInsufficientMemory);
    EXPECT_EQ(appended, 15359);
    EXPECT_EQ(buffer[15359], '\0');  // the text was terminated where it stopped
    EXPECT_EQ(buffer[15360], '#');

    CasSetOutCount(15356);
    char* start = buffer.data();
    EXPECT_EQ(CasWithErrorLevel([&] { CasOutAppend(start, "abcdef"); }), kCasInsufficientMemory);
    EXPECT_STREQ(start, "abc");
    CasSetOutCount(0);
    EXPECT_EQ(CasOutAppend(start, "ab"), start + 2);
    EXPECT_EQ(CasOutCount(), 2);
    EXPECT_EQ(CasTextBufferSize(), 15360);
}

}  // namespace
}  // namespace tl
