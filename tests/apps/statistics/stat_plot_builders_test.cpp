// The StatGraph builders on work lists: points with frequencies, histogram
// bars, box figures with outliers, the normal density and regression curves.
#include "apps/statistics/stat_plot_builders.h"

#include <gtest/gtest.h>

#include "algebra/text/txt_tokenize.h"
#include "apps/graph/summary_compute.h"
#include "stat_graph_fixture.h"

namespace tl {
namespace {

std::string GrfTokensOf(const std::string& typed) {
    std::vector<char> out(typed.size() * 2 + 16);
    int length = 0, position = 0;
    TxtToTokens(typed.c_str(), out.data(), &length, &position);
    return std::string(out.data(), std::size_t(length));
}

class StatPlotBuildersTest : public StatGraphFixture {
protected:
    // Work lists of index 1 in "@APLWORK".
    static StatGraphSetting Work(const std::vector<std::string>& x,
                                 const std::vector<std::string>& y = {},
                                 const std::vector<std::string>& f = {}) {
        StatGraphSetting w;
        for (char* folder : {w.xFolder, w.yFolder, w.freqFolder}) std::snprintf(folder, 9, "@APLWORK");
        StatGraphWorkListNames(1, w.xName, w.yName, w.freqName, !f.empty());
        MakeList("@APLWORK", w.xName, x);
        if (!y.empty()) MakeList("@APLWORK", w.yName, y);
        if (!f.empty()) MakeList("@APLWORK", w.freqName, f);
        return w;
    }
    static StatGraphSetting Setting(int type) {
        StatGraphSetting s;
        s.on = 1;
        s.type = type;
        s.mark = 2;
        return s;
    }
    static void Interval(const char* start, const char* step) {
        StatWriteResultVar(StatResultCode(StatResult::kHStart), Real(start));
        StatWriteResultVar(StatResultCode(StatResult::kHStep), Real(step));
    }
    int Build(int type, const StatGraphSetting& work, StatPlotRecord& r, int index = 1) {
        int bars = -1;
        const int code = StatBuildPlotData(index, Setting(type), r, true, work, bars, nullptr);
        barCount = bars;
        return code;
    }
    int barCount = 0;
};

TEST_F(StatPlotBuildersTest, ScatterMovesEqualListsAndDropsZeroFrequencies) {
    StatPlotRecord r;
    ASSERT_EQ(Build(kStatGraphScatter, Work({"1", "2"}, {"3", "4"}), r), 0);
    EXPECT_EQ(ListText(r.xList.folder, r.xList.name), "1,2");
    EXPECT_EQ(ListText(r.yList.folder, r.yList.name), "3,4");
    EXPECT_EQ(ListText("@APLWORK", "sta_WKX1"), "missing");
    EXPECT_EQ(r.mark, 2);

    ASSERT_EQ(Build(kStatGraphScatter, Work({"1", "2", "3"}, {"4", "5", "6"}, {"1", "0", "2"}), r), 0);
    EXPECT_EQ(ListText(r.xList.folder, r.xList.name), "1,3");
    EXPECT_EQ(ListText(r.yList.folder, r.yList.name), "4,6");

    // The shorter list counts.
    ASSERT_EQ(Build(kStatGraphXyLine, Work({"1", "2", "3"}, {"4", "5"}), r), 0);
    EXPECT_EQ(ListText(r.xList.folder, r.xList.name), "1,2");

    EXPECT_EQ(Build(kStatGraphScatter, Work({"1", "2"}, {"3", "4"}, {"0", "0"}), r), 53);
    EXPECT_EQ(Build(kStatGraphScatter, Work({"1", "2"}, {"3", "4"}, {"1", "-1"}), r), 16);
}

TEST_F(StatPlotBuildersTest, HistogramBarsRunUntilAStartReachesTheMaximum) {
    Interval("0", "1");
    StatPlotRecord r;
    ASSERT_EQ(Build(kStatGraphHistogram, Work({"1", "2", "3"}), r), 0);
    EXPECT_EQ(barCount, 4);
    EXPECT_EQ(ListText(r.xList.folder, r.xList.name), "0,1,2,3");
    EXPECT_EQ(ListText(r.yList.folder, r.yList.name), "0,1,1,1");
    EXPECT_EQ(Text(r.halfBarWidth), "0.5");
    EXPECT_EQ(r.mark, 1);

    // A value on an upper edge counts in the next bar; frequencies weight.
    StatDeleteGraphLists();
    StatDeletePlotResultVars();
    Interval("0", "2");
    ASSERT_EQ(Build(kStatGraphBroken, Work({"2", "3", "4"}, {}, {"2", "1", "5"}), r), 0);
    EXPECT_EQ(ListText(r.yList.folder, r.yList.name), "0,3,5");

    StatDeletePlotResultVars();
    Interval("0", "0.01");
    EXPECT_EQ(Build(kStatGraphHistogram, Work({"0", "2"}), r), 51);
    EXPECT_EQ(barCount, 0);

    StatDeletePlotResultVars();
    EXPECT_EQ(Build(kStatGraphHistogram, Work({"1", "2"}, {}, {"1"}), r), 9);
}

TEST_F(StatPlotBuildersTest, HistogramOfAHundredAndFiftyFiveBarsIsTheMost) {
    Interval("0", "1");
    StatPlotRecord r;
    ASSERT_EQ(Build(kStatGraphHistogram, Work({"0", "154"}), r), 0);
    EXPECT_EQ(barCount, 155);
    StatDeletePlotResultVars();
    EXPECT_EQ(Build(kStatGraphHistogram, Work({"0", "155"}), r), 51);
}

TEST_F(StatPlotBuildersTest, OutliersAreStoredOnceInOrder) {
    StatPlotListName list;
    list.Set("main", "out");
    std::int32_t counter = 0;
    for (const char* v : {"5", "2", "5", "9", "2"}) ASSERT_EQ(StatInsertOutlier(list, Real(v), counter), 0);
    EXPECT_EQ(counter, 3);
    EXPECT_EQ(ListText("main", "out"), "2,5,9");
}

TEST_F(StatPlotBuildersTest, ModBoxWithOutliersOnBothSides) {
    StatPlotRecord r;
    ASSERT_EQ(Build(kStatGraphModBox,
                    Work({"-40", "-30", "-30", "1", "2", "3", "4", "5", "6", "7", "8", "9",
                         "10", "11", "50", "60"}),
                    r),
              0);
    EXPECT_EQ(r.lowFlag, 1);
    EXPECT_EQ(r.highFlag, 1);
    EXPECT_EQ(StatListLength(r.xList.folder, r.xList.name), 7);
    EXPECT_EQ(r.lowCount, 1);   // -30 once; the minimum is not stored
    EXPECT_EQ(r.highCount, 1);  // 50
    EXPECT_EQ(ListText(r.yList.folder, r.yList.name), "-30,50");
    BcdReal v{};
    ASSERT_TRUE(r.ReadBoxHigh(v, true));
    EXPECT_EQ(Text(v), "60");
    ASSERT_TRUE(r.ReadBoxHigh(v, false));
    EXPECT_EQ(Text(v), "11");
    ASSERT_TRUE(r.ReadBoxLow(v, true));
    EXPECT_EQ(Text(v), "-40");

    // Only the maximum lies above the upper fence: the flag is set, but no
    // high outlier is stored.
    StatDeleteGraphLists();
    ASSERT_EQ(Build(kStatGraphModBox, Work({"1", "2", "3", "4", "5", "6", "7", "8", "60"}), r), 0);
    EXPECT_EQ(r.highFlag, 1);
    EXPECT_EQ(r.highCount, 0);
    EXPECT_EQ(StatListLength(r.xList.folder, r.xList.name), 6);

    StatDeleteGraphLists();
    ASSERT_EQ(Build(kStatGraphMedBox, Work({"1", "2", "3", "4", "5", "100"}), r), 0);
    EXPECT_EQ(StatListLength(r.xList.folder, r.xList.name), 5);
    ASSERT_TRUE(r.ReadBoxHigh(v, true));
    EXPECT_EQ(Text(v), "100");
}

TEST_F(StatPlotBuildersTest, NormalDensityFormulaAndPeak) {
    StatPlotRecord r;
    ASSERT_EQ(Build(kStatGraphNDist, Work({"1", "3"}), r), 0);
    EXPECT_EQ(r.formula,
              "(1/(\xEE\x50(2*\xEE\x04)*1))*(\xEE\x02^(-(((x-2)^2)/(2*1^2))))");
    BcdReal peak{};
    ASSERT_TRUE(r.ReadX(1, peak));
    EXPECT_EQ(Text(peak).substr(0, 8), "0.398942");
    // The graph evaluates the formula: its value at the mean is the peak.
    int code = -1;
    const BcdReal atMean = GrfEvalTextAt(GrfTokensOf(r.formula), Real("2"), &code);
    EXPECT_EQ(code, 0);
    EXPECT_EQ(Text(atMean).substr(0, 8), "0.398942");
    EXPECT_EQ(Build(kStatGraphNDist, Work({"4", "4"}), r), 53);
}

TEST_F(StatPlotBuildersTest, RegressionCurvesFollowTheLinearForm) {
    StatPlotRecord r;
    const auto data = [] { return Work({"1", "2", "3", "4"}, {"7", "9", "11", "13"}); };
    ASSERT_EQ(Build(kStatGraphLinearR, data(), r), 0);
    EXPECT_EQ(r.formula, "2*x+5");
    EXPECT_STREQ(r.xList.name, "sta_WKX1");
    OsSetSetupFlag(kFlagRegression, 1);
    ASSERT_EQ(Build(kStatGraphLinearR, data(), r), 0);
    EXPECT_EQ(r.formula, "5+2*x");
    OsSetSetupFlag(kFlagRegression, 0);
    ASSERT_EQ(Build(kStatGraphQuadR, Work({"0", "1", "2", "3"}, {"1", "0", "3", "10"}), r), 0);
    EXPECT_EQ(r.formula, "2*x^2+-3*x+1");

    // Previous Reg reads the stored coefficients of its own kind only.
    ASSERT_TRUE(StatWriteCalcState(5, 0));
    for (StatResult c : {StatResult::kACoef, StatResult::kBCoef, StatResult::kCCoef})
        ASSERT_TRUE(StatWriteResultVar(StatResultCode(c), Real("1")));
    EXPECT_EQ(Build(kStatGraphLinearR, data(), r, 0), 33);
    ASSERT_EQ(Build(kStatGraphQuadR, data(), r, 0), 0);
    EXPECT_EQ(r.formula, "1*x^2+1*x+1");

    EXPECT_EQ(Build(30, data(), r), 22);
}

}  // namespace
}  // namespace tl
