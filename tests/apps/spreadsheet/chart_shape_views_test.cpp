// Pies, box plots and histograms on small tables: slice angles and patterns,
// slice hits and the values a dragged boundary asks for, boxes and their
// extents with and without outliers, and histogram bins.
#include <cmath>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>

#include "apps/geometry/figures/figure_list.h"
#include "apps/spreadsheet/chart/chart_adapters.h"
#include "apps/spreadsheet/chart/chart_point_ref.h"
#include "apps/spreadsheet/chart/chart_shape_views.h"
#include "chart_fixture.h"

namespace tl::test {
namespace {

class ChartShapeTest : public ChartTest {
protected:
    FigureList figures;
};

ViewBox PenAround(double x, double y, double half) {
    const auto n = [](double v) { return Num(std::to_string(v).c_str()); };
    return ViewBox(n(x - half), n(y - half), n(x + half), n(y + half));
}

TEST_F(ChartShapeTest, PieSlicesRunClockwiseFromTwelveAndCountByMagnitude) {
    PieChartView pie(ChartDataRef(new PieData(MakeTable({{"-1", "1", "", "2"}}))), &figures);
    EXPECT_EQ(pie.Kind(), 11);
    EXPECT_EQ(pie.CountSlices(), 3);
    EXPECT_TRUE(pie.IsSliceEmpty(2));
    // Slice i runs counter-clockwise from its closing to its opening boundary.
    const struct {
        int point, from, to;
    } cases[] = {{0, 0, 90}, {1, -90, 0}, {3, -270, -90}};
    for (const auto& c : cases) {
        int from = 0, to = 0;
        pie.SliceAngles(c.point, from, to);
        EXPECT_EQ(from, c.from) << "slice " << c.point;
        EXPECT_EQ(to, c.to) << "slice " << c.point;
    }
    // The closing boundary of slice 0 is 3 o'clock.
    const BcdPoint p = pie.PointAt(0, 0);
    EXPECT_NEAR(Dbl(p.x), 1, 1e-12);
    EXPECT_NEAR(Dbl(p.y), 0, 1e-12);

    // A slice across 3 o'clock starts below 0 and ends above it.
    PieChartView two(ChartDataRef(new PieData(MakeTable({{"1", "2"}}))), &figures);
    int from = 0, to = 0;
    two.SliceAngles(0, from, to);
    EXPECT_EQ(from, -30);
    EXPECT_EQ(to, 90);

    RealRange x, y;
    pie.GetDataExtents(x, y);
    pie.AdjustXRange(x);
    EXPECT_NEAR(Dbl(x.lo), -1.3, 1e-12);
    EXPECT_NEAR(Dbl(x.hi), 1.3, 1e-12);
}

TEST_F(ChartShapeTest, NeighbouringSlicesAcrossTwelveNeverShareAPattern) {
    // Ten slices: patterns 0 to 7, then 0 and 1; nine slices: 0 to 8.
    EXPECT_EQ(PieChartView::SlicePattern(9, 10), 1);
    EXPECT_NE(PieChartView::SlicePattern(9, 10), PieChartView::SlicePattern(0, 10));
    EXPECT_EQ(PieChartView::SlicePattern(8, 10), 0);
    EXPECT_EQ(PieChartView::SlicePattern(8, 9), 8);
    // A lone slice at point 9 uses pattern 1 (9 % 8).
    EXPECT_EQ(PieChartView::SlicePattern(9, 1), 1);
}

TEST_F(ChartShapeTest, SliceHitsNeedTheBoundaryOrTheInsideAwayFromTheCentre) {
    PieChartView pie(ChartDataRef(new PieData(MakeTable({{"1", "1", "2"}}))), &figures);
    // Clock angle 45 degrees lies in slice 0 (shares 0 to 0.25).
    EXPECT_TRUE(pie.HitElement(PenAround(0.5, 0.5, 0.01), 0, 0));
    EXPECT_FALSE(pie.HitElement(PenAround(0.5, 0.5, 0.01), 1, 0));
    EXPECT_FALSE(pie.HitElement(PenAround(1.5, 1.5, 0.01), 0, 0)) << "outside the circle";
    // A box on the centre selects nothing unless it reaches a boundary point.
    for (int i = 0; i < 3; ++i) EXPECT_FALSE(pie.HitElement(PenAround(0, 0, 0.2), i, 0)) << i;
    EXPECT_TRUE(pie.HitElement(PenAround(0, 0, 1.01), 0, 0));
}

TEST_F(ChartShapeTest, ValueAtShareKeepsTheOtherValues) {
    PieChartView pie(ChartDataRef(new PieData(MakeTable({{"0", "1", "3"}}))), &figures);
    BcdValue v;
    // An empty slice at half the pie holds the sum of the others: T b / (1 - b).
    ASSERT_TRUE(pie.ValueAtShare(Num("0.5"), 0, v));
    EXPECT_NEAR(Dbl(v), 4, 1e-12);
    // Slice 2 (3 of 4) closing at share 0.5: v / (1 + v) = 0.25.
    ASSERT_TRUE(pie.ValueAtShare(Num("0.5"), 2, v));
    EXPECT_NEAR(Dbl(v), 1.0 / 3, 1e-12);
    // The whole pie has no value; a pen at the centre has none either.
    EXPECT_FALSE(pie.ValueAtShare(Num("1"), 0, v));
    EXPECT_FALSE(pie.ValueForPosition(BcdPoint(BcdValue(), BcdValue()), 0, Num("0.01"), v));
    // Just left of 12 o'clock the band of slice 1 (opening at 12) reaches the whole pie.
    EXPECT_FALSE(pie.ValueForPosition(BcdPoint(Num("-0.001"), Num("1")), 1, Num("0.01"), v));
    // At 6 o'clock slice 1 (opening at share 0) would end at half: 1 of 2.
    ASSERT_TRUE(pie.ValueForPosition(BcdPoint(BcdValue(), Num("-1")), 1, Num("0.01"), v));
    EXPECT_NEAR(Dbl(v), 3, 0.05);
}

// Shares and dragged values against tools/gen_chart_pie_cases.py (exact fractions).
TEST_F(ChartShapeTest, PieSharesAndDraggedValuesMatchTheGeneratedTable) {
    std::ifstream in(TL_TEST_DATA_DIR "/chart_pie_cases.txt");
    ASSERT_TRUE(in) << "chart_pie_cases.txt";
    std::string line;
    int drags = 0;
    while (std::getline(in, line)) {
        const std::size_t a = line.find(';');
        const std::size_t b = line.find(';', a + 1);
        std::istringstream valuesIn(line.substr(0, a)), sharesIn(line.substr(a + 1, b - a - 1));
        std::vector<std::string> values;
        for (std::string w; valuesIn >> w;) values.push_back(w == "-" ? "" : w);
        std::vector<const char*> texts;
        for (const std::string& v : values) texts.push_back(v.c_str());
        PieChartView pie(ChartDataRef(new PieData(MakeTable({texts}))), &figures);
        int i = 0;
        for (double share; sharesIn >> share; ++i)
            EXPECT_NEAR(Dbl(pie.Data().Value(i, 0)), share, 1e-12) << line << " share " << i;
        EXPECT_EQ(i, static_cast<int>(values.size()));
        std::string drag;
        std::istringstream dragsIn(line.substr(b + 1));
        while (std::getline(dragsIn, drag, ',')) {
            std::istringstream d(drag);
            int point = 0;
            std::string share, want;
            d >> point >> share >> want;
            BcdValue v;
            const bool ok = pie.ValueAtShare(Num(share.c_str()), point, v);
            if (want == "none") {
                EXPECT_FALSE(ok) << line << " / " << drag;
            } else {
                ASSERT_TRUE(ok) << line << " / " << drag;
                const double w = std::stod(want);
                EXPECT_NEAR(Dbl(v), w, 1e-9 * (1 + std::fabs(w))) << line << " / " << drag;
            }
            ++drags;
        }
    }
    EXPECT_GE(drags, 20);
}

TEST_F(ChartShapeTest, ASlicesPositionTextIsTheDraggedValueAndItsNewShare) {
    const ChartDataRef table = MakeTable({{"1", "1"}});
    PieChartView pie(ChartDataRef(new PieData(table)), &figures);
    const BcdValue tol = Num("0.001");
    EXPECT_EQ(pie.GetPositionText(pie.PointAt(0, 0), tol), "") << "nothing selected";
    pie.SetSelection(new ChartPointRef(pie.DataRef(), 0, 0, 0));
    // Slice 0 closes at 6 o'clock: its own value, half the pie.
    EXPECT_EQ(pie.GetPositionText(pie.PointAt(0, 0), tol), "1  50%");
    // Dragged to 3 o'clock it would hold a third of the other slice: 25 %.
    const std::string quarter = pie.GetPositionText(BcdPoint(Num("1"), BcdValue()), tol);
    EXPECT_EQ(quarter.rfind("0.333", 0), 0u) << quarter;
    EXPECT_EQ(quarter.substr(quarter.size() - 5), "  25%") << quarter;
    // No text at the centre, nor where the slice would fill the whole pie.
    EXPECT_EQ(pie.GetPositionText(BcdPoint(BcdValue(), BcdValue()), tol), "");
    EXPECT_EQ(pie.GetPositionText(BcdPoint(Num("-0.0001"), Num("1")), tol), "");
    // A drag there writes nothing either.
    pie.DragSelection(Num("-0.0001"), Num("2"), tol);
    EXPECT_EQ(Dbl(table->Value(0, 0)), 1);
    // Dragged to 9 o'clock the slice takes three quarters: three times the other.
    pie.DragSelection(Num("-1"), Num("1"), tol);
    EXPECT_NEAR(Dbl(table->Value(0, 0)), 3, 1e-9);
}

TEST_F(ChartShapeTest, BoxPlotsFitEverySeriesAndFollowShowOutliers) {
    // Seven series, the second empty; series 0 has 100 beyond its fences.
    std::vector<std::vector<const char*>> columns(7, {"1", "2", "3", "4", "5", "6", "7", "8"});
    columns[0] = {"1", "2", "3", "4", "5", "6", "7", "100"};
    columns[1] = {"", "", "", "", "", "", "", ""};
    BoxPlotChartView box(ChartDataRef(new BoxPlotData(MakeTable(columns))), &figures);
    EXPECT_EQ(box.Kind(), 13);
    RealRange x, y;
    box.GetDataExtents(x, y);
    EXPECT_EQ(Dbl(y.lo), 0);
    EXPECT_EQ(Dbl(y.hi), 7.5) << "the last box stands at 6.2 to 6.8";
    EXPECT_EQ(Dbl(x.hi), 100) << "outliers count in the extent";
    EXPECT_TRUE(box.GetOptionFlag());
    EXPECT_LT(Dbl(box.PointAt(4, 0).x), 100) << "the whisker stops inside the fence";
    EXPECT_NEAR(Dbl(box.PointAt(2, 3).y), 3.5, 1e-12);
    EXPECT_TRUE(box.HitElement(PenAround(4.5, 0.5, 0.05), 2, 0)) << "the median";
    EXPECT_FALSE(box.HitElement(PenAround(3, 1.5, 0.05), 2, 1)) << "no box, no hit";
    box.SetOptionFlag(false);
    EXPECT_FALSE(box.GetOptionFlag());
    EXPECT_EQ(Dbl(box.PointAt(4, 0).x), 100) << "without outliers the whisker reaches the maximum";
    EXPECT_EQ(box.ChartFlags() & ChartFlag::kOption, 0);
}

TEST_F(ChartShapeTest, HistogramBarsSpanTheirBinsAndFollowNewBins) {
    HistogramChartView hist(ChartDataRef(new HistogramData(MakeTable({{"0.5", "1", "3"}}))),
                            &figures);
    EXPECT_EQ(hist.Kind(), 14);
    EXPECT_TRUE(hist.BinsAutomatic());
    hist.SetBins(Num("0"), Num("2"));
    hist.Data().Recompute();
    hist.Relayout();
    EXPECT_FALSE(hist.BinsAutomatic());
    EXPECT_EQ(Dbl(hist.ElementWidth()), 2);
    RealRange x, y;
    hist.GetDataExtents(x, y);
    EXPECT_EQ(Dbl(x.lo), 0);
    EXPECT_EQ(Dbl(x.hi), 4);
    EXPECT_EQ(Dbl(y.hi), 2);
    const ViewBox bar = hist.ElementBox(0, 0);
    EXPECT_EQ(Dbl(bar.xmin), 0);
    EXPECT_EQ(Dbl(bar.xmax), 2);
    EXPECT_EQ(Dbl(bar.ymax), 2);
    const BcdPoint top = hist.PointAt(1, 0);
    EXPECT_EQ(Dbl(top.x), 3);
    EXPECT_EQ(Dbl(top.y), 1);
    BcdValue start, width;
    hist.GetBins(start, width);
    EXPECT_EQ(Dbl(width), 2);
}

TEST_F(ChartShapeTest, AHistogramTrendFitsTheCountsAtTheirBinCentresAcrossEmptyBins) {
    // Bins of width 1 from 1: counts 1, 2 and (after an empty bin) 1.
    HistogramChartView h(ChartDataRef(new HistogramData(MakeTable({{"1", "2", "2", "4"}}))), &figures);
    h.SetBins(Num("1"), Num("1"));
    h.Data().Recompute();
    h.Relayout();
    ChartDataRef pairs;
    ASSERT_TRUE(h.BuildRegressionData(pairs));
    ASSERT_EQ(pairs->PointCount(), 3);
    const double centres[] = {1.5, 2.5, 4.5};
    const double counts[] = {1, 2, 1};
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(Dbl(pairs->Value(i, 0)), centres[i]) << "entry " << i;
        EXPECT_EQ(Dbl(pairs->Value(i, 1)), counts[i]) << "entry " << i;
        EXPECT_EQ(Dbl(pairs->Value(i, 0)), Dbl(h.PointAt(i, 0).x)) << "under its bar";
    }
}

}  // namespace
}  // namespace tl::test
