#include <gtest/gtest.h>

#include "algebra/kernel/cas_error_level.h"
#include "algebra/kernel/cas_node.h"
#include "algebra/solve/cas_tree_utils.h"
#include "support/kernel_fixture.h"
#include "support/tree_text.h"

namespace tl {
namespace {

using test::Build;
using test::Write;
using CasTreeUtilsTest = test::KernelTest;

// Runs a borrowing question on the tree of `text` and frees it.
template <typename Fn>
auto Ask(const char* text, Fn&& fn) {
    ExprNode* t = Build(text);
    auto answer = fn(t);
    CasFreeTree(t);
    return answer;
}

TEST_F(CasTreeUtilsTest, ListVariablesGivesEachNameOnceInCanonicalOrder) {
    const char* cases[][2] = {
        {"plus(y,x,y)", "list(x,y)"},
        {"times(b,sin(a),pow(c,a))", "list(a,b,c)"},
        {"3", "list()"},
    };
    for (auto& c : cases)
        EXPECT_EQ(Ask(c[0], [](const ExprNode* t) { return Write(CasListVariables(t)); }), c[1])
            << c[0];
}

TEST_F(CasTreeUtilsTest, FindLastConstnPicksTheGreatestIndex) {
    auto last = [](const char* text) {
        return Ask(text, [](const ExprNode* t) {
            const ExprNode* found = CasFindLastConstn(t);
            return found ? Write(found) : std::string("none");
        });
    };
    EXPECT_EQ(last("plus(constn(1),constn(3))"), "constn(3)");
    EXPECT_EQ(last("plus(constn(12),times(2,constn(3)))"), "constn(12)");
    EXPECT_EQ(last("plus(const(5),x)"), "none");
}

TEST_F(CasTreeUtilsTest, PlainValueAndFactorArgumentTests) {
    struct Case {
        const char* in;
        int notPlain;
        int badFactor;
    };
    const Case cases[] = {
        {"gt(x,1)", 1, 1},     {"plus(TRUE(),1)", 1, 1}, {"plus(x,1)", 0, 0},
        {"\"ab\"", 1, 1},      {"list(1,2)", 1, 1},      {"mat(mat(1))", 1, 1},
        {"sin(and(a,b))", 1, 1}, {"err(43)", 0, 1},     {"ne(x,2)", 1, 1},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(Ask(c.in, CasIsNotPlainValue), c.notPlain) << c.in;
        EXPECT_EQ(Ask(c.in, CasIsBadFactorArg), c.badFactor) << c.in;
    }
}

TEST_F(CasTreeUtilsTest, PolyHasSymbolsLooksPastTheVariable) {
    const char* x = "x";
    struct Case {
        const char* poly;
        int expected;
    };
    const Case cases[] = {
        {"plus(pow(x,2),times(a,x))", 1},
        {"plus(pow(x,2),times(3,x))", 0},
        {"plus(x,constn(1))", 1},
        {"plus(x,const(2))", 1},
        {"7", 0},
    };
    ExprNode* var = Build(x);
    for (const Case& c : cases)
        EXPECT_EQ(Ask(c.poly, [var](const ExprNode* t) { return CasPolyHasSymbols(t, var); }),
                  c.expected)
            << c.poly;
    CasFreeTree(var);
}

TEST_F(CasTreeUtilsTest, ZeroTinyFloatsReplacesOnlyNoiseBelowTheThreshold) {
    const char* cases[][2] = {
        {"plus(1.0E-15,x)", "plus(0,x)"},
        {"plus(1.0E-13,x)", "plus(1.0E-13,x)"},
        {"-1.0E-20", "0"},
        {"cplx(2.5,1.0E-16)", "2.5"},
        {"cplx(1.0E-16,2.5)", "cplx(0,2.5)"},
        {"list(mat(mat(1.0E-30,3)),0.0)", "list(mat(mat(0,3)),0.0)"},
    };
    for (auto& c : cases) EXPECT_EQ(Write(CasZeroTinyFloats(Build(c[0]))), c[1]) << c[0];
}

TEST_F(CasTreeUtilsTest, CheckShapesFollowsSumsProductsPowersAndFunctions) {
    struct Case {
        const char* in;
        int ok;
        int rows;
        int cols;
    };
    const Case cases[] = {
        {"plus(times(mat(mat(1,2),mat(3,4)),2),mat(mat(0,0),mat(0,0)))", 1, 2, 2},
        {"plus(mat(mat(1,2)),mat(mat(1),mat(2)))", 0, 0, 0},
        {"times(mat(mat(1,2)),mat(mat(1),mat(2)))", 1, 1, 1},
        {"times(mat(mat(1,2)),mat(mat(1,2)))", 0, 0, 0},
        {"pow(mat(mat(1,2),mat(3,4)),2)", 1, 2, 2},
        {"pow(mat(mat(1,2)),2)", 0, 0, 0},
        {"sin(mat(mat(1,2,3)))", 1, 1, 3},
        {"mat(mat(1,2),mat(3))", 0, 0, 0},
        {"plus(x,1)", 0, 0, 0},
        {"list(mat(mat(1)))", 0, 0, 0},
    };
    for (const Case& c : cases) {
        int rows = 0;
        int cols = 0;
        EXPECT_EQ(Ask(c.in, [&](const ExprNode* t) { return CasCheckShapes(t, &rows, &cols); }),
                  c.ok)
            << c.in;
        EXPECT_EQ(rows, c.rows) << c.in;
        EXPECT_EQ(cols, c.cols) << c.in;
    }
}

TEST_F(CasTreeUtilsTest, HasSpecialFnFindsOperatorsTheRulesLeaveAlone) {
    const std::pair<const char*, int> cases[] = {
        {"plus(x,sin(x))", 0},          {"plus(x,diff(pow(x,2),x))", 1},
        {"times(2,factorial(n))", 1},         {"sin(gamma(x))", 1},
        {"plus(int(x),1)", 1},          {"pow(x,2)", 0},
        {"7", 0},
    };
    for (const auto& [in, want] : cases) EXPECT_EQ(Ask(in, CasHasSpecialFn), want) << in;
    EXPECT_EQ(CasHasSpecialFn(nullptr), 1);
}

TEST_F(CasTreeUtilsTest, SwapRelationSidesMirrorsTheKind) {
    const char* cases[][2] = {
        {"lt(x,3)", "gt(3,x)"}, {"le(x,3)", "ge(3,x)"}, {"gt(a,b)", "lt(b,a)"},
        {"ge(a,b)", "le(b,a)"}, {"eq(x,1)", "eq(1,x)"}, {"ne(x,1)", "ne(1,x)"},
    };
    for (auto& c : cases) EXPECT_EQ(Write(CasSwapRelationSides(Build(c[0]))), c[1]) << c[0];
    ExprNode* sum = Build("plus(x,1)");
    EXPECT_EQ(CasTry([&] { sum = CasSwapRelationSides(sum); }), 43);
    CasFreeTree(sum);
}

}  // namespace
}  // namespace tl
