#include "apps/geometry/figures/geo_curve_point_solvers.h"

#include <new>

#include "apps/geometry/figures/geo_curve_kinds.h"
#include "apps/geometry/figures/geo_dependent_figure.h"
#include "apps/geometry/figures/geo_line_solvers.h"
#include "apps/geometry/figures/geo_measure_support.h"
#include "apps/geometry/figures/geo_relations.h"
#include "apps/geometry/figures/geo_shape_figure.h"
#include "apps/geometry/figures/geo_type_codes.h"
#include "plot/curve_finders.h"
#include "plot/geo_affine.h"
#include "plot/geo_conic_intersect.h"
#include "plot/geo_conic_matrix.h"
#include "plot/plot_constants.h"

namespace tl {

namespace {

BcdValue Int(int n) {
    return BcdValue::BcdValFromInt(n);
}

// 1e-7 of the parameter span is the search's tolerance.
constexpr BcdReal kToleranceShare{{0x01}, 0x0993};

BcdPoint PositionOf(const GeoFigure& figure) {
    BcdPoint p;
    figure.GetPoint(p);
    return p;
}

bool IsTiny(const BcdValue& v) {
    return PlotIsTiny(v);
}

void SetKeepingKind(GeoShapeFigure& target, const BcdPoint& p) {
    target.SetCentre(p.x, p.y);
}

}  // namespace

// --- LineCurveGap -----------------------------------------------------------------------

BcdValue LineCurveGap::Eval(const BcdValue& t) const {
    ++evaluations_;
    const BcdPoint p = curve_.CurvePoint(t);
    if (!GeoIsPlainReal(p.x)) return p.x;
    if (!GeoIsPlainReal(p.y)) return p.y;
    return BcdValAdd(BcdValAdd(BcdValMul(line_.a, p.x), BcdValMul(line_.b, p.y)), line_.c);
}

RealFunction* LineCurveGap::Clone() const {
    return new (std::nothrow) LineCurveGap(curve_, line_);
}

// --- PointOnLineAndCurve -------------------------------------------------------------

void PointOnLineAndCurve::Recompute() {
    lastEvaluations_ = 0;
    GeoShapeFigure* t = TargetShape();
    GeoFigure* lineFigure = Partner(0);
    GeoFigure* curveFigure = Partner(1);
    const auto* curve = dynamic_cast<const GeoParametricCurve*>(curveFigure);
    if (t == nullptr || lineFigure == nullptr || curve == nullptr) {
        Invalidate();
        return;
    }
    const GeoLineEq line = GeoLineOf(*lineFigure);
    // A vertical line meets a graph y = f(x) at x = -c/a: no search, and the
    // point's parameter stays.
    if (curveFigure->TypeCode() == GeoType::kFunction && IsTiny(line.b) && !IsTiny(line.a)) {
        const BcdValue x0 = BcdValNegate(BcdValDivInto(line.c, line.a));
        const BcdPoint p = curve->CurvePoint(x0);
        lastEvaluations_ = 1;
        if (!GeoIsPlainReal(p.x) || !GeoIsPlainReal(p.y)) {
            Invalidate();
            return;
        }
        // The position alone: the parameter stays what it was.
        t->SetCentre(p.x, p.y);
        return;
    }
    BcdValue rangeStart;
    BcdValue rangeEnd;
    curve->CurveRange(rangeStart, rangeEnd);
    BcdValue start;
    BcdValue end;
    curve->ParameterBounds(start, end);
    const BcdValue delta = BcdValMul(BcdValSub(rangeEnd, rangeStart), PlotVal(kPlotThousandth));
    const BcdValue step = BcdValMul(delta, PlotVal(kPlotHundredth));
    const BcdValue tolerance = BcdValMul(BcdValSub(end, start), PlotVal(kToleranceShare));
    // A range of width 0 would search with a zero step for ever.
    if (IsTiny(step) || IsTiny(tolerance) || !GeoIsPlainReal(step) || !GeoIsPlainReal(tolerance)) {
        Invalidate();
        return;
    }
    const BcdValue t0 = t->GetThirdReal();
    const LineCurveGap gap(*curve, line);
    RootWideningSolver search(gap, BcdValSub(t0, delta), BcdValAdd(t0, delta), BcdValAbs(step),
                              BcdValAbs(tolerance), 4, Int(5));
    const int answer = search.Run();
    lastEvaluations_ = gap.Evaluations();
    if (answer != 2) {
        Invalidate();
        return;
    }
    const BcdValue root = search.Root();
    const BcdPoint p = curve->CurvePoint(root);
    if (!GeoIsPlainReal(p.x) || !GeoIsPlainReal(p.y)) {
        Invalidate();
        return;
    }
    t->SetPoint(p.x, p.y);
    t->SetThirdReal(root);
}

// --- PointOnLineAndConic ---------------------------------------------------------------

namespace {

// The crossings of the line and the conic: their count, 0 on an error.
int Crossings(const GeoFigure* lineFigure, const GeoFigure* conic, BcdPoint& x1, BcdPoint& x2,
              GeoLineEq& line) {
    GeoAffine frame;
    if (lineFigure == nullptr || !GeoConicFrameOf(conic, frame)) return 0;
    line = GeoLineOf(*lineFigure);
    GeoConicMatrix q;
    frame.ToConicMatrix(q);
    std::uint32_t singular = 0;
    const int n = GeoConicLineIntersect(q, line.a, line.b, line.c, x1, x2, singular);
    return singular != 0 ? 0 : n;
}

}  // namespace

void PointOnLineAndConic::Bind() {
    GeoLinkedConstruction::Bind();
    side_ = 1;
    BcdPoint x1;
    BcdPoint x2;
    GeoLineEq line;
    if (Target() == nullptr || Crossings(Partner(0), Partner(1), x1, x2, line) != 2) return;
    const BcdPoint m = BcdPointScale(BcdPointAdd(x1, x2), PlotVal(kPlotHalf));
    const BcdValue v = BcdCross(BcdPointSub(PositionOf(*Target()), m), line.Normal());
    side_ = BcdValGreater(v, Int(0)) ? 1 : -1;
}

void PointOnLineAndConic::Recompute() {
    GeoShapeFigure* t = TargetShape();
    BcdPoint x1;
    BcdPoint x2;
    GeoLineEq line;
    const int n = t != nullptr ? Crossings(Partner(0), Partner(1), x1, x2, line) : 0;
    if (n <= 0) {
        Invalidate();
        return;
    }
    BcdPoint p = x1;
    if (n == 2) {
        const BcdValue v = BcdValMul(Int(side_), BcdCross(BcdPointSub(x2, x1), line.Normal()));
        if (BcdValGreater(v, Int(0))) p = x2;
    }
    t->SetPoint(p.x, p.y);
}

// --- PointAtCurveParameter -------------------------------------------------------------

void PointAtCurveParameter::Recompute() {
    GeoShapeFigure* t = TargetShape();
    auto* relation = dynamic_cast<GeoDependent53*>(Relation(0));
    GeoFigure* curve = Partner(0);
    if (t == nullptr || relation == nullptr || curve == nullptr) {
        Invalidate();
        return;
    }
    BcdPoint p;
    curve->PointAtParameter(p, relation->Initial());
    if (!GeoIsPlainReal(p.x) || !GeoIsPlainReal(p.y)) {
        Invalidate();
        return;
    }
    t->SetPoint(p.x, p.y);
    // A stopped animation continues from here.
    relation->SetCurrent(relation->Initial());
}

// --- PointOnConicFrame -------------------------------------------------------------------

void PointOnConicFrame::Bind() {
    GeoLinkedConstruction::Bind();
    GeoFigure* t = Target();
    const GeoDependentFigure* r = Relation(0);
    GeoAffine frame;
    axis_ = 0;
    end_ = 1;
    if (t == nullptr || r == nullptr || r->ShapeClass() != 20 ||
        !GeoConicFrameOf(Partner(0), frame))
        return;
    const BcdPoint o = frame.centre;
    const BcdPoint d = BcdPointSub(PositionOf(*t), o);
    const BcdPoint a1 = BcdPointSub(frame.axisPoint1, o);
    const BcdPoint a2 = BcdPointSub(frame.axisPoint2, o);
    const auto* axisEllipse = dynamic_cast<const GeoEllipseByPoints*>(Partner(0));
    if (axisEllipse != nullptr && (t == axisEllipse->Figure(1) || t == axisEllipse->Figure(2))) {
        // The axis ellipse's own axis points keep their own axes.
        axis_ = t == axisEllipse->Figure(1) ? 1 : 2;
    } else {
        axis_ = BcdValGreater(BcdValAbs(BcdDot(d, a1)), BcdValAbs(BcdDot(d, a2))) ? 1 : 2;
    }
    end_ = BcdValGreater(BcdDot(d, axis_ == 1 ? a1 : a2), Int(0)) ? 1 : -1;
}

void PointOnConicFrame::Recompute() {
    GeoShapeFigure* t = TargetShape();
    GeoAffine frame;
    if (t == nullptr || Relation(0) == nullptr || !GeoConicFrameOf(Partner(0), frame)) return;
    if (frame.kind < 0 || frame.kind > kGeoConicParabola) return;
    BcdPoint p = frame.centre;
    if (axis_ == 1) p = frame.axisPoint1;
    if (axis_ == 2) p = frame.axisPoint2;
    if (axis_ != 0 && end_ < 0) p = BcdPointSub(BcdPointScale(frame.centre, Int(2)), p);
    SetKeepingKind(*t, p);
}

// --- PointAtConicFocus -------------------------------------------------------------------

void PointAtConicFocus::Recompute() {
    GeoShapeFigure* t = TargetShape();
    const auto* relation = dynamic_cast<const GeoDependent60*>(Relation(0));
    GeoAffine frame;
    if (t == nullptr || relation == nullptr || !GeoConicFrameOf(Partner(0), frame)) return;
    BcdPoint p;
    if (frame.kind == kGeoConicEllipse || frame.kind == kGeoConicHyperbola) {
        BcdPoint f1;
        BcdPoint f2;
        frame.Foci(f1, f2);
        if (relation->Value() == 0) {
            p = f1;
        } else if (relation->Value() == 1) {
            p = f2;
        } else {
            return;
        }
    } else if (frame.kind == kGeoConicParabola) {
        GeoLineEq directrix;
        frame.FocusAndDirectrix(p, directrix);
    } else {
        return;
    }
    SetKeepingKind(*t, p);
}

}  // namespace tl
