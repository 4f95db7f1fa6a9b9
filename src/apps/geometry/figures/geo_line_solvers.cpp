#include "apps/geometry/figures/geo_line_solvers.h"

#include "apps/geometry/figures/geo_conic_tangents.h"
#include "apps/geometry/figures/geo_dependent_figure.h"
#include "apps/geometry/figures/geo_ellipse.h"
#include "apps/geometry/figures/geo_line.h"
#include "apps/geometry/figures/geo_measure_support.h"
#include "apps/geometry/figures/geo_relations.h"
#include "plot/geo_circle_intersect.h"
#include "plot/geo_line_constructions.h"
#include "plot/line_constructions.h"

namespace tl {

namespace {

BcdValue Pi() {
    return BcdValDegreesToRadians(BcdValue::BcdValFromInt(180));
}

// The point a line turns about when nothing else fixes one: the middle of a
// figure with ends, the foot of the origin on an infinite line.
BcdPoint ReferencePointOf(const GeoFigure& figure) {
    if (const auto* ended = dynamic_cast<const GeoEndedLine*>(&figure))
        return ended->ReferencePoint();
    if (const auto* line = dynamic_cast<const GeoLine*>(&figure)) return line->AnchorPoint();
    return GeoLineOf(figure).PointNearestOrigin();
}

bool Usable(const GeoLineEq& line) {
    return GeoIsPlainReal(line.a) && GeoIsPlainReal(line.b) && GeoIsPlainReal(line.c);
}

}  // namespace

void GeoLineSolver::SetTargetLine(const GeoLineEq& line) {
    GeoShapeFigure* t = TargetShape();
    if (t == nullptr || !Usable(line)) {
        Invalidate();
        return;
    }
    t->SetLineValue(line.a, line.b, line.c);
}

GeoLineEq GeoLineSolver::TargetLine() const {
    return Target() != nullptr ? GeoLineOf(*Target()) : GeoLineEq();
}

BcdValue GeoLineSolver::HeldAngle(const GeoDependentFigure& relation, std::int32_t sign) {
    BcdValue theta = relation.ExtraValue();
    const auto* angle = dynamic_cast<const GeoDependent33*>(&relation);
    if (angle != nullptr && (angle->ChoiceBits() & 1) != 0) theta = BcdValAdd(theta, Pi());
    if (sign != 0) theta = BcdValNegate(theta);
    return theta;
}

std::int32_t GeoLineSolver::AngleSignOf(const GeoDependentFigure& relation) const {
    const auto* angle = dynamic_cast<const GeoDependent33*>(&relation);
    std::int32_t bit = angle != nullptr ? (angle->ChoiceBits() >> 1) & 1 : 0;
    if (relation.ParentA() == Target()) bit = 1 - bit;
    return bit;
}

// --- LineFromTwoDistances ------------------------------------------------------------

void LineFromTwoDistances::Bind() {
    GeoLinkedConstruction::Bind();
    if (Relation(0) == nullptr || Relation(1) == nullptr || Partner(0) == nullptr ||
        Partner(1) == nullptr)
        return;
    sideP_ = RelationSide(*Relation(0));
    sideQ_ = RelationSide(*Relation(1));
    const GeoLineEq l0 = TargetLine();
    const GeoLineEq through =
        GeoLineThroughPoints(GeoCentreOf(*Partner(0)), GeoCentreOf(*Partner(1)), l0.Normal());
    orientation_ =
        BcdValLessB(BcdDot(l0.Normal(), through.Normal()), BcdValue::BcdValFromInt(0)) ? -1 : 1;
}

bool LineFromTwoDistances::Solve(GeoLineEq& out) const {
    const GeoDependentFigure* p = Relation(0);
    const GeoDependentFigure* q = Relation(1);
    if (p == nullptr || q == nullptr) return false;
    const BcdValue d1 = RelationDistance(*p, sideP_);
    const BcdValue d2 = RelationDistance(*q, sideQ_);
    if (!GeoIsCentred(Partner(0)) || !GeoIsCentred(Partner(1))) return false;
    std::int32_t status = kGeoTangentNone;
    out = GeoCommonTangent(GeoCentreOf(*Partner(0)), d1, GeoCentreOf(*Partner(1)), d2, orientation_,
                           status, TargetLine());
    return status == kGeoTangentFound && Usable(out);
}

void LineFromTwoDistances::Recompute() {
    GeoLineEq line;
    if (!Solve(line)) {
        Invalidate();
        return;
    }
    SetTargetLine(line);
}

int LineFromTwoDistances::CanSolve() {
    GeoLineEq scratch;
    return Solve(scratch) ? 1 : 0;
}

// --- LineFromAngleAndDistance ----------------------------------------------------------

void LineFromAngleAndDistance::Bind() {
    GeoLinkedConstruction::Bind();
    if (Relation(1) != nullptr) side_ = RelationSide(*Relation(1));
    if (Relation(0) != nullptr) angleSign_ = AngleSignOf(*Relation(0));
}

void LineFromAngleAndDistance::Recompute() {
    const GeoDependentFigure* angle = Relation(0);
    const GeoDependentFigure* distance = Relation(1);
    if (angle == nullptr || distance == nullptr || !GeoIsStraight(Partner(0)) ||
        !GeoIsCentred(Partner(1))) {
        Invalidate();
        return;
    }
    const BcdValue d = RelationDistance(*distance, side_);
    const BcdValue theta = HeldAngle(*angle, angleSign_);
    SetTargetLine(GeoLineRotatedShifted(GeoLineOf(*Partner(0)).Normal(), BcdValNegate(theta),
                                        GeoCentreOf(*Partner(1)), d));
}

// --- LineAtAngle -----------------------------------------------------------------------

void LineAtAngle::Bind() {
    GeoLinkedConstruction::Bind();
    if (Relation(0) != nullptr) angleSign_ = AngleSignOf(*Relation(0));
}

void LineAtAngle::Recompute() {
    const GeoDependentFigure* angle = Relation(0);
    if (angle == nullptr || !GeoIsStraight(Partner(0)) || !GeoIsStraight(Target())) {
        Invalidate();
        return;
    }
    const BcdValue theta = HeldAngle(*angle, angleSign_);
    const GeoLineEq l1 = GeoLineOf(*Partner(0));
    const GeoLineEq l2 = TargetLine();
    // A held angle of 0 or a half turn leaves the lines parallel: the target
    // turns about its own reference point, as the intersection is lost.
    const bool turns = !BcdValIsTiny(theta) && !BcdValIsTiny(BcdValSub(theta, Pi())) &&
                       !BcdValIsTiny(BcdValAdd(theta, Pi()));
    BcdPoint pivot;
    if (turns) {
        std::uint32_t status = kGeoLinesMeet;
        pivot = GeoIntersectLines(l2, l1, status,
                                  BcdPoint(BcdValue::BcdValFromInt(0), BcdValue::BcdValFromInt(0)));
    } else {
        pivot = ReferencePointOf(*Target());
    }
    SetTargetLine(GeoLineRotatedThrough(l1.Normal(), BcdValNegate(theta), pivot));
}

// --- LineFromDirectionAndDistance -----------------------------------------------------

void LineFromDirectionAndDistance::Bind() {
    GeoLinkedConstruction::Bind();
    if (Relation(1) != nullptr) side_ = RelationSide(*Relation(1));
}

void LineFromDirectionAndDistance::Recompute() {
    const GeoDependentFigure* direction = Relation(0);
    const GeoDependentFigure* distance = Relation(1);
    if (direction == nullptr || distance == nullptr || !GeoIsCentred(Partner(1))) {
        Invalidate();
        return;
    }
    const BcdValue d = RelationDistance(*distance, side_);
    BcdPoint dir;
    direction->GetDirection(dir);
    SetTargetLine(GeoLineAlongShifted(dir, GeoCentreOf(*Partner(1)), d));
}

// --- LineWithDirection ------------------------------------------------------------------

void LineWithDirection::Recompute() {
    const GeoDependentFigure* direction = Relation(0);
    if (direction == nullptr || !GeoIsStraight(Target())) {
        Invalidate();
        return;
    }
    BcdPoint dir;
    direction->GetDirection(dir);
    SetTargetLine(
        GeoLineAlongShifted(dir, ReferencePointOf(*Target()), BcdValue::BcdValFromInt(0)));
}

// --- LineAtDistance ---------------------------------------------------------------------

void LineAtDistance::Bind() {
    GeoLinkedConstruction::Bind();
    if (Relation(0) != nullptr) side_ = RelationSide(*Relation(0));
}

void LineAtDistance::Recompute() {
    const GeoDependentFigure* relation = Relation(0);
    GeoFigure* partner = Partner(0);
    if (relation == nullptr || partner == nullptr) {
        Invalidate();
        return;
    }
    const BcdValue d = RelationDistance(*relation, side_);
    if (GeoIsCentred(partner)) {
        // The current normal, placed so the partner's centre lies at offset d.
        SetTargetLine(GeoLineNormalThroughShifted(GeoCentreOf(*partner), d, TargetLine().Normal()));
    } else if (GeoIsStraight(partner)) {
        SetTargetLine(GeoLineShift(GeoLineOf(*partner), d));
    } else {
        Invalidate();
    }
}

// --- LineParallelAtDistance ---------------------------------------------------------------

void LineParallelAtDistance::Bind() {
    GeoLinkedConstruction::Bind();
    GeoFigure* partner = Partner(0);
    if (partner == nullptr || Target() == nullptr) return;
    const GeoLineEq pl = GeoLineOf(*partner);
    const GeoLineEq tl = TargetLine();
    // The target's side: the partner's value at the target's foot of the origin.
    const BcdPoint foot = tl.PointNearestOrigin();
    BcdValue v = BcdValAdd(BcdValAdd(BcdValMul(pl.a, foot.x), BcdValMul(pl.b, foot.y)), pl.c);
    side_ = BcdValLessB(v, BcdValue::BcdValFromInt(0)) ? -1 : 1;
    orientation_ =
        BcdValLessB(BcdDot(pl.Normal(), tl.Normal()), BcdValue::BcdValFromInt(0)) ? 0 : 1;
}

void LineParallelAtDistance::Recompute() {
    const GeoDependentFigure* relation = Relation(0);
    GeoFigure* partner = Partner(0);
    if (relation == nullptr || !GeoIsStraight(partner)) {
        Invalidate();
        return;
    }
    const GeoLineEq pl = GeoLineOf(*partner);
    const BcdValue v = BcdValMulByInt(side_, relation->ExtraValue());
    const BcdValue c = BcdValSub(pl.c, v);
    if (orientation_ == 0) {
        SetTargetLine(GeoLineEq(BcdValNegate(pl.a), BcdValNegate(pl.b), BcdValNegate(c)));
    } else {
        SetTargetLine(GeoLineEq(pl.a, pl.b, c));
    }
}

// --- tangents of conics --------------------------------------------------------------

bool GeoConicFrameOf(const GeoFigure* figure, GeoAffine& frame) {
    if (const auto* ellipse = dynamic_cast<const GeoEllipse*>(figure)) {
        frame = ellipse->Frame();
        return true;
    }
    if (figure != nullptr && figure->ValueKind() == kGeoValueCircle) {
        BcdValue x;
        BcdValue y;
        BcdValue r;
        figure->GetCircle(x, y, r);
        frame = GeoAffine::FromPoints(BcdPoint(x, y), BcdPoint(BcdValAdd(x, r), y),
                                      BcdPoint(x, BcdValAdd(y, r)), kGeoConicEllipse);
        return true;
    }
    return false;
}

std::int32_t LineTangentThroughPoint::SideIndex(const GeoLineEq& line) const {
    GeoAffine frame;
    BcdPoint centre(BcdValue::BcdValFromInt(0), BcdValue::BcdValFromInt(0));
    if (GeoConicFrameOf(Partner(1), frame)) {
        if (frame.kind == kGeoConicEllipse || frame.kind == kGeoConicHyperbola) {
            centre = frame.centre;
        } else if (frame.kind == kGeoConicParabola) {
            GeoLineEq directrix;
            frame.FocusAndDirectrix(centre, directrix);
        }
    }
    const BcdPoint p = Partner(0) != nullptr ? GeoCentreOf(*Partner(0)) : centre;
    const BcdPoint d(BcdValSub(p.x, centre.x), BcdValSub(p.y, centre.y));
    BcdValue v = BcdDot(d, line.Normal());
    // Read along the line running from the point towards the centre's foot,
    // so that the index tells the two tangents apart whichever way their
    // normals point.
    const BcdPoint along(BcdValNegate(line.b), line.a);
    if (BcdIsGreater(BcdDot(d, along), BcdValue::BcdValFromInt(0))) v = BcdValNegate(v);
    return BcdIsGreater(v, BcdValue::BcdValFromInt(0)) ? 1 : -1;
}

void LineTangentThroughPoint::Bind() {
    GeoLinkedConstruction::Bind();
    side_ = SideIndex(TargetLine());
}

void LineTangentThroughPoint::Recompute() {
    GeoAffine frame;
    GeoConicMatrix conic;
    GeoConicMatrix dual;
    if (!GeoIsCentred(Partner(0)) || !GeoConicFrameOf(Partner(1), frame) ||
        !GeoConicTangentPrepare(frame, conic, dual)) {
        Invalidate();
        return;
    }
    GeoLineEq tangents[2];
    int count = 0;
    if (!GeoConicTangentsFromPoint(dual, GeoCentreOf(*Partner(0)), tangents, count) || count == 0) {
        Invalidate();
        return;
    }
    const GeoLineEq& chosen =
        count == 2 && SideIndex(tangents[0]) != side_ ? tangents[1] : tangents[0];
    SetTargetLine(chosen);
}

void LineTangentWithDirection::Recompute() {
    GeoAffine frame;
    GeoConicMatrix conic;
    GeoConicMatrix dual;
    if (!GeoConicFrameOf(Partner(0), frame) || !GeoConicTangentPrepare(frame, conic, dual)) {
        Invalidate();
        return;
    }
    const GeoLineEq l0 = TargetLine();
    BcdValue c[2];
    int count = 0;
    if (!GeoConicTangentsWithNormal(dual, l0.a, l0.b, c, count) || count == 0) {
        Invalidate();
        return;
    }
    // The nearer of the two to the present constant; a tie keeps the first.
    const bool second = count == 2 && BcdValLess(BcdValAbs(BcdValSub(c[1], l0.c)),
                                                 BcdValAbs(BcdValSub(c[0], l0.c)));
    SetTargetLine(GeoLineEq(l0.a, l0.b, second ? c[1] : c[0]));
}

void LineOnDirectrix::Recompute() {
    GeoAffine frame;
    if (!GeoConicFrameOf(Partner(0), frame)) {
        Invalidate();
        return;
    }
    BcdPoint focus;
    GeoLineEq directrix;
    frame.FocusAndDirectrix(focus, directrix);
    SetTargetLine(directrix);
}

}  // namespace tl
