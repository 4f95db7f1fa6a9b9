// Chart views on small tables: the window each finds from its data, the
// boxes of columns, bars and stacked segments and their hits, the mixed
// chart's slots and menu kind, the line and scatter points, and the
// settings a view stores.
#include <memory>

#include "apps/geometry/figures/figure_list.h"
#include "apps/spreadsheet/chart/chart_adapters.h"
#include "apps/spreadsheet/chart/chart_category_views.h"
#include "apps/spreadsheet/chart/chart_line_views.h"
#include "apps/spreadsheet/chart/chart_trend_figure.h"
#include "apps/spreadsheet/chart_settings.h"
#include "chart_fixture.h"

namespace tl::test {
namespace {

class ChartViewTest : public ChartTest {
protected:
    FigureList figures;
};

void ExpectBox(const ViewBox& box, double x0, double y0, double x1, double y1) {
    EXPECT_NEAR(Dbl(box.xmin), x0, 1e-12);
    EXPECT_NEAR(Dbl(box.ymin), y0, 1e-12);
    EXPECT_NEAR(Dbl(box.xmax), x1, 1e-12);
    EXPECT_NEAR(Dbl(box.ymax), y1, 1e-12);
}

ViewBox PenAt(const BcdPoint& p) {
    return ViewBox(p.x - Num("0.01"), p.y - Num("0.01"), p.x + Num("0.01"), p.y + Num("0.01"));
}

TEST_F(ChartViewTest, ExtentsStartFromZeroAndAllZeroDataGetsMinusOneToOne) {
    LineChartView zeros(MakeTable({{"0", "0", "0"}, {"0", "1E-11", "0"}}), &figures);
    RealRange x, y;
    zeros.GetDataExtents(x, y);
    EXPECT_EQ(Dbl(y.lo), -1);
    EXPECT_EQ(Dbl(y.hi), 1);

    LineChartView line(MakeTable({{"2", "5", "3"}}), &figures);
    line.GetDataExtents(x, y);
    EXPECT_EQ(Dbl(y.lo), 0) << "the y range always holds 0";
    EXPECT_EQ(Dbl(y.hi), 5);
    // Zoom to Fit: [0, 3.5] widened to [-0.525, 4.025], then pulled to -0.91.
    line.SetRangesFromView();
    EXPECT_NEAR(Dbl(line.CopyXRange().lo), -0.91, 1e-12);
    EXPECT_NEAR(Dbl(line.CopyXRange().hi), 4.025, 1e-12);
    EXPECT_NEAR(Dbl(line.CopyYRange().lo), -0.75, 1e-12);
    EXPECT_NEAR(Dbl(line.CopyYRange().hi), 5.75, 1e-12);
}

TEST_F(ChartViewTest, ClusteredColumnsShareTheirCategoryAndHangFromZero) {
    CategoryChartView view(MakeTable({{"1", "-2"}, {"0", "4"}, {"3", "5"}}), &figures);
    EXPECT_NEAR(Dbl(view.ElementWidth()), 0.25, 1e-12);
    ExpectBox(view.ElementBox(0, 0), 0.625, 0, 0.875, 1);
    ExpectBox(view.ElementBox(0, 1), 0.875, 0, 1.125, 0);
    ExpectBox(view.ElementBox(0, 2), 1.125, 0, 1.375, 3);
    ExpectBox(view.ElementBox(1, 0), 1.625, -2, 1.875, 0);

    RealRange x, y;
    view.GetDataExtents(x, y);
    EXPECT_EQ(Dbl(x.hi), 3) << "category extents reach n + 1";
    EXPECT_EQ(Dbl(y.lo), -2);

    // The zero column has no height, yet the middle of its top takes the pen.
    const BcdPoint top = view.PointAt(0, 1);
    EXPECT_NEAR(Dbl(top.x), 1.0, 1e-12);
    EXPECT_TRUE(view.HitElement(PenAt(top), 0, 1));
    // Inside the negative column; and beside every column nothing is hit.
    EXPECT_TRUE(view.HitElement(PenAt(BcdPoint(Num("1.75"), Num("-1"))), 1, 0));
    EXPECT_FALSE(view.HitElement(PenAt(BcdPoint(Num("1.75"), Num("1"))), 1, 0));
}

TEST_F(ChartViewTest, MixedChartsCountTheirColumnSlotsForTheMenuKind) {
    MixedChartView view(MakeTable({{"1"}, {"2"}, {"3"}, {"4"}}), &figures, 1);
    EXPECT_EQ(view.Kind(), 12);
    EXPECT_EQ(view.MenuKind(), 1);
    EXPECT_TRUE(view.IsLineLike());

    view.SetSeriesColumn(2, true);
    EXPECT_EQ(view.MenuKind(), 1) << "1 of 4 series as columns is a line chart";
    EXPECT_NEAR(Dbl(view.ElementWidth()), 0.5, 1e-12);
    ExpectBox(view.ElementBox(0, 2), 0.75, 0, 1.25, 3);
    EXPECT_EQ(Dbl(view.PointAt(0, 1).x), 1) << "a line series sits on the category";

    view.SetSeriesColumn(0, true);
    EXPECT_EQ(view.MenuKind(), 5) << "2 of 4 is a column chart";
    ExpectBox(view.ElementBox(0, 2), 1.0, 0, 1.333333333333, 3);

    ChartSettings settings;
    view.SaveSettings(settings);
    EXPECT_EQ(settings.kind, 5);
    EXPECT_EQ(settings.marked, (std::vector<std::int32_t>{0, 2}));

    view.SetAllLines();
    EXPECT_EQ(view.ColumnCount(), 0);
    EXPECT_EQ(Dbl(view.ElementWidth()), 1);
    EXPECT_TRUE(view.CanShowAsColumns());
    EXPECT_TRUE(view.HasLineSeries());
}

TEST_F(ChartViewTest, TypeChangesBuildTheirViewsOnTheBaseData) {
    ChartDataRef data = MakeTable({{"1", "2"}, {"3", "4"}});
    BarChartView bar(data, &figures);
    ExpectBox(bar.ElementBox(1, 0), 0, 1.666666666667, 2, 2.0);
    std::unique_ptr<ChartView> stacked(bar.MakeStacked());
    EXPECT_EQ(stacked->Kind(), 9);
    // Bars centred on y = i + 1, half a unit thick, stacked along x.
    ExpectBox(static_cast<StackedBarChartView*>(stacked.get())->ElementBox(1, 0), 0, 1.75, 2, 2.25);
    ExpectBox(static_cast<StackedBarChartView*>(stacked.get())->ElementBox(1, 1), 2, 1.75, 6, 2.25);
    EXPECT_EQ(stacked->Data().BaseData().Raw(), data.Raw()) << "a reference, not a copy";

    std::unique_ptr<ChartView> percent(bar.MakePercent());
    EXPECT_EQ(percent->Kind(), 10);
    std::unique_ptr<ChartView> back(percent->MakeClustered());
    EXPECT_EQ(back->Kind(), 6);

    MixedChartView lines(data, &figures, 1);
    std::unique_ptr<ChartView> lineStack(lines.MakeStacked());
    EXPECT_EQ(lineStack->Kind(), 2);
    MixedChartView columns(data, &figures, 5);
    std::unique_ptr<ChartView> columnStack(columns.MakePercent());
    EXPECT_EQ(columnStack->Kind(), 8);
}

TEST_F(ChartViewTest, ScatterPointsFollowTheirXSeriesAndAMissingXHidesTheRow) {
    ScatterChartView single(MakeTable({{"4", "6", "5"}}), &figures);
    EXPECT_EQ(Dbl(single.PointAt(2, 0).x), 3) << "one series is drawn against 1..n";
    EXPECT_EQ(single.MenuKind(), 4);

    MultiScatterChartView multi(MakeTable({{"2", "", "4"}, {"1", "2", "3"}, {"7", "8", ""}}),
                                &figures);
    EXPECT_EQ(multi.FirstSeries(), 1);
    EXPECT_EQ(multi.SelectableSeriesCount(), 2);
    for (int s = 1; s < 3; ++s) EXPECT_FALSE(multi.HasPoint(1, s)) << "series " << s;
    EXPECT_FALSE(multi.HasPoint(2, 2));
    EXPECT_TRUE(multi.HasPoint(2, 1));
    EXPECT_EQ(Dbl(multi.PointAt(2, 1).x), 4);
    RealRange x, y;
    multi.GetDataExtents(x, y);
    EXPECT_EQ(Dbl(x.lo), 0) << "positive x values still start at 0";
    EXPECT_EQ(Dbl(x.hi), 4);
    EXPECT_EQ(Dbl(y.hi), 8);
}

TEST_F(ChartViewTest, PositionTextsShowSheetValuesButPercentagesAsDrawn) {
    Column(1, {"100000", "200000"});
    ChartDataRef data(new ScaledCellSeries(Source(1, 1, 2, 1)));
    data->Rescale();
    LineChartView line(data, &figures);
    const std::string text = line.PositionText(1, 0, line.PointAt(1, 0));
    EXPECT_EQ(text, "200000");
    LineChartView share(ChartDataRef(new PercentLineData(MakeTable({{"1", "2"}, {"3", "4"}}))),
                        &figures);
    EXPECT_EQ(share.PositionText(0, 0, BcdPoint(Num("1"), Num("25"))), "25");
}

TEST_F(ChartViewTest, SettingsCopiedByAClone) {
    LineChartView line(MakeTable({{"1"}}), &figures);
    line.SetMarkers(false);
    line.SetOptionFlag(false);
    std::unique_ptr<ChartView> copy(line.Clone());
    EXPECT_FALSE(copy->Markers());
    EXPECT_TRUE(copy->Lines());
    EXPECT_FALSE(copy->GetOptionFlag());
    ChartSettings settings;
    copy->SaveSettings(settings);
    EXPECT_EQ(settings.flags, ChartFlag::kLines);
    EXPECT_EQ(settings.kind, 1);
}

TEST_F(ChartViewTest, OnlyTrendsAreStoredAmongTheCurves) {
    const ChartDataRef data = MakeTable({{"1", "2", "3"}, {"2", "4", "6"}});
    figures.Append(new ChartFunctionFigure(MbString("2*x+1"), data));
    auto* trend = new ChartTrendFigure(MakeChartRegression(kChartRegQuad, data), false);
    figures.Append(trend);
    std::int32_t identity[2];
    trend->GetIdentity(identity);
    LineChartView view(data, &figures);
    ChartSettings settings;
    settings.regressions.push_back(ChartRegressionEntry{9, 9});
    view.SaveSettings(settings);
    ASSERT_EQ(settings.regressions.size(), 1u) << "the pasted function is no trend";
    EXPECT_EQ(settings.regressions[0], (ChartRegressionEntry{identity[0], identity[1]}));
    EXPECT_EQ(settings.regressions[0].modelCode, 2);
}

}  // namespace
}  // namespace tl::test
