// ChartView: the plot object of a chart. The chart window's graph view holds
// one; it reads its values through a ChartData (never copying the sheet),
// finds its own window from the data, draws its elements, markers, tick
// labels and the chart's curves, and keeps the settings a chart stores. One
// subclass per chart kind adds the geometry of its elements.
#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "apps/spreadsheet/chart/chart_data.h"
#include "apps/spreadsheet/chart/chart_point_ref.h"
#include "plot/views/sheet_chart_support.h"

namespace tl {

class ChartSettings;
class ChartTrendFigure;
class ChartValueClip;
class FigureList;
class GeoFigure;
class PlotCanvas;

// Bits of a chart view's flag word (also the stored settings' flags).
namespace ChartFlag {
constexpr std::uint16_t kMarkers = 1u << 0;
constexpr std::uint16_t kLines = 1u << 1;
constexpr std::uint16_t kAutoBins = 1u << 2;  // stored settings only
constexpr std::uint16_t kOption = 1u << 3;    // Show Outliers of box plots
}  // namespace ChartFlag

class ChartView : public SheetChart {
public:
    // Both ranges [-10, 10]; markers, lines and the option on; the data told
    // that series 0 holds no x values and that points are not scaled apart.
    ChartView(const ChartDataRef& data, FigureList* figures);
    ~ChartView() override;

    // ---- what the plotting framework asks ----
    void GetExtent(RealRange& x, RealRange& y) override { GetDataExtents(x, y); }
    void PadXRange(RealRange& range) override { AdjustXRange(range); }
    void DrawCurve(PlotCanvas& canvas) override { DrawChart(canvas); }
    void DrawYValueLabel(PlotCanvas& canvas, const BcdPoint& tick) override {
        DrawYTickLabel(canvas, tick);
    }
    void DrawXValueLabel(PlotCanvas& canvas, const BcdPoint& tick) override {
        DrawXTickLabel(canvas, tick);
    }
    // A view of the same class on the same data and figures, settings copied.
    ChartView* Clone() const override = 0;

    // ---- the chart's own operations ----
    // x [0, n + 0.5]; y from the smallest to the largest value of every
    // series counted from 0, [-1, 1] when both ends are tiny.
    virtual void GetDataExtents(RealRange& x, RealRange& y);
    // Widened 1.3 times about the centre, then the low end pulled to 0 less
    // a fifth of the width when it lies just right of that.
    virtual void AdjustXRange(RealRange& range);
    // The figures (the chart's curves).
    virtual void DrawChart(PlotCanvas& canvas);
    virtual void DrawYTickLabel(PlotCanvas& canvas, const BcdPoint& tick);
    virtual void DrawXTickLabel(PlotCanvas& canvas, const BcdPoint& tick);
    virtual int PointLabelMode() const { return 0; }
    virtual void ConfigureDataScaling();
    virtual int SelectableSeriesCount() const;
    virtual bool HasPoint(int point, int series) const;
    // Pen boxes against elements and points (edges included).
    virtual bool HitElement(const ViewBox& pen, int point, int series) const;
    virtual bool HitMarker(const ViewBox& pen, int point, int series) const;
    virtual bool HitSelected(const ViewBox& pen, int point, int series) const {
        return HitElement(pen, point, series);
    }
    virtual bool CanShowAsColumns() const { return false; }
    virtual bool HasLineSeries() const { return false; }
    virtual bool AllowsRegression() const { return true; }
    virtual bool GetOptionFlag() const { return (flags_ & ChartFlag::kOption) != 0; }
    virtual void SetOptionFlag(bool on);
    // New views on the base data (the caller owns them).
    virtual ChartView* MakeClustered() const;
    virtual ChartView* MakeStacked() const;
    virtual ChartView* MakePercent() const;
    // Bit 0 x, bit 1 y: the coordinates a point's status text shows.
    virtual int StatusCoordinates() const { return 2; }
    virtual BcdPoint PointAt(int point, int series) const;
    virtual int FirstSeries() const { return 0; }
    virtual void Relayout() {}
    virtual int Kind() const { return 0; }
    virtual int MenuKind() const { return Kind(); }
    virtual void SaveSettings(ChartSettings& settings) const;
    virtual void UnscaleXTick(BcdValue& value) const { (void)value; }
    virtual void UnscaleViewWindow(ViewBox& box) const;
    virtual void ScaleViewWindow(ViewBox& box) const;
    virtual void GetBins(BcdValue& start, BcdValue& width) const;
    virtual void SetBins(const BcdValue& start, const BcdValue& width) { (void)start, (void)width; }
    virtual bool BinsAutomatic() const { return false; }

    // The status text of a point shown at a position: empty unless the
    // point's cell is present and editable.
    std::string PositionText(int point, int series, const BcdPoint& position) const;
    // The same for the selected point of this data at a position (tol: one
    // pixel's world width); empty for anything else.
    virtual std::string GetPositionText(const BcdPoint& position, const BcdValue& tol) const;

