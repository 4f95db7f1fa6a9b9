// The lim command typed and shown: directions, one-sided limits of the
// special functions, indeterminate forms, oscillating values, the L'Hopital
// iteration, and the evaluation at a value that falls back on a limit.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <string>

#include "algebra/calculus/cas_limit.h"
#include "algebra/kernel/cas_constants.h"
#include "algebra/kernel/cas_error_level.h"
#include "algebra/kernel/cas_error_node.h"
#include "algebra/kernel/cas_memory.h"
#include "algebra/kernel/cas_node.h"
#include "algebra/kernel/cas_real.h"
#include "algebra/text/cas_eval_at.h"
#include "algebra/text/txt_stored_expr.h"
#include "calculus_fixture.h"
#include "numbers/bcd_real.h"
#include "oracle_values.h"
#include "support/tree_text.h"

namespace tl::test {
namespace {

class LimitTest : public CalculusTest {
protected:
    void SetUp() override {
        CalculusTest::SetUp();
        if (!CasTextBuffer()) ASSERT_GT(CasTextBufferOpen(), 0);
    }

    // The typed text evaluated; the test fails when it does not parse.
    static ExprNode* Typed(const char* typed) {
        std::string failure;
        ExprNode* t = EvalTyped(Bytes(typed), &failure);
        EXPECT_NE(t, nullptr) << typed << ": " << failure;
        return t;
    }

