#include "apps/geometry/figures/geo_ellipse.h"

#include <new>

#include "apps/geometry/figures/figure_list.h"
#include "apps/geometry/figures/geo_circle.h"
#include "apps/geometry/figures/geo_dependent_figure.h"
#include "apps/geometry/figures/geo_further_kinds.h"
#include "apps/geometry/figures/geo_line.h"
#include "apps/geometry/figures/geo_shape_figure.h"
#include "apps/geometry/figures/geo_sheet_services.h"
#include "apps/geometry/figures/geo_stream_version.h"
#include "apps/geometry/figures/geo_type_codes.h"
#include "base/data_in_stream.h"
#include "base/data_out_stream.h"
#include "base/stream_errors.h"
#include "plot/geo_conic_matrix.h"
#include "plot/geo_linear_quadric.h"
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
    // Streams before format 3 knew only ellipses, whatever the word says.
    if (GeoStreamVersion(in) < 3) read.kind = kGeoConicEllipse;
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
    return (code >= GeoType::kEllipse && code <= GeoType::kCircleByPoints) ||
           code == GeoType::kEllipseArc;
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
    if (frame_.kind == kGeoConicLinePair) {
        // Two lines through the centre, one through each axis point.
        for (const BcdPoint* p : {&frame_.axisPoint1, &frame_.axisPoint2}) {
            BcdPoint d = *p;
            d.SubInPlace(frame_.centre);
            const GeoLineEq line = GeoLineEq::FromNormalAndPoint(BcdPoint(BcdValNegate(d.y), d.x), frame_.centre);
            canvas.DrawInfiniteLine(line.a, line.b, line.c);
        }
    } else {
        BcdValue low;
        BcdValue high;
        if (ParameterRange(canvas.GetViewBox(), low, high) != 0) return;
        if (frame_.kind == kGeoConicHyperbola && BcdIsLess(low, BcdValue()) && BcdIsGreater(high, BcdValue())) {
            // The branches meet at parameter 0 only in their numbering.
            // The left branch ends just short of 0, where the right one starts.
            DrawStretch(canvas, low, BcdValNegate(BcdValDivByInt(BcdValue::BcdValFromInt(1), 1000000000)));
            DrawStretch(canvas, BcdValue(), high);
        } else {
            DrawStretch(canvas, low, high);
        }
    }
    // A pair of lines has no place for a name.
    if ((flagsB_ & kGeoBLabelShown) != 0 && frame_.kind != kGeoConicLinePair)
        canvas.DrawText(LabelPlace(), GetLabel(), 0, 0);
}

void GeoEllipse::DrawStretch(PlotCanvas& canvas, const BcdValue& low, const BcdValue& high) const {
    if (!BcdIsLess(low, high)) return;
    const BcdValue step = BcdValDivByInt(BcdValSub(high, low), kDrawSteps);
    BcdPoint last;
    PointAtParameter(last, low);
    for (int i = 1; i <= kDrawSteps; ++i) {
        BcdPoint next;
        PointAtParameter(next, i == kDrawSteps ? high : BcdValAdd(low, BcdValMul(step, BcdValue::BcdValFromInt(i))));
        canvas.DrawSegment(BcdSegment(last, next));
        last = next;
    }
}

