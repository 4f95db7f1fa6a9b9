#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <stdexcept>
#include <string>

#include "algebra/kernel/cas_kind_catalogue.h"
#include "algebra/kernel/cas_tree_order.h"
#include "support/kernel_fixture.h"
#include "support/tree_text.h"

namespace tl {
namespace {

using test::Build;
using test::Write;

using TreeTextTest = test::KernelTest;

TEST_F(TreeTextTest, CanonicalTextsReadBackAsTheyWereWritten) {
    const char* texts[] = {
        "plus(x,0)",
        "times(2,x)",
        "pow(x,rat(1,2))",
        "cplx(1,2)",
        "2.5",
        "-0.5",
        "3.0",
        "100.0",
        "0.00125",
        "1.0E-6",
        "-4.25E200",
        "123456789012345.0",
        "\"ab\"",
        "\"\"",
        "\"a\\\"b\\\\\"",
        "\"\\x80\\xEE\"",
        "list(1,2)",
        "list()",
        "mat(mat(1,2),mat(3,4))",
        "lt(x,3)",
        "err(43)",
        "err(18,201)",
        "err()",
        "inf(-1)",
        "pi",
        "e",
        "abs(x)",
        "sin(cos(x))",
        "asin(x)",
        "call(f,list(x,y))",
        "collect(x)",
        "k58(x)",
        "noResult()",
        "TRUE()",
        "FALSE()",
        "noSolution(x)",
        "'pi'",
        "'e'",
        "''",
        "'!a'",
        "'a b'",
        "abcdefgh",
        "x@3",
        "'pi'@2",
        "-12",
        "0",
        "123456789012345678901234567890",
        "-340282366920938463463374607431768211456",
        "k8(2.5)",
        "k9(1)",
        "text(\"ab\")",
        "with(x,gt(x,0))",
        "neg(minus(x,div(1,2)))",
    };
    for (const char* text : texts) EXPECT_EQ(Write(Build(text)), text);
}

TEST_F(TreeTextTest, OtherSpellingsReadAsTheSameTree) {
    const struct {
        const char* text;
        const char* written;
    } cases[] = {
        {" plus( x , 0 ) ", "plus(x,0)"},
        {"k13(x)", "plus(x)"},
        {"k255(f,list(x))", "call(f,list(x))"},
        {"k21(x)", "sin(x)"},
        {"3.00", "3.0"},
        {"1E2", "100.0"},
        {"0.000001", "1.0E-6"},
        {"-0.0", "0.0"},
        {"-0", "0"},
        {"007", "7"},
        {"'x'", "x"},
        {"x@0", "x"},
    };
    for (const auto& c : cases) EXPECT_EQ(Write(Build(c.text)), c.written) << c.text;
}

// The kinds named for the libraries that register their handlers are written
// by their catalogue names.
TEST_F(TreeTextTest, NamedKindsAreWrittenByTheirNames) {
    const struct {
        std::uint8_t kind;
        const char* written;
    } cases[] = {
        {kExprSignum, "signum(x)"},     {kExprExp, "exp(x)"},       {kExprGetLeft, "getLeft(x)"},
        {kExprGetRight, "getRight(x)"}, {kExprExpand, "expand(x)"}, {kExprCExpand, "cExpand(x)"},
        {kExprJudge, "judge(x)"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(Write(Build("k" + std::to_string(c.kind) + "(x)")), c.written);
}

// The notation's own names shadow no catalogue name: every kind the kernel's
// name tables give an identifier is still written by it.
TEST_F(TreeTextTest, CatalogueNamesAreNotShadowed) {
    for (int kind = 5; kind <= 255; ++kind) {
        const std::string name = CasFunctionName(kind);
        const bool identifier =
            !name.empty() && std::all_of(name.begin(), name.end(), [](char c) {
                return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9');
            });
        const int named = CasLookupFunctionName(name.c_str());
        if (!identifier || (named ? named : CasLookupReservedName(name.c_str())) != kind) continue;
        const std::string text = "k" + std::to_string(kind) + (CasOwnsNoChildren(kind) ? "()" : "(x)");
        EXPECT_EQ(Write(Build(text)).rfind(name + "(", 0), 0u) << text;
    }
}

TEST_F(TreeTextTest, EveryKindRoundTrips) {
    const char* leaves[] = {"7", "7.5", "x", "\"s\""};
    for (int kind = 1; kind <= 4; ++kind) {
        ExprNode* leaf = Build(leaves[kind - 1]);
        EXPECT_EQ(leaf->kind, kind);
        EXPECT_EQ(Write(leaf), leaves[kind - 1]);
    }
    for (int kind = 5; kind <= 255; ++kind) {
        const bool bare = CasOwnsNoChildren(kind);
        const std::string text = "k" + std::to_string(kind) + (bare ? "()" : "(x,-2,\"t\")");
        ExprNode* tree = Build(text);
        ASSERT_EQ(tree->kind, kind) << text;
        EXPECT_EQ(tree->argc, bare ? 0 : 3) << text;
        const std::string written = Write(tree);
        ExprNode* again = Build(written);
        EXPECT_EQ(again->kind, kind) << written;
        EXPECT_EQ(CasTreeCompare(tree, again), 0) << written;
        EXPECT_EQ(Write(again), written);
    }
}

TEST_F(TreeTextTest, NodesCarryTheFlagsOfTheirConstructors) {
    const struct {
        const char* text;
        int flags;
    } cases[] = {
        {"2", kExprFlagEvaluated | kExprFlagNumeric},
        {"2.5", kExprFlagEvaluated | kExprFlagNumeric},
        {"\"s\"", kExprFlagEvaluated},
        {"x", 0},
        {"plus(1,2.5)", kExprFlagNumeric},
        {"plus(x,1)", 0},
        {"rat(1,2)", kExprFlagEvaluated | kExprFlagNumeric},
        {"cplx(0,1)", kExprFlagNumeric},
        {"pi", kExprFlagEvaluated | kExprFlagNumeric},
        {"inf(1)", kExprFlagEvaluated | kExprFlagNumeric},
        {"err(43)", kExprFlagEvaluated},
        {"k97(1)", 0},
        {"list()", 0},
    };
    for (const auto& c : cases) EXPECT_EQ(Build(c.text)->flags, c.flags) << c.text;
}

TEST_F(TreeTextTest, UnreadableTextIsRefused) {
    const char* bad[] = {
        "plus(x",    "plus(x,)",    "k1(x)", "k256(x)", "noResult(x)", "nosuch(x)", "1.0000000000000001",
        "abcdefghi", "'abcdefghi'", "\"ab",  "x y",     "",       "-",         "1E1000",
        "x@256",     "9E-1000",
    };
    for (const char* text : bad) EXPECT_THROW(Build(text), std::invalid_argument) << text;
}

}  // namespace
}  // namespace tl
