// Rational integrands: partial fractions, Hermite reduction of repeated
// factors, logarithms, arctan and artanh of quadratic factors, biquadratic
// denominators, the resultant step, and what is left when none applies.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "algebra/calculus/cas_derivative.h"
#include "algebra/calculus/cas_integrate_rational.h"
#include "algebra/calculus/cas_integrate_util.h"
#include "algebra/kernel/cas_constants.h"
#include "algebra/kernel/cas_evaluate.h"
#include "algebra/kernel/cas_expand.h"
#include "algebra/kernel/cas_modes.h"
#include "algebra/kernel/cas_node.h"
#include "algebra/kernel/cas_predicates.h"
#include "algebra/kernel/cas_sum.h"
#include "algebra/kernel/cas_tree_search.h"
#include "algebra/solve/cas_trig_kinds.h"
#include "calculus_fixture.h"
#include "oracle_values.h"
#include "support/tree_text.h"

namespace tl::test {
namespace {

using RationalIntegralTest = CalculusTest;

double At(const ExprNode* tree, const char* x) {
    return CasIsIntegerZeroLeaf(tree) ? 0.0 : ValueAt(tree, {x, "1", 0.0});
}

void ExpectDerivativeGivesBack(const char* tree, bool wantRest);

TEST_F(RationalIntegralTest, ShownForms) {
    ExpectTable({
        {"{EE53}(1/(x^2+1),x)", "tan{EDFC}(x)"},
        {"{EE53}(1/(x^2-1),x)", "-ln(abs(x+1))/2+ln(abs(x-1))/2"},
        {"{EE53}((2x+3)/(x^2+3x+5),x)", "ln(abs(x^2+3{EE92}x+5))"},
        {"{EE53}(1/(x+1)^3,x)", "-1/(2{EE92}(x+1)^2)"},
        {"{EE53}(x^2/(x^3+2),x)", "ln(abs(x^3+2))/3"},
        {"{EE53}(1/(x^3+2),x)", "{EE53}(1/(x^3+2),x)"},
    });
}

TEST_F(RationalIntegralTest, ImaginaryResultantRootsLeaveTheTermInRealMode) {
    // Res in q of 2x+3-q*B' and B = (x^2+3x)^2+1 has only the roots +-i/2:
    // no real logarithm, and no "Non-Real in Calc" either.
    ExpectTable({
        {"{EE53}((2x+3)/(1+(x^2+3x)^2),x)", "{EE53}((2{EE92}x+3)/((x^2+3{EE92}x)^2+1),x)"},
    });
    ExpectDerivativeGivesBack("times(plus(times(2,x),3),pow(plus(1,pow(plus(pow(x,2),times(3,x)),2)),-1))",
                              true);
}

TEST_F(RationalIntegralTest, QuadraticRuleTakesArtanhForANegativeDiscriminantInRealMode) {
    ExprNode* x = CasNewName("x");
    ExprNode* r = CasIntegrateOverQuadratic(CasOne(), CasOne(), CasEvaluate(Build("plus(pow(x,2),-1)")), x);
    EXPECT_TRUE(CasContainsKind(r, kExprArTanh)) << Write(r);
    ExprNode* d = CasDerivative(r, x);
    EXPECT_NEAR(At(d, "0.5"), 1 / (0.25 - 1), 1e-12);
    CasFreeTree(d);
    CasFreeTree(x);
}

TEST_F(RationalIntegralTest, CubicFactorsSplitOverTheRationals) {
    ExpectTable({
        {"{EE53}(x^2/(x^3+2)+1/(x+1)^2,x)", "ln(abs(x^3+2))/3-1/(x+1)"},
        // The cubic's part has no rational logarithms: the whole stays.
        {"{EE53}(1/((x^3+2){EE92}(x+1)^2),x)", "{EE53}(1/((x^3+2){EE92}(x+1)^2),x)"},
    });
}

TEST_F(RationalIntegralTest, ComplexModeTakesPlainLogarithms) {
    CasSetComplexMode(2);
    ExpectTable({
        {"{EE53}(x^2/(x^3+2),x)", "ln(x^3+2)/3"},
        // A complex variable: the numerator is split as it stands.
        {"{EE53}((3{EE01}{EE92}x^2+1)/((x+1){EE92}(x^2+4)),x)",
         "(-1/10+6{EE92}{EE01}/5){EE92}ln(5{EE92}x^2+20)+(1/10-6{EE92}{EE01}/5){EE92}tan{EDFC}(x/2)+"
         "(1+3{EE92}{EE01}){EE92}ln(x+1)/5"},
    });
    // A real variable: the numerator through its real and imaginary parts.
    CasSetVarsReal(1);
    ExpectTable({
        {"{EE53}((3{EE01}{EE92}x^2+1)/((x+1){EE92}(x^2+4)),x)",
         "-ln(x^2+4)/10+6{EE92}ln(5{EE92}x^2+20){EE92}{EE01}/5+(1/10-6{EE92}{EE01}/5){EE92}tan{EDFC}(x/2)+"
         "(1+3{EE92}{EE01}){EE92}ln(x+1)/5"},
    });
}

// result + ∫rest must give f back: the derivative of the result is f - rest
// at a few points (the stage's contract for partial work).
void ExpectDerivativeGivesBack(const char* tree, bool wantRest) {
    ExprNode* x = CasNewName("x");
    ExprNode* f = CasEvaluate(Build(tree));
    ExprNode* rest = nullptr;
    ExprNode* result = CasIntegrateRational(CasCopyTree(f), x, &rest);
    EXPECT_EQ(!CasIsIntegerZeroLeaf(rest), wantRest) << tree;
    if (!wantRest) EXPECT_FALSE(CasIsIntegerZeroLeaf(result)) << tree;
    ExprNode* d = CasDerivative(result, x);
    ExprNode* done = CasSub(f, rest);
    for (const char* at : {"0.3", "0.55", "0.8"}) {
        const double want = At(done, at);
        EXPECT_NEAR(At(d, at), want, 1e-10 * std::max(1.0, std::fabs(want))) << tree << " at " << at;
    }
    CasFreeTree(d);
    CasFreeTree(done);
    CasFreeTree(x);
}

TEST_F(RationalIntegralTest, ResultAndRestGiveTheIntegrandBack) {
    ExpectDerivativeGivesBack("pow(plus(pow(x,4),1),-1)", false);
    ExpectDerivativeGivesBack("times(pow(x,2),pow(plus(pow(x,4),1),-1))", false);
    ExpectDerivativeGivesBack("pow(plus(pow(x,4),times(3,pow(x,2)),2),-1)", false);
    ExpectDerivativeGivesBack("pow(abs(plus(x,-1)),-1)", true);
    ExpectDerivativeGivesBack("times(plus(x,5),pow(times(pow(plus(x,1),2),plus(pow(x,2),1)),-1))", false);
    ExpectDerivativeGivesBack("plus(pow(plus(pow(x,3),2),-1),pow(plus(x,1),-2))", true);
}

}  // namespace
}  // namespace tl::test
