// The dominant subterm and the integration of polynomials in it: the order
// of logarithms, exponentials, powers and derivative nodes, undetermined
// leading terms for powers of a logarithm, and a derivative node integrated
// away by parts.
#include <gtest/gtest.h>

#include "algebra/calculus/cas_integrate_dominant.h"
#include "algebra/kernel/cas_constants.h"
#include "algebra/kernel/cas_evaluate.h"
#include "integration_check.h"

namespace tl::test {
namespace {

using DominantIntegralTest = CalculusTest;

ExprNode* Typed(const char* typed) {
    ExprNode* e = TypedTree(typed);
    return e;
}

TEST_F(DominantIntegralTest, OrderOfSubterms) {
    ExprNode* x = CasNewName("x");
    struct Case {
        const char* a;
        const char* b;
        int order;
    };
    for (const Case& c : {Case{"ln(x)", "x", 1}, Case{"{EE02}^x", "ln(x)", -1},
                          Case{"{EE02}^(x^2)", "{EE02}^x", 1}, Case{"ln(x^2+1)", "ln(x)", 1},
                          Case{"sin(x)", "ln(x)", 1}, Case{"(x+1)^(1/2)", "ln(x)", 1},
                          Case{"{EE02}^(x^2)", "x^3", -1}}) {
        ExprNode* a = Typed(c.a);
        ExprNode* b = Typed(c.b);
        EXPECT_EQ(CasDominanceCompare(a, b, x), c.order) << c.a << " against " << c.b;
        EXPECT_EQ(CasDominanceCompare(b, a, x), -c.order) << c.b << " against " << c.a;
        CasFreeTree(a);
        CasFreeTree(b);
    }
    ExprNode* e = Typed("x^3{EE92}ln(x)^2+x");
    const ExprNode* d = CasDominantSubterm(e, x);
    ASSERT_NE(d, nullptr);
    EXPECT_EQ(Write(d), "ln(x)");
    ExprNode* five = Typed("5");
    EXPECT_EQ(CasDominantSubterm(five, x), nullptr);
    CasFreeTree(five);
    CasFreeTree(e);
    CasFreeTree(x);
}

// N as a polynomial in its dominant subterm.
ExprNode* PolyStage(ExprNode* f, const ExprNode* x, ExprNode** rest) {
    ExprNode* g = CasDominantSubtermCopy(f, x);
    ExprNode* r = CasIntegratePolyInDominantStage(f, g, x, rest);
    CasFreeTree(g);
    return r;
}

TEST_F(DominantIntegralTest, PolynomialsInALogarithm) {
    ExpectTable({
        {"{EE53}(x{EE92}ln(x)^2,x)", "x^2{EE92}(ln(x))^2/2-x^2{EE92}ln(x)/2+x^2/4"},
    });
    for (const char* typed : {"x{EE92}ln(x)^2", "x^2{EE92}ln(x)^3-ln(x)", "ln(x)^2", "(x+1){EE92}ln(x)"})
        ExpectStageGivesBack(PolyStage, typed, Leaves::kNothing);
}

TEST_F(DominantIntegralTest, ADerivativeNodeIsIntegratedAway) {
    ExprNode* x = CasNewName("x");
    ExprNode* n = Typed("x{EE92}diff(f(x),x)");
    ExprNode* d = CasDominantSubtermCopy(n, x);
    ASSERT_NE(d, nullptr);
    EXPECT_EQ(d->kind, kExprDiff);
    ExprNode* rest = nullptr;
    ExprNode* r = CasIntegrateTimesDiff(n, d, x, &rest);
    // x*f(x) with -f(x) left to integrate.
    ExprNode* want = Typed("x{EE92}f(x)");
    ExprNode* wantRest = Typed("-f(x)");
    EXPECT_EQ(Write(r), Write(want));
    EXPECT_EQ(Write(rest), Write(wantRest));
    for (ExprNode* t : {r, rest, want, wantRest, d, x})
        if (t) CasFreeTree(t);
}

TEST_F(DominantIntegralTest, TheCommandKeepsTheIntegralWhenARestIsLeft) {
    // The stage's x*f(x) is no antiderivative while the integral of f(x) is
    // not found: the command stays as entered.
    ExpectTable({
        {"{EE53}(x{EE92}diff(f(x),x),x)", "{EE53}(x{EE92}diff(f(x),x),x)"},
    });
}

}  // namespace
}  // namespace tl::test
