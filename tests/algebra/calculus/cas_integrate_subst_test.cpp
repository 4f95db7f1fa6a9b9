// Integration by substitution, the half-angle retry, the retries of the step
// by kind, the dominant-term step of the split and the driver's preparation
// of trigonometric and approximate integrands.
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "algebra/calculus/cas_derivative.h"
#include "algebra/calculus/cas_integral.h"
#include "algebra/calculus/cas_integrate_half_angle.h"
#include "algebra/calculus/cas_integrate_kind.h"
#include "algebra/calculus/cas_integrate_split.h"
#include "algebra/calculus/cas_integrate_subst.h"
#include "algebra/kernel/cas_args.h"
#include "algebra/kernel/cas_constants.h"
#include "algebra/kernel/cas_evaluate.h"
#include "algebra/kernel/cas_modes.h"
#include "algebra/kernel/cas_node.h"
#include "algebra/kernel/cas_product.h"
#include "algebra/kernel/cas_sum.h"
#include "algebra/kernel/cas_tree_order.h"
#include "algebra/kernel/cas_tree_search.h"
#include "algebra/kernel/cas_tree_walk.h"
#include "algebra/solve/cas_trig_kinds.h"
#include "calculus_fixture.h"
#include "oracle_values.h"
#include "support/tree_text.h"