    // The typed function evaluated and stored, as applications keep it.
    static std::uint8_t* Stored(const char* typed) {
        ExprNode* tree = Typed(typed);
        const std::size_t size = CasStoredSize(tree);
        auto* block = static_cast<std::uint8_t*>(CasAlloc(size));
        if (!CasWriteStoredExpr(&tree, block, size)) block = nullptr;
        CasFreeTree(tree);
        return block;
    }
};

TEST_F(LimitTest, DirectionsAndArgumentForms) {
    ExpectTable({
        // Approaching infinity from beyond it is outside the domain.
        {"lim(x^2,x,{EE05},1)", "ERROR:Domain"},
        {"lim(x^2,x,{EE05},-1)", "{EE05}"},
        {"lim(1/x,x,0,5)", "{EE05}"},
        {"lim(1/x,x,0,-0.5)", "-{EE05}"},
        {"lim(1/x,x,0,{EE05})", "{EE05}"},
        // A direction of unknown sign leaves the command as typed.
        {"lim(1/x,x,0,a)", "lim(1/x,x,0,a)"},
        {"lim(1/x,x,0,x=1)", "ERROR:Wrong Argument Type"},
        {"lim({7B}1/x,x{7D},x,1)", "{7B}1,1{7D}"},
        {"lim(5,x,1)", "5"},
        // At minus infinity through x replaced by -x.
        {"lim(x^3-x,x,-{EE05})", "-{EE05}"},
        {"lim(x/{EE02}^x,x,-{EE05})", "-{EE05}"},
        // A parameter does not disturb the series in the variable.
        {"lim((a{EE92}x+1)/x,x,{EE05})", "a"},
    });
}

TEST_F(LimitTest, LimitsThatDoNotExist) {
    ExpectTable({
        {"lim(abs(x)/x,x,0)", "Undefined"},
        {"lim(abs(x)/x,x,0,1)", "1"},
        {"lim(abs(x)/x,x,0,-1)", "-1"},
        {"lim(1/x,x,0)", "Undefined"},
        // Outside the real domain without looking further.
        {"lim(ln(x),x,-1)", "Undefined"},
        {"lim(x^(1/2),x,0)", "Undefined"},
        {"lim(x^(1/2),x,0,1)", "0"},
        {"lim(tan(x),x,{EE04}/2)", "Undefined"},
        {"lim(tan(x),x,{EE04}/2,-1)", "{EE05}"},
    });
}

TEST_F(LimitTest, ComplexModeSkipsTheDomainTest) {
    CasSetComplexMode(2);
    CasSetComplexCalc(1);
    ExprNode* r = Typed("lim(ln(x),x,-1)");
    EXPECT_FALSE(CasErrorHasCode(r, 201));
    EXPECT_NE(r->kind, kExprLim);
    CasFreeTree(r);
}

TEST_F(LimitTest, OneSidedLimitsOfTheStepFunctions) {
    ExpectTable({
        {"lim(intg(x),x,2,1)", "2"},
        {"lim(intg(x),x,2,-1)", "1"},
        {"lim(int(x),x,-2,1)", "-1"},
        {"lim(int(x),x,-2,-1)", "-2"},
        {"lim(frac(x),x,3,-1)", "1"},
        {"lim(heaviside(x),x,0,1)", "1"},
        {"lim(heaviside(x),x,0,-1)", "0"},
        {"lim(heaviside(x),x,0)", "Undefined"},
        // The probe beside the point is scaled to it: at 1E5 a fixed 1E-10
        // would round back to the point itself.
        {"lim(heaviside(x-100000),x,100000,1)", "1"},
        {"lim(heaviside(x-100000),x,100000,-1)", "0"},
        // A step times a power: the series of the step beside 0 runs into
        // the derivatives of delta, which are 0 there too.
        {"lim(x^2{EE92}heaviside(x),x,0,1)", "0"},
        {"lim(x^2{EE92}heaviside(x),x,0,-1)", "0"},
        {"lim(x^2{EE92}heaviside(x),x,0)", "0"},
        {"lim(delta(x,1),x,0,1)", "0"},
        {"lim(delta(x-1,2),x,3)", "0"},
    });
}

TEST_F(LimitTest, IndeterminateForms) {
    ExpectTable({
        {"lim((1+1/x)^x,x,{EE05})", "{EE02}^1"},
        {"lim(x-{EE50}(x^2+1),x,{EE05})", "0"},
        {"lim(x{EE92}ln(x),x,0,1)", "0"},
        {"lim(x^2{EE92}{EE02}^(-x),x,{EE05})", "0"},
        {"lim({EE02}^x/x,x,{EE05})", "{EE05}"},
        {"lim(ln(x),x,0,1)", "-{EE05}"},
        {"lim(sin(x)/x,x,0)", "1"},
        {"lim((1-cos(x))/x^2,x,0)", "1/2"},
        {"lim(x^x,x,0,1)", "1"},
        {"lim(x{EE92}sin(1/x),x,0)", "0"},
        // Factorials at infinity through Stirling's formula.
        {"lim(x!/x^x,x,{EE05})", "0"},
        {"lim(({EE02}^x+{EE02}^(-x))/({EE02}^x-{EE02}^(-x)),x,{EE05})", "1"},
    });
}

TEST_F(LimitTest, ExponentialsAndFactorialsAtInfinity) {
    ExpectTable({
        // The n-th root of n! grows as n/e.
        {"lim(x/(x!)^(1/x),x,{EE05})", "{EE02}^1"},
        {"lim((x!)^(1/x)/(2{EE92}x+1),x,{EE05})", "{EE02}^(-1)/2"},
        // Numerator and denominator over the exponential that dominates.
        {"lim((3^x+x)/(3^x-1),x,{EE05})", "1"},
        {"lim((2^x+3^x)/(3^x+x),x,{EE05})", "1"},
        {"lim({EE02}^x/({EE02}^x+x^5),x,{EE05})", "1"},
        {"lim(({EE02}^(2{EE92}x)+{EE02}^x)/({EE02}^(2{EE92}x)-x),x,{EE05})", "1"},
        // The same for each term of a sum.
        {"lim(x/(x+1)+(2^x+x)/3^x,x,{EE05})", "1"},
        // Powers taken apart and quotients of powers joined.
        {"lim(2^(x+1)/3^x,x,{EE05})", "0"},
        {"lim(4^x/2^(2{EE92}x+1),x,{EE05})", "1/2"},
        {"lim(x^x/(x+1)^x,x,{EE05})", "{EE02}^(-1)"},
        {"lim(5^(2{EE92}x)/26^x,x,{EE05})", "0"},
        // A power of a fraction is not parted into an infinity over an
        // infinity again.
        {"lim((2/3)^x/(x+1),x,{EE05})", "0"},
        {"lim(2^x/(3^x{EE92}(x+1)),x,{EE05})", "0"},
    });
}

TEST_F(LimitTest, FactorialsOfShiftedArgumentsAreGroupedFirst) {
    ExpectTable({
        // (x + 1)!/x! is x + 1 before any other rule sees it.
        {"lim((x+1)!/(x{EE92}x!),x,{EE05})", "1"},
        {"lim((n+3)!/(n!{EE92}n^3),n,{EE05})", "1"},
        {"lim(x{EE92}(x-1)!/x!,x,2)", "1"},
        // In a sum, term by term, before the difference is taken apart.
        {"lim((x+1)!/x!-x,x,{EE05})", "1"},
        {"lim(x!/(x-1)!-x,x,{EE05})", "0"},
        {"lim((x+2)!/x!-x^2,x,{EE05})", "{EE05}"},
    });
}

TEST_F(LimitTest, ComplexModeRewritesLogarithmsBesideSines) {
    CasSetComplexMode(2);
    CasSetComplexCalc(1);
    ExpectTable({
        {"lim(sin(x){EE92}ln(x),x,0,1)", "0"},
        {"lim(ln(sin(x))/ln(x),x,0,1)", "1"},
        {"lim((ln(x)+cos(x))/x,x,{EE05})", "0"},
    });
}

TEST_F(LimitTest, GammaAndDelta) {
    ExpectTable({
        // At its poles gamma takes the sign the side and the slope give.
        {"lim(gamma(x),x,0,1)", "{EE05}"},
        {"lim(gamma(x),x,0,-1)", "-{EE05}"},
        {"lim(gamma(x),x,-1,1)", "-{EE05}"},
        {"lim(gamma(x),x,-1,-1)", "{EE05}"},
        {"lim(gamma(-x),x,1,1)", "{EE05}"},
        {"lim(gamma(x),x,0)", "Undefined"},
        {"lim(gamma(x),x,{EE05})", "{EE05}"},
        // Elsewhere gamma of the limit.
        {"lim(gamma(x),x,2)", "1"},
        // delta is 0 wherever its argument stays away from 0 beside the point.
        {"lim(delta(x),x,0,1)", "0"},
        {"lim(delta(x-1),x,2)", "0"},
        {"lim(delta(x),x,{EE05})", "0"},
        {"lim(delta(x^2),x,0,1)", "0"},
    });
}

TEST_F(LimitTest, ComplexExponentialsAsSinesAndCosines) {
    CasSetComplexMode(2);
    CasSetComplexCalc(1);
    ExpectTable({
        {"lim({EE02}^({EE01}{EE92}x),x,{EE05})", "Undefined"},
        {"lim({EE02}^({EE01}{EE92}x)/x,x,{EE05})", "0"},
        {"lim(x{EE92}{EE02}^({EE01}{EE92}x),x,{EE05})", "Undefined"},
        {"lim(({EE02}^({EE01}{EE92}x)-1)/x,x,0)", "{EE01}"},
    });
}

TEST_F(LimitTest, DecimalPoints) {
    ExpectTable({
        {"lim((x^2-0.25)/(x-0.5),x,0.5)", "1"},
        {"lim(x/(1-x),x,1.)", "Undefined"},
    });
}

TEST_F(LimitTest, InternalLimitsAtSeveralPoints) {
    const struct {
        const char* tree;
        const char* expect;
    } cases[] = {
        {"k36(plus(x,1),x,list(1,2))", "list(2,3)"},
        {"k36(times(2,plus(x,1)),x,list(1,2))", "list(4,6)"},
        // One point without a limit leaves the whole request.
        {"k36(div(sinh(x),cosh(x)),x,list(1,inf(1)))", "lim(div(sinh(x),cosh(x)),x,list(1,inf(1)))"},
    };
    for (const auto& c : cases) {
        ExprNode* r = CasLimitInternal(Build(c.tree));
        EXPECT_EQ(Write(r), c.expect) << c.tree;
        CasFreeTree(r);
    }
}

TEST_F(LimitTest, TwoSidedLimitsWithAParameter) {
    const struct {
        const char* tree;
        const char* expect;
    } cases[] = {
        // The sides agree only for a = 1: left as it is.
        {"k36(piecewise(lt(x,0),a,1),x,0)", "lim(piecewise(lt(x,0),a,1),x,0)"},
        // a^2 + 1 and 0 agree for no real a.
        {"k36(piecewise(lt(x,0),plus(pow(a,2),1),0),x,0)", "err(201)"},
        {"k36(piecewise(lt(x,0),plus(a,1),a),x,0)", "err(201)"},
        {"k36(piecewise(lt(x,0),times(a,plus(x,1)),a),x,0)", "a"},
    };
    // Real calculation, as a typed entry in real mode runs.
    CasSetComplexCalc(0);
    for (const auto& c : cases) {
        ExprNode* r = CasFnLim(Build(c.tree));
        EXPECT_EQ(Write(r), c.expect) << c.tree;
        CasFreeTree(r);
    }
}

TEST_F(LimitTest, OscillatingValues) {
    ExpectTable({
        {"lim(sin(x)+cos(x),x,{EE05})", "Undefined"},
        {"lim(sin(x){EE92}(2+1/x),x,{EE05})", "Undefined"},
        {"lim((-1)^x,x,{EE05})", "Undefined"},
    });
    // Inside the engine a bounded oscillation keeps the sign it has.
    ExprNode* x = CasNewName("x");
    ExprNode* inf = CasPlusInfinity();
    const struct {
        const char* typed;
        int sign;
    } cases[] = {{"2+sin(x)", 1}, {"-2+sin(x)", 2}, {"sin(x)", 0}};
    for (const auto& c : cases) {
        ExprNode* r = CasLimitEval(Typed(c.typed), x, inf, -1, 0, 0);
        EXPECT_TRUE(CasIsOscillation(r)) << c.typed;
        EXPECT_EQ(CasOscillationSign(r), c.sign) << c.typed;
        CasFreeTree(r);
    }
    CasFreeTree(x);
    CasFreeTree(inf);
}

TEST_F(LimitTest, LHopitalStopsOnARepeatedQuotient) {
    // sinh(x) / cosh(x): each round swaps the two, and no quotient on the
    // way has a limit the other rules find.
    ExprNode* x = CasNewName("x");
    ExprNode* inf = CasPlusInfinity();
    for (int budget : {kLimitBudgetCommand, kLimitBudgetInternal}) {
        CasSetLimitBudget(budget);
        ExprNode* product = Typed("sinh(x){EE92}cosh(x)^(-1)");
        ASSERT_EQ(product->kind, kExprTimes);
        ExprNode* r = CasLimitLHopital(product, x, inf, -1, 0, 0);
        EXPECT_TRUE(CasErrorHasCode(r, kLimitCodeLHopitalFailed)) << budget << " " << Write(r);
        CasFreeTree(r);
    }
    CasFreeTree(x);
    CasFreeTree(inf);
    // The command then leaves the limit as typed.
    ExpectEval(Bytes("lim(sinh(x)/cosh(x),x,{EE05})"), Bytes("lim(sinh(x)/cosh(x),x,{EE05})"));
}

// The exponential test at infinity compares an exponential with a
// polynomial in x whose exponents may be anything free of x. With the
// budget all but used, no round of differentiation can run: what comes
// back comes from the test.
TEST_F(LimitTest, LHopitalExponentialTestTakesPolynomialsWithAnyExponents) {
    struct Case {
        const char* product;
        const char* limit;  // "199" for the failed iteration
    };
    const Case cases[] = {
        {"x^2{EE92}{EE02}^(-x)", "0"},
        {"{EE02}^x{EE92}x^(-1)", "inf(1)"},
        {"x^(5/2){EE92}{EE02}^(-x)", "0"},
        {"x^a{EE92}{EE02}^(-x)", "0"},
        {"(x^a+3{EE92}x){EE92}{EE02}^(-x)", "0"},
        // x^x is no polynomial: it outgrows the exponential.
        {"x^x{EE92}{EE02}^(-x)", "199"},
    };
    ExprNode* x = CasNewName("x");
    ExprNode* inf = CasPlusInfinity();
    CasSetLimitBudget(kLimitBudgetCommand);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.product);
        ExprNode* product = Typed(c.product);
        ASSERT_EQ(product->kind, kExprTimes);
        const std::string typed = Write(product);
        ExprNode* r = CasLimitLHopital(product, x, inf, -1, kLimitBudgetCommand - 1, 0);
        SCOPED_TRACE(typed);
        if (std::strcmp(c.limit, "199") == 0)
            EXPECT_TRUE(CasErrorHasCode(r, kLimitCodeLHopitalFailed)) << Write(r);
        else
            EXPECT_EQ(Write(r), c.limit);
        CasFreeTree(r);
    }
    CasFreeTree(x);
    CasFreeTree(inf);
}