// Four points of the curve itself, the images of fixed points of the
// standard conic: (+-0.707, +-0.707) of the circle, (+-cosh 1, +-sinh 1) of
// the hyperbola; a pair of lines keeps its centre and axis ends.
void GeoEllipse::DrawMarks(PlotCanvas& canvas, int selected) {
    if (frame_.kind == kGeoConicLinePair || frame_.kind < kGeoConicEllipse) {
        BcdPoint first;
        BcdPoint second;
        AxisEnds(first, second);
        canvas.DrawMarkAt(frame_.centre, selected, 3);
        canvas.DrawMarkAt(first, selected, 3);
        canvas.DrawMarkAt(second, selected, 3);
        return;
    }
    const BcdPoint u = BcdPointSub(frame_.axisPoint1, frame_.centre);
    const BcdPoint v = BcdPointSub(frame_.axisPoint2, frame_.centre);
    auto mark = [&](const BcdValue& x, const BcdValue& y) {
        canvas.DrawMarkAt(BcdPointAdd(frame_.centre, BcdPointAdd(BcdPointScale(u, x), BcdPointScale(v, y))),
                          selected, 3);
    };
    const BcdValue one = BcdValue::BcdValFromInt(1);
    BcdValue x = BcdValDivByInt(one, 2);
    BcdValue y;
    if (frame_.kind == kGeoConicParabola) {
        // The frame keeps vertex and focus: its curve's own points at
        // +-1/2 and +-1, those of (t, t^2).
        for (const BcdValue& t : {x, BcdValNegate(x), one, BcdValNegate(one)}) {
            std::int32_t flag = 0;
            canvas.DrawMarkAt(frame_.PointAt(t, flag), selected, 3);
        }
        return;
    }
    if (frame_.kind == kGeoConicEllipse) {
        x = BcdValSqrt(x);
        y = x;
    } else {
        // cosh 1 and sinh 1.
        const BcdValue e = BcdValExp(one);
        const BcdValue inverse = BcdValDiv(one, e);
        x = BcdValDivByInt(BcdValAdd(e, inverse), 2);
        y = BcdValDivByInt(BcdValSub(e, inverse), 2);
    }
    for (int sx : {1, -1})
        for (int sy : {1, -1})
            mark(sx > 0 ? x : BcdValNegate(x), sy > 0 ? y : BcdValNegate(y));
}

BcdPoint GeoEllipse::LabelPlace() const {
    // The frame's own points: a parabola's transform is not the map of its
    // axis points.
    const BcdPoint origin = frame_.centre;
    const BcdPoint first = BcdPointSub(frame_.axisPoint1, origin);
    const BcdPoint second = BcdPointSub(frame_.axisPoint2, origin);
    const BcdPoint* half = nullptr;
    if (frame_.kind == kGeoConicParabola) {
        half = &first;
    } else if (frame_.kind == kGeoConicEllipse && TypeCode() == GeoType::kEllipseByPoints) {
        half = BcdIsGreater(second.Length(), first.Length()) ? &second : &first;
    }
    if (half == nullptr) return origin;
    return BcdPoint(BcdValAdd(origin.x, BcdValDivByInt(half->x, 2)), BcdValAdd(origin.y, BcdValDivByInt(half->y, 2)));
}

void GeoEllipse::AxisEnds(BcdPoint& first, BcdPoint& second) const {
    const GeoMatrix3 t = frame_.ToTransform();
    const BcdPoint unit(BcdValue::BcdValFromInt(1), BcdValue());
    first = t.MapPoint(unit);
    second = t.MapPoint(GeoMatrix3::Rotation(BcdValDivByInt(GeoPi(), 2)).MapPoint(unit));
}

BcdPoint GeoEllipse::NearestEllipsePoint(const BcdPoint& point) const {
    BcdPoint out;
    NearestPoint(out, point, nullptr);
    return out;
}

GeoLineEq GeoEllipse::TangentAt(const BcdPoint& point) const {
    const BcdPoint p = NearestEllipsePoint(point);
    // The unit circle's conic whatever the mode, as the box does.
    GeoConicMatrix q;
    q.SetUnitCircle();
    q.Transform(frame_.ToTransform());
    const BcdValue nx = BcdValAdd(BcdValAdd(BcdValMul(q.At(0, 0), p.x), BcdValMul(q.At(0, 1), p.y)), q.At(0, 2));
    const BcdValue ny = BcdValAdd(BcdValAdd(BcdValMul(q.At(1, 0), p.x), BcdValMul(q.At(1, 1), p.y)), q.At(1, 2));
    return GeoLineEq::FromNormalAndPoint(BcdPoint(nx, ny), p);
}

