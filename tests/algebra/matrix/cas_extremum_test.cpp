// fMin and fMax: the exact analysis (constants, absolute values, poles,
// domain edges, the derivative's zeros, the ends and periodic families), its
// argument checks, and the numeric search behind it.
#include <gtest/gtest.h>

#include <string>

#include "algebra/kernel/cas_modes.h"
#include "algebra/matrix/cas_extremum_numeric.h"
#include "algebra/solve/cas_constn.h"
#include "base/setup_flags.h"
#include "extremum_fixture.h"

namespace tl::test {
namespace {

TEST_F(ExtremumTest, ConstantsAbsoluteValuesAndPoles) {
    ExpectTable({
        {"fMin(3,x)", "{MinValue=3,x=x}"},
        {"fMax(a+1,x)", "{MaxValue=a+1,x=x}"},
        {"fMin(abs(x-2),x)", "{MinValue=0,x=2}"},
        {"fMin(3*abs(x)*abs(x-1),x)", "{MinValue=0,x=0,x=1}"},
        {"fMin(1/x,x)", "{MinValue=-<EE05>,x=0}"},
        {"fMax(1/x,x)", "{MaxValue=<EE05>,x=0}"},
    });
    // fMax takes no shortcut through the zero of the absolute value.
    ExpectEval("fMax(abs(x-2),x,0,5)", "{MaxValue=3,x=5}");
}

TEST_F(ExtremumTest, EndsDerivativeZerosAndDomainEdges) {
    ExpectTable({
        {"fMin(x^2,x,1,3)", "{MinValue=1,x=1}"},
        {"fMax(x^2,x,1,3)", "{MaxValue=9,x=3}"},
        {"fMin(x^2-2<EE92>x,x,-5,5)", "{MinValue=-1,x=1}"},
        {"fMin(x^2,x)", "{MinValue=0,x=0}"},
        {"fMax(x^2,x,-1,1)", "{MaxValue=1,x=-1,x=1}"},
        {"fMin(x^3-3<EE92>x,x,-3,3)", "{MinValue=-18,x=-3}"},
        {"fMax(x^3-3<EE92>x,x,-3,3)", "{MaxValue=18,x=3}"},
        {"fMax(x^3-3<EE92>x,x,-2,2)", "{MaxValue=2,x=-1,x=2}"},
        {"fMin(2<EE92>x+1,x,0,1)", "{MinValue=1,x=0}"},
        {"fMin(x<EE92>ln(x),x)", "{MinValue=-<EE02>^(-1),x=<EE02>^(-1)}"},
    });
}

TEST_F(ExtremumTest, WithConditionsBecomeBounds) {
    ExpectEval("fMin(x^2|x>1,x)", EvalText(Hex("fMin(x^2,x,1,<EE05>)")));
    ExpectEval("fMin(x^2|x>1,x)", "{MinValue=1,x=1}");
    ExpectEval("fMin(x^2|x>-2 and x<-1,x)", "{MinValue=1,x=-1}");
    ExpectEval(Hex("fMax(x^2|x<EE12>3,x,-1,5)"), "{MaxValue=9,x=3}");
}

// A condition on the variable, or around the whole call, reaches the call as
// a condition on its expression; solve reads it the same way.
TEST_F(ExtremumTest, ConditionsOnTheVariableOrAroundTheCall) {
    const std::string bounded = EvalText(Hex("fMin(x^2,x,1,<EE05>)"));
    EXPECT_EQ(bounded, "{MinValue=1,x=1}");
    ExpectTable({
        {"fMin(x^2,x|x>1)", bounded.c_str()},
        {"fMin(x^2,x)|x>1", bounded.c_str()},
        {"fMax(-x^2,x|x>1)", "{MaxValue=-1,x=1}"},
        {"fMax(-x^2,x)|x>1", "{MaxValue=-1,x=1}"},
        {"fMin(x^2,x)|x>-2 and x<-1", "{MinValue=1,x=-1}"},
        {"fMin(x^2,x|x>-2 and x<-1)", "{MinValue=1,x=-1}"},
        {"fMax(x^2,x|x<3,-1,5)", "{MaxValue=9,x=3}"},
        {"fMax(x^2,x,-1,5)|x<3", "{MaxValue=9,x=3}"},
        {"solve(x^2=4,x|x>0)", "{x=2}"},
        {"solve(x^2=4,x)|x>0", "{x=2}"},
        {"solve(x^2=4,x)|x>-5 and x<0", "{x=-2}"},
        {"solve(x^2=4,x|x>5)", "No Solution"},
        // A condition on another name or with a named bound filters the
        // answer as before.
        {"solve(x^2=4,x)|y>0", "{x=-2,x=2}"},
        {"solve(x^2=4,x)|x>a", "{x=-2,x=2}"},
        // Only a name may carry the condition.
        {"fMin(x^2,2|x>1)", "ERROR:Wrong Argument Type"},
    });
}

TEST_F(ExtremumTest, BadArgumentsAreErrors) {
    ExpectTable({
        {"fMin(x^2,x,3,1)", "ERROR:Wrong Argument Type"},
        {"fMin(x^2,x,1,3,10)", "ERROR:Wrong Argument Type"},
        {"fMin(x^2,x,1,3,1.5)", "ERROR:Wrong Argument Type"},
        {"fMin(x^2,x,a,3)", "ERROR:Wrong Argument Type"},
        // The parser refuses three arguments.
        {"fMin(x^2,x,1)", "token error 45"},
        {"fMin(x=2,x)", "ERROR:Wrong Argument Type"},
        {"fMin({x,x^2},x)", "ERROR:Wrong Argument Type"},
    });
}

TEST_F(ExtremumTest, PeriodicMinimaKeepOrListTheirFamily) {
    const std::string whole = EvalText("fMin(sin(x),x)");
    EXPECT_NE(whole.find("constn"), std::string::npos) << whole;
    EXPECT_EQ(whole.rfind("{MinValue=-1,x=", 0), 0u) << whole;
    // The zeros of an absolute value keep their family too, renumbered from
    // the counter as it was.
    CasSetConstnCounter(3);
    ExpectEval("fMin(abs(sin(x)),x)", Hex("{MinValue=0,x=<EE04><EE92>constn(3)}"));
    EXPECT_EQ(CasGetConstnCounter(), 4);
    ExpectTable({
        {"fMin(sin(x),x,0,20)", "{MinValue=-1,x=3<EE92><EE04>/2,x=7<EE92><EE04>/2,x=11<EE92><EE04>/2}"},
        {"fMax(cos(x),x,-1,7)", "{MaxValue=1,x=0,x=2<EE92><EE04>}"},
    });
}

TEST_F(ExtremumTest, PrecisionSearchesNumerically) {
    using V = std::vector<double>;
    EXPECT_EQ(ResultNumbers("fMin(x^2,x,-1,2,4)"), (V{0.0, 0.0}));
    // Refined to 1E-6, then snapped to 60 pi/120; at precision 4 the point
    // 1.5708 is no multiple of pi/120 to 6 digits.
    const V six = ResultNumbers("fMax(sin(x),x,0,10,6)");
    ASSERT_EQ(six.size(), 2u);
    EXPECT_EQ(six[0], 1.0);
    EXPECT_NEAR(six[1], 1.5707963267949, 1e-14);
    const V four = ResultNumbers("fMax(sin(x),x,0,10,4)");
    ASSERT_EQ(four.size(), 2u);
    EXPECT_NEAR(four[1], 1.5708, 1e-14);
    const double inf = std::numeric_limits<double>::infinity();
    EXPECT_EQ(ResultNumbers(Hex("fMin(x,x,-<EE05>,0,4)")), (V{-inf, -inf}));
    // No finite value anywhere in the interval: the not-found list.
    ExpectEval("fMin((x-100)^(1/2),x,-5,5,4)", "{(x-100)^(1/2)}");
}

TEST_F(ExtremumTest, WideIntervalsStayInside) {
    const std::vector<double> r = ResultNumbers("fMin(sin(x),x,20,200,4)");
    ASSERT_EQ(r.size(), 2u);
    EXPECT_EQ(r[0], -1.0);
    EXPECT_GE(r[1], 20.0);
    EXPECT_LE(r[1], 200.0);
    EXPECT_NEAR(std::remainder(r[1] + 3.14159265358979 / 2, 2 * 3.14159265358979), 0.0, 1e-3);
}

BcdReal Real(const char* text) {
    BcdReal r{};
    BcdFromText(text, r);
    return r;
}

TEST_F(ExtremumTest, GridStepIsAHundredthOfTheWidthRoundedDownToAPowerOfTen) {
    struct Case {
        const char* lo;
        const char* hi;
        double step;
        int count;
    };
    for (const Case& c : {Case{"-1", "2", 0.01, 301}, Case{"0", "10", 0.1, 101},
                          Case{"20", "200", 1, 181}, Case{"0", "0.5", 0.001, 501}}) {
        BcdReal h{};
        int n = 0;
        ASSERT_EQ(CasNumExtremumGrid(Real(c.lo), Real(c.hi), &h, &n), 0) << c.lo;
        EXPECT_EQ(ToDouble(h), c.step) << c.lo;
        EXPECT_EQ(n, c.count) << c.lo;
    }
}

// A point of a pass where the strict evaluation stops (here a non-real value
// in complex calculation) ends the search with that code, the setup flags
// put back, instead of being overwritten by the best point found before.
TEST_F(ExtremumTest, AStopInsideAPassEndsTheSearch) {
    const std::vector<std::uint8_t> f = StoredTyped("(x^2-1)^(1/2)");
    const std::vector<std::uint8_t> x = StoredTyped("x");
    ASSERT_FALSE(f.empty());
    const int angle = OsGetSetupFlag(2), complexSetting = OsGetSetupFlag(3);
    BcdReal point{}, value{};
    int code = -1;
    CasSetComplexCalc(1);
    CasWithErrorLevel([&] {
        code = CasNumExtremumSearch(0, f.data(), x.data(), Real("-2"), Real("2"), Real("4"), 1, 2,
                                    &point, &value);
    });
    CasSetComplexCalc(0);
    EXPECT_EQ(code, 27);
    EXPECT_EQ(BcdGetErrorCode(point), 27);
    EXPECT_EQ(BcdGetErrorCode(value), 27);
    EXPECT_EQ(OsGetSetupFlag(2), angle);
    EXPECT_EQ(OsGetSetupFlag(3), complexSetting);
    // In real calculation the same points are merely undefined.
    CasWithErrorLevel([&] {
        code = CasNumExtremumSearch(0, f.data(), x.data(), Real("-2"), Real("2"), Real("4"), 1, 1,
                                    &point, &value);
    });
    EXPECT_EQ(code, 0);
    EXPECT_EQ(ToDouble(value), 0.0);
    EXPECT_EQ(std::fabs(ToDouble(point)), 1.0);
    // Bad requests.
    EXPECT_EQ(CasNumExtremumSearch(0, f.data(), x.data(), Real("2"), Real("-2"), Real("4"), 1, 1,
                                   &point, &value),
              16);
    EXPECT_EQ(CasNumExtremumSearch(0, f.data(), x.data(), Real("-2"), Real("2"), Real("10"), 1, 1,
                                   &point, &value),
              8);
}

TEST_F(ExtremumTest, SettingsAndCounterAreRestored) {
    CasSetAngleMode(kCasAngleDegree);
    const int complexSetting = OsGetSetupFlag(3);
    // Searched in radians (the maximum at pi/2 whatever the setting).
    const std::vector<double> r6 = ResultNumbers("fMax(sin(x),x,0,10,6)");
    ASSERT_EQ(r6.size(), 2u);
    EXPECT_NEAR(r6[1], 1.5707963267949, 1e-14);
    EXPECT_EQ(CasGetAngleMode(), kCasAngleDegree);
    EXPECT_EQ(OsGetSetupFlag(3), complexSetting);
    EvalText("fMin(x^2,x,3,1)");
    EXPECT_EQ(CasGetAngleMode(), kCasAngleDegree);
    // A family in the result moves the counter on by one; errors leave it.
    CasSetAngleMode(kCasAngleRadian);
    CasSetConstnCounter(5);
    const std::string r = Notation(EvalText("fMin(sin(x),x)"));
    EXPECT_NE(r.find("constn(5)"), std::string::npos) << r;
    EXPECT_EQ(CasGetConstnCounter(), 6);
    EvalText("fMin(x^2,x,3,1)");
    EXPECT_EQ(CasGetConstnCounter(), 6);
}

}  // namespace
}  // namespace tl::test
