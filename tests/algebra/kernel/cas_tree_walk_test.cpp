#include <gtest/gtest.h>

#include <string>

#include "algebra/kernel/cas_error_node.h"
#include "algebra/kernel/cas_memory.h"
#include "algebra/kernel/cas_node.h"
#include "algebra/kernel/cas_number_node.h"
#include "algebra/kernel/cas_predicates.h"
#include "algebra/kernel/cas_tree_walk.h"
#include "kernel_usage.h"
#include "support/kernel_fixture.h"
#include "support/tree_text.h"

namespace tl {
namespace {

using test::Build;
using test::CurrentKernelUsage;
using test::Write;

using CasTreeWalkTest = test::KernelTest;

int g_visits = 0;

// The second call fails with Domain; the others wrap their tree in abs.
ExprNode* SecondFails(ExprNode* tree) {
    if (++g_visits == 2) return CasFreeAndError(tree, 16);
    return CasNewNode1(kExprAbs, tree);
}

ExprNode* Abs(ExprNode* tree) {
    ++g_visits;
    return CasNewNode1(kExprAbs, tree);
}

ExprNode* Pair(ExprNode* tree, ExprNode* extra) {
    return CasNewNode2(kExprList, tree, extra);
}

TEST_F(CasTreeWalkTest, MappingStopsAtTheFirstArgumentThatFails) {
    CasMemoryReset();
    const test::KernelUsage before = CurrentKernelUsage();
    g_visits = 0;
    ExprNode* list = Build("list(a,b,c)");
    CasMapArgs(&list, SecondFails);
    EXPECT_EQ(Write(list), "err(16)");
    EXPECT_EQ(g_visits, 2);  // the third element's function never ran
    CasFreeTree(list);
    EXPECT_EQ(CurrentKernelUsage(), before);

    g_visits = 0;
    ExprNode* sum = Build("plus(a,b)");
    CasMapArgs(&sum, Abs);
    EXPECT_EQ(Write(sum), "plus(abs(a),abs(b))");
    ExprNode* leaf = Build("x");
    CasMapArgs(&leaf, Abs);
    EXPECT_EQ(Write(leaf), "x");
    EXPECT_EQ(g_visits, 2);
}

TEST_F(CasTreeWalkTest, MatrixRowsAreMappedUntilOneFails) {
    g_visits = 0;
    ExprNode* m = Build("mat(mat(a,b),mat(c,d))");
    CasMapMatrix(&m, Abs);
    EXPECT_EQ(Write(m), "mat(mat(abs(a),abs(b)),mat(abs(c),abs(d)))");
    g_visits = 0;
    m = Build("mat(mat(a,b),mat(c,d))");
    CasMapMatrix(&m, SecondFails);
    EXPECT_EQ(Write(m), "err(16)");
    EXPECT_EQ(g_visits, 2);
}

TEST_F(CasTreeWalkTest, TheOtherMappings) {
    ExprNode* node = Build("plus(a,hold(b),c)");
    CasMapArgsSkipHold(node, Abs);
    EXPECT_EQ(Write(node), "plus(abs(a),hold(b),abs(c))");

    ExprNode* extra = Build("x");
    node = Build("list(a,b)");
    CasMapArgsWith(node, extra, [](ExprNode* t, ExprNode* e) {
        return CasNewNode2(kExprList, t, CasCopyTree(e));
    });
    EXPECT_EQ(Write(node), "list(list(a,x),list(b,x))");
    EXPECT_EQ(Write(extra), "x");  // still the caller's

    CasMemoryReset();
    const test::KernelUsage before = CurrentKernelUsage();
    node = Build("list(a,b)");
    CasMapArgsWithCopy(node, Build("y"), Pair);  // the extra argument is freed
    EXPECT_EQ(Write(node), "list(list(a,y),list(b,y))");
    CasFreeTree(node);
    EXPECT_EQ(CurrentKernelUsage(), before);
}

TEST_F(CasTreeWalkTest, Searching) {
    const auto isName = [](const ExprNode* n) { return n->kind == kExprName ? 1 : 0; };
    const struct {
        const char* tree;
        int any, anyArg, allArgs, size;
    } cases[] = {
        {"plus(1,sin(x))", 1, 0, 0, 4},
        {"plus(x,y)", 1, 1, 1, 3},
        {"x", 1, 1, 1, 1},
        {"piecewise(gt(x,0),1,2)", 0, 0, 0, 6},  // not entered by CasTreeAny
        {"call(f,list(x))", 0, 1, 0, 4},
        {"list()", 0, 0, 1, 1},  // no arguments: none any, all of them
        {"TRUE()", 0, 0, 1, 1},
        {"pi", 0, 0, 0, 2},
    };
    for (const auto& c : cases) {
        const ExprNode* t = Build(c.tree);
        EXPECT_EQ(CasTreeAny(t, isName), c.any) << c.tree;
        EXPECT_EQ(CasAnyArg(t, isName), c.anyArg) << c.tree;
        EXPECT_EQ(CasAllArgs(t, isName), c.allArgs) << c.tree;
        EXPECT_EQ(CasTreeSize(t), c.size) << c.tree;
    }
    EXPECT_EQ(CasTreeAny(nullptr, isName), 0);
    EXPECT_EQ(CasAllArgs(nullptr, isName), 1);
    EXPECT_EQ(CasTreeSize(nullptr), 0);

    const ExprNode* x = Build("x");
    EXPECT_EQ(CasContainsSubexpr(x, Build("piecewise(gt(x,0),1,2)")), 1);
    EXPECT_EQ(CasContainsSubexpr(Build("plus(x,1)"), Build("sin(plus(x,1))")), 1);
    EXPECT_EQ(CasContainsSubexpr(Build("plus(x,1)"), Build("plus(x,1,2)")), 0);
    EXPECT_EQ(CasContainsSubexpr(x, Build("y")), 0);
    EXPECT_EQ(CasContainsSubexpr(x, nullptr), 0);
}

TEST_F(CasTreeWalkTest, SmallPowersOfSums) {
    const struct {
        const char* tree;
        int small;
    } cases[] = {
        {"pow(plus(a,b),14)", 1},
        {"pow(plus(a,b),15)", 0},
        {"pow(plus(a,b),0)", 1},
        {"pow(plus(a,b),-1)", 0},
        {"pow(plus(a,b,c),4)", 1},
        {"pow(plus(a,b,c),5)", 0},
        {"pow(plus(a,b,c,d),2)", 1},
        {"pow(plus(a,b,c,d,e),3)", 0},
        {"pow(plus(a,b,c,d,e,f),2)", 0},
        {"pow(plus(a,b),x)", 0},
        {"times(3,pow(times(a,b),2))", 1},
        {"pow(x,2)", 0},
        {"pow(plus(a,b),100000000000000000000)", 0},
    };
    for (const auto& c : cases) EXPECT_EQ(CasHasSmallPowerOfSum(Build(c.tree)), c.small) << c.tree;
}

TEST_F(CasTreeWalkTest, ExpandedFactors) {
    const struct {
        const char* tree;
        int expanded;
    } cases[] = {
        {"x", 1},
        {"3", 1},
        {"rat(1,2)", 0},
        {"plus(x,1)", 0},
        {"pow(x,2)", 1},
        {"pow(x,-2)", 0},
        {"pow(plus(x,1),2)", 0},
        {"pow(times(2,x),2)", 0},
        {"pow(plus(x,1),rat(1,2))", 1},
        {"sin(plus(x,1))", 1},
        {"times(x,y)", 1},
    };
    for (const auto& c : cases) EXPECT_EQ(CasIsExpandedFactor(Build(c.tree)), c.expanded) << c.tree;
}

}  // namespace
}  // namespace tl
