// The list summaries of the tests, the cross deviations, the matrix row sum
// and the one-row chi-square test; and the z procedures on data lists.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "base/mcs_list.h"
#include "numbers/bcd_backend.h"
#include "numbers/bcd_real.h"
#include "numbers/os_real_bytes.h"
#include "stat_dist_test_support.h"
#include "stats/stat_dist_checks.h"
#include "stats/stat_summaries.h"
#include "stats/stat_z_procs.h"

namespace tl::test {
namespace {

int Code(const BcdReal& x) {
    return BcdGetErrorCode(x);
}

class StatSummaryTest : public StatDistTest {
protected:
    static void MakeRow(const char* name, const std::vector<const char*>& values) {
        StatVarName names("main", name);
        const int columns = static_cast<int>(values.size());
        ASSERT_EQ(OsCreateMatrix(names.folder, names.name, kOsRealBytes, 1, columns, kMcsKindReal),
                  0);
        for (int i = 0; i < columns; ++i) {
            std::uint8_t bytes[kOsRealBytes];
            OsRealToBytes(N(values[static_cast<std::size_t>(i)]), bytes);
            ASSERT_EQ(OsSetMatrixElement("main", name, kOsRealBytes, 0, i, kMcsKindReal, bytes), 0);
        }
    }
};

TEST_F(StatSummaryTest, PlainSummary) {
    MakeList("x", {R("2"), R("4"), R("4"), R("4"), R("5"), R("5"), R("7"), R("9")});
    StatSampleSummary s;
    ASSERT_EQ(StatOneListSummary(Ref("x"), s), 0);
    EXPECT_TRUE(Same(s.n, N("8")));
    EXPECT_TRUE(Same(s.mean, N("5")));
    EXPECT_TRUE(Same(s.sumX, N("40")));
    EXPECT_TRUE(Same(s.sumX2, N("232")));
    EXPECT_TRUE(Same(s.sigma, N("2")));
    EXPECT_NEAR(ToDouble(s.s), std::sqrt(32.0 / 7), 1e-14);
}

TEST_F(StatSummaryTest, OneElementListHasNoSampleDeviation) {
    MakeList("x", {R("3.5")});
    StatSampleSummary s;
    ASSERT_EQ(StatOneListSummary(Ref("x"), s), 0);
    EXPECT_TRUE(Same(s.n, N("1")));
    EXPECT_TRUE(Same(s.mean, N("3.5")));
    EXPECT_TRUE(Same(s.sigma, N("0")));
    EXPECT_EQ(Code(s.s), kStatCalcError);
}

TEST_F(StatSummaryTest, WholeSummaryErrors) {
    MakeList("txt", {S("a")});
    MakeList("cx", {C("1", "2")});
    struct Case {
        const char* name;
        int code;
    };
    for (const Case& c :
         {Case{"txt", kStatNotFinite}, Case{"cx", kStatDomain}, Case{"missing", 65}}) {
        StatSampleSummary s;
        EXPECT_EQ(StatOneListSummary(Ref(c.name), s), 1) << c.name;
        for (const BcdReal* f : {&s.n, &s.mean, &s.sumX, &s.sumX2, &s.sigma, &s.s})
            EXPECT_EQ(Code(*f), c.code) << c.name;
    }
}

TEST_F(StatSummaryTest, FrequencySummary) {
    MakeList("x", {R("1"), R("2"), R("3")});
    MakeList("f", {R("2"), R("0"), R("2")});
    StatSampleSummary s;
    ASSERT_EQ(StatOneListSummaryFreq(Ref("x"), Ref("f"), s), 0);
    EXPECT_TRUE(Same(s.n, N("4")));
    EXPECT_TRUE(Same(s.mean, N("2")));
    EXPECT_TRUE(Same(s.sumX, N("8")));
    EXPECT_TRUE(Same(s.sumX2, N("20")));
    EXPECT_TRUE(Same(s.sigma, N("1")));
    EXPECT_NEAR(ToDouble(s.s), std::sqrt(4.0 / 3), 1e-14);

    MakeList("zero", {R("0"), R("0"), R("0")});
    EXPECT_EQ(StatOneListSummaryFreq(Ref("x"), Ref("zero"), s), 1);
    EXPECT_TRUE(Same(s.n, N("0")));
    EXPECT_EQ(Code(s.mean), kStatCalcError);
    EXPECT_EQ(Code(s.s), kStatCalcError);

    MakeList("half", {R("1"), R("0.5"), R("1")});
    EXPECT_EQ(StatOneListSummaryFreq(Ref("x"), Ref("half"), s), 1);
    EXPECT_EQ(Code(s.n), kStatDomain);
    MakeList("short", {R("1"), R("1")});
    EXPECT_EQ(StatOneListSummaryFreq(Ref("x"), Ref("short"), s), 1);
    EXPECT_EQ(Code(s.mean), kStatBadCount);
}

TEST_F(StatSummaryTest, ListSummaryForTests) {
    MakeList("x", {R("1"), R("2"), R("3")});
    MakeList("f", {R("1"), R("1")});
    MakeList("empty", {});
    BcdReal n{}, mean{}, s{};
    EXPECT_EQ(StatListSummary(n, Ref("x"), Ref("f"), 1, mean, s), kStatBadCount);
    EXPECT_EQ(StatListSummary(n, Ref("empty"), Ref("f"), 0, mean, s), kStatBadCount);
    ASSERT_EQ(StatListSummary(n, Ref("x"), Ref("f"), 0, mean, s), 0);
    EXPECT_TRUE(Same(n, N("3")));
    EXPECT_TRUE(Same(mean, N("2")));
    EXPECT_TRUE(Same(s, N("1")));
    MakeList("one", {R("4")});
    ASSERT_EQ(StatListSummary(n, Ref("one"), Ref("f"), 0, mean, s), 0);
    EXPECT_EQ(Code(s), kStatCalcError);
}

TEST_F(StatSummaryTest, CrossDeviations) {
    MakeList("x", {R("1"), R("2"), R("3")});
    MakeList("y", {R("2"), R("4"), R("7")});
    MakeList("f", {R("1"), R("2"), R("3")});
    MakeList("y2", {R("1")});
    BcdReal sum{};
    ASSERT_EQ(StatSumCrossDev(Ref("x"), Ref("y"), Ref("f"), 0, N("2"), N("4"), sum), 0);
    EXPECT_TRUE(Same(sum, N("5")));  // (-1)(-2) + 0 + 1·3
    ASSERT_EQ(StatSumCrossDev(Ref("x"), Ref("y"), Ref("f"), 1, N("2"), N("4"), sum), 0);
    EXPECT_TRUE(Same(sum, N("11")));  // 2·1 + 0 + 3·3
    EXPECT_EQ(StatSumCrossDev(Ref("x"), Ref("y2"), Ref("f"), 0, N("0"), N("0"), sum),
              kStatBadCount);
    MakeList("bad", {R("1"), R("-1"), R("1")});
    EXPECT_EQ(StatSumCrossDev(Ref("x"), Ref("y"), Ref("bad"), 1, N("0"), N("0"), sum), kStatDomain);
}

TEST_F(StatSummaryTest, ChiTestOfOneRow) {
    MakeRow("obs", {"10", "20", "30"});
    StatChiRowRecord r;
    r.expected = Ref("obs");
    ASSERT_EQ(StatChiTestOneRow(r, 3), 0);
    EXPECT_TRUE(Same(r.chi2, N("10")));
    EXPECT_TRUE(Same(r.df, N("2")));
    EXPECT_NEAR(ToDouble(r.p), 0.006737946999085467, 1e-13);
    for (int i = 0; i < 3; ++i) {
        std::uint32_t size = 0;
        McsAddr at = 0;
        int kind = 0;
        ASSERT_EQ(OsGetMatrixElement("main", "obs", 0, i, &size, &at, &kind), 0);
        EXPECT_TRUE(Same(OsRealFromBytes(McsPtr(at, size)), N("20")));
    }
    MakeRow("even", {"4", "4", "4", "4", "4", "4", "4", "4", "4", "4", "4", "4"});
    r.expected = Ref("even");
    ASSERT_EQ(StatChiTestOneRow(r, 12), 0);
    EXPECT_TRUE(Same(r.chi2, N("0")));
    EXPECT_TRUE(Same(r.p, N("1")));
    EXPECT_TRUE(Same(r.df, N("11")));
    MakeRow("neg", {"4", "-1", "3"});
    r.expected = Ref("neg");
    EXPECT_EQ(StatChiTestOneRow(r, 3), kStatDomain);
    r.expected = Ref("nothing");
    EXPECT_EQ(StatChiTestOneRow(r, 3), kStatMemory);
}

TEST_F(StatSummaryTest, DataFormZProcedures) {
    MakeList("x", {R("4"), R("6"), R("5"), R("7")});
    MakeList("f", {R("1"), R("2"), R("1"), R("0")});
    StatOneSampleZTestArgs t;
    t.mu0 = N("5");
    t.sigma = N("1");
    t.list = Ref("x");
    ASSERT_EQ(StatOneSampleZTest(kStatDataForm, t), 0);
    EXPECT_TRUE(Same(t.n, N("4")));
    EXPECT_TRUE(Same(t.xbar, N("5.5")));
    EXPECT_NEAR(ToDouble(t.sx), std::sqrt(5.0 / 3), 1e-14);
    EXPECT_TRUE(Same(t.z, N("1")));  // 0.5 / (1/2)
    EXPECT_NEAR(ToDouble(t.p), 0.31731050786291415, 1e-13);

    t.freq = Ref("f");
    t.freqIsList = 1;
    ASSERT_EQ(StatOneSampleZTest(kStatDataForm, t), 0);
    EXPECT_TRUE(Same(t.n, N("4")));
    EXPECT_TRUE(Same(t.xbar, N("5.25")));

    // One observation: sx is the error value, the test still runs.
    MakeList("one", {R("6")});
    StatOneSampleZIntArgs i;
    i.level = N("0.95");
    i.sigma = N("2");
    i.list = Ref("one");
    ASSERT_EQ(StatOneSampleZInt(kStatDataForm, i), 0);
    EXPECT_EQ(Code(i.sx), kStatCalcError);
    EXPECT_TRUE(Same(i.xbar, N("6")));
    EXPECT_NEAR(ToDouble(i.upper), 6 + 1.959963984540054 * 2, 1e-12);

    StatTwoSampleZTestArgs two;
    two.sigma1 = N("1");
    two.sigma2 = N("1");
    two.list1 = Ref("x");
    two.list2 = Ref("missing");
    EXPECT_EQ(StatTwoSampleZTest(kStatDataForm, two), kStatMemory);
}

}  // namespace
}  // namespace tl::test
