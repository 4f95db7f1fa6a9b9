// The t tests, t intervals and the linear-regression t test: their argument
// checks, degrees of freedom and the outputs each form writes.
#include <gtest/gtest.h>

#include <cmath>

#include "numbers/bcd_real.h"
#include "stat_dist_test_support.h"
#include "stats/stat_dist_checks.h"
#include "stats/stat_t_procs.h"

namespace tl::test {
namespace {

class StatTProcsTest : public StatDistTest {};

StatTwoSampleTTestArgs TwoSample(const char* x1, const char* x2, const char* s1, const char* s2,
                                 const char* n1, const char* n2, std::int32_t pooled) {
    StatTwoSampleTTestArgs r;
    r.xbar1In = N(x1);
    r.xbar2In = N(x2);
    r.sx1In = N(s1);
    r.sx2In = N(s2);
    r.n1In = N(n1);
    r.n2In = N(n2);
    r.pooled = pooled;
    return r;
}

TEST_F(StatTProcsTest, TwoSampleDeviationsOfZero) {
    StatTwoSampleTTestArgs r = TwoSample("5", "4", "0", "2", "10", "17", 0);
    ASSERT_EQ(StatTwoSampleTTest(kStatValueForm, r), 0);
    // All the spread is the second sample's: df = n2 - 1, t = 1 / (2/sqrt(17)).
    EXPECT_NEAR(ToDouble(r.df), 16, 1e-12);
    EXPECT_NEAR(ToDouble(r.t), std::sqrt(17.0) / 2, 1e-12);
    r = TwoSample("5", "4", "0", "0", "10", "17", 0);
    EXPECT_EQ(StatTwoSampleTTest(kStatValueForm, r), kStatCalcError);
    r = TwoSample("5", "4", "0", "0", "10", "17", 1);
    EXPECT_EQ(StatTwoSampleTTest(kStatValueForm, r), kStatCalcError);
}

TEST_F(StatTProcsTest, WelchAndPooledDegreesOfFreedomForEqualSamples) {
    StatTwoSampleTTestArgs welch = TwoSample("3", "2", "1.5", "1.5", "8", "8", 0);
    ASSERT_EQ(StatTwoSampleTTest(kStatValueForm, welch), 0);
    EXPECT_NEAR(ToDouble(welch.df), 14, 1e-12);
    EXPECT_TRUE(Same(welch.sp, N("0")));
    StatTwoSampleTTestArgs pooled = TwoSample("3", "2", "1.5", "1.5", "8", "11", 1);
    ASSERT_EQ(StatTwoSampleTTest(kStatValueForm, pooled), 0);
    EXPECT_TRUE(Same(pooled.df, N("17")));
    EXPECT_NEAR(ToDouble(pooled.sp), 1.5, 1e-13);
    // Equal samples give the same t either way.
    StatTwoSampleTTestArgs same = TwoSample("3", "2", "1.5", "1.5", "8", "8", 1);
    ASSERT_EQ(StatTwoSampleTTest(kStatValueForm, same), 0);
    EXPECT_NEAR(ToDouble(same.t), ToDouble(welch.t), 1e-13);
}

TEST_F(StatTProcsTest, ArgumentChecks) {
    struct Case {
        const char* what;
        StatTwoSampleTTestArgs args;
        int code;
    };
    StatTwoSampleTTestArgs inf = TwoSample("1", "2", "1", "1", "5", "5", 0);
    inf.xbar2In = Inf();
    StatTwoSampleTTestArgs err = TwoSample("1", "2", "1", "1", "5", "5", 0);
    err.sx2In = Err(44);
    const Case cases[] = {
        {"n1 = 1", TwoSample("1", "2", "1", "1", "1", "5", 0), kStatCalcError},
        {"n2 fractional", TwoSample("1", "2", "1", "1", "5", "2.5", 0), kStatCalcError},
        {"negative sx", TwoSample("1", "2", "-1", "1", "5", "5", 1), kStatCalcError},
        {"infinite mean", inf, kStatNotFinite},
        {"error value", err, 44},
    };
    for (Case c : cases) EXPECT_EQ(StatTwoSampleTTest(kStatValueForm, c.args), c.code) << c.what;

    StatOneSampleTTestArgs one;
    one.xbarIn = N("2");
    one.sxIn = N("1");
    one.nIn = N("1");
    EXPECT_EQ(StatOneSampleTTest(kStatValueForm, one), kStatCalcError);
    one.nIn = N("5");
    one.sxIn = N("0");
    EXPECT_EQ(StatOneSampleTTest(kStatValueForm, one), kStatCalcError);
    one.sxIn = N("1");
    one.mu0 = Inf(true);
    EXPECT_EQ(StatOneSampleTTest(kStatValueForm, one), kStatNotFinite);

    // A list of one element has no deviation.
    MakeList("one", {R("4")});
    one.mu0 = N("0");
    one.list = Ref("one");
    EXPECT_EQ(StatOneSampleTTest(kStatDataForm, one), kStatCalcError);
    one.list = Ref("missing");
    EXPECT_EQ(StatOneSampleTTest(kStatDataForm, one), kStatMemory);
}

TEST_F(StatTProcsTest, PerfectLineGivesAnInfiniteT) {
    MakeList("x", {R("1"), R("2"), R("3")});
    MakeList("up", {R("3"), R("5"), R("7")});
    MakeList("down", {R("7"), R("5"), R("3")});
    StatLinRegTTestArgs r;
    r.xList = Ref("x");
    r.yList = Ref("up");
    ASSERT_EQ(StatLinRegTTest(kStatDataForm, r), 0);
    EXPECT_TRUE(IsInf(r.t, false));
    EXPECT_TRUE(Same(r.r, N("1")));
    EXPECT_TRUE(Same(r.r2, N("1")));
    EXPECT_TRUE(Same(r.p, N("0")));
    EXPECT_TRUE(Same(r.df, N("1")));
    EXPECT_TRUE(Same(r.b, N("2")));
    EXPECT_TRUE(Same(r.a, N("1")));
    EXPECT_TRUE(Same(r.se, N("0")));
    r.yList = Ref("down");
    r.condition = kTestLowerTail;
    ASSERT_EQ(StatLinRegTTest(kStatDataForm, r), 0);
    EXPECT_TRUE(IsInf(r.t, true));
    EXPECT_TRUE(Same(r.p, N("0")));
}

TEST_F(StatTProcsTest, RegressionListsAreChecked) {
    MakeList("x2", {R("1"), R("2")});
    MakeList("y2", {R("3"), R("1")});
    MakeList("x3", {R("1"), R("2"), R("4")});
    StatLinRegTTestArgs r;
    r.xList = Ref("x2");
    r.yList = Ref("y2");
    EXPECT_EQ(StatLinRegTTest(kStatDataForm, r), kStatCalcError);
    r.xList = Ref("x3");
    EXPECT_EQ(StatLinRegTTest(kStatDataForm, r), kStatBadCount);
    // Frequencies count each point: three points of weight 1, 1, 2.
    MakeList("y3", {R("2"), R("3"), R("4")});
    MakeList("f", {R("1"), R("1"), R("2")});
    r.yList = Ref("y3");
    r.freq = Ref("f");
    r.freqIsList = 1;
    ASSERT_EQ(StatLinRegTTest(kStatDataForm, r), 0);
    EXPECT_TRUE(Same(r.df, N("2")));
}

TEST_F(StatTProcsTest, ValueFormIntervalsWriteNoSampleOutputs) {
    StatOneSampleTIntArgs one;
    one.level = N("0.95");
    one.xbarIn = N("10");
    one.sxIn = N("2");
    one.nIn = N("16");
    one.sx = one.xbar = one.n = N("7");
    ASSERT_EQ(StatOneSampleTInt(kStatValueForm, one), 0);
    for (const BcdReal* f : {&one.sx, &one.xbar, &one.n}) EXPECT_TRUE(Same(*f, N("7")));
    // t*(0.975, 15) = 2.131449545559323.
    EXPECT_NEAR(ToDouble(one.upper), 10 + 2.131449545559323 * 0.5, 1e-12);

    StatTwoSampleTIntArgs two;
    two.level = N("0.9");
    two.xbar1In = N("5");
    two.xbar2In = N("3");
    two.sx1In = N("1");
    two.sx2In = N("1");
    two.n1In = N("10");
    two.n2In = N("10");
    two.pooled = 1;
    two.sx1 = two.sx2 = two.xbar1 = two.xbar2 = two.n1 = two.n2 = N("7");
    ASSERT_EQ(StatTwoSampleTInt(kStatValueForm, two), 0);
    for (const BcdReal* f : {&two.sx1, &two.sx2, &two.xbar1, &two.xbar2, &two.n1, &two.n2})
        EXPECT_TRUE(Same(*f, N("7")));
    EXPECT_TRUE(Same(two.df, N("18")));
    EXPECT_NEAR(ToDouble(two.sp), 1, 1e-13);

    one.level = N("1");
    EXPECT_EQ(StatOneSampleTInt(kStatValueForm, one), kStatCalcError);
    one.level = N("0");
    ASSERT_EQ(StatOneSampleTInt(kStatValueForm, one), 0);
    EXPECT_TRUE(Same(one.lower, one.upper));
}

TEST_F(StatTProcsTest, DataFormWritesTheSampleOutputs) {
    MakeList("a", {R("1"), R("2"), R("3"), R("6")});
    MakeList("b", {R("2"), R("2"), R("5")});
    StatTwoSampleTIntArgs r;
    r.level = N("0.95");
    r.list1 = Ref("a");
    r.list2 = Ref("b");
    ASSERT_EQ(StatTwoSampleTInt(kStatDataForm, r), 0);
    EXPECT_TRUE(Same(r.xbar1, N("3")));
    EXPECT_TRUE(Same(r.xbar2, N("3")));
    EXPECT_TRUE(Same(r.n1, N("4")));
    EXPECT_TRUE(Same(r.n2, N("3")));
    EXPECT_NEAR(ToDouble(r.sx2), std::sqrt(3.0), 1e-14);
    // Symmetric about the difference 0.
    EXPECT_NEAR(ToDouble(r.lower), -ToDouble(r.upper), 1e-12);
}

}  // namespace
}  // namespace tl::test