// The limit rules write e^(c x) as (e^c)^x, which the test reads as the
// exponential it is. Built unevaluated, as the rules leave it: each product
// has the exponential where only that reading finds it (the reciprocal of the
// other factor, not the factor, is a polynomial).
TEST_F(LimitTest, LHopitalExponentialTestReadsPowersOfEToAPower) {
    const struct {
        const char* tree;
        const char* expect;
    } cases[] = {
        {"times(pow(plus(pow(x,2),1),-1),pow(pow(e,2),x))", "inf(1)"},
        {"times(pow(plus(pow(x,-1),pow(x,-2)),-1),pow(pow(e,-1),x))", "0"},
    };
    ExprNode* x = CasNewName("x");
    ExprNode* inf = CasPlusInfinity();
    CasSetLimitBudget(kLimitBudgetCommand);
    for (const auto& c : cases) {
        ExprNode* r = CasLimitLHopital(Build(c.tree), x, inf, -1, kLimitBudgetCommand - 1, 0);
        EXPECT_EQ(Write(r), c.expect) << c.tree;
        CasFreeTree(r);
    }
    CasFreeTree(x);
    CasFreeTree(inf);
}

// x ln(x) from the right of 0: the quotient ln(x) / x^-1, whose one round
// gives -x.
TEST_F(LimitTest, LHopitalTakesXLnXAsLnXOverTheReciprocalInOneRound) {
    ExprNode* x = CasNewName("x");
    ExprNode* zero = CasZero();
    CasSetLimitBudget(kLimitBudgetCommand);
    ExprNode* product = Typed("x{EE92}ln(x)");
    ASSERT_EQ(product->kind, kExprTimes);
    ExprNode* r = CasLimitLHopital(product, x, zero, 1, kLimitBudgetCommand - 2, 0);
    EXPECT_EQ(Write(r), "0");
    CasFreeTree(r);
    CasFreeTree(x);
    CasFreeTree(zero);
}

