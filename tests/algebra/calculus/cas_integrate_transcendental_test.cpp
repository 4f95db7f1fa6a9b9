// Products with one transcendental factor: repeated integration by parts
// against exponentials, sines and cosines through e^(i x), hyperbolic
// functions through e^x, powers of logarithms, inverse functions, and the
// products the collector refuses.
#include <gtest/gtest.h>

#include "algebra/calculus/cas_integrate_transcendental.h"
#include "algebra/kernel/cas_constants.h"
#include "algebra/kernel/cas_evaluate.h"
#include "algebra/solve/cas_trig_kinds.h"
#include "integration_check.h"

namespace tl::test {
namespace {

using TranscendentalIntegralTest = CalculusTest;

ExprNode* Stage(ExprNode* f, const ExprNode* x, ExprNode** rest) {
    return CasIntegrateTermsTranscendental(f, x, rest);
}

TEST_F(TranscendentalIntegralTest, ShownForms) {
    ExpectTable({
        {"{EE53}(x^2{EE92}{EE02}^x,x)", "(x^2-2{EE92}x+2){EE92}{EE02}^x"},
        {"{EE53}(x{EE92}cos(x),x)", "x{EE92}sin(x)+cos(x)"},
        {"{EE53}(x^2{EE92}cos(x),x)", "x^2{EE92}sin(x)+2{EE92}x{EE92}cos(x)-2{EE92}sin(x)"},
        {"{EE53}(x{EE92}sinh(x),x)", "x{EE92}cosh(x)-sinh(x)"},
        {"{EE53}(x^2{EE92}ln(x),x)", "x^3{EE92}ln(x)/3-x^3/9"},
        {"{EE53}(3{EE92}x{EE92}{EE02}^(x^2),x)", "3{EE92}{EE02}^x^2/2"},
    });
}

TEST_F(TranscendentalIntegralTest, ResultAndRestGiveTheIntegrandBack) {
    for (const char* typed : {"x^2{EE92}{EE02}^x", "x{EE92}cos(x)", "x^2{EE92}cos(x)",
                              "x^3{EE92}sin(2{EE92}x+1)", "x{EE92}sinh(x)", "x^2{EE92}cosh(3{EE92}x)",
                              "(x^2+1){EE92}2^x", "x{EE92}{EE02}^(-x)", "x^2{EE92}ln(x)", "ln(x)^2{EE92}x^-1", "3{EE92}x{EE92}{EE02}^(x^2)",
                              "x^4{EE92}{EE02}^(2{EE92}x)+x{EE92}sin(x)"})
        ExpectStageGivesBack(Stage, typed, Leaves::kNothing);
}

TEST_F(TranscendentalIntegralTest, PartialWorkLeavesAnExactRest) {
    // x^2*e^(x^2): x/2*e^(x^2) is found, the rest has no elementary form.
    ExpectStageGivesBack(Stage, "x^2{EE92}{EE02}^(x^2)", Leaves::kEither);
    // x*arcsin(x): x^2/2*arcsin(x) by parts, the algebraic rest for the roots.
    ExpectStageGivesBack(Stage, "x{EE92}sin{EDFC}(x)", Leaves::kSomething);
    ExpectStageGivesBack(Stage, "x{EE92}ln(x)^2+{EE02}^x{EE92}sin(x){EE92}x", Leaves::kSomething);
}

TEST_F(TranscendentalIntegralTest, TheCollectorRefusesTwoTranscendentalFactors) {
    ExprNode* x = CasNewName("x");
    const ExprNode* list[3] = {};
    int count = 0;
    ExprNode* t = TypedTree(("{EE02}^x{EE92}sin(x){EE92}x"));
    EXPECT_FALSE(CasCollectTranscendentalFactors(t, x, 1, list, &count));
    ExprNode* rest = nullptr;
    ExprNode* r = CasIntegrateTermTranscendental(CasCopyTree(t), x, &rest);
    EXPECT_TRUE(CasIsIntegerZeroLeaf(r));
    EXPECT_EQ(Write(rest), Write(t));
    count = 0;
    ExprNode* u = TypedTree(("x^3{EE92}cos(x)^2"));
    EXPECT_TRUE(CasCollectTranscendentalFactors(u, x, 1, list, &count));
    ASSERT_EQ(count, 1);
    EXPECT_EQ(list[0]->kind, kExprCos);
    for (ExprNode* n : {r, rest, t, u, x}) CasFreeTree(n);
}

TEST_F(TranscendentalIntegralTest, ExpComplexityCountsDegreesAndPowers) {
    ExprNode* x = CasNewName("x");
    struct Case {
        const char* typed;
        int complexity;
    };
    for (const Case& c : {Case{"5", 0}, Case{"x^3+x", 3}, Case{"2{EE92}x^3", 3},
                          Case{"x{EE92}(x+1)^2", 3}, Case{"x^-2", 2}}) {
        ExprNode* e = TypedTree(c.typed);
        EXPECT_EQ(CasExpComplexity(e, x), c.complexity) << c.typed;
        CasFreeTree(e);
    }
    CasFreeTree(x);
}

TEST_F(TranscendentalIntegralTest, TanBecomesSinOverCos) {
    ExprNode* e = TypedTree(("x{EE92}tan(2{EE92}x)+tanh(x)"));
    ExprNode* t = TypedTree(("tan(2{EE92}x)"));
    ExprNode* h = TypedTree(("tanh(x)"));
    CasTanToSinCosFor(&e, t);
    CasTanToSinCosFor(&e, h);
    EXPECT_FALSE(CasContainsKind(e, kExprTan)) << Write(e);
    EXPECT_FALSE(CasContainsKind(e, kExprTanh)) << Write(e);
    EXPECT_TRUE(CasContainsKind(e, kExprCosh)) << Write(e);
    for (ExprNode* n : {e, t, h}) CasFreeTree(n);
}

}  // namespace
}  // namespace tl::test
