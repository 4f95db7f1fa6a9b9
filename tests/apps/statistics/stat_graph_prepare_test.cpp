// The StatGraph preparation run: settings of "STATSYS" to plot records,
// work lists, the histogram interval, Stat Window Auto and its failures, and
// the records the graph window gets through its statistics services.
#include "apps/statistics/stat_graph_prepare.h"

#include <gtest/gtest.h>

#include "apps/graph/shared/controller/grf_records.h"
#include "apps/graph/shared/controller/grf_stat_data.h"
#include "apps/graph/shared/controller/grf_view.h"
#include "base/mcs_list.h"
#include "stat_graph_fixture.h"

namespace tl {
namespace {

constexpr int kFlagStatWindow = 24;

class StatGraphPrepareTest : public StatGraphFixture {
protected:
    StatGraphPrepareTest() {
        OsSetSetupFlag(kFlagStatWindow, 1);  // manual view unless a test asks
        StatSysWriteFlag(false);
    }
    // Runs the preparation quietly: true with the records, else the code.
    bool Load(int& code) {
        code = -1;
        return StatLoadGraphColumns(records, true, &code, false);
    }
    int On() const {
        int n = 0;
        if (records)
            for (const auto& r : *records) n += r->on;
        return n;
    }
    static bool NoListsLeft() {
        for (int i = 0; i < 10; ++i) {
            StatPlotRecord names;
            StatGraphPlotListNames(i, names);
            char x[9], y[9], f[9];
            StatGraphWorkListNames(i, x, y, f, true);
            for (const char* name : {x, y, f})
                if (StatListLength("@APLWORK", name) >= 0) return false;
            if (StatListLength("system", names.xList.name) >= 0 ||
                StatListLength("system", names.yList.name) >= 0)
                return false;
        }
        return true;
    }
    std::unique_ptr<StatPlotArray> records;
};

TEST_F(StatGraphPrepareTest, NoGraphOnIsAnErrorUnlessGraphFunctionIsSet) {
    int code = 0;
    EXPECT_FALSE(Load(code));
    EXPECT_EQ(code, 50);
    EXPECT_EQ(records, nullptr);
    StatSysWriteFlag(true);
    EXPECT_TRUE(Load(code));
    EXPECT_EQ(code, 0);
    EXPECT_EQ(On(), 0);
}

TEST_F(StatGraphPrepareTest, ScatterIsBuiltFromCopiesAndTheUserListsStay) {
    MakeList("main", "x", {"0", "5", "10"});
    MakeList("main", "y", {"1", "2", "3", "4", "5"});
    Graph(2, kStatGraphScatter, "x", "y");
    OsSetSetupFlag(kFlagStatWindow, 0);
    int code = 0;
    ASSERT_TRUE(Load(code)) << code;
    const StatPlotRecord& r = *(*records)[2];
    EXPECT_EQ(r.on, 1);
    EXPECT_EQ(r.caption, "StatGraph2");
    EXPECT_EQ(ListText(r.xList.folder, r.xList.name), "0,5,10");
    EXPECT_EQ(ListText(r.yList.folder, r.yList.name), "1,2,3");
    EXPECT_EQ(ListText("main", "x"), "0,5,10");
    EXPECT_EQ(ListText("main", "y"), "1,2,3,4,5");
    EXPECT_EQ(ListText("@APLWORK", "sta_WKX2"), "missing");
    // Stat Window Auto: x widened by a tenth, y by a fifth of the data's range.
    EXPECT_EQ(Code(0xE41A), "-1");
    EXPECT_EQ(Code(0xE41B), "11");
    // y from the work list, which kept all five values.
    EXPECT_EQ(Code(0xE41E), "0.2");
    EXPECT_EQ(Code(0xE41F), "5.8");
}

TEST_F(StatGraphPrepareTest, FailuresLeaveNoRecordsAndNoLists) {
    MakeList("main", "x", {"4", "4", "4"});
    MakeList("main", "y", {"1", "2", "3", "4", "5"});
    Graph(1, kStatGraphScatter, "x", "y");
    OsSetSetupFlag(kFlagStatWindow, 0);
    int code = 0;
    EXPECT_FALSE(Load(code));
    EXPECT_EQ(code, 53);
    EXPECT_TRUE(NoListsLeft());

    Graph(1, kStatGraphSinR, "x", "y");
    EXPECT_FALSE(Load(code));
    EXPECT_EQ(code, 9);
    EXPECT_TRUE(NoListsLeft());

    Graph(1, kStatGraphScatter, "nolist", "y");
    EXPECT_FALSE(Load(code));
    EXPECT_EQ(code, 65);
}

TEST_F(StatGraphPrepareTest, ScatterListsOfDifferentLengthsAndAFrequencyOfOne) {
    MakeList("main", "x", {"1", "2", "3", "4", "5"});
    MakeList("main", "y", {"1", "2", "3", "4", "5", "6", "7"});
    Graph(1, kStatGraphScatter, "x", "y", "1");
    int code = 0;
    ASSERT_TRUE(Load(code)) << code;
    const StatPlotRecord& r = *(*records)[1];
    EXPECT_EQ(ListText(r.yList.folder, r.yList.name), "1,2,3,4,5");
}

TEST_F(StatGraphPrepareTest, SettingsOfTheCallerAreBuiltFromRecordOneWithTheirView) {
    MakeList("main", "a", {"2", "4", "6", "12"});
    StatGraphSetting settings[2];
    for (StatGraphSetting& s : settings) {
        s.on = 1;
        s.type = kStatGraphMedBox;
        std::snprintf(s.xFolder, 9, "main");
        std::snprintf(s.xName, 9, "a");
    }
    auto array = StatNewPlotDataArray();
    StatPrepareGraphsFromSettings(settings, *array, false, 2);
    EXPECT_EQ((*array)[0]->on, 0);
    EXPECT_EQ((*array)[1]->on, 1);
    EXPECT_EQ((*array)[2]->on, 1);
    const StatPlotRecord& r = *(*array)[2];
    EXPECT_EQ(ListText(r.xList.folder, r.xList.name), "2,3,5,9,12");
    // The view always fits the data, Stat Window Auto or not.
    EXPECT_EQ(Code(0xE41A), "1");
    EXPECT_EQ(Code(0xE41B), "13");
}

TEST_F(StatGraphPrepareTest, AFailingPreviousRegGraphIsOnlyLeftOut) {
    MakeList("main", "x", {"1", "2", "3"});
    MakeList("main", "y", {"2", "4", "7"});
    Graph(0, kStatGraphLinearR, "x", "y");
    Graph(1, kStatGraphScatter, "x", "y");
    ASSERT_TRUE(StatWriteCalcState(5, 0));  // a QuadR was the last regression
    int code = 0;
    ASSERT_TRUE(Load(code));
    EXPECT_EQ((*records)[0]->on, 0);
    EXPECT_EQ((*records)[1]->on, 1);

    // With a stored line it is drawn, captioned by its formula.
    ASSERT_TRUE(StatWriteCalcState(3, 0));
    ASSERT_TRUE(StatWriteResultVar(StatResultCode(StatResult::kACoef), Real("2")));
    ASSERT_TRUE(StatWriteResultVar(StatResultCode(StatResult::kBCoef), Real("0.5")));
    ASSERT_TRUE(Load(code));
    EXPECT_EQ((*records)[0]->on, 1);
    EXPECT_EQ((*records)[0]->formula, "2*x+0.5");
    EXPECT_EQ((*records)[0]->caption, "y=2\xEE\x92x+0.5");
}

TEST_F(StatGraphPrepareTest, TwoHistogramsShareTheIntervalAndRunToTheLargerMaximum) {
    MakeList("main", "a", {"1", "2", "3"});
    MakeList("main", "b", {"2", "6"});
    Graph(1, kStatGraphHistogram, "a");
    Graph(3, kStatGraphHistogram, "b");
    OsSetSetupFlag(kFlagStatWindow, 0);
    AnswerInterval(GuiButtonId::kOk);
    int code = 0;
    ASSERT_TRUE(Load(code)) << code;
    // HStart is the smaller floor, HStep the smaller default step.
    EXPECT_EQ(Result(StatResult::kHStart), "1");
    EXPECT_EQ(Result(StatResult::kHStep), "0.2222");
    for (int i : {1, 3}) {
        const StatPlotRecord& r = *(*records)[std::size_t(i)];
        BcdReal last{};
        const int n = StatListLength(r.xList.folder, r.xList.name);
        ASSERT_TRUE(r.ReadX(n, last));
        EXPECT_EQ(Text(last), "6.1106") << i;
    }
}

TEST_F(StatGraphPrepareTest, ManualViewStillAsksForTheIntervalWithTheStoredValues) {
    MakeList("main", "a", {"1", "2", "3"});
    Graph(1, kStatGraphHistogram, "a");
    ASSERT_TRUE(StatWriteResultVar(StatResultCode(StatResult::kHStart), Real("0")));
    ASSERT_TRUE(StatWriteResultVar(StatResultCode(StatResult::kHStep), Real("1")));
    AnswerInterval(GuiButtonId::kOk);
    int code = 0;
    ASSERT_TRUE(Load(code)) << code;
    const StatPlotRecord& r = *(*records)[1];
    EXPECT_EQ(ListText(r.yList.folder, r.yList.name), "0,1,1,1");
}

TEST_F(StatGraphPrepareTest, CancelInTheIntervalDialogEndsWithoutAnErrorBox) {
    MakeList("main", "a", {"1", "2", "3"});
    Graph(1, kStatGraphHistogram, "a");
    AnswerInterval(GuiButtonId::kCancel);
    int code = -1;
    EXPECT_FALSE(StatLoadGraphColumns(records, false, &code, false));
    EXPECT_EQ(code, 0);
    EXPECT_EQ(records, nullptr);
    EXPECT_TRUE(boxes.empty());
    EXPECT_TRUE(NoListsLeft());
}

TEST_F(StatGraphPrepareTest, BarsAndBoxesRefuseALogarithmicView) {
    MakeList("main", "a", {"1", "2", "3"});
    Graph(1, kStatGraphMedBox, "a");
    char folder[9] = "system", name[9] = "ViewWind";  // names are keyed by 8 bytes
    ASSERT_EQ(OsCreateList(folder, name, 4, 3, kMcsKindString), 0);
    ASSERT_EQ(GrfSetViewYLog(1), 0);
    int code = 0;
    EXPECT_FALSE(Load(code));
    EXPECT_EQ(code, 51);
    GrfSetViewYLog(0);
}

TEST_F(StatGraphPrepareTest, TheGraphWindowGetsValueRecords) {
    MakeList("main", "x", {"1", "2", "3", "4"});
    MakeList("main", "y", {"7", "9", "11", "13"});
    MakeList("main", "box", {"-40", "-30", "-30", "1", "2", "3", "4", "5", "6", "7", "8", "9",
                             "10", "11", "50", "60"});
    Graph(1, kStatGraphScatter, "x", "y");
    Graph(2, kStatGraphLinearR, "x", "y");
    Graph(3, kStatGraphModBox, "box");
    std::array<StatPlotData, 10> out;
    int error = -1;
    ASSERT_TRUE(GrfGlobals().stats.loadGraphColumns(out, true, error, false));
    EXPECT_EQ(error, 0);
    EXPECT_EQ(out[0].Type, 0);
    EXPECT_EQ(out[1].Type, kStatGraphScatter);
    ASSERT_EQ(out[1].X.size(), 4u);
    EXPECT_EQ(Text(out[1].Y[3]), "13");
    EXPECT_EQ(out[1].Name, "StatGraph1");
    EXPECT_EQ(out[2].Formula, "2*x+5");
    const StatPlotData& box = out[3];
    EXPECT_EQ(box.Type, kStatGraphModBox);
    std::string summary, xs;
    for (const BcdReal& v : box.Summary) summary += Text(v) + " ";
    for (const BcdReal& v : box.X) xs += Text(v) + " ";
    EXPECT_EQ(summary, "-40 1.5 5.5 9.5 60 ");
    // Low points, the two whisker ends, high points.
    EXPECT_EQ(xs, "-40 -30 1 11 50 60 ");
    EXPECT_EQ(box.XCount, 2);
    EXPECT_EQ(box.YCount, 2);
}

}  // namespace
}  // namespace tl