int GeoEllipse::ParameterRange(const ViewBox& box, BcdValue& low, BcdValue& high) const {
    const int mode = frame_.kind;
    if (mode == kGeoConicEllipse) {
        low = BcdValue();
        high = BcdValue::BcdValFromInt(1);
        return 0;
    }
    if (mode != kGeoConicHyperbola && mode != kGeoConicParabola) return mode - 2;
    // The parameters where the curve crosses the box's edges bound what lies
    // inside; the edges are carried into the standard curve's plane.
    const GeoMatrix3 back = frame_.ToTransform().Inverse();
    const BcdValue one = BcdValue::BcdValFromInt(1);
    const GeoLineEq edges[4] = {
        GeoLineEq::FromReals(one, BcdValue(), BcdValNegate(box.xmin)),
        GeoLineEq::FromReals(one, BcdValue(), BcdValNegate(box.xmax)),
        GeoLineEq::FromReals(BcdValue(), one, BcdValNegate(box.ymin)),
        GeoLineEq::FromReals(BcdValue(), one, BcdValNegate(box.ymax)),
    };
    // Points on an edge are taken with a little slack for rounding.
    const BcdValue slackX = BcdValDivByInt(box.GetWidth(), 1000000);
    const BcdValue slackY = BcdValDivByInt(box.GetHeight(), 1000000);
    const ViewBox wide(BcdValSub(box.xmin, slackX), BcdValSub(box.ymin, slackY), BcdValAdd(box.xmax, slackX),
                       BcdValAdd(box.ymax, slackY));
    const BcdValue limit = BcdValue::BcdValFromInt(6);
    bool any = false;
    auto take = [&](BcdValue t) {
        if (mode == kGeoConicHyperbola) {
            if (BcdIsGreater(t, limit)) t = limit;
            if (BcdIsLess(t, BcdValNegate(limit))) t = BcdValNegate(limit);
        }
        BcdPoint p;
        PointAtParameter(p, t);
        if (!wide.ContainsPoint(p)) return;
        if (!any || BcdIsLess(t, low)) low = t;
        if (!any || BcdIsGreater(t, high)) high = t;
        any = true;
    };
    for (const GeoLineEq& edge : edges) {
        const GeoLineEq s = back.MapLine(edge);
        BcdValue r1;
        BcdValue r2;
        std::uint32_t degenerate = 0;
        if (mode == kGeoConicParabola) {
            // a t + b t^2 + c = 0 on (t, t^2).
            const int n = GeoQuadraticRoots(s.b, s.a, s.c, r1, r2, degenerate);
            if (n >= 1) take(r1);
            if (n >= 2) take(r2);
            continue;
        }
        // On (+-cosh w, sinh w) with u = e^w: the right branch gives
        // (a + b) u^2 + 2c u + (a - b) = 0, the left (b - a) u^2 + 2c u - (a + b) = 0;
        // its parameter is w + 3 or w - 3.
        const BcdValue twoC = BcdValMul(BcdValue::BcdValFromInt(2), s.c);
        for (int side = 0; side < 2; ++side) {
            const BcdValue qa = side == 0 ? BcdValAdd(s.a, s.b) : BcdValSub(s.b, s.a);
            const BcdValue qc = side == 0 ? BcdValSub(s.a, s.b) : BcdValNegate(BcdValAdd(s.a, s.b));
            const int n = GeoQuadraticRoots(qa, twoC, qc, r1, r2, degenerate);
            for (int i = 0; i < n; ++i) {
                const BcdValue u = i == 0 ? r1 : r2;
                if (!BcdIsGreater(u, BcdValue())) continue;
                const BcdValue w = BcdValLn(u);
                take(side == 0 ? BcdValAdd(w, BcdValue::BcdValFromInt(3)) : BcdValSub(w, BcdValue::BcdValFromInt(3)));
            }
        }
    }
    if (mode == kGeoConicHyperbola) {
        // The drawn branches end at -+6 and 0: a view wide enough holds ends.
        for (int end : {-6, 0, 6}) take(BcdValue::BcdValFromInt(end));
    }
    if (!any) {
        low = BcdValue::BcdValFromInt(1);
        high = BcdValue();
    }
    return 0;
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

bool GeoEllipse::NotLinkedVia60(GeoFigure* figure) const {
    auto* link = dynamic_cast<GeoDependentFigure*>(figure);
    GeoFigure* other = link != nullptr ? GeoDependentFigure::OtherParent(*link, this) : nullptr;
    return !IsLinkedToByType(other, GeoType::kFocalPoint);
}

bool GeoEllipse::MakeAttachment(GeoFigure** out, bool create) {
    (void)create;
    if (out != nullptr) *out = nullptr;
    if ((flagsC_ & (kGeoCFixed | kGeoCFixed2)) != 0) return false;
    GeoFigure* d[3] = {};
    int n = 0;
    for (int i = 0; n < 3;) {
        GeoFigure* f = DependentFrom(i, true);
        if (f == nullptr) break;
        d[n++] = f;
    }
    auto cls = [&](int i) { return i < n ? d[i]->AttachClass() : -1; };
    const bool notParabola = frame_.kind != kGeoConicParabola;
    switch (WeightSum()) {
        case 0:
            return true;
        case 1:
            return cls(0) == 20 || cls(0) == 30 || cls(0) == 36;
        case 3:
            if (n < 2) return false;
            if (cls(0) == 19 && cls(1) == 20) return true;
            if (cls(0) == 30 && cls(1) == 35) return notParabola && NotLinkedVia60(d[0]);
            return cls(0) == 35 && cls(1) == 36;
        case 4:
            if (n < 2) return false;
            if (n == 3) return cls(0) == 19 && cls(1) == 20 && cls(2) == 20;
            return cls(0) == 35 && cls(1) == 35;
        case 5:
            return n == 3 && cls(0) == 30 && cls(1) == 35 && cls(2) == 35 && NotLinkedVia60(d[0]);
        default:
            return false;
    }
}

// --- measures ------------------------------------------------------------------------

void GeoEllipse::SemiAxes(BcdValue& major, BcdValue& minor) const {
    const BcdValue l1 = BcdPointSub(frame_.axisPoint1, frame_.centre).Length();
    const BcdValue l2 = BcdPointSub(frame_.axisPoint2, frame_.centre).Length();
    const bool second = BcdValGreater(l2, l1);
    major = second ? l2 : l1;
    minor = second ? l1 : l2;
}

bool GeoEllipse::Area(BcdValue& out) const {
    out = BcdValue::BcdValFromInt(0);
    if (frame_.kind != kGeoConicEllipse) return false;
    const BcdPoint p = BcdPointSub(frame_.axisPoint1, frame_.centre);
    const BcdPoint q = BcdPointSub(frame_.axisPoint2, frame_.centre);
    out = BcdValMul(GeoPi(), BcdValAbs(BcdCross(p, q)));
    return true;
}

bool GeoEllipse::Perimeter(BcdValue& out) const {
    out = BcdValue::BcdValFromInt(0);
    if (frame_.kind != kGeoConicEllipse) return false;
    // Conjugate semi-diameters p, q give the true semi-axes a >= b through
    // a^2 + b^2 = |p|^2 + |q|^2 and a b = |det(p, q)|.
    const BcdPoint p = BcdPointSub(frame_.axisPoint1, frame_.centre);
    const BcdPoint q = BcdPointSub(frame_.axisPoint2, frame_.centre);
    const BcdValue sum = BcdValAdd(BcdDot(p, p), BcdDot(q, q));
    const BcdValue det = BcdValAbs(BcdCross(p, q));
    const BcdValue two = BcdValue::BcdValFromInt(2);
    const BcdValue root = BcdValSqrtSafe(BcdValAdd(sum, BcdValMul(two, det)));  // a + b
    // (a - b)^2, which rounding may push just below 0 for a circle.
    BcdValue gap = BcdValSub(sum, BcdValMul(two, det));
    if (BcdValLess(gap, BcdValue())) gap = BcdValue();
    const BcdValue diff = BcdValSqrtSafe(gap);  // a - b
    BcdValue a = BcdValDivByInt(BcdValAdd(root, diff), 2);
    BcdValue b = BcdValDivByInt(BcdValSub(root, diff), 2);
    // P = 2 pi / M(a, b) * (a0^2 - sum 2^(n-1) c_n^2), c_0^2 = a^2 - b^2 and
    // c_(n+1) = (a_n - b_n) / 2; the means agree to the last digit in a few
    // steps.
    BcdValue excess = BcdValDivByInt(BcdValMul(BcdValAdd(a, b), BcdValSub(a, b)), 2);
    BcdValue weight = BcdValue::BcdValFromInt(1);
    const BcdValue start = BcdValMul(a, a);
    for (int i = 0; i < 40 && !BcdValIsTiny(BcdValSub(a, b)); ++i) {
        const BcdValue c = BcdValDivByInt(BcdValSub(a, b), 2);
        const BcdValue nextB = BcdValSqrtSafe(BcdValMul(a, b));
        a = BcdValDivByInt(BcdValAdd(a, b), 2);
        b = nextB;
        excess = BcdValAdd(excess, BcdValMul(weight, BcdValMul(c, c)));
        weight = BcdValMul(weight, two);
    }
    if (BcdValIsTiny(a)) return true;
    out = BcdValDiv(BcdValMul(BcdValMul(two, GeoPi()), BcdValSub(start, excess)), a);
    return true;
}

// --- data of a linked figure ------------------------------------------------------

namespace {

// The frame of a conic or circle of codes 2 to 5.
bool DataFrameOf(const GeoFigure* figure, GeoAffine& frame) {
    const int code = figure != nullptr ? figure->TypeCode() : 0;
    if (code < GeoType::kEllipse || code > GeoType::kCircleByPoints) return false;
    if (const auto* conic = dynamic_cast<const GeoEllipse*>(figure)) {
        frame = conic->Frame();
        return true;
    }
    BcdValue x;
    BcdValue y;
    BcdValue r;
    figure->GetCircle(x, y, r);
    frame = GeoAffine::FromPoints(BcdPoint(x, y), BcdPoint(BcdValAdd(x, r), y), BcdPoint(x, BcdValAdd(y, r)),
                                  kGeoConicEllipse);
    return true;
}

bool Near(const BcdPoint& a, const BcdPoint& b) {
    const BcdValue tolerance = BcdValDivByInt(BcdValue::BcdValFromInt(1), 1000);
    return !BcdValGreater(BcdPointSub(a, b).MaxAbs(), tolerance);
}

}  // namespace

bool GeoEllipse::SameValueAs(const GeoFigure* figure) const {
    GeoAffine other;
    if (!DataFrameOf(figure, other)) return false;
    return other.kind == frame_.kind && Near(other.centre, frame_.centre) &&
           Near(other.axisPoint1, frame_.axisPoint1) && Near(other.axisPoint2, frame_.axisPoint2);
}

void GeoEllipse::CopyValueFrom(const GeoFigure* figure) {
    GeoAffine other;
    if (DataFrameOf(figure, other)) SetFrame(other);
}

// --- images -------------------------------------------------------------------------

GeoFigure* GeoEllipse::MakeImage(GeoFigure* transform) {
    const auto* t = dynamic_cast<const GeoTransformFigure*>(transform);
    if (t == nullptr) return nullptr;
    return new (std::nothrow) GeoEllipse(frame_.Transformed(t->Current()));
}

void GeoEllipse::MakeImageIn(GeoSheetServices& store, GeoFigure* transform, GeoFigure* fixed) {
    store.ImageOf(transform, this, fixed);
}

}  // namespace tl
