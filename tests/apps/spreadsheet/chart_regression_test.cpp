// Chart regressions: the quintic's own fit against certified and numpy
// coefficients, the statistics models' skips, minimums and formulas in shown
// and stored units, and the work lists that no run leaves behind.
#include <fstream>

#include "apps/spreadsheet/chart/chart_adapters.h"
#include "apps/spreadsheet/chart/chart_regression.h"
#include "base/mcs_list.h"
#include "base/setup_flags.h"
#include "chart_fixture.h"
#include "stats/stat_calc_setup.h"
#include "stats/stat_sys_vars.h"
#include "support/break_after_host.h"

namespace tl::test {
namespace {

class ChartRegressionTest : public ChartTest {
protected:
    static bool ListExists(const char* name) {
        std::uint32_t size = 0;
        McsAddr data{};
        McsAddr record{};
        int count = 0;
        return OsGetListCount("system", name, &size, &data, &record, &count) == 0;
    }
    static bool NoWorkLists() {
        return !ListExists(kChartXList) && !ListExists(kChartYList) && !ListExists(kChartFreqList);
    }
    static double At(const ExprRef& f, double x) {
        ExprRef copy = f;
        const ExprRef name = ExprRef::ExprRefFromString("x", 0);
        char text[64];
        std::snprintf(text, sizeof text, "%.15g", x);
        return Dbl(BcdValue(copy.NumericAtNoCode(name, Num(text).Real(), 1)));
    }
    static double Coef(std::uint16_t code) {
        BcdReal r{};
        EXPECT_TRUE(StatReadResultVar(code, r));
        return Dbl(BcdValue(r));
    }
    // x and y of a sheet as the chart view pairs them: x from column A, y
    // the series range over column B.
    ChartDataRef SheetPair(bool xSeries) {
        auto* cells = new ScaledCellSeries(Source(1, 1, rows, 2));
        ChartDataRef all(cells);
        cells->SetXSeries(xSeries);
        all->Rescale();
        return ChartDataRef(new ChartPairList(ChartDataRef(new SeriesRangeData(all, 0, 0)),
                                              ChartDataRef(new SeriesRangeData(all, 1, 1))));
    }

