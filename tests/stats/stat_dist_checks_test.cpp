// What every distribution function shares: argument checks, the finite
// stand-ins for infinity and the end cases of the inverses.
#include "stats/stat_dist_checks.h"

#include "stat_dist_test_support.h"

namespace tl::test {
namespace {

using StatDistChecksTest = StatDistTest;

TEST_F(StatDistChecksTest, ChecksGiveTheirCodesAndPassErrorsAndNonNumbersThrough) {
    struct Case {
        int (*check)(const BcdReal&);
        BcdReal x;
        int code;
    };
    BcdReal undefined{};
    BcdSetUndefined(undefined);
    const Case cases[] = {
        {StatCheckInteger, N("-3"), 0},
        {StatCheckInteger, N("2.5"), 16},
        {StatCheckCount, N("-3"), 16},
        {StatCheckCount, N("4"), 0},
        {StatCheckCount, N("0.5"), 16},
        {StatCheckPositiveInteger, N("0"), 53},
        {StatCheckPositiveInteger, N("2.5"), 53},
        {StatCheckPositiveInteger, N("7"), 0},
        {StatCheckProbability, N("0"), 0},
        {StatCheckProbability, N("1"), 0},
        {StatCheckProbability, N("1.5"), 53},
        {StatCheckLevel, N("1"), 53},
        {StatCheckLevel, N("0.99"), 0},
        {StatCheckPositive, N("0"), 53},
        {StatCheckPositive, Inf(), 0},
        {StatCheckNonNegative, N("-1E-50"), 53},
        {StatCheckPositive, Err(17), 17},
        {StatCheckPositive, undefined, 0},
    };
    for (const Case& c : cases) EXPECT_EQ(c.check(c.x), c.code) << ToDouble(c.x);
    EXPECT_EQ(StatCheckBounds(N("3"), N("2")), 16);
    EXPECT_EQ(StatCheckBounds(Err(9), Err(4)), 9);
    EXPECT_EQ(StatCheckBounds(N("2"), N("2")), 0);
}

TEST_F(StatDistChecksTest, FlushTinyZeroesOnlySmallNonNegativeValues) {
    BcdReal x = N("9.9E-100");
    EXPECT_EQ(StatFlushTiny(x), 0);
    EXPECT_TRUE(Same(x, N("0")));
    for (const char* kept : {"1E-99", "-1E-200", "0.5"}) {
        x = N(kept);
        EXPECT_EQ(StatFlushTiny(x), 0);
        EXPECT_TRUE(Same(x, N(kept))) << kept;
    }
    x = Err(15);
    EXPECT_EQ(StatFlushTiny(x), 15);
}

TEST_F(StatDistChecksTest, HugeSubstitutesFollowTheBackEnd) {
    BcdReal out{};
    EXPECT_EQ(StatPlusHuge(out), kBcdBackendHandheld);
    EXPECT_TRUE(Same(out, N("1E999")));
    EXPECT_EQ(StatMinusHuge(out), kBcdBackendHandheld);
    EXPECT_TRUE(Same(out, N("-1E999")));
    BcdSetBackend(kBcdBackendFallback);
    EXPECT_EQ(StatPlusHuge(out), kBcdBackendFallback);
    EXPECT_TRUE(Same(out, N("1E299")));
    // The inverse F search's step is the same on either back end.
    StatMakeTenMinus4(out);
    EXPECT_TRUE(Same(out, N("0.0001")));
}

TEST_F(StatDistChecksTest, InverseEndsSettleAreasZeroAndOne) {
    BcdReal out{};
    int error = 0;
    EXPECT_EQ(StatInverseEnds(N("0"), out, error), 0);
    EXPECT_TRUE(IsInf(out, false));
    EXPECT_EQ(StatInverseEnds(N("1"), out, error), 0);
    EXPECT_TRUE(Same(out, N("0")));
    EXPECT_EQ(StatInverseEnds(N("1.5"), out, error), -1);
    EXPECT_EQ(error, 53);
    EXPECT_EQ(StatInverseEnds(N("0.3"), out, error), 1);
}

}  // namespace
}  // namespace tl::test
