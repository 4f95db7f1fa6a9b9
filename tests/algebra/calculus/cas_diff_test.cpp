// diff typed and shown, and the derivative as the other libraries call it.
#include <gtest/gtest.h>

#include <string>

#include "algebra/calculus/cas_derivative.h"
#include "algebra/calculus/cas_diff.h"
#include "algebra/kernel/cas_error_level.h"
#include "algebra/kernel/cas_evaluate.h"
#include "algebra/kernel/cas_modes.h"
#include "algebra/kernel/cas_node.h"
#include "algebra/solve/cas_calculus_hooks.h"
#include "algebra/solve/cas_simplify.h"
#include "calculus_fixture.h"
#include "support/tree_text.h"

namespace tl::test {
namespace {

using DiffTest = CalculusTest;

// d(tree)/dx, tree and result in the kernel's test notation.
std::string Derive(ExprNode* (*d)(ExprNode*, const ExprNode*), const char* tree) {
    std::string out;
    const int raised = CasWithErrorLevel([&] {
        ExprNode* x = Build("x");
        ExprNode* r = d(CasEvaluate(Build(tree)), x);
        out = Write(r);
        CasFreeTree(r);
        CasFreeTree(x);
    });
    return raised ? "raised " + std::to_string(raised) : out;
}

TEST_F(DiffTest, RulesOfTheElementaryFunctions) {
    ExpectTable({
        {"diff(x^x,x)", "x^x+x^x{EE92}ln(x)"},
        {"diff(x^3,x)", "3{EE92}x^2"},
        {"diff(sin(x)^2,x)", "2{EE92}cos(x){EE92}sin(x)"},
        {"diff(ln(x),x)", "1/x"},
        {"diff(log(x),x)", "1/(x{EE92}ln(10))"},
        {"diff(tan(x),x)", "(tan(x))^2+1"},
        {"diff(sin{EDFC}(x),x)", "1/(-x^2+1)^(1/2)"},
        {"diff(tanh(x),x)", "1/(cosh(x))^2"},
        {"diff({EE02}^(2x),x)", "2{EE92}{EE02}^(2{EE92}x)"},
        {"diff(x{EE92}y,y)", "x"},
        {"diff(5,x)", "0"},
    });
}

TEST_F(DiffTest, OrdersPointsAndTheirErrors) {
    ExpectTable({
        {"diff(sin(x),x,0)", "sin(x)"},
        {"diff(x^3,x,2)", "6{EE92}x"},
        {"diff(x^3,x,2,1)", "6"},
        {"diff({EE02},x,101)", "diff({EE02}^1,x,101)"},
        {"diff(x^2,x,-1)", "ERROR:Domain"},
        {"diff(x^2,x,1/2)", "ERROR:Domain"},
        {"diff(x^2,x,1,x=1)", "ERROR:Wrong Argument Type"},
        {"diff({EE50}(x),x,1,-1)", "ERROR:Non-Real in Calc"},
        {"diff([[x,x^2]],x)", "[[1,2{EE92}x]]"},
        {"diff([[x][x^2]],x)", "ERROR:Wrong Argument Type"},
    });
}

TEST_F(DiffTest, AbsoluteValuesByTheComplexSwitch) {
    ExpectTable({{"diff(abs(x),x)", "signum(x)"}});
    CasSetComplexMode(2);
    CasSetVarsReal(0);  // as every computation starts from the setup
    ExpectTable({{"diff(abs(x),x)", "diff(abs(x),x)"}});
    // At the point 0, and with the derivative asked through signum, the rule
    // holds in complex calculation too.
    EXPECT_EQ(Derive(CasDerivativeSignum, "abs(plus(pow(x,2),-1))"),
              "times(2,signum(plus(-1,pow(x,2))),x)");
    EXPECT_EQ(CasAbsAsSignum(), 0);
}

TEST_F(DiffTest, TheSignumWordIsClearedAfterAnError) {
    CasSetComplexCalc(1);
    // A differentiation that raises: the word is cleared all the same.
    CasSetCalculusHooks({.derivative = [](ExprNode* e, const ExprNode*) -> ExprNode* {
        EXPECT_EQ(CasAbsAsSignum(), 1);
        CasFreeTree(e);
        CasRaise(kCasDomain);
        return nullptr;
    }});
    EXPECT_EQ(Derive(CasDerivativeSignum, "abs(x)"), "raised 16");
    EXPECT_EQ(CasAbsAsSignum(), 0);
}

TEST_F(DiffTest, InfinitiesDerivativesAndUserFunctions) {
    EXPECT_EQ(Derive(CasDerivative, "inf(0)"), "Undefined()");
    EXPECT_EQ(Derive(CasDerivative, "inf(1)"), "0");
    EXPECT_EQ(Derive(CasDerivative, "inf(-1)"), "0");
    EXPECT_EQ(Derive(CasDerivative, "err(16)"), "err(16)");
    // A limit left unevaluated (its direction has no known sign) is held.
    EXPECT_EQ(Derive(CasDerivative, "k36(times(y,pow(x,-1)),x,0,a)"), "diff(lim(times(y,pow(x,-1)),x,0,a),x)");
    EXPECT_EQ(Derive(CasDerivative, "with(pow(x,2),eq(x,1))"), "0");
    ExpectTable({
        {"diff(diff(f(x),x),x,3)", "diff(f(x),x,4)"},
        {"diff(diff(f(x),x),x)", "diff(f(x),x,2)"},
        {"diff(diff(f(y),y),x)", "0"},
        {"diff(f(g(x)),x)", "diff(f(x),x,1,g(x)){EE92}diff(g(x),x)"},
        {"diff(f(x)^2,x)", "2{EE92}diff(f(x),x){EE92}f(x)"},
    });
}

TEST_F(DiffTest, ListsAndEquationsMap) {
    ExpectTable({
        {"diff({7B}x^2,x},x)", "{7B}2{EE92}x,1}"},
        {"diff(x^2=y,x)", "2{EE92}x=0"},
    });
}

TEST_F(DiffTest, ThePolynomialDerivativeSeesOnlySumsProductsAndPowers) {
    EXPECT_EQ(Derive(CasPolyDerivative, "plus(pow(x,3),times(2,x),sin(x))"),
              "plus(2,times(3,pow(x,2)))");
    std::string out;
    CasWithErrorLevel([&] {
        ExprNode* x = Build("x");
        ExprNode* r = CasPolyDerivativeN(CasEvaluate(Build("pow(x,3)")), x, 3);
        out = Write(r);
        CasFreeTree(r);
        CasFreeTree(x);
    });
    EXPECT_EQ(out, "6");
}

TEST_F(DiffTest, TheSimplifierGetsTheRealDerivative) {
    EXPECT_FALSE(CasDerivativeIsDefault());
    EXPECT_EQ(Derive(CasHookDerivative, "pow(x,2)"), "times(2,x)");
}

}  // namespace
}  // namespace tl::test
