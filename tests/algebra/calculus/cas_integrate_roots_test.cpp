// Square roots of linear and quadratic polynomials: reduction formulas for
// polynomials over the root, logarithms and arcsines of constants over it,
// arctan and artanh of proper fractions over a linear factor, R^(-3/2),
// rationalised denominators, and the two rests of what is left.
#include <gtest/gtest.h>

#include "algebra/calculus/cas_integrate_roots.h"
#include "algebra/kernel/cas_constants.h"
#include "algebra/kernel/cas_evaluate.h"
#include "algebra/kernel/cas_modes.h"
#include "algebra/kernel/cas_tree_search.h"
#include "algebra/solve/cas_trig_kinds.h"
#include "integration_check.h"

namespace tl::test {
namespace {

using RootIntegralTest = CalculusTest;

ExprNode* Stage(ExprNode* f, const ExprNode* x, ExprNode** rest) {
    return CasIntegrateWithRootsStage(f, x, rest);
}

TEST_F(RootIntegralTest, ShownForms) {
    ExpectTable({
        {"{EE53}((2{EE92}x+3)^(-1/2),x)", "(2{EE92}x+3)^(1/2)"},
        {"{EE53}((x^2+1)^(-1/2),x)", "ln(abs(x+(x^2+1)^(1/2)))"},
        {"{EE53}((1-x^2)^(-1/2),x)", "sin{EDFC}(x)"},
        {"{EE53}(1/((x+2){EE92}(x+1)^(1/2)),x)", "2{EE92}tan{EDFC}((x+1)^(1/2))"},
        {"{EE53}(1/((x-2){EE92}(x+1)^(1/2)),x)",
         "-2{EE92}3^(1/2){EE92}tanh{EDFC}((3{EE92}(x+1))^(1/2)/3)/3"},
        // Substitution takes it before the roots stage, whose rationalised
        // form (1 - x^(1/2))/(1 - x) is checked below.
        {"{EE53}(1/(1+x^(1/2)),x)", "-2{EE92}(ln(abs(x^(1/2)+1))-x^(1/2))"},
        {"{EE53}(ln(x){EE92}(x+1)^(-1/2),x)",
         "2{EE92}(x+1)^(1/2){EE92}ln(x)+2{EE92}(2{EE92}tanh{EDFC}((x+1)^(1/2))-2{EE92}(x+1)^(1/2))"},
    });
}

TEST_F(RootIntegralTest, ResultAndRestGiveTheIntegrandBack) {
    for (const char* typed : {
             "(2{EE92}x+3)^(-1/2)", "(x^2+1)^(-1/2)", "(1-x^2)^(-1/2)", "1/((x+2){EE92}(x+1)^(1/2))",
             "1/((x-2){EE92}(x+1)^(1/2))", "x^2{EE92}(3{EE92}x+1)^(-1/2)", "(x^3-x){EE92}(x^2+2{EE92}x+5)^(-1/2)",
             "(4-x^2)^(1/2)", "x{EE92}(x^2+3)^(3/2)", "(x^2+x+1)^(-3/2)", "1/(1+x^(1/2))",
             "x^2{EE92}(1-x^6)^(-1/2)", "x{EE92}(1-x^4)^(-1/2)", "(x+1)^(1/2)/x",
             "1/((2{EE92}x+1){EE92}(x^2+1)^(1/2))", "1/((x+3){EE92}(2-x^2)^(1/2))",
             "(2{EE92}x-x^2)^(-1/2)", "ln(x){EE92}(x+1)^(-1/2)", "(x^2+4{EE92}x)^(-1/2)"})
        ExpectStageGivesBack(Stage, typed, Leaves::kNothing);
}

TEST_F(RootIntegralTest, AbsoluteValuesAreRootsOfSquaresInRealMode) {
    ExpectTable({{"{EE53}(x{EE92}abs(x),x)", "x^2{EE92}abs(x)/3"}});
    ExpectStageGivesBack(Stage, "x{EE92}abs(x)", Leaves::kNothing);
    ExpectStageGivesBack(Stage, "abs(2{EE92}x+1){EE92}x^2", Leaves::kNothing);
    ExpectStageGivesBack(Stage, "abs(x){EE92}ln(x)", Leaves::kNothing);
    // What no form takes goes back with abs again.
    ExpectStageGivesBack(Stage, "abs(x){EE92}(x^3+1)^(1/2)", Leaves::kSomething);

    ExprNode* x = CasNewName("x");
    for (int mode : {1, 2}) {
        CasSetComplexMode(mode);
        CasSetComplexCalc(mode == 2);
        ExprNode* k = nullptr;
        bool absFlag = false;
        ExprNode* left = CasSplitConstFactorsAbs(TypedTree("3{EE92}abs(x-1){EE92}x"), x, &k, &absFlag);
        EXPECT_EQ(Write(k), "3");
        EXPECT_EQ(absFlag, mode == 1);
        EXPECT_EQ(CasContainsKind(left, kExprAbs) != 0, mode == 2) << Write(left);
        CasFreeTree(k);
        CasFreeTree(left);
    }
    CasFreeTree(x);
}

TEST_F(RootIntegralTest, WhatFitsNoFormComesBackExactly) {
    ExpectStageGivesBack(Stage, "1/((x^2+2){EE92}(x+1)^(1/2))", Leaves::kSomething);
    ExpectStageGivesBack(Stage, "(x^3+1)^(1/2)", Leaves::kSomething);
    // ln(w) by parts: what the second integral leaves stays as the rest.
    ExpectStageGivesBack(Stage, "ln(x^2+1){EE92}(x+1)^(-1/2)", Leaves::kEither);
    ExpectStageGivesBack(Stage, "(x+1)^(-1/2)+1/((x^2+2){EE92}(x+1)^(1/2))", Leaves::kSomething);
}

TEST_F(RootIntegralTest, HalfPowersAndRootDenominators) {
    ExprNode* x = CasNewName("x");
    struct Case {
        const char* typed;
        int k;
    };
    for (const Case& c : {Case{"(x+1)^(3/2)", 3}, Case{"(x^2+1)^(-1/2)", -1}, Case{"(x^3+1)^(1/2)", 0},
                          Case{"(x+1)^(1/3)", 0}, Case{"(x+1)^2", 0}}) {
        ExprNode* e = TypedTree(c.typed);
        EXPECT_EQ(CasHalfPowerExponent(e, x), c.k) << c.typed;
        CasFreeTree(e);
    }
    ExprNode* f = TypedTree(("1/(1+x^(1/2))"));
    EXPECT_EQ(CasHasRootDenominator(f, x), 1);
    ExprNode* g = CasRationalizeDenominator(CasCopyTree(f), x);
    EXPECT_EQ(CasHasRootDenominator(g, x), 0) << Write(g);
    for (ExprNode* n : {f, g, x}) CasFreeTree(n);
}

}  // namespace
}  // namespace tl::test
