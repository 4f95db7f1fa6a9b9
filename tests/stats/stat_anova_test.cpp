// The two-way least-squares kernel, the two-sample F test and the one- and
// two-way analyses of variance: their codes, edge cases and work variables.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "base/mcs_list.h"
#include "base/mcs_vars.h"
#include "numbers/bcd_real.h"
#include "stat_dist_test_support.h"
#include "stats/stat_anova.h"
#include "stats/stat_anova2_kernel.h"
#include "stats/stat_dist_checks.h"
#include "stats/stat_matrix_cells.h"
#include "stats/stat_t_procs.h"

namespace tl::test {
namespace {

const char* const kWorkNames[] = {"sta_cal1", "sta_cal2", "sta_cal3", "sta_cal4", "sta_cal5",
                                  "sta_cal6", "sta_cal7", "sta_cam1", "sta_cam2", "sta_cam3",
                                  "sta_clap", "sta_camt"};

class StatAnovaTest : public StatDistTest {
protected:
    static bool NoWorkLeft() {
        for (const char* name : kWorkNames)
            if (Exists(kStatWorkFolder, name)) return false;
        return true;
    }
    // A work matrix of "@APLWORK" with the rows given.
    static void WorkMatrix(const char* name, const std::vector<std::vector<const char*>>& rows) {
        StatVarName names(kStatWorkFolder, name);
        McsDeleteVar(names.folder, names.name);
        ASSERT_EQ(OsCreateMatrix(names.folder, names.name, 12, static_cast<int>(rows.size()),
                                 static_cast<int>(rows[0].size()), kMcsKindReal),
                  0);
        for (std::size_t i = 0; i < rows.size(); ++i)
            for (std::size_t j = 0; j < rows[i].size(); ++j)
                ASSERT_EQ(StatWriteMatrixReal({kStatWorkFolder, name}, static_cast<int>(i),
                                              static_cast<int>(j), N(rows[i][j])),
                          0);
    }
    static std::vector<TestElem> Reals(const std::vector<const char*>& values) {
        std::vector<TestElem> out;
        for (const char* v : values) out.push_back(R(v));
        return out;
    }
    static StatTwoWayANOVAArgs TwoWay() {
        StatTwoWayANOVAArgs r;
        r.factorA = Ref("fa");
        r.factorB = Ref("fb");
        r.data = Ref("y");
        return r;
    }
    static StatOneWayANOVAArgs OneWay() {
        StatOneWayANOVAArgs r;
        r.factor = Ref("lv");
        r.data = Ref("y");
        return r;
    }
};

TEST_F(StatAnovaTest, DesignRowsInEffectCoding) {
    std::int32_t row[6];
    StatAnova2DesignRow(2, 3, 2, 3, row);
    EXPECT_EQ(std::vector<std::int32_t>(row, row + 6), (std::vector<std::int32_t>{1, 1, 1, -1, -1, -1}));
    StatAnova2DesignRow(1, 2, 2, 3, row);
    // A code 1; B codes 0, 1; interactions 0·1, 1·1.
    EXPECT_EQ(std::vector<std::int32_t>(row, row + 6), (std::vector<std::int32_t>{1, 0, 1, 1, 0, 1}));
    std::int32_t big[12];
    StatAnova2DesignRow(3, 1, 3, 4, big);
    EXPECT_EQ(std::vector<std::int32_t>(big, big + 12),
              (std::vector<std::int32_t>{1, -1, -1, 0, 0, 0, 0, -1, -1, 1, 0, 0}));
}

TEST_F(StatAnovaTest, ScaledNormKeepsHugeAndTinyColumns) {
    const struct {
        const char* a;
        const char* b;
        const char* norm;
    } cases[] = {{"3", "4", "5"}, {"3E60", "4E60", "5E60"}, {"3E-60", "4E-60", "5E-60"},
                 {"-3", "4", "5"}, {"0", "0", "0"}};
    for (const auto& c : cases) {
        WorkMatrix("sta_tst", {{"9", c.a}, {"9", c.b}});
        BcdReal norm{};
        ASSERT_EQ(StatScaledNorm(kStatWorkFolder, "sta_tst", 0, 1, 2, norm), 0) << c.a;
        EXPECT_TRUE(Same(norm, N(c.norm))) << c.a << " gave " << ToDouble(norm);
    }
    BcdReal norm{};
    EXPECT_EQ(StatScaledNorm(kStatWorkFolder, "sta_tst", 0, 1, -1, norm), kStatBadCount);
    EXPECT_EQ(BcdGetErrorCode(norm), kStatBadCount);
    ASSERT_EQ(StatScaledNorm(kStatWorkFolder, "sta_tst", 1, 1, 1, norm), 0);
    EXPECT_TRUE(Same(norm, N("0")));
}

TEST_F(StatAnovaTest, LeastSquaresThroughTheFactorization) {
    // Four points: the normal equations give intercept 1.4 and slope 1.9,
    // residual sum of squares 0.7.
    WorkMatrix("sta_tst", {{"1", "0"}, {"1", "1"}, {"1", "2"}, {"1", "3"}});
    MakeList("sta_y", Reals({"1", "4", "5", "7"}), kStatWorkFolder);
    MakeList("sta_d", Reals({"0", "0"}), kStatWorkFolder);
    MakeList("sta_x", Reals({"0", "0"}), kStatWorkFolder);
    ASSERT_EQ(StatHouseholderQR("sta_tst", "sta_d", 1, 2), 0);
    BcdReal rss{};
    StatLeastSquaresWork work;
    work.rss = &rss;
    work.wantRss = true;
    work.solve = true;
    work.solution = "sta_x";
    ASSERT_EQ(StatLeastSquaresApply("sta_tst", "sta_d", "sta_y", 1, 2, work), 0);
    EXPECT_NEAR(ToDouble(rss), 0.7, 1e-13);
    EXPECT_NEAR(ToDouble(ElementReal("sta_x", 0, kStatWorkFolder)), 1.4, 1e-13);
    EXPECT_NEAR(ToDouble(ElementReal("sta_x", 1, kStatWorkFolder)), 1.9, 1e-13);
    EXPECT_FALSE(Exists(kStatWorkFolder, "sta_clap"));
    // The values list is left alone unless copied back.
    EXPECT_TRUE(Same(ElementReal("sta_y", 1, kStatWorkFolder), N("4")));

    // Factoring in two steps gives the same fit.
    WorkMatrix("sta_tst", {{"1", "0"}, {"1", "1"}, {"1", "2"}, {"1", "3"}});
    ASSERT_EQ(StatHouseholderQR("sta_tst", "sta_d", 1, 1), 0);
    ASSERT_EQ(StatHouseholderQR("sta_tst", "sta_d", 2, 2), 0);
    work.solve = false;
    ASSERT_EQ(StatLeastSquaresApply("sta_tst", "sta_d", "sta_y", 1, 2, work), 0);
    EXPECT_NEAR(ToDouble(rss), 0.7, 1e-13);

    // A square system is solved exactly: no residual.
    WorkMatrix("sta_sq", {{"2", "1"}, {"1", "3"}});
    MakeList("sta_y2", Reals({"3", "5"}), kStatWorkFolder);
    ASSERT_EQ(StatHouseholderQR("sta_sq", "sta_d", 1, 2), 0);
    work.solve = true;
    ASSERT_EQ(StatLeastSquaresApply("sta_sq", "sta_d", "sta_y2", 1, 2, work), 0);
    EXPECT_TRUE(Same(rss, N("0")));
    EXPECT_NEAR(ToDouble(ElementReal("sta_x", 0, kStatWorkFolder)), 0.8, 1e-13);
    EXPECT_NEAR(ToDouble(ElementReal("sta_x", 1, kStatWorkFolder)), 1.4, 1e-13);

    EXPECT_EQ(StatHouseholderQR("sta_sq", "sta_d", 1, 3), kStatBadCount);
    EXPECT_EQ(StatHouseholderQR("sta_sq", "sta_d", 1, 0), kStatBadCount);
    EXPECT_EQ(StatHouseholderQR("sta_none", "sta_d", 1, 1), kStatMemory);
    EXPECT_EQ(StatLeastSquaresApply("sta_sq", "sta_d", "sta_y2", 1, 3, work), kStatBadCount);
}

TEST_F(StatAnovaTest, IndexSortIsStable) {
    MakeList("v", Reals({"3", "1", "3", "2", "1", "-4", "3"}));
    std::vector<std::int32_t> index = {0, 1, 2, 3, 4, 5, 6};
    ASSERT_EQ(StatSortIndexByList(Ref("v"), index), 0);
    EXPECT_EQ(index, (std::vector<std::int32_t>{5, 1, 4, 3, 0, 2, 6}));
    index = {6, 2, 0};
    ASSERT_EQ(StatSortIndexByList(Ref("v"), index), 0);
    EXPECT_EQ(index, (std::vector<std::int32_t>{6, 2, 0}));
}

TEST_F(StatAnovaTest, LevelsOfATwoWayDesign) {
    MakeList("fa", Reals({"2", "1", "2", "1", "1", "2"}));
    MakeList("fb", Reals({"30", "10", "10", "20", "30", "20"}));
    MakeList("y", Reals({"6", "1", "4", "2", "3", "5"}));
    const StatAnova2LevelNames names{"sta_cal1", "sta_cal2", "sta_cal3", "sta_cal4", "sta_cal5"};
    const StatAnova2Data data{Ref("fa"), Ref("fb"), Ref("y")};
    ASSERT_EQ(StatAnova2Levels(data, names), 0);
    EXPECT_EQ(Texts("sta_cal1", kStatWorkFolder), Shown({"1", "2"}));
    EXPECT_EQ(Texts("sta_cal2", kStatWorkFolder), Shown({"10", "20", "30"}));
    EXPECT_EQ(Texts("sta_cal3", kStatWorkFolder), Shown({"1", "1", "1", "2", "2", "2"}));
    EXPECT_EQ(Texts("sta_cal4", kStatWorkFolder), Shown({"1", "2", "3", "1", "2", "3"}));
    EXPECT_EQ(Texts("sta_cal5", kStatWorkFolder), Shown({"1", "2", "3", "4", "5", "6"}));

    MakeList("fa", Reals({"2", "1", "2", "1", "1"}));
    MakeList("fb", Reals({"30", "10", "10", "20", "30"}));
    MakeList("y", Reals({"6", "1", "4", "2", "3"}));
    EXPECT_EQ(StatAnova2Levels(data, names), kStatCalcError);
    EXPECT_TRUE(NoWorkLeft());
    MakeList("fa", Reals({"1", "1", "1", "1", "1"}));
    EXPECT_EQ(StatAnova2Levels(data, names), kStatCalcError);
    MakeList("fa", Reals({"1", "1"}));
    EXPECT_EQ(StatAnova2Levels(data, names), kStatBadCount);
    EXPECT_TRUE(NoWorkLeft());
}

TEST_F(StatAnovaTest, FTestBounds) {
    StatTwoSampleFTestArgs r;
    r.sx1In = N("0");
    r.sx2In = N("2");
    r.n1In = N("5");
    r.n2In = N("7");
    ASSERT_EQ(StatTwoSampleFTest(kStatValueForm, r), 0);
    EXPECT_TRUE(Same(r.f, N("0")));
    EXPECT_TRUE(Same(r.p, N("0")));
    r.sx1In = N("2");
    r.sx2In = N("0");
    EXPECT_EQ(StatTwoSampleFTest(kStatValueForm, r), kStatCalcError);
    // Equal deviations: F = 1 and the doubled tail is capped at 1.
    r.sx2In = N("2");
    r.n2In = N("5");
    ASSERT_EQ(StatTwoSampleFTest(kStatValueForm, r), 0);
    EXPECT_TRUE(Same(r.f, N("1")));
    EXPECT_LE(ToDouble(r.p), 1);
    EXPECT_NEAR(ToDouble(r.p), 1, 1e-12);
    r.n1In = N("3000000");
    EXPECT_EQ(StatTwoSampleFTest(kStatValueForm, r), kStatCalcError);
    r.n1In = N("1.5");
    EXPECT_EQ(StatTwoSampleFTest(kStatValueForm, r), kStatCalcError);
    // The value form writes F and p only.
    r.n1In = N("5");
    r.sx1In = N("3");
    r.xbar1 = r.n1 = N("7");
    r.condition = kTestUpperTail;
    ASSERT_EQ(StatTwoSampleFTest(kStatValueForm, r), 0);
    EXPECT_TRUE(Same(r.xbar1, N("7")));
    EXPECT_TRUE(Same(r.n1, N("7")));
    EXPECT_TRUE(Same(r.f, N("2.25")));
}

TEST_F(StatAnovaTest, OneWayLevelsMatchByExactValue) {
    MakeList("lv", Reals({"1", "2", "1.0", "2", "1", "2"}));
    MakeList("y", Reals({"3", "5", "4", "6", "5", "7"}));
    StatOneWayANOVAArgs r = OneWay();
    ASSERT_EQ(StatOneWayANOVA(0, r), 0);
    EXPECT_TRUE(Same(r.a.df, N("1")));
    EXPECT_TRUE(Same(r.a.ss, N("6")));  // means 4 and 6 about 5, three each
    EXPECT_TRUE(Same(r.err.df, N("4")));
    EXPECT_TRUE(Same(r.err.ss, N("4")));
    EXPECT_TRUE(Same(r.a.f, N("6")));
    MakeList("lv", Reals({"1", "2", "1.0000000000001", "2", "1", "2"}));
    ASSERT_EQ(StatOneWayANOVA(0, r), 0);
    EXPECT_TRUE(Same(r.a.df, N("2")));
    EXPECT_TRUE(NoWorkLeft());
}

TEST_F(StatAnovaTest, OneWayFailures) {
    struct Case {
        const char* what;
        std::vector<const char*> levels;
        std::vector<const char*> values;
        int code;
    };
    const Case cases[] = {
        {"all values equal", {"1", "2", "1", "2"}, {"5", "5", "5", "5"}, kStatCalcError},
        {"one observation per level", {"1", "2", "3"}, {"5", "6", "8"}, kStatCalcError},
        {"a single observation", {"1"}, {"5"}, kStatCalcError},
        {"lengths differ", {"1", "2", "1"}, {"5", "6"}, kStatBadCount},
        {"both empty", {}, {}, kStatMemory},
    };
    for (const Case& c : cases) {
        MakeList("lv", Reals(c.levels));
        MakeList("y", Reals(c.values));
        StatOneWayANOVAArgs r = OneWay();
        EXPECT_EQ(StatOneWayANOVA(0, r), c.code) << c.what;
        EXPECT_TRUE(NoWorkLeft()) << c.what;
    }
    // Equal level means with scatter: F = 0 and p = 1.
    MakeList("lv", Reals({"1", "1", "2", "2"}));
    MakeList("y", Reals({"4", "6", "3", "7"}));
    StatOneWayANOVAArgs r = OneWay();
    ASSERT_EQ(StatOneWayANOVA(0, r), 0);
    EXPECT_TRUE(Same(r.a.f, N("0")));
    EXPECT_TRUE(Same(r.a.p, N("1")));
}

TEST_F(StatAnovaTest, TwoWayWithoutRepetitionUsesTheInteractionAsError) {
    MakeList("fa", Reals({"1", "1", "1", "2", "2", "2"}));
    MakeList("fb", Reals({"1", "2", "3", "1", "2", "3"}));
    MakeList("y", Reals({"4", "6", "8", "5", "8", "8"}));
    StatTwoWayANOVAArgs r = TwoWay();
    ASSERT_EQ(StatTwoWayANOVA(0, r), 0);
    EXPECT_EQ(r.noRepetition, 1);
    EXPECT_TRUE(Same(r.err.df, N("2")));
    // Row means 6 and 7, column means 4.5, 7, 8 about 6.5.
    EXPECT_NEAR(ToDouble(r.a.ss), 1.5, 1e-12);
    EXPECT_NEAR(ToDouble(r.b.ss), 13, 1e-12);
    EXPECT_NEAR(ToDouble(r.err.ss), 1, 1e-12);
    for (const BcdReal* f : {&r.ab.df, &r.ab.ss, &r.ab.ms, &r.ab.f, &r.ab.p})
        EXPECT_TRUE(Same(*f, N("0")));
    EXPECT_TRUE(NoWorkLeft());
}

// Moving every observation by the same amount changes no sum of squares,
// however many digits the amount takes.
TEST_F(StatAnovaTest, TwoWaySumsIgnoreAnOffsetOfTheData) {
    MakeList("fa", Reals({"1", "1", "1", "2", "2", "2", "1", "2", "2"}));
    MakeList("fb", Reals({"1", "2", "3", "1", "2", "3", "1", "3", "3"}));
    MakeList("y", Reals({"4", "6", "8", "5", "8", "8", "5", "7.5", "9"}));
    StatTwoWayANOVAArgs near = TwoWay();
    ASSERT_EQ(StatTwoWayANOVA(0, near), 0);
    MakeList("y", Reals({"1000000000004", "1000000000006", "1000000000008", "1000000000005",
                         "1000000000008", "1000000000008", "1000000000005", "1000000000007.5",
                         "1000000000009"}));
    StatTwoWayANOVAArgs far = TwoWay();
    ASSERT_EQ(StatTwoWayANOVA(0, far), 0);
    for (const auto& [a, b] : {std::pair{&near.a.ss, &far.a.ss}, std::pair{&near.b.ss, &far.b.ss},
                               std::pair{&near.ab.ss, &far.ab.ss},
                               std::pair{&near.err.ss, &far.err.ss}})
        EXPECT_NEAR(ToDouble(*b), ToDouble(*a), 1e-12 * ToDouble(*a) + 1e-14);
}

TEST_F(StatAnovaTest, TwoWayNeedsEveryCell) {
    MakeList("fa", Reals({"1", "1", "1", "2", "2", "1"}));
    MakeList("fb", Reals({"1", "2", "3", "1", "2", "1"}));
    MakeList("y", Reals({"4", "6", "8", "5", "8", "8"}));
    StatTwoWayANOVAArgs r = TwoWay();
    EXPECT_EQ(StatTwoWayANOVA(0, r), kStatCalcError);
    EXPECT_TRUE(NoWorkLeft());
    MakeList("y", Reals({"4", "6"}));
    EXPECT_EQ(StatTwoWayANOVA(0, r), kStatBadCount);
    EXPECT_TRUE(NoWorkLeft());
}

// A break at any point of a procedure ends it with 1 and leaves no work
// variable.
TEST_F(StatAnovaTest, BreakEndsEveryProcedureCleanly) {
    MakeList("fa", Reals({"1", "2", "1", "2", "1", "2", "2", "1"}));
    MakeList("fb", Reals({"1", "1", "2", "2", "1", "1", "2", "2"}));
    MakeList("y", Reals({"3", "5", "4", "6", "5", "7", "2", "2"}));
    MakeList("lv", Reals({"1", "2", "1", "2", "1", "2", "3", "3"}));
    const struct {
        const char* what;
        int (*run)();
    } procedures[] = {
        {"one-way",
         [] {
             StatOneWayANOVAArgs r = OneWay();
             return StatOneWayANOVA(0, r);
         }},
        {"two-way",
         [] {
             StatTwoWayANOVAArgs r = TwoWay();
             return StatTwoWayANOVA(0, r);
         }},
        {"t test",
         [] {
             StatTwoSampleTTestArgs r;
             r.list1 = Ref("y");
             r.list2 = Ref("lv");
             return StatTwoSampleTTest(kStatDataForm, r);
         }},
        {"regression t test",
         [] {
             StatLinRegTTestArgs r;
             r.xList = Ref("lv");
             r.yList = Ref("y");
             return StatLinRegTTest(kStatDataForm, r);
         }},
        {"t interval",
         [] {
             StatOneSampleTIntArgs r;
             r.level = N("0.9");
             r.list = Ref("y");
             return StatOneSampleTInt(kStatDataForm, r);
         }},
        {"F test",
         [] {
             StatTwoSampleFTestArgs r;
             r.list1 = Ref("y");
             r.list2 = Ref("lv");
             return StatTwoSampleFTest(kStatDataForm, r);
         }},
    };
    for (const auto& p : procedures) {
        HeadlessHost counter;
        UseHost(counter);
        ASSERT_EQ(p.run(), 0) << p.what;
        const int polls = static_cast<int>(counter.PollCount());
        ASSERT_GT(polls, 3) << p.what;
        for (int at : {1, polls / 3, 2 * polls / 3, polls}) {
            HeadlessHost breaking;
            for (int k = 1; k < at; ++k) breaking.QueueBreak(0);
            breaking.QueueBreak(1);
            UseHost(breaking);
            EXPECT_EQ(p.run(), kStatBreak) << p.what << " at poll " << at;
            EXPECT_TRUE(NoWorkLeft()) << p.what << " at poll " << at;
        }
        UseHost(host);
    }
}

}  // namespace
}  // namespace tl::test
