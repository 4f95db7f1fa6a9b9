#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <fstream>
#include <string>

#include "algebra/kernel/big_int.h"
#include "algebra/kernel/cas_dispatch.h"
#include "algebra/kernel/cas_evaluate.h"
#include "algebra/kernel/cas_expand.h"
#include "algebra/kernel/cas_expand_xor.h"
#include "algebra/kernel/cas_modes.h"
#include "algebra/kernel/cas_node.h"
#include "algebra/kernel/cas_number_kind.h"
#include "algebra/kernel/cas_number_node.h"
#include "algebra/kernel/cas_number_root.h"
#include "algebra/kernel/cas_power.h"
#include "algebra/kernel/cas_predicates.h"
#include "algebra/kernel/cas_services.h"
#include "algebra/kernel/cas_sign_tests.h"
#include "algebra/kernel/cas_state.h"
#include "kernel_usage.h"
#include "numbers/bcd_backend.h"
#include "numbers/bcd_fallback.h"
#include "support/kernel_fixture.h"
#include "support/tree_text.h"

namespace tl {
namespace {

using test::Build;
using test::Write;

using CasPowerTest = test::KernelTest;

std::string Eval(const char* text) {
    return Write(CasEvaluate(Build(text)));
}

struct Case {
    const char* in;
    const char* out;
};

template <std::size_t N>
void ExpectEvals(const Case (&cases)[N]) {
    for (const Case& c : cases) EXPECT_EQ(Eval(c.in), c.out) << c.in;
}

TEST_F(CasPowerTest, ZeroOneAndTrivialExponents) {
    const Case cases[] = {
        {"pow(0,0)", "err(201)"},
        {"pow(0,2)", "0"},
        {"pow(0,-1)", "inf(0)"},
        {"pow(0,pow(2,rat(1,2)))", "0"},
        {"pow(0,times(-1,pow(2,rat(1,2))))", "inf(0)"},
        {"pow(x,0)", "1"},
        {"pow(x,1)", "x"},
        {"pow(1,x)", "1"},
    };
    ExpectEvals(cases);
}

TEST_F(CasPowerTest, PowersOfNegativeNumbersInRealCalculation) {
    CasSetComplexCalc(0);
    BcdBackendScope handheld;
    const Case cases[] = {
        {"pow(-1,rat(2,3))", "1"},
        {"pow(-1,rat(1,3))", "-1"},
        {"pow(-1,7)", "-1"},
        {"pow(-8,rat(1,3))", "-2"},
        {"pow(-8,rat(2,3))", "4"},
        {"pow(-4,rat(1,2))", "err(17)"},
        {"pow(-2,pi)", "err(17)"},
        {"pow(-2,0.5)", "err(17)"},
        {"pow(-2.0,rat(1,3))", "-1.25992104989487"},
        {"pow(-8.0,rat(2,3))", "4.0"},
    };
    ExpectEvals(cases);
}

TEST_F(CasPowerTest, PowersOfPowersAndProducts) {
    CasSetComplexCalc(0);
    const Case cases[] = {
        {"pow(pow(x,2),rat(1,2))", "abs(x)"},
        {"pow(pow(x,rat(2,3)),rat(3,2))", "abs(x)"},
        {"pow(pow(x,3),rat(1,3))", "x"},
        {"pow(pow(x,rat(1,2)),2)", "x"},
        {"pow(pow(x,2),3)", "pow(x,6)"},
        {"pow(pow(x,3),rat(1,2))", "pow(pow(x,3),rat(1,2))"},
        {"pow(times(2,x),3)", "times(8,pow(x,3))"},
        // The exponent is still whole when the leading factor takes its copy.
        {"pow(times(-1,x,x),4)", "pow(x,8)"},
        {"pow(times(-1,x),3)", "times(-1,pow(x,3))"},
    };
    ExpectEvals(cases);
}

TEST_F(CasPowerTest, InfinitePowersAndTheIndeterminateMark) {
    const Case cases[] = {
        {"pow(2,inf(1))", "inf(1)"},         {"pow(rat(1,2),inf(1))", "0"},
        {"pow(rat(1,2),inf(-1))", "inf(1)"}, {"pow(-2,inf(1))", "inf(0)"},
        {"pow(-1,inf(1))", "err(201)"},      {"pow(2,inf(0))", "err(201)"},
        {"pow(0,inf(-1))", "inf(0)"},        {"pow(inf(1),-2)", "0"},
        {"pow(inf(1),3)", "inf(1)"},         {"pow(inf(0),2)", "inf(0)"},
        {"pow(inf(1),inf(1))", "inf(1)"},    {"pow(x,plus(inf(1),y))", "err(201)"},
        // A name's assumption signs the exponent (x@2 positive, x@4
        // negative); x^2 may be 0.
        {"pow(inf(1),x@2)", "inf(1)"},       {"pow(inf(0),x@2)", "inf(0)"},
        {"pow(inf(1),x@4)", "0"},            {"pow(inf(1),x)", "pow(inf(1),x)"},
        {"pow(inf(1),pow(x,2))", "pow(inf(1),pow(x,2))"},
    };
    ExpectEvals(cases);
    EXPECT_FALSE(CasIndeterminatePower());
    EXPECT_EQ(Eval("pow(1,inf(1))"), "1");
    EXPECT_TRUE(CasIndeterminatePower());
    CasResetComputationModes();
    EXPECT_FALSE(CasIndeterminatePower());
    EXPECT_EQ(Eval("pow(inf(1),0)"), "1");
    EXPECT_TRUE(CasIndeterminatePower());
}

TEST_F(CasPowerTest, InfinitiesToInfinitiesOfComplexDirection) {
    const Case cases[] = {
        {"pow(inf(-1),inf(cplx(0,1)))", "0"},
        {"pow(inf(cplx(0,1)),inf(cplx(1,1)))", "0"},
        {"pow(inf(cplx(0,-1)),inf(cplx(0,1)))", "inf(0)"},
        {"pow(inf(-1),inf(cplx(2,-1)))", "inf(0)"},
        {"pow(inf(-1),inf(cplx(2,-3)))", "inf(0)"},
        {"pow(inf(cplx(0,1)),inf(cplx(-2,3)))", "0"},
        {"pow(inf(-1),inf(cplx(2,3)))", "err(201)"},
        {"pow(inf(cplx(0,-1)),inf(cplx(2,3)))", "inf(0)"},
        {"pow(inf(cplx(0,-1)),inf(cplx(-2,-3)))", "0"},
        {"pow(inf(cplx(0,-1)),inf(cplx(-2,3)))", "err(201)"},
        {"pow(inf(1),inf(cplx(0,1)))", "err(201)"},
        // A positive power turns the direction.
        {"pow(inf(cplx(0,1)),2)", "inf(-1)"},
    };
    ExpectEvals(cases);
}

TEST_F(CasPowerTest, PowersOfEAndTenUndoTheirLogarithms) {
    const Case cases[] = {
        {"pow(e,ln(y))", "y"},
        {"pow(e,plus(x,ln(2)))", "times(2,pow(e,x))"},
        {"pow(e,times(3,ln(y)))", "pow(y,3)"},
        {"pow(10,log(y))", "y"},
        {"pow(10,plus(x,log(y)))", "times(pow(10,x),y)"},
        {"pow(e,x)", "pow(e,x)"},
    };
    ExpectEvals(cases);
}

TEST_F(CasPowerTest, ExactRootsOfNumbers) {
    const Case cases[] = {
        {"pow(12,rat(1,2))", "times(2,pow(3,rat(1,2)))"},
        {"pow(8,rat(2,3))", "4"},
        {"pow(72,rat(1,3))", "times(2,pow(9,rat(1,3)))"},
        {"pow(6,rat(1,2))", "pow(6,rat(1,2))"},
        {"pow(2,rat(-1,2))", "times(rat(1,2),pow(2,rat(1,2)))"},
        {"pow(8,rat(-2,3))", "rat(1,4)"},
        {"pow(rat(4,9),rat(1,2))", "rat(2,3)"},
        {"pow(2,10)", "1024"},
        {"pow(rat(2,3),-2)", "rat(9,4)"},
    };
    ExpectEvals(cases);
}

// The value of a root as the kernel writes it: numbers, products and powers.
// Integers pass through 14-digit decimals, so values agree to about 1E-11.
bool ValueOf(const ExprNode* t, double* out) {
    if (CasIsNumber(t)) {
        ExprNode* real = CasNumberToReal(CasCopyTree(t));
        const bool ok = real->kind == kExprReal;
        if (ok) *out = BcdFallbackRealToDouble(real->real);
        CasFreeTree(real);
        return ok;
    }
    if (t->kind == kExprTimes && CasHasArgs(t)) {
        if (!ValueOf(t->args.first, out)) return false;
        for (const ArgCell* c = t->args.rest; c; c = c->next) {
            double f = 0;
            if (!ValueOf(c->node, &f)) return false;
            *out *= f;
        }
        return true;
    }
    double b = 0, e = 0;
    if (t->kind != kExprPower || !ValueOf(t->args.first, &b) || !ValueOf(t->args.rest->node, &e))
        return false;
    *out = std::pow(b, e);
    return true;
}

TEST_F(CasPowerTest, ExactRootsAgreeWithTheOracleTable) {
    std::ifstream in(TL_TEST_DATA_DIR "/root_cases.txt");
    ASSERT_TRUE(in) << "missing tests/data/root_cases.txt";
    std::string n, p, q, value;
    int count = 0;
    while (in >> n >> p >> q >> value) {
        const std::string text = "pow(" + n + ",rat(" + p + "," + q + "))";
        ExprNode* root = CasEvaluate(Build(text));
        double got = 0;
        ASSERT_TRUE(ValueOf(root, &got)) << text << " gave " << Write(root);
        const double want = std::strtod(value.c_str(), nullptr);
        EXPECT_NEAR(got / want, 1.0, 1e-10) << text << " gave " << Write(root);
        // Exact: no decimal in the result.
        EXPECT_EQ(Write(root).find('.'), std::string::npos) << text;
        CasFreeTree(root);
        ++count;
    }
    EXPECT_GT(count, 400);
}

TEST_F(CasPowerTest, RootsOfMinusOneAndComplexSquareRoots) {
    const Case cases[] = {
        {"pow(-1,rat(1,2))", "cplx(0,1)"},
        {"pow(-1,rat(3,2))", "cplx(0,-1)"},
        {"pow(-1,rat(1,3))", "plus(rat(1,2),times(cplx(0,rat(1,2)),pow(3,rat(1,2))))"},
        {"pow(-1,rat(7,4))", "times(cplx(rat(1,2),rat(-1,2)),pow(2,rat(1,2)))"},
        {"pow(-1,rat(1,6))", "plus(cplx(0,rat(1,2)),times(rat(1,2),pow(3,rat(1,2))))"},
        {"pow(-1,rat(1,12))",
         "plus(times(cplx(rat(1,4),rat(-1,4)),pow(2,rat(1,2))),times(cplx(rat(1,4),rat(1,4)),pow(6,"
         "rat(1,2))))"},
        {"pow(-1,rat(7,5))", "times(-1,pow(-1,rat(2,5)))"},
        {"pow(-1,rat(2,5))", "pow(-1,rat(2,5))"},
        {"pow(-4.0,0.5)", "cplx(0.0,2.0)"},
        {"pow(cplx(3,4),rat(1,2))", "cplx(2,1)"},
        {"pow(cplx(3,-4),rat(1,2))", "cplx(2,-1)"},
        {"pow(cplx(0,4),rat(1,2))", "times(cplx(1,1),pow(2,rat(1,2)))"},
        {"pow(cplx(1,1),rat(1,2))", "pow(cplx(1,1),rat(1,2))"},
    };
    ExpectEvals(cases);
}

TEST_F(CasPowerTest, NonRealExponentsOfNegativeNumbersInRealCalculation) {
    CasSetComplexCalc(0);
    const Case cases[] = {
        {"pow(-2,e)", "err(17)"},
        {"pow(-2,pow(2,rat(1,2)))", "err(17)"},
        {"pow(-2,pow(pi,2))", "err(17)"},
        {"pow(-2,times(3,pi))", "err(17)"},
        {"pow(-2,times(2,pow(3,rat(1,2))))", "err(17)"},
        {"pow(-2,x)", "pow(-2,x)"},
        // A decimal exponent stands for its fraction: odd denominators have
        // real roots.
        {"pow(-8.0,0.2)", "-1.51571656651"},
        {"pow(-8.0,0.4)", "2.297396709994"},
        {"pow(-8.0,0.25)", "err(17)"},
        {"pow(-8.0,0.1234567)", "err(17)"},  // 1234567 / 10^7
    };
    ExpectEvals(cases);
}

// The equation library decides realness; here every name is real.
int EveryNameReal(const ExprNode*, int) {
    return 0;
}

TEST_F(CasPowerTest, PowersOfAbsAndSignumOfARealArgument) {
    EXPECT_EQ(Eval("pow(abs(x),2)"), "pow(abs(x),2)");  // realness undecided
    CasSetSolveServices({.nonRealCheck = EveryNameReal});
    const Case cases[] = {
        {"pow(abs(x),2)", "pow(x,2)"},
        {"pow(abs(x),3)", "times(pow(x,2),abs(x))"},
        {"pow(abs(x),-2)", "pow(abs(x),-2)"},
        {"pow(signum(x),2)", "1"},
        {"pow(signum(x),3)", "signum(x)"},
        {"pow(signum(x),rat(1,2))", "pow(signum(x),rat(1,2))"},
    };
    ExpectEvals(cases);
    CasSetCallContext(2);
    EXPECT_EQ(Eval("pow(abs(x),2)"), "pow(abs(x),2)");
}

TEST_F(CasPowerTest, PowersOfNegativeLookingSumsAndSignedProducts) {
    CasSetComplexCalc(0);
    const Case cases[] = {
        {"pow(plus(1,times(-1,pow(2,rat(1,2)))),3)", "times(-1,pow(plus(-1,pow(2,rat(1,2))),3))"},
        {"pow(plus(-1,times(-1,x)),2)", "pow(plus(1,x),2)"},
        {"pow(plus(-1,times(-1,x)),3)", "times(-1,pow(plus(1,x),3))"},
        {"pow(times(pow(x,2),y),rat(1,2))", "times(pow(y,rat(1,2)),abs(x))"},
        // A negative coefficient moves its sign to the rest unless the rest is
        // known to be positive.
        {"pow(times(-8,x),rat(1,3))", "times(2,pow(times(-1,x),rat(1,3)))"},
        {"pow(times(-8,x@2),rat(1,3))", "times(-2,pow(x@2,rat(1,3)))"},
        {"pow(times(-4,x@2),rat(1,2))", "err(17)"},
        {"pow(2,plus(3,x))", "pow(2,plus(3,x))"},
    };
    ExpectEvals(cases);
    CasSetIntegrateMark();
    EXPECT_EQ(Eval("pow(2,plus(3,x))"), "times(8,pow(2,x))");
}

TEST_F(CasPowerTest, SquareRootsOfSumsThatFactorIntoSquares) {
    CasSetComplexCalc(0);
    static int seenMode = -1;
    CasSetSolveServices({.factorNumDen = [](ExprNode* e) {
        seenMode = CasGetExpandMode();
        if (e->kind != kExprPlus || e->argc != 3) return e;
        CasFreeTree(e);
        return Build("times(4,pow(plus(1,x),2))");
    }});
    EXPECT_EQ(Eval("pow(plus(4,times(8,x),times(4,pow(x,2))),rat(1,2))"),
              "times(2,abs(plus(1,x)))");
    EXPECT_EQ(seenMode, kCasExpandFull);
    EXPECT_EQ(CasGetExpandMode(), kCasExpandNone);
    // Not while an expansion runs.
    seenMode = -1;
    CasSetExpandMode(kCasExpandForTerms);
    EXPECT_EQ(Eval("pow(plus(4,times(8,x),times(4,pow(x,2))),rat(1,2))"),
              "pow(plus(4,times(8,x),times(4,pow(x,2))),rat(1,2))");
    EXPECT_EQ(seenMode, -1);
}

TEST_F(CasPowerTest, TheSimplifierReadsNonNegativeAbsoluteValues) {
    CasSetComplexCalc(0);
    const struct {
        const char* p;
        bool nonNegative;
    } forms[] = {{"plus(abs(x),1)", true}, {"plus(abs(x),-1)", false}, {"x", false}};
    for (const auto& f : forms) {
        ExprNode* p = CasEvaluate(Build(f.p));
        EXPECT_EQ(CasNonNegativeAbsForm(p), f.nonNegative) << f.p;
        CasFreeTree(p);
    }
    CasSetCallContext(2);
    const Case cases[] = {
        {"pow(pow(plus(abs(x),1),2),rat(1,2))", "plus(1,abs(x))"},
        {"pow(pow(plus(abs(x),-1),2),rat(1,2))", "abs(plus(-1,abs(x)))"},
        {"pow(times(pow(abs(x),3),y),rat(1,3))", "times(pow(y,rat(1,3)),abs(x))"},
        {"pow(times(x,y),z)", "pow(times(y,x),z)"},
    };
    ExpectEvals(cases);
}

TEST_F(CasPowerTest, PowersOfPowersOfAPositiveBaseMultiplyTheirExponents) {
    EXPECT_EQ(Eval("pow(pow(pi,x),y)"), "pow(pow(pi,x),y)");  // realness undecided
    CasSetSolveServices({.nonRealCheck = EveryNameReal});
    EXPECT_EQ(Eval("pow(pow(pi,x),y)"), "pow(pi,times(y,x))");
}

// Stand-ins for the trigonometric handlers: exact at multiples of pi / 2.
ExprNode* QuarterTurn(ExprNode* node, bool sine) {
    const ExprNode* a = node->args.first;
    int halves = -1;  // the angle in units of pi / 2
    if (a->kind == kExprPi) halves = 2;
    if (a->kind == kExprTimes && a->argc == 2 && a->args.rest->node->kind == kExprPi &&
        a->args.first->kind == kExprRational && CasIsIntegerN(a->args.first->args.rest->node, 2))
        halves = CasBigToShort(a->args.first->args.first->integer) % 4;
    if (halves < 0) return node;
    static constexpr int kCos[] = {1, 0, -1, 0};
    static constexpr int kSin[] = {0, 1, 0, -1};
    CasFreeTree(node);
    return CasInteger(static_cast<std::int16_t>(sine ? kSin[halves] : kCos[halves]));
}

TEST_F(CasPowerTest, RootsOfUnity) {
    auto roots = [](int n, bool realOnly) {
        return Write(CasRootsOfUnityList(CasInteger(static_cast<std::int16_t>(n)), realOnly));
    };
    EXPECT_EQ(roots(4, true), "list(1,-1)");
    EXPECT_EQ(roots(3, true), "list(1)");
    EXPECT_EQ(roots(1, false), "list(1)");
    // The values come from the sine and cosine handlers.
    EXPECT_EQ(roots(2, false), "list(1,plus(times(cplx(0,1),sin(pi)),cos(pi)))");
    CasSetKindHandler(21, [](ExprNode* n) { return QuarterTurn(n, true); });
    CasSetKindHandler(22, [](ExprNode* n) { return QuarterTurn(n, false); });
    EXPECT_EQ(roots(4, false), "list(1,cplx(0,1),-1,cplx(0,-1))");
}

TEST_F(CasPowerTest, AbsToZeroReplacesEveryAbsOutsideCalls) {
    const Case cases[] = {
        {"plus(abs(x),times(2,abs(y)),z)", "plus(0,times(2,0),z)"},
        {"abs(x)", "0"},
        {"call(abs(x))", "call(abs(x))"},
    };
    for (const Case& c : cases) {
        ExprNode* t = CasAbsToZero(Build(c.in));
        EXPECT_EQ(Write(t), c.out) << c.in;
        CasFreeTree(t);
    }
}

TEST_F(CasPowerTest, XorBecomesAndOrNot) {
    EXPECT_EQ(Write(CasExpandXor(Build("xor(p,q)"))), "or(and(not(p),q),and(p,not(q)))");
    EXPECT_EQ(Write(CasExpandXor(Build("xor(xor(p,q),r)"))),
              "or(and(not(or(and(not(p),q),and(p,not(q)))),r),and(or(and(not(p),q),and(p,not(q))),"
              "not(r)))");
}

TEST_F(CasPowerTest, SumsOfSignedInfinities) {
    const Case cases[] = {
        {"plus(inf(1),inf(1))", "inf(1)"},
        {"plus(inf(1),inf(-1))", "err(201)"},
    };
    ExpectEvals(cases);
}

TEST_F(CasPowerTest, PowersLeaveNoMemoryBehind) {
    CasFreeTree(CasEvaluate(Build("pow(2,3)")));  // the heap is made on first use
    const auto before = test::CurrentKernelUsage();
    for (const char* text : {"pow(72,rat(1,3))", "pow(-1,rat(1,12))", "pow(cplx(3,4),rat(1,2))",
                             "pow(e,plus(x,ln(2)))", "pow(pow(x,2),rat(1,2))", "pow(0,0)"})
        CasFreeTree(CasEvaluate(Build(text)));
    EXPECT_EQ(test::CurrentKernelUsage(), before);
}

}  // namespace
}  // namespace tl
