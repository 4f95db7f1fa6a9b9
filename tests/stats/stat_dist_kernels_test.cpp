// The error function, gamma and beta kernels: exact ends, identities, and
// the incomplete gamma series that must converge for shape parameters in the
// millions instead of stopping at their usual step count.
#include <cmath>

#include "../support/break_after_host.h"
#include "stat_dist_test_support.h"
#include "stats/stat_chi_poisson.h"
#include "stats/stat_erf.h"
#include "stats/stat_gamma.h"
#include "stats/stat_incbeta.h"

namespace tl::test {
namespace {

using StatKernelsTest = StatDistTest;

TEST_F(StatKernelsTest, ErfIsExactBeyondSixteenAndAtZero) {
    struct Case {
        const char* x;
        int mode;
        const char* value;
    };
    for (const Case& c : {Case{"16", 1, "0"}, Case{"-16", 1, "2"}, Case{"16", 0, "1"},
                          Case{"-20", 0, "-1"}, Case{"0", 0, "0"}, Case{"0", 1, "1"}}) {
        BcdReal out{};
        EXPECT_EQ(StatErf(N(c.x), c.mode, out), 0);
        EXPECT_TRUE(Same(out, N(c.value)))
            << c.x << " mode " << c.mode << " gave " << ToDouble(out);
    }
    BcdReal minus{}, plus{};
    StatErf(N("-1"), 1, minus);
    StatErf(N("1"), 1, plus);
    EXPECT_NEAR(ToDouble(minus), 2 - ToDouble(plus), 1e-14);
}

TEST_F(StatKernelsTest, ErfInvIsOddAndInvertsErf) {
    BcdReal zero{};
    StatErfInv(N("0"), zero);
    EXPECT_TRUE(Same(zero, N("0")));
    for (const char* y : {"0.3", "0.7", "0.95", "0.999999"}) {
        BcdReal up{}, down{}, back{};
        StatErfInv(N(y), up);
        BcdReal minusY = N(y);
        BcdNegate(minusY);
        StatErfInv(minusY, down);
        EXPECT_EQ(ToDouble(up), -ToDouble(down)) << y;
        StatErf(up, 0, back);
        EXPECT_NEAR(ToDouble(back), ToDouble(N(y)), 2e-15) << y;
    }
}

TEST_F(StatKernelsTest, LnGammaKnownValues) {
    BcdReal out{};
    StatLnGamma(N("1"), out);
    EXPECT_NEAR(ToDouble(out), 0, 1e-13);
    StatLnGamma(N("2"), out);
    EXPECT_NEAR(ToDouble(out), 0, 1e-13);
    StatLnGamma(N("0.5"), out);
    EXPECT_NEAR(ToDouble(out), std::log(std::sqrt(M_PI)), 1e-13);
    EXPECT_EQ(StatLnGamma(N("-1"), out), 0);
    EXPECT_TRUE(Same(out, N("-2147483648")));
}

TEST_F(StatKernelsTest, GammaPOfShapeOneIsOneMinusExpEitherSideOfTheBranch) {
    for (double x : {0.25, 1.5, 2.0, 3.0, 12.0}) {
        BcdReal out{};
        char text[32];
        std::snprintf(text, sizeof text, "%g", x);
        EXPECT_EQ(StatGammaP(N("1"), N(text), out), 0);
        EXPECT_NEAR(ToDouble(out), 1 - std::exp(-x), 1e-13) << x;
    }
}

TEST_F(StatKernelsTest, IncompleteBetaEndsAndChecks) {
    BcdReal i{}, j{};
    EXPECT_EQ(StatIncompleteBeta(N("1"), N("1"), N("0.3"), N("0.7"), i, j), 0);
    EXPECT_NEAR(ToDouble(i), 0.3, 1e-13);
    EXPECT_NEAR(ToDouble(j), 0.7, 1e-13);
    EXPECT_EQ(StatIncompleteBeta(N("7"), N("7"), N("0.5"), N("0.5"), i, j), 0);
    EXPECT_NEAR(ToDouble(i), 0.5, 1e-9);
    EXPECT_EQ(StatIncompleteBeta(N("2"), N("3"), N("0"), N("1"), i, j), 0);
    EXPECT_TRUE(Same(i, N("0")) && Same(j, N("1")));
    EXPECT_EQ(StatIncompleteBeta(N("2"), N("3"), N("1"), N("0"), i, j), 0);
    EXPECT_TRUE(Same(i, N("1")) && Same(j, N("0")));
    // x + y must be 1 within 1.5E-11.
    EXPECT_EQ(StatIncompleteBeta(N("2"), N("3"), N("0.4"), N("0.60000000002"), i, j), 53);
    EXPECT_EQ(StatIncompleteBeta(N("2"), N("3"), N("0.4"), N("0.600000000001"), i, j), 0);
    EXPECT_EQ(StatIncompleteBeta(N("0"), N("3"), N("0.4"), N("0.6"), i, j), 53);
    EXPECT_EQ(BcdGetErrorCode(i), 53);
}

// Near x = a the series needs about 9 sqrt(a) terms and the fraction about
// a / 9 steps: far past 499 and 100 from shape 2E4 on.
TEST_F(StatKernelsTest, LargeShapesConvergeInsteadOfStoppingAtTheUsualCount) {
    StatChiArgs chi;
    chi.lower = N("0");
    chi.upper = N("2E5");
    chi.df = N("2E5");
    ASSERT_EQ(StatChiCD(chi), 0);
    EXPECT_NEAR(ToDouble(chi.probability), 0.50042052211036514, 1e-8);  // 0.4432 when cut off

    BcdReal poisson{};
    ASSERT_EQ(StatPoissonCD(nullptr, N("1E5"), N("1E5"), poisson), 0);
    EXPECT_NEAR(ToDouble(poisson), 0.50084104309934008, 1e-8);  // 0.5577 when cut off

    BcdReal q{};
    ASSERT_EQ(StatGammaQ(N("20000.5"), N("20100"), q), 0);  // the fraction branch
    EXPECT_NEAR(ToDouble(q), 0.2404813164988213, 1e-9);
}

TEST_F(StatKernelsTest, ShapesBeyondTheBoundAnswerCalculationError) {
    BcdReal out{};
    EXPECT_EQ(StatGammaP(N("1E9"), N("1E9"), out), 53);
    EXPECT_EQ(BcdGetErrorCode(out), 53);
}

TEST_F(StatKernelsTest, ABreakStopsTheLongSeries) {
    BreakAfterHost breaking(600);
    UseHost(breaking);
    BcdReal out{};
    EXPECT_EQ(StatGammaP(N("1E6"), N("1E6"), out), 1);
    EXPECT_EQ(BcdGetErrorCode(out), 1);
}

}  // namespace
}  // namespace tl::test
