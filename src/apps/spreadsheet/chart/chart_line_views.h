// The charts drawn as points joined by lines: line charts on plain, stacked
// or 100 % data, a scatter chart of one series against the point numbers,
// and a scatter chart whose series 0 holds the x values of the others.
#pragma once

#include "apps/spreadsheet/chart/chart_view.h"

namespace tl {

class LineChartView : public ChartView {
public:
    using ChartView::ChartView;
    ChartView* Clone() const override;

    void DrawChart(PlotCanvas& canvas) override;
    bool HitElement(const ViewBox& pen, int point, int series) const override;
    bool HasLineSeries() const override { return true; }
    BcdPoint PointAt(int point, int series) const override;
    int Kind() const override;
};

class ScatterChartView : public LineChartView {
public:
    using LineChartView::LineChartView;
    ChartView* Clone() const override;

    bool HasLineSeries() const override { return false; }
    int Kind() const override { return 4; }
};

class MultiScatterChartView : public ChartView {
public:
    // The data is told that series 0 holds the x values.
    MultiScatterChartView(const ChartDataRef& data, FigureList* figures);
    ChartView* Clone() const override;

    // x from series 0, y from series 1 on, each counted from 0.
    void GetDataExtents(RealRange& x, RealRange& y) override;
    void DrawChart(PlotCanvas& canvas) override;
    int PointLabelMode() const override { return 1; }
    void ConfigureDataScaling() override;
    int SelectableSeriesCount() const override { return Data().SeriesCount() - 1; }
    // A row without its x value has no point in any series.
    bool HasPoint(int point, int series) const override;
    bool HitElement(const ViewBox& pen, int point, int series) const override;
    int StatusCoordinates() const override { return 3; }
    BcdPoint PointAt(int point, int series) const override;
    int FirstSeries() const override { return 1; }
    int Kind() const override { return 4; }
    void UnscaleXTick(BcdValue& value) const override { Data().UnscaleX(value); }
};

}  // namespace tl
