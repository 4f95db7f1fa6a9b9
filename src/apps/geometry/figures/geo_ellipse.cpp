#include "apps/geometry/figures/geo_ellipse.h"

#include "apps/geometry/figures/figure_list.h"
#include "apps/geometry/figures/geo_dependent_figure.h"
#include "apps/geometry/figures/geo_line.h"
#include "apps/geometry/figures/geo_shape_figure.h"
#include "base/data_in_stream.h"
#include "base/data_out_stream.h"
#include "base/stream_errors.h"
#include "plot/geo_matrix3.h"
#include "plot/view_box.h"
#include "plot/views/plot_canvas.h"

namespace tl {

namespace {

constexpr int kMsgEllipse = 1167;
constexpr int kMsgSnapEllipse = 1241;
// Chords per turn when an ellipse is drawn.
constexpr int kDrawSteps = 96;

void WriteReal(DataOutStream& out, const BcdValue& v) { out.WriteBcd(v.Real()); }
BcdValue ReadReal(DataInStream& in) {
    BcdReal r{};
    in.ReadBcd(r);
    return BcdValue(r);
}

bool Tiny(const BcdValue& v) {
    static const BcdValue tiny = BcdValDivByInt(BcdValDivByInt(BcdValue::BcdValFromInt(1), 100000), 100000);
    return BcdIsLess(v, tiny);
}

}  // namespace

void GeoEllipse::Write(DataOutStream& out) {
    GeoFigure::Write(out);
    if (out.HasError()) return;
    for (const BcdPoint* p : {&frame_.centre, &frame_.axisPoint1, &frame_.axisPoint2}) {
        WriteReal(out, p->x);
        WriteReal(out, p->y);
    }
    out.WriteU32(static_cast<std::uint32_t>(frame_.kind));
}

void GeoEllipse::Read(DataInStream& in) {
    GeoFigure::Read(in);
    if (in.HasError()) return;
    GeoAffine read;
    for (BcdPoint* p : {&read.centre, &read.axisPoint1, &read.axisPoint2}) {
        p->x = ReadReal(in);
        p->y = ReadReal(in);
    }
    read.kind = static_cast<std::int32_t>(in.ReadU32());
    if (in.HasError()) return;
    // Outside data: a mode no curve belongs to is a damaged record.
    if (read.kind < kGeoConicEllipse || read.kind > kGeoConicLinePair) {
        in.LatchError(kStreamErrUnknownData);
        return;
    }
    frame_ = read;
}

void GeoEllipse::GetName(MbString& out) const { out = GeoMessage(kMsgEllipse); }
void GeoEllipse::GetSnapText(MbString& out) const { out = GeoMessage(kMsgSnapEllipse); }

void GeoEllipse::SaveState() {
    savedFrame_ = frame_;
    GeoFigure::SaveState();
}

int GeoEllipse::SwapState() {
    std::swap(frame_, savedFrame_);
    GeoFigure::SwapState();
    OsFlags::SetBit1(*this, 1);
    return 0;
}

void GeoEllipse::SetFrame(const GeoAffine& frame) {
    frame_ = frame;
    OsFlags::SetBit1(*this, 1);
}

void GeoEllipse::Transform(const GeoMatrix3& m) {
    frame_.Transform(m);
    OsFlags::SetBit1(*this, 1);
}

bool GeoEllipse::CanMerge(const GeoFigure* figure) const {
    if (figure == nullptr) return false;
    const int code = figure->TypeCode();
    return (code >= 2 && code <= 5) || code == 61;
}

bool GeoEllipse::FrameCompatible(const GeoAffine& other) const {
    const int a = frame_.kind;
    const int b = other.kind;
    if ((a == 0 || a == 1) && (b == 0 || b == 1)) return true;
    return a == 2 && b == 2;
}

bool GeoEllipse::GetBoundingBox(ViewBox& out, int flag) const {
    (void)flag;
    // The unit circle carried by the frame is A + cos t u + sin t v; along
    // each axis its extremes are A -+ root(u^2 + v^2) of that coordinate, the
    // two roots of the axis's quadratic. A zero root pair has no width.
    const GeoMatrix3 t = frame_.ToTransform();
    const BcdPoint origin = t.MapPoint(BcdPoint());
    BcdPoint u = t.MapPoint(BcdPoint(BcdValue::BcdValFromInt(1), BcdValue()));
    BcdPoint v = t.MapPoint(BcdPoint(BcdValue(), BcdValue::BcdValFromInt(1)));
    u.SubInPlace(origin);
    v.SubInPlace(origin);
    const BcdValue rx = BcdValSqrtSafe(BcdValAdd(BcdValMul(u.x, u.x), BcdValMul(v.x, v.x)));
    const BcdValue ry = BcdValSqrtSafe(BcdValAdd(BcdValMul(u.y, u.y), BcdValMul(v.y, v.y)));
    if (!GeoIsPlainReal(rx) || !GeoIsPlainReal(ry) || Tiny(rx) || Tiny(ry)) return false;
    out = ViewBox(BcdValSub(origin.x, rx), BcdValSub(origin.y, ry), BcdValAdd(origin.x, rx), BcdValAdd(origin.y, ry));
    return true;
}

int GeoEllipse::IntersectsView(const ViewBox& box, int argument) const {
    (void)argument;
    return box.ConicMayCross(frame_) ? 1 : 0;
}

void GeoEllipse::Draw(PlotCanvas& canvas) {
    if (IsDefined() == 0 || !IsVisible()) return;
    // Only the closed curve (mode 0) is drawn here; the other modes have
    // drawing routines of their own.
    if (frame_.kind != kGeoConicEllipse) return;
    BcdPoint last;
    PointAtParameter(last, BcdValue());
    for (int i = 1; i <= kDrawSteps; ++i) {
        BcdPoint next;
        PointAtParameter(next, BcdValDivByInt(BcdValue::BcdValFromInt(i), kDrawSteps));
        canvas.DrawSegment(BcdSegment(last, next));
        last = next;
    }
}

void GeoEllipse::PointAtParameter(BcdPoint& out, const BcdValue& t) const {
    std::int32_t flag = 0;
    out = frame_.PointAt(t, flag);
}

void GeoEllipse::NearestPoint(BcdPoint& out, const BcdPoint& point, BcdValue* parameter) const {
    out = frame_.SnapPoint(point);
    if (parameter != nullptr) *parameter = frame_.ParameterOf(out);
}

GeoFigure* GeoEllipse::CopyInto(FigureList& list) {
    if (CopyMemo() != nullptr) return CopyMemo();
    GeoEllipse* clone = CloneEmpty();
    if (clone == nullptr) return nullptr;
    clone->frame_ = frame_;
    clone->SetFlagsA(flagsA_);
    clone->SetFlagsB(flagsB_);
    clone->SetFlagsC(flagsC_);
    list.Append(clone);
    SetCopyMemo(clone);
    return clone;
}

bool GeoEllipse::MakeAttachment(GeoFigure** out, bool create) {
    (void)create;
    if (out != nullptr) *out = nullptr;
    if ((flagsC_ & (kGeoCFixed | kGeoCFixed2)) != 0) return false;
    GeoFigure* d[3] = {};
    int n = 0;
    for (GeoFigure* f = FirstUnskippedDependent(); f != nullptr && n < 3; f = NextUnskippedDependent()) d[n++] = f;
    auto cls = [&](int i) { return i < n ? d[i]->AttachClass() : -1; };
    auto notLinkedVia60 = [&](GeoFigure* f) {
        auto* link = dynamic_cast<GeoDependentFigure*>(f);
        GeoFigure* other = link != nullptr ? GeoDependentFigure::OtherParent(*link, this) : nullptr;
        return !IsLinkedToByType(other, 60);
    };
    const bool notParabola = frame_.kind != kGeoConicParabola;
    switch (WeightSum()) {
        case 0:
            return true;
        case 1:
            return cls(0) == 20 || cls(0) == 30 || cls(0) == 36;
        case 3:
            if (n < 2) return false;
            if (cls(0) == 19 && cls(1) == 20) return true;
            if (cls(0) == 30 && cls(1) == 35) return notParabola && notLinkedVia60(d[0]);
            return cls(0) == 35 && cls(1) == 36;
        case 4:
            if (n < 2) return false;
            if (n == 3) return cls(0) == 19 && cls(1) == 20 && cls(2) == 20;
            return cls(0) == 35 && cls(1) == 35;
        case 5:
            return n == 3 && cls(0) == 30 && cls(1) == 35 && cls(2) == 35 && notLinkedVia60(d[0]);
        default:
            return false;
    }
}

}  // namespace tl
