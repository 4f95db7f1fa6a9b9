#include "apps/spreadsheet/chart/chart_category_views.h"

#include <utility>

#include "apps/spreadsheet/chart/chart_adapters.h"
#include "apps/spreadsheet/chart/chart_line_views.h"
#include "apps/spreadsheet/chart_settings.h"
#include "gui/gui_fill_pattern.h"
#include "gui/gui_screen.h"
#include "gui/gui_state.h"
#include "plot/plot_constants.h"
#include "plot/views/plot_canvas.h"

namespace tl {

namespace {

constexpr int kPatterns = 7;

BcdValue Half() {
    return PlotVal(kPlotHalf);
}

bool PenHolds(const ViewBox& pen, const BcdPoint& p) {
    return pen.ContainsPoint(p);
}

BcdPoint PenCentre(const ViewBox& pen) {
    return BcdPoint((pen.xmin + pen.xmax) * Half(), (pen.ymin + pen.ymax) * Half());
}

}  // namespace

// ---- CategoryChartView -----------------------------------------------------

CategoryChartView::CategoryChartView(const ChartDataRef& data, FigureList* figures)
    : ChartView(data, figures) {
    CategoryChartView::Relayout();
}

ChartView* CategoryChartView::Clone() const {
    auto* view = new CategoryChartView(data_, figures_);
    view->CopySettingsFrom(*this);
    return view;
}

int CategoryChartView::ElementSlots() const {
    return Data().SeriesCount();
}

void CategoryChartView::Relayout() {
    width_ = BcdValue::BcdValFromInt(1) / BcdValue::BcdValFromInt(ElementSlots() + 1);
    halfWidth_ = width_ * Half();
}

BcdValue CategoryChartView::ElementLeft(int point, int series) const {
    return BcdValue::BcdValFromInt(point) + Half() + halfWidth_ +
           BcdValue::BcdValFromInt(SlotOfSeries(series)) * width_;
}

ViewBox CategoryChartView::ElementBox(int point, int series) const {
    const BcdValue left = ElementLeft(point, series);
    const BcdValue right = left + width_;
    const BcdValue v = Data().Value(point, series);
    if (v > BcdValue()) return ViewBox(left, BcdValue(), right, v);
    return ViewBox(left, v, right, BcdValue());
}

BcdPoint CategoryChartView::PointAt(int point, int series) const {
    const BcdValue x = BcdValue::BcdValFromInt(point) + Half() +
                       BcdValue::BcdValFromInt(SlotOfSeries(series) + 1) * width_;
    return BcdPoint(x, Data().Value(point, series));
}

ViewBox CategoryChartView::Exchanged(const ViewBox& box) {
    return ViewBox(box.ymin, box.xmin, box.ymax, box.xmax);
}

void CategoryChartView::GetDataExtents(RealRange& x, RealRange& y) {
    ChartView::GetDataExtents(x, y);
    x.hi = x.hi + Half();
}

void CategoryChartView::ExchangedExtents(RealRange& x, RealRange& y) {
    RealRange categories, values;
    CategoryChartView::GetDataExtents(categories, values);
    x = values;
    y = categories;
}

void CategoryChartView::DrawExchangedYTick(PlotCanvas& canvas, const BcdPoint& tick) {
    BcdValue v = tick.y;
    UnscaleXTick(v);
    canvas.DrawText(tick, ChartTickText(v), PlotAnchor::kLeft, 1);
}

void CategoryChartView::DrawExchangedXTick(PlotCanvas& canvas, const BcdPoint& tick) {
    BcdValue v = tick.x;
    Data().UnscaleY(v);
    canvas.DrawText(tick, ChartTickText(v), PlotAnchor::kBelow, 1);
}

void CategoryChartView::DrawElement(PlotCanvas& canvas, const ViewBox& box, int pattern) const {
    GuiScreen* screen = GuiGetScreen();
    if (screen == nullptr || canvas.Target() == nullptr) return;
    const GuiRect rect = canvas.BoxToPixelRect(ClampBox(box));
    screen->TileBitmap(canvas.Target(), rect, &GuiGetFillPattern(pattern));
}

void CategoryChartView::DrawElementSeries(PlotCanvas& canvas, int series) const {
    const int pattern = series % kPatterns;
    const int n = Data().PointCount();
    for (int i = 0; i < n; ++i)
        if (HasPoint(i, series)) DrawElement(canvas, ElementBox(i, series), pattern);
}

void CategoryChartView::DrawChart(PlotCanvas& canvas) {
    UpdateClampLimits(canvas);
    for (int s = FirstSeries(); s < Data().SeriesCount(); ++s) DrawElementSeries(canvas, s);
    DrawFigures(canvas);
}

bool CategoryChartView::HitMarker(const ViewBox& pen, int point, int series) const {
    return HasPoint(point, series) && PenHolds(pen, PointAt(point, series));
}

bool CategoryChartView::HitElement(const ViewBox& pen, int point, int series) const {
    if (HasPoint(point, series) && ElementBox(point, series).ContainsPoint(PenCentre(pen)))
        return true;
    return HitMarker(pen, point, series);
}

ChartDataRef CategoryChartView::BaseForPercent() const {
    ChartDataRef base = Data().BaseData();
    base->SetPointScaling(true);
    base->Rescale();
    return base;
}

ChartView* CategoryChartView::MakeClustered() const {
    return new CategoryChartView(Data().BaseData(), figures_);
}

ChartView* CategoryChartView::MakeStacked() const {
    return new StackedColumnChartView(ChartDataRef(new StackedBarData(Data().BaseData())),
                                      figures_);
}

ChartView* CategoryChartView::MakePercent() const {
    return new StackedColumnChartView(ChartDataRef(new PercentBarData(BaseForPercent())), figures_);
}

// ---- MixedChartView ---------------------------------------------------------

MixedChartView::MixedChartView(const ChartDataRef& data, FigureList* figures, int kind)
    : CategoryChartView(data, figures) {
    const auto n = static_cast<std::size_t>(Data().SeriesCount());
    slotOfSeries_.assign(n, 0);
    isColumn_.assign(n, kind == 5 ? 1 : 0);
    Renumber();
}

ChartView* MixedChartView::Clone() const {
    auto* view = new MixedChartView(data_, figures_, 1);
    view->isColumn_ = isColumn_;
    view->Renumber();
    view->CopySettingsFrom(*this);
    return view;
}

void MixedChartView::Renumber() {
    // The data may have gained or lost series since the flags were made.
    const auto n = static_cast<std::size_t>(Data().SeriesCount());
    isColumn_.resize(n, 0);
    slotOfSeries_.assign(n, 0);
    columnCount_ = 0;
    for (std::size_t s = 0; s < n; ++s) {
        slotOfSeries_[s] = columnCount_;
        if (isColumn_[s] != 0) ++columnCount_;
    }
    Relayout();
}

int MixedChartView::SlotOfSeries(int series) const {
    if (series < 0 || static_cast<std::size_t>(series) >= slotOfSeries_.size()) return 0;
    return slotOfSeries_[static_cast<std::size_t>(series)];
}

bool MixedChartView::IsColumn(int series) const {
    return series >= 0 && static_cast<std::size_t>(series) < isColumn_.size() &&
           isColumn_[static_cast<std::size_t>(series)] != 0;
}

void MixedChartView::SetAllLines() {
    for (std::int32_t& c : isColumn_) c = 0;
    Renumber();
}

bool MixedChartView::SetSeriesColumn(int series, bool column) {
    if (series < 0 || static_cast<std::size_t>(series) >= isColumn_.size()) return false;
    isColumn_[static_cast<std::size_t>(series)] = column ? 1 : 0;
    Renumber();
    return true;
}

void MixedChartView::DrawChart(PlotCanvas& canvas) {
    UpdateClampLimits(canvas);
    const int n = Data().SeriesCount();
    for (int s = 0; s < n; ++s)
        if (IsColumn(s)) DrawElementSeries(canvas, s);
    // Lines over the columns.
    for (int s = 0; s < n; ++s)
        if (!IsColumn(s)) DrawLineSeries(canvas, s);
    DrawFigures(canvas);
}

bool MixedChartView::HitElement(const ViewBox& pen, int point, int series) const {
    if (HitMarker(pen, point, series)) return true;
    return IsColumn(series) && CategoryChartView::HitElement(pen, point, series);
}

BcdPoint MixedChartView::PointAt(int point, int series) const {
    if (IsColumn(series)) return CategoryChartView::PointAt(point, series);
    return BcdPoint(BcdValue::BcdValFromInt(point + 1), Data().Value(point, series));
}

int MixedChartView::MenuKind() const {
    if (columnCount_ == 0) return 1;
    return columnCount_ < Data().SeriesCount() / 2 ? 1 : 5;
}

void MixedChartView::SaveSettings(ChartSettings& settings) const {
    CategoryChartView::SaveSettings(settings);
    settings.marked.clear();
    for (std::size_t s = 0; s < isColumn_.size(); ++s)
        if (isColumn_[s] != 0) settings.marked.push_back(static_cast<std::int32_t>(s));
}

ChartView* MixedChartView::MakeStacked() const {
    if (MenuKind() == 1)
        return new LineChartView(ChartDataRef(new StackedLineData(Data().BaseData())), figures_);
    return CategoryChartView::MakeStacked();
}

ChartView* MixedChartView::MakePercent() const {
    if (MenuKind() == 1)
        return new LineChartView(ChartDataRef(new PercentLineData(BaseForPercent())), figures_);
    return CategoryChartView::MakePercent();
}

// ---- BarChartView -----------------------------------------------------------

ChartView* BarChartView::Clone() const {
    auto* view = new BarChartView(data_, figures_);
    view->CopySettingsFrom(*this);
    return view;
}

ViewBox BarChartView::ElementBox(int point, int series) const {
    return Exchanged(CategoryChartView::ElementBox(point, series));
}

BcdPoint BarChartView::PointAt(int point, int series) const {
    return Exchanged(CategoryChartView::PointAt(point, series));
}

ChartView* BarChartView::MakeClustered() const {
    return new BarChartView(Data().BaseData(), figures_);
}

ChartView* BarChartView::MakeStacked() const {
    return new StackedBarChartView(ChartDataRef(new StackedBarData(Data().BaseData())), figures_);
}

ChartView* BarChartView::MakePercent() const {
    return new StackedBarChartView(ChartDataRef(new PercentBarData(BaseForPercent())), figures_);
}

// ---- StackedColumnChartView -------------------------------------------------

StackedColumnChartView::StackedColumnChartView(const ChartDataRef& data, FigureList* figures)
    : CategoryChartView(data, figures) {
    StackedColumnChartView::Relayout();
}

ChartView* StackedColumnChartView::Clone() const {
    auto* view = new StackedColumnChartView(data_, figures_);
    view->CopySettingsFrom(*this);
    return view;
}

void StackedColumnChartView::SegmentOf(int point, int series, BcdValue& low, BcdValue& high) const {
    if (const auto* stacked = dynamic_cast<const StackedBarData*>(&Data())) {
        const ChartSegment segment = stacked->Segment(point, series);
        low = segment.bottom;
        high = segment.top;
    } else {
        low = BcdValue();
        high = Data().Value(point, series);
    }
    if (low > high) std::swap(low, high);
}

ViewBox StackedColumnChartView::ElementBox(int point, int series) const {
    const BcdValue left = BcdValue::BcdValFromInt(point) + PlotVal(kPlotHalf) + halfWidth_;
    BcdValue low, high;
    SegmentOf(point, series, low, high);
    return ViewBox(left, low, left + width_, high);
}

BcdPoint StackedColumnChartView::PointAt(int point, int series) const {
    return BcdPoint(BcdValue::BcdValFromInt(point) + PlotVal(kPlotHalf) + width_,
                    Data().Value(point, series));
}

// ---- StackedBarChartView ----------------------------------------------------

ChartView* StackedBarChartView::Clone() const {
    auto* view = new StackedBarChartView(data_, figures_);
    view->CopySettingsFrom(*this);
    return view;
}

ViewBox StackedBarChartView::ElementBox(int point, int series) const {
    return Exchanged(StackedColumnChartView::ElementBox(point, series));
}

BcdPoint StackedBarChartView::PointAt(int point, int series) const {
    return Exchanged(StackedColumnChartView::PointAt(point, series));
}

ChartView* StackedBarChartView::MakeClustered() const {
    return new BarChartView(Data().BaseData(), figures_);
}

ChartView* StackedBarChartView::MakeStacked() const {
    return new StackedBarChartView(ChartDataRef(new StackedBarData(Data().BaseData())), figures_);
}

ChartView* StackedBarChartView::MakePercent() const {
    return new StackedBarChartView(ChartDataRef(new PercentBarData(BaseForPercent())), figures_);
}

}  // namespace tl
