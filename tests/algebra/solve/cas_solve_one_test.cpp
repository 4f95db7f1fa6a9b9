// solve for one equation typed and shown, and the solve service the kernel's
// callers use.
#include <gtest/gtest.h>

#include <string>

#include "algebra/kernel/cas_error_level.h"
#include "algebra/kernel/cas_evaluate.h"
#include "algebra/kernel/cas_node.h"
#include "algebra/kernel/cas_services.h"
#include "algebra/solve/cas_solve_one.h"
#include "base/mcs_list.h"
#include "support/tree_text.h"
#include "typed_fixture.h"

namespace tl::test {
namespace {

using SolveOneTest = TypedTest;

TEST_F(SolveOneTest, PolynomialEquationsByDegree) {
    ExpectTyped({
        {"solve(x^2-5x+6=0,x)", "{x=2,x=3}"},
        {"solve(2x-3=0,x)", "{x=3/2}"},
        {"solve(x^2+1=0,x)", "No Solution"},
        {"solve(8x^3-27=0,x)", "{x=3/2}"},
        {"solve(x^2=2,x)", "{x=-2^(1/2),x=2^(1/2)}"},
        {"solve(x^4-5x^2+6=0,x)", "{x=-2^(1/2),x=2^(1/2),x=-3^(1/2),x=3^(1/2)}"},
        {"solve(x^3=x,x)", "{x=-1,x=0,x=1}"},
        {"solve((x-1)^2=0,x)", "{x=1}"},
        {"solve(a{EE92}x+b=0,x)", "{x=-b/a}"},
        {"solve(x=x,x)", "{x=x}"},
        {"solve(x+1=x,x)", "No Solution"},
        {"solve(5=0,x)", "No Solution"},
    });
}

TEST_F(SolveOneTest, RationalEquationsDropPolesOfTheDenominator) {
    ExpectTyped({
        {"solve((x^2-1)/(x-1)=0,x)", "{x=-1}"},
        {"solve(1/x=2,x)", "{x=1/2}"},
        {"solve(1/x=0,x)", "No Solution"},
    });
}

TEST_F(SolveOneTest, ComplexCalculationKeepsNonRealRoots) {
    ComplexMode();
    ExpectTyped({
        {"solve(x^2+1=0,x)", "{x=-~i,x=~i}"},
    });
}

TEST_F(SolveOneTest, NumericRootsBeyondTheFormulas) {
    ExpectTyped({
        {"solve(x^5-x-1=0,x)", "{x=1.167303978}"},
    });
    int count = 0;
    for (const char* name : {"pol_coef", "pol_rslt", "pol_mult"})
        EXPECT_NE(OsGetListCount("@APLWORK", name, nullptr, nullptr, nullptr, &count), 0) << name;
}

TEST_F(SolveOneTest, ConditionKeepsTheRootsItAllows) {
    ExpectTyped({
        {"solve(x^2-4=0|x>0,x)", "{x=2}"},
        {"solve(x^2-4=0|x>5,x)", "No Solution"},
    });
}

TEST_F(SolveOneTest, BeyondTheExactMethodsTheNumericSearchAnswers) {
    ExpectTyped({
        {"solve(sin(x)=x^2,x)", "{x=0,x=0.8767262154}"},
    });
}

TEST_F(SolveOneTest, SimplifyRemovesAbsOfKnownSign) {
    ExpectTyped({
        {"simplify(abs(x^2+1))", "x^2+1"},
        {"simplify(abs(-x^2-1))", "x^2+1"},
        {"simplify(abs(x))", "abs(x)"},
        {"simplify(abs(x^2-1))", "abs(x^2-1)"},
    });
}

// The kernel's callers get real lists of solutions through the service.
TEST_F(SolveOneTest, ServiceAnswersWithAList) {
    std::string out;
    ASSERT_EQ(CasWithErrorLevel([&] {
                  ExprNode* x = Build("x");
                  ExprNode* r = CasGetServices().solve.solveExprForVar(
                      CasEvaluate(Build("plus(pow(x,2),-4)")), x, 1);
                  out = Write(r);
                  CasFreeTree(r);
                  CasFreeTree(x);
              }),
              0);
    EXPECT_EQ(out, "list(eq(x,-2),eq(x,2))");
    // All the digits of a numeric root reach the caller; real calculation
    // keeps the real root only.
    CasSetComplexCalc(0);
    ASSERT_EQ(CasWithErrorLevel([&] {
                  ExprNode* x = Build("x");
                  ExprNode* r = CasGetServices().solve.solveExprForVar(
                      CasEvaluate(Build("plus(pow(x,5),times(-1,x),-1)")), x, 1);
                  out = Write(r);
                  CasFreeTree(r);
                  CasFreeTree(x);
              }),
              0);
    EXPECT_EQ(out, "list(eq(x,1.16730397826142))");
}

}  // namespace
}  // namespace tl::test
