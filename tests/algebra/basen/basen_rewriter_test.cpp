// The rewriter's parenthesised texts, which carry the precedence to the
// left-to-right evaluator, and its limits: stacks of 255 entries and work
// areas that nothing is written past.
#include <cstring>
#include <string>

#include <gtest/gtest.h>

#include "algebra/basen/basen_rewriter.h"
#include "support/kernel_fixture.h"

namespace tl {
namespace {

constexpr int kGuard = 64;

// The line in a work area and the text in another, each followed by guard
// bytes that must stay as they were.
struct Rewritten {
    int code;
    std::string text;
    bool guardsIntact;
};

Rewritten Rewrite(const std::string& line) {
    static char line_area[kBcdBaseNWorkArea + kGuard];
    static char out[kBcdBaseNWorkArea + kGuard];
    std::memset(line_area, '#', sizeof line_area);
    std::memset(out, '#', sizeof out);
    const std::size_t n = std::min(line.size(), std::size_t{kBcdBaseNWorkArea - 1});
    std::memcpy(line_area, line.data(), n);
    line_area[n] = '\0';
    const int code = BcdBaseNParenthesize(line_area, out);
    bool intact = true;
    for (int i = kBcdBaseNWorkArea; i < kBcdBaseNWorkArea + kGuard; ++i)
        intact = intact && line_area[i] == '#' && out[i] == '#';
    return {code, out, intact};
}

class BaseNRewriterTest : public test::KernelTest {};

TEST_F(BaseNRewriterTest, TextsCarryThePrecedence) {
    const struct {
        const char* line;
        const char* text;
    } cases[] = {
        {"2+3*4", "2+(3*4)"},
        {"2*3+4", "2*3+4"},
        {"2^3^2", "2^3^2"},
        {"-2^2", "(-(2^2))"},
        {"6/2(3)", "6/(2*3)"},
        {"5 or 3 and 1", "5 or (3 and 1)"},
        {"1 and 2+3", "1 and (2+3)"},
        {"3ans^2", "3*(ans^2)"},
        {"2^3ans", "2^3*ans"},
        {"--5", "5"},
        {"- 5", "(-5)"},
        {"not(1+2)*3", "(not((1+2)))*3"},
        {"baseconvert(ff,16,2)", "(baseConvert(ff,16,2))"},
        {"(2+3", "(2+3)"},
        {"((7))", "7"},
        {" 1 2 ", "12"},
    };
    for (const auto& c : cases) {
        const Rewritten r = Rewrite(c.line);
        EXPECT_EQ(r.code, 0) << c.line;
        EXPECT_EQ(r.text, c.text) << c.line;
    }
}

TEST_F(BaseNRewriterTest, StacksHoldAtMost255Entries) {
    EXPECT_EQ(Rewrite(std::string(255, '(') + "1").code, 0);
    EXPECT_EQ(Rewrite(std::string(256, '(') + "1").code, 4);
    std::string words = "1";
    for (int i = 0; i < 254; ++i) words += " and 1";
    EXPECT_EQ(Rewrite(words).code, 0);
    EXPECT_EQ(Rewrite(words + " and 1").code, 4);  // 256 operands
}

TEST_F(BaseNRewriterTest, NothingIsWrittenPastTheWorkAreas) {
    // Closing parentheses that would not fit the line's area.
    const Rewritten opens = Rewrite("1" + std::string(2000, '(') + "1");
    EXPECT_EQ(opens.code, 4);
    EXPECT_TRUE(opens.guardsIntact);
    // A rewritten text longer than its area.
    std::string negatives;
    while (negatives.size() < 3000) negatives += "-1+";
    negatives += "1";
    const Rewritten grown = Rewrite(negatives);
    EXPECT_EQ(grown.code, 4);
    EXPECT_EQ(grown.text, "");
    EXPECT_TRUE(grown.guardsIntact);
    // The longest line that fits, with its one ")" appended.
    const Rewritten longest = Rewrite("(1+(" + std::string(3066, '1'));
    EXPECT_EQ(longest.code, 0);
    EXPECT_EQ(longest.text.size(), 3070u);
    EXPECT_TRUE(longest.guardsIntact);
}

}  // namespace
}  // namespace tl
