#include "apps/spreadsheet/chart/chart_point_ref.h"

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
    if (property != kLabel || !data_) return;
    const std::string text =
        labelMode_ == 1 ? data_->PointLabelXY(point_, series_) : data_->PointLabel(point_, series_);
    out = MbString(text.c_str());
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
