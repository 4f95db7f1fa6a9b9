#include "apps/spreadsheet/chart/chart_shape_views.h"

#include "apps/spreadsheet/chart/chart_adapters.h"
#include "apps/spreadsheet/chart/chart_regression.h"
#include "gui/gui_fill_pattern.h"
#include "gui/gui_screen.h"
#include "gui/gui_state.h"
#include "numbers/bcd_format.h"
#include "plot/plot_constants.h"
#include "plot/real_range.h"
#include "plot/views/plot_canvas.h"

namespace tl {

namespace {

BcdValue Int(std::int32_t n) {
    return BcdValue::BcdValFromInt(n);
}

BcdValue Tenths(std::int32_t n) {
    return BcdValDivByInt(Int(n), 10);
}

BcdValue TwoPi() {
    return BcdValAcos(Int(-1)) * 2;
}

// Scales beyond this many pixels per unit draw no pie: its sectors would
// overflow the toolkit's coordinates.
constexpr std::int32_t kMaxPieScale = 10000;

BcdSegment Seg(const BcdValue& x0, const BcdValue& y0, const BcdValue& x1, const BcdValue& y1) {
    return BcdSegment(BcdPoint(x0, y0), BcdPoint(x1, y1));
}

// The value axis's labels of box plots and histograms: 8 digits below the tick.
void DrawValueTick(const ChartData& data, PlotCanvas& canvas, const BcdPoint& tick) {
    BcdValue v = tick.x;
    data.UnscaleY(v);
    canvas.DrawText(tick, ChartTickText(v), PlotAnchor::kBelow, 1);
}

}  // namespace

// ---- PieChartView ----------------------------------------------------------

PieChartView::PieChartView(const ChartDataRef& data, FigureList* figures)
    : ChartView(data, figures) {
    if (data_) data_->SetXSeries(true);
    SetFlags(std::uint16_t(Flags() | PlotFlag::kSquare));
}

ChartView* PieChartView::Clone() const {
    auto* view = new PieChartView(data_, figures_);
    view->CopySettingsFrom(*this);
    return view;
}

const PieData& PieChartView::Pie() const {
    return static_cast<const PieData&>(Data());
}

void PieChartView::ConfigureDataScaling() {
    Data().SetXSeries(true);
    Data().ResetPointScaling();
}

void PieChartView::GetDataExtents(RealRange& x, RealRange& y) {
    x = RealRange(Int(-1), Int(1));
    y = x;
}

BcdValue PieChartView::ShareBefore(int point) const {
    return point <= 0 ? BcdValue() : Data().Value(point - 1, 0);
}

BcdValue PieChartView::CellValue(int point) const {
    const ChartDataRef base = Data().BaseData();
    return base ? base->Value(point, 0) : BcdValue();
}

bool PieChartView::IsSliceEmpty(int point) const {
    return !HasPoint(point, 0) || BcdValIsTiny(BcdValAbs(CellValue(point)));
}

int PieChartView::CountSlices() const {
    int slices = 0;
    for (int i = 0; i < Data().PointCount(); ++i)
        if (!IsSliceEmpty(i)) ++slices;
    return slices;
}

int PieChartView::SlicePattern(int point, int slices) {
    return slices % 9 == 1 ? point % 8 : point % 9;
}

BcdPoint PieChartView::PointAt(int point, int) const {
    const BcdValue turn = TwoPi() * Data().Value(point, 0);
    return BcdPoint(BcdValSin(turn), BcdValCos(turn));
}

void PieChartView::SliceAngles(int point, int& from, int& to) const {
    const auto mathAngle = [](const BcdValue& share) {
        const std::int32_t clock = (share * 360).BcdValToIntSaturated();
        return 90 - (clock <= 360 ? clock : clock - 360);
    };
    from = mathAngle(Data().Value(point, 0));
    to = mathAngle(ShareBefore(point));
}

namespace {

// The pie's disc on the screen: the unit circle's centre and radius in pixels.
struct PieDisc {
    GuiPoint centre;
    int radius;
};

PieDisc DiscOf(const PlotCanvas& canvas) {
    const GuiRect unit = canvas.BoxToPixelRect(ViewBox(BcdValue(), BcdValue(), Int(1), Int(1)));
    return {canvas.WorldToPixel(BcdPoint(BcdValue(), BcdValue())), unit.right - unit.left};
}

void FillSector(GuiScreen& screen, PlotCanvas& canvas, const PieDisc& disc, int from, int to,
                int pattern) {
    const GuiPoint centre = disc.centre;
    if (from < 0 && to > 0) {
        screen.DrawPatternRect(canvas.Target(), centre.x, centre.y, disc.radius, float(from), 0, pattern);
        screen.DrawPatternRect(canvas.Target(), centre.x, centre.y, disc.radius, 0, float(to), pattern);
    } else {
        screen.DrawPatternRect(canvas.Target(), centre.x, centre.y, disc.radius, float(from),
                               float(to), pattern);
    }
}

}  // namespace

void PieChartView::DrawSector(PlotCanvas& canvas, int from, int to, int pattern) {
    GuiScreen* screen = GuiGetScreen();
    if (screen == nullptr || canvas.Target() == nullptr) return;
    FillSector(*screen, canvas, DiscOf(canvas), from, to, pattern);
}

void PieChartView::DrawChart(PlotCanvas& canvas) {
    const BcdValue limit = Int(kMaxPieScale);
    if (BcdValGreater(canvas.XScale(), limit) || BcdValGreater(canvas.YScale(), limit)) return;
    UpdateClampLimits(canvas);
    const int slices = CountSlices();
    GuiScreen* screen = GuiGetScreen();
    if (slices > 0 && screen != nullptr && canvas.Target() != nullptr) {
        // Every slice shares the disc: it is mapped to pixels once.
        const PieDisc disc = DiscOf(canvas);
        for (int i = 0; i < Data().PointCount(); ++i) {
            if (IsSliceEmpty(i)) continue;
            const int pattern = SlicePattern(i, slices);
            if (slices < 2) {
                FillSector(*screen, canvas, disc, -270, 90, pattern);
            } else {
                int from = 0, to = 0;
                SliceAngles(i, from, to);
                FillSector(*screen, canvas, disc, from, to, pattern);
            }
        }
    }
    DrawFigures(canvas);
}

bool PieChartView::IsInSlice(const BcdPoint& q, int point) const {
    if (BcdValGreater(q.x * q.x + q.y * q.y, Int(1))) return false;
    BcdValue t = BcdValAngleOf(q.y, q.x);  // clockwise from 12 o'clock
    if (BcdValLess(t, BcdValue())) t += TwoPi();
    const BcdValue lo = TwoPi() * ShareBefore(point);
    const BcdValue hi = TwoPi() * Data().Value(point, 0);
    return BcdValLess(lo, t) && BcdValLess(t, hi);
}

bool PieChartView::HitElement(const ViewBox& pen, int point, int series) const {
    if (!HasPoint(point, series)) return false;
    if (pen.ContainsPoint(PointAt(point, series))) return true;
    if (pen.ContainsPoint(BcdPoint(BcdValue(), BcdValue()))) return false;
    const BcdPoint centre((pen.xmin + pen.xmax) * PlotVal(kPlotHalf),
                          (pen.ymin + pen.ymax) * PlotVal(kPlotHalf));
    return IsInSlice(centre, point);
}

bool PieChartView::ValueAtShare(BcdValue share, int point, BcdValue& value) const {
    const BcdValue before = ShareBefore(point);
    while (BcdValLess(share, before)) share += Int(1);
    const BcdValue present = Data().Value(point, 0) - before;
    const BcdValue wanted = share - before;
    const BcdValue rest = Int(1) - wanted;
    if (BcdValIsTiny(rest)) return false;
    if (BcdValIsTiny(present)) {
        // The others sum to T; the slice holds the share b of the new whole
        // when its value is T * b / (1 - b).
        value = Pie().Total() * wanted / rest;
    } else {
        value = CellValue(point) * wanted * (Int(1) - present) / (rest * present);
    }
    return true;
}

bool PieChartView::ValueForPosition(const BcdPoint& position, int point, const BcdValue& tol,
                                    BcdValue& value) const {
    const BcdValue r2 = position.x * position.x + position.y * position.y;
    if (BcdValIsTiny(r2)) return false;
    const BcdValue h = BcdValSqrtSafe(r2) * (tol * PlotVal(kPlotHalf)) / TwoPi();
    BcdValue b = BcdValAngleOf(position.y, position.x) / TwoPi();
    if (!BcdValGreater(b, BcdValue())) b += Int(1);
    BcdValue lo = b - h, hi = b + h;
    if (BcdValLess(lo, BcdValue())) lo = BcdValue();
    if (BcdValGreater(hi, Int(1))) hi = Int(1);
    BcdValue low, high;
    // A band that reaches the whole pie has no value to give.
    if (!ValueAtShare(lo, point, low) || !ValueAtShare(hi, point, high)) return false;
    value = BcdValLess(high, low) ? RealRange(high, low).RoundValueNearCentre()
                                  : RealRange(low, high).RoundValueNearCentre();
    return true;
}

void PieChartView::DragSelection(const BcdValue& dx, const BcdValue& dy, const BcdValue& tol) {
    const ChartPointRef* p = SelectedPoint();
    if (p == nullptr || !IsPointOfThisData(Selection())) return;
    const int point = p->Point(), series = p->Series();
    if (!Data().IsEditable(point, series)) return;
    BcdPoint at = PointAt(point, series);
    at.x += dx;
    at.y += dy;
    BcdValue value;
    if (!ValueForPosition(at, point, tol, value)) return;
    const ChartDataRef base = Data().BaseData();
    if (!base) return;
    base->SetValue(point, series, value);
    Refresh(true);
}

std::string PieChartView::GetPositionText(const BcdPoint& position, const BcdValue& tol) const {
    const ChartPointRef* p = SelectedPoint();
    if (p == nullptr || !IsPointOfThisData(Selection())) return {};
    const int point = p->Point(), series = p->Series();
    if (!Data().IsEditable(point, series)) return {};
    BcdValue v;
    if (!ValueForPosition(position, point, tol, v)) return {};
    const ChartDataRef base = Data().BaseData();
    if (!base) return {};
    // The share after the change: the other slices keep their values.
    const BcdValue whole = Pie().Total() - BcdValAbs(CellValue(point)) + BcdValAbs(v);
    BcdValue shown = v;
    base->Unscale(point, series, shown);
    if (!ChartIsNumber(shown)) return Pie().ValueText(point, series);
    const BcdValue percent = BcdValIsTiny(whole) ? Int(100) : BcdValAbs(v) * 100 / whole;
    const MbString share = percent.BcdValToMbString(1);
    return ChartValueText(shown, 4) + "  " + (share.Text() != nullptr ? share.Text() : "") + "%";
}

// Slices and boxes have a mark even where HasPoint would say no.
void PieChartView::DrawPointMark(PlotCanvas& canvas, int mode, const ChartPointRef& p) const {
    canvas.DrawMarkAt(PointAt(p.Point(), p.Series()), mode, 3);
}

void BoxPlotChartView::DrawPointMark(PlotCanvas& canvas, int mode, const ChartPointRef& p) const {
    canvas.DrawMarkAt(PointAt(p.Point(), p.Series()), mode, 3);
}

// ---- BoxPlotChartView ------------------------------------------------------

BoxPlotChartView::BoxPlotChartView(const ChartDataRef& data, FigureList* figures)
    : ChartView(data, figures) {
    if (data_) data_->SetXSeries(true);
}

ChartView* BoxPlotChartView::Clone() const {
    auto* view = new BoxPlotChartView(data_, figures_);
    view->CopySettingsFrom(*this);
    return view;
}

BoxPlotData& BoxPlotChartView::Boxes() const {
    return static_cast<BoxPlotData&>(Data());
}

void BoxPlotChartView::ConfigureDataScaling() {
    Data().SetXSeries(true);
    Data().ResetPointScaling();
}

void BoxPlotChartView::GetDataExtents(RealRange& x, RealRange& y) {
    x = ValueExtent(Data().MinFrom(0), Data().MaxFrom(0));
    // Every series has its box: the count of series, not of statistics.
    y = RealRange(BcdValue(), Int(Data().SeriesCount()) + PlotVal(kPlotHalf));
}

bool BoxPlotChartView::GetOptionFlag() const {
    return Boxes().ShowOutliers();
}

void BoxPlotChartView::SetOptionFlag(bool on) {
    Boxes().SetShowOutliers(on);
    ChartView::SetOptionFlag(on);
}

BcdPoint BoxPlotChartView::PointAt(int point, int series) const {
    return BcdPoint(Data().Value(point, series), Int(series) + PlotVal(kPlotHalf));
}

bool BoxPlotChartView::HitElement(const ViewBox& pen, int point, int series) const {
    return Data().HasValue(0, series) && pen.ContainsPoint(PointAt(point, series));
}

void BoxPlotChartView::DrawXTickLabel(PlotCanvas& canvas, const BcdPoint& tick) {
    DrawValueTick(Data(), canvas, tick);
}

void BoxPlotChartView::DrawBox(PlotCanvas& canvas, int series, const BcdValue& y0,
                               const BcdValue& y1) const {
    const ChartData& d = Data();
    if (!d.HasValue(0, series)) return;
    const BcdValue lo = d.Value(0, series), q1 = d.Value(1, series), med = d.Value(2, series);
    const BcdValue q3 = d.Value(3, series), hi = d.Value(4, series);
    const BcdValue ym = (y0 + y1) * PlotVal(kPlotHalf);
    for (const BcdValue* x : {&lo, &q1, &med, &q3, &hi}) canvas.DrawSegment(Seg(*x, y0, *x, y1));
    canvas.DrawSegment(Seg(lo, ym, q1, ym));
    canvas.DrawSegment(Seg(q1, y0, q3, y0));
    canvas.DrawSegment(Seg(q1, y1, q3, y1));
    canvas.DrawSegment(Seg(q3, ym, hi, ym));
}

void BoxPlotChartView::DrawOutliers(PlotCanvas& canvas, int series, const BcdValue& y0,
                                    const BcdValue& y1) const {
    const BoxPlotData& boxes = Boxes();
    if (!boxes.HasValue(0, series)) return;
    const BoxSummary& summary = boxes.Summary(series);
    const BcdValue ym = (y0 + y1) * PlotVal(kPlotHalf);
    for (int k = 0; k < summary.lowOutliers + summary.highOutliers; ++k) {
        const BcdPoint p(boxes.OutlierValue(k, series), ym);
        if (boxes.IsFarOutlier(k, series))
            canvas.DrawRing(p, 2);
        else
            canvas.DrawPoint(p, 2);
    }
}

void BoxPlotChartView::DrawChart(PlotCanvas& canvas) {
    UpdateClampLimits(canvas);
    for (int s = 0; s < Data().SeriesCount(); ++s) {
        const BcdValue y0 = Int(s) + Tenths(2), y1 = Int(s) + Tenths(8);
        DrawBox(canvas, s, y0, y1);
        if (GetOptionFlag()) DrawOutliers(canvas, s, y0, y1);
    }
}

// ---- HistogramChartView ----------------------------------------------------

HistogramChartView::HistogramChartView(const ChartDataRef& data, FigureList* figures)
    : CategoryChartView(data, figures) {
    HistogramChartView::Relayout();
}

ChartView* HistogramChartView::Clone() const {
    auto* view = new HistogramChartView(data_, figures_);
    view->CopySettingsFrom(*this);
    return view;
}

HistogramData& HistogramChartView::Bins() const {
    return static_cast<HistogramData&>(Data());
}

void HistogramChartView::Relayout() {
    width_ = Bins().BinWidth() / Int(ElementSlots());
    halfWidth_ = BcdValue();
}

ViewBox HistogramChartView::ElementBox(int point, int series) const {
    const HistogramData& h = Bins();
    const BcdValue left = h.BinStart() + h.BinWidth() * Int(h.BinOf(point)) + halfWidth_;
    const BcdValue v = h.Value(point, series);
    if (BcdValGreater(v, BcdValue())) return ViewBox(left, BcdValue(), left + width_, v);
    return ViewBox(left, v, left + width_, BcdValue());
}

void HistogramChartView::DrawElement(PlotCanvas& canvas, const ViewBox& box, int) const {
    const ViewBox b = ClampBox(box);
    canvas.DrawSegment(Seg(b.xmin, b.ymin, b.xmin, b.ymax));
    canvas.DrawSegment(Seg(b.xmin, b.ymax, b.xmax, b.ymax));
    canvas.DrawSegment(Seg(b.xmax, b.ymax, b.xmax, b.ymin));
}

void HistogramChartView::GetDataExtents(RealRange& x, RealRange& y) {
    const HistogramData& h = Bins();
    const int n = h.PointCount();
    if (n == 0) {
        x = RealRange(Int(-1), Int(1));
        y = x;
        return;
    }
    x = RealRange(h.BinStart() + h.BinWidth() * Int(h.BinOf(0)),
                  h.BinStart() + h.BinWidth() * Int(h.BinOf(n - 1) + 1));
    y = RealRange(BcdValue(), h.MaxFrom(0));
}

void HistogramChartView::DrawYTickLabel(PlotCanvas& canvas, const BcdPoint& tick) {
    canvas.DrawText(tick, MbString(ChartValueText(tick.y, 4).c_str()), PlotAnchor::kLeft, 1);
}

void HistogramChartView::DrawXTickLabel(PlotCanvas& canvas, const BcdPoint& tick) {
    DrawValueTick(Data(), canvas, tick);
}

BcdPoint HistogramChartView::PointAt(int point, int series) const {
    const HistogramData& h = Bins();
    return BcdPoint(h.BinStart() + (Int(h.BinOf(point)) + PlotVal(kPlotHalf)) * h.BinWidth(),
                    h.Value(point, series));
}

namespace {

// The centre of each histogram entry's bin. Entries skip empty bins, so the
// entry number alone would put every bar after a gap in the wrong place.
class HistogramCentres : public ChartData {
public:
    explicit HistogramCentres(const ChartDataRef& bins) : bins_(bins) {}
    RefObject* Clone() const override { return new HistogramCentres(*this); }
    BcdValue Value(int point, int) const override {
        const auto& h = static_cast<const HistogramData&>(*bins_.Data());
        return h.BinStart() + (Int(h.BinOf(point)) + PlotVal(kPlotHalf)) * h.BinWidth();
    }
    int PointCount() const override { return bins_->PointCount(); }
    int SeriesCount() const override { return 1; }

private:
    ChartDataRef bins_;
};

}  // namespace

bool HistogramChartView::BuildRegressionData(ChartDataRef& out) const {
    int series = 0;
    if (!GetSelectedSeries(series)) return false;
    ChartDataRef centres(new HistogramCentres(data_));
    ChartDataRef counts(new SeriesRangeData(data_, series, series));
    out = ChartDataRef(new ChartPairList(centres, counts));
    return true;
}

void HistogramChartView::GetBins(BcdValue& start, BcdValue& width) const {
    start = Bins().BinStart();
    width = Bins().BinWidth();
}

void HistogramChartView::SetBins(const BcdValue& start, const BcdValue& width) {
    Bins().SetBins(start, width);
}

bool HistogramChartView::BinsAutomatic() const {
    return Bins().Automatic();
}

}  // namespace tl
