// Trend figures refit from their model and keep or hide their curve; chart
// function figures draw stored-units functions on the shown scale.
#include "apps/spreadsheet/chart/chart_adapters.h"
#include "apps/spreadsheet/chart/chart_trend_figure.h"
#include "apps/geometry/figures/geo_measure_kinds.h"
#include "chart_fixture.h"

namespace tl::test {
namespace {

using ChartTrendTest = ChartTest;

ChartTrendFigure* NewTrend(int type, const ChartDataRef& data) {
    return new ChartTrendFigure(MakeChartRegression(type, data), false);
}

std::string Name(const GeoFigure& figure) {
    MbString name;
    figure.GetName(name);
    return name.Text() ? name.Text() : "";
}

TEST_F(ChartTrendTest, ATrendWithoutUsablePointsHidesAndComesBack) {
    const ChartDataRef data = MakeTable({{"1", "2", "3"}, {"2", "4", "6"}});
    auto* table = static_cast<ChartTable*>(data.Data());
    ChartTrendFigure* trend = NewTrend(kChartRegLinear, data);
    OsRefHandle keep(trend);
    EXPECT_EQ(trend->ShapeClass(), 101);
    EXPECT_EQ(trend->TypeCode(), 17);
    EXPECT_TRUE(trend->IsDefined());
    EXPECT_TRUE(trend->IsVisible());
    EXPECT_EQ((trend->FlagsB() & kGeoBPenMask) >> kGeoBPenShift, 2);
    const std::string fitted = Name(*trend);
    EXPECT_FALSE(fitted.empty());
    for (int p = 0; p < 3; ++p) table->Clear(p, 1);
    trend->Refit(false);
    EXPECT_FALSE(trend->IsDefined());
    EXPECT_FALSE(trend->IsVisible());
    for (int p = 0; p < 3; ++p) table->SetValue(p, 1, BcdValue::BcdValFromInt(3 * (p + 1)));
    trend->Refit(false);
    EXPECT_TRUE(trend->IsDefined());
    EXPECT_TRUE(trend->IsVisible());
    EXPECT_NE(Name(*trend), fitted);
}

// A trend measured on its chart shows the formula kept in the cells' units,
// rounded as the chart keeps it, not the fitted curve's full digits.
TEST_F(ChartTrendTest, AMeasuredTrendShowsItsStoredFormula) {
    const ChartDataRef data = MakeTable({{"1", "2", "3"}, {"2", "4", "7"}});
    ChartTrendFigure* trend = NewTrend(kChartRegLinear, data);
    OsRefHandle keep(trend);
    const std::string stored = trend->StoredFormulaText().Text();
    ASSERT_NE(stored, Name(*trend));
    GeoMeasureFunction measure(trend);
    MbString shown;
    measure.ValueText(shown, GeoProp::Equation);
    EXPECT_EQ(std::string(shown.Text()), "y=" + stored);
}

TEST_F(ChartTrendTest, AFailedFitKeepsTheExpressionDefinedButNotDrawn) {
    const ChartDataRef data = MakeTable({{"1", "2", "3", "4"}, {"2", "4", "6", "8"}});
    auto* table = static_cast<ChartTable*>(data.Data());
    ChartTrendFigure* trend = NewTrend(kChartRegLinear, data);
    OsRefHandle keep(trend);
    const std::string fitted = Name(*trend);
    const std::string stored = trend->StoredFormulaText().Text();
    // A point with x but no y after the first: the run fails.
    table->Clear(2, 1);
    trend->Refit(false);
    EXPECT_TRUE(trend->IsDefined());
    EXPECT_FALSE(trend->IsVisible());
    EXPECT_EQ(Name(*trend), fitted);
    EXPECT_EQ(std::string(trend->StoredFormulaText().Text()), stored);
}

TEST_F(ChartTrendTest, TrendsOfOneModelOnOneSeriesShareTheirIdentity) {
    const ChartDataRef x = MakeTable({{"1", "2", "3"}});
    const ChartDataRef ys = MakeTable({{"1", "2", "3"}, {"5", "1", "4"}, {"2", "4", "7"}});
    const ChartDataRef pair(new ChartPairList(x, ChartDataRef(new SeriesRangeData(ys, 2, 2))));
    ChartTrendFigure* a = NewTrend(kChartRegLinear, pair);
    ChartTrendFigure* b = NewTrend(kChartRegLinear, pair);
    ChartTrendFigure* c = NewTrend(kChartRegQuad, pair);
    OsRefHandle keepA(a), keepB(b), keepC(c);
    std::int32_t ia[2], ib[2], ic[2];
    a->GetIdentity(ia);
    b->GetIdentity(ib);
    c->GetIdentity(ic);
    EXPECT_EQ(ia[0], 1);
    EXPECT_EQ(ia[1], 2);
    EXPECT_EQ(ia[0], ib[0]);
    EXPECT_EQ(ia[1], ib[1]);
    EXPECT_EQ(ic[0], 2);
    EXPECT_EQ(ic[1], 2);
}

TEST_F(ChartTrendTest, AChartFunctionIsDrawnOnTheShownScale) {
    Column(1, {"0.0001", "0.001"});
    ChartDataRef data(new ScaledCellSeries(Source(1, 1, 2, 1)));
    ASSERT_EQ(data->YShift(), 3);
    auto* figure = new ChartFunctionFigure(MbString("2*x+1"), data);
    OsRefHandle keep(figure);
    EXPECT_EQ(figure->ShapeClass(), 101);
    PlotAxes* curve = figure->Curve();
    ASSERT_NE(curve, nullptr);
    EXPECT_NEAR(Dbl(curve->EvalY(BcdValue::BcdValFromInt(5))), 11000.0, 1e-6);
    EXPECT_NEAR(Dbl(curve->EvalX(BcdValue::BcdValFromInt(5))), 5.0, 1e-12);
    std::unique_ptr<PlotAxes> copy(curve->Clone());
    EXPECT_NEAR(Dbl(copy->EvalY(BcdValue::BcdValFromInt(2))), 5000.0, 1e-6);
}

TEST_F(ChartTrendTest, AChartFunctionTakesShownXBackToStoredUnits) {
    Column(1, {"1000000", "3000000"});
    Column(2, {"1", "2"});
    auto* cells = new ScaledCellSeries(Source(1, 1, 2, 2));
    ChartDataRef data(cells);
    cells->SetXSeries(true);
    data->Rescale();
    ASSERT_EQ(data->XShift(), -6);
    ASSERT_EQ(data->YShift(), 0);
    auto* figure = new ChartFunctionFigure(MbString("x/1000000+1"), data);
    OsRefHandle keep(figure);
    EXPECT_NEAR(Dbl(figure->Curve()->EvalY(BcdValue::BcdValFromInt(2))), 3.0, 1e-9);
}

}  // namespace
}  // namespace tl::test
