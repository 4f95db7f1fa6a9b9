#include "apps/geometry/figures/geo_shape_figure.h"

#include <utility>

#include "apps/geometry/figures/figure_list.h"
#include "base/data_in_stream.h"
#include "base/data_out_stream.h"

namespace tl {

namespace {

// The constructor's values: every real zero, the kind left to the kinds.
GeoValue ZeroValue() {
    GeoValue v;
    v.c = BcdValue();
    return v;
}

}  // namespace

bool GeoIsPlainReal(const BcdValue& v) { return !v.BcdValIsNonNumber() && !v.BcdValIsInf(); }

GeoShapeFigure::GeoShapeFigure() : value_(ZeroValue()), previous_(ZeroValue()), saved_(ZeroValue()) {}

void GeoShapeFigure::Write(DataOutStream& out) {
    GeoFigure::Write(out);
    if (out.HasError()) return;
    value_.Write(out);
}

void GeoShapeFigure::Read(DataInStream& in) {
    GeoFigure::Read(in);
    if (in.HasError()) return;
    value_.Read(in);
}

void GeoShapeFigure::SaveState() {
    SaveValue();
    GeoFigure::SaveState();
}

int GeoShapeFigure::SwapState() {
    SwapValue();
    GeoFigure::SwapState();
    OsFlags::SetBit1(*this, 1);
    return 0;
}

void GeoShapeFigure::GetCircle(BcdValue& x, BcdValue& y, BcdValue& r) const {
    x = value_.a;
    y = value_.b;
    r = value_.c;
}

void GeoShapeFigure::Transform(const GeoMatrix3& m) {
    previous_ = value_;
    value_.Transform(m);
    OsFlags::SetBit1(*this, 1);
}

bool GeoShapeFigure::SameValueAs(const GeoFigure* figure) const {
    auto* other = dynamic_cast<const GeoShapeFigure*>(figure);
    return other != nullptr && value_.Equals(other->value_);
}

void GeoShapeFigure::CopyValueFrom(const GeoFigure* figure) {
    auto* other = dynamic_cast<const GeoShapeFigure*>(figure);
    if (other == nullptr) return;
    previous_ = value_;
    const GeoValue copy = other->value_;
    value_ = copy;
    OsFlags::SetBit1(*this, 1);
}

void GeoShapeFigure::MarkValueSet(bool valid) {
    if (valid) {
        flagsA_ |= kGeoAValueSet;
        flagsB_ |= kGeoBDefined;
    } else {
        flagsA_ = static_cast<std::uint16_t>(flagsA_ & ~kGeoAValueSet);
        flagsB_ = static_cast<std::uint16_t>(flagsB_ & ~kGeoBDefined);
    }
}

void GeoShapeFigure::SetLine(const BcdValue& a, const BcdValue& b, const BcdValue& c) {
    previous_ = value_;
    value_.SetLine(a, b, c);
    MarkValueSet(true);
    OsFlags::SetBit1(*this, 1);
}

void GeoShapeFigure::SetPoint(const BcdValue& x, const BcdValue& y) {
    previous_ = value_;
    value_.SetPoint(BcdPoint(x, y));
    MarkValueSet(true);
    OsFlags::SetBit1(*this, 1);
}

void GeoShapeFigure::SetCentre(const BcdValue& x, const BcdValue& y) {
    previous_ = value_;
    value_.SetXY(x, y);
    MarkValueSet(true);
    OsFlags::SetBit1(*this, 1);
}

void GeoShapeFigure::SetRadius(const BcdValue& r) {
    previous_ = value_;
    value_.c = r;
    if (r.BcdValIsNegative()) MarkValueSet(false);
    OsFlags::SetBit1(*this, 1);
}

void GeoShapeFigure::SetThirdReal(const BcdValue& r) {
    previous_ = value_;
    value_.c = r;
    OsFlags::SetBit1(*this, 1);
}

void GeoShapeFigure::SetValue(const GeoValue& value) {
    previous_ = value_;
    value_ = value;
    OsFlags::SetBit1(*this, 1);
}

GeoFigure* GeoShapeFigure::FinishCopy(GeoShapeFigure* clone, FigureList& list, bool withLabel) {
    if (clone == nullptr) return nullptr;
    clone->value_ = value_;
    clone->flagsA_ = flagsA_;
    clone->flagsB_ = flagsB_;
    clone->flagsC_ = flagsC_;
    if (withLabel) GeoTrimName(*clone, GetLabel());
    list.Append(clone);
    SetCopyMemo(clone);
    return clone;
}

}  // namespace tl
