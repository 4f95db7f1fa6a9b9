// The end cases and failure codes of the F, binomial, geometric and
// hypergeometric distributions and of the z procedures, on the handheld
// arithmetic.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "base/headless_host.h"
#include "numbers/bcd_backend.h"
#include "numbers/bcd_real.h"
#include "stat_dist_test_support.h"
#include "stats/stat_binomial.h"
#include "stats/stat_combination.h"
#include "stats/stat_dist_checks.h"
#include "stats/stat_f.h"
#include "stats/stat_geo_hypergeo.h"
#include "stats/stat_z_procs.h"

namespace tl::test {
namespace {

using StatFTest = StatDistTest;

TEST_F(StatFTest, ProbabilityEndsAndLimits) {
    BcdReal p{};
    EXPECT_EQ(StatFCDValue(N("0"), Inf(), N("3"), N("8"), p), 0);
    EXPECT_TRUE(Same(p, N("1")));
    EXPECT_EQ(StatFCDValue(N("-5"), N("0"), N("3"), N("8"), p), 0);
    EXPECT_TRUE(Same(p, N("0")));
    EXPECT_EQ(StatFCDValue(N("2"), N("2"), N("3"), N("8"), p), 0);
    EXPECT_TRUE(Same(p, N("0")));
    EXPECT_EQ(StatFCDValue(N("3"), N("2"), N("3"), N("8"), p), kStatDomain);
    StatFArgs args;
    args.probability = N("0.5");
    args.upper = N("2");
    args.df1 = N("3000000");
    args.df2 = N("8");
    EXPECT_EQ(StatFCD(args), kStatCalcError);
    EXPECT_TRUE(Same(args.probability, N("0")));
    EXPECT_EQ(StatFCDValue(N("0"), N("2"), N("2.5"), N("8"), p), kStatCalcError);
}

TEST_F(StatFTest, DensityAcceptsHugeDfAndIsZeroOffItsRange) {
    BcdReal d{};
    EXPECT_EQ(StatFPDValue(N("1"), N("3000000"), N("5000000"), d), 0);
    EXPECT_GT(ToDouble(d), 1.0);
    EXPECT_EQ(StatFPDValue(N("1"), N("1E10"), N("5"), d), kStatCalcError);
    EXPECT_EQ(StatFPDValue(N("0"), N("1"), N("1"), d), 0);
    EXPECT_TRUE(Same(d, N("0")));
    EXPECT_EQ(StatFPDValue(N("1E10"), N("1"), N("1"), d), 0);
    EXPECT_TRUE(Same(d, N("0")));
    EXPECT_EQ(StatFPDValue(Inf(), N("1"), N("1"), d), kStatNotFinite);
    EXPECT_EQ(StatFPDValue(N("1"), Err(40), N("1"), d), 40);
}

TEST_F(StatFTest, InverseEndsAndTheMedianOfEqualDf) {
    BcdReal x{};
    EXPECT_EQ(StatInvFCD(N("1"), N("4"), N("6"), x), 0);
    EXPECT_TRUE(Same(x, N("0")));
    EXPECT_EQ(StatInvFCD(N("0"), N("4"), N("6"), x), 0);
    EXPECT_TRUE(IsInf(x, false));
    for (const char* d : {"1", "7", "40"}) {
        EXPECT_EQ(StatInvFCD(N("0.5"), N(d), N(d), x), 0);
        EXPECT_NEAR(ToDouble(x), 1.0, 1e-9) << d;
    }
    EXPECT_EQ(StatInvFCD(N("1.5"), N("4"), N("6"), x), kStatCalcError);
}

using StatBinomialTest = StatDistTest;

BcdReal BinomialPD(const char* x, const char* n, const char* p, int& status) {
    BcdReal out{};
    status = StatBinomialPDValue(N(x), N(n), N(p), out);
    return out;
}

TEST_F(StatBinomialTest, PointProbabilityChecksAndExactEnds) {
    struct Case {
        const char *x, *n, *p;
        int status;
        const char* expected;  // null: not compared
    };
    const Case cases[] = {
        {"1", "10", "1E-16", kStatCalcError, nullptr},
        {"0", "10", "0", 0, "1"},
        {"1", "10", "0", 0, "0"},
        {"10", "10", "1", 0, "1"},
        {"2.5", "10", "0.5", kStatCalcError, nullptr},
        {"-1", "10", "0.5", 0, "0"},
        {"11", "10", "0.5", 0, "0"},
        {"0", "0", "0.5", kStatCalcError, nullptr},
        {"1", "10", "1.5", kStatCalcError, nullptr},
        {"1", "1E298", "0.5", kStatCalcError, nullptr},
    };
    for (const Case& c : cases) {
        int status = -1;
        const BcdReal r = BinomialPD(c.x, c.n, c.p, status);
        EXPECT_EQ(status, c.status) << c.x << " " << c.n << " " << c.p;
        if (c.expected) EXPECT_TRUE(Same(r, N(c.expected))) << c.x << " " << c.n << " " << c.p;
    }
}

TEST_F(StatBinomialTest, RangeInverseAndTables) {
    BcdReal a{}, b{};
    EXPECT_EQ(StatBinomialCD(nullptr, N("4"), N("12"), N("0.3"), a), 0);
    const BcdReal zero = N("0");
    EXPECT_EQ(StatBinomialCD(&zero, N("4"), N("12"), N("0.3"), b), 0);
    EXPECT_TRUE(Same(a, b));
    const BcdReal five = N("5");
    EXPECT_EQ(StatBinomialCD(&five, N("4"), N("12"), N("0.3"), b), kStatDomain);
    EXPECT_EQ(StatBinomialCD(nullptr, N("-1"), N("12"), N("0.3"), b), kStatDomain);

    EXPECT_EQ(StatInvBinomialCD(N("1"), N("37"), N("0.4"), a), 0);
    EXPECT_TRUE(Same(a, N("37")));
    EXPECT_EQ(StatInvBinomialCD(N("1E-10"), N("37"), N("0.4"), a), 0);
    EXPECT_TRUE(Same(a, N("0")));
    EXPECT_EQ(StatInvBinomialCD(N("0"), N("37"), N("1"), a), kStatCalcError);

    std::vector<BcdReal> table;
    EXPECT_EQ(StatBinomialPDTable(N("1000"), N("0.5"), table), kStatDomain);
    EXPECT_EQ(StatBinomialPDTable(N("0"), N("0.5"), table), kStatCalcError);
    ASSERT_EQ(StatBinomialCDTable(N("20"), N("0.35"), table), 0);
    ASSERT_EQ(table.size(), 21u);
    for (int i = 0; i <= 20; ++i) {
        BcdReal c{};
        ASSERT_EQ(StatBinomialCD(nullptr, StatInt(i).Real(), N("20"), N("0.35"), c), 0);
        EXPECT_NEAR(ToDouble(table[static_cast<std::size_t>(i)]), ToDouble(c), 1e-9) << i;
    }
}

using StatGeoTest = StatDistTest;

TEST_F(StatGeoTest, PointAndCumulativeCases) {
    struct Case {
        const char *x, *p;
        int status;
        const char* expected;
    };
    const Case cases[] = {
        {"1", "0.3", 0, "0.3"},  {"0", "0.3", 0, "0"},
        {"2", "0.3", 0, "0.21"}, {"2.5", "0.3", kStatCalcError, nullptr},
        {"3", "1", 0, "0"},      {"1000", "0.9", 0, "0"},
        {"1", "1", 0, "1"},      {"2", "1.2", kStatCalcError, nullptr},
    };
    for (const Case& c : cases) {
        BcdReal r{};
        EXPECT_EQ(StatGeoPDValue(N(c.x), N(c.p), r), c.status) << c.x << " " << c.p;
        if (c.expected) EXPECT_TRUE(Same(r, N(c.expected))) << c.x << " " << c.p;
    }
    BcdReal r{};
    const BcdReal two = N("2");
    EXPECT_EQ(StatGeoCD(&two, N("4"), N("0.5"), r), 0);
    EXPECT_TRUE(Same(r, N("0.4375")));
    EXPECT_EQ(StatGeoCD(nullptr, N("3"), N("0.5"), r), 0);
    EXPECT_TRUE(Same(r, N("0.875")));
    const BcdReal five = N("5");
    EXPECT_EQ(StatGeoCD(&five, N("4"), N("0.5"), r), kStatDomain);
}

TEST_F(StatGeoTest, Inverse) {
    BcdReal r{};
    EXPECT_EQ(StatInvGeoCD(N("0.9"), N("0.5"), r), 0);
    EXPECT_TRUE(Same(r, N("4")));
    EXPECT_EQ(StatInvGeoCD(N("1"), N("0.5"), r), 0);
    EXPECT_TRUE(IsInf(r, false));
    EXPECT_EQ(StatInvGeoCD(N("1"), N("1"), r), 0);
    EXPECT_TRUE(Same(r, N("1")));
    EXPECT_EQ(StatInvGeoCD(N("0.999999"), N("1E-12"), r), kStatCalcError);
}

using StatHypergeoTest = StatDistTest;

TEST_F(StatHypergeoTest, PointChecksAndSupport) {
    BcdReal r{};
    EXPECT_EQ(StatHypergeoPD(N("-1"), N("5"), N("7"), N("19"), r), 0);
    EXPECT_TRUE(Same(r, N("0")));
    EXPECT_EQ(StatHypergeoPD(N("1.5"), N("5"), N("7"), N("19"), r), kStatDomain);
    EXPECT_EQ(StatHypergeoPD(N("2"), N("30"), N("7"), N("20"), r), kStatDomain);
    EXPECT_EQ(StatHypergeoPD(N("2"), N("5"), N("21"), N("20"), r), kStatDomain);
    // n - x beyond the failures of the population.
    EXPECT_EQ(StatHypergeoPD(N("0"), N("5"), N("17"), N("19"), r), 0);
    EXPECT_TRUE(Same(r, N("0")));
}

TEST_F(StatHypergeoTest, SumOverTheSupportIsOne) {
    for (const char* total : {"19", "20", "60"}) {
        BcdReal sum{};
        ASSERT_EQ(StatHypergeoCD(nullptr, N("12"), N("12"), N("9"), N(total), sum), 0);
        EXPECT_NEAR(ToDouble(sum), 1.0, 1e-13) << total;
    }
    // A huge upper bound ends at the top of the support.
    BcdReal sum{};
    ASSERT_EQ(StatHypergeoCD(nullptr, N("2E9"), N("12"), N("9"), N("30"), sum), 0);
    EXPECT_NEAR(ToDouble(sum), 1.0, 1e-13);
    const BcdReal lower = N("5");
    EXPECT_EQ(StatHypergeoCD(&lower, N("4"), N("12"), N("9"), N("30"), sum), kStatDomain);
}

TEST_F(StatHypergeoTest, InverseEndsAtTheSupportWhenTheSumStaysBelowTheArea) {
    BcdReal x{};
    EXPECT_EQ(StatInvHypergeoCD(N("1"), N("8"), N("3"), N("20"), x), 0);
    EXPECT_TRUE(Same(x, N("8")));  // n even though M < n
    // The rounded sum of this support falls short of 1 - 1E-15: the search
    // stops at its top, min(n, M), instead of adding zeros past it.
    const BcdReal area = N("0.999999999999999");
    BcdReal sum{};
    ASSERT_EQ(StatHypergeoCD(nullptr, N("25"), N("25"), N("25"), N("50"), sum), 0);
    BcdReal d = sum;
    BcdSubExact(d, area);
    ASSERT_LT(ToDouble(d), 0) << "the support's sum reaches the area";
    EXPECT_EQ(StatInvHypergeoCD(area, N("25"), N("25"), N("50"), x), 0);
    EXPECT_TRUE(Same(x, N("25")));
    // An area the sum reaches is answered as before.
    EXPECT_EQ(StatInvHypergeoCD(N("0.5"), N("5"), N("7"), N("19"), x), 0);
    EXPECT_TRUE(Same(x, N("2")));
    EXPECT_EQ(StatInvHypergeoCD(N("0.9"), N("25"), N("25"), N("50"), x), 0);
    EXPECT_TRUE(Same(x, N("15")));
}

// The sums share the coefficients between their terms: each must still be
// the rounded sum of the terms taken one by one, digit for digit.
TEST_F(StatHypergeoTest, SumsEqualTheTermsAddedOneByOne) {
    for (const int backend : {kBcdBackendFallback, kBcdBackendHandheld}) {
        BcdSetBackend(backend);
        const BcdReal n = N("120"), m = N("140"), total = N("301");
        BcdReal fromZero{}, fromLower{};
        BcdMakeZero(fromZero);
        BcdMakeZero(fromLower);
        int inverse = -1;
        for (int x = 0; x <= 69; ++x) {
            BcdReal term{};
            ASSERT_EQ(StatHypergeoPDKernel(N(std::to_string(x).c_str()), n, m, total, term), 0);
            BcdAddExact(fromZero, term);
            if (x >= 31) BcdAddExact(fromLower, term);
            if (inverse < 0 && ToDouble(fromZero) >= 0.5) inverse = x;
        }
        BcdReal sum{};
        const BcdReal lower = N("31");
        ASSERT_EQ(StatHypergeoCD(&lower, N("69"), n, m, total, sum), 0);
        EXPECT_TRUE(Same(sum, fromLower)) << backend;
        ASSERT_EQ(StatHypergeoCD(nullptr, N("69"), n, m, total, sum), 0);
        EXPECT_TRUE(Same(sum, fromZero)) << backend;
        BcdReal x{};
        ASSERT_EQ(StatInvHypergeoCD(N("0.5"), n, m, total, x), 0);
        EXPECT_TRUE(Same(x, N(std::to_string(inverse).c_str()))) << backend;
    }
}

TEST_F(StatHypergeoTest, ExactAndLogarithmicRoutesAgree) {
    // N = 19 takes exact coefficients, N = 20 logarithms; scipy's values.
    BcdReal a{}, b{};
    ASSERT_EQ(StatHypergeoPD(N("3"), N("6"), N("8"), N("19"), a), 0);
    ASSERT_EQ(StatHypergeoPD(N("3"), N("6"), N("8"), N("20"), b), 0);
    EXPECT_NEAR(ToDouble(a), 0.3405572755417957, 1e-14);
    EXPECT_NEAR(ToDouble(b), 0.31785345717234265, 1e-13 * 0.32);
}

TEST_F(StatHypergeoTest, CombinationsAndFactorials) {
    int status = -1;
    EXPECT_TRUE(Same(StatFactorial(N("10"), status), N("3628800")));
    EXPECT_EQ(status, 0);
    EXPECT_TRUE(Same(StatFactorial(N("1"), status), N("1")));
    EXPECT_TRUE(Same(StatCombination(N("19"), N("7"), status), N("50388")));
    EXPECT_EQ(status, 0);
    EXPECT_NEAR(ToDouble(StatLnCombination(N("100"), N("50"), status)), 66.78384165201737, 1e-11);
    EXPECT_EQ(status, 0);
    EXPECT_TRUE(Same(StatLnCombination(N("5"), N("0"), status), N("0")));
    const BcdReal big = N("3E9");
    EXPECT_TRUE(Same(StatFactorial(big, status), big));
    EXPECT_EQ(status, kStatDomain);
}

using StatZTest = StatDistTest;

TEST_F(StatZTest, ZeroStatisticGivesPOne) {
    StatOneSampleZTestArgs one;
    one.mu0 = N("5");
    one.sigma = N("2");
    one.xbarIn = N("5");
    one.nIn = N("9");
    ASSERT_EQ(StatOneSampleZTest(kStatValueForm, one), 0);
    EXPECT_TRUE(Same(one.p, N("1")));
    StatTwoSampleZTestArgs two;
    two.sigma1 = two.sigma2 = N("3");
    two.xbar1In = two.xbar2In = N("1.5");
    two.n1In = N("4");
    two.n2In = N("6");
    ASSERT_EQ(StatTwoSampleZTest(kStatValueForm, two), 0);
    EXPECT_TRUE(Same(two.p, N("1")));
}

TEST_F(StatZTest, TinyPIsZero) {
    StatOneSampleZTestArgs one;
    one.condition = kTestUpperTail;
    one.mu0 = N("0");
    one.sigma = N("1");
    one.xbarIn = N("25");
    one.nIn = N("1");
    ASSERT_EQ(StatOneSampleZTest(kStatValueForm, one), 0);
    EXPECT_TRUE(Same(one.z, N("25")));
    EXPECT_TRUE(Same(one.p, N("0")));
}

TEST_F(StatZTest, OneProportionChecks) {
    struct Case {
        const char *p0, *x, *n;
        int status;
    };
    const Case cases[] = {
        {"0", "3", "10", kStatCalcError},
        {"1", "3", "10", kStatCalcError},
        {"0.5", "10", "10", 0},
        {"0.5", "-1", "10", kStatCalcError},
        {"0.5", "2.5", "10", kStatCalcError},
        {"0.5", "11", "10", kStatCalcError},
        {"0.5", "3", "0", kStatCalcError},
    };
    for (const Case& c : cases) {
        StatOnePropZTestArgs a;
        a.p0 = N(c.p0);
        a.x = N(c.x);
        a.n = N(c.n);
        EXPECT_EQ(StatOnePropZTest(0, a), c.status) << c.p0 << " " << c.x << " " << c.n;
        if (c.status == 0) EXPECT_TRUE(Same(a.phat, N("1")));
    }
    StatOnePropZTestArgs a;
    a.p0 = Inf();
    a.x = N("1");
    a.n = N("2");
    EXPECT_EQ(StatOnePropZTest(0, a), kStatNotFinite);
}

TEST_F(StatZTest, IntervalLevelsAndOverflow) {
    StatOneSampleZIntArgs a;
    a.level = N("0");
    a.sigma = N("2");
    a.xbarIn = N("7.5");
    a.nIn = N("4");
    ASSERT_EQ(StatOneSampleZInt(kStatValueForm, a), 0);
    EXPECT_TRUE(Same(a.lower, a.upper));
    EXPECT_TRUE(Same(a.sx, N("-1")));
    a.level = N("1");
    EXPECT_EQ(StatOneSampleZInt(kStatValueForm, a), kStatCalcError);

    a.level = N("0.95");
    a.sigma = N("9E999");
    a.nIn = N("1");
    ASSERT_EQ(StatOneSampleZInt(kStatValueForm, a), 0);
    EXPECT_TRUE(IsInf(a.lower, true));
    EXPECT_TRUE(IsInf(a.upper, false));

    // Only the upper end passes the bound.
    a.sigma = N("1E998");
    a.xbarIn = N("9.9E999");
    ASSERT_EQ(StatOneSampleZInt(kStatValueForm, a), 0);
    EXPECT_TRUE(IsInf(a.upper, false));
    EXPECT_EQ(BcdClassify(a.lower), kBcdClassFinite);

    StatTwoSampleZIntArgs b;
    b.level = N("0.9");
    b.sigma1 = N("8E999");
    b.sigma2 = N("8E999");
    b.xbar1In = N("1");
    b.xbar2In = N("2");
    b.n1In = b.n2In = N("1");
    ASSERT_EQ(StatTwoSampleZInt(kStatValueForm, b), 0);
    EXPECT_TRUE(IsInf(b.lower, true));
    EXPECT_TRUE(IsInf(b.upper, false));
    EXPECT_TRUE(Same(b.sx1, N("-1")));
    EXPECT_TRUE(Same(b.sx2, N("-1")));
}

TEST_F(StatZTest, ProportionIntervalRejectsBadCounts) {
    StatOnePropZIntArgs a;
    a.level = N("0.95");
    a.x = N("-1");
    a.n = N("10");
    EXPECT_EQ(StatOnePropZInt(0, a), kStatCalcError);
    StatTwoPropZIntArgs b;
    b.level = N("0.95");
    b.x1 = N("3");
    b.x2 = N("12");
    b.n1 = N("10");
    b.n2 = N("10");
    EXPECT_EQ(StatTwoPropZInt(0, b), kStatCalcError);
}

}  // namespace
}  // namespace tl::test