// Products of the form zero times infinity: a factor tending to a power of
// an infinity joins the zero part while it is empty and the infinite part
// after; with sin or cos on one side only, that side keeps just its sines
// and cosines.
TEST_F(LimitTest, ZeroTimesInfinitySortsPowersOfInfinitiesAndGathersSinesAndCosines) {
    ExpectTable({
        // x^a tends to an infinity to the power a; e^(-x) already in the
        // zero part: x^a goes to the infinite part, and the exponential test
        // takes x^a as a polynomial.
        {"lim(x^a{EE92}{EE02}^(-x),x,{EE05})", "0"},
        {"lim(x^(a+1){EE92}{EE02}^(-x),x,{EE05})", "0"},
        // x^a first, while the zero part is empty; then sin(1/x) keeps the
        // zero part to itself. The limit depends on a (0, 1 or infinity):
        // left as typed.
        {"lim(x^a{EE92}sin(1/x),x,{EE05})", "lim(x^a{EE92}sin(1/x),x,{EE05})"},
        // sin(x)^-1 in the infinite part keeps it, the factors x go over.
        {"lim(x^2{EE92}ln(x)/sin(x),x,0,1)", "0"},
        {"lim(sin(x){EE92}x{EE92}x^(-3),x,0,1)", "{EE05}"},
        // A bounded factor without a limit times one tending to 2.
        {"lim(sin(x){EE92}(2+1/x),x,{EE05})", "Undefined"},
    });
}

