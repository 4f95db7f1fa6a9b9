#include <gtest/gtest.h>

#include <string>

#include "algebra/kernel/cas_dispatch.h"
#include "algebra/kernel/cas_evaluate.h"
#include "algebra/kernel/cas_node.h"
#include "algebra/kernel/cas_replace.h"
#include "support/kernel_fixture.h"
#include "support/tree_text.h"

namespace tl {
namespace {

using test::Build;
using test::Write;

using CasReplaceTest = test::KernelTest;

struct Outcome {
    int replaced;
    std::string tree;
    bool touched;
};

Outcome Engine(const char* tree, const char* pattern, const char* repl, int mode) {
    ExprNode* t = Build(tree);
    ExprNode* p = Build(pattern);
    ExprNode* r = Build(repl);
    const int replaced = CasReplaceEx(&t, p, r, mode);
    Outcome out{replaced, Write(t), (t->flags & kExprFlagTouched) != 0};
    CasFreeTree(t);
    CasFreeTree(p);
    CasFreeTree(r);
    return out;
}

TEST_F(CasReplaceTest, PlainReplacementLeavesHoldsAndDerivativeMarkersAlone) {
    ExprNode* t = Build("plus(x,hold(x),k93(x),sin(x))");
    ExprNode* x = Build("x");
    ExprNode* three = Build("3");
    EXPECT_EQ(CasReplaceAll(&t, x, three), 1);
    EXPECT_EQ(Write(t), "plus(3,hold(x),k93(x),sin(3))");
    CasFreeTree(t);
    t = Build("plus(x,sin(x),pow(x,x))");
    EXPECT_EQ(CasReplaceInTerms(&t, x, three), 1);
    EXPECT_EQ(Write(t), "plus(3,sin(x),pow(3,x))");
    CasFreeTree(t);
    t = CasEvaluate(Build("plus(pow(x,2),1)"));
    ExprNode* value = CasReplaceEvaluate(&t, x, three);
    EXPECT_EQ(Write(value), "10");
    EXPECT_EQ(CasReplaceEvaluate(&t, x, three), nullptr);
    CasFreeTree(t);
    CasFreeTree(x);
    CasFreeTree(three);
}

TEST_F(CasReplaceTest, TheEngineSubstitutesAtDerivativesAndUnderBindingCommands) {
    // diff(x^2, x) at x = 3: the order and the point are appended in mode 1.
    Outcome o = Engine("diff(pow(x,2),x)", "x", "3", 0);
    EXPECT_EQ(o.replaced, 0);
    EXPECT_EQ(o.tree, "diff(pow(x,2),x)");
    o = Engine("diff(pow(x,2),x)", "x", "3", 1);
    EXPECT_EQ(o.replaced, 1);
    EXPECT_EQ(o.tree, "diff(pow(x,2),x,1,3)");
    EXPECT_TRUE(o.touched);
    // The integral binds x: mode 1 says "at x = 3" with a with node.
    o = Engine("integral(pow(x,2),x)", "x", "3", 0);
    EXPECT_EQ(o.tree, "integral(pow(x,2),x)");
    o = Engine("integral(pow(x,2),x)", "x", "3", 1);
    EXPECT_EQ(o.replaced, 0);
    EXPECT_EQ(o.tree, "with(integral(pow(x,2),x),eq(x,3))");
    // A name that the integral does not hold, its variable in the value:
    // nothing to say "at" (a work name put back must not show).
    o = Engine("integral(pow(x,2),x)", "w", "x", 1);
    EXPECT_EQ(o.replaced, 0);
    EXPECT_EQ(o.tree, "integral(pow(x,2),x)");
    // A product found inside a product.
    o = Engine("times(2,a,b,c)", "times(a,b)", "r", 1);
    EXPECT_EQ(o.replaced, 1);
    EXPECT_EQ(o.tree, "times(2,r,c)");
    o = Engine("times(2,a,b,c)", "times(a,b)", "r", 0);
    EXPECT_EQ(o.replaced, 0);
    // The reciprocal of the pattern.
    o = Engine("pow(x,-2)", "pow(x,2)", "u", 1);
    EXPECT_EQ(o.replaced, 1);
    EXPECT_EQ(o.tree, "pow(u,-1)");
    // Calls: never the called name.
    o = Engine("call(f,list(f,x))", "f", "g", 1);
    EXPECT_EQ(o.tree, "call(f,list(g,x))");
    // A local binding: only its expression.
    o = Engine("local(plus(x,y),x)", "x", "1", 1);
    EXPECT_EQ(o.tree, "local(plus(1,y),x)");
}

TEST_F(CasReplaceTest, APiecewiseBranchRuledOutBecomesOneBeforeSubstitution) {
    // Undecided judgements (no judge yet) change nothing.
    Outcome o = Engine("k206(gt(x,0),div(1,x),0)", "x", "0", 0);
    EXPECT_EQ(o.tree, "piecewise(gt(0,0),div(1,0),0)");
    CasSetKindHandler(202, [](ExprNode* node) {
        CasFreeTree(node);
        return Build("FALSE()");
    });
    o = Engine("k206(gt(x,0),div(1,x),0)", "x", "0", 0);
    EXPECT_EQ(o.tree, "piecewise(gt(0,0),1,0)");
    CasSetKindHandler(202, [](ExprNode* node) {
        CasFreeTree(node);
        return Build("err(7)");
    });
    o = Engine("k206(gt(x,0),div(1,x),x)", "x", "0", 0);
    EXPECT_EQ(o.tree, "piecewise(gt(0,0),1,1)");
}

TEST_F(CasReplaceTest, SubstituteEvaluateEvaluatesThroughTheTouchedMarks) {
    ExprNode* x = Build("x");
    ExprNode* three = Build("3");
    EXPECT_EQ(Write(CasSubstituteEvaluate(CasEvaluate(Build("plus(pow(x,2),1)")), x, three)), "10");
    EXPECT_EQ(Write(CasReplaceExEvaluate(CasEvaluate(Build("plus(y,1)")), x, three)), "plus(1,y)");
    CasFreeTree(x);
    CasFreeTree(three);
}

}  // namespace
}  // namespace tl
