// Chart data on the sheet's cells: the table's shape and names, the display
// shifts, and edits written back into the cells.
#include "apps/spreadsheet/chart/cell_series.h"
#include "apps/spreadsheet/sheet_cell.h"
#include "chart_fixture.h"

namespace tl::test {
namespace {

using ChartDataTest = ChartTest;

TEST_F(ChartDataTest, ARowOfFiveIsOnePointOfFiveSeriesOrFivePointsOfOne) {
    ChartDataRef byColumns(new CellSeries(Source(1, 1, 1, 5, 0)));
    EXPECT_EQ(byColumns->PointCount(), 1);
    EXPECT_EQ(byColumns->SeriesCount(), 5);
    ChartDataRef byRows(new CellSeries(Source(1, 1, 1, 5, 1)));
    EXPECT_EQ(byRows->PointCount(), 5);
    EXPECT_EQ(byRows->SeriesCount(), 1);
}

TEST_F(ChartDataTest, EmptyNameCellsFallBackToColumnLettersAndRowNumbers) {
    ChartDataRef columns(new CellSeries(Source(1, 1, 3, 3, 0)));
    EXPECT_EQ(columns->SeriesName(0), "A");
    EXPECT_EQ(columns->SeriesName(1), "B");
    EXPECT_EQ(columns->PointName(0), "1");
    EXPECT_EQ(columns->PointName(2), "3");
    ChartDataRef rows(new CellSeries(Source(2, 2, 4, 4, 1)));
    EXPECT_EQ(rows->SeriesName(0), "2");
    EXPECT_EQ(rows->PointName(1), "C");
}

TEST_F(ChartDataTest, CellsWithoutNumbersHaveNoValue) {
    Column(1, {"3", "", "5"});
    ChartDataRef cells(new CellSeries(Source(1, 1, 3, 1)));
    EXPECT_TRUE(cells->HasValue(0, 0));
    EXPECT_FALSE(cells->HasValue(1, 0));
    EXPECT_DOUBLE_EQ(Dbl(cells->Value(1, 0)), 0.0);
    ChartDataRef cached(new ScaledCellSeries(Source(1, 1, 3, 1)));
    EXPECT_FALSE(cached->HasValue(1, 0));
    EXPECT_DOUBLE_EQ(Dbl(cached->Value(2, 0)), 5.0);
    EXPECT_EQ(cached->CountWithValue(0), 2);
}

TEST_F(ChartDataTest, ShiftsFollowTheExponentsOfTheValues) {
    struct Case {
        std::vector<const char*> values;
        int shift;
    };
    const Case cases[] = {
        {{"0.001", "5", "999"}, 0},
        {{"1000000", "50000000", "1000000000"}, -7},
        {{"0.00000001", "1", "1000000000"}, -7},
        {{"0.0001", "0.001"}, 3},
    };
    for (const Case& c : cases) {
        doc.ClearAll();
        Column(1, c.values);
        ChartDataRef data(new ScaledCellSeries(Source(1, 1, static_cast<int>(c.values.size()), 1)));
        EXPECT_EQ(data->YShift(), c.shift) << c.values[0];
        EXPECT_EQ(data->XShift(), 0);
    }
}

TEST_F(ChartDataTest, RescaleKeepsAShiftThatStillFits) {
    Column(1, {"1000000", "2000000"});
    ChartDataRef data(new ScaledCellSeries(Source(1, 1, 2, 1)));
    ASSERT_EQ(data->YShift(), -6);
    EXPECT_DOUBLE_EQ(Dbl(data->Value(1, 0)), 2.0);
    // 9e7 alone would get -7; -6 still fits, so the axis stays.
    Column(1, {"1000000", "90000000"});
    EXPECT_FALSE(data->Rescale());
    EXPECT_EQ(data->YShift(), -6);
    EXPECT_DOUBLE_EQ(Dbl(data->Value(1, 0)), 90.0);
    Column(1, {"1", "2"});
    EXPECT_TRUE(data->Rescale());
    EXPECT_EQ(data->YShift(), 0);
}

TEST_F(ChartDataTest, AShownValueEditedIsStoredUnscaledInItsCell) {
    Column(1, {"1000000", "2000000"});
    ChartDataRef data(new ScaledCellSeries(Source(1, 1, 2, 1)));
    data->SetValue(0, 0, Num("3"));
    ASSERT_NE(doc.CellAt(1, 1), nullptr);
    EXPECT_DOUBLE_EQ(Dbl(BcdValue(doc.CellAt(1, 1)->ResultAsBcd())), 3000000.0);
    // The table follows at the next rescale.
    data->Rescale();
    EXPECT_DOUBLE_EQ(Dbl(data->Value(0, 0)), 3.0);
    EXPECT_EQ(data->ValueText(0, 0), "3000000");
}

TEST_F(ChartDataTest, TheXSeriesGetsAShiftOfItsOwn) {
    Column(1, {"1000000", "2000000"});
    Column(2, {"1", "2"});
    auto* scaled = new ScaledCellSeries(Source(1, 1, 2, 2));
    ChartDataRef data(scaled);
    scaled->SetXSeries(true);
    data->Rescale();
    EXPECT_EQ(data->XShift(), -6);
    EXPECT_EQ(data->YShift(), 0);
    EXPECT_DOUBLE_EQ(Dbl(data->Value(1, 0)), 2.0);
    EXPECT_DOUBLE_EQ(Dbl(data->Value(1, 1)), 2.0);
}

TEST_F(ChartDataTest, RangesAndLabelsReadTheSeries) {
    Column(1, {"-2", "5"});
    Column(2, {"7", ""});
    ChartDataRef data(new ScaledCellSeries(Source(1, 1, 2, 2)));
    EXPECT_DOUBLE_EQ(Dbl(data->MaxFrom(0)), 7.0);
    EXPECT_DOUBLE_EQ(Dbl(data->MinFrom(0)), -2.0);
    EXPECT_DOUBLE_EQ(Dbl(data->MinFrom(1)), 0.0);  // a series' range holds 0
    EXPECT_EQ(data->AnyNumber(), 2);
    EXPECT_EQ(data->PointLabel(1, 0), "A 2 :5");
    EXPECT_EQ(data->PointLabelXY(0, 1), "B 1 :(-2,7)");
}

}  // namespace
}  // namespace tl::test
