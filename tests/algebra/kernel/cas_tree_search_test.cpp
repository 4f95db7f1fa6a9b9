#include <gtest/gtest.h>

#include "algebra/kernel/cas_memory.h"
#include "algebra/kernel/cas_node.h"
#include "algebra/kernel/cas_node_surgery.h"
#include "algebra/kernel/cas_tree_search.h"
#include "kernel_usage.h"
#include "support/kernel_fixture.h"
#include "support/tree_text.h"

namespace tl {
namespace {

using test::Build;
using test::CurrentKernelUsage;
using test::Write;

using CasTreeSearchTest = test::KernelTest;

TEST_F(CasTreeSearchTest, ContainedKinds) {
    const struct {
        const char* tree;
        int kind, contains;
    } cases[] = {
        {"pi", 2, 0},  // pi holds a real, but pi is not entered
        {"pow(x,pi)", 8, 1},
        {"plus(x,1)", 13, 1},
        {"3", 1, 1},
        {"plus(x,list())", 7, 1},
        {"sin(pow(x,2))", 14, 1},
        {"sin(pow(x,2))", 12, 0},
    };
    for (const auto& c : cases)
        EXPECT_EQ(CasContainsKind(Build(c.tree), c.kind), c.contains) << c.tree;
    EXPECT_EQ(CasContainsKind(nullptr, 1), 0);
    EXPECT_EQ(CasContainsKind2(Build("sin(cos(x))"), 23, 22), 1);
    EXPECT_EQ(CasContainsKind3(Build("sin(cos(x))"), 23, 24, 25), 0);
    EXPECT_EQ(CasContainsKind3(Build("sin(cos(x))"), 23, 24, 3), 1);
}

TEST_F(CasTreeSearchTest, BindersTermsAndOccurrences) {
    EXPECT_EQ(CasContainsBinder(Build("plus(1,solve(eq(x,1),x))")), 1);
    EXPECT_EQ(CasContainsBinder(Build("plus(1,piecewise(c,seq(x),1))")), 0);
    EXPECT_EQ(CasContainsBinder(Build("diff(x,x)")), 0);

    EXPECT_EQ(CasContainsKindInTerms(Build("plus(1,times(2,pow(sin(x),2)))"), 21), 1);
    EXPECT_EQ(CasContainsKindInTerms(Build("pow(2,sin(x))"), 21), 0);  // exponents are not terms
    EXPECT_EQ(CasContainsKindInTerms(Build("abs(sin(x))"), 21), 0);

    const ExprNode* x = Build("x");
    EXPECT_EQ(CasContainsAsTerm(x, Build("plus(1,pow(2,x))")), 1);  // exponents are
    EXPECT_EQ(CasContainsAsTerm(x, Build("plus(1,sin(x))")), 0);
    EXPECT_EQ(CasOccurs(x, Build("plus(1,sin(x))")), 1);
    EXPECT_EQ(CasOccurs(x, Build("y")), 0);

    EXPECT_EQ(CasHasArgEqual(x, Build("list(1,x)")), 1);
    EXPECT_EQ(CasHasArgEqual(x, Build("list(1,sin(x))")), 0);
    EXPECT_EQ(CasHasArgEqual(x, x), 0);
    EXPECT_EQ(CasHasArgOfKind(Build("list(1,x)"), kExprName), 1);
    EXPECT_EQ(CasAllArgsOfKind(Build("list(1,x)"), kExprName), 0);
    EXPECT_EQ(CasAllArgsOfKind(Build("list(y,x)"), kExprName), 1);
    EXPECT_EQ(CasAllArgsOfKind(Build("list()"), kExprName), 1);
    EXPECT_EQ(CasAllArgsOfKind(nullptr, kExprName), 1);

    const ExprNode* vars = Build("list(x,y)");
    EXPECT_EQ(CasAnyArgOccursIn(vars, Build("sin(y)")), 1);
    EXPECT_EQ(CasAllArgsOccurIn(vars, Build("sin(y)")), 0);
    EXPECT_EQ(CasAllArgsOccurIn(vars, Build("plus(x,sin(y))")), 1);
    EXPECT_EQ(CasAllArgsOccurIn(Build("list()"), Build("x")), 0);
    EXPECT_EQ(CasAnyArgOccursIn(x, Build("x")), 0);
}

TEST_F(CasTreeSearchTest, BindingsBooleansAndInequalities) {
    const ExprNode* x = Build("x");
    EXPECT_EQ(CasIsLocallyBound(Build("plus(1,local(sin(x),x))"), x), 1);
    EXPECT_EQ(CasIsLocallyBound(Build("plus(1,local(sin(x),y))"), x), 0);
    EXPECT_EQ(CasIsLocallyBound(Build("plus(1,x)"), x), 0);

    EXPECT_EQ(CasContainsBoolean(Build("list(1,TRUE())")), 1);
    EXPECT_EQ(CasContainsBoolean(Build("and(x,err(247))")), 1);
    EXPECT_EQ(CasContainsBoolean(Build("and(x,err(18))")), 0);
    EXPECT_EQ(CasContainsBoolean(Build("FALSE()")), 1);

    EXPECT_EQ(CasFirstInequalityKind(Build("and(eq(x,1),ge(x,0),lt(x,2))")), 74);
    EXPECT_EQ(CasFirstInequalityKind(Build("and(eq(x,1))")), 0);
    EXPECT_EQ(CasFirstInequalityKind(Build("lt(x,1)")), 0);  // arguments only
}

TEST_F(CasTreeSearchTest, FindersReturnTheInnermostNodeOutsideHeldForms) {
    ExprNode* tree = Build("sin(plus(sin(x),cos(sin(y))))");
    ExprNode* found = CasFindInnermost(tree, 21);
    EXPECT_EQ(found, tree->args.first->args.first);  // the first innermost, left to right
    EXPECT_EQ(CasFindInnermost(tree, 22), tree->args.first->args.rest->node);

    const struct {
        const char* tree;
        const char* found;
    } cases[] = {
        {"diff(sin(x),x)", "null"},   {"with(sin(x),gt(x,0))", "null"}, {"hold(sin(x))", "null"},
        {"heldFactor(sin(x))", "null"},      {"list(sin(x))", "null"},    // lists are not entered
        {"plus(1,sin(x))", "sin(x)"}, {"plus(1,sin())", "sin()"},  // found without arguments
    };
    for (const auto& c : cases)
        EXPECT_EQ(Write(CasFindInnermost(Build(c.tree), 21)), c.found) << c.tree;

    EXPECT_EQ(Write(CasFindNestedPower(Build("plus(pow(pow(x,2),3),pow(pow(pow(y,2),3),4))"))),
              "pow(pow(x,2),3)");
    EXPECT_EQ(Write(CasFindNestedPower(Build("pow(pow(pow(y,2),3),4)"))), "pow(pow(y,2),3)");
    EXPECT_EQ(Write(CasFindInnermostLog(Build("plus(ln(log(x)),ln(y))"))), "log(x)");
    EXPECT_EQ(Write(CasFindInnermostLog(Build("taylor(ln(x),x,0,2)"))), "null");
}

TEST_F(CasTreeSearchTest, EachUnholdCallRemovesOneWrapper) {
    CasMemoryReset();
    const test::KernelUsage before = CurrentKernelUsage();
    ExprNode* tree = Build("plus(hold(sin(x)),times(2,hold(ln(y))),hold(hold(sin(z))))");
    EXPECT_EQ(CasUnholdKind(&tree, 21), 1);
    EXPECT_EQ(Write(tree), "plus(sin(x),times(2,hold(ln(y))),hold(hold(sin(z))))");
    // A hold around another kind is not looked inside.
    EXPECT_EQ(CasUnholdKind(&tree, 21), 0);
    EXPECT_EQ(CasUnholdLog(&tree), 1);
    EXPECT_EQ(Write(tree), "plus(sin(x),times(2,ln(y)),hold(hold(sin(z))))");
    EXPECT_EQ(CasUnholdLog(&tree), 0);
    EXPECT_EQ(CasUnholdKind(&tree, kExprHold), 1);
    EXPECT_EQ(CasUnholdKind(&tree, 21), 1);
    EXPECT_EQ(Write(tree), "plus(sin(x),times(2,ln(y)),sin(z))");
    CasFreeTree(tree);
    EXPECT_EQ(CurrentKernelUsage(), before);

    ExprNode* hold = Build("hold(sin(x))");  // the top itself
    EXPECT_EQ(CasUnholdKind(&hold, 21), 1);
    EXPECT_EQ(Write(hold), "sin(x)");
    ExprNode* inDiff = Build("diff(hold(sin(x)),x)");  // diff is not entered
    EXPECT_EQ(CasUnholdKind(&inDiff, 21), 0);
}

TEST_F(CasTreeSearchTest, PolynomialIn) {
    const struct {
        const char* expr;
        const char* vars;
        int polynomial;
    } cases[] = {
        {"plus(pow(x,-1),1)", "x", 1},
        {"pow(x,rat(1,2))", "x", 0},
        {"pow(y,rat(1,2))", "x", 1},
        {"plus(times(3,pow(x,2)),y)", "list(x,y)", 1},
        {"times(x,sin(y))", "list(x,y)", 0},
        {"times(x,sin(y))", "x", 1},
        {"pow(plus(x,1),3)", "x", 1},
        {"pow(x,y)", "x", 0},
        {"pow(x)", "x", 0},
        {"sin(x)", "sin(x)", 1},
        {"plus()", "x", 1},
        {"x", "list()", 1},
    };
    for (const auto& c : cases)
        EXPECT_EQ(CasIsPolynomialIn(Build(c.expr), Build(c.vars)), c.polynomial)
            << c.expr << " in " << c.vars;
    EXPECT_EQ(CasIsPolynomialIn(nullptr, Build("x")), 0);
    EXPECT_EQ(CasIsPolynomialIn(Build("x"), nullptr), 0);
}

TEST_F(CasTreeSearchTest, ExpandedForm) {
    const struct {
        const char* expr;
        int expanded;
    } cases[] = {
        {"plus(times(2,x),3)", 1},
        {"plus(times(rat(1,2),x),1)", 0},
        {"pow(plus(x,1),2)", 0},
        {"pow(x,2)", 1},
        {"x", 1},
        {"times(2,pow(x,-1))", 0},
        {"plus(times(x,plus(y,1)),1)", 0},
        {"plus(sin(plus(x,1)),1)", 1},
    };
    for (const auto& c : cases) EXPECT_EQ(CasIsExpandedForm(Build(c.expr)), c.expanded) << c.expr;
    EXPECT_EQ(CasIsExpandedForm(nullptr), 0);
}

TEST_F(CasTreeSearchTest, NodeSurgery) {
    CasMemoryReset();
    const test::KernelUsage before = CurrentKernelUsage();
    ExprNode* first = CasUnwrap(Build("list(sin(x),y,3)"));
    EXPECT_EQ(Write(first), "sin(x)");
    CasFreeTree(first);

    ExprNode* second = CasTakeSecondArg(Build("eq(x,plus(y,1))"));
    EXPECT_EQ(Write(second), "plus(y,1)");
    CasFreeTree(second);
    ExprNode* rest = CasTakeSecondArg(Build("list(x,y,z)"));
    EXPECT_EQ(Write(rest), "list(y,z)");
    EXPECT_EQ(rest->argc, 2);
    CasFreeTree(rest);

    ExprNode* a = nullptr;
    ExprNode* b = nullptr;
    CasSplitBinary(Build("pow(x,2)"), &a, &b);
    EXPECT_EQ(Write(a), "x");
    EXPECT_EQ(Write(b), "2");
    CasFreeTree(a);
    CasFreeTree(b);
    EXPECT_EQ(CurrentKernelUsage(), before);
    EXPECT_EQ(CasUnwrap(nullptr), nullptr);
    EXPECT_DEATH(CasTakeSecondArg(Build("sin(x)")), "fewer than two");
}

}  // namespace
}  // namespace tl