namespace tl::test {
namespace {

class SubstIntegralTest : public CalculusTest {
protected:
    void SetUp() override {
        CalculusTest::SetUp();
        x_ = CasNewName("x");
    }
    void TearDown() override {
        CasFreeTree(x_);
        CalculusTest::TearDown();
    }
    ExprNode* Eval(const char* text) { return CasEvaluate(Build(text)); }
    // F' + rest equals f at a few points of (0.2, 0.8): what a stage gives
    // back is exact.
    void ExpectExact(const ExprNode* F, const ExprNode* rest, const ExprNode* f) {
        ExprNode* d = CasAdd(CasDerivative(CasCopyTree(F), x_), CasCopyTree(rest));
        for (const char* at : {"0.23", "0.41", "0.67", "0.79"}) {
            const double want = ValueAt(f, {at, "1.3", 0});
            EXPECT_NEAR(ValueAt(d, {at, "1.3", 0}), want, 1e-10 * std::max(1.0, std::fabs(want)))
                << Write(F) << " + " << Write(rest) << " at " << at;
        }
        CasFreeTree(d);
    }
    ExprNode* x_ = nullptr;
};

TEST_F(SubstIntegralTest, SubstitutionShownForms) {
    ExpectTable({
        {"{EE53}(2x{EE92}cos(x^2),x)", "sin(x^2)"},
        {"{EE53}(3x{EE92}{EE02}^(x^2),x)", "3{EE92}{EE02}^x^2/2"},
        {"{EE53}(x^3{EE92}(x^4+1)^(-1/2),x)", "(x^4+1)^(1/2)/2"},
        {"{EE53}(ln(x)/x,x)", "(ln(x))^2/2"},
        {"{EE53}(1/(x{EE92}ln(x)),x)", "ln(abs(ln(x)))"},
        {"{EE53}({EE02}^x/(1+{EE02}^(2x)),x)", "tan{EDFC}({EE02}^x)"},
        {"{EE53}(sin(x){EE92}cos(x)^2,x)", "-(cos(x))^3/3"},
        {"{EE53}(sin(x)/(2+cos(x)),x)", "-ln(abs(cos(x)+2))"},
    });
}

TEST_F(SubstIntegralTest, RetriesOnTrigonometricPowers) {
    ExpectTable({
        // cos(x)^-4 as (1 + tan(x)^2)^2, then u = tan(x).
        {"{EE53}(cos(x)^(-4),x)", "(tan(x))^3/3+tan(x)"},
        {"{EE53}(tan(x)^2,x)", "tan(x)-x"},
        {"{EE53}(sin(x)^2,x)", "-(cos(x){EE92}sin(x)-x)/2"},
        {"{EE53}(1/(2+cos(x)),x)",
         "2{EE92}3^(1/2){EE92}tan{EDFC}(3^(1/2){EE92}tan(x/2)/3)/3"},
        {"{EE53}(1/(1+sin(x)),x)", "-2/(tan(x/2)+1)"},
    });
}

TEST_F(SubstIntegralTest, LevelNineAndFailedTrialsHandTheIntegrandBack) {
    ExprNode* f = Eval("times(x,cos(pow(x,2)))");
    ExprNode* rest = nullptr;
    ExprNode* F = CasIntegrateBySubst(CasCopyTree(f), x_, 9, &rest);
    EXPECT_EQ(Write(F), "0");
    EXPECT_TRUE(CasTreeEqual(rest, f));
    CasFreeTree(F);
    CasFreeTree(rest);
    F = CasIntegrateBySubst(CasCopyTree(f), x_, 8, &rest);
    EXPECT_EQ(Write(F), "times(rat(1,2),sin(pow(x,2)))");
    EXPECT_EQ(Write(rest), "0");
    CasFreeTree(F);
    CasFreeTree(rest);
    CasFreeTree(f);
    // Every candidate of x^3*e^(x^2) leaves x in the new integrand.
    f = Eval("times(pow(x,3),pow(e,pow(x,2)))");
    F = CasIntegrateBySubst(CasCopyTree(f), x_, 0, &rest);
    EXPECT_EQ(Write(F), "0");
    EXPECT_TRUE(CasTreeEqual(rest, f));
    CasFreeTree(F);
    CasFreeTree(rest);
    CasFreeTree(f);
}

TEST_F(SubstIntegralTest, EvenRadicandTriesTheHalfPowerFirst) {
    ExprNode* u = CasNewName("u");
    ExprNode* g = Eval("pow(plus(pow(x,4),1),rat(-1,2))");
    ExprNode* used = nullptr;
    ExprNode* r = CasSubstTrial(Eval("times(pow(x,3),pow(plus(pow(x,4),1),rat(-1,2)))"), g, x_,
                                u, &used);
    ASSERT_NE(used, nullptr);
    EXPECT_EQ(Write(used), "pow(x,2)");
    EXPECT_FALSE(CasContainsSubexpr(x_, r));
    for (ExprNode* t : {u, g, used, r}) CasFreeTree(t);
}

TEST_F(SubstIntegralTest, PartOfTheIntegrandInUComesBackExactInX) {
    // In u = x^2: cos(u) + sin(u)/u, of which sin(u)/u has no elementary
    // antiderivative; its rest is brought back as 2x*sin(x^2)/x^2.
    ExprNode* f = Eval("plus(times(2,x,cos(pow(x,2))),times(2,sin(pow(x,2)),pow(x,-1)))");
    ExprNode* rest = nullptr;
    ExprNode* F = CasIntegrateBySubst(CasCopyTree(f), x_, 0, &rest);
    EXPECT_EQ(Write(F), "sin(pow(x,2))");
    EXPECT_NE(Write(rest), "0");
    ExpectExact(F, rest, f);
    for (ExprNode* t : {f, F, rest}) CasFreeTree(t);
}

TEST_F(SubstIntegralTest, HalfAngleModesAndRefusals) {
    ExprNode* e = Eval("pow(plus(2,cos(x)),-1)");
    ExprNode* s = CasHalfAngleTry(&e, x_, 1);
    EXPECT_EQ(s, nullptr);  // mode 1 refuses the plain variable as argument
    s = CasHalfAngleTry(&e, x_, 0);
    ASSERT_NE(s, nullptr);
    EXPECT_EQ(Write(s), "tan(times(rat(1,2),x))");
    ExprNode* want = Eval("times(2,pow(plus(pow(x,2),3),-1))");
    for (const char* at : {"-1.5", "0.3", "2.25"})
        EXPECT_NEAR(ValueAt(e, {at, "0", 0}), ValueAt(want, {at, "0", 0}), 1e-12) << Write(e);
    for (ExprNode* t : {e, s, want}) CasFreeTree(t);
    for (const char* refused : {"times(sin(x),cos(times(2,x)))", "tan(x)", "plus(x,cos(x))"}) {
        for (int mode : {0, 1}) {
            ExprNode* r = Eval(refused);
            ExprNode* found = CasHalfAngleTry(&r, x_, mode);
            EXPECT_EQ(found, nullptr) << refused << " in mode " << mode;
            if (found) CasFreeTree(found);
            CasFreeTree(r);
        }
    }
}

TEST_F(SubstIntegralTest, HalfAngleWithARemainderInTIsRefused) {
    // In t the integrand has a denominator of degree 6 that the rational
    // stage leaves: that remainder is in t, so nothing is taken.
    ExprNode* rest = Eval("pow(plus(pow(cos(x),3),2),-1)");
    ExprNode* orig = CasCopyTree(rest);
    ExprNode* total = CasIntegrateHalfAngleRetry(&rest, orig, x_, CasZero(), 0);
    EXPECT_EQ(Write(total), "0");
    EXPECT_TRUE(CasTreeEqual(rest, orig));
    for (ExprNode* t : {rest, orig, total}) CasFreeTree(t);
    // Taken whole: rest becomes 0 and the total is exact.
    ExprNode* f = Eval("pow(plus(2,cos(x)),-1)");
    rest = CasCopyTree(f);
    total = CasIntegrateHalfAngleRetry(&rest, CasZero(), x_, CasZero(), 0);
    EXPECT_EQ(Write(rest), "0");
    ExpectExact(total, rest, f);
    for (ExprNode* t : {rest, total, f}) CasFreeTree(t);
}

ExprNode* FirstTan(const ExprNode* f, const ExprNode*) {
    if (f->kind == kExprTan) return CasCopyTree(f);
    for (int i = 0; f->kind > kExprLastLeaf && i < f->argc; ++i)
        if (ExprNode* t = FirstTan(CasNthArg(const_cast<ExprNode*>(f), i), nullptr)) return t;
    return nullptr;
}

TEST_F(SubstIntegralTest, DominantTanIsRewrittenThroughSinAndCos) {
    const CasIntegrationStages saved = CasGetIntegrationStages();
    ExprNode* f = Eval("times(tan(x),pow(cos(x),3))");
    ExprNode* rest = nullptr;
    // Only the rational stage beside it, so nothing else takes the product.
    const CasIntegrationStages without{.rational = saved.rational};
    CasSetIntegrationStages(without);
    ExprNode* F = CasIntegrateSplit(CasCopyTree(f), x_, &rest);
    EXPECT_NE(Write(rest), "0");
    CasFreeTree(F);
    CasFreeTree(rest);
    CasIntegrationStages with = without;
    with.dominantSubterm = FirstTan;
    CasSetIntegrationStages(with);
    F = CasIntegrateSplit(CasCopyTree(f), x_, &rest);
    CasSetIntegrationStages(saved);
    EXPECT_EQ(Write(rest), "0");
    ExpectExact(F, rest, f);
    for (ExprNode* t : {f, F, rest}) CasFreeTree(t);
}

TEST_F(SubstIntegralTest, DriverPreparesTanAndKeepsApproximateNumbers) {
    ExpectTable({
        // tan(x)^-1 through cos(x)/sin(x).
        {"{EE53}(1/tan(x),x)", "ln(abs(sin(x)))"},
        {"{EE53}(sin(x){EE92}cos(x),x)", "(sin(x))^2/2"},
    });
    ExprNode* f = Eval("plus(pow(tan(x),2),times(3,tan(x)),1)");
    EXPECT_FALSE(CasNeedsTanRewrite(f, x_));
    CasFreeTree(f);
    f = Eval("pow(tan(x),-1)");
    EXPECT_TRUE(CasNeedsTanRewrite(f, x_));
    CasFreeTree(f);
    f = Eval("plus(times(sin(x),cos(x)),times(sin(x),cos(x),pow(e,x)))");
    EXPECT_EQ(CasSinCosCount(f), -1);
    CasFreeTree(f);
    f = Eval("plus(times(sin(x),cos(x)),sin(x))");
    EXPECT_EQ(CasSinCosCount(f), 1);
    CasFreeTree(f);
    // An approximate integral that stays shows its numbers as entered.
    CasSetApproxRequested(1);
    ExprNode* r = CasIntegrate(Build("integral(times(1.5,sin(x),pow(x,-1)),x)"));
    CasSetApproxRequested(0);
    EXPECT_EQ(r->kind, kExprIntegral);
    EXPECT_NE(Write(r).find("1.5"), std::string::npos) << Write(r);
    CasFreeTree(r);
}

TEST_F(SubstIntegralTest, ComplexExponentialsBesideSinAndCosAreRewritten) {
    CasSetComplexMode(2);
    ExpectTable({
        // e^(2ix) as cos(2x) + i sin(2x), then products of cosines linearised.
        {"{EE53}({EE02}^(2{EE01}x){EE92}cos(x),x)",
         "sin(x)/2+sin(3{EE92}x)/6-cos(x){EE92}{EE01}/2-cos(3{EE92}x){EE92}{EE01}/6"},
        {"{EE53}(1/tan(x)^2,x)", "-x-1/tan(x)"},
        {"{EE53}(1/(x^2+1),x)", "tan{EDFC}(x)"},
    });
}

}  // namespace
}  // namespace tl::test
