#include "apps/spreadsheet/chart/chart_point_ref.h"

#include "apps/spreadsheet/chart/chart_adapters.h"
#include "apps/spreadsheet/chart/chart_regression.h"
#include "mathdisplay/mth_box.h"

namespace tl {

ChartPointRef::ChartPointRef(const ChartDataRef& data, int point, int series, int labelMode)
    : data_(data), point_(point), series_(series), labelMode_(labelMode) {
    SetProperty(kLabel);
}

ChartPointRef* ChartPointRef::Copy() const {
    auto* copy = new ChartPointRef(data_, point_, series_, labelMode_);
    copy->SetPropertyQuietly(Property());
    copy->SetFixedFlag(FixedFlag());
    return copy;
}

void ChartPointRef::ValueText(MbString& out, GeoProp property) {
    out = MbString();
    if (!data_) return;
    if (property == GeoProp::None) {
        RefHandle box;
        ExpressionBox(box);
        if (const auto* m = dynamic_cast<const MthBox*>(box.Raw())) out = m->GetLinearText(nullptr);
        return;
    }
    if (property != kLabel) return;
    const std::string text =
        labelMode_ == 1 ? data_->PointLabelXY(point_, series_) : data_->PointLabel(point_, series_);
    out = MbString(text.c_str());
}

void ChartPointRef::ExpressionBox(RefHandle& box) {
    if (!data_) return;
    if (data_->Kind() == 8 || data_->Kind() == 9) {
        data_->SeriesAsMathBox(box, series_);
        return;
    }
    const BcdValue one = BcdValue::BcdValFromInt(1);
    ChartDataRef x = labelMode_ == 1 ? ChartDataRef(new SeriesRangeData(data_, 0, 0))
                                     : ChartDataRef(new ChartStepSeries(data_->PointCount(), one, one));
    ChartDataRef y(new SeriesRangeData(data_, series_, series_));
    const ChartDataRef pair(new ChartPairList(x, y));
    pair->SeriesAsMathBox(box, 0);
}

BcdValue ChartPointRef::SourceValue() const {
    if (!data_) return BcdValue();
    const ChartDataRef source = data_->ValueSource();
    return source ? source->Value(point_, series_) : BcdValue();
}

void ChartPointRef::SetSourceValue(const BcdValue& value) const {
    if (!data_) return;
    const ChartDataRef source = data_->ValueSource();
    if (source) source->SetValue(point_, series_, value);
    data_->Recompute();
}

}  // namespace tl