// A power of 0 or of an infinity to an exponent of unknown sign is zero,
// finite or infinite as that sign falls: no limit is decided from it, and
// the command stays as typed. A number, or an assumption made with "|",
// signs the exponent and decides.
TEST_F(LimitTest, ExponentsOfUnknownSignDecideNothing) {
    ExpectTable({
        // 0 for a < 1, 1 for a = 1, infinity for a > 1.
        {"lim((x+1)^a{EE92}sin(1/x),x,{EE05})", "lim(sin(1/x){EE92}(x+1)^a,x,{EE05})"},
        {"lim((x+1)^2{EE92}sin(1/x),x,{EE05})", "{EE05}"},
        {"lim((x+1){EE92}sin(1/x),x,{EE05})", "1"},
        {"lim((x+1)^(1/2){EE92}sin(1/x),x,{EE05})", "0"},
        {"lim((x+1)^a{EE92}sin(1/x),x,{EE05})|a<0", "0"},
        // 0^a times 0, infinity^(a-1) through its reciprocal, a difference
        // of infinities.
        {"lim(x^a{EE92}sin(x),x,0,1)", "lim(x^a{EE92}sin(x),x,0,1)"},
        {"lim(x^a/(x+1),x,{EE05})", "lim(x^a/(x+1),x,{EE05})"},
        {"lim(x^a-x,x,{EE05})", "lim(x^a-x,x,{EE05})"},
        {"lim(x^a,x,{EE05})", "lim(x^a,x,{EE05})"},
        {"lim(x^a,x,{EE05})|a>0", "{EE05}"},
        {"lim(x^a,x,{EE05})|a<0", "0"},
        // -a looks negative but is of no known sign.
        {"lim(x^(-a),x,0,1)", "lim(1/x^a,x,0,1)"},
        {"lim(x^(-a),x,0,1)|a>0", "{EE05}"},
        {"lim(x^a,x,0,1)|a<0", "{EE05}"},
        {"lim(x^a{EE92}ln(x),x,0,1)|a>0", "0"},
    });
}

