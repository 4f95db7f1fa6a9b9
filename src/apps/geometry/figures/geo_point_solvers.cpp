#include "apps/geometry/figures/geo_point_solvers.h"
#include "apps/geometry/figures/geo_measure_support.h"
#include "apps/geometry/figures/geo_transform_figure.h"

#include "apps/geometry/figures/geo_dependent_figure.h"
#include "apps/geometry/figures/geo_ellipse.h"
#include "apps/geometry/figures/geo_further_kinds.h"
#include "apps/geometry/figures/geo_relations.h"
#include "apps/geometry/figures/geo_shape_figure.h"
#include "plot/geo_circle_intersect.h"
#include "plot/geo_distance.h"
#include "plot/geo_line_constructions.h"
#include "plot/geo_matrix3.h"
#include "plot/geo_tangent_circles.h"
#include "plot/geo_value.h"
#include "plot/line_constructions.h"
#include "plot/plot_constants.h"

namespace tl {

namespace {

BcdValue Int(int n) {
    return BcdValue::BcdValFromInt(n);
}

BcdValue RadiusOf(const GeoFigure& figure) {
    BcdValue x;
    BcdValue y;
    BcdValue r;
    figure.GetCircle(x, y, r);
    return r;
}

// The distance from the centre is d to the digits the arithmetic keeps.
bool AtDistance(const BcdPoint& centre, const BcdValue& d, const BcdPoint& x) {
    const BcdValue scale = BcdValGreater(BcdValAbs(d), Int(1)) ? BcdValAbs(d) : Int(1);
    const BcdValue off = BcdValAbs(BcdValSub(GeoPointDistance(centre, x), d));
    return !BcdValGreater(off, PlotMul(PlotVal(kPlotTiny), scale));
}

BcdValue HeldValue(const GeoDependentFigure* relation) {
    return relation != nullptr ? relation->ExtraValue() : BcdValue();
}

bool Usable(const BcdPoint& p) {
    return GeoIsPlainReal(p.x) && GeoIsPlainReal(p.y);
}

// |a - b| + |ra - rb|: how far one circle is from another.
BcdValue CircleGap(const GeoSolvedCircle& a, const BcdPoint& centre, const BcdValue& radius) {
    return BcdValAdd(GeoPointDistance(a.centre, centre), BcdValAbs(BcdValSub(a.radius, radius)));
}

// The sign (+1 or -1) of the side of p across the line through the centre
// point c running along the unit direction u.
std::int32_t SideAlong(const BcdPoint& c, const BcdPoint& u, const BcdPoint& p) {
    return BcdValLessB(BcdDot(BcdPointSub(p, c), u), Int(0)) ? -1 : 1;
}

}  // namespace

// --- CircleFromThreeDistances -----------------------------------------------------

bool CircleFromThreeDistances::Solve(std::int32_t branch, GeoSolvedCircle& out) const {
    GeoFigure* t = Target();
    if (t == nullptr) return false;
    GeoTangencyCircle circles[3];
    GeoTangencyLine lines[3];
    int nc = 0;
    int nl = 0;
    for (int i = 0; i < 3; ++i) {
        const GeoDependentFigure* r = Relation(i);
        GeoFigure* p = Partner(i);
        if (r == nullptr || p == nullptr) return false;
        const BcdValue k = RelationRadiusOffset(*r, *t, *p, side_[i]);
        const std::int32_t s = RelationRadiusSign(*r, *t, side_[i]);
        if (GeoIsStraight(p)) {
            GeoTangencyLine& l = lines[nl++];
            l.line = GeoLineOf(*p);
            // offset = side * (r + offset) with side = s, offset = s k; a
            // distance that does not depend on r holds the centre on a parallel.
            l.useR = s != 0 ? 1 : 0;
            l.side = s != 0 ? s : 1;
            l.offset = s < 0 ? BcdValNegate(k) : k;
        } else if (GeoIsCentred(p)) {
            // |X - centre| = |r + s k|: only a distance that grows with r
            // fits the tangency form.
            if (s == 0) return false;
            GeoTangencyCircle& c = circles[nc++];
            c.centre = GeoCentreOf(*p);
            c.radius = k;
            c.sign = s;
        } else {
            return false;
        }
    }
    std::uint32_t status = kGeoTangentCircleFailed;
    GeoCircleEq circle;
    switch (nl) {
        case 0:
            circle = GeoTangentCircleCCC(circles[0], circles[1], circles[2], branch, status);
            break;
        case 1:
            circle = GeoTangentCircleCCL(circles[0], circles[1], lines[0], branch, status);
            break;
        case 2:
            circle = GeoTangentCircleCLL(circles[0], lines[0], lines[1], branch, status);
            break;
        default:
            circle = GeoCircleFromThreeLines(lines[0], lines[1], lines[2], status);
            break;
    }
    if (status != kGeoTangentCircleFound) return false;
    out.centre = circle.Centre();
    out.radius = circle.r;
    return Usable(out.centre) && GeoIsPlainReal(out.radius);
}

std::int32_t CircleFromThreeDistances::ChooseBranch() {
    GeoFigure* t = Target();
    int straight = 0;
    for (int i = 0; i < 3; ++i) straight += GeoIsStraight(Partner(i)) ? 1 : 0;
    branch_ = 1;
    if (t == nullptr || straight == 3) return branch_;
    const BcdPoint centre = GeoCentreOf(*t);
    const BcdValue radius = RadiusOf(*t);
    GeoSolvedCircle plus;
    GeoSolvedCircle minus;
    const bool okPlus = Solve(1, plus);
    const bool okMinus = Solve(-1, minus);
    if (okMinus &&
        (!okPlus || BcdValLessB(CircleGap(minus, centre, radius), CircleGap(plus, centre, radius))))
        branch_ = -1;
    return branch_;
}

void CircleFromThreeDistances::Bind() {
    GeoLinkedConstruction::Bind();
    for (int i = 0; i < 3; ++i)
        if (Relation(i) != nullptr) side_[i] = RelationSide(*Relation(i));
    ChooseBranch();
}

void CircleFromThreeDistances::Recompute() {
    GeoSolvedCircle c;
    GeoShapeFigure* t = TargetShape();
    if (t == nullptr || !Solve(branch_, c)) {
        Invalidate();
        return;
    }
    t->SetCircleValue(c.centre.x, c.centre.y, c.radius);
}

int CircleFromThreeDistances::CanSolve() {
    GeoSolvedCircle scratch{BcdPoint(), Int(1)};
    return Solve(branch_, scratch) ? 1 : 0;
}

// --- PointFromTwoDistances ----------------------------------------------------------

std::int32_t PointFromTwoDistances::BranchFor(const BcdPoint& x) const {
    const GeoFigure* p1 = Partner(0);
    const GeoFigure* p2 = Partner(1);
    if (p1 == nullptr || p2 == nullptr) return 1;
    const bool c1 = GeoIsCentred(p1);
    const bool c2 = GeoIsCentred(p2);
    if (c1 && c2) {
        // The side of X across the line from the first centre to the second.
        const GeoLineEq l =
            GeoLineThroughPoints(GeoCentreOf(*p1), GeoCentreOf(*p2), BcdPoint(Int(1), Int(0)));
        return BcdValLessB(GeoLineValueAt(x, l), Int(0)) ? -1 : 1;
    }
    if (c1 != c2) {
        // The side of X across the perpendicular from the centre to the line,
        // counted along the line's direction.
        const GeoFigure& centred = c1 ? *p1 : *p2;
        const GeoFigure& straight = c1 ? *p2 : *p1;
        if (!GeoIsStraight(&straight)) return 1;
        const BcdPoint u = GeoLineOf(straight).Normal().UnitLeftNormal();
        return SideAlong(GeoCentreOf(centred), u, x);
    }
    return 1;
}

std::int32_t PointFromTwoDistances::ChooseBranch() {
    GeoFigure* t = Target();
    GeoFigure* third = Partner(2);
    if (Relation(2) != nullptr && third != nullptr) {
        // Away from the third relation's partner.
        branch_ = -BranchFor(GeoCentreOf(*third));
    } else if (t != nullptr) {
        branch_ = BranchFor(GeoCentreOf(*t));
    }
    return branch_;
}

void PointFromTwoDistances::Bind() {
    GeoLinkedConstruction::Bind();
    ChooseBranch();
    if (Relation(0) != nullptr) side_[0] = RelationSide(*Relation(0));
    if (Relation(1) != nullptr) side_[1] = RelationSide(*Relation(1));
}

bool PointFromTwoDistances::SolveAt(const BcdValue& d1, const BcdValue& d2, BcdPoint& out) const {
    const GeoFigure* p1 = Partner(0);
    const GeoFigure* p2 = Partner(1);
    const GeoFigure* t = Target();
    if (p1 == nullptr || p2 == nullptr || t == nullptr) return false;
    const BcdPoint here = GeoCentreOf(*t);
    const bool s1 = GeoIsStraight(p1);
    const bool s2 = GeoIsStraight(p2);
    const bool c1 = GeoIsCentred(p1);
    const bool c2 = GeoIsCentred(p2);
    if (s1 && s2) {
        std::uint32_t status = kGeoLinesMeet;
        out = GeoIntersectShiftedLines(GeoLineOf(*p1), d1, GeoLineOf(*p2), d2, status, here);
        // Parallel loci leave the point where it is.
        if (status == kGeoLinesParallel) out = here;
        return Usable(out);
    }
    if (c1 && c2) {
        std::int32_t status = kGeoCircleNone;
        out =
            GeoIntersectCircles(GeoCentreOf(*p1), d1, GeoCentreOf(*p2), d2, branch_, status, here);
        return status == kGeoCircleFound && Usable(out);
    }
    if ((s1 && c2) || (c1 && s2)) {
        const GeoFigure& centred = c1 ? *p1 : *p2;
        const GeoFigure& straight = c1 ? *p2 : *p1;
        const BcdValue& dc = c1 ? d1 : d2;
        const BcdValue& ds = c1 ? d2 : d1;
        std::int32_t status = kGeoCircleNone;
        out = GeoIntersectCircleShiftedLine(GeoCentreOf(centred), dc, GeoLineOf(straight), ds,
                                            branch_, status);
        return status == kGeoCircleFound && Usable(out);
    }
    return false;
}

void PointFromTwoDistances::Recompute() {
    GeoShapeFigure* t = TargetShape();
    BcdPoint p;
    if (t == nullptr || Relation(0) == nullptr || Relation(1) == nullptr ||
        !SolveAt(RelationDistance(*Relation(0), side_[0]), RelationDistance(*Relation(1), side_[1]),
                 p)) {
        Invalidate();
        return;
    }
    t->SetCentre(p.x, p.y);
}

int PointFromTwoDistances::CanSolve() {
    BcdPoint scratch;
    if (Relation(0) == nullptr || Relation(1) == nullptr) return 0;
    return SolveAt(RelationDistance(*Relation(0), side_[0]),
                   RelationDistance(*Relation(1), side_[1]), scratch)
               ? 1
               : 0;
}

// --- CircleFromTwoDistances ---------------------------------------------------------

void CircleFromTwoDistances::Bind() {
    PointFromTwoDistances::Bind();
    if (Target() != nullptr) heldRadius_ = RadiusOf(*Target());
}

bool CircleFromTwoDistances::Solve(GeoSolvedCircle& out) const {
    const GeoDependentFigure* r1 = Relation(0);
    const GeoDependentFigure* r2 = Relation(1);
    const GeoFigure* p1 = Partner(0);
    const GeoFigure* p2 = Partner(1);
    const GeoFigure* t = Target();
    if (r1 == nullptr || r2 == nullptr || p1 == nullptr || p2 == nullptr || t == nullptr)
        return false;
    BcdValue d1 = RelationDistance(*r1, side_[0]);
    BcdValue d2 = RelationDistance(*r2, side_[1]);
    std::int32_t s1 = RelationRadiusSign(*r1, *t, side_[0]);
    std::int32_t s2 = RelationRadiusSign(*r2, *t, side_[1]);
    out.radius = heldRadius_;
    const bool c1 = GeoIsCentred(p1);
    const bool c2 = GeoIsCentred(p2);
    const bool straight1 = GeoIsStraight(p1);
    const bool straight2 = GeoIsStraight(p2);
    if (straight1 && straight2) return SolveAt(d1, d2, out.centre);
    if (!((c1 && c2) || (c1 && straight2) || (straight1 && c2))) return false;

    // The step that lets the two loci just touch when they miss each other;
    // dc and sc belong to the centred partner (the first when both are).
    BcdValue* dc = &d1;
    BcdValue* ds = &d2;
    std::int32_t sc = s1;
    std::int32_t ss = s2;
    BcdValue gap;
    bool allCases = true;
    if (c1 && c2) {
        gap = GeoPointDistance(GeoCentreOf(*p1), GeoCentreOf(*p2));
    } else {
        const GeoFigure& centred = c1 ? *p1 : *p2;
        const GeoFigure& straight = c1 ? *p2 : *p1;
        if (!c1) {
            dc = &d2;
            ds = &d1;
            sc = s2;
        }
        const std::int32_t straightSide = c1 ? side_[1] : side_[0];
        ss = -straightSide * (c1 ? s2 : s1);
        gap = GeoLineValueAt(GeoCentreOf(centred), GeoLineOf(straight));
        allCases = false;
    }
    BcdValue step;
    const BcdValue a = *dc;
    const BcdValue b = *ds;
    if (BcdValGreater(gap, BcdValAdd(a, b)) && sc + ss != 0) {
        step = BcdValDivInto(BcdValSub(BcdValSub(gap, a), b), Int(sc + ss));
    } else if (allCases && BcdValGreater(a, BcdValAdd(gap, b)) && sc - ss != 0) {
        step = BcdValDivInto(BcdValAdd(BcdValSub(gap, a), b), Int(sc - ss));
    } else if (BcdValGreater(b, BcdValAdd(gap, a)) && ss - sc != 0) {
        step = BcdValDivInto(BcdValSub(BcdValAdd(gap, a), b), Int(ss - sc));
    }
    *dc = BcdValAdd(a, BcdValMul(Int(sc), step));
    *ds = BcdValAdd(b, BcdValMul(Int(ss), step));
    out.radius = BcdValAdd(out.radius, step);
    return SolveAt(d1, d2, out.centre);
}

void CircleFromTwoDistances::Recompute() {
    GeoShapeFigure* t = TargetShape();
    if (t == nullptr) return;
    // The loci are measured from the bound radius, so a circle that had to
    // grow goes back to it as soon as the conditions allow.
    t->SetRadius(heldRadius_);
    GeoSolvedCircle c;
    if (!Solve(c)) {
        Invalidate();
        return;
    }
    t->SetCentre(c.centre.x, c.centre.y);
    t->SetRadius(c.radius);
}

int CircleFromTwoDistances::CanSolve() {
    GeoShapeFigure* t = TargetShape();
    if (t == nullptr) return 0;
    t->SetRadius(heldRadius_);
    GeoSolvedCircle scratch{BcdPoint(), Int(0)};
    return Solve(scratch) ? 1 : 0;
}

// --- PointAtDistance and CircleAtDistanceWithRadius --------------------------------------

void PointAtDistance::Bind() {
    GeoLinkedConstruction::Bind();
    if (Relation(0) != nullptr) side_ = RelationSide(*Relation(0));
}

void PointAtDistance::Recompute() {
    GeoShapeFigure* t = TargetShape();
    const GeoDependentFigure* r = Relation(0);
    GeoFigure* p = Partner(0);
    if (t == nullptr || r == nullptr || p == nullptr) return;
    const BcdValue d = RelationDistance(*r, side_);
    BcdPoint x = GeoCentreOf(*t);
    BcdPoint placed = x;
    if (GeoIsCentred(p)) {
        // A point already at the distance stays: sent towards the centre
        // again it would move by the rounding of the unit vector alone, and
        // back on the next rebuild, so a sheet read and placed would never
        // come back to the same bytes.
        const BcdPoint centre = GeoCentreOf(*p);
        if (!AtDistance(centre, d, x)) placed = GeoPointTowards(centre, d, x);
    } else if (GeoIsStraight(p)) {
        const GeoLineEq l = GeoLineOf(*p);
        const auto* shape = dynamic_cast<const GeoShapeFigure*>(p);
        if (shape != nullptr && shape->HasPreviousValue() && shape->PreviousValue().kind == kGeoValueLine) {
            const GeoValue& before = shape->PreviousValue();
            const GeoLineEq l0(before.a, before.b, before.c);
            // A line turned far since the last update carries the point with
            // it, so the point does not jump across the sheet.
            if (BcdValGreater(BcdValSub(Int(1), BcdDot(l0.Normal(), l.Normal())),
                              PlotVal(kPlotTenth)))
                x = GeoMatrix3::LineOntoLine(l0, l).MapPoint(x);
        }
        placed = GeoFootOnShiftedLine(l, d, x);
    }
    if (!Usable(placed)) return;
    t->SetCentre(placed.x, placed.y);
}

void CircleAtDistanceWithRadius::Recompute() {
    if (GeoShapeFigure* t = TargetShape(); t != nullptr) t->SetRadius(HeldValue(Relation(1)));
    PointAtDistance::Recompute();
}

// --- CircleOnCentreAtDistance ---------------------------------------------------------

void CircleOnCentreAtDistance::Bind() {
    GeoLinkedConstruction::Bind();
    if (Relation(1) != nullptr) side_ = RelationSide(*Relation(1));
}

void CircleOnCentreAtDistance::Recompute() {
    GeoShapeFigure* t = TargetShape();
    const GeoDependentFigure* r = Relation(1);
    GeoFigure* centre = Partner(0);
    GeoFigure* q = Partner(1);
    if (t == nullptr || r == nullptr || q == nullptr || !GeoIsCentred(centre)) {
        Invalidate();
        return;
    }
    const BcdValue k = RelationRadiusOffset(*r, *t, *q, side_);
    const BcdValue s = Int(RelationRadiusSign(*r, *t, side_));
    const BcdPoint o = GeoCentreOf(*centre);
    BcdValue radius;
    if (GeoIsStraight(q)) {
        const BcdValue e = BcdValAbs(GeoLineValueAt(o, GeoLineOf(*q)));
        radius = BcdValMul(BcdValSub(e, k), s);
    } else if (GeoIsCentred(q)) {
        const BcdValue gap = GeoPointDistance(o, GeoCentreOf(*q));
        // The partner's centre inside the circle: the circle reaches round it.
        if (BcdValGreater(RadiusOf(*t), gap))
            radius = BcdValAdd(gap, k);
        else
            radius = BcdValMul(BcdValSub(gap, k), s);
    } else {
        Invalidate();
        return;
    }
    t->SetCircleValue(o.x, o.y, radius);
}

// --- centre relations and the held radius -------------------------------------------------

void CentreCoincidence::Recompute() {
    GeoShapeFigure* t = TargetShape();
    GeoFigure* p = Partner(0);
    if (t == nullptr || !GeoIsCentred(p)) {
        Invalidate();
        return;
    }
    const BcdPoint c = GeoCentreOf(*p);
    t->SetCentre(c.x, c.y);
}

void CentreCoincidenceWithRadius::Recompute() {
    if (GeoShapeFigure* t = TargetShape(); t != nullptr) t->SetRadius(HeldValue(Relation(1)));
    CentreCoincidence::Recompute();
}

void CircleWithHeldRadius::Recompute() {
    if (GeoShapeFigure* t = TargetShape(); t != nullptr) t->SetRadius(HeldValue(Relation(0)));
}

// --- the small placements -------------------------------------------------------

void PointOnPartnerCurve::Recompute() {
    GeoShapeFigure* t = TargetShape();
    GeoFigure* curve = Partner(0);
    const auto* r = dynamic_cast<const GeoDependent49*>(Relation(0));
    if (t == nullptr || curve == nullptr) return;
    const BcdValue kept = t->GetThirdReal();
    BcdPoint x;
    t->GetPoint(x);
    if (r != nullptr && r->Value() == 72) {
        BcdPoint foot;
        curve->NearestPoint(foot, x, nullptr);
        x = foot;
    }
    t->SetPoint(x.x, x.y);
    t->SetThirdReal(kept);
}

void PointAtHeldOffset::Bind() {
    GeoLinkedConstruction::Bind();
    const GeoDependentFigure* r = Relation(0);
    first_ = r != nullptr && !r->IsSecondParent(Target()) ? 1 : 0;
}

void PointAtHeldOffset::Recompute() {
    GeoShapeFigure* t = TargetShape();
    const GeoDependentFigure* r = Relation(0);
    GeoFigure* p = Partner(0);
    if (t == nullptr || r == nullptr || p == nullptr) return;
    BcdPoint v;
    r->GetDirection(v);
    if (first_ != 0) v.Negate();
    BcdPoint at;
    p->GetPoint(at);
    const BcdPoint placed = BcdPointAdd(at, v);
    t->SetPosition(placed.x, placed.y);
}

void FigureFromRelationValue::Recompute() {
    GeoShapeFigure* t = TargetShape();
    const GeoDependentFigure* r = Relation(0);
    GeoValue held;
    if (t == nullptr || r == nullptr || !r->HeldFigureValue(held)) return;
    t->AssignValue(held);
}

void PointAtTransformCentre::Recompute() {
    GeoShapeFigure* t = TargetShape();
    const auto* transform = dynamic_cast<const GeoCentredTransform*>(Partner(0));
    if (t == nullptr || transform == nullptr) return;
    t->SetPoint(transform->Centre().x, transform->Centre().y);
}

TangentLineAtPoint::TangentLineAtPoint(GeoFigure* target, GeoFigure* curve, GeoFigure* point) {
    target_.Assign(target);
    curve_.Assign(curve);
    point_.Assign(point);
}

TangentLineAtPoint::~TangentLineAtPoint() {
    point_.Release();
    curve_.Release();
    target_.Release();
}

void TangentLineAtPoint::Recompute() {
    auto* target = static_cast<GeoFigure*>(target_.Get());
    auto* t = dynamic_cast<GeoShapeFigure*>(target);
    auto* curve = static_cast<GeoFigure*>(curve_.Get());
    auto* point = static_cast<GeoFigure*>(point_.Get());
    if (t == nullptr || curve == nullptr || point == nullptr) return;
    BcdPoint x;
    point->GetPoint(x);
    GeoLineEq tangent;
    if (const auto* conic = dynamic_cast<const GeoEllipse*>(curve)) {
        tangent = conic->TangentAt(x);
    } else if (curve->ValueKind() == kGeoValueCircle) {
        BcdPoint n = BcdPointSub(x, GeoCentreOf(*curve));
        n.Normalize();
        tangent = GeoLineEq::FromNormalAndPoint(n, x);
    } else {
        GeoInvalidateFigure(target);
        return;
    }
    // The sheet's lines keep unit normals.
    tangent.Normalize();
    t->SetLineValue(tangent.a, tangent.b, tangent.c);
}

}  // namespace tl
