#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "algebra/kernel/cas_input_rewrite.h"
#include "algebra/kernel/cas_memory.h"
#include "algebra/kernel/cas_modes.h"
#include "support/kernel_fixture.h"

namespace tl {
namespace {

using CasInputRewriteTest = test::KernelTest;

const std::string kMark = "\xE4\x04";      // the exponent token
const std::string kShown = "\xEE\x03";     // the displayed exponent marker
const std::string kStop = "\x02\xE0\x09";  // marks after this are left alone

// Runs a rewriting on a text in a buffer of the kernel's size with a guard
// behind it; the guard must survive.
struct Rewritten {
    int answer;
    std::string text;
};
Rewritten Rewrite(int (*rewrite)(char*), const std::string& input) {
    std::vector<char> buffer(kCasTextBufferSize + 16, '#');
    input.copy(buffer.data(), input.size());
    buffer[input.size()] = '\0';
    const int answer = rewrite(buffer.data());
    for (int i = kCasTextBufferSize; i < kCasTextBufferSize + 16; ++i)
        EXPECT_EQ(buffer[static_cast<std::size_t>(i)], '#') << "written past the buffer";
    return {answer, std::string(buffer.data())};
}

TEST_F(CasInputRewriteTest, ExponentMarksBecomePowersOfTen) {
    const struct {
        std::string in, out;
    } cases[] = {
        {"2" + kMark + "5", "(2*10^(5))"},
        {"2.5" + kMark + "-3", "(2.5*10^(-3))"},
        {"x" + kMark + "5", "x*(10^(5))"},
        {"a+" + kMark + "2", "a+(10^(2))"},
        {"2" + kMark + "x", "2*(10^())x"},
        {kMark + "3", "(10^(3))"},
        {"1+.5" + kMark + "12*3", "1+(.5*10^(12))*3"},
        {"2" + kMark + "\xEC\xEB" + "3", "(2*10^(-3))"},  // the sign is folded first
        {"(" + kMark + "+4)", "((10^(+4)))"},
        {"\xEE\x10" + kMark + "4", "\xEE\x10(10^(4))"},
        {"\xEE\x05" + kMark + "4", "\xEE\x05*(10^(4))"},
        {"7" + kShown + "2", "(7*10^(2))"},  // the displayed marker when there is no token
        {"7" + kShown + "2+1" + kMark + "3", "7" + kShown + "2+(1*10^(3))"},
        {"1" + kMark + "2" + kStop + "3" + kMark + "4", "(1*10^(2))" + kStop + "3" + kMark + "4"},
        {"s\xE0\"" + kMark + "1", "s\xE0\"*(10^(1))"},  // E0 22 is no double quote
    };
    for (const auto& c : cases) {
        const Rewritten r = Rewrite(CasNormalizeNumberText, c.in);
        EXPECT_EQ(r.answer, c.in == c.out ? 0 : 1) << c.in;
        EXPECT_EQ(r.text, c.out) << c.in;
    }
}

TEST_F(CasInputRewriteTest, AStringBeforeAMarkRefuses) {
    const std::string quoted = "\"a\"+2" + kMark + "5";
    EXPECT_EQ(Rewrite(CasNormalizeNumberText, quoted).answer, 0);
    EXPECT_EQ(Rewrite(CasNormalizeNumberText, quoted).text, quoted);
    EXPECT_EQ(Rewrite(CasNormalizeNumberText, "2" + kMark + "5+\"a\"").text, "(2*10^(5))+\"a\"");
    EXPECT_EQ(Rewrite(CasNormalizeNumberText, "x+1").answer, 0);
}

TEST_F(CasInputRewriteTest, RewritingNeverGrowsPastTheBuffer) {
    // Each "+2" E4 04 "5" grows from 5 bytes to 11: 1396 of them fit the
    // buffer with the terminator, 1500 do not (though 5 bytes per mark would).
    auto repeat = [](int n) {
        std::string s;
        for (int i = 0; i < n; ++i) s += "+2" + kMark + "5";
        return s;
    };
    const Rewritten fits = Rewrite(CasNormalizeNumberText, repeat(1396));
    EXPECT_EQ(fits.answer, 1);
    EXPECT_EQ(fits.text.size(), 1396u * 11);
    const std::string tooLong = repeat(1500);
    const Rewritten refused = Rewrite(CasNormalizeNumberText, tooLong);
    EXPECT_EQ(refused.answer, 0);
    EXPECT_EQ(refused.text, tooLong);

    const std::string mark2 = kMark + "2";
    EXPECT_EQ(
        Rewrite(CasInsertImplicitMantissa, std::string(kCasTextBufferSize - 5, '+') + mark2).answer,
        1);
    EXPECT_EQ(
        Rewrite(CasInsertImplicitMantissa, std::string(kCasTextBufferSize - 4, '+') + mark2).answer,
        0);
}

TEST_F(CasInputRewriteTest, SymbolSignsFold) {
    const std::string in =
        "\xEC\xEB"
        "1\xEC\xEA"
        "2\xEE\x14";
    EXPECT_EQ(Rewrite(CasFoldSymbolChars, in).text, "-1+2\xEE\x14");
    CasSetCallContext(3);
    EXPECT_EQ(Rewrite(CasFoldSymbolChars, in).text, "-1+2\xE0\x0B");
    EXPECT_EQ(Rewrite(CasFoldSymbolChars, in).answer, 1);
}

TEST_F(CasInputRewriteTest, AMarkWithoutMantissaGetsAOne) {
    EXPECT_EQ(Rewrite(CasInsertImplicitMantissa, kMark + "5").text, "1" + kMark + "5");
    EXPECT_EQ(Rewrite(CasInsertImplicitMantissa, "x+" + kMark +
                                                     "\xEC\xEB"
                                                     "2")
                  .text,
              "x+1" + kMark + "-2");
    EXPECT_EQ(Rewrite(CasInsertImplicitMantissa, "2" + kMark + "5").text, "2" + kMark + "5");
    EXPECT_EQ(Rewrite(CasInsertImplicitMantissa, kMark + "x").text, kMark + "x");
}

TEST_F(CasInputRewriteTest, EscapedQuotesInStringsBecomeOneByte) {
    const Rewritten r = Rewrite(CasEscapeQuotesInStrings, "\"ab\\\"c\"");
    EXPECT_EQ(r.answer, 1);
    EXPECT_EQ(r.text,
              "\"ab\x05"
              "c\"");
    EXPECT_EQ(Rewrite(CasEscapeQuotesInStrings, "\\\"x\\\"\"").text, "\x05x\x05\"");
    EXPECT_EQ(Rewrite(CasEscapeQuotesInStrings, "ab\\\"c").answer, 0);      // no string before it
    EXPECT_EQ(Rewrite(CasEscapeQuotesInStrings, "\"a\xE0\\\"").answer, 0);  // ends a character
}

TEST_F(CasInputRewriteTest, TheLineIsCutAtItsEndMark) {
    EXPECT_EQ(Rewrite(CasCutAtEndMark, "abc\\x01def").text, "abc");
    EXPECT_EQ(Rewrite(CasCutAtEndMark,
                      "ab\x01"
                      "cd")
                  .text,
              "ab");
    EXPECT_EQ(Rewrite(CasCutAtEndMark,
                      "a\x01"
                      "b\\x01")
                  .text,
              "a\x01"
              "b");  // the long form first
    const Rewritten kept = Rewrite(CasCutAtEndMark, "a\xE4\\x01\xEC\x01");
    EXPECT_EQ(kept.answer, 0);
    EXPECT_EQ(kept.text, "a\xE4\\x01\xEC\x01");
    EXPECT_EQ(Rewrite(CasDropMarkAfterNumber, "2\xEE\x92x").text, "2\xEE\x92x");
}

}  // namespace
}  // namespace tl
