// The adapters: stacked and percentage values, pie shares, the structural
// pairs and ranges, histogram bins, and the edits that put back the value
// behind a share or a top.
#include "apps/spreadsheet/chart/chart_adapters.h"
#include "mathdisplay/mth_grid_box.h"
#include "mathdisplay/mth_text_box.h"
#include "chart_fixture.h"

namespace tl::test {
namespace {

using ChartAdapterTest = ChartTest;

// One point of three series.
ChartDataRef OnePoint(const char* a, const char* b, const char* c) {
    return MakeTable({{a}, {b}, {c}});
}

TEST_F(ChartAdapterTest, StackedBarsStackUpAndDownFromZero) {
    auto* bars = new StackedBarData(OnePoint("3", "-2", "4"));
    ChartDataRef data(bars);
    const double want[3][2] = {{0, 3}, {0, -2}, {3, 7}};
    for (int s = 0; s < 3; ++s) {
        EXPECT_DOUBLE_EQ(Dbl(bars->Segment(0, s).bottom), want[s][0]) << s;
        EXPECT_DOUBLE_EQ(Dbl(bars->Segment(0, s).top), want[s][1]) << s;
    }
    EXPECT_EQ(data->Kind(), 3);
}

TEST_F(ChartAdapterTest, PercentBarsScaleBySumOfMagnitudes) {
    auto* bars = new PercentBarData(OnePoint("1", "-1", "2"));
    ChartDataRef data(bars);
    const double want[3][2] = {{0, 25}, {0, -25}, {25, 75}};
    for (int s = 0; s < 3; ++s) {
        EXPECT_DOUBLE_EQ(Dbl(bars->Segment(0, s).bottom), want[s][0]) << s;
        EXPECT_DOUBLE_EQ(Dbl(bars->Segment(0, s).top), want[s][1]) << s;
    }
    EXPECT_EQ(data->ValueText(0, 2), "75");
    EXPECT_EQ(data->YShift(), 0);
}

TEST_F(ChartAdapterTest, PieSharesAreCumulativeFractions) {
    ChartDataRef data(new PieData(MakeTable({{"1", "3", "4"}})));
    const double shares[] = {0.125, 0.5, 1};
    const double percent[] = {12.5, 37.5, 50};
    for (int p = 0; p < 3; ++p) {
        EXPECT_DOUBLE_EQ(Dbl(data->Value(p, 0)), shares[p]);
        EXPECT_DOUBLE_EQ(Dbl(data->UnscaledValue(p, 0)), percent[p]);
    }
    EXPECT_FALSE(data->IsEditable(2, 0));  // the last slice is the whole
    EXPECT_TRUE(data->IsEditable(0, 0));
    auto* pie = static_cast<PieData*>(data.Data());
    EXPECT_NEAR(Dbl(pie->ValueAtPosition(Num("0"), Num("1"))), 2.0, 1e-9);  // a quarter of 8
    EXPECT_NEAR(Dbl(pie->ValueAtPosition(Num("0"), Num("-1"))), 6.0, 1e-9);
}

// Each edit asks for a share or a top and must leave the inner value that
// gives exactly it, read back through a fresh adapter.
TEST_F(ChartAdapterTest, EditsPutBackTheValueBehindAShareOrATop) {
    struct Case {
        const char* name;
        int kind;
        std::vector<std::vector<const char*>> columns;
        int point, series;
        const char* wanted;
        std::vector<double> inner;  // series at point 0, or points of series 0
    };
    const Case cases[] = {
        {"stacked line", 1, {{"1"}, {"2"}, {"3"}}, 0, 1, "10", {1, 9, 3}},
        {"percent line", 2, {{"1"}, {"1"}, {"2"}}, 0, 0, "50", {3, 1, 2}},
        {"stacked bar", 3, {{"3"}, {"-2"}, {"4"}}, 0, 2, "10", {3, -2, 7}},
        {"percent bar up", 4, {{"1"}, {"-1"}, {"2"}}, 0, 0, "50", {3, -1, 2}},
        {"percent bar same", 4, {{"1"}, {"-1"}, {"2"}}, 0, 2, "75", {1, -1, 2}},
        {"pie", 5, {{"1", "3", "4"}}, 1, 0, "0.625", {1, 5, 4}},
        {"pie negative", 5, {{"1", "-3", "4"}}, 1, 0, "0.625", {1, -5, 4}},
    };
    for (const Case& c : cases) {
        const ChartDataRef inner = MakeTable(c.columns);
        ChartDataRef data;
        switch (c.kind) {
            case 1: data = ChartDataRef(new StackedLineData(inner)); break;
            case 2: data = ChartDataRef(new PercentLineData(inner)); break;
            case 3: data = ChartDataRef(new StackedBarData(inner)); break;
            case 4: data = ChartDataRef(new PercentBarData(inner)); break;
            default: data = ChartDataRef(new PieData(inner)); break;
        }
        data->SetValue(c.point, c.series, Num(c.wanted));
        for (std::size_t i = 0; i < c.inner.size(); ++i) {
            const int p = c.kind == 5 ? static_cast<int>(i) : 0;
            const int s = c.kind == 5 ? 0 : static_cast<int>(i);
            EXPECT_NEAR(Dbl(inner->Value(p, s)), c.inner[i], 1e-9) << c.name << " " << i;
        }
        data->Recompute();
        if (c.kind == 5) {  // the slice, not its end, becomes the share asked for
            EXPECT_NEAR(Dbl(data->UnscaledValue(c.point, 0)) / 100 + Dbl(data->Value(c.point - 1, 0)),
                        Dbl(data->Value(c.point, 0)), 1e-9);
        }
        const double back = c.kind == 5 ? Dbl(data->UnscaledValue(c.point, 0)) / 100
                                        : Dbl(data->Value(c.point, c.series));
        const double asked = c.kind == 5 ? Dbl(Num(c.wanted)) - 0.125 : Dbl(Num(c.wanted));
        EXPECT_NEAR(back, asked, 1e-9) << c.name;
    }
}

TEST_F(ChartAdapterTest, AHundredPercentEditChangesNothing) {
    const ChartDataRef inner = MakeTable({{"1"}, {"1"}, {"2"}});
    ChartDataRef line(new PercentLineData(inner));
    line->SetValue(0, 0, Num("100"));
    ChartDataRef bars(new PercentBarData(inner));
    bars->SetValue(0, 0, Num("100"));
    ChartDataRef pie(new PieData(MakeTable({{"1", "3"}})));
    pie->SetValue(0, 0, Num("1"));
    EXPECT_DOUBLE_EQ(Dbl(inner->Value(0, 0)), 1.0);
    EXPECT_DOUBLE_EQ(Dbl(pie->ValueSource()->Value(0, 0)), 1.0);
}

TEST_F(ChartAdapterTest, PairsAndRangesRouteSeries) {
    const ChartDataRef x = MakeTable({{"1", "2"}});
    const ChartDataRef ys = MakeTable({{"10", "20"}, {"30", ""}, {"50", "60"}});
    ChartDataRef range(new SeriesRangeData(ys, 1, 2));
    ChartDataRef pair(new ChartPairList(x, range));
    EXPECT_EQ(pair->SeriesCount(), 3);
    EXPECT_EQ(pair->PointCount(), 2);
    EXPECT_DOUBLE_EQ(Dbl(pair->Value(1, 0)), 2.0);
    EXPECT_DOUBLE_EQ(Dbl(pair->Value(0, 1)), 30.0);
    EXPECT_FALSE(pair->HasValue(1, 1));
    EXPECT_DOUBLE_EQ(Dbl(pair->Value(1, 2)), 60.0);
    pair->SetValue(0, 2, Num("7"));
    EXPECT_DOUBLE_EQ(Dbl(ys->Value(0, 2)), 7.0);
    EXPECT_EQ(pair->Kind(), 6);
    EXPECT_EQ(pair->ValueSource().Data(), pair.Data());
    EXPECT_EQ(range->BaseData().Data(), ys.Data());
}

TEST_F(ChartAdapterTest, HistogramBinsFromTheValues) {
    struct Case {
        std::vector<const char*> values;
        double start, width;
        int bins;
        std::vector<int> counts;
    };
    const Case cases[] = {
        {{"1", "2", "2", "3"}, 0.5, 1, 3, {1, 2, 1}},
        {{"0.3", "5"}, 0, 0.5, 11, {1, 1}},
        {{"0.3", "1.5"}, 0.2, 0.2, 7, {1, 1}},
        // Equal values have a range of 0: one bin of width 1 holds them all.
        {{"4", "4", "4"}, 3.5, 1, 1, {3}},
        {{"0.3", "0.3"}, 0, 1, 1, {2}},
        {{"", ""}, 0, 1, 1, {}},
    };
    for (const Case& c : cases) {
        auto* hist = new HistogramData(MakeTable({c.values}));
        ChartDataRef data(hist);
        EXPECT_DOUBLE_EQ(Dbl(hist->BinStart()), c.start) << c.values[0];
        EXPECT_DOUBLE_EQ(Dbl(hist->BinWidth()), c.width) << c.values[0];
        EXPECT_EQ(hist->BinCount(), c.bins) << c.values[0];
        ASSERT_EQ(data->PointCount(), static_cast<int>(c.counts.size())) << c.values[0];
        for (std::size_t p = 0; p < c.counts.size(); ++p)
            EXPECT_DOUBLE_EQ(Dbl(data->Value(static_cast<int>(p), 0)), c.counts[p]) << c.values[0];
    }
}

TEST_F(ChartAdapterTest, HistogramWithSetBinsAndItsNames) {
    auto* hist = new HistogramData(MakeTable({{"1", "2", "2", "3"}}));
    ChartDataRef data(hist);
    EXPECT_EQ(data->PointName(1), "1.5..2.5");
    EXPECT_EQ(hist->BinOf(2), 2);
    hist->SetBins(Num("10"), Num("2"));  // above the largest value: lowered to 3
    EXPECT_FALSE(hist->Automatic());
    data->Recompute();
    EXPECT_DOUBLE_EQ(Dbl(hist->BinStart()), 3.0);
    ASSERT_EQ(data->PointCount(), 2);
    EXPECT_EQ(hist->BinOf(0), -1);
    EXPECT_DOUBLE_EQ(Dbl(data->Value(0, 0)), 3.0);
    EXPECT_DOUBLE_EQ(Dbl(data->Value(1, 0)), 1.0);
    EXPECT_FALSE(data->IsEditable(0, 0));
}

// The text of a grid cell of a math box handle.
std::string CellText(const RefHandle& box, int row, int column) {
    auto* grid = dynamic_cast<MthGridBox*>(box.Raw());
    if (!grid) return "no grid";
    auto* text = dynamic_cast<MthTextBox*>(grid->CellAt(row, column));
    return text && text->Text().Text() ? text->Text().Text() : "";
}

TEST_F(ChartAdapterTest, SeriesTablesListEveryBinAndTheFiveStatistics) {
    ChartDataRef hist(new HistogramData(MakeTable({{"0.3", "5"}})));
    RefHandle box;
    hist->SeriesAsMathBox(box, 0);
    auto* grid = dynamic_cast<MthGridBox*>(box.Raw());
    ASSERT_NE(grid, nullptr);
    EXPECT_EQ(grid->RowCount(), 11);  // empty bins listed with "0"
    EXPECT_EQ(CellText(box, 0, 0), "0");
    EXPECT_EQ(CellText(box, 0, 1), "0.5");
    EXPECT_EQ(CellText(box, 0, 2), "1");
    EXPECT_EQ(CellText(box, 5, 2), "0");
    EXPECT_EQ(CellText(box, 10, 2), "1");

    ChartDataRef plot(new BoxPlotData(MakeTable({{"1", "2", "3", "4"}})));
    plot->SeriesAsMathBox(box, 0);
    EXPECT_EQ(CellText(box, 2, 0), "\"Median\"");
    EXPECT_EQ(CellText(box, 2, 1), "2.5");
    EXPECT_EQ(CellText(box, 4, 1), "4");
}

}  // namespace
}  // namespace tl::test
