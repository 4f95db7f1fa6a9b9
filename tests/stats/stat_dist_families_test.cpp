// The normal, chi-square, Poisson and Student t functions: their error codes,
// end cases, infinite bounds and the results at the edge of the number range.
// Accuracy over a grid is checked against scipy in stat_dist_table_test.
#include <cmath>

#include "../support/break_after_host.h"
#include "stat_dist_test_support.h"
#include "stats/stat_chi_poisson.h"
#include "stats/stat_dist_values.h"
#include "stats/stat_normal.h"
#include "stats/stat_t.h"

namespace tl::test {
namespace {

using StatFamiliesTest = StatDistTest;

StatNormArgs Norm(const char* sigma, const char* mu) {
    StatNormArgs args;
    args.sigma = N(sigma);
    args.mu = N(mu);
    return args;
}

TEST_F(StatFamiliesTest, NormalDensityAndProbabilityEnds) {
    BcdReal out{};
    ASSERT_EQ(StatNormPDValue(N("0"), N("1"), N("0"), out), 0);
    EXPECT_NEAR(ToDouble(out), 1 / 2.50662827463100, 1e-15);
    ASSERT_EQ(StatNormPDValue(N("2E50"), N("1"), N("0"), out), 0);
    EXPECT_TRUE(Same(out, N("0")));

    StatNormArgs args = Norm("1", "0");
    args.lower = Inf(true);
    args.upper = Inf();
    ASSERT_EQ(StatNormCD(args), 0);
    EXPECT_TRUE(Same(args.probability, N("1")));
    EXPECT_TRUE(IsInf(args.zLow, true));
    EXPECT_TRUE(IsInf(args.zUp, false));

    args.lower = N("0");
    ASSERT_EQ(StatNormCD(args), 0);
    EXPECT_TRUE(Same(args.probability, N("0.5")));

    args.lower = N("30");
    args.upper = N("40");  // both beyond 16 sqrt(2): exactly 0
    ASSERT_EQ(StatNormCD(args), 0);
    EXPECT_TRUE(Same(args.probability, N("0")));

    args.lower = args.upper = N("1.5");
    ASSERT_EQ(StatNormCD(args), 0);
    EXPECT_TRUE(Same(args.probability, N("0")));

    args.lower = N("2");
    args.upper = N("1");
    EXPECT_EQ(StatNormCD(args), 16);
    args = Norm("0", "0");
    EXPECT_EQ(StatNormCD(args), 53);
    args = Norm("1", "0");
    args.mu = Inf();
    EXPECT_EQ(StatNormCD(args), 8);
    args.mu = Err(17);
    EXPECT_EQ(StatNormPD(args), 17);
}

TEST_F(StatFamiliesTest, InverseNormalTailsAndCenter) {
    BcdReal low{}, high{};
    ASSERT_EQ(StatInvNormCDValue(kStatTailCenter, N("0.95"), N("1"), N("0"), low, &high), 0);
    EXPECT_NEAR(ToDouble(low), -1.95996398454005, 2e-14);
    EXPECT_NEAR(ToDouble(high), 1.95996398454005, 2e-14);

    StatNormArgs args = Norm("2", "5");
    args.tail = kStatTailCenter;
    args.area = N("0");
    ASSERT_EQ(StatInvNormCD(args), 0);
    EXPECT_TRUE(Same(args.x1, N("5")) && Same(args.x2, N("5")));
    args.area = N("1");
    ASSERT_EQ(StatInvNormCD(args), 0);
    EXPECT_TRUE(IsInf(args.x1, false) && IsInf(args.x2, true));
    args.tail = kStatTailLeft;
    ASSERT_EQ(StatInvNormCD(args), 0);
    EXPECT_TRUE(IsInf(args.x1, false));
    args.tail = kStatTailRight;
    args.area = N("0");
    ASSERT_EQ(StatInvNormCD(args), 0);
    EXPECT_TRUE(IsInf(args.x1, false));
    args.tail = kStatTailLeft;
    args.area = N("0.5");
    ASSERT_EQ(StatInvNormCD(args), 0);
    EXPECT_TRUE(Same(args.x1, N("5")));
    args.area = N("1.5");
    EXPECT_EQ(StatInvNormCD(args), 53);
}

// A quantile that leaves the number range is an infinity of its own sign,
// for the right tail as for the left one.
TEST_F(StatFamiliesTest, InverseNormalAtTheEdgeOfTheRangeIsAnInfinityOfTheRightSign) {
    struct Case {
        int backend;
        std::int32_t tail;
        const char* sigma;
        const char* mu;
        bool negative;
    };
    for (const Case& c : {Case{kBcdBackendHandheld, kStatTailRight, "1E998", "9.9E999", false},
                          Case{kBcdBackendHandheld, kStatTailLeft, "1E998", "-9.9E999", true},
                          Case{kBcdBackendHandheld, kStatTailRight, "1E998", "-9.9E999", true},
                          Case{kBcdBackendFallback, kStatTailRight, "1E298", "9.9E299", false}}) {
        BcdSetBackend(c.backend);
        StatNormArgs args = Norm(c.sigma, c.mu);
        args.tail = c.tail;
        args.area = N(c.tail == kStatTailRight && c.negative ? "0.999" : "0.001");
        EXPECT_EQ(StatInvNormCD(args), 0) << c.mu;
        EXPECT_TRUE(IsInf(args.x1, c.negative)) << c.mu << " gave " << ToDouble(args.x1);
    }
}

TEST_F(StatFamiliesTest, ChiSquareEndsAndCodes) {
    StatChiArgs chi;
    chi.df = N("2");
    chi.x = N("3");
    ASSERT_EQ(StatChiPD(chi), 0);
    EXPECT_NEAR(ToDouble(chi.density), std::exp(-1.5) / 2, 1e-14);
    chi.x = N("-1");
    ASSERT_EQ(StatChiPD(chi), 0);
    EXPECT_TRUE(Same(chi.density, N("0")));

    chi.df = N("3");
    chi.lower = Inf(true);
    chi.upper = Inf();
    ASSERT_EQ(StatChiCD(chi), 0);
    EXPECT_TRUE(Same(chi.probability, N("1")));
    chi.lower = chi.upper = N("2");
    ASSERT_EQ(StatChiCD(chi), 0);
    EXPECT_TRUE(Same(chi.probability, N("0")));
    chi.lower = N("1E16");
    chi.upper = Inf();
    EXPECT_EQ(StatChiCD(chi), 53);
    chi.lower = N("1");
    chi.df = N("1E16");
    EXPECT_EQ(StatChiCD(chi), 53);
    chi.df = N("2.5");
    EXPECT_EQ(StatChiCD(chi), 53);
    EXPECT_EQ(StatChiPD(chi), 53);

    BcdReal x{};
    EXPECT_EQ(StatInvChiCD(N("0.05"), N("2.5"), x), 53);
    ASSERT_EQ(StatInvChiCD(N("0"), N("4"), x), 0);
    EXPECT_TRUE(IsInf(x, false));
    ASSERT_EQ(StatInvChiCD(N("1"), N("4"), x), 0);
    EXPECT_TRUE(Same(x, N("0")));
    ASSERT_EQ(StatInvChiCD(N("0.05"), N("1"), x), 0);
    EXPECT_NEAR(ToDouble(x), 3.84145882069, 1e-10);
}

// The upper tail is taken directly, not as 1 minus the lower part, so tails
// far below 1E-15 keep their digits and can be inverted.
TEST_F(StatFamiliesTest, ChiSquareUpperTailsKeepTheirDigits) {
    BcdReal p{};
    ASSERT_EQ(StatChiCDValue(N("300"), Inf(), N("1"), p), 0);
    EXPECT_NEAR(ToDouble(p) / 3.2943623833139784e-67, 1, 1e-12);
    BcdReal x{};
    ASSERT_EQ(StatInvChiCD(N("1E-90"), N("30"), x), 0);
    EXPECT_NEAR(ToDouble(x), 519.88609207209515, 1e-9);
}

TEST_F(StatFamiliesTest, PoissonEndsAndCodes) {
    BcdReal out{};
    ASSERT_EQ(StatPoissonPDValue(N("90"), N("1"), out), 0);
    EXPECT_TRUE(Same(out, N("0")));
    ASSERT_EQ(StatPoissonPDValue(N("0"), N("2"), out), 0);
    EXPECT_NEAR(ToDouble(out), std::exp(-2.0), 1e-15);
    EXPECT_EQ(StatPoissonPDValue(N("2.5"), N("2"), out), 53);
    ASSERT_EQ(StatPoissonPDValue(N("-1"), N("2"), out), 0);
    EXPECT_TRUE(Same(out, N("0")));
    EXPECT_EQ(StatPoissonPDValue(N("1"), N("0"), out), 53);

    const BcdReal three = N("3");
    EXPECT_EQ(StatPoissonCD(&three, N("2"), N("4"), out), 16);
    const BcdReal minusFive = N("-5");
    ASSERT_EQ(StatPoissonCD(&minusFive, N("0"), N("4"), out), 0);
    EXPECT_NEAR(ToDouble(out), std::exp(-4.0), 1e-15);
    const BcdReal two = N("2");
    ASSERT_EQ(StatPoissonCD(&two, N("4"), N("3"), out), 0);
    EXPECT_NEAR(ToDouble(out), std::exp(-3.0) * (4.5 + 4.5 + 81.0 / 24), 2e-13);
    EXPECT_EQ(StatPoissonCD(nullptr, N("-1"), N("3"), out), 16);
    const BcdReal half = N("0.5");
    EXPECT_EQ(StatPoissonCD(&half, N("3"), N("3"), out), 16);

    EXPECT_EQ(StatInvPoissonCD(N("0.5"), N("0"), out), 53);
    ASSERT_EQ(StatInvPoissonCD(N("0.01"), N("2"), out), 0);  // below exp(-2)
    EXPECT_TRUE(Same(out, N("0")));
    ASSERT_EQ(StatInvPoissonCD(N("1"), N("2"), out), 0);
    EXPECT_TRUE(IsInf(out, false));
    ASSERT_EQ(StatInvPoissonCD(N("0.5"), N("2"), out), 0);
    EXPECT_TRUE(Same(out, N("2")));
}

TEST_F(StatFamiliesTest, StudentTDensityAndProbabilityEnds) {
    BcdReal out{};
    ASSERT_EQ(StatTPDValue(N("0"), N("1"), out), 0);
    EXPECT_NEAR(ToDouble(out), 1 / M_PI, 1e-13);
    BcdReal mirrored{};
    StatTPDValue(N("-1.7"), N("6.5"), mirrored);
    StatTPDValue(N("1.7"), N("6.5"), out);
    EXPECT_TRUE(Same(out, mirrored));

    BcdReal low{}, high{};
    ASSERT_EQ(StatTCDValue(Inf(true), N("1"), N("4"), out, &low, &high), 0);
    EXPECT_TRUE(IsInf(low, true));
    EXPECT_TRUE(Same(high, N("1")));
    ASSERT_EQ(StatTCDValue(N("-2"), N("2"), N("1"), out), 0);
    EXPECT_NEAR(ToDouble(out), 2 * std::atan(2.0) / M_PI, 1e-13);
    ASSERT_EQ(StatTCDValue(N("2"), N("2"), N("1"), out), 0);
    EXPECT_TRUE(Same(out, N("0")));
    EXPECT_EQ(StatTCDValue(N("3"), N("2"), N("1"), out), 16);
    EXPECT_EQ(StatTCDValue(N("1"), N("2"), N("0"), out), 53);
    EXPECT_EQ(StatTPDValue(N("1"), Inf(), out), 8);
}

TEST_F(StatFamiliesTest, StudentTInverseAndCriticalValues) {
    BcdReal x{};
    ASSERT_EQ(StatInvTCD(N("0.5"), N("10"), x), 0);
    EXPECT_TRUE(Same(x, N("0")));
    ASSERT_EQ(StatInvTCD(N("0"), N("10"), x), 0);
    EXPECT_TRUE(IsInf(x, false));
    ASSERT_EQ(StatInvTCD(N("1"), N("10"), x), 0);
    EXPECT_TRUE(IsInf(x, true));
    ASSERT_EQ(StatInvTCD(N("0.05"), N("10"), x), 0);
    EXPECT_NEAR(ToDouble(x), 1.81246112281, 1e-11);
    ASSERT_EQ(StatInvTCD(N("0.95"), N("10"), x), 0);
    EXPECT_NEAR(ToDouble(x), -1.81246112281, 1e-11);
    EXPECT_EQ(StatInvTCD(N("0.05"), N("0"), x), 53);

    StatTArgs args;
    args.level = N("0.95");
    args.df = N("10");
    ASSERT_EQ(StatTCritical(args), 0);
    EXPECT_NEAR(ToDouble(args.tUp), 2.22813885198627, 1e-12);
    EXPECT_EQ(ToDouble(args.tLow), -ToDouble(args.tUp));
    args.level = N("1.5");
    EXPECT_EQ(StatTCritical(args), 53);

    for (const char* df : {"1", "2", "3", "7.5", "600", "3E6"}) {
        BcdReal up{}, down{};
        ASSERT_EQ(StatTUpperQuantile(N("0.2"), N(df), up), 0) << df;
        ASSERT_EQ(StatTUpperQuantile(N("0.8"), N(df), down), 0) << df;
        EXPECT_EQ(ToDouble(up), -ToDouble(down)) << df;
    }
}

// The closed series of integer df forms its tail as 0.5 - h, which keeps
// digits only down to about 1E-15; far tails come from the incomplete beta.
TEST_F(StatFamiliesTest, FarStudentTTailsKeepTheirDigits) {
    BcdReal p{};
    ASSERT_EQ(StatTCDValue(N("1E5"), Inf(), N("3"), p), 0);
    EXPECT_NEAR(ToDouble(p) / 1.1026577904466273e-15, 1, 1e-9);
    BcdReal x{};
    ASSERT_EQ(StatInvTCD(N("1E-20"), N("10"), x), 0);
    EXPECT_NEAR(ToDouble(x), 256.43469931852621, 1e-6);
}

TEST_F(StatFamiliesTest, ABreakStopsTheInverseSearches) {
    BreakAfterHost breaking(3);
    UseHost(breaking);
    BcdReal x{};
    EXPECT_EQ(StatInvChiCD(N("0.001"), N("5"), x), 1);
}

}  // namespace
}  // namespace tl::test
