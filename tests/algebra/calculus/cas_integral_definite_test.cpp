// Definite integrals typed and shown: values at the bounds, divergence at
// poles, odd integrands on symmetric ranges, the numeric fallback, delta
// terms and the quick product forms.
#include <gtest/gtest.h>

#include "algebra/calculus/cas_integrate_definite.h"
#include "algebra/kernel/cas_node.h"
#include "algebra/kernel/cas_modes.h"
#include "calculus_fixture.h"
#include "support/tree_text.h"

namespace tl::test {
namespace {

using DefiniteIntegralTest = CalculusTest;

TEST_F(DefiniteIntegralTest, ValuesAtTheBounds) {
    ExpectTable({
        {"{EE53}(x^2,x,0,1)", "1/3"},
        {"{EE53}(x^2,x,1,0)", "-1/3"},
        {"{EE53}(cos(x),x,0,{EE04}/2)", "1"},
        {"{EE53}({EE02}^(-x),x,0,{EE05})", "1"},
        {"{EE53}(1/(x^2+1),x,-{EE05},{EE05})", "{EE04}"},
        {"{EE53}(1/x,x,1,{EE02})", "1"},
        {"{EE53}(x,x,a,b)", "-a^2/2+b^2/2"},
        {"{EE53}(x,x,1,1)", "0"},
        {"{EE53}(x,x,0,x)", "ERROR:Dependent Value"},
    });
}

TEST_F(DefiniteIntegralTest, PolesInTheRange) {
    ExpectTable({
        {"{EE53}(1/x^2,x,-1,1)", "{EE05}"},
        // A pole inside whose sides diverge apart leaves no value, also on
        // a range symmetric about 0 where the odd integrand would cancel.
        {"{EE53}(1/x,x,-1,1)", "{EE53}(1/x,x,-1,1)"},
        {"{EE53}(1/x^3,x,-1,1)", "{EE53}(1/x^3,x,-1,1)"},
        {"{EE53}(1/x,x,-1,2)", "{EE53}(1/x,x,-1,2)"},
        {"{EE53}(x/(x^2-1),x,-2,2)", "{EE53}(x/(x^2-1),x,-2,2)"},
        {"{EE53}(x^3,x,-1,1)", "0"},
        {"{EE53}(1/x,x,0,1)", "{EE05}"},
        {"{EE53}(1/x,x,-1,0)", "-{EE05}"},
        {"{EE53}(-1/x^2,x,-1,2)", "-{EE05}"},
        {"{EE53}(1/ln(x),x,1,2)", "{EE05}"},
        {"{EE53}(1/ln(x),x,0.5,1)", "-{EE05}"},
    });
}

TEST_F(DefiniteIntegralTest, JumpsOfTheAntiderivativeInTheRange) {
    ExpectTable({
        {"{EE53}(abs(x),x,-1,2)", "5/2"},
        {"{EE53}(1/(x^2-1),x,2,3)", "ln(3)/2-ln(2)/2"},
        {"{EE53}(heaviside(x-1),x,0,3)", "2"},
        {"{EE53}(1/(2+sin(x)),x,0,2{EE92}{EE04})", "2{EE92}3^(1/2){EE92}{EE04}/3"},
        {"{EE53}(abs(x-1){EE92}x,x,0,3)", "29/6"},
        {"{EE53}(signum(x-1),x,0,3)", "1"},
        {"{EE53}(1/{EE50}(x),x,0,1)", "2"},
        {"{EE53}(ln(x),x,0,1)", "-1"},
    });
}

// A constant times |g| that the stage chain leaves: piece by piece between
// the zeros and poles of g, each piece with the sign g has there.
TEST_F(DefiniteIntegralTest, AbsoluteValuesPieceByPiece) {
    ExpectTable({
        {"{EE53}(abs(x^2-2),x,0,2)", "8{EE92}2^(1/2)/3-4/3"},
        {"{EE53}(3{EE92}abs(x^2-2),x,0,2)", "8{EE92}2^(1/2)-4"},
        {"{EE53}(abs(x^2-2),x,2,0)", "-8{EE92}2^(1/2)/3+4/3"},
        {"{EE53}(abs(x^2-1),x,0,2)", "2"},
        {"{EE53}(abs(x^3-x),x,-2,2)", "5"},
    });
}

// Square roots on a range of one sign: the simplified integrand, the
// variable taking the sign of the bounds.
TEST_F(DefiniteIntegralTest, SquareRootsOnARangeOfOneSign) {
    ExpectTable({
        {"{EE53}({EE50}(x^2),x,-1,2)", "5/2"},
        {"{EE53}((x^2)^(1/2),x,-2,-1)", "3/2"},
        {"{EE53}({EE50}(x^2){EE92}x,x,-2,-1)", "-7/3"},
        {"{EE53}({EE50}(x^2)/x,x,1,2)", "1"},
        {"{EE53}(1/{EE50}(x^2),x,1,2)", "ln(2)"},
        {"{EE53}({EE50}(x^2+2x+1),x,-3,0)", "5/2"},
        {"{EE53}({EE50}(1-cos(x)^2),x,0,1)", "-cos(1)+1"},
    });
}

// The jumps of heaviside in the antiderivative count at the points where
// the range is split; a delta at a bound counts half.
TEST_F(DefiniteIntegralTest, StepsInTheAntiderivativeAtSplitPoints) {
    ExpectTable({
        {"{EE53}(delta(x-1)+x,x,0,3)", "11/2"},
        {"{EE53}(delta(x-1)+delta(x-2)+x,x,0,3)", "13/2"},
        {"{EE53}(heaviside(x-1)+heaviside(x-2),x,0,3)", "3"},
        {"{EE53}(heaviside(x-1)+heaviside(x-2)+abs(x-1/2),x,0,3)", "25/4"},
        {"{EE53}(delta(x-1)+abs(x-2),x,0,3)", "7/2"},
        {"{EE53}(delta(x)+x,x,0,2)", "5/2"},
        {"{EE53}(heaviside(x-1){EE92}x,x,0,3)", "4"},
    });
}

TEST_F(DefiniteIntegralTest, PeriodicDomainConditionLeavesItToTheNumericIntegrator) {
    // ln(sin(x)) is defined on intervals that repeat with an integer
    // constant: the antiderivative sin(x) ln(sin(x)) - sin(x) is not taken
    // at the bounds, and the value comes from the numeric integrator.
    ExpectTable({
        {"{EE53}(cos(x){EE92}ln(sin(x)),x)", "ln(sin(x)){EE92}sin(x)-sin(x)"},
        {"{EE53}(cos(x){EE92}ln(sin(x)),x,1,2)", "-9.044157719{EE03}{ECEB}3"},
    });
}

TEST_F(DefiniteIntegralTest, DeltaTermsSift) {
    ExpectTable({
        {"{EE53}(f(x){EE92}delta(x-2),x,0,3)", "f(2)"},
        {"{EE53}(x^2{EE92}delta(x-2),x,3,0)", "-4"},
        {"{EE53}(delta(x),x,0,2)", "1/2"},
        {"{EE53}(delta(x),x,-1,2)", "1"},
        {"{EE53}(x{EE92}delta(x-2),x,3,5)", "0"},
    });
}

TEST_F(DefiniteIntegralTest, NumericFallbackAndTolerance) {
    ExpectTable({
        {"{EE53}({EE02}^(-x^2),x,-{EE05},{EE05})", "1.772453851"},
        {"{EE53}(sin(x)/x,x,1,2)", "0.6593299064"},
        {"{EE53}(x^2,x,0,1,0)", "0.3333333333"},
        {"{EE53}(y{EE92}sin(x)/x,x,1,2)", "0.6593299064{EE92}y"},
        {"{EE53}(sin(x{EE92}y)/x,x,1,2)", "{EE53}(sin(x{EE92}y)/x,x,1,2)"},
        {"{EE53}(x^2,x,0,1,-1)", "ERROR:Exception Error Occurred."},
    });
}

TEST_F(DefiniteIntegralTest, IndefiniteDeltaTerms) {
    ExpectTable({
        {"{EE53}(3{EE92}delta(x-2),x)", "3{EE92}heaviside(x-2)"},
        {"{EE53}(delta(x^2-1),x)", "heaviside(x+1)/2+heaviside(x-1)/2"},
        {"{EE53}(delta(x,2),x)", "delta(x,1)"},
        {"{EE53}(delta(x,1),x)", "delta(x)"},
        {"{EE53}(2x{EE92}delta(x^2-1),x)", "heaviside(x^2-1)"},
        {"{EE53}(delta(x){EE92}delta(x-1),x)", "{EE53}(delta(x-1){EE92}delta(x),x)"},
        {"{EE53}(delta(x^2-a),x)", "{EE53}(delta(x^2-a),x)"},
    });
}

// The factors whose zeros the pole search of a definite integral visits:
// arguments of signum, heaviside and delta (numerator and denominator), abs
// nodes whole and bases of negative powers, only where they hold the variable.
TEST_F(DefiniteIntegralTest, SingularFactorsOfTheIntegrand) {
    const struct {
        const char* in;
        const char* out;
    } cases[] = {
        {"plus(abs(plus(x,-1)),abs(y),pow(y,-1))", "abs(plus(-1,x))"},
        {"signum(times(x,pow(plus(x,2),-1)))", "times(pow(plus(2,x),2),x)"},
        {"plus(heaviside(plus(x,-3)),delta(x),pow(plus(x,4),-1),pow(x,2))",
         "times(plus(-3,x),plus(4,x),x)"},
        {"plus(sin(x),pow(x,2),signum(y))", "none"},
    };
    for (const auto& c : cases) {
        ExprNode* f = Build(c.in);
        ExprNode* x = Build("x");
        ExprNode* got = CasCollectSingularFactors(f, x);
        EXPECT_EQ(got ? Write(got) : "none", c.out) << c.in;
        if (got) CasFreeTree(got);
        CasFreeTree(f);
        CasFreeTree(x);
    }
}

TEST_F(DefiniteIntegralTest, QuickProductForms) {
    ExpectTable({
        {"{EE53}(x{EE92}(x^2+1)^5,x)", "(x^2+1)^6/12"},
        {"{EE53}(cos(x){EE92}sin(x)^-1,x)", "ln(abs(sin(x)))"},
        {"{EE53}(x{EE92}(x^2+1)^5,x,0,1)", "21/4"},
        {"{EE53}(sin(x){EE92}cos(x),x)", "(sin(x))^2/2"},
    });
    CasSetComplexMode(2);
    ExpectTable({{"{EE53}(cos(x){EE92}sin(x)^-1,x)", "ln(sin(x))"}});
}

}  // namespace
}  // namespace tl::test
