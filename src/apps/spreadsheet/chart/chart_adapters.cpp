#include "apps/spreadsheet/chart/chart_adapters.h"

#include "mathdisplay/mth_grid_box.h"
#include "mathdisplay/mth_text_box.h"
#include "numbers/bcd_format.h"
#include "numbers/bcd_real.h"

namespace tl {

namespace {

BcdValue Int(std::int32_t n) {
    return BcdValue::BcdValFromInt(n);
}
BcdValue Hundredth() {
    return BcdValDivByInt(Int(1), 100);
}
BcdValue Half() {
    return BcdValDivByInt(Int(1), 2);
}
// The inner value, 0 where there is none.
BcdValue ValueOr0(const ChartData& d, int p, int s) {
    return d.HasValue(p, s) ? d.Value(p, s) : BcdValue();
}
RefHandle TextBox(const std::string& text) {
    return RefHandle(MthTextBox::FromString(MbString(text.c_str())));
}

}  // namespace

// ---- stacked line ----

BcdValue StackedLineData::Value(int point, int series) const {
    BcdValue sum;
    for (int i = 0; i <= series; ++i) sum += ValueOr0(In(), point, i);
    return sum;
}

void StackedLineData::SetValue(int point, int series, const BcdValue& value) {
    BcdValue below;
    for (int i = 0; i < series; ++i) below += ValueOr0(In(), point, i);
    In().SetValue(point, series, value - below);
}

// ---- percent line ----

PercentLineData::PercentLineData(const ChartDataRef& inner) : ChartValueAdapter(inner) {
    Recompute();
}

void PercentLineData::Recompute() {
    const int points = In().PointCount();
    totals_.assign(static_cast<std::size_t>(points < 0 ? 0 : points), BcdValue());
    for (int p = 0; p < points; ++p)
        for (int s = 0; s < In().SeriesCount(); ++s) totals_[static_cast<std::size_t>(p)] += ValueOr0(In(), p, s);
}

BcdValue PercentLineData::RunningSum(int point, int series) const {
    BcdValue sum;
    for (int i = 0; i <= series; ++i) sum += ValueOr0(In(), point, i);
    return sum;
}

BcdValue PercentLineData::Value(int point, int series) const {
    if (point < 0 || point >= static_cast<int>(totals_.size())) return BcdValue();
    const BcdValue& total = totals_[static_cast<std::size_t>(point)];
    if (BcdValIsTiny(total)) return BcdValue();
    return RunningSum(point, series) * 100 / total;
}

void PercentLineData::SetValue(int point, int series, const BcdValue& value) {
    if (point < 0 || point >= static_cast<int>(totals_.size())) return;
    const BcdValue f = value * Hundredth();
    const BcdValue rest = Int(1) - f;
    if (BcdValIsTiny(rest)) return;
    const BcdValue total = totals_[static_cast<std::size_t>(point)];
    const BcdValue upTo = RunningSum(point, series);
    const BcdValue delta = (f * total - upTo) / rest;
    const BcdValue below = series > 0 ? RunningSum(point, series - 1) : BcdValue();
    In().SetValue(point, series, upTo + delta - below);
    Recompute();
}

std::string PercentLineData::ValueText(int point, int series) const {
    return ChartValueText(Value(point, series), 4);
}

bool PercentLineData::IsEditable(int point, int series) const {
    if (series >= In().SeriesCount() - 1) return false;
    bool later = false;
    for (int s = series + 1; s < In().SeriesCount(); ++s) later = later || In().HasValue(point, s);
    return later && In().IsEditable(point, series);
}

// ---- stacked bars ----

StackedBarData::StackedBarData(const ChartDataRef& inner) : ChartValueAdapter(inner) {
    Lay();
}

void StackedBarData::Lay() {
    points_ = std::max(0, In().PointCount());
    series_ = std::max(0, In().SeriesCount());
    segments_.assign(static_cast<std::size_t>(points_) * static_cast<std::size_t>(series_), ChartSegment());
    for (int p = 0; p < points_; ++p) {
        BcdValue up;
        BcdValue down;
        for (int s = 0; s < series_; ++s) {
            const BcdValue v = ValueOr0(In(), p, s);
            ChartSegment& seg = segments_[static_cast<std::size_t>(p * series_ + s)];
            BcdValue& sum = BcdValLess(v, BcdValue()) ? down : up;
            seg.bottom = sum;
            sum += v;
            seg.top = sum;
        }
    }
}

ChartSegment StackedBarData::Segment(int point, int series) const {
    if (point < 0 || point >= points_ || series < 0 || series >= series_) return {};
    return segments_[static_cast<std::size_t>(point * series_ + series)];
}

void StackedBarData::SetValue(int point, int series, const BcdValue& value) {
    const BcdValue change = value - Segment(point, series).top;
    In().SetValue(point, series, ValueOr0(In(), point, series) + change);
    Recompute();
}

// ---- percent bars ----

PercentBarData::PercentBarData(const ChartDataRef& inner) : StackedBarData(inner) {
    Recompute();
}

void PercentBarData::Recompute() {
    Lay();
    totals_.assign(static_cast<std::size_t>(points_), BcdValue());
    for (int p = 0; p < points_; ++p) {
        BcdValue total;
        for (int s = 0; s < series_; ++s) total += BcdValAbs(ValueOr0(In(), p, s));
        totals_[static_cast<std::size_t>(p)] = total;
        if (BcdValIsTiny(total)) continue;
        const BcdValue scale = Int(100) / total;
        for (int s = 0; s < series_; ++s) {
            ChartSegment& seg = segments_[static_cast<std::size_t>(p * series_ + s)];
            seg.bottom = seg.bottom * scale;
            seg.top = seg.top * scale;
        }
    }
}

void PercentBarData::SetValue(int point, int series, const BcdValue& value) {
    if (point < 0 || point >= points_ || series < 0 || series >= series_) return;
    if (!BcdValGreater(value, Int(-100)) || !BcdValLess(value, Int(100))) return;
    const ChartSegment seg = Segment(point, series);
    const BcdValue total = totals_[static_cast<std::size_t>(point)];
    const BcdValue f = value * Hundredth();
    const BcdValue gap = f * total - seg.top * total / 100;
    const BcdValue fp = BcdValLess(seg.top, seg.bottom) ? -f : f;
    const BcdValue rest = Int(1) - fp;
    if (BcdValIsTiny(rest)) return;
    In().SetValue(point, series, (seg.top - seg.bottom) * total / 100 + gap / rest);
    Recompute();
}

std::string PercentBarData::ValueText(int point, int series) const {
    return ChartValueText(Value(point, series), 4);
}

bool PercentBarData::IsEditable(int point, int series) const {
    const BcdValue top = Segment(point, series).top;
    if (BcdValIsTiny(top - 100) || BcdValIsTiny(top + 100)) return false;
    return In().IsEditable(point, series);
}

// ---- pie ----

PieData::PieData(const ChartDataRef& inner) : ChartValueAdapter(inner) {
    Recompute();
}

void PieData::Recompute() {
    const int points = std::max(0, In().PointCount());
    shares_.assign(static_cast<std::size_t>(points), BcdValue());
    BcdValue running;
    for (int p = 0; p < points; ++p) {
        if (In().HasValue(p, 0)) running += BcdValAbs(In().Value(p, 0));
        shares_[static_cast<std::size_t>(p)] = running;
    }
    total_ = BcdValIsTiny(running) ? Int(1) : running;
    const BcdValue inverse = Int(1) / total_;
    for (BcdValue& share : shares_) share = share * inverse;
}

BcdValue PieData::Share(int point) const {
    if (point < 0 || point >= static_cast<int>(shares_.size())) return BcdValue();
    return shares_[static_cast<std::size_t>(point)];
}

BcdValue PieData::Value(int point, int) const {
    return Share(point);
}

BcdValue PieData::UnscaledValue(int point, int) const {
    return (Share(point) - Share(point - 1)) * 100;
}

std::string PieData::ValueText(int point, int series) const {
    const ChartDataRef base = BaseData();
    std::string text = ChartValueText(base->UnscaledValue(point, series), 4);
    const MbString percent = UnscaledValue(point, series).BcdValToMbString(1);
    text += "  ";
    if (percent.Text()) text += percent.Text();
    return text + "%";
}

bool PieData::IsEditable(int point, int series) const {
    if (BcdValIsTiny(Share(point) - 1)) return false;
    return In().IsEditable(point, series);
}

void PieData::SetValue(int point, int series, const BcdValue& value) {
    if (point < 0 || point >= static_cast<int>(shares_.size())) return;
    const BcdValue before = Share(point - 1);
    const BcdValue x = BcdValAbs(value - before);
    const BcdValue d = Share(point) - before;
    const BcdValue rest = Int(1) - x;
    if (BcdValIsTiny(rest)) return;
    const BcdValue delta = total_ * (x - d) / rest;
    BcdValue magnitude = d * total_ + delta;
    if (BcdValLess(ValueOr0(In(), point, 0), BcdValue())) magnitude = -magnitude;
    In().SetValue(point, series, magnitude);
    Recompute();
}

BcdValue PieData::ValueAtPosition(const BcdValue& x, const BcdValue& y) const {
    BcdValue turn = BcdValAngleRad(x, y);
    const BcdValue twoPi = BcdValAcos(Int(-1)) * 2;
    turn = turn / twoPi;
    if (BcdValLess(turn, BcdValue())) turn += 1;
    return turn * total_;
}

// ---- pair list ----

ChartPairList::ChartPairList(const ChartDataRef& first, const ChartDataRef& second)
    : ChartShapeAdapter(first), second_(second), firstCount_(first->SeriesCount()) {}

const ChartData& ChartPairList::Part(int series, int& local) const {
    if (series < firstCount_) {
        local = series;
        return In();
    }
    local = series - firstCount_;
    return Second();
}

ChartData& ChartPairList::Part(int series, int& local) {
    if (series < firstCount_) {
        local = series;
        return In();
    }
    local = series - firstCount_;
    return *second_.Data();
}

BcdValue ChartPairList::Value(int p, int s) const {
    int l = 0;
    const ChartData& d = Part(s, l);
    return d.Value(p, l);
}
BcdValue ChartPairList::UnscaledValue(int p, int s) const {
    int l = 0;
    const ChartData& d = Part(s, l);
    return d.UnscaledValue(p, l);
}
void ChartPairList::SetValue(int p, int s, const BcdValue& v) {
    int l = 0;
    ChartData& d = Part(s, l);
    d.SetValue(p, l, v);
}
std::string ChartPairList::SeriesName(int s) const {
    int l = 0;
    const ChartData& d = Part(s, l);
    return d.SeriesName(l);
}
bool ChartPairList::IsEditable(int p, int s) const {
    int l = 0;
    const ChartData& d = Part(s, l);
    return d.IsEditable(p, l);
}
bool ChartPairList::HasValue(int p, int s) const {
    int l = 0;
    const ChartData& d = Part(s, l);
    return d.HasValue(p, l);
}
bool ChartPairList::HasNumber(int p, int s) const {
    int l = 0;
    const ChartData& d = Part(s, l);
    return d.HasNumber(p, l);
}

// ---- series range ----

SeriesRangeData::SeriesRangeData(const ChartDataRef& inner, int first, int last)
    : ChartShapeAdapter(inner), first_(first), last_(last) {}

// ---- box plot ----

BoxPlotData::BoxPlotData(const ChartDataRef& inner) : ChartShapeAdapter(inner) {
    boxes_.resize(static_cast<std::size_t>(std::max(0, In().SeriesCount())));
    Recompute();
}

void BoxPlotData::Recompute() {
    for (int s = 0; s < static_cast<int>(boxes_.size()); ++s) boxes_[static_cast<std::size_t>(s)].Build(In(), s);
}

std::string BoxPlotData::PointName(int point) const {
    static constexpr const char* kNames[] = {"Min", "Q1", "Median", "Q3", "Max"};
    return point >= 0 && point < 5 ? kNames[point] : "Outlier";
}

int BoxPlotData::PointCountOf(int series) const {
    const BoxSummary& b = Summary(series);
    return 5 + b.lowOutliers + b.highOutliers;
}

bool BoxPlotData::HasValue(int, int series) const {
    return series >= 0 && series < static_cast<int>(boxes_.size()) && Summary(series).count > 0;
}

BcdValue BoxPlotData::Value(int point, int series) const {
    if (series < 0 || series >= static_cast<int>(boxes_.size())) return BcdValue();
    const BoxSummary& b = Summary(series);
    switch (point) {
        case 0: return showOutliers_ ? b.lowWhisker : b.minimum;
        case 1: return b.q1;
        case 2: return b.median;
        case 3: return b.q3;
        case 4: return showOutliers_ ? b.highWhisker : b.maximum;
        default:
            if (point - 5 < b.lowOutliers + b.highOutliers) return b.Outlier(point - 5);
            return BcdValue();
    }
}

bool BoxPlotData::IsFarOutlier(int n, int series) const {
    const BoxSummary& b = Summary(series);
    const BcdValue v = b.Outlier(n);
    return BcdValLess(v, b.lowerOuter) || BcdValGreater(v, b.upperOuter);
}

void BoxPlotData::SeriesAsMathBox(RefHandle& out, int series) const {
    auto* grid = new MthGridBox(5, 2);
    RefHandle holder(grid);
    for (int p = 0; p < 5; ++p) {
        grid->SetCell(p, 0, TextBox("\"" + PointName(p) + "\""));
        grid->SetCell(p, 1, TextBox(HasValue(p, series) ? ChartValueText(UnscaledValue(p, series), 4) : ""));
    }
    out = holder;
}

// ---- histogram ----

HistogramData::HistogramData(const ChartDataRef& inner) : ChartShapeAdapter(inner) {
    Recompute();
}

void HistogramData::Recompute() {
    Layout();
    Count();
}

BcdValue HistogramData::NiceWidth(const BcdValue& min, const BcdValue& max) const {
    const BcdValue range = max - min;
    // Equal values have no logarithm of their range: one bin of width 1
    // holds them all.
    if (BcdValIsZero(range)) return Int(1);
    const BcdValue w = ChartScalePow10(Int(1), BcdGetExponent(range.Real()));
    bool whole = true;
    for (int p = 0; p < In().PointCount() && whole; ++p) {
        if (!In().HasValue(p, 0)) continue;
        const BcdValue v = In().Value(p, 0);
        whole = BcdValIsTiny(v - w * BcdValFloor(v / w));
    }
    if (whole) return w;
    const BcdValue q = range / w;
    if (BcdValLess(q, BcdValDivByInt(Int(11), 10))) return w / 10;
    if (BcdValLess(q, BcdValDivByInt(Int(21), 10))) return w / 5;
    if (BcdValLess(q, BcdValDivByInt(Int(51), 10))) return w / 2;
    return w;
}

void HistogramData::Layout() {
    BcdValue min;
    BcdValue max;
    if (!ValueRange(min, max)) {
        if (automatic_) {
            width_ = Int(1);
            start_ = BcdValue();
            binCount_ = 1;
        }
        return;
    }
    if (automatic_) {
        width_ = NiceWidth(min, max);
        const BcdValue half = Half() * width_;
        BcdValue s0 = min - half;
        if (BcdValLess(s0, BcdValue()) && BcdValGreater(min, BcdValue())) s0 = BcdValue();
        start_ = BcdValFloor(s0 / half) * half;
        binCount_ = BcdValToInt(BcdValCeil((max + half - s0) / width_));
    } else {
        const BcdValue half = Half() * width_;
        binCount_ = BcdValToInt(BcdValCeil((max + half - start_) / width_));
    }
}

void HistogramData::Count() {
    map_.Init(20, 0);
    for (int p = 0; p < In().PointCount(); ++p) {
        if (!In().HasValue(p, 0)) continue;
        const BcdValue bin = BcdValFloor((In().Value(p, 0) - start_) / width_);
        const std::int32_t k = bin.BcdValToIntSaturated();
        if (ChartIndexEntry* e = map_.Find(k))
            ++e->value;
        else
            map_.Insert(k, 1);
    }
}

void HistogramData::SetBins(const BcdValue& start, const BcdValue& width) {
    start_ = start;
    width_ = width;
    automatic_ = false;
    BcdValue min;
    BcdValue max;
    if (ValueRange(min, max) && BcdValGreater(start_, max)) start_ = max;
}

BcdValue HistogramData::Value(int point, int) const {
    if (point < 0 || point >= map_.Count()) return BcdValue();
    return Int(map_.At(point).value);
}

std::string HistogramData::ValueText(int point, int series) const {
    return ChartValueText(Value(point, series), 4);
}

std::string HistogramData::PointName(int point) const {
    if (point < 0 || point >= map_.Count()) return {};
    BcdValue lower = start_ + width_ * map_.At(point).key;
    BcdValue upper = lower + width_;
    In().UnscaleY(lower);
    In().UnscaleY(upper);
    char a[64] = {};
    char b[64] = {};
    BcdFormatByMode(lower.Real(), a, 8, kBcdModeNormal1, 8);
    BcdFormatByMode(upper.Real(), b, 8, kBcdModeNormal1, 8);
    return std::string(a) + ".." + b;
}

void HistogramData::SeriesAsMathBox(RefHandle& out, int) const {
    const bool all = binCount_ <= 100;
    const int rows = all ? std::max(0, binCount_) : map_.Count();
    auto* grid = new MthGridBox(rows, 3);
    RefHandle holder(grid);
    const auto bounds = [this](int k, int row, MthGridBox* g) {
        BcdValue lower = start_ + width_ * k;
        BcdValue upper = lower + width_;
        In().UnscaleY(lower);
        In().UnscaleY(upper);
        g->SetCell(row, 0, TextBox(ChartValueText(lower, 4)));
        g->SetCell(row, 1, TextBox(ChartValueText(upper, 4)));
    };
    if (all) {
        for (int k = 0; k < rows; ++k) {
            bounds(k, k, grid);
            grid->SetCell(k, 2, TextBox("0"));
        }
        for (int p = 0; p < map_.Count(); ++p) {
            const int k = map_.At(p).key;
            if (k >= 0 && k < rows) grid->SetCell(k, 2, TextBox(std::to_string(map_.At(p).value)));
        }
    } else {
        for (int p = 0; p < rows; ++p) {
            bounds(map_.At(p).key, p, grid);
            grid->SetCell(p, 2, TextBox(std::to_string(map_.At(p).value)));
        }
    }
    out = holder;
}

}  // namespace tl