TEST_F(LimitTest, RiemannSumBecomesAnIntegral) {
    // (1/x) Sigma((n/x)^2, n, 1, x) at infinity: the integral of x^2 over
    // [0, 1]. The Sigma stays held, as the summation code leaves it.
    ExprNode* node = Build("k36(times(pow(x,-1),sigmaSum(pow(times(n,pow(x,-1)),2),n,1,x)),x,inf(1))");
    ExprNode* r = CasFnLim(node);
    // The integral over [0, 1], or its value once definite integrals answer.
    const std::string w = Write(r);
    EXPECT_TRUE(w == "integral(pow(x,2),x,0,1)" || w == "rat(1,3)") << w;
    CasFreeTree(r);
    // A summand that is not a function of n/x alone is left alone.
    node = Build("k36(times(pow(x,-1),sigmaSum(times(n,y),n,1,x)),x,inf(1))");
    r = CasFnLim(node);
    EXPECT_EQ(r->kind, kExprLim);
    CasFreeTree(r);
}

TEST_F(LimitTest, PiecewiseConditionDecidedBesideTheBoundary) {
    const struct {
        const char* at;
        const char* expect;
    } cases[] = {
        {"0,1", "1"},
        {"0,-1", "0"},
        {"0", "err(201)"},
        {"2", "3"},
        {"-3", "3"},
    };
    for (const auto& c : cases) {
        ExprNode* r = CasFnLim(
            Build(std::string("k36(piecewise(lt(x,0),times(-1,x),plus(x,1)),x,") + c.at + ")"));
        EXPECT_EQ(Write(r), c.expect) << c.at;
        CasFreeTree(r);
    }
}

TEST_F(LimitTest, EvaluationAtAValueTakesTheLimit) {
    const struct {
        const char* function;
        const char* at;
        int limit;
        const char* expect;
    } cases[] = {
        {"sin(x)/x", "0", 1, "1"},
        {"(x^2-1)/(x-1)", "1", 1, "2"},
        {"sin(x)/x", "0", 0, "undef"},
        {"1/x^2", "0", 1, "+inf"},
    };
    std::uint8_t* var = nullptr;
    for (const auto& c : cases) {
        const int raised = CasWithErrorLevel([&] {
            var = Stored("x");
            BcdComplex value{};
            value.re = CasRealFromText(c.at);
            BcdMakeZero(value.im);
            CasEvalAtComplex(Stored(c.function), var, &value, c.limit);
            std::string shown;
            if (BcdClassify(value.re) == kBcdClassUndefined) {
                shown = "undef";
            } else if (BcdClassify(value.re) == kBcdClassPosInf) {
                shown = "+inf";
            } else {
                char buffer[64] = {};
                *CasRealToText(value.re, buffer) = '\0';
                shown = buffer;
            }
            EXPECT_EQ(shown, c.expect) << c.function << " at " << c.at;
        });
        EXPECT_EQ(raised, 0);
    }
}

}  // namespace
}  // namespace tl::test
