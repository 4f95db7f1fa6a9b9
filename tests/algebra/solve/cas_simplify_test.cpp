// The simplifier's cost, its passes and its driver on trees.
#include <gtest/gtest.h>

#include <string>

#include "algebra/kernel/cas_dispatch.h"
#include "algebra/kernel/cas_modes.h"
#include "algebra/kernel/cas_node.h"
#include "algebra/kernel/cas_services.h"
#include "algebra/kernel/kernel_usage.h"
#include "algebra/solve/cas_calculus_hooks.h"
#include "algebra/solve/cas_combine.h"
#include "algebra/solve/cas_simplify.h"
#include "algebra/solve/cas_simplify_cost.h"
#include "algebra/solve/cas_simplify_factorials.h"
#include "algebra/solve/cas_simplify_logs.h"
#include "algebra/solve/cas_simplify_powers.h"
#include "algebra/solve/cas_simplify_roots.h"
#include "algebra/solve/cas_simplify_trig.h"
#include "solve_fixture.h"

namespace tl::test {
namespace {

using SimplifyTest = SolveTest;

using Step = ExprNode* (*)(ExprNode*);

// step(tree) as written, the tree taken as built (not evaluated).
std::string OnBuilt(Step step, const char* notation) {
    std::string out;
    const int raised = CasWithErrorLevel([&] {
        ExprNode* t = step(Build(notation));
        out = Write(t);
        CasFreeTree(t);
    });
    return raised ? "raised " + std::to_string(raised) : out;
}

// Each case on the evaluated tree, with no algebra memory left behind.
void ExpectSteps(Step step, std::initializer_list<Case> cases) {
    Eval("1");
    for (const Case& c : cases) {
        const auto before = CurrentKernelUsage();
        EXPECT_EQ(RunStep(step, c.in), c.out) << c.in;
        EXPECT_EQ(CurrentKernelUsage(), before) << "trees left behind by " << c.in;
    }
}

void ExpectBuiltSteps(Step step, std::initializer_list<Case> cases) {
    for (const Case& c : cases) EXPECT_EQ(OnBuilt(step, c.in), c.out) << c.in;
}

TEST_F(SimplifyTest, CostCountsNodesWithSignsAndConstantsCheaper) {
    const struct {
        const char* tree;
        int cost;
    } cases[] = {
        {"x", 1},           {"plus(x,1)", 4},        {"times(-1,x)", 1},
        {"times(-1,x,y)", 3}, {"cplx(0,2)", 2},       {"cplx(0,1)", 1},
        {"pi", 1},          {"e", 1},                {"pow(-1,x)", 2},
        {"heldFactor(6)", 1},      {"plus(a,b,c)", 6},      {"noResult()", 1},
    };
    for (const auto& c : cases) {
        ExprNode* t = Build(c.tree);
        EXPECT_EQ(CasSimplifyCost(t), c.cost) << c.tree;
        CasFreeTree(t);
    }
    EXPECT_EQ(CasSimplifyCost(nullptr), 0);
}

TEST_F(SimplifyTest, TrigonometricIdentities) {
    ExpectBuiltSteps(CasTrigIdentityPass,
                     {
                         {"plus(pow(sin(x),2),pow(cos(x),2))", "plus(1,0)"},
                         // Only a later cos term pairs with a sin term.
                         {"plus(pow(cos(x),2),pow(sin(x),2))", "plus(pow(cos(x),2),pow(sin(x),2))"},
                         {"plus(pow(sin(x),2),pow(cos(y),2))", "plus(pow(sin(x),2),pow(cos(y),2))"},
                         {"plus(asin(x),acos(x))", "plus(times(rat(1,2),pi),0)"},
                         {"plus(asin(x),acos(y))", "plus(asin(x),acos(y))"},
                         {"plus(times(-1,pow(sinh(x),2)),pow(cosh(x),2))", "plus(1,0)"},
                         {"plus(pow(sinh(x),2),times(-1,pow(cosh(x),2)))", "plus(-1,0)"},
                         {"pow(plus(1,times(-1,pow(sin(x),2))),rat(1,2))", "abs(cos(x))"},
                         {"pow(plus(1,times(-1,pow(cos(x),2))),rat(1,2))", "abs(sin(x))"},
                         {"pow(plus(1,pow(sinh(x),2)),rat(1,2))", "cosh(x)"},
                         {"pow(plus(-1,pow(cosh(x),2)),rat(1,2))", "abs(sinh(x))"},
                         {"pow(plus(1,times(-1,pow(tan(x),2))),rat(1,2))",
                          "pow(plus(1,times(-1,pow(tan(x),2))),rat(1,2))"},
                         // |2| > |-1|: tan(x) sin(x); |1| <= |-2|: tan(x) cos(x)^-1.
                         {"times(pow(sin(x),2),pow(cos(x),-1))", "times(sin(x),tan(x))"},
                         {"times(sin(x),pow(cos(x),-2))", "times(pow(cos(x),-1),tan(x))"},
                         {"times(sin(x),cos(x))", "times(sin(x),cos(x))"},
                         {"times(pow(sinh(x),3),pow(cosh(x),-1))", "times(pow(sinh(x),2),tanh(x))"},
                     });
}

TEST_F(SimplifyTest, RootsDenestAndLeaveDenominators) {
    ExpectSteps(CasExtractRootFactors,
                {
                    {"pow(plus(3,times(2,pow(2,rat(1,2)))),rat(1,2))", "plus(1,pow(2,rat(1,2)))"},
                    {"pow(plus(3,times(-2,pow(2,rat(1,2)))),rat(1,2))", "plus(-1,pow(2,rat(1,2)))"},
                    {"pow(plus(2,pow(3,rat(1,2))),rat(1,2))",
                     "times(rat(1,2),plus(pow(2,rat(1,2)),pow(6,rat(1,2))))"},
                    {"pow(plus(26,times(15,pow(3,rat(1,2)))),rat(1,3))", "plus(2,pow(3,rat(1,2)))"},
                    // Its cube root has half-integer parts.
                    {"pow(plus(2,pow(5,rat(1,2))),rat(1,3))", "pow(plus(2,pow(5,rat(1,2))),rat(1,3))"},
                    {"pow(plus(rat(1,2),times(rat(1,3),x)),rat(1,2))",
                     "times(rat(1,6),pow(plus(18,times(12,x)),rat(1,2)))"},
                    {"pow(plus(1,x),rat(1,2))", "pow(plus(1,x),rat(1,2))"},
                });
    ExpectSteps(CasRationalizeDenominators,
                {
                    {"pow(plus(1,pow(2,rat(1,2))),-1)", "plus(-1,pow(2,rat(1,2)))"},
                    {"pow(plus(1,pow(2,rat(1,2)),pow(3,rat(1,2))),-1)",
                     "times(rat(1,8),plus(4,times(2,pow(2,rat(1,2))),times(-2,pow(6,rat(1,2)))))"},
                    {"pow(plus(1,pow(2,rat(1,3))),-1)",
                     "times(rat(1,3),plus(1,times(-1,pow(2,rat(1,3))),pow(4,rat(1,3))))"},
                    // Names, pi and e are left alone.
                    {"pow(plus(x,pow(2,rat(1,2))),-1)", "pow(plus(pow(2,rat(1,2)),x),-1)"},
                    {"pow(plus(pi,pow(2,rat(1,2))),-1)", "pow(plus(pow(2,rat(1,2)),pi),-1)"},
                });
    ExpectSteps(CasRationalizeComplexPower, {{"pow(cplx(1,2),-1)", "cplx(rat(1,5),rat(-2,5))"}});
}

TEST_F(SimplifyTest, AbsoluteValuesNumericFactorsAndPowers) {
    CasSetComplexCalc(1);  // so that abs(x^2) stays as it is
    ExpectBuiltSteps(CasAbsOfPowerPass, {
                                            {"pow(abs(x),2)", "abs(pow(x,2))"},
                                            {"pow(abs(x),3)", "pow(abs(x),3)"},
                                            {"pow(abs(x),0)", "1"},
                                            {"pow(abs(x),rat(1,2))", "pow(abs(x),rat(1,2))"},
                                        });
    CasSetComplexCalc(0);
    ExpectSteps(CasMergeAbsFactors,
                {
                    {"times(abs(x),abs(y),pow(abs(z),-1))", "abs(times(pow(z,-1),y,x))"},
                    {"times(abs(x),y)", "times(y,abs(x))"},
                });
    ExpectBuiltSteps(
        [](ExprNode* t) {
            CasDistributeNumericPass(&t);
            return t;
        },
        {
            {"times(2,plus(1,x),y)", "times(plus(2,times(2,x)),y)"},
            {"times(2,plus(x,y))", "times(2,plus(x,y))"},
        });
    ExpectBuiltSteps(CasSplitPowerOfProduct,
                     {
                         {"pow(times(4,x),rat(1,2))", "times(pow(4,rat(1,2)),pow(x,rat(1,2)))"},
                         // x > 0: an even root of -x stays whole in real calculation.
                         {"pow(times(-1,x@2),rat(1,2))", "pow(times(-1,x@2),rat(1,2))"},
                     });
    ExpectBuiltSteps(CasSplitPowerOfSum, {{"pow(x,plus(a,b))", "times(pow(x,a),pow(x,b))"}});
    ExpectBuiltSteps(CasMergeEqualExponents,
                     {
                         {"times(pow(x,rat(1,2)),pow(y,rat(1,2)))",
                          "times(pow(x,rat(1,2)),pow(y,rat(1,2)))"},
                         {"times(pow(x@2,rat(1,2)),pow(y,rat(1,2)))", "pow(times(y,x@2),rat(1,2))"},
                         {"times(pow(x@2,a),pow(y,a))", "pow(times(y,x@2),a)"},
                     });
}

TEST_F(SimplifyTest, LogarithmsMergeWhereSignsAllow) {
    ExpectSteps(CasSimplifyLogs,
                {
                    {"plus(ln(2),ln(3))", "ln(heldFactor(6))"},
                    // One argument of unknown sign may join, two may not.
                    {"plus(ln(x),ln(2))", "ln(heldFactor(times(2,x)))"},
                    {"plus(ln(x),ln(y))", "plus(ln(y),ln(x))"},
                    {"plus(times(2,ln(x@2)),ln(y))", "ln(heldFactor(times(y,pow(x@2,2))))"},
                    {"plus(log(2),log(5))", "1"},
                    {"plus(x,1)", "plus(1,x)"},
                });
    ExpectSteps(CasMergeMixedLogs,
                {{"plus(ln(x@2),log(x@2))", "ln(pow(x@2,plus(1,pow(ln(10),-1))))"}});
    ExpectSteps(CasCancelLogExponent,
                {
                    {"pow(x,pow(ln(x),-1))", "e"},
                    {"pow(x,times(3,pow(log(x),-1)))", "1000"},
                    {"pow(x,pow(ln(y),-1))", "pow(x,pow(ln(y),-1))"},
                });
    ExpectSteps(CasLogToLn, {{"log(x)", "times(pow(ln(10),-1),ln(x))"}});
}

TEST_F(SimplifyTest, FactorialsOfOneBaseGroup) {
    ExpectSteps(CasSimplifyFactorials,
                {
                    {"times(factorial(plus(2,n)),pow(factorial(n),-1))", "times(plus(1,n),plus(2,n))"},
                    {"times(factorial(n),factorial(plus(1,n)))",
                     "times(pow(plus(1,n),-1),pow(factorial(plus(1,n)),2))"},
                    // Powers beyond 32767 are not grouped.
                    {"times(factorial(n),pow(factorial(plus(1,n)),40000))",
                     "times(pow(factorial(plus(1,n)),40000),factorial(n))"},
                    {"times(factorial(n),factorial(m))", "times(factorial(n),factorial(m))"},
                });
    ExpectBuiltSteps(CasFlattenProducts, {{"times(a,times(b,c),d)", "times(a,b,d,c)"}});
}

TEST_F(SimplifyTest, DriverLeavesLeavesAndErrorsAndMapsListsAndRelations) {
    ExpectBuiltSteps(CasSimplifyExpr, {{"x", "x"}, {"err(16)", "err(16)"}, {"7", "7"}});
    ExpectSteps(CasSimplifyExpr,
                {
                    {"list(plus(pow(sin(x),2),pow(cos(x),2)),2)", "list(1,2)"},
                    {"eq(plus(pow(sin(x),2),pow(cos(x),2)),y)", "eq(1,y)"},
                    {"pow(plus(1,pow(2,rat(1,2))),-1)", "plus(-1,pow(2,rat(1,2)))"},
                    {"pow(x,pow(ln(x),-1))", "e"},
                });
}

TEST_F(SimplifyTest, CheaperFormsAreKeptOnlyWhenStrictlyCheaper) {
    int cost = 4;  // what plus(x,1) costs: a tie keeps the old form
    ExprNode* kept = CasTryCheaper(Build("plus(x,1)"), [](ExprNode* t) { return t; }, &cost);
    EXPECT_EQ(Write(kept), "plus(x,1)");
    EXPECT_EQ(cost, 4);
    CasFreeTree(kept);
    cost = 4;
    kept = CasTryCheaper(Build("plus(x,1)"),
                         [](ExprNode* t) {
                             CasFreeTree(t);
                             return Build("y");
                         },
                         &cost);
    EXPECT_EQ(Write(kept), "y");
    EXPECT_EQ(cost, 1);
    CasFreeTree(kept);
}

TEST_F(SimplifyTest, AbsoluteValueRemovalWaitsForSolve) {
    // The kernel's default solve answers nothing that reads as "no zero", and
    // without the solve handler the removal does not run.
    CasSetKindHandler(kExprSolve, nullptr);
    ExpectSteps(CasSimplifyExpr, {{"abs(plus(1,x))", "abs(plus(1,x))"}});
    EXPECT_EQ(CasCountAbs(Build("plus(abs(x),abs(abs(y)))")), 2);
    ExprNode* t = Build("plus(abs(plus(x,abs(y))),abs(z))");
    for (int n = 1; n <= 3; ++n) {
        int counter = 1;
        ExprNode* a = CasFindNthAbs(t, n, &counter);
        ASSERT_NE(a, nullptr);
        EXPECT_EQ(Write(a), n == 1 ? "abs(plus(x,abs(y)))" : n == 2 ? "abs(y)" : "abs(z)");
    }
    int counter = 1;
    EXPECT_EQ(CasFindNthAbs(t, 4, &counter), nullptr);
    CasFreeTree(t);
}

TEST_F(SimplifyTest, RemovalActsOnSolveAnswers) {
    // A solve that says every relation holds: abs(u) becomes u.
    CasSetKindHandler(kExprSolve, [](ExprNode* node) {
        CasFreeTree(node);
        return Build("list(eq(x,x))");
    });
    ExpectSteps(CasSimplifyExpr, {{"abs(plus(1,x))", "plus(1,x)"}, {"abs(x)", "x"}});
}

TEST_F(SimplifyTest, ServicesAndCombineUseTheSimplifier) {
    const CasSolveServices& solve = CasGetServices().solve;
    EXPECT_EQ(solve.simplifyExpr, &CasSimplifyExpr);
    EXPECT_EQ(solve.logToLn, &CasLogToLn);
    ExpectSteps(CasSimplifyPass, {{"times(2,plus(1,x),y)", "times(plus(2,times(2,x)),y)"}});
    ExpectBuiltSteps(CasProductTidyPass,
                     {{"times(2,times(plus(1,x),y))", "times(plus(2,times(2,x)),y)"}});
    ExpectSteps([](ExprNode* t) { return CasFnCombine(CasNewNode1(60, t)); },
                {{"plus(ln(2),ln(3))", "ln(heldFactor(6))"}});
    // The derivative is the unevaluated one until the calculus library
    // registers.
    EXPECT_TRUE(CasDerivativeIsDefault());
    ExpectSteps(
        [](ExprNode* t) {
            ExprNode* x = Build("x");
            ExprNode* d = CasDerivativeSignum(t, x);
            CasFreeTree(x);
            return d;
        },
        {{"abs(x)", "diff(abs(x),x)"}});
}

}  // namespace
}  // namespace tl::test
