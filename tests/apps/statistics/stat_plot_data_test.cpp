// StatGraph plot records and their box accessors, the regression formula
// texts, Stat Window Auto and the "Set Interval" dialog.
#include "apps/statistics/stat_plot_data.h"

#include <gtest/gtest.h>

#include "algebra/text/cas_stored_services.h"
#include "apps/statistics/stat_auto_view.h"
#include "apps/statistics/stat_formula_text.h"
#include "base/mcs_vars.h"
#include "gui/gui_edit_line.h"
#include "numbers/bcd_real.h"
#include "numbers/os_real_bytes.h"
#include "stat_graph_fixture.h"
#include "stats/stat_bcd.h"
#include "stats/stat_calc_setup.h"

namespace tl {
namespace {

using StatPlotDataTest = StatGraphFixture;

TEST_F(StatPlotDataTest, ListNamesOverEightBytesAreStoredEmptyNotCut) {
    StatPlotRecord r;
    r.SetXList("main", "abcdefgh");
    EXPECT_STREQ(r.xList.name, "abcdefgh");
    r.SetXList("main", "abcdefghi");
    EXPECT_STREQ(r.xList.name, "");
    EXPECT_STREQ(r.xList.folder, "main");
    r.SetYList("mainfolder", "a");
    EXPECT_STREQ(r.yList.folder, "");
}

TEST_F(StatPlotDataTest, PlotAndWorkListNamesByIndex) {
    StatPlotRecord r;
    StatGraphPlotListNames(0, r);
    EXPECT_STREQ(r.xList.name, "sta_HX0");
    EXPECT_STREQ(r.yList.name, "sta_HY0");
    StatGraphPlotListNames(3, r);
    EXPECT_STREQ(r.xList.folder, "system");
    EXPECT_STREQ(r.xList.name, "\xE4\x68");  // 0xE464 + 4
    EXPECT_STREQ(r.yList.name, "\xE4\x69");
    StatGraphPlotListNames(10, r);
    EXPECT_STREQ(r.xList.name, "\xE4\x68");

    char x[9] = "keep", y[9] = "keep", f[9] = "keep";
    StatGraphWorkListNames(7, x, y, f, true);
    EXPECT_STREQ(x, "sta_WKX7");
    EXPECT_STREQ(f, "sta_WKF7");
    StatGraphWorkListNames(10, x, y, f, false);
    EXPECT_STREQ(x, "sta_WKX7");
    EXPECT_STREQ(f, "");
}

TEST_F(StatPlotDataTest, BoxAccessorsPickTheirElementsByOutlierFlags) {
    StatPlotRecord r;
    StatGraphPlotListNames(1, r);
    // minX, lower whisker, Q1, Med, Q3, upper whisker, maxX.
    MakeList("system", r.xList.name, {"1", "2", "3", "4", "5", "6", "7"});
    MakeList("system", r.yList.name, {"10", "11", "12", "20", "21"});
    r.type = kStatGraphModBox;
    r.lowFlag = r.highFlag = 1;
    r.lowCount = 3;
    r.highCount = 2;
    BcdReal v{};
    ASSERT_TRUE(r.ReadBoxHigh(v, true));
    EXPECT_EQ(Text(v), "7");
    ASSERT_TRUE(r.ReadBoxHigh(v, false));
    EXPECT_EQ(Text(v), "6");
    ASSERT_TRUE(r.ReadBoxQ1(v));
    EXPECT_EQ(Text(v), "3");
    ASSERT_TRUE(r.ReadOutlier(1, v, 1));
    EXPECT_EQ(Text(v), "20");  // y element 4
    EXPECT_FALSE(r.ReadOutlier(3, v, 1));
    EXPECT_FALSE(r.ReadOutlier(0, v, 0));
    EXPECT_EQ(r.BoxPointCount(), 7);

    // Outliers merged with the side's end value, ascending.
    std::string low;
    for (int n = 1; r.ReadLowPoint(n, v, false); ++n) low += Text(v) + " ";
    EXPECT_EQ(low, "1 10 11 12 ");
    EXPECT_EQ(r.GetXCount(), 4);
    EXPECT_EQ(r.GetYCount(), 3);

    // A MedBox has five elements: Q1 is element 2, the high end element 5.
    MakeList("system", r.xList.name, {"1", "3", "4", "5", "7"});
    r.type = kStatGraphMedBox;
    r.lowFlag = r.highFlag = 0;
    ASSERT_TRUE(r.ReadBoxQ1(v));
    EXPECT_EQ(Text(v), "3");
    ASSERT_TRUE(r.ReadBoxHigh(v, true));
    EXPECT_EQ(Text(v), "7");
    ASSERT_TRUE(r.ReadBoxLow(v, false));
    EXPECT_EQ(Text(v), "1");
}

TEST_F(StatPlotDataTest, DeletingGraphListsLeavesNoPlotOrWorkList) {
    StatPlotRecord r;
    StatGraphPlotListNames(0, r);
    MakeList("system", r.xList.name, {"1"});
    StatGraphPlotListNames(9, r);
    MakeList("system", r.yList.name, {"1"});
    MakeList("@APLWORK", "sta_WKF4", {"1"});
    StatDeleteGraphLists();
    EXPECT_EQ(ListText("system", "sta_HX0"), "missing");
    EXPECT_EQ(ListText("system", r.yList.name), "missing");
    EXPECT_EQ(ListText("@APLWORK", "sta_WKF4"), "missing");

    Set(0, [](StatGraphSetting& s) { s.on = 1; });
    MakeList("system", r.xList.name, {"1"});
    StatClearPreviousRegGraph();
    StatGraphSetting s;
    s.Read(0);
    EXPECT_EQ(s.on, 0);
    EXPECT_EQ(ListText("system", r.xList.name), "missing");
}

TEST_F(StatPlotDataTest, RegressionFormulaTexts) {
    struct Case {
        int type;
        int flag51;
        std::vector<const char*> coefs;
        std::string text;
    } cases[] = {
        {kStatGraphQuadR, 0, {"2", "-3", "1"}, "2*x^2+-3*x+1"},
        {kStatGraphLinearR, 1, {"5", "2"}, "5+2*x"},
        {kStatGraphLinearR, 0, {"2", "5"}, "2*x+5"},
        {kStatGraphMedMed, 1, {"2", "5"}, "2*x+5"},
        {kStatGraphLogR, 0, {"1", "2"}, "1+2ln(x)"},
        {kStatGraphExpR, 0, {"3", "0.5"}, "3\xEE\x02^(0.5x)"},
        {kStatGraphLogisticR, 0, {"1", "2", "3"}, "3/(1+1*\xEE\x02^(-2*x))"},
        {kStatGraphBroken, 0, {}, ""},
    };
    for (const Case& c : cases) {
        OsSetSetupFlag(kFlagRegression, std::uint8_t(c.flag51));
        BcdReal coefs[5] = {};
        for (std::size_t i = 0; i < c.coefs.size(); ++i) coefs[i] = Real(c.coefs[i]);
        StatPlotRecord r;
        r.SetFormula("old");
        EXPECT_TRUE(StatRegressionFormulaText(c.type, coefs, r)) << c.type;
        EXPECT_EQ(r.formula, c.text) << c.type;
        EXPECT_EQ(r.formulaLength, std::int32_t(c.text.size()));
    }
    // A coefficient that is not a number leaves no formula.
    BcdReal coefs[5] = {Real("1"), Real("2")};
    BcdMakeError(16, coefs[2]);
    StatPlotRecord r;
    r.SetFormula("old");
    EXPECT_FALSE(StatRegressionFormulaText(kStatGraphQuadR, coefs, r));
    EXPECT_EQ(r.formula, "");
}

TEST_F(StatPlotDataTest, StoredCoefficientsAreReadOnlyForTheirKind) {
    ASSERT_TRUE(StatWriteCalcState(kStatKindQuad, 0));
    for (StatResult c : {StatResult::kACoef, StatResult::kBCoef, StatResult::kCCoef})
        ASSERT_TRUE(StatWriteResultVar(StatResultCode(c), Real("4")));
    BcdReal coefs[5] = {};
    EXPECT_TRUE(StatReadRegressionCoefs(coefs, kStatKindQuad));
    EXPECT_EQ(Text(coefs[2]), "4");
    EXPECT_FALSE(StatReadRegressionCoefs(coefs, kStatKindLinear));
    EXPECT_FALSE(StatReadRegressionCoefs(coefs, kStatKindCubic));  // no dCoef either

    ASSERT_TRUE(StatWriteCalcState(kStatKindLinear, 0));
    EXPECT_TRUE(StatReadRegressionCoefs(coefs, kStatKindLinearAB));
    StatDeleteResultVar(StatResultCode(StatResult::kBCoef));
    EXPECT_FALSE(StatReadRegressionCoefs(coefs, kStatKindLinear));
}

TEST_F(StatPlotDataTest, DefaultHistogramStep) {
    EXPECT_EQ(Text(StatHistogramDefaultStep(Real("0.3"), Real("10"))), "1.1111");
    EXPECT_EQ(Text(StatHistogramDefaultStep(Real("5"), Real("5"))), "1");
    EXPECT_EQ(Text(StatHistogramDefaultStep(Real("-2.5"), Real("6"))), "1");
}

TEST_F(StatPlotDataTest, ViewRangeWritesAndRestoresTheMinimumOnFailure) {
    auto array = StatNewPlotDataArray();
    ASSERT_EQ(StatAutoViewWindow(Real("0"), Real("10"), *array, 1), 0);
    EXPECT_EQ(Code(0xE41A), "-1");
    EXPECT_EQ(Code(0xE41B), "11");
    BcdReal dot{};
    GrfReadCodeNumber(0xE41D, &dot);
    BcdReal expected = Real("12");
    StatBcdDiv(expected, Real("154"));
    EXPECT_EQ(Text(dot), Text(expected));

    EXPECT_EQ(StatAutoViewWindow(Real("3"), Real("3"), *array, 1), 53);
    EXPECT_EQ(StatWriteViewRange(Real("1E998"), Real("2"), true), 84);

    // xmax cannot be written: xmin keeps its old value.
    char name[3] = {};
    OsCodeName(0xE41B, name);
    ASSERT_EQ(McsLockVar("system", name), 0);
    EXPECT_EQ(StatWriteViewRange(Real("-5"), Real("5"), true), 4);
    EXPECT_EQ(Code(0xE41A), "-1");
    McsUnlockVar("system", name);
}

TEST_F(StatPlotDataTest, AutoViewTakesTheYRangeOfBarsAndMovedPointLists) {
    auto array = StatNewPlotDataArray();
    StatPlotRecord& bars = *(*array)[1];
    bars.on = 1;
    bars.type = kStatGraphHistogram;
    StatGraphPlotListNames(1, bars);
    MakeList("system", bars.yList.name, {"0", "3", "5"});
    ASSERT_EQ(StatAutoViewWindow(Real("0"), Real("10"), *array, 10), 0);
    EXPECT_EQ(Code(0xE41E), "-1");
    EXPECT_EQ(Code(0xE41F), "6");

    // A scatter whose y values are all 5, already moved into its plot list.
    bars.on = 0;
    StatPlotRecord& points = *(*array)[2];
    points.on = 1;
    points.type = kStatGraphScatter;
    StatGraphPlotListNames(2, points);
    MakeList("system", points.yList.name, {"5", "5"});
    ASSERT_EQ(StatAutoViewWindow(Real("0"), Real("10"), *array, 10), 0);
    EXPECT_EQ(Code(0xE41E), "-1");
    EXPECT_EQ(Code(0xE41F), "6");
    // Read from its work list, equal values are a range of zero width.
    MakeList("@APLWORK", "sta_WKY2", {"5", "5"});
    EXPECT_EQ(StatAutoViewWindow(Real("0"), Real("10"), *array, 10), 53);
}

class StatIntervalDialogTest : public StatGraphFixture {
protected:
    StatIntervalDialog* Open() {
        auto* d = new StatIntervalDialog(false);
        pm->GuiObject::Add(d, false);
        return d;
    }
};

TEST_F(StatIntervalDialogTest, OpensWithTheStoredValuesElseXminAndOne) {
    ASSERT_TRUE(GrfWriteCodeNumber(0xE41A, Real("-3")) == 0);
    StatDeleteResultVar(StatResultCode(StatResult::kHStart));
    StatDeleteResultVar(StatResultCode(StatResult::kHStep));
    StatIntervalDialog* d = Open();
    EXPECT_STREQ(d->StartLine()->Text(), "-3");
    EXPECT_STREQ(d->StepLine()->Text(), "1");
    ASSERT_TRUE(StatWriteResultVar(StatResultCode(StatResult::kHStart), Real("2")));
    ASSERT_TRUE(StatWriteResultVar(StatResultCode(StatResult::kHStep), Real("0.5")));
    StatIntervalDialog* e = Open();
    EXPECT_STREQ(e->StartLine()->Text(), "2");
    EXPECT_STREQ(e->StepLine()->Text(), "0.5");
}

TEST_F(StatIntervalDialogTest, FieldChecks) {
    StatIntervalDialog* d = Open();
    struct Case {
        int field;
        const char* text;
        int code;
    } cases[] = {
        {1, "", 2}, {2, "0", 51}, {2, "-2", 51}, {1, "2+", 2},
        {1, "\xEE\x50" "(-1)", 17},  // the square root of -1
        {1, "x", 32},                    // no number
        {1, "\xE4\x01", 51},            // infinity
        {1, "-1.5", 0},   {2, "2/4", 0},
    };
    for (const Case& c : cases) {
        (c.field == 1 ? d->StartLine() : d->StepLine())->SetText(c.text);
        EXPECT_EQ(d->CheckField(c.field), c.code) << c.text;
    }
    EXPECT_EQ(Result(StatResult::kHStart), "-1.5");
    EXPECT_EQ(Result(StatResult::kHStep), "0.5");
}

// What the evaluation gave, as the field takes it: an error value or a
// failure with code 0 passes and leaves the variable as it was.
TEST_F(StatIntervalDialogTest, EvaluationOutcomes) {
    ASSERT_TRUE(StatWriteResultVar(StatResultCode(StatResult::kHStart), Real("2")));
    BcdComplex error{}, real{}, nonReal{};
    BcdMakeError(53, error.re);
    real.re = Real("-4");
    nonReal.re = Real("1");
    nonReal.im = Real("1");
    struct Case {
        int result, status;
        BcdComplex number;
        int code;
        const char* hstart;
    } cases[] = {
        {kCasEvalNumber, 0, error, 0, "2"},
        {kCasEvalFailed, 0, real, 0, "2"},
        {kCasEvalFailed, 15, real, 15, "2"},  // the evaluator's code
        {kCasEvalStored, 0, real, 32, "2"},
        {kCasEvalNumber, 0, nonReal, 17, "2"},
        {kCasEvalNumber, 0, real, 0, "-4"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(StatIntervalDialog::CheckValue(1, c.result, c.status, c.number), c.code)
            << c.result << " " << c.status;
        EXPECT_EQ(Result(StatResult::kHStart), c.hstart);
    }
    // A typed text that fails to evaluate gives the evaluator's code.
    StatIntervalDialog* d = Open();
    d->StartLine()->SetText("10^999*10");
    EXPECT_EQ(d->CheckField(1), 15);
    EXPECT_EQ(Result(StatResult::kHStart), "-4");
}

TEST_F(StatIntervalDialogTest, AProgramsCommandEndsItOnlyUnderAProgram) {
    GuiMessage command;
    command.type = 6;
    auto* running = new StatIntervalDialog(true);
    pm->GuiObject::Add(running, false);
    EXPECT_EQ(running->Message(command), StatIntervalDialog::kProgramEnd);
    StatIntervalDialog* typed = Open();
    EXPECT_NE(typed->Message(command), StatIntervalDialog::kProgramEnd);
}

TEST_F(StatIntervalDialogTest, OkWithAStepOfZeroShowsTheErrorAndFocusesTheStep) {
    auto* d = new StatIntervalDialog(false);
    d->StepLine()->SetText("0");
    script.Then([d] { PushPress(d->Find(GuiButtonId::kOk, true)); });
    script.Ticks(2);
    AnswerBox();
    script.Then([this, d] {
        EXPECT_EQ(pm->KeyOwner(), d->StepLine());
        d->StepLine()->SetText("2");
        PushPress(d->Find(GuiButtonId::kOk, true));
    });
    script.Ticks(2);
    EXPECT_EQ(script.RunModal(*d), GuiButtonId::kOk);
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_NE(boxes[0].find("Stat Graph Setting"), std::string::npos) << boxes[0];
    EXPECT_EQ(Result(StatResult::kHStep), "2");
}

}  // namespace
}  // namespace tl
