// The charts whose elements are not one box per value: the pie of the first
// series, one box-and-whisker plot per series, and the histogram of the first
// series over equal bins.
#pragma once

#include "apps/spreadsheet/chart/chart_category_views.h"
#include "apps/spreadsheet/chart/chart_view.h"

namespace tl {

class PieData;
class BoxPlotData;
class HistogramData;

// Reads a PieData: Value (i, 0) is the running share of slices 0 to i. The
// pie is the unit circle around the origin, slice 0 starting at 12 o'clock
// and the slices following clockwise.
class PieChartView : public ChartView {
public:
    PieChartView(const ChartDataRef& data, FigureList* figures);
    ChartView* Clone() const override;

    void GetDataExtents(RealRange& x, RealRange& y) override;
    void AdjustXRange(RealRange& range) override { PadYRange(range); }
    void DrawChart(PlotCanvas& canvas) override;
    void DrawYTickLabel(PlotCanvas& canvas, const BcdPoint& tick) override {
        PlotAxes::DrawYValueLabel(canvas, tick);
    }
    void DrawXTickLabel(PlotCanvas& canvas, const BcdPoint& tick) override {
        PlotAxes::DrawXValueLabel(canvas, tick);
    }
    bool AllowsRegression() const override { return false; }
    bool BuildRegressionData(ChartDataRef&) const override { return false; }
    void ConfigureDataScaling() override;
    bool HitElement(const ViewBox& pen, int point, int series) const override;
    bool HitMarker(const ViewBox&, int, int) const override { return false; }
    int StatusCoordinates() const override { return 3; }
    // The point of the unit circle on the slice's closing boundary.
    BcdPoint PointAt(int point, int series) const override;
    int Kind() const override { return 11; }
    void UnscaleViewWindow(ViewBox&) const override {}
    void ScaleViewWindow(ViewBox&) const override {}

    // The dragged boundary lands on a round value; a drag to the centre or
    // to the whole pie changes nothing.
    void DragSelection(const BcdValue& dx, const BcdValue& dy, const BcdValue& tol) override;
    // The value a drag to the position gives, then the slice's share after
    // it; empty at the centre, for the whole pie, or for a formula cell.
    std::string GetPositionText(const BcdPoint& position, const BcdValue& tol) const override;
    void DrawPointMark(PlotCanvas& canvas, int mode, const ChartPointRef& point) const override;

    bool IsSliceEmpty(int point) const;
    int CountSlices() const;
    // The fill pattern of a slice among `slices` non-empty ones: neighbours
    // across 12 o'clock never share one.
    static int SlicePattern(int point, int slices);
    // The sector (whole degrees, counter-clockwise from 3 o'clock) from the
    // slice's closing boundary to its opening one.
    void SliceAngles(int point, int& from, int& to) const;
    // Strictly inside the slice's angle, within the unit circle.
    bool IsInSlice(const BcdPoint& q, int point) const;
    // The value the point's cell must hold for its slice to end at `share`
    // while every other value stays; false when that slice would fill the
    // whole pie.
    bool ValueAtShare(BcdValue share, int point, BcdValue& value) const;
    // The roundest value in the band of shares a pixel-wide pen covers at the
    // position (tol: the world width of one pixel); false at the centre or
    // when the band reaches the whole pie.
    bool ValueForPosition(const BcdPoint& position, int point, const BcdValue& tol,
                          BcdValue& value) const;

    // Pie angles are split at 3 o'clock: [a, 0] and [0, b] when a < 0 < b.
    static void DrawSector(PlotCanvas& canvas, int from, int to, int pattern);

private:
    const PieData& Pie() const;
    BcdValue ShareBefore(int point) const;
    BcdValue CellValue(int point) const;
};

// One horizontal box per series, series s between y = s + 0.2 and s + 0.8.
class BoxPlotChartView : public ChartView {
public:
    BoxPlotChartView(const ChartDataRef& data, FigureList* figures);
    ChartView* Clone() const override;

    // x over every value, outliers included; y from 0 past the last box.
    void GetDataExtents(RealRange& x, RealRange& y) override;
    void AdjustXRange(RealRange& range) override { PadYRange(range); }
    void DrawChart(PlotCanvas& canvas) override;
    void DrawYTickLabel(PlotCanvas&, const BcdPoint&) override {}
    void DrawXTickLabel(PlotCanvas& canvas, const BcdPoint& tick) override;
    bool AllowsRegression() const override { return false; }
    bool BuildRegressionData(ChartDataRef&) const override { return false; }
    void ConfigureDataScaling() override;
    bool HitElement(const ViewBox& pen, int point, int series) const override;
    bool HitMarker(const ViewBox&, int, int) const override { return false; }
    bool GetOptionFlag() const override;
    void SetOptionFlag(bool on) override;
    int StatusCoordinates() const override { return 0; }
    BcdPoint PointAt(int point, int series) const override;
    int Kind() const override { return 13; }
    void UnscaleViewWindow(ViewBox&) const override {}
    void ScaleViewWindow(ViewBox&) const override {}

    void DragSelection(const BcdValue&, const BcdValue&, const BcdValue&) override {}
    void DrawPointMark(PlotCanvas& canvas, int mode, const ChartPointRef& point) const override;

    void DrawBox(PlotCanvas& canvas, int series, const BcdValue& y0, const BcdValue& y1) const;
    void DrawOutliers(PlotCanvas& canvas, int series, const BcdValue& y0, const BcdValue& y1) const;

private:
    BoxPlotData& Boxes() const;
};

// Outlined bars over the bins of a HistogramData, one bin wide.
class HistogramChartView : public CategoryChartView {
public:
    HistogramChartView(const ChartDataRef& data, FigureList* figures);
    ChartView* Clone() const override;

    ViewBox ElementBox(int point, int series) const override;
    // Left side, top and right side: no bottom line, no fill.
    void DrawElement(PlotCanvas& canvas, const ViewBox& box, int pattern) const override;
    void GetDataExtents(RealRange& x, RealRange& y) override;
    void AdjustXRange(RealRange& range) override { ChartView::AdjustXRange(range); }
    void DrawYTickLabel(PlotCanvas& canvas, const BcdPoint& tick) override;
    void DrawXTickLabel(PlotCanvas& canvas, const BcdPoint& tick) override;
    void ConfigureDataScaling() override { ChartView::ConfigureDataScaling(); }
    bool CanShowAsColumns() const override { return false; }
    ChartView* MakeClustered() const override { return ChartView::MakeClustered(); }
    ChartView* MakeStacked() const override { return ChartView::MakeStacked(); }
    ChartView* MakePercent() const override { return ChartView::MakePercent(); }
    BcdPoint PointAt(int point, int series) const override;
    // The bin centres (x) against the selected series' counts (y).
    bool BuildRegressionData(ChartDataRef& out) const override;
    void Relayout() override;
    int Kind() const override { return 14; }
    void GetBins(BcdValue& start, BcdValue& width) const override;
    void SetBins(const BcdValue& start, const BcdValue& width) override;
    bool BinsAutomatic() const override;

private:
    HistogramData& Bins() const;
};

}  // namespace tl
