// Search and replace on handheld texts with two-byte characters.
#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <string>

#include "algebra/text/txt_find_replace.h"

namespace tl::test {
namespace {

char* CText(const char* text) {
    char* out = static_cast<char*>(std::malloc(std::strlen(text) + 1));
    std::strcpy(out, text);
    return out;
}

TEST(TxtFindReplaceTest, FindAndCountStepOverTwoByteCharacters) {
    struct Case {
        const char* text;
        const char* pattern;
        int at;  // -1: not found
        int count;
    };
    const Case cases[] = {
        {"abcabc", "bc", 1, 2},
        {"aaaa", "aa", 0, 2},  // non-overlapping
        {"abc", "x", -1, 0},
        {"abc", "", -1, 0},
        {"\xE5"
         "ab",
         "b", 2, 1},
        {"\xE5"
         "a",
         "a", -1, 0},  // that a is the second byte of E5 a
        {"\xE5"
         "a\xE5"
         "a",
         "\xE5"
         "a",
         0, 2},
        {"x\xE5", "\xE5", 1, 1},  // a lone lead byte at the end
    };
    for (const Case& c : cases) {
        const char* hit = TxtFindText(c.text, c.pattern);
        EXPECT_EQ(hit ? static_cast<int>(hit - c.text) : -1, c.at) << c.text << " / " << c.pattern;
        EXPECT_EQ(TxtCountText(c.text, c.pattern), c.count) << c.text << " / " << c.pattern;
    }
    EXPECT_EQ(TxtFindText(nullptr, "a"), nullptr);
    EXPECT_EQ(TxtFindText("a", nullptr), nullptr);
}

int gAllocs = 0;
int gFrees = 0;
void* CountingAlloc(std::size_t bytes) {
    ++gAllocs;
    return std::malloc(bytes);
}
void CountingFree(void* block) {
    ++gFrees;
    std::free(block);
}

TEST(TxtFindReplaceTest, ReplaceAllGrowsIntoANewBufferOrWorksInPlace) {
    gAllocs = gFrees = 0;
    char* quoted = CText("say \"hi\"");
    char* grown = TxtReplaceAllWith(quoted, "\"", "\\\"", CountingAlloc, CountingFree);
    EXPECT_STREQ(grown, "say \\\"hi\\\"");
    EXPECT_EQ(gAllocs, 1);
    EXPECT_EQ(gFrees, 1);

    char* shrinking = CText("xabyab");
    char* same = TxtReplaceAllWith(shrinking, "ab", "c", CountingAlloc, CountingFree);
    EXPECT_EQ(same, shrinking);
    EXPECT_STREQ(same, "xcyc");
    EXPECT_EQ(gAllocs, 1);

    char* untouched = TxtReplaceAllWith(same, "q", "longer", CountingAlloc, CountingFree);
    EXPECT_EQ(untouched, same);
    EXPECT_EQ(gAllocs, 1);
    std::free(grown);
    std::free(same);
}

TEST(TxtFindReplaceTest, EscapeQuotesDoublesBackslashesFirst) {
    char* text = TxtEscapeQuotes(CText("a\\\"b"));
    EXPECT_STREQ(text, "a\\\\\\\"b");
    std::free(text);
}

TEST(TxtFindReplaceTest, ReplaceIntoKeepsTwoByteCharacters) {
    char out[32];
    EXPECT_EQ(TxtReplaceInto(out,
                             "\xE5"
                             "a a",
                             "a", "bb"),
              0);
    EXPECT_STREQ(out,
                 "\xE5"
                 "a bb");
}

}  // namespace
}  // namespace tl::test
