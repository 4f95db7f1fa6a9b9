#include "apps/spreadsheet/chart/chart_view.h"

#include <utility>

#include "apps/geometry/figures/figure_list.h"
#include "apps/geometry/figures/geo_figure.h"
#include "apps/geometry/figures/geo_measure_kinds.h"
#include "apps/geometry/figures/geo_selection_measurer.h"
#include "apps/spreadsheet/chart/chart_adapters.h"
#include "apps/spreadsheet/chart/chart_regression.h"
#include "apps/spreadsheet/chart/chart_trend_figure.h"
#include "apps/spreadsheet/chart/chart_value_clip.h"
#include "apps/spreadsheet/chart/chart_window.h"
#include "apps/spreadsheet/chart_settings.h"
#include "numbers/bcd_format.h"
#include "plot/geo_clip.h"
#include "plot/plot_constants.h"
#include "plot/views/plot_canvas.h"

namespace tl {

namespace {

constexpr int kValueDigits = 4;
constexpr int kTickTextWidth = 8;

// The low end is pulled left to minus this share of the width.
BcdValue TwoTenths() {
    return PlotVal(kPlotTenth) * 2;
}

GuiSegment Seg(int x0, int y0, int x1, int y1) {
    GuiSegment s;
    s.x0 = std::int16_t(x0);
    s.y0 = std::int16_t(y0);
    s.x1 = std::int16_t(x1);
    s.y1 = std::int16_t(y1);
    return s;
}

}  // namespace

MbString ChartTickText(const BcdValue& value) {
    char text[32] = {};
    BcdFormatByMode(value.Real(), text, kTickTextWidth, kBcdModeNormal1, 0);
    return MbString(text);
}

ChartView::ChartView(const ChartDataRef& data, FigureList* figures)
    : figures_(figures), data_(data) {
    if (data_) {
        data_->SetXSeries(false);
        data_->ResetPointScaling();
    }
}

ChartView::~ChartView() = default;

void ChartView::SetData(const ChartDataRef& data) {
    data_ = data;
}

RealRange ChartView::ValueExtent(const BcdValue& low, const BcdValue& high) {
    if (PlotIsTiny(low) && PlotIsTiny(high))
        return RealRange(BcdValue::BcdValFromInt(-1), BcdValue::BcdValFromInt(1));
    return RealRange(low, high);
}

void ChartView::GetDataExtents(RealRange& x, RealRange& y) {
    const ChartData& d = Data();
    x = RealRange(BcdValue(), BcdValue::BcdValFromInt(d.PointCount()) + PlotVal(kPlotHalf));
    y = ValueExtent(d.MinFrom(0), d.MaxFrom(0));
}

void ChartView::AdjustXRange(RealRange& range) {
    PadYRange(range);
    const BcdValue m = (range.hi - range.lo) * TwoTenths();
    const BcdValue minusM = BcdValNegate(m);
    if (minusM < range.lo && range.lo < range.hi * PlotVal(kPlotHalf)) range.lo = minusM;
}

void ChartView::DrawFigures(PlotCanvas& canvas) const {
    if (figures_ != nullptr) figures_->DrawAll(canvas);
    DrawSelectionMark(canvas, 1, shownMark_.Get());
}

void ChartView::DrawChart(PlotCanvas& canvas) {
    DrawFigures(canvas);
}

void ChartView::DrawYTickLabel(PlotCanvas& canvas, const BcdPoint& tick) {
    BcdValue y = tick.y;
    Data().UnscaleY(y);
    canvas.DrawText(tick, MbString(ChartValueText(y, kValueDigits).c_str()), PlotAnchor::kLeft, 1);
}

void ChartView::DrawXTickLabel(PlotCanvas& canvas, const BcdPoint& tick) {
    BcdValue x = tick.x;
    UnscaleXTick(x);
    canvas.DrawText(tick, ChartTickText(x), PlotAnchor::kBelow, 1);
}

void ChartView::ConfigureDataScaling() {
    Data().SetXSeries(false);
    Data().ResetPointScaling();
}

int ChartView::SelectableSeriesCount() const {
    return Data().SeriesCount();
}

bool ChartView::HasPoint(int point, int series) const {
    return Data().HasValue(point, series);
}

bool ChartView::HitElement(const ViewBox&, int, int) const {
    return false;
}

bool ChartView::HitMarker(const ViewBox&, int, int) const {
    return false;
}

void ChartView::SetOptionFlag(bool on) {
    flags_ = on ? std::uint16_t(flags_ | ChartFlag::kOption)
                : std::uint16_t(flags_ & ~ChartFlag::kOption);
}

ChartView* ChartView::MakeClustered() const {
    ChartView* view = Clone();
    view->SetData(Data().BaseData());
    return view;
}

ChartView* ChartView::MakeStacked() const {
    ChartView* view = Clone();
    view->SetData(ChartDataRef(new StackedLineData(Data().BaseData())));
    return view;
}

ChartView* ChartView::MakePercent() const {
    ChartDataRef base = Data().BaseData();
    base->SetPointScaling(true);
    base->Rescale();
    ChartView* view = Clone();
    view->SetData(ChartDataRef(new PercentLineData(base)));
    return view;
}

BcdPoint ChartView::PointAt(int, int) const {
    return BcdPoint();
}

void ChartView::SaveSettings(ChartSettings& settings) const {
    Data().SaveSource(settings.source);
    settings.kind = MenuKind();
    settings.flags = std::uint16_t(flags_ & ~ChartFlag::kAutoBins);
    if (BinsAutomatic()) settings.flags |= ChartFlag::kAutoBins;
    // Only trends are stored: a pasted function or any other curve has no
    // model to be refitted from, and would come back as a bogus trend.
    settings.regressions.clear();
    if (figures_ != nullptr) {
        for (GeoFigure* figure : figures_->Visible()) {
            if (const auto* trend = dynamic_cast<const ChartTrendFigure*>(figure)) {
                std::int32_t identity[2] = {0, 0};
                trend->GetIdentity(identity);
                settings.regressions.push_back(ChartRegressionEntry{identity[0], identity[1]});
            }
        }
    }
    BcdValue start, width;
    GetBins(start, width);
    settings.binStart = start;
    settings.binWidth = width;
}

void ChartView::UnscaleViewWindow(ViewBox& box) const {
    Data().UnscaleY(box.ymin);
    Data().UnscaleY(box.ymax);
    Data().UnscaleX(box.xmin);
    Data().UnscaleX(box.xmax);
}

void ChartView::ScaleViewWindow(ViewBox& box) const {
    Data().ScaleY(box.ymin);
    Data().ScaleY(box.ymax);
    Data().ScaleX(box.xmin);
    Data().ScaleX(box.xmax);
    if (box.xmin > box.xmax) std::swap(box.xmin, box.xmax);
    if (box.ymin > box.ymax) std::swap(box.ymin, box.ymax);
}

void ChartView::GetBins(BcdValue& start, BcdValue& width) const {
    start = BcdValue();
    width = BcdValue();
}

std::string ChartView::PositionText(int point, int series, const BcdPoint& position) const {
    const ChartData& d = Data();
    if (!d.IsEditable(point, series)) return {};
    const int mask = StatusCoordinates();
    BcdValue x = position.x;
    BcdValue y = position.y;
    // Percentages are shown as they are drawn.
    if (d.Kind() != 2 && d.Kind() != 4) {
        const int kind = Kind();
        if (kind == 6 || kind == 9 || kind == 10) {
            d.UnscaleY(x);
            d.UnscaleX(y);
        } else {
            d.UnscaleX(x);
            d.UnscaleY(y);
        }
    }
    std::string text;
    if (mask & 1) text = ChartValueText(x, kValueDigits);
    if (mask & 2) {
        if (!text.empty()) text += ",";
        text += ChartValueText(y, kValueDigits);
    }
    return text;
}

void ChartView::SetMarkers(bool on) {
    flags_ = on ? std::uint16_t(flags_ | ChartFlag::kMarkers)
                : std::uint16_t(flags_ & ~ChartFlag::kMarkers);
}

void ChartView::SetLines(bool on) {
    flags_ =
        on ? std::uint16_t(flags_ | ChartFlag::kLines) : std::uint16_t(flags_ & ~ChartFlag::kLines);
}

bool ChartView::IsLineLike() const {
    const int kind = Kind();
    return (kind >= 1 && kind <= 4) || (kind == 12 && HasLineSeries());
}

void ChartView::CopySettingsFrom(const ChartView& other) {
    constexpr std::uint16_t kBoth = ChartFlag::kMarkers | ChartFlag::kLines;
    flags_ = std::uint16_t((flags_ & ~kBoth) | (other.flags_ & kBoth));
    SetOptionFlag(other.GetOptionFlag());
    stored_ = other.stored_;
    undoSnapshot_ = other.undoSnapshot_;
}

void ChartView::UpdateClampLimits(const PlotCanvas& canvas) {
    const ViewBox box = canvas.GetViewBox();
    const BcdValue w = box.xmax - box.xmin;
    const BcdValue h = box.ymax - box.ymin;
    clampXLow_ = box.xmin - w;
    clampXHigh_ = box.xmax + w;
    clampYLow_ = box.ymin - h;
    clampYHigh_ = box.ymax + h;
}

BcdPoint ChartView::ClampPoint(BcdPoint p) const {
    if (p.x > clampXHigh_)
        p.x = clampXHigh_;
    else if (p.x < clampXLow_)
        p.x = clampXLow_;
    if (p.y > clampYHigh_)
        p.y = clampYHigh_;
    else if (p.y < clampYLow_)
        p.y = clampYLow_;
    return p;
}

ViewBox ChartView::ClampBox(const ViewBox& box) const {
    ViewBox out;
    out.SetFromCorners(ClampPoint(BcdPoint(box.xmin, box.ymin)),
                       ClampPoint(BcdPoint(box.xmax, box.ymax)));
    return out;
}

void ChartView::DrawLineSeries(PlotCanvas& canvas, int series) const {
    const int n = Data().PointCount();
    const bool lines = Lines();
    const ViewBox box = canvas.GetViewBox();
    bool previousValid = false;
    BcdPoint previous;
    // A segment with both ends in the view is drawn as it stands, between the
    // ends' pixels: each point is mapped once, not once for every segment it
    // ends, and only segments that leave the view are clipped.
    bool previousInside = false;
    GuiPoint previousPixel{};
    for (int i = 0; i < n; ++i) {
        const bool valid = HasPoint(i, series);
        if (!valid) {
            previousValid = false;
            continue;
        }
        const BcdPoint at = PointAt(i, series);
        if (Markers()) DrawMarker(canvas, series, at);
        if (lines) {
            const bool inside = at.IsFinite() && GeoClipOutcode(at.x, at.y, box) == 0;
            const GuiPoint pixel = inside ? canvas.WorldToPixel(at) : GuiPoint{};
            if (previousValid && inside && previousInside)
                canvas.DrawPixelLine(Seg(previousPixel.x, previousPixel.y, pixel.x, pixel.y));
            else if (previousValid)
                canvas.DrawSegment(BcdSegment(previous, at));
            previousInside = inside;
            previousPixel = pixel;
        }
        previous = at;
        previousValid = true;
    }
}

void ChartView::DrawMarker(PlotCanvas& canvas, int series, const BcdPoint& position) const {
    if (series < 0) return;
    const BcdPoint p = ClampPoint(position);
    const int shape = series % 7;
    if (shape == 0) {
        canvas.DrawPoint(p, 2);
        return;
    }
    const GuiPoint px = canvas.WorldToPixel(p);
    const int x = px.x, y = px.y;
    const auto triangle = [&](int ax, int ay, int bx, int by, int cx, int cy) {
        canvas.DrawPixelLine(Seg(ax, ay, bx, by));
        canvas.DrawPixelLine(Seg(bx, by, cx, cy));
        canvas.DrawPixelLine(Seg(cx, cy, ax, ay));
    };
    switch (shape) {
        case 1:
            canvas.DrawPixelLine(Seg(x - 2, y, x + 2, y));
            canvas.DrawPixelLine(Seg(x, y - 2, x, y + 2));
            break;
        case 2:
            canvas.DrawPixelLine(Seg(x - 2, y - 2, x + 2, y + 2));
            canvas.DrawPixelLine(Seg(x - 2, y + 2, x + 2, y - 2));
            break;
        case 3:
            triangle(x, y + 2, x - 3, y - 1, x + 3, y - 1);
            break;
        case 4:
            triangle(x, y - 2, x - 3, y + 1, x + 3, y + 1);
            break;
        case 5:
            triangle(x + 2, y, x - 1, y - 3, x - 1, y + 3);
            break;
        default:
            triangle(x - 2, y, x + 1, y - 3, x + 1, y + 3);
            break;
    }
}

bool ChartView::DataRange(BcdValue& min, BcdValue& max) const {
    return Data().ValueRange(min, max);
}

// ---- selection and point editing -------------------------------------------

void ChartView::SetSelection(GeoMeasurement* object) {
    PlotObjectRef next;
    if (object != nullptr) next.Attach(object);
    selection_.Assign(next);
}

void ChartView::SetShownMark(GeoMeasurement* object) {
    PlotObjectRef next;
    if (object != nullptr) next.Attach(object);
    shownMark_.Assign(next);
}

ChartPointRef* ChartView::SelectedPoint() const {
    GeoMeasurement* m = selection_.Get();
    return m != nullptr && m->Kind() == ChartPointRef::kKind ? static_cast<ChartPointRef*>(m)
                                                             : nullptr;
}

bool ChartView::IsPointOfThisData(GeoMeasurement* object) const {
    if (object == nullptr || object->Kind() != ChartPointRef::kKind) return false;
    return static_cast<ChartPointRef*>(object)->Data().Raw() == data_.Raw();
}

void ChartView::SelectSeries(int series) {
    SetSelection(new ChartPointRef(data_, 0, series, 0));
}

bool ChartView::GetSelectedPosition(BcdPoint& out) const {
    const ChartPointRef* p = SelectedPoint();
    if (p == nullptr) return false;
    out = PointAt(p->Point(), p->Series());
    return true;
}

bool ChartView::GetSelectedSeries(int& series) const {
    if (const ChartPointRef* p = SelectedPoint()) {
        series = p->Series();
        return true;
    }
    if (SelectableSeriesCount() != 1) return false;
    series = FirstSeries();
    return true;
}

GeoMeasurement* ChartView::HitTest(const ViewBox& pen, bool& same) const {
    same = false;
    if (const ChartPointRef* p = SelectedPoint(); p != nullptr && IsPointOfThisData(selection_.Get())) {
        if (HitSelected(pen, p->Point(), p->Series())) {
            same = true;
            return selection_.Get();
        }
    }
    const ChartData& d = Data();
    for (int pass = 0; pass < 2; ++pass)
        for (int s = FirstSeries(); s < d.SeriesCount(); ++s)
            for (int j = 0; j < d.PointCountOf(s); ++j) {
                const bool hit = pass == 0 ? HitMarker(pen, j, s) : HitElement(pen, j, s);
                if (!hit) continue;
                if (figures_ != nullptr) figures_->MarkAll(false);
                return new ChartPointRef(data_, j, s, PointLabelMode());
            }
    if (figures_ == nullptr) return nullptr;
    figures_->MarkAll(false);
    OsRefHandle measurer(new GeoSelectionMeasurer(figures_, kGeoPickAll));
    auto* picker = static_cast<GeoSelectionMeasurer*>(measurer.Get());
    GeoFigure* figure = picker->PickAt(pen, 0);
    if (figure == nullptr) return nullptr;
    if (FigureOf(selection_.Get()) == figure) same = true;
    figure->SetFlagsB(std::uint16_t(figure->FlagsB() | kGeoBSelected));
    return picker->GeoMakeMeasurementForSelection();
}

GeoFigure* ChartView::FigureOf(GeoMeasurement* object) {
    if (object == nullptr || object->Kind() == ChartPointRef::kKind) return nullptr;
    auto* measured = dynamic_cast<GeoFigureMeasurement*>(object);
    return measured != nullptr ? measured->Figure() : nullptr;
}

std::string ChartView::GetSelectionLabel() const {
    GeoMeasurement* object = selection_.Get();
    if (object == nullptr) return {};
    MbString text;
    if (GeoFigure* figure = FigureOf(object)) {
        if (const auto* trend = dynamic_cast<const ChartTrendFigure*>(figure))
            text = trend->StoredFormulaText();
        else if (const auto* curve = dynamic_cast<const GeoFunctionFigure*>(figure))
            text = curve->GetExpressionText();
    } else {
        object->ValueText(text, object->Property());
    }
    return text.Text() != nullptr ? std::string(text.Text()) : std::string();
}

bool ChartView::GetSelectionBox(ViewBox& out) const {
    const ChartPointRef* p = SelectedPoint();
    if (p == nullptr) return false;
    const BcdPoint at = PointAt(p->Point(), p->Series());
    out.SetFromCorners(at, at);
    return true;
}

std::string ChartView::GetPositionText(const BcdPoint& position, const BcdValue& tol) const {
    (void)tol;
    const ChartPointRef* p = SelectedPoint();
    if (p == nullptr || !IsPointOfThisData(selection_.Get())) return {};
    return PositionText(p->Point(), p->Series(), position);
}

ChartValueClip* ChartView::MakeSelectionValue() const {
    if (const ChartPointRef* p = SelectedPoint()) return new ChartValueClip(p->Copy());
    GeoFigure* figure = FigureOf(selection_.Get());
    if (figure == nullptr) return nullptr;
    return new ChartValueClip(new GeoMeasureFunction(figure));
}

void ChartView::DrawPointMark(PlotCanvas& canvas, int mode, const ChartPointRef& p) const {
    if (!HasPoint(p.Point(), p.Series())) return;
    canvas.DrawMarkAt(PointAt(p.Point(), p.Series()), mode, 3);
}

void ChartView::DrawSelectionMark(PlotCanvas& canvas, int mode, GeoMeasurement* object) const {
    if (object == nullptr) return;
    if (IsPointOfThisData(object)) {
        DrawPointMark(canvas, mode, *static_cast<const ChartPointRef*>(object));
        return;
    }
    GeoFigure* figure = FigureOf(object);
    if (figure == nullptr || figure->IsDefined() == 0 || !figure->IsVisible() || figure->IsDeleted())
        return;
    figure->DrawMarks(canvas, mode);
}

void ChartView::BeginEdit() {
    const ChartPointRef* p = SelectedPoint();
    if (p == nullptr) return;
    undoPoint_.reset(p->Copy());
    undoValue_ = undoPoint_->SourceValue();
    if (undoPoint_->LabelMode() == 1) undoX_ = undoPoint_->Data()->Value(p->Point(), 0);
}

bool ChartView::EditSelectedValue(const BcdValue& delta) {
    const ChartPointRef* p = SelectedPoint();
    if (p == nullptr || !IsPointOfThisData(selection_.Get())) return false;
    ChartData& d = Data();
    if (!d.IsEditable(p->Point(), p->Series())) return false;
    BeginEdit();
    d.SetValue(p->Point(), p->Series(), d.Value(p->Point(), p->Series()) + delta);
    return true;
}

void ChartView::DragSelection(const BcdValue& dx, const BcdValue& dy, const BcdValue& tol) {
    (void)dx;
    (void)tol;
    EditSelectedValue(dy);
    Refresh(false);
}

void ChartView::UndoSwap() {
    if (!undoPoint_) return;
    const BcdValue current = undoPoint_->SourceValue();
    undoPoint_->SetSourceValue(undoValue_);
    undoValue_ = current;
    if (undoPoint_->LabelMode() == 1) {
        ChartData& d = *undoPoint_->Data().Data();
        const BcdValue x = d.Value(undoPoint_->Point(), 0);
        d.SetValue(undoPoint_->Point(), 0, undoX_);
        undoX_ = x;
    }
    const SheetChartStoredBox kept = stored_;
    stored_ = undoSnapshot_;
    undoSnapshot_ = kept;
    Refresh();
}

void ChartView::CommitEdit() {
    undoPoint_.reset();
    undoSnapshot_ = stored_;
}

void ChartView::Refresh(bool recompute) {
    // The cells are read again under any adapter, which then derives anew.
    if (const ChartDataRef base = Data().BaseData()) base->Rescale();
    Data().Recompute();
    if (recompute && figures_ != nullptr) {
        // Only the last trend shows its statistics, and only while they are
        // displayed beside the chart.
        int shown = 0;
        if (ChartStatDisplayApplies())
            for (GeoFigure* figure : figures_->Visible())
                if (dynamic_cast<ChartTrendFigure*>(figure) != nullptr) ++shown;
        int count = 0;
        for (GeoFigure* figure : figures_->Visible())
            if (auto* trend = dynamic_cast<ChartTrendFigure*>(figure)) {
                ++count;
                trend->Refit(shown != 0 && count == shown);
            }
    }
    const ChartPointRef* p = SelectedPoint();
    if (p != nullptr && IsPointOfThisData(selection_.Get()) && !HasPoint(p->Point(), p->Series()))
        SetSelection(nullptr);
}

// ---- curves -----------------------------------------------------

bool ChartView::BuildRegressionData(ChartDataRef& out) const {
    int series = 0;
    if (!GetSelectedSeries(series)) return false;
    // Point i stands at x = i + 1.
    ChartDataRef numbers(new ChartStepSeries(Data().PointCount(), BcdValue::BcdValFromInt(1),
                                             BcdValue::BcdValFromInt(1)));
    ChartDataRef values(new SeriesRangeData(data_, series, series));
    out = ChartDataRef(new ChartPairList(numbers, values));
    return true;
}

ChartTrendFigure* ChartView::AddRegression(int type, bool showResult) {
    ChartDataRef data;
    if (!BuildRegressionData(data)) return nullptr;
    std::unique_ptr<ChartRegression> model = MakeChartRegression(type, data);
    if (!model || !model->HasEnoughData()) return nullptr;
    auto* trend = new ChartTrendFigure(std::move(model), showResult);
    trend->SetUndoState(2);
    if (figures_ != nullptr) figures_->Append(trend);
    return trend;
}

bool ChartView::HasRegression(int code) const {
    int series = 0;
    if (figures_ == nullptr || !GetSelectedSeries(series)) return false;
    for (GeoFigure* figure : figures_->Visible()) {
        const auto* trend = dynamic_cast<const ChartTrendFigure*>(figure);
        if (trend == nullptr || trend->IsDefined() == 0 || !trend->IsVisible()) continue;
        std::int32_t identity[2] = {};
        trend->GetIdentity(identity);
        if (identity[0] == code && identity[1] == series) return true;
    }
    return false;
}

int ChartView::CheckRegressions() const {
    const ChartTrendFigure* last = nullptr;
    if (figures_ != nullptr)
        for (GeoFigure* figure : figures_->Visible())
            if (const auto* trend = dynamic_cast<const ChartTrendFigure*>(figure)) last = trend;
    if (last != nullptr) {
        if (const int check = last->Model().CheckData(); check != 0) return check;
        if (last->IsDefined() == 0) return 1499;
    }
    return Data().AnyNumber() != 0 ? 3 : 0;
}

bool ChartView::DeleteSelectedCurve() {
    GeoFigure* figure = FigureOf(selection_.Get());
    if (figure == nullptr || figures_ == nullptr) return false;
    figures_->ClearMark2And3();
    figure->SetFlagsB(std::uint16_t(figure->FlagsB() & ~kGeoBSelected));
    figure->SetFlagsA(std::uint16_t(figure->FlagsA() | kGeoADeleteMark));
    figures_->PromoteDeletions();
    SetSelection(nullptr);
    return true;
}

void ChartView::DeleteAllCurves() {
    if (figures_ != nullptr) {
        for (GeoFigure* figure : figures_->Visible()) {
            figure->SetFlagsB(std::uint16_t(figure->FlagsB() & ~kGeoBSelected));
            figure->SetFlagsA(std::uint16_t(figure->FlagsA() | kGeoADeleteMark));
        }
        figures_->PromoteDeletions();
    }
    SetSelection(nullptr);
}

void ChartView::AddFigure(GeoFigure* figure) {
    figure->SetUndoState(2);
    if (figures_ != nullptr) figures_->Append(figure);
}

}  // namespace tl
