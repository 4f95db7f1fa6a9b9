// The chi-square test of a contingency table and the goodness-of-fit test:
// their checks, the tables they leave behind and what a failure leaves.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "base/mcs_list.h"
#include "base/mcs_vars.h"
#include "numbers/bcd_real.h"
#include "numbers/os_real_bytes.h"
#include "stat_dist_test_support.h"
#include "stats/stat_chi_tests.h"
#include "stats/stat_dist_checks.h"
#include "stats/stat_matrix_cells.h"

namespace tl::test {
namespace {

using Rows = std::vector<std::vector<const char*>>;

class StatChiTestsTest : public StatDistTest {
protected:
    static void MakeMatrix(const char* name, const Rows& rows) {
        StatVarName names("main", name);
        McsDeleteVar("main", name);
        ASSERT_EQ(OsCreateMatrix(names.folder, names.name, 12, static_cast<int>(rows.size()),
                                 static_cast<int>(rows[0].size()), kMcsKindReal),
                  0);
        for (std::size_t i = 0; i < rows.size(); ++i)
            for (std::size_t j = 0; j < rows[i].size(); ++j)
                ASSERT_EQ(StatWriteMatrixReal(Ref(name), static_cast<int>(i), static_cast<int>(j),
                                              Num(rows[i][j])),
                          0);
    }
    static std::vector<std::string> Cells(const char* name, int rows, int columns) {
        std::vector<std::string> out;
        for (int i = 0; i < rows; ++i)
            for (int j = 0; j < columns; ++j) {
                BcdReal v{};
                EXPECT_EQ(StatReadMatrixReal(Ref(name), i, j, v), 0);
                out.push_back(std::to_string(ToDouble(v)));
            }
        return out;
    }
    static int Chi(const char* name, StatChiTestArgs& r) {
        r.matrix = Ref(name);
        return StatChiTest(0, r);
    }
};

TEST_F(StatChiTestsTest, OneRowTableAgainstEqualCounts) {
    MakeMatrix("obs", {{"10", "20", "30"}});
    StatChiTestArgs r;
    ASSERT_EQ(Chi("obs", r), 0);
    EXPECT_TRUE(Same(r.chi2, N("10")));
    EXPECT_TRUE(Same(r.df, N("2")));
    EXPECT_NEAR(ToDouble(r.p), 0.006737946999085467, 1e-13);
    EXPECT_EQ(Cells("obs", 1, 3), std::vector<std::string>(3, std::to_string(20.0)));
    EXPECT_FALSE(Exists(kStatWorkFolder, "sta_camt"));
}

TEST_F(StatChiTestsTest, ExpectedCountsReplaceTheDataOnlyOnSuccess) {
    MakeMatrix("obs", {{"10", "20"}, {"30", "40"}});
    StatChiTestArgs r;
    ASSERT_EQ(Chi("obs", r), 0);
    // Row totals 30 and 70, column totals 40 and 60, total 100.
    EXPECT_EQ(Cells("obs", 2, 2), (std::vector<std::string>{std::to_string(12.0), std::to_string(18.0),
                                                             std::to_string(28.0),
                                                             std::to_string(42.0)}));
    EXPECT_TRUE(Same(r.df, N("1")));

    const Rows failing[] = {{{"1", "2"}, {"0", "0"}}, {{"0", "2"}, {"0", "4"}},
                            {{"1", "2.5"}, {"3", "4"}}, {{"1", "-2"}, {"3", "4"}}};
    const int codes[] = {kStatCalcError, kStatCalcError, kStatDomain, kStatDomain};
    for (int k = 0; k < 4; ++k) {
        MakeMatrix("bad", failing[k]);
        const std::vector<std::string> before = Cells("bad", 2, 2);
        EXPECT_EQ(Chi("bad", r), codes[k]) << k;
        EXPECT_EQ(Cells("bad", 2, 2), before) << k;
        EXPECT_FALSE(Exists(kStatWorkFolder, "sta_camt")) << k;
    }
}

TEST_F(StatChiTestsTest, IndependentCountsGiveZero) {
    MakeMatrix("obs", {{"10", "20"}, {"20", "40"}, {"30", "60"}});
    StatChiTestArgs r;
    ASSERT_EQ(Chi("obs", r), 0);
    EXPECT_TRUE(Same(r.chi2, N("0")));
    EXPECT_TRUE(Same(r.p, N("1")));
    EXPECT_TRUE(Same(r.df, N("2")));
}

TEST_F(StatChiTestsTest, TableShapeAndKinds) {
    StatChiTestArgs r;
    MakeMatrix("column", {{"4"}, {"5"}, {"6"}});
    EXPECT_EQ(Chi("column", r), kStatDomain);
    EXPECT_EQ(Chi("missing", r), 65);
    MakeMatrix("cx", {{"1", "2"}, {"3", "4"}});
    BcdComplex z{};
    z.re = N("1");
    z.im = N("1");
    std::uint8_t bytes[24];
    OsRealToBytes(z.re, bytes);
    OsRealToBytes(z.im, bytes + 12);
    ASSERT_EQ(OsSetMatrixElement("main", "cx", 24, 1, 1, kMcsKindComplex, bytes), 0);
    EXPECT_EQ(Chi("cx", r), kStatDomain);
    EXPECT_FALSE(Exists(kStatWorkFolder, "sta_camt"));
}

TEST_F(StatChiTestsTest, GoodnessOfFit) {
    MakeList("obs", {R("10"), R("20"), E("15*2")});
    MakeList("exp", {R("20"), R("20"), R("20")});
    StatChiGOFTestArgs r;
    r.observed = Ref("obs");
    r.expected = Ref("exp");
    r.contrib = Ref("contrib");
    r.dfIn = N("2");
    ASSERT_EQ(StatChiGOFTest(0, r), 0);
    EXPECT_TRUE(Same(r.chi2, N("10")));
    EXPECT_TRUE(Same(r.df, N("2")));
    EXPECT_EQ(Texts("contrib"), Shown({"5", "0", "5"}));

    struct Case {
        const char* what;
        std::vector<TestElem> obs;
        std::vector<TestElem> exp;
        const char* df;
        int code;
    };
    const Case cases[] = {
        {"expected 0", {R("1"), R("2")}, {R("0"), R("3")}, "1", kStatCalcError},
        {"observed 2.5", {R("2.5"), R("2")}, {R("2"), R("3")}, "1", kStatDomain},
        {"observed negative", {R("-1"), R("2")}, {R("2"), R("3")}, "1", kStatDomain},
        {"a string", {R("1"), S("x")}, {R("2"), R("3")}, "1", 43},
        {"complex expression", {R("1"), E("2+i")}, {R("2"), R("3")}, "1", 43},
        {"unequal lengths", {R("1"), R("2")}, {R("2")}, "1", kStatBadCount},
        {"df 0", {R("1"), R("2")}, {R("2"), R("3")}, "0", kStatCalcError},
        {"df 1.5", {R("1"), R("2")}, {R("2"), R("3")}, "1.5", kStatCalcError},
    };
    for (const Case& c : cases) {
        MakeList("o", c.obs);
        MakeList("e", c.exp);
        r.observed = Ref("o");
        r.expected = Ref("e");
        r.dfIn = N(c.df);
        EXPECT_EQ(StatChiGOFTest(0, r), c.code) << c.what;
        EXPECT_FALSE(Exists("main", "contrib")) << c.what;
    }
    MakeList("empty", {});
    r.observed = r.expected = Ref("empty");
    r.dfIn = N("1");
    EXPECT_EQ(StatChiGOFTest(0, r), kStatBadCount);
}

TEST_F(StatChiTestsTest, BreakLeavesNoWorkMatrix) {
    MakeMatrix("obs", {{"10", "20"}, {"30", "40"}});
    for (int polls = 0; polls < 12; polls += 3) {
        for (int k = 0; k < polls; ++k) host.QueueBreak(0);
        host.QueueBreak(1);
        StatChiTestArgs r;
        EXPECT_EQ(Chi("obs", r), kStatBreak) << polls;
        EXPECT_FALSE(Exists(kStatWorkFolder, "sta_camt")) << polls;
        EXPECT_EQ(Cells("obs", 2, 2)[0], std::to_string(10.0)) << polls;
    }
    MakeList("o", {R("1"), R("2"), R("3")});
    StatChiGOFTestArgs gof;
    gof.observed = gof.expected = Ref("o");
    gof.contrib = Ref("contrib");
    gof.dfIn = N("2");
    host.QueueBreaks({0, 1});
    EXPECT_EQ(StatChiGOFTest(0, gof), kStatBreak);
    EXPECT_FALSE(Exists("main", "contrib"));
}

}  // namespace
}  // namespace tl::test
