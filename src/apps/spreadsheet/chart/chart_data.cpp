#include "apps/spreadsheet/chart/chart_data.h"

#include "mathdisplay/mth_grid_box.h"
#include "mathdisplay/mth_text_box.h"
#include "numbers/bcd_backend.h"
#include "numbers/bcd_real.h"

namespace tl {

ChartDataRef::ChartDataRef(ChartData* data) : RefHandle(data) {}

ChartData* ChartDataRef::Data() const {
    return static_cast<ChartData*>(Raw());
}

bool ChartIsNumber(const BcdValue& v) {
    return (v.Real().b[0] >> 4) == 0;
}

BcdValue ChartNoValue() {
    BcdValue v;
    v.BcdValSetKind(5);
    return v;
}

BcdValue ChartScalePow10(const BcdValue& v, int shift) {
    if (shift == 0) return v;
    BcdValue out = v;
    BcdBackendScope exact;
    BcdScalePow10(out.Real(), static_cast<std::int16_t>(shift));
    return out;
}

std::string ChartValueText(const BcdValue& v, int digits) {
    if (!ChartIsNumber(v)) return {};
    const MbString text = v.BcdValToMbString(digits);
    return text.Text() ? std::string(text.Text()) : std::string();
}

BcdValue ChartData::UnscaledValue(int point, int series) const {
    BcdValue v = Value(point, series);
    Unscale(point, series, v);
    return v;
}

void ChartData::SetValue(int, int, const BcdValue&) {}
std::string ChartData::PointName(int) const { return {}; }
std::string ChartData::SeriesName(int) const { return {}; }
int ChartData::PointCountOf(int) const { return PointCount(); }
bool ChartData::IsEditable(int, int) const { return false; }
bool ChartData::HasValue(int, int) const { return true; }
bool ChartData::HasNumber(int, int) const { return false; }
void ChartData::SaveSource(ChartSource&) const {}
void ChartData::ScaleY(BcdValue&) const {}
void ChartData::Unscale(int, int, BcdValue&) const {}
void ChartData::UnscaleY(BcdValue&) const {}
void ChartData::ScaleX(BcdValue&) const {}
void ChartData::UnscaleX(BcdValue&) const {}
void ChartData::SetXSeries(bool) {}
void ChartData::SetPointScaling(bool) {}

ChartDataRef ChartData::ValueSource() const {
    return ChartDataRef(const_cast<ChartData*>(this));
}

BcdValue ChartData::SeriesMax(int series) const {
    BcdValue best;
    for (int p = 0; p < PointCount(); ++p) {
        if (!HasValue(p, series)) continue;
        const BcdValue v = Value(p, series);
        if (BcdValGreater(v, best)) best = v;
    }
    return best;
}

BcdValue ChartData::SeriesMin(int series) const {
    BcdValue best;
    for (int p = 0; p < PointCount(); ++p) {
        if (!HasValue(p, series)) continue;
        const BcdValue v = Value(p, series);
        if (BcdValLess(v, best)) best = v;
    }
    return best;
}

std::string ChartData::ValueText(int point, int series) const {
    BcdValue v = Value(point, series);
    Unscale(point, series, v);
    return ChartValueText(v, 4);
}

void ChartData::SeriesAsMathBox(RefHandle& out, int) const {
    const int rows = PointCount();
    auto* grid = new MthGridBox(rows, 2);
    RefHandle holder(grid);
    for (int p = 0; p < rows; ++p) {
        for (int c = 0; c < 2; ++c) {
            const std::string text = HasValue(p, c) ? ChartValueText(UnscaledValue(p, c), 4) : "";
            grid->SetCell(p, c, RefHandle(MthTextBox::FromString(MbString(text.c_str()))));
        }
    }
    out = holder;
}

BcdValue ChartData::MaxFrom(int series) const {
    BcdValue best = HasValue(0, series) ? Value(0, series) : BcdValue();
    for (int t = series; t < SeriesCount(); ++t) {
        const BcdValue v = SeriesMax(t);
        if (BcdValGreater(v, best)) best = v;
    }
    return best;
}

BcdValue ChartData::MinFrom(int series) const {
    BcdValue best = HasValue(0, series) ? Value(0, series) : BcdValue();
    for (int t = series; t < SeriesCount(); ++t) {
        const BcdValue v = SeriesMin(t);
        if (BcdValLess(v, best)) best = v;
    }
    return best;
}

int ChartData::CountWithValue(int series) const {
    int n = 0;
    for (int p = 0; p < PointCount(); ++p)
        if (HasValue(p, series)) ++n;
    return n;
}

int ChartData::AnyNumber() const {
    for (int p = 0; p < PointCount(); ++p)
        for (int s = 0; s < SeriesCount(); ++s)
            if (HasNumber(p, s)) return 2;
    return 0;
}

std::string ChartData::PointLabel(int point, int series) const {
    return SeriesName(series) + " " + PointName(point) + " :" + ValueText(point, series);
}

std::string ChartData::PointLabelXY(int point, int series) const {
    return SeriesName(series) + " " + PointName(point) + " :(" + ValueText(point, 0) + "," +
           ValueText(point, series) + ")";
}

bool ChartData::ValueRange(BcdValue& min, BcdValue& max) const {
    const ChartDataRef source = ValueSource();
    const ChartData* data = source.Data();
    bool any = false;
    for (int p = 0; p < data->PointCount(); ++p) {
        if (!data->HasValue(p, 0)) continue;
        const BcdValue v = data->Value(p, 0);
        if (!any || BcdValLess(v, min)) min = v;
        if (!any || BcdValGreater(v, max)) max = v;
        any = true;
    }
    return any;
}

}  // namespace tl
