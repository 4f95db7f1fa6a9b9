#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

#include "algebra/kernel/cas_modes.h"
#include "algebra/kernel/cas_tree_order.h"
#include "support/kernel_fixture.h"
#include "support/tree_text.h"

namespace tl {
namespace {

using test::Build;
using test::Write;

using CasTreeOrderTest = test::KernelTest;

int Compare(const char* a, const char* b) {
    return CasTreeCompare(Build(a), Build(b));
}

// An 8-byte name field from a shorter text.
struct Name8 {
    explicit Name8(const char* text) {
        for (int i = 0; i < kExprNameBytes && text[i]; ++i) bytes[i] = text[i];
    }
    char bytes[kExprNameBytes] = {};
};

int NameOrder(const char* a, const char* b) {
    return CasNameOrder(Name8(a).bytes, Name8(b).bytes);
}

TEST_F(CasTreeOrderTest, TheStructuralOrderOfLeavesAndNodes) {
    const struct {
        const char* a;
        const char* b;
        int order;  // of (a, b); (b, a) gives the opposite
    } cases[] = {
        {"3", "3.0", -1},
        {"3", "rat(1,2)", -1},
        {"-5", "3", -1},
        {"123456789012345678901", "-123456789012345678901", 1},
        {"cplx(1,2)", "3", -1},
        {"cplx(1,2)", "2.5", -1},
        {"2.5", "3.0", -1},
        {"2.5", "x", -1},
        {"3", "x", -1},
        {"x", "\"s\"", -1},
        {"x", "abs(x)", -1},
        {"x", "sin(y)", 1},
        {"y", "sin(x)", -1},
        {"a", "sin(a)", -1},
        {"\"a\"", "\"ab\"", -1},
        {"\"s\"", "plus(x)", -1},
        {"call(f,x)", "3", -1},
        {"call(f,x)", "2.5", -1},
        {"call(f,x)", "x", -1},
        {"call(f,x)", "\"s\"", -1},
        {"call(f,x)", "plus(x,1)", -1},
        {"call(f,x)", "call(g,x)", 1},
        {"plus(x,1)", "plus(x,2)", -1},
        {"plus(x,1)", "plus(x,1,0)", -1},
        {"sin(x)", "cos(x)", -1},
        {"re(x)", "im(x)", 1},
        {"noResult()", "k211()", -1},
        {"noResult()", "sin(x)", -1},
        {"cplx(1,2)", "rat(1,2)", -1},
        {"pow(x,2)", "rat(1,2)", 1},
        {"sin(1)", "rat(3,4)", 1},
        {"plus(1,2)", "plus(1,2)", 0},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(Compare(c.a, c.b), c.order) << c.a << " against " << c.b;
        EXPECT_EQ(Compare(c.b, c.a), -c.order) << c.b << " against " << c.a;
    }
    EXPECT_EQ(Compare("rat(1,2)", "3"), 1);
    ExprNode* x = Build("x");
    EXPECT_EQ(CasTreeCompare(x, x), 0);
    EXPECT_EQ(CasTreeCompare(nullptr, x), -1);
    EXPECT_EQ(CasTreeCompare(x, nullptr), 1);
}

TEST_F(CasTreeOrderTest, InCallContextTwoANameEqualsItsAbsoluteValue) {
    EXPECT_EQ(Compare("x", "abs(x)"), -1);
    EXPECT_EQ(CasTreeEqual(Build("x"), Build("abs(x)")), 0);
    CasSetCallContext(2);
    EXPECT_EQ(Compare("x", "abs(x)"), 0);
    EXPECT_EQ(CasTreeEqual(Build("x"), Build("abs(x)")), 1);
    EXPECT_EQ(Compare("x", "abs(y)"), 1);
    CasSetCallContext(0x82);  // kept as a signed byte
    EXPECT_EQ(CasGetCallContext(), -126);
    EXPECT_EQ(Compare("x", "abs(x)"), -1);

    EXPECT_EQ(CasTreeEqual(Build("plus(x,2)"), Build("plus(x,2)")), 1);
    EXPECT_EQ(CasTreeEqual(Build("plus(x,2)"), Build("plus(x,2.0)")), 0);
    EXPECT_EQ(CasTreeEqual(nullptr, nullptr), 1);
    EXPECT_EQ(CasTreeEqual(Build("x"), nullptr), 0);
}

TEST_F(CasTreeOrderTest, NamesOrderWithCoordinatesLastAndTextReversed) {
    const struct {
        const char* a;
        const char* b;
        int order;
    } cases[] = {
        {"a", "b", 1},    {"b", "a", -1}, {"x", "a", 1},    {"x", "y", 1},
        {"a", "a", 0},    {"X", "z", 1},  {"x", "xy", 1},   {"ab", "abc", -1},
        {"a1", "ab", -1}, {"A", "a", 1},  {"!b", "!a", -1}, {"!", "a", -1},
    };
    for (const auto& c : cases)
        EXPECT_EQ(NameOrder(c.a, c.b), c.order) << c.a << " against " << c.b;

    const struct {
        const char* name;
        int coordinate;
    } names[] = {{"x", 1}, {"Z", 1}, {"x      ", 1}, {"w", 0}, {"xy", 0}, {"x1", 0}, {"", 0}};
    for (const auto& n : names)
        EXPECT_EQ(CasIsCoordinateName(Name8(n.name).bytes), n.coordinate) << n.name;

    EXPECT_EQ(CasLetterClassOrder("a1", "ab", 1), 1);
    EXPECT_EQ(CasLetterClassOrder("a1", "ab", 0), 0);
    EXPECT_EQ(CasLetterClassOrder("ab", "a_", 1), -1);
    // Past the letters: "!" and bytes from 0x80 compare as signed bytes.
    EXPECT_EQ(CasNameBytesOrder(Name8("!\x80").bytes, Name8("!a").bytes), -1);
    EXPECT_EQ(CasNameTextOrder(Name8("a").bytes, Name8("_").bytes), -1);
}

TEST_F(CasTreeOrderTest, KindsIntegersTextsAndChains) {
    EXPECT_EQ(CasSwapReImKind(171), 172);
    EXPECT_EQ(CasSwapReImKind(172), 171);
    EXPECT_EQ(CasSwapReImKind(13), 13);
    EXPECT_EQ(CasKindOrder(171, 172), 1);
    EXPECT_EQ(CasKindOrder(170, 172), -1);
    EXPECT_EQ(CasKindOrder(173, 171), 1);
    EXPECT_EQ(CasKindOrder(12, 12), 0);

    EXPECT_EQ(CasBigIntOrder(Build("-300")->integer, Build("-2")->integer), -1);
    EXPECT_EQ(CasBigIntOrder(Build("256")->integer, Build("255")->integer), 1);
    EXPECT_EQ(CasBigIntOrder(Build("0")->integer, Build("-0")->integer), 0);

    EXPECT_EQ(CasStringOrder(nullptr, ""), 0);
    EXPECT_EQ(CasStringOrder("ab", "a"), 1);
    EXPECT_EQ(CasStringOrder("\x80", "a"), -1);
    EXPECT_EQ(CasStringOrder("b", "ab"), 1);

    const ExprNode* a = Build("list(1,2,3)");
    const ExprNode* b = Build("list(1,2)");
    EXPECT_EQ(CasCompareArgLists(a->args.rest, b->args.rest), 1);
    EXPECT_EQ(CasCompareArgLists(b->args.rest, a->args.rest), -1);
    EXPECT_EQ(CasCompareArgLists(nullptr, nullptr), 0);
}

// Random trees over the leaves and node shapes the order treats apart.
std::string RandomTreeText(std::mt19937& rng, int depth) {
    static const char* kLeaves[] = {"0", "1", "-2", "300",   "2.5",  "3.0",
                                    "x", "y", "ab", "\"s\"", "\"t\""};
    static const char* kNodes[] = {"plus", "times", "pow",  "cplx", "rat", "sin",
                                   "abs",  "k255",  "list", "re",   "im"};
    const auto below = [&](int n) { return static_cast<int>(rng() % static_cast<unsigned>(n)); };
    if (depth == 0 || below(3) == 0) return kLeaves[below(11)];
    if (below(12) == 0) return "noResult()";
    const char* name = kNodes[below(11)];
    std::string text = std::string(name) + "(";
    // Rationals and complex numbers hold numbers only.
    const bool number = name == std::string("rat") || name == std::string("cplx");
    const int count = number ? 2 : below(3);
    for (int i = 0; i < count; ++i) {
        if (i) text += ",";
        text += number ? kLeaves[name[0] == 'r' ? 1 + below(3) : below(6)]
                       : RandomTreeText(rng, depth - 1);
    }
    return text + ")";
}

TEST_F(CasTreeOrderTest, TheStructuralOrderIsAntisymmetric) {
    std::mt19937 rng(77);
    std::vector<ExprNode*> trees;
    for (int i = 0; i < 250; ++i) trees.push_back(Build(RandomTreeText(rng, 3)));
    for (const ExprNode* a : trees)
        for (const ExprNode* b : trees)
            ASSERT_EQ(CasTreeCompare(a, b), -CasTreeCompare(b, a))
                << Write(a) << " against " << Write(b);
}

int BySign(const ExprNode* a, const ExprNode* b) {
    const bool na = Write(a)[0] == '-';
    const bool nb = Write(b)[0] == '-';
    return na == nb ? 0 : (na ? -1 : 1);
}

TEST_F(CasTreeOrderTest, SortingInsertsEachArgumentBeforeTheFirstItDoesNotFollow) {
    const struct {
        const char* text;
        int skip;
        CasCompareFn compare;
        const char* sorted;
    } cases[] = {
        {"list(3,1,2)", 1, CasTreeCompare, "list(1,2,3)"},
        {"list(1,3,2)", -1, CasTreeCompare, "list(3,2,1)"},
        {"plus(x,2,y,1.5,3)", 1, CasTreeCompare, "plus(2,3,1.5,y,x)"},
        // An element equal to earlier ones goes before them.
        {"list(1,-2,3,-4)", 1, BySign, "list(-4,-2,3,1)"},
        {"list(7)", 1, CasTreeCompare, "list(7)"},
    };
    for (const auto& c : cases) {
        ExprNode* node = Build(c.text);
        CasSortArgs(node, c.skip, c.compare);
        EXPECT_EQ(Write(node), c.sorted) << c.text;
    }
    ExprNode* leaf = Build("12345");
    CasSortArgs(leaf, 1, CasTreeCompare);
    EXPECT_EQ(Write(leaf), "12345");
}

}  // namespace
}  // namespace tl
