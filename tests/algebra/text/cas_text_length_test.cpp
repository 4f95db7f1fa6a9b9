// The length the writer measures against the text it writes, over random
// trees of every kind: the two are built from one description, and this is
// where a drift between them would show.
#include <gtest/gtest.h>

#include <cstring>
#include <random>
#include <string>

#include "algebra/kernel/cas_modes.h"
#include "algebra/kernel/cas_node.h"
#include "support/tree_text.h"
#include "tree_text_fixture.h"

namespace tl {
namespace {

class RandomTrees {
public:
    explicit RandomTrees(unsigned seed) : rng_(seed) {}

    std::string Tree(int depth) {
        if (depth == 0 || Pick(4) == 0) return Leaf();
        static const char* const kOperators[] = {
            "plus", "times", "pow", "neg", "minus", "div", "eq", "lt", "le", "ne", "and", "or",
            "xor", "with", "list", "mat", "cplx", "rat", "sqrt", "k33", "k93", "k95", "k116",
            "k117", "k125", "k166", "k184", "k198", "k213", "k235", "k239", "k255", "sin", "k55"};
        std::string name;
        if (Pick(6) == 0) {
            int kind = 0;
            do kind = 5 + Pick(251);
            while (kind == 88 || kind == 211 || kind == 212);
            name = "k" + std::to_string(kind);
        } else {
            name = kOperators[Pick(std::size(kOperators))];
        }
        std::string text = name + "(";
        if (name == "k235" || name == "k239") text += std::to_string(Pick(3) == 0 ? 98 : Pick(18)) + ",";
        if (name == "k239") text += std::to_string(Pick(18)) + ",";
        const int count = (name == "neg" || name == "sqrt") ? 1 : 1 + Pick(4);
        for (int i = 0; i < count; ++i) text += (i ? "," : "") + Tree(depth - 1);
        return text + ")";
    }

private:
    int Pick(std::size_t n) { return static_cast<int>(rng_() % n); }

    std::string Leaf() {
        static const char* const kLeaves[] = {
            "x", "y", "abc", ("'\xE0" "L'"), "2.5", "-0.5", "1.5E-20", "1.0", "\"a\\x05b\"",
            "\"\\xEE\\x05\"", "\"\"", "pi", "e", "inf(-1)", "inf(0)", "k85()", "TRUE()",
            "-123456789012345678901234567890", "rat(-3,4)"};
        if (Pick(3) == 0) return std::to_string(static_cast<int>(Pick(2001)) - 1000);
        return kLeaves[Pick(std::size(kLeaves))];
    }

    std::mt19937 rng_;
};

using TextLengthTest = test::TreeTextTest;

TEST_F(TextLengthTest, LengthEqualsTheWrittenTextForRandomTrees) {
    RandomTrees random(48);
    int written = 0;
    for (int i = 0; i < 3000; ++i) {
        const std::string notation = random.Tree(5);
        SCOPED_TRACE(notation);
        CasSetParseOrigin(i % 2 == 0 ? 2 : 0);
        ExprNode* tree = test::Build(notation);
        std::int32_t length = -1;
        const int measured = Raised([&] { length = CasTextLength(tree); });
        char* end = nullptr;
        const int wrote = Raised([&] { end = CasNodeText(tree, buffer_); });
        ASSERT_EQ(measured, wrote);
        if (wrote != 0) continue;
        ASSERT_EQ(length, end - buffer_);
        ASSERT_EQ(std::strlen(buffer_), static_cast<std::size_t>(length));
        ++written;
        CasFreeTree(tree);
    }
    EXPECT_GT(written, 2500);
}

}  // namespace
}  // namespace tl
