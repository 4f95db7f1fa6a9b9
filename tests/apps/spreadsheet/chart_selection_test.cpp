// Selecting chart points with a pen box (markers before elements, earlier
// series first), letting go of a point whose cell was cleared, and dragging
// a point's value with its one level of undo; trend curves of the selected
// series.
#include <memory>
#include <string>

#include "apps/geometry/figures/figure_list.h"
#include "apps/spreadsheet/chart/cell_series.h"
#include "apps/spreadsheet/chart/chart_category_views.h"
#include "apps/spreadsheet/chart/chart_line_views.h"
#include "apps/spreadsheet/chart/chart_point_ref.h"
#include "apps/spreadsheet/chart/chart_regression.h"
#include "apps/spreadsheet/chart/chart_trend_figure.h"
#include "apps/spreadsheet/chart/chart_value_clip.h"
#include "apps/spreadsheet/sheet_calc.h"
#include "chart_fixture.h"

namespace tl::test {
namespace {

class ChartSelectionTest : public ChartTest {
protected:
    FigureList figures;
};

ViewBox PenAround(const char* x, const char* y) {
    const BcdValue d = Num("0.05");
    return ViewBox(Num(x) - d, Num(y) - d, Num(x) + d, Num(y) + d);
}

TEST_F(ChartSelectionTest, MarkersWinOverElementsAndEarlierSeriesOverLater) {
    // Series 0 a column from 0 to 5 round x = 1; series 2 a line with its
    // marker at (1, 1), inside that column.
    MixedChartView view(MakeTable({{"5", "2"}, {"4", "4"}, {"1", "3"}}), &figures, 1);
    ASSERT_TRUE(view.SetSeriesColumn(0, true));
    bool same = true;
    PlotObjectRef hit;
    hit.Attach(view.HitTest(PenAround("1", "1"), same));
    ASSERT_TRUE(hit.IsSet());
    EXPECT_FALSE(same);
    auto* point = static_cast<ChartPointRef*>(hit.Get());
    EXPECT_EQ(point->Kind(), ChartPointRef::kKind);
    EXPECT_EQ(point->Series(), 2) << "the marker, not the column under it";
    EXPECT_EQ(point->Point(), 0);
    // Inside the column and away from every marker: the element.
    PlotObjectRef column;
    column.Attach(view.HitTest(PenAround("1", "4.5"), same));
    ASSERT_TRUE(column.IsSet());
    EXPECT_EQ(static_cast<ChartPointRef*>(column.Get())->Series(), 0);
    // The pen on the selection again reports it as the same object.
    view.SetSelection(hit.Get());
    EXPECT_EQ(view.HitTest(PenAround("1", "1"), same), hit.Get());
    EXPECT_TRUE(same);
    EXPECT_EQ(view.HitTest(PenAround("9", "9"), same), nullptr);
    EXPECT_FALSE(same);
}

TEST_F(ChartSelectionTest, APointWhoseCellWasClearedIsLetGoAtTheNextRefresh) {
    Column(1, {"1", "2", "3"});
    ChartDataRef data(new ScaledCellSeries(Source(1, 1, 3, 1)));
    LineChartView view(data, &figures);
    view.SetSelection(new ChartPointRef(data, 1, 0, 0));
    view.Refresh();
    ASSERT_TRUE(view.IsPointSelected());
    int series = -1;
    EXPECT_TRUE(view.GetSelectedSeries(series));
    EXPECT_EQ(series, 0);
    doc.SetCellText("", 2, 1, 2);
    SheetRecalcAll(&doc);
    view.Refresh();
    EXPECT_FALSE(view.IsPointSelected());
}

TEST_F(ChartSelectionTest, DragsUndoAndRedoOneLevelUntilCommitted) {
    Column(1, {"1", "2", "3"});
    ChartDataRef data(new ScaledCellSeries(Source(1, 1, 3, 1)));
    LineChartView view(data, &figures);
    view.SetSelection(new ChartPointRef(data, 1, 0, 0));
    const BcdValue tol = Num("0.01");
    const auto cell = [&] { return Dbl(ScaledCellSeries(Source(1, 1, 3, 1)).Value(1, 0)); };
    view.DragSelection(BcdValue(), Num("1"), tol);
    EXPECT_EQ(cell(), 3);
    view.DragSelection(Num("7"), Num("2"), tol);  // x does not move a line's point
    EXPECT_EQ(cell(), 5);
    view.UndoSwap();
    EXPECT_EQ(cell(), 3) << "the value before the second drag";
    view.UndoSwap();
    EXPECT_EQ(cell(), 5) << "again redoes";
    view.CommitEdit();
    view.UndoSwap();
    EXPECT_EQ(cell(), 5) << "nothing to undo after a commit";
}

TEST_F(ChartSelectionTest, AFormulaCellsPointDoesNotMove) {
    Column(1, {"1", "2"});
    doc.SetCellText("=A1+5", 2, 1, 2);
    SheetRecalcAll(&doc);
    ChartDataRef data(new ScaledCellSeries(Source(1, 1, 2, 1)));
    LineChartView view(data, &figures);
    view.SetSelection(new ChartPointRef(data, 1, 0, 0));
    EXPECT_FALSE(view.EditSelectedValue(Num("1")));
    EXPECT_EQ(Dbl(data->Value(1, 0)), 6);
    view.UndoSwap();
    EXPECT_EQ(Dbl(data->Value(1, 0)), 6) << "no undo state was made";
}

TEST_F(ChartSelectionTest, TrendsNeedASeriesEnoughDataAndAreNotDuplicated) {
    ChartDataRef two = MakeTable({{"1", "2"}, {"3", "4"}});
    LineChartView view(two, &figures);
    EXPECT_EQ(view.AddRegression(kChartRegLinear, false), nullptr) << "two series, none selected";
    view.SetSelection(new ChartPointRef(two, 0, 1, 0));
    ChartTrendFigure* linear = view.AddRegression(kChartRegLinear, false);
    ASSERT_NE(linear, nullptr);
    EXPECT_EQ(figures.Count(), 1);
    std::int32_t identity[2] = {};
    linear->GetIdentity(identity);
    EXPECT_EQ(identity[1], 1) << "fitted to the selected series";
    EXPECT_TRUE(view.HasRegression(identity[0]));
    view.SelectSeries(0);
    EXPECT_FALSE(view.HasRegression(identity[0])) << "another series has none";

    // One point is too little for a line.
    FigureList others;
    LineChartView one(MakeTable({{"5", ""}}), &others);
    EXPECT_EQ(one.AddRegression(kChartRegLinear, false), nullptr);
    EXPECT_EQ(others.Count(), 0);

    // An exponential over a 0 leaves that point out, and says so.
    FigureList exps;
    LineChartView withZero(MakeTable({{"0", "2", "4", "8"}}), &exps);
    ASSERT_NE(withZero.AddRegression(kChartRegExp, false), nullptr);
    EXPECT_EQ(withZero.CheckRegressions(), 2);
}

TEST_F(ChartSelectionTest, TheSelectedPointGoesToTheClipboardAsItsSeriesBesideItsX) {
    LineChartView view(MakeTable({{"1", "2"}, {"7.5", "-3"}}), &figures);
    EXPECT_EQ(view.MakeSelectionValue(), nullptr) << "nothing selected";
    view.SetSelection(new ChartPointRef(view.DataRef(), 1, 1, 0));
    std::unique_ptr<ChartValueClip> clip(view.MakeSelectionValue());
    ASSERT_NE(clip, nullptr);
    EXPECT_TRUE(clip->IsKind(OsClipKind::kText));
    EXPECT_TRUE(clip->IsKind(OsClipKind::kExpr));
    EXPECT_FALSE(clip->IsKind(OsClipKind::kPicture + 1));
    EXPECT_NE(clip->Measurement(), view.Selection()) << "a copy, not the selection";
    MbString text;
    EXPECT_EQ(clip->Dispatch(&text, OsClipKind::kText), 0);
    ASSERT_NE(text.Text(), nullptr);
    EXPECT_EQ(std::string(text.Text()), "[1,7.5],[2,-3]");
    RefHandle box;
    clip->Dispatch(&box, OsClipKind::kExpr);
    EXPECT_NE(box.Raw(), nullptr);
}

TEST_F(ChartSelectionTest, ACurveIsPickedAwayFromPointsLabelledCopiedAndDeleted) {
    // Three points fitted by y = 1.5x - 2/3; at x = 3.5 the line lies at
    // 4.5833, far from every marker and element.
    LineChartView view(MakeTable({{"1", "2", "4"}}), &figures);
    ChartTrendFigure* trend = view.AddRegression(kChartRegLinear, false);
    ASSERT_NE(trend, nullptr);
    bool same = true;
    PlotObjectRef hit;
    hit.Attach(view.HitTest(PenAround("3.5", "4.5833"), same));
    ASSERT_TRUE(hit.IsSet());
    EXPECT_FALSE(same);
    EXPECT_EQ(ChartView::FigureOf(hit.Get()), trend);
    EXPECT_EQ(trend->IsSelected(), 1);
    EXPECT_EQ(view.HitTest(PenAround("3.5", "6"), same), nullptr) << "off the line";
    // A marker on the line still wins over the curve.
    PlotObjectRef marker;
    marker.Attach(view.HitTest(PenAround("2", "2"), same));
    ASSERT_TRUE(marker.IsSet());
    EXPECT_EQ(marker->Kind(), ChartPointRef::kKind);

    view.SetSelection(hit.Get());
    PlotObjectRef again;
    again.Attach(view.HitTest(PenAround("3.5", "4.5833"), same));
    EXPECT_TRUE(same) << "the pen on the selected curve";
    // The label and the copy are the stored formula, rounded to 4 digits.
    const std::string label = view.GetSelectionLabel();
    EXPECT_NE(label.find(".6667"), std::string::npos) << label;
    EXPECT_EQ(label.find("66667"), std::string::npos) << label;
    std::unique_ptr<ChartValueClip> clip(view.MakeSelectionValue());
    ASSERT_NE(clip, nullptr);
    EXPECT_EQ(clip->Measurement()->Kind(), 8);
    MbString text;
    clip->GetText(text);
    ASSERT_NE(text.Text(), nullptr);
    EXPECT_EQ(std::string(text.Text()), "y=" + label) << "the function measurement's own text";

    EXPECT_TRUE(view.DeleteSelectedCurve());
    EXPECT_EQ(view.Selection(), nullptr);
    EXPECT_EQ(figures.Count(), 0);
    EXPECT_EQ(figures.Size(), 1) << "kept for undo";
    EXPECT_FALSE(view.DeleteSelectedCurve()) << "nothing selected";
}

TEST_F(ChartSelectionTest, RefreshRefitsTrendsAndHidesOnesWithTooLittleData) {
    Column(1, {"1", "2", "3"});
    ChartDataRef data(new ScaledCellSeries(Source(1, 1, 3, 1)));
    LineChartView view(data, &figures);
    ChartTrendFigure* trend = view.AddRegression(kChartRegLinear, false);
    ASSERT_NE(trend, nullptr);
    const std::string before = trend->StoredFormulaText().Text();
    doc.SetCellText("7", 3, 1, 2);
    SheetRecalcAll(&doc);
    view.Refresh(false);
    EXPECT_EQ(std::string(trend->StoredFormulaText().Text()), before) << "no refit without recompute";
    view.Refresh(true);
    EXPECT_NE(std::string(trend->StoredFormulaText().Text()), before);
    doc.SetCellText("", 2, 1, 2);
    doc.SetCellText("", 3, 1, 2);
    SheetRecalcAll(&doc);
    view.Refresh(true);
    EXPECT_EQ(trend->IsDefined(), 0);
    EXPECT_FALSE(trend->IsVisible());
    EXPECT_EQ(figures.Size(), 1) << "it stays in the list";
}

}  // namespace
}  // namespace tl::test
