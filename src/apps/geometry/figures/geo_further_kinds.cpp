#include "apps/geometry/figures/geo_further_kinds.h"

#include "apps/geometry/figures/geo_measure_kinds.h"
#include "apps/geometry/figures/geo_stream_version.h"
#include "base/data_in_stream.h"
#include "base/data_out_stream.h"
#include "base/stream_errors.h"
#include "mathdisplay/mth_box.h"
#include "mathdisplay/mth_stored.h"
#include "mathdisplay/mth_text_box.h"
#include "plot/view_box.h"

namespace tl {

// --- the text figure ---------------------------------------------------------

void GeoTextFigure::Write(DataOutStream& out) {
    GeoShapeFigure::Write(out);
    if (out.HasError()) return;
    text_.WriteTo(out);
    out.WriteU32(static_cast<std::uint32_t>(formatMode_));
    out.WriteU32(static_cast<std::uint32_t>(formatDigits_));
    out.WriteU32(pinned_ != 0 ? 1U : 0U);
    out.WriteU32(static_cast<std::uint32_t>(static_cast<std::int32_t>(pinnedAt_.x)));
    out.WriteU32(static_cast<std::uint32_t>(static_cast<std::int32_t>(pinnedAt_.y)));
}

void GeoTextFigure::Read(DataInStream& in) {
    GeoShapeFigure::Read(in);
    if (in.HasError()) return;
    MbString text;
    if (text.ReadFrom(in) != 0) return;
    const auto mode = static_cast<std::int32_t>(in.ReadU32());
    const auto digits = static_cast<std::int32_t>(in.ReadU32());
    const std::uint32_t pinned = in.ReadU32();
    const std::uint32_t x = in.ReadU32();
    const std::uint32_t y = in.ReadU32();
    if (in.HasError()) return;
    text_ = text;
    formatMode_ = mode;
    formatDigits_ = digits;
    pinned_ = pinned != 0 ? 1 : 0;
    pinnedAt_.x = static_cast<std::int16_t>(x & 0xFFFF);
    pinnedAt_.y = static_cast<std::int16_t>(y & 0xFFFF);
}

void GeoTextFigure::CopyTextBaseTo(GeoTextFigure& into) const {
    into.value_ = value_;
    into.previous_ = previous_;
    into.hasValue_ = hasValue_;
    into.text_ = text_;
    into.second_ = second_;
    for (int i = 0; i < 4; ++i) into.reals_[i] = reals_[i];
    into.word_ = word_;
    into.pinned_ = pinned_;
    into.pinnedAt_ = pinnedAt_;
    into.secondPoint_ = secondPoint_;
    into.formatMode_ = formatMode_;
    into.formatDigits_ = formatDigits_;
    into.SetFlagsA(FlagsA());
    into.SetFlagsB(FlagsB());
    into.SetFlagsC(FlagsC());
}

// --- the measurement figure -------------------------------------------------

void GeoThirdTextFigure::Write(DataOutStream& out) {
    GeoTextFigure::Write(out);
    if (out.HasError()) return;
    GeoMeasurementWrite(measurement_, out);
    out.WriteU32(static_cast<std::uint32_t>(attachMode_));
}

void GeoThirdTextFigure::Read(DataInStream& in) {
    GeoTextFigure::Read(in);
    if (in.HasError()) return;
    GeoMeasurementRead(measurement_, in);
    if (in.HasError()) return;
    const auto mode = static_cast<std::int32_t>(in.ReadU32());
    if (in.HasError()) return;
    if (mode != 0) {
        in.LatchError(kStreamErrUnknownData);
        return;
    }
    attachMode_ = mode;
}

void GeoThirdTextFigure::AttachFigureList(FigureList& list) {
    auto* totals = dynamic_cast<GeoMeasureSelection*>(measurement_.Get());
    if (totals != nullptr && totals->Selection() == nullptr) totals->SetSelection(&list);
}

// --- the math text --------------------------------------------------------

void GeoTwoRefTextFigure::Write(DataOutStream& out) {
    GeoTextFigure::Write(out);
    if (out.HasError()) return;
    if (auto* box = dynamic_cast<MthBox*>(box_.Raw()); box != nullptr) {
        box->Write(out);
        return;
    }
    RefHandle empty(MthTextBox::FromString(MbString()));
    if (auto* box = dynamic_cast<MthBox*>(empty.Raw()); box != nullptr) box->Write(out);
}

void GeoTwoRefTextFigure::Read(DataInStream& in) {
    GeoTextFigure::Read(in);
    if (in.HasError()) return;
    RefHandle read = MthReadBoxChecked(in);
    if (in.HasError()) return;
    box_ = read;
}

}  // namespace tl