    // ---- selection and point editing ----
    // Counts the object (null clears).
    void SetSelection(GeoMeasurement* object);
    GeoMeasurement* Selection() const { return selection_.Get(); }
    // The selected data point, of any data; null for a curve or nothing.
    ChartPointRef* SelectedPoint() const;
    bool IsPointSelected() const { return SelectedPoint() != nullptr; }
    bool IsPointOfThisData(GeoMeasurement* object) const;
    void SelectSeries(int series);
    bool GetSelectedPosition(BcdPoint& out) const;
    // The selected point's series; with nothing selected and one series to
    // choose from, that one.
    bool GetSelectedSeries(int& series) const;
    // The object under the pen box: the selection itself again (same set)
    // while the pen is on it, else a new point for the first marker hit,
    // else for the first element hit, earlier series and points first, else
    // the measurement of the curve under the pen (then the only selected
    // figure); null when nothing is hit. The caller counts what it keeps.
    using PlotAxes::HitTest;
    GeoMeasurement* HitTest(const ViewBox& pen, bool& same) const;
    // The selected figure of a curve measurement; null for anything else.
    static GeoFigure* FigureOf(GeoMeasurement* object);
    // The status title: a trend's stored formula, another curve's
    // expression, or the point's label; empty without a selection.
    std::string GetSelectionLabel() const;
    // The selected point twice, as a box; false without one.
    bool GetSelectionBox(ViewBox& out) const;
    // The selection for the clipboard or a value display: a copy of the
    // selected point, or a new measurement of the selected curve; null for
    // nothing.
    ChartValueClip* MakeSelectionValue() const;
    // The mark of an object: a box round a point of this data, or the marks
    // of a curve that is defined, shown and not deleted.
    void DrawSelectionMark(PlotCanvas& canvas, int mode, GeoMeasurement* object) const;
    void DrawSelectionMark(PlotCanvas& canvas, int mode) const {
        DrawSelectionMark(canvas, mode, selection_.Get());
    }
    // The object whose mark each drawing of the chart shows (the pen's pick,
    // which the selection follows on release).
    void SetShownMark(GeoMeasurement* object);
    // Moves the selected point's value by delta, keeping one level of undo;
    // false, with no undo state, when its cell cannot change (a formula).
    bool EditSelectedValue(const BcdValue& delta);
    // A pen drag of the selection by world offsets (tol: one pixel's width).
    virtual void DragSelection(const BcdValue& dx, const BcdValue& dy, const BcdValue& tol);
    // Exchanges the edited value and the view window with those kept before
    // the edit; again redoes. Nothing after CommitEdit.
    void UndoSwap();
    void CommitEdit();
    // After the data changed: with recompute, every trend is fitted again
    // (the last one showing its statistics when they are displayed); a
    // selected point that no longer has a value is let go.
    void Refresh(bool recompute = false);

    // ---- regression curves ----
    // The selected series (y) against the point numbers (x); false without
    // a selected series or for kinds that fit nothing.
    virtual bool BuildRegressionData(ChartDataRef& out) const;
    // A trend curve of the type (1-12) on the selected series, appended to
    // the figures as created; null when there is no data or too little.
    ChartTrendFigure* AddRegression(int type, bool showResult);
    // A defined, visible trend of the model code on the selected series.
    bool HasRegression(int code) const;
    // Of the last trend: its data check (1 too little, 2 a point left out),
    // 1499 when it is undefined; with no trend, 3 when any value is a number.
    int CheckRegressions() const;
    // The selected curve is removed (kept for undo) and the selection
    // cleared; false when no curve is selected.
    bool DeleteSelectedCurve();
    // Every curve removed, kept for undo.
    void DeleteAllCurves();
    // Appended as created.
    void AddFigure(GeoFigure* figure);

    void SetMarkers(bool on);
    void SetLines(bool on);
    bool Markers() const { return (flags_ & ChartFlag::kMarkers) != 0; }
    bool Lines() const { return (flags_ & ChartFlag::kLines) != 0; }
    std::uint16_t ChartFlags() const { return flags_; }
    void ToggleOptionFlag() { SetOptionFlag(!GetOptionFlag()); }
    bool IsLineLike() const;
    void CopySettingsFrom(const ChartView& other);
    void UpdateClampLimits(const PlotCanvas& canvas);
    BcdPoint ClampPoint(BcdPoint p) const;
    ViewBox ClampBox(const ViewBox& box) const;
    void DrawLineSeries(PlotCanvas& canvas, int series) const;
    void DrawMarker(PlotCanvas& canvas, int series, const BcdPoint& position) const;
    bool DataRange(BcdValue& min, BcdValue& max) const;

    ChartData& Data() const { return *data_.Data(); }
    const ChartDataRef& DataRef() const { return data_; }
    FigureList* Figures() const { return figures_; }
    // The view window kept before a change, and the one to return to.
    const SheetChartStoredBox& Snapshot() const { return stored_; }
    void SetSnapshot(const SheetChartStoredBox& box) { stored_ = box; }
    const SheetChartStoredBox& UndoSnapshot() const { return undoSnapshot_; }
    void SetUndoSnapshot(const SheetChartStoredBox& box) { undoSnapshot_ = box; }

protected:
    // The mark of a point of this data (the pie and box plot draw it even
    // where HasPoint says no).
    virtual void DrawPointMark(PlotCanvas& canvas, int mode, const ChartPointRef& point) const;
    // The data's extents of one axis: from series `from` on (each series'
    // range counted from 0), [-1, 1] when both ends are tiny.
    static RealRange ValueExtent(const BcdValue& low, const BcdValue& high);
    void DrawFigures(PlotCanvas& canvas) const;
    // Replaces the data (type changes build their views on other data).
    void SetData(const ChartDataRef& data);

    FigureList* figures_;
    ChartDataRef data_;
    void BeginEdit();

    PlotObjectRef selection_;
    PlotObjectRef shownMark_;
    std::unique_ptr<ChartPointRef> undoPoint_;
    BcdValue undoValue_;
    BcdValue undoX_;
    BcdValue clampXLow_, clampXHigh_, clampYLow_, clampYHigh_;
    std::uint16_t flags_ = ChartFlag::kMarkers | ChartFlag::kLines | ChartFlag::kOption;
    SheetChartStoredBox undoSnapshot_;
};

// A value in 8 digits of Normal 1 (the tick labels on a category axis).
MbString ChartTickText(const BcdValue& value);

}  // namespace tl