    int rows = 0;
};

struct QuinticCase {
    std::string name;
    std::vector<std::string> x, y;
    std::vector<double> coef;
};

std::vector<QuinticCase> ReadQuinticCases() {
    std::ifstream in(TL_TEST_DATA_DIR "/chart_quintic_cases.txt");
    std::vector<QuinticCase> out;
    QuinticCase c;
    int n = 0;
    while (in >> c.name >> n) {
        c.x.resize(static_cast<std::size_t>(n));
        c.y.resize(static_cast<std::size_t>(n));
        for (int i = 0; i < n; ++i) in >> c.x[static_cast<std::size_t>(i)] >> c.y[static_cast<std::size_t>(i)];
        c.coef.resize(6);
        for (double& v : c.coef) in >> v;
        out.push_back(c);
    }
    return out;
}

TEST_F(ChartRegressionTest, TheQuinticMatchesCertifiedAndNumpyCoefficients) {
    const std::vector<QuinticCase> cases = ReadQuinticCases();
    ASSERT_EQ(cases.size(), 2u);
    ASSERT_TRUE(StatWriteResultVar(0xE486, Num("42").Real()));
    for (const QuinticCase& c : cases) {
        std::vector<const char*> xs, ys;
        for (const std::string& v : c.x) xs.push_back(v.c_str());
        for (const std::string& v : c.y) ys.push_back(v.c_str());
        const std::unique_ptr<ChartRegression> model = MakeChartRegression(kChartRegQuintic, MakeTable({xs, ys}));
        EXPECT_EQ(model->KindCode(), 5);
        BcdValue coef[6];
        ASSERT_TRUE(model->FitPolynomialOwn(coef)) << c.name;
        // Wampler1's normal equations in raw x are close to singular; the
        // certified values still come back within 1E-6.
        const double tolerance = 1e-6;
        for (int k = 0; k < 6; ++k)
            EXPECT_NEAR(Dbl(coef[k]), c.coef[static_cast<std::size_t>(k)], tolerance * (1 + std::fabs(c.coef[static_cast<std::size_t>(k)])))
                << c.name << " c" << k;
        ExprRef display, stored;
        ASSERT_TRUE(model->Fit(display, stored, false));
        EXPECT_NEAR(At(display, 2), At(stored, 2), 1e-9 * std::fabs(At(stored, 2)));
    }
    // No statistics run: the result variables are as they were.
    EXPECT_DOUBLE_EQ(Coef(0xE486), 42.0);
    EXPECT_TRUE(NoWorkLists());
}

TEST_F(ChartRegressionTest, QuinticCoefficientsBelowTheFloorBecomeZero) {
    const char* tiny = "0.0000000000000000000000000000001";  // 1E-31
    const std::unique_ptr<ChartRegression> model = MakeChartRegression(
        kChartRegQuintic, MakeTable({{"0", "1", "2", "3", "4", "5", "6"}, {tiny, tiny, tiny, tiny, tiny, tiny, tiny}}));
    BcdValue coef[6];
    ASSERT_TRUE(model->FitPolynomialOwn(coef));
    for (int k = 0; k < 6; ++k) EXPECT_TRUE(coef[k].Real().exp == 0 && (coef[k].Real().b[0] & 0xF) == 0) << k;
}

TEST_F(ChartRegressionTest, AQuinticNeedsEveryPointWithBothValues) {
    const std::unique_ptr<ChartRegression> model = MakeChartRegression(
        kChartRegQuintic, MakeTable({{"0", "1", "2", "3", "4", "5", "6"}, {"1", "2", "", "4", "5", "6", "7"}}));
    EXPECT_TRUE(model->HasEnoughData());
    BcdValue coef[6];
    EXPECT_FALSE(model->FitPolynomialOwn(coef));
}

TEST_F(ChartRegressionTest, SkipsAndMinimumsDecideWhetherThereIsEnoughData) {
    struct Case {
        int type;
        std::vector<const char*> x, y;
        int usable, check;
    };
    const Case cases[] = {
        {kChartRegExp, {"1", "2", "3", "4"}, {"1", "0", "-2", "5"}, 2, 2},
        {kChartRegAbExp, {"1", "2", "3"}, {"1", "2", "3"}, 3, 0},
        {kChartRegPower, {"0", "2", "3"}, {"1", "2", "3"}, 2, 2},
        {kChartRegMedMed, {"1", "2"}, {"1", "2"}, 2, 1},
        {kChartRegMedMed, {"1", "2", "3"}, {"1", "2", "4"}, 3, 0},
        {kChartRegSin, {"1", "2", "3"}, {"1", "2", "1"}, 3, 1},
        {kChartRegLogistic, {"1", "2"}, {"1", "2"}, 2, 1},
        {kChartRegLinear, {"1", "2", ""}, {"1", "", "3"}, 1, 1},
        {kChartRegQuad, {"1", "2", "3"}, {"1", "4", "9"}, 3, 0},
    };
    for (const Case& c : cases) {
        const std::unique_ptr<ChartRegression> model = MakeChartRegression(c.type, MakeTable({c.x, c.y}));
        EXPECT_EQ(model->CountUsable(), c.usable) << c.type;
        EXPECT_EQ(model->CheckData(), c.check) << c.type;
    }
}

TEST_F(ChartRegressionTest, TheLinearFormFollowsTheSetupFlag) {
    const ChartDataRef data = MakeTable({{"1", "2", "3", "4"}, {"3", "5", "7", "9"}});
    for (int flag : {0, 1}) {
        OsSetSetupFlag(kFlagRegression, static_cast<std::uint8_t>(flag));
        const std::unique_ptr<ChartRegression> model = MakeChartRegression(kChartRegLinear, data);
        ExprRef display, stored;
        ASSERT_TRUE(model->Fit(display, stored, false)) << flag;
        // a is the slope in the x a + b form and the intercept in a + b x.
        EXPECT_NEAR(Coef(0xE486), flag == 1 ? 1.0 : 2.0, 1e-9);
        EXPECT_NEAR(At(stored, 10), 21.0, 1e-9);
        EXPECT_NEAR(At(display, 0), 1.0, 1e-9);
        EXPECT_EQ(ChartShownStatKind(kStatKindLinear), flag == 1 ? kStatKindLinearAB : kStatKindLinear);
        EXPECT_TRUE(NoWorkLists());
    }
}

TEST_F(ChartRegressionTest, AYShiftScalesOnlyTheExponentialsFactor) {
    rows = 4;
    Column(1, {"0.001", "0.002", "0.003", "0.004"});
    Column(2, {"0.0001", "0.0002", "0.0004", "0.0008"});
    const ChartDataRef pair = SheetPair(true);
    const std::unique_ptr<ChartRegression> model = MakeChartRegression(kChartRegExp, pair);
    ASSERT_EQ(pair->XShift(), 0);
    ASSERT_EQ(model->DisplayExponentY(), 3);
    ExprRef display, stored;
    ASSERT_TRUE(model->Fit(display, stored, false));
    EXPECT_NEAR(At(display, 0.003) / At(stored, 0.003), 1000.0, 1e-6);
    EXPECT_NEAR(At(display, 0.003) / At(display, 0.002), 2.0, 1e-9);  // b as fitted
    EXPECT_NEAR(At(stored, 0.004), 0.0008, 1e-12);
    EXPECT_EQ(model->DataColumn(), 1);
    EXPECT_TRUE(NoWorkLists());
}

TEST_F(ChartRegressionTest, ADisplayFormulaTakesShownXAndGivesShownY) {
    rows = 4;
    Column(1, {"1000000", "2000000", "3000000", "4000000"});
    Column(2, {"2000001", "4000001", "6000001", "8000001"});
    const ChartDataRef pair = SheetPair(true);
    ASSERT_EQ(pair->XShift(), -6);
    for (int type : {kChartRegLinear, kChartRegMedMed, kChartRegQuad, kChartRegQuintic}) {
        const std::unique_ptr<ChartRegression> model = MakeChartRegression(type, pair);
        ASSERT_EQ(model->DisplayExponentY(), -6);
        ExprRef display, stored;
        ASSERT_TRUE(model->Fit(display, stored, false)) << type;
        for (int i = 0; i < 4; ++i) {
            const double shownX = Dbl(pair->Value(i, 0));
            EXPECT_NEAR(At(display, shownX), Dbl(pair->Value(i, 1)), 1e-6) << type << " at " << shownX;
            EXPECT_NEAR(At(stored, 1000000.0 * (i + 1)), 2000000.0 * (i + 1) + 1, 1e-3) << type;
        }
    }
}

TEST_F(ChartRegressionTest, BinCentresPairWithHistogramCounts) {
    auto* hist = new HistogramData(MakeTable({{"1", "2", "2", "3", "3", "3"}}));
    ChartDataRef counts(hist);
    const BcdValue half = BcdValDivByInt(hist->BinWidth(), 2);
    const ChartDataRef centres(new ChartStepSeries(counts->PointCount(), hist->BinStart() + half, hist->BinWidth()));
    EXPECT_DOUBLE_EQ(Dbl(centres->Value(2, 0)), 3.0);
    const std::unique_ptr<ChartRegression> model =
        MakeChartRegression(kChartRegLinear, ChartDataRef(new ChartPairList(centres, counts)));
    ExprRef display, stored;
    ASSERT_TRUE(model->Fit(display, stored, false));
    EXPECT_NEAR(At(display, 4), 4.0, 1e-9);  // counts 1, 2, 3 at 1, 2, 3
    EXPECT_EQ(model->DataColumn(), 0);       // not a series range
}

TEST_F(ChartRegressionTest, NoRunLeavesItsWorkListsBehind) {
    // A point with x but no y after the first written one fails the run.
    const std::unique_ptr<ChartRegression> broken =
        MakeChartRegression(kChartRegLinear, MakeTable({{"1", "2", "3", "4"}, {"1", "2", "", "4"}}));
    ExprRef display, stored;
    EXPECT_FALSE(broken->Fit(display, stored, false));
    EXPECT_TRUE(stored.IsEmpty());
    EXPECT_TRUE(NoWorkLists());

    // A break while the lists are filled.
    BreakAfterHost breaker(2);
    HostSetCurrent(&breaker);
    const std::unique_ptr<ChartRegression> model =
        MakeChartRegression(kChartRegLinear, MakeTable({{"1", "2", "3", "4"}, {"1", "2", "3", "4"}}));
    EXPECT_FALSE(model->Fit(display, stored, false));
    HostSetCurrent(&host);
    EXPECT_TRUE(NoWorkLists());

    // A statistics run that fails (the logistic fit of a flat line).
    const std::unique_ptr<ChartRegression> flat =
        MakeChartRegression(kChartRegSin, MakeTable({{"1", "2", "3", "4", "5"}, {"1", "1", "1", "1", "1"}}));
    flat->Fit(display, stored, false);
    EXPECT_TRUE(NoWorkLists());
}

}  // namespace
}  // namespace tl::test
