// The integral command typed and shown, its argument forms and errors, and
// the constants const(n) and constn(n).
#include <gtest/gtest.h>

#include <string>

#include "algebra/calculus/cas_integral.h"
#include "algebra/calculus/cas_integral_const.h"
#include "algebra/calculus/cas_integrate_split.h"
#include "algebra/kernel/cas_constants.h"
#include "algebra/kernel/cas_error_level.h"
#include "algebra/kernel/cas_evaluate.h"
#include "algebra/kernel/cas_modes.h"
#include "algebra/kernel/cas_node.h"
#include "algebra/kernel/cas_state.h"
#include "calculus_fixture.h"
#include "support/tree_text.h"

namespace tl::test {
namespace {

using IntegralTest = CalculusTest;

TEST_F(IntegralTest, PolynomialAndLinearArgumentTerms) {
    ExpectTable({
        {"{EE53}(x^2+sin(x),x)", "x^3/3-cos(x)"},
        {"{EE53}((2x+1)^3,x)", "(2{EE92}x+1)^4/8"},
        {"{EE53}(1/sin(2x),x)", "ln(abs(tan(x)))/2"},
        {"{EE53}(sin{EDFC}(2x),x)", "(2{EE92}x{EE92}sin{EDFC}(2{EE92}x)+(-4{EE92}x^2+1)^(1/2))/2"},
        {"{EE53}(abs(sin(x)),x)", "-signum(sin(x)){EE92}cos(x)"},
        {"{EE53}(heaviside(-x+1),x)", "-x{EE92}heaviside(x-1)+heaviside(x-1)+x"},
        {"{EE53}(3/x,x)", "3{EE92}ln(abs(x))"},
        {"{EE53}(5,x)", "5{EE92}x"},
    });
}

TEST_F(IntegralTest, DerivativeFactorsAndHeavisideProducts) {
    ExpectTable({
        {"{EE53}(2x{EE92}(x^2+1)^5,x)", "(x^2+1)^6/6"},
        {"{EE53}(x/(x^2+1),x)", "ln(x^2+1)/2"},
        {"{EE53}(x^2{EE92}heaviside(x-1),x)", "x^3{EE92}heaviside(x-1)/3-heaviside(x-1)/3"},
    });
}

TEST_F(IntegralTest, ProductsByPartsOneLevelDeep) {
    ExpectTable({
        {"{EE53}(x{EE92}{EE02}^x,x)", "(x-1){EE92}{EE02}^x"},
        {"{EE53}(x{EE92}sin(x),x)", "-x{EE92}cos(x)+sin(x)"},
        {"{EE53}(log(x){EE92}x,x)", "(x^2{EE92}ln(x)/2-x^2/4)/(ln(5)+ln(2))"},
        {"{EE53}((x+2)/(x+1)^3,x)", "-1/(x+1)-1/(2{EE92}(x+1)^2)"},
        // Repeated parts belong to the transcendental stage.
        {"{EE53}(x^2{EE92}{EE02}^x,x)", "(x^2-2{EE92}x+2){EE92}{EE02}^x"},
    });
}

TEST_F(IntegralTest, ComplexModeTakesLogarithmsAsTheyAre) {
    CasSetComplexMode(2);
    ExpectTable({
        {"{EE53}(3/x,x)", "3{EE92}ln(x)"},
        {"{EE53}(x/(x^2+1),x)", "ln(x^2+1)/2"},
        {"{EE53}(abs(2x+1)^-1,x)", "{EE53}(1/abs(2{EE92}x+1),x)"},
    });
}

TEST_F(IntegralTest, PowerForms) {
    ExpectTable({
        {"{EE53}(cos(3x+1)^-2,x)", "tan(3{EE92}x+1)/3"},
        {"{EE53}(sin(x)^-2,x)", "-1/tan(x)"},
        {"{EE53}(2^(3x),x)", "2^(3{EE92}x)/(3{EE92}ln(2))"},
        {"{EE53}(abs(2x+1)^-1,x)", "ln(abs(2{EE92}x+1)){EE92}signum(2{EE92}x+1)/2"},
        {"{EE53}((tan(x)^2+1)^(1/2),x)", "sinh{EDFC}(tan(x))"},
        {"{EE53}((-1+{EE02}^x)^(-1/2),x)", "2{EE92}tan{EDFC}(({EE02}^x-1)^(1/2))"},
        {"{EE53}((1+{EE02}^(2x))^(-1/2),x)",
         "-(ln(({EE02}^(2{EE92}x)+1)^(1/2)+1)-ln(({EE02}^(2{EE92}x)+1)^(1/2)-1))/2"},
    });
}

TEST_F(IntegralTest, IntegrandsWithoutElementaryAntiderivativesStay) {
    ExpectTable({
        {"{EE53}(sin(x)/x,x)", "{EE53}(sin(x)/x,x)"},
        {"{EE53}(tan(x){EE92}x,x)", "{EE53}(x{EE92}tan(x),x)"},
        {"{EE53}(ln(sin(x)),x)", "{EE53}(ln(sin(x)),x)"},
        {"{EE53}(sin(2^x),x)", "{EE53}(sin(2^x),x)"},
        {"{EE53}(abs(x){EE92}sin(x),x)", "{EE53}(sin(x){EE92}abs(x),x)"},
    });
}

TEST_F(IntegralTest, ArgumentFormsAndErrors) {
    ExpectTable({
        {"{EE53}(sin(x)/x,x,a,a)", "0"},
        {"{EE53}(x,x,0,x)", "ERROR:Dependent Value"},
        {"{EE53}(x,x,0,1,a)", "ERROR:Wrong Argument Type"},
        {"{EE53}(x,x,0,1)", "1/2"},
        {"{EE53}(x<1,x)", "x^2/2<x"},
        {"{EE53}({7B}x,1},x)", "{7B}x^2/2,x}"},
        {"{EE53}([[x,1]],x)", "[[x^2/2,x]]"},
        {"{EE53}([[x][1]],x)", "ERROR:Wrong Argument Type"},
    });
}

TEST_F(IntegralTest, ThirdArgumentIsAddedInParentheses) {
    struct Case {
        const char* tree;
        const char* result;
    };
    for (const Case& c : {
             Case{"integral(times(2,x),x,k)", "plus(group(k),pow(x,2))"},
             Case{"integral(x,x,eq(k,1))", "err(43)"},
             Case{"integral(x,x,plus(x,1))", "err(46)"},
         }) {
        std::string out;
        CasWithErrorLevel([&] {
            ExprNode* r = CasIntegrate(Build(c.tree));
            out = Write(r);
            CasFreeTree(r);
        });
        EXPECT_EQ(out, c.result) << c.tree;
    }
}

int gStageCalls = 0;

// A stage that hands its whole integrand back to the split.
ExprNode* SplitAgain(ExprNode* f, const ExprNode* x, ExprNode** rest) {
    ++gStageCalls;
    return CasIntegrateSplit(f, x, rest);
}

TEST_F(IntegralTest, TheFifthNestedSplitHandsItsIntegrandBack) {
    const CasIntegrationStages saved = CasGetIntegrationStages();
    CasSetIntegrationStages({.rational = SplitAgain});
    gStageCalls = 0;
    std::string done, left;
    CasWithErrorLevel([&] {
        ExprNode* x = Build("x");
        ExprNode* rest = nullptr;
        ExprNode* r =
            CasIntegrateSplit(CasEvaluate(Build("plus(pow(x,2),pow(sin(x),x))")), x, &rest);
        done = Write(r);
        left = Write(rest);
        for (ExprNode* t : {x, r, rest}) CasFreeTree(t);
    });
    CasSetIntegrationStages(saved);
    EXPECT_EQ(gStageCalls, kCasMaxSplitDepth - 1);
    EXPECT_EQ(left, "pow(sin(x),x)");
    EXPECT_EQ(done, "times(rat(1,3),pow(x,3))");
}

bool gRaiseInParts = false;

// A stage that nests the split once more each time and raises at the deepest
// split, or raises inside an integration by parts.
ExprNode* RaiseWhenDeep(ExprNode* f, const ExprNode* x, ExprNode** rest) {
    const CasComputationModes& m = CasGlobals().modes;
    if (gRaiseInParts ? m.integratePartsDepth > 0
                      : m.integrateSplitDepth == kCasMaxSplitDepth - 1)
        CasRaise(kCasBreak);
    if (!gRaiseInParts) return CasIntegrateSplit(f, x, rest);
    *rest = f;
    return CasZero();
}

TEST_F(IntegralTest, ARaiseInsideNestedStepsLeavesNoDepthBehind) {
    const CasIntegrationStages saved = CasGetIntegrationStages();
    for (const bool inParts : {false, true}) {
        gRaiseInParts = inParts;
        CasSetIntegrationStages({.rational = RaiseWhenDeep});
        ExpectEval(Bytes(inParts ? "{EE53}(x{EE92}{EE02}^x,x)" : "{EE53}(x^2+{EE02}^x,x)"),
                   "error 1");
        CasSetIntegrationStages(saved);
        const CasComputationModes& m = CasGlobals().modes;
        EXPECT_EQ(m.integrateSplitDepth, 0) << inParts;
        EXPECT_EQ(m.integratePartsDepth, 0) << inParts;
        // A depth left behind would stop the next integral's splits short.
        ExpectEval(Bytes("{EE53}(x{EE92}{EE02}^x,x)"), Bytes("(x-1){EE92}{EE02}^x"));
    }
}

TEST_F(IntegralTest, ResetsClearTheWordsOfAnAbandonedIntegral) {
    const auto leaveWords = [] {
        CasComputationModes& m = CasGlobals().modes;
        m.integrateSplitDepth = kCasMaxSplitDepth;
        m.integratePartsDepth = 1;
        m.integratePartsTried = true;
        m.integrandReal = 1;
    };
    leaveWords();
    // The words are the ones the integrator reads: at the deepest split the
    // whole integrand stays.
    ExpectTable({{"{EE53}(x^2+sin(x),x)", "{EE53}(x^2+sin(x),x)"}});
    // Every computation's start step.
    CasResetComputationModes();
    ExpectTable({{"{EE53}(x^2+sin(x),x)", "x^3/3-cos(x)"}});
    // The reset between tests and of the virtual handheld.
    leaveWords();
    HandheldResetAll();
    const CasComputationModes& m = CasGlobals().modes;
    EXPECT_EQ(m.integrateSplitDepth, 0);
    EXPECT_EQ(m.integratePartsDepth, 0);
    EXPECT_FALSE(m.integratePartsTried);
    EXPECT_EQ(m.integrandReal, 0);
}

TEST_F(IntegralTest, ConstantsAndTheirRange) {
    ExpectTable({
        {"const(3)", "const(3)"},
        {"const(0)", "ERROR:Domain"},
        {"const(-1)", "ERROR:Domain"},
        {"const(257)", "ERROR:Domain"},
        {"const(1.5)", "ERROR:Domain"},
        {"const(a)", "ERROR:Wrong Argument Type"},
        {"const(2.)", "const(2)"},
        {"constn(4)", "constn(4)"},
    });
}

TEST_F(IntegralTest, ConstantMakersFollowTheCounter) {
    struct Case {
        int counter;
        const char* first;
        const char* third;
    };
    for (const Case& c : {Case{1, "const(1)", "const(3)"}, Case{256, "const(256)", "const(2)"},
                          Case{257, "const(1)", "const(3)"}, Case{255, "const(255)", "const(1)"}}) {
        CasSetConstCounter(c.counter);
        ExprNode* a = CasNewConst();
        ExprNode* b = CasNewConst3();
        EXPECT_EQ(Write(a), c.first) << c.counter;
        EXPECT_EQ(Write(b), c.third) << c.counter;
        CasFreeTree(a);
        CasFreeTree(b);
    }
    CasSetConstCounter(-3);
    ExprNode* e = CasNewConst2();
    EXPECT_EQ(e->kind, kExprError);
    CasFreeTree(e);
    EXPECT_EQ(CasGetIntegrationConstCounter(), -3);  // a failed make leaves it
}

}  // namespace
}  // namespace tl::test
