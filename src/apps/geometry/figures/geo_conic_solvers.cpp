#include "apps/geometry/figures/geo_conic_solvers.h"

#include "apps/geometry/figures/geo_curve_kinds.h"
#include "apps/geometry/figures/geo_dependent_figure.h"
#include "apps/geometry/figures/geo_ellipse.h"
#include "apps/geometry/figures/geo_line_solvers.h"
#include "apps/geometry/figures/geo_measure_support.h"
#include "apps/geometry/figures/geo_relations.h"
#include "plot/geo_conic_foci.h"
#include "plot/geo_distance.h"
#include "plot/geo_line_constructions.h"
#include "plot/plot_constants.h"

namespace tl {

namespace {

BcdPoint Midpoint(const BcdPoint& a, const BcdPoint& b) {
    return BcdPointScale(BcdPointAdd(a, b), PlotVal(kPlotHalf));
}

bool UsableKind(std::int32_t k) {
    return k >= kGeoConicEllipse && k <= kGeoConicParabola;
}

// The directrix moved parallel so that p lies on the parabola of the focus.
GeoLineEq DirectrixThrough(const GeoLineEq& directrix, const BcdPoint& p, const BcdPoint& focus) {
    const BcdValue d = GeoPointDistance(p, focus);
    const BcdValue s = GeoLineValueAt(p, directrix);
    const BcdValue shift = BcdValGreater(s, BcdValue()) ? BcdValSub(s, d) : BcdValAdd(s, d);
    return GeoLineShift(directrix, shift);
}

std::int32_t FocusIndex(const GeoDependentFigure* relation) {
    const auto* focus = dynamic_cast<const GeoDependent60*>(relation);
    return focus != nullptr ? focus->Value() : 0;
}

}  // namespace

void GeoConicSolver::Bind() {
    GeoLinkedConstruction::Bind();
    kind_ = CurrentFrame().kind;
}

GeoAffine GeoConicSolver::CurrentFrame() const {
    GeoAffine frame;
    GeoConicFrameOf(Target(), frame);
    return frame;
}

BcdPoint GeoConicSolver::PartnerPosition(int i) const {
    BcdPoint p;
    if (Partner(i) != nullptr) Partner(i)->GetPoint(p);
    return p;
}

void GeoConicSolver::Recompute() {
    auto* conic = dynamic_cast<GeoEllipse*>(Target());
    GeoAffine frame;
    if (conic == nullptr || Frame(frame) != 0) {
        Invalidate();
        return;
    }
    conic->SetFrame(frame);
}

int GeoConicSolver::CanSolve() {
    GeoAffine scratch;
    return Frame(scratch) == 0 ? 1 : 0;
}

int ConicFromFociAndPoint::Frame(GeoAffine& out) const {
    out = GeoConicFrameFromFociPoint(PartnerPosition(1), PartnerPosition(2), PartnerPosition(0),
                                     kind_);
    return 0;
}

int ConicMoveFocusThroughPoint::Frame(GeoAffine& out) const {
    const GeoAffine now = CurrentFrame();
    if (!UsableKind(now.kind)) return 1;
    const BcdPoint p = PartnerPosition(0);
    const BcdPoint moved = PartnerPosition(1);
    if (now.kind == kGeoConicParabola) {
        BcdPoint focus;
        GeoLineEq directrix;
        now.FocusAndDirectrix(focus, directrix);
        out = GeoAffine::Make(moved, DirectrixThrough(directrix, p, moved));
        return 0;
    }
    BcdPoint g0;
    BcdPoint g1;
    now.Foci(g0, g1);
    if (FocusIndex(Relation(1)) == 1)
        out = GeoConicFrameFromFociPoint(g0, moved, p, kind_);
    else
        out = GeoConicFrameFromFociPoint(moved, g1, p, kind_);
    return 0;
}

int ConicThroughPoint::Frame(GeoAffine& out) const {
    const GeoAffine now = CurrentFrame();
    if (!UsableKind(now.kind)) return 1;
    const BcdPoint p = PartnerPosition(0);
    if (now.kind == kGeoConicParabola) {
        BcdPoint focus;
        GeoLineEq directrix;
        now.FocusAndDirectrix(focus, directrix);
        out = GeoAffine::Make(focus, DirectrixThrough(directrix, p, focus));
        return 0;
    }
    BcdPoint g0;
    BcdPoint g1;
    now.Foci(g0, g1);
    out = GeoConicFrameFromFociPoint(g0, g1, p, kind_);
    return 0;
}

int ConicFromTwoFoci::Frame(GeoAffine& out) const {
    const GeoAffine now = CurrentFrame();
    out = GeoConicFrameFromFociAxis(PartnerPosition(0), PartnerPosition(1), now.MinorSemiAxis(),
                                    kind_);
    return 0;
}

int ConicMoveFocus::Frame(GeoAffine& out) const {
    const GeoAffine now = CurrentFrame();
    if (!UsableKind(now.kind)) return 1;
    const BcdPoint moved = PartnerPosition(0);
    if (now.kind == kGeoConicParabola) {
        BcdPoint focus;
        GeoLineEq directrix;
        now.FocusAndDirectrix(focus, directrix);
        out = GeoAffine::Make(moved, directrix);
        return 0;
    }
    BcdPoint g0;
    BcdPoint g1;
    now.Foci(g0, g1);
    const BcdValue axis = now.MinorSemiAxis();
    // The new focus takes the place of the nearer one (the first on a tie).
    if (BcdValGreater(GeoPointDistance(moved, g0), GeoPointDistance(moved, g1)))
        out = GeoConicFrameFromFociAxis(g0, moved, axis, kind_);
    else
        out = GeoConicFrameFromFociAxis(moved, g1, axis, kind_);
    return 0;
}

int ConicFromFocusAndDirectrix::Frame(GeoAffine& out) const {
    out = GeoAffine::Make(PartnerPosition(0), GeoLineOf(Partner(1)));
    return 0;
}

int ConicOnDirectrix::Frame(GeoAffine& out) const {
    BcdPoint focus;
    GeoLineEq directrix;
    CurrentFrame().FocusAndDirectrix(focus, directrix);
    out = GeoAffine::Make(focus, GeoLineOf(Partner(0)));
    return 0;
}

namespace {

// An axis ellipse keeps its own first axis point first, whatever order its
// two axis relations were found in.
bool SwappedAxes(const GeoFigure* conic, const GeoFigure* first, const GeoFigure* second) {
    const auto* axisEllipse = dynamic_cast<const GeoEllipseByPoints*>(conic);
    return axisEllipse != nullptr && second != nullptr && second == axisEllipse->Figure(1) &&
           first != axisEllipse->Figure(1);
}

}  // namespace

int ConicFromCentreAndAxes::Frame(GeoAffine& out) const {
    const bool swapped = SwappedAxes(Target(), Partner(1), Partner(2));
    out = GeoAffine::FromPoints(PartnerPosition(0), PartnerPosition(swapped ? 2 : 1),
                                PartnerPosition(swapped ? 1 : 2), kGeoConicEllipse);
    return 0;
}

int ConicFromCentreAndAxisPoint::Frame(GeoAffine& out) const {
    const GeoAffine now = CurrentFrame();
    BcdPoint u;
    BcdPoint v;
    now.AxisVectors(u, v);
    u.Normalize();
    v.Normalize();
    const BcdPoint c = PartnerPosition(0);
    const BcdPoint p = PartnerPosition(1);
    const BcdPoint d = BcdPointSub(p, c);
    BcdValue r1;
    BcdValue r2;
    now.SemiAxes(r1, r2);
    // The new second axis takes the length of the axis P does not lie along.
    const BcdValue r = BcdValGreater(BcdValAbs(BcdDot(d, v)), BcdValAbs(BcdDot(d, u))) ? r1 : r2;
    BcdPoint n(BcdValNegate(d.y), d.x);
    n.DivideByLength();
    // The axis point of an axis ellipse's second axis stays its second; the
    // new other axis keeps to the side of the one it replaces, so that the
    // points that follow the frame stay on their own ends.
    const auto* axisEllipse = dynamic_cast<const GeoEllipseByPoints*>(Target());
    const bool second = axisEllipse != nullptr && Partner(1) != nullptr && Partner(1) == axisEllipse->Figure(2);
    if (BcdValGreater(BcdValue(), BcdDot(n, second ? u : v))) n = BcdPoint(BcdValNegate(n.x), BcdValNegate(n.y));
    const BcdPoint other = BcdPointAdd(c, BcdPointScale(n, r));
    out = second ? GeoAffine::FromPoints(c, other, p, kGeoConicEllipse)
                 : GeoAffine::FromPoints(c, p, other, kGeoConicEllipse);
    return 0;
}

int ConicAtCentre::Frame(GeoAffine& out) const {
    out = CurrentFrame();
    out.Translate(BcdPointSub(PartnerPosition(0), out.centre));
    return 0;
}

void ConicAtAxisPoint::Bind() {
    GeoConicSolver::Bind();
    first_ = 1;
    const auto* axisEllipse = dynamic_cast<const GeoEllipseByPoints*>(Target());
    if (axisEllipse != nullptr && Partner(0) != nullptr && Partner(0) == axisEllipse->Figure(2))
        first_ = 0;
}

int ConicAtAxisPoint::Frame(GeoAffine& out) const {
    out = CurrentFrame();
    const BcdPoint a = first_ != 0 ? out.axisPoint1 : out.axisPoint2;
    out.Translate(BcdPointSub(PartnerPosition(0), a));
    return 0;
}

int ConicFromAxisPoints::Frame(GeoAffine& out) const {
    const GeoAffine now = CurrentFrame();
    const bool swapped = SwappedAxes(Target(), Partner(0), Partner(1));
    const BcdPoint p1 = PartnerPosition(swapped ? 1 : 0);
    const BcdPoint p2 = PartnerPosition(swapped ? 0 : 1);
    const BcdPoint m = Midpoint(p1, p2);
    const BcdValue r = GeoPointDistance(m, p1);
    BcdPoint u = BcdPointSub(now.centre, Midpoint(now.axisPoint1, now.axisPoint2));
    u.Normalize();
    out = GeoAffine::FromPoints(BcdPointAdd(m, BcdPointScale(u, r)), p1, p2, kGeoConicEllipse);
    return 0;
}

}  // namespace tl
