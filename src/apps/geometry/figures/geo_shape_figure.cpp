#include "apps/geometry/figures/geo_shape_figure.h"

#include <utility>

#include "apps/geometry/figures/figure_list.h"
#include "apps/geometry/figures/geo_dependent_figure.h"
#include "apps/geometry/figures/geo_further_kinds.h"
#include "apps/geometry/figures/geo_sheet_services.h"
#include "apps/geometry/figures/geo_type_codes.h"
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
    previous_ = value_;
    hasValue_ = true;
    hadPrevious_ = true;
}

void GeoShapeFigure::MapInto(GeoFigure* target, const GeoMatrix3& m, bool inverse, int mode) {
    auto* into = dynamic_cast<GeoShapeFigure*>(target);
    if (into == nullptr) return;
    const GeoMatrix3 map = inverse ? m.Inverse() : m;
    if (value_.kind == kGeoValueLine || value_.kind == 10) {
        // A line image is normalised, then kept on the side its normal had
        // when the image was bound (mode -1 turns it over).
        GeoLineEq line = map.MapLine(GeoLineEq(value_.a, value_.b, value_.c));
        if (mode < 0) line = GeoLineEq(-line.a, -line.b, -line.c);
        into->SetLineValue(line.a, line.b, line.c);
        return;
    }
    GeoValue w = value_;
    w.Transform(map);
    into->previous_ = into->value_;
    into->value_ = w;
    into->NoteValueSet();
    OsFlags::SetBit1(*into, 1);
    into->MarkValueSet(true);
}

void GeoShapeFigure::MakeImageIn(GeoSheetServices& store, GeoFigure* transform, GeoFigure* fixed) {
    store.ImageOf(transform, this, fixed);
}

void GeoShapeFigure::SetCircleValue(const BcdValue& cx, const BcdValue& cy, const BcdValue& r) {
    previous_ = value_;
    value_.kind = kGeoValueCircle;
    value_.a = cx;
    value_.b = cy;
    value_.c = r;
    NoteValueSet();
    MarkValueSet(!r.BcdValIsNegative());
    OsFlags::SetBit1(*this, 1);
}

int GeoShapeFigure::MoveBy(const BcdValue& dx, const BcdValue& dy) {
    BcdPoint p;
    GetPoint(p);
    const BcdPoint moved = BcdPointAdd(p, BcdPoint(dx, dy));
    value_.SetXY(moved.x, moved.y);
    return OsFlags::SetBit1(*this, 1);
}

GeoFigure* GeoShapeFigure::FindCommonPoint(const GeoFigure* other) const {
    for (int i = 0; GeoFigure* f = DependentFrom(i);) {
        auto* link = dynamic_cast<GeoDependentFigure*>(f);
        if (link == nullptr || f->TypeCode() != GeoType::kPointOn) continue;
        GeoFigure* point = link->ParentA();
        if (point == nullptr || point->TypeCode() != GeoType::kPoint) continue;
        for (int k = 0; GeoFigure* g = point->DependentFrom(k);) {
            auto* held = dynamic_cast<GeoDependentFigure*>(g);
            if (held != nullptr && g->TypeCode() == GeoType::kPointOn && held->ParentB() == other)
                return point;
        }
    }
    return nullptr;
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
    NoteValueSet();
    OsFlags::SetBit1(*this, 1);
}

void GeoShapeFigure::NoteValueSet() {
    hadPrevious_ = hasValue_;
    hasValue_ = true;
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
    NoteValueSet();
    MarkValueSet(true);
    OsFlags::SetBit1(*this, 1);
}

void GeoShapeFigure::SetPoint(const BcdValue& x, const BcdValue& y) {
    previous_ = value_;
    value_.SetPoint(BcdPoint(x, y));
    NoteValueSet();
    MarkValueSet(true);
    OsFlags::SetBit1(*this, 1);
}

void GeoShapeFigure::SetCentre(const BcdValue& x, const BcdValue& y) {
    previous_ = value_;
    value_.SetXY(x, y);
    NoteValueSet();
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
    NoteValueSet();
    OsFlags::SetBit1(*this, 1);
}

namespace {

// The first three unskipped dependents, in the list's order.
int LinkedFigures(const GeoFigure& figure, GeoFigure* (&d)[3]) {
    int n = 0;
    for (int i = 0; n < 3;) {
        GeoFigure* f = figure.DependentFrom(i, true);
        if (f == nullptr) break;
        d[n++] = f;
    }
    return n;
}

GeoFigure* OtherParentOf(GeoFigure* dependent, const GeoFigure* figure) {
    auto* link = dynamic_cast<GeoDependentFigure*>(dependent);
    return link != nullptr ? GeoDependentFigure::OtherParent(*link, figure) : nullptr;
}

}  // namespace

bool GeoShapeFigure::LineAttachment(GeoFigure** out) const {
    if (out != nullptr) *out = nullptr;
    GeoFigure* d[3] = {};
    const int n = LinkedFigures(*this, d);
    switch (WeightSum()) {
        case 0:
            return true;
        case 1: {
            if (n == 0) return false;
            const int cls = d[0]->AttachClass();
            return cls == 21 || cls == 22 || cls == 23 || cls == 36 || cls == 37;
        }
        default:
            return false;
    }
}

bool GeoShapeFigure::PointCircleAttachment(GeoFigure** out) const {
    if (out != nullptr) *out = nullptr;
    GeoFigure* d[3] = {};
    const int n = LinkedFigures(*this, d);
    auto cls = [&](int i) { return i < n ? d[i]->AttachClass() : -1; };
    switch (WeightSum()) {
        case 0:
            return true;
        case 1:
            if (n == 0) return false;
            if (cls(0) == 31) return TypeCode() == GeoType::kPoint;
            return cls(0) == 20 || cls(0) == 21 || cls(0) == 27 || cls(0) == 30;
        case 3:
            // A point's own two freedoms count in the sum; a figure fixed
            // in place builds nothing here.
            if ((flagsC_ & (kGeoCFixed | kGeoCFixed2)) != 0) return false;
            if ((flagsB_ & kGeoBNoAttachment) != 0 || n == 0) return false;
            switch (cls(0)) {
                case 18:
                    if (cls(1) == 21) return OtherParentOf(d[0], this) != OtherParentOf(d[1], this);
                    return cls(1) == 27;
                case 21:
                    return cls(1) == 21 && (cls(2) == 21 || cls(2) == 27);
                case 28:
                    return n == 1;
                default:
                    return false;
            }
        default:
            return false;
    }
}

void GeoShapeFigure::SetPosition(const BcdValue& x, const BcdValue& y) {
    value_.SetXY(x, y);
    OsFlags::SetBit1(*this, 1);
}

GeoFigure* GeoShapeFigure::ImageThrough(GeoFigure* transform, GeoShapeFigure* image) const {
    auto* t = dynamic_cast<GeoTransformFigure*>(transform);
    if (t == nullptr || image == nullptr) {
        delete image;
        return nullptr;
    }
    GeoValue mapped = value_;
    mapped.Transform(t->Current());
    image->SetValue(mapped);
    return image;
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
