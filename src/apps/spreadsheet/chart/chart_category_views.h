// The category charts: every value a filled box (an element) standing on
// the category axis, category i centred on i + 1. Clustered columns side by
// side, columns and lines mixed, horizontal bars, and stacked or 100 %
// stacked columns and bars.
#pragma once

#include <vector>

#include "apps/spreadsheet/chart/chart_view.h"

namespace tl {

class CategoryChartView : public ChartView {
public:
    CategoryChartView(const ChartDataRef& data, FigureList* figures);
    ChartView* Clone() const override;

    // The box of one value (xmin, ymin, xmax, ymax), from 0 to the value.
    virtual ViewBox ElementBox(int point, int series) const;
    // The box filled with the pattern, clamped, without an outline.
    virtual void DrawElement(PlotCanvas& canvas, const ViewBox& box, int pattern) const;
    virtual int ElementSlots() const;
    virtual int SlotOfSeries(int series) const { return series; }

    void GetDataExtents(RealRange& x, RealRange& y) override;
    void DrawChart(PlotCanvas& canvas) override;
    bool HitElement(const ViewBox& pen, int point, int series) const override;
    bool HitMarker(const ViewBox& pen, int point, int series) const override;
    bool CanShowAsColumns() const override { return true; }
    ChartView* MakeClustered() const override;
    ChartView* MakeStacked() const override;
    ChartView* MakePercent() const override;
    BcdPoint PointAt(int point, int series) const override;
    void Relayout() override;
    int Kind() const override { return 5; }

    void DrawElementSeries(PlotCanvas& canvas, int series) const;
    const BcdValue& ElementWidth() const { return width_; }

protected:
    // The left edge of a series' element in category i.
    BcdValue ElementLeft(int point, int series) const;
    // The box with x and y exchanged.
    static ViewBox Exchanged(const ViewBox& box);
    static BcdPoint Exchanged(const BcdPoint& p) { return BcdPoint(p.y, p.x); }
    // Category extents with the category axis on y.
    void ExchangedExtents(RealRange& x, RealRange& y);
    // The tick labels of the views with values on x.
    void DrawExchangedYTick(PlotCanvas& canvas, const BcdPoint& tick);
    void DrawExchangedXTick(PlotCanvas& canvas, const BcdPoint& tick);
    // The base data of this view's data, scaled point by point for a percent
    // adapter.
    ChartDataRef BaseForPercent() const;

    BcdValue width_;
    BcdValue halfWidth_;
};

// Columns and lines in one chart: each series is one or the other.
class MixedChartView : public CategoryChartView {
public:
    // Kind 5 makes every series a column, any other kind every series a line.
    MixedChartView(const ChartDataRef& data, FigureList* figures, int kind);
    ChartView* Clone() const override;

    int ElementSlots() const override { return columnCount_; }
    int SlotOfSeries(int series) const override;
    void DrawChart(PlotCanvas& canvas) override;
    bool HitElement(const ViewBox& pen, int point, int series) const override;
    bool HitSelected(const ViewBox& pen, int point, int series) const override {
        return HitMarker(pen, point, series);
    }
    bool HasLineSeries() const override { return columnCount_ != Data().SeriesCount(); }
    ChartView* MakeStacked() const override;
    ChartView* MakePercent() const override;
    BcdPoint PointAt(int point, int series) const override;
    int Kind() const override { return 12; }
    // 1 (Line) while fewer than half the series are columns, else 5.
    int MenuKind() const override;
    void SaveSettings(ChartSettings& settings) const override;

    void SetAllLines();
    // The series drawn as a column (or a line); false for no such series.
    bool SetSeriesColumn(int series, bool column);
    bool IsColumn(int series) const;
    int ColumnCount() const { return columnCount_; }
    void Renumber();

private:
    std::vector<std::int32_t> slotOfSeries_;
    std::int32_t columnCount_ = 0;
    std::vector<std::int32_t> isColumn_;
};

class BarChartView : public CategoryChartView {
public:
    using CategoryChartView::CategoryChartView;
    ChartView* Clone() const override;

    ViewBox ElementBox(int point, int series) const override;
    void GetDataExtents(RealRange& x, RealRange& y) override { ExchangedExtents(x, y); }
    void DrawYTickLabel(PlotCanvas& canvas, const BcdPoint& tick) override {
        DrawExchangedYTick(canvas, tick);
    }
    void DrawXTickLabel(PlotCanvas& canvas, const BcdPoint& tick) override {
        DrawExchangedXTick(canvas, tick);
    }
    bool CanShowAsColumns() const override { return false; }
    bool AllowsRegression() const override { return false; }
    ChartView* MakeClustered() const override;
    ChartView* MakeStacked() const override;
    ChartView* MakePercent() const override;
    // Their values run along x.
    void DragSelection(const BcdValue& dx, const BcdValue&, const BcdValue&) override {
        EditSelectedValue(dx);
        Refresh();
    }
    int StatusCoordinates() const override { return 1; }
    BcdPoint PointAt(int point, int series) const override;
    int Kind() const override { return 6; }
};

// Stacked columns read a StackedBarData or a PercentBarData: one slot, each
// series a segment of the category's column.
class StackedColumnChartView : public CategoryChartView {
public:
    StackedColumnChartView(const ChartDataRef& data, FigureList* figures);
    ChartView* Clone() const override;

    ViewBox ElementBox(int point, int series) const override;
    int ElementSlots() const override { return 1; }
    bool CanShowAsColumns() const override { return false; }
    BcdPoint PointAt(int point, int series) const override;
    int Kind() const override { return IsPercent() ? 8 : 7; }

protected:
    bool IsPercent() const { return Data().Kind() == 4; }
    // The segment's bottom and top; the value from 0 on data of another kind.
    void SegmentOf(int point, int series, BcdValue& low, BcdValue& high) const;
};

class StackedBarChartView : public StackedColumnChartView {
public:
    using StackedColumnChartView::StackedColumnChartView;
    ChartView* Clone() const override;

    ViewBox ElementBox(int point, int series) const override;
    void GetDataExtents(RealRange& x, RealRange& y) override { ExchangedExtents(x, y); }
    void DrawYTickLabel(PlotCanvas& canvas, const BcdPoint& tick) override {
        DrawExchangedYTick(canvas, tick);
    }
    void DrawXTickLabel(PlotCanvas& canvas, const BcdPoint& tick) override {
        DrawExchangedXTick(canvas, tick);
    }
    bool AllowsRegression() const override { return false; }
    ChartView* MakeClustered() const override;
    ChartView* MakeStacked() const override;
    ChartView* MakePercent() const override;
    // Their values run along x.
    void DragSelection(const BcdValue& dx, const BcdValue&, const BcdValue&) override {
        EditSelectedValue(dx);
        Refresh();
    }
    int StatusCoordinates() const override { return 1; }
    BcdPoint PointAt(int point, int series) const override;
    int Kind() const override { return IsPercent() ? 10 : 9; }
};

}  // namespace tl
