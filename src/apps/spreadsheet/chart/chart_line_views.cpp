#include "apps/spreadsheet/chart/chart_line_views.h"

#include "plot/views/plot_canvas.h"

namespace tl {

namespace {

void DrawSeriesFrom(const ChartView& view, PlotCanvas& canvas) {
    for (int s = view.FirstSeries(); s < view.Data().SeriesCount(); ++s)
        view.DrawLineSeries(canvas, s);
}

bool PointHit(const ChartView& view, const ViewBox& pen, int point, int series) {
    return view.HasPoint(point, series) && pen.ContainsPoint(view.PointAt(point, series));
}

}  // namespace

ChartView* LineChartView::Clone() const {
    auto* view = new LineChartView(data_, figures_);
    view->CopySettingsFrom(*this);
    return view;
}

void LineChartView::DrawChart(PlotCanvas& canvas) {
    UpdateClampLimits(canvas);
    DrawSeriesFrom(*this, canvas);
    DrawFigures(canvas);
}

bool LineChartView::HitElement(const ViewBox& pen, int point, int series) const {
    return PointHit(*this, pen, point, series);
}

BcdPoint LineChartView::PointAt(int point, int series) const {
    return BcdPoint(BcdValue::BcdValFromInt(point + 1), Data().Value(point, series));
}

int LineChartView::Kind() const {
    switch (Data().Kind()) {
        case 1:
            return 2;
        case 2:
            return 3;
        default:
            return 1;
    }
}

ChartView* ScatterChartView::Clone() const {
    auto* view = new ScatterChartView(data_, figures_);
    view->CopySettingsFrom(*this);
    return view;
}

MultiScatterChartView::MultiScatterChartView(const ChartDataRef& data, FigureList* figures)
    : ChartView(data, figures) {
    Data().SetXSeries(true);
}

ChartView* MultiScatterChartView::Clone() const {
    auto* view = new MultiScatterChartView(data_, figures_);
    view->CopySettingsFrom(*this);
    return view;
}

void MultiScatterChartView::GetDataExtents(RealRange& x, RealRange& y) {
    const ChartData& d = Data();
    x = ValueExtent(d.SeriesMin(0), d.SeriesMax(0));
    y = ValueExtent(d.MinFrom(1), d.MaxFrom(1));
}

void MultiScatterChartView::DrawChart(PlotCanvas& canvas) {
    UpdateClampLimits(canvas);
    DrawSeriesFrom(*this, canvas);
    DrawFigures(canvas);
}

void MultiScatterChartView::ConfigureDataScaling() {
    Data().SetXSeries(true);
    Data().ResetPointScaling();
}

bool MultiScatterChartView::HasPoint(int point, int series) const {
    return Data().HasValue(point, series) && Data().HasValue(point, 0);
}

bool MultiScatterChartView::HitElement(const ViewBox& pen, int point, int series) const {
    return PointHit(*this, pen, point, series);
}

BcdPoint MultiScatterChartView::PointAt(int point, int series) const {
    return BcdPoint(Data().Value(point, 0), Data().Value(point, series));
}

}  // namespace tl
