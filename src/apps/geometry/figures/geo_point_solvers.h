// The constructions that place a point, circle or arc from held distances,
// a centre relation and a held radius. Every partner is read as a general
// circle: a circle, a point (radius 0) or a straight line. A distance
// relation asks that the target's centre be at k + s r from the partner's
// centre (or at that signed offset from its line), r being the target's own
// radius. Where two answers exist, Bind records the one the user sees.
#pragma once

#include <cstdint>

#include "apps/geometry/figures/geo_construction.h"

namespace tl {

// A centre and radius found by a solver.
struct GeoSolvedCircle {
    BcdPoint centre;
    BcdValue radius;
};

// Three distance relations fix centre and radius.
class CircleFromThreeDistances : public GeoLinkedConstruction {
public:
    using GeoLinkedConstruction::GeoLinkedConstruction;
    void Bind() override;
    void Recompute() override;
    int CanSolve() override;
    // Of the two circles, the one nearer the target's present centre and
    // radius (1 for three straight partners, which have one answer).
    std::int32_t ChooseBranch();

private:
    bool Solve(std::int32_t branch, GeoSolvedCircle& out) const;
    std::int32_t branch_ = 1;
    std::int32_t side_[3] = {-1, -1, -1};
};

// Two distance relations fix the position; a circle keeps its radius.
class PointFromTwoDistances : public GeoLinkedConstruction {
public:
    using GeoLinkedConstruction::GeoLinkedConstruction;
    void Bind() override;
    void Recompute() override;
    int CanSolve() override;
    // The side the target stands on (or, while binding with a third
    // relation, the side away from that relation's partner): the sign that
    // picks the crossing of the two distance loci.
    std::int32_t ChooseBranch();

protected:
    // The crossing of the two loci at distances d1 and d2.
    bool SolveAt(const BcdValue& d1, const BcdValue& d2, BcdPoint& out) const;
    std::int32_t BranchFor(const BcdPoint& x) const;
    std::int32_t branch_ = 1;
    std::int32_t side_[2] = {-1, -1};
};

// As above, the radius computed too: it starts from the radius held at
// binding and grows (or shrinks) only as far as the two loci need to meet.
class CircleFromTwoDistances : public PointFromTwoDistances {
public:
    using PointFromTwoDistances::PointFromTwoDistances;
    void Bind() override;
    void Recompute() override;
    int CanSolve() override;

private:
    bool Solve(GeoSolvedCircle& out) const;
    BcdValue heldRadius_;
};

// One distance relation: the target moves straight towards (or, from a
// line, perpendicularly onto) the locus. It never fails.
class PointAtDistance : public GeoLinkedConstruction {
public:
    using GeoLinkedConstruction::GeoLinkedConstruction;
    void Bind() override;
    void Recompute() override;

protected:
    std::int32_t side_ = -1;
};

// The second relation holds the radius.
class CircleAtDistanceWithRadius : public PointAtDistance {
public:
    using PointAtDistance::PointAtDistance;
    void Recompute() override;
};

// The centre stays on its centre point; the distance relation sets the radius.
class CircleOnCentreAtDistance : public GeoLinkedConstruction {
public:
    using GeoLinkedConstruction::GeoLinkedConstruction;
    void Bind() override;
    void Recompute() override;

private:
    std::int32_t side_ = -1;
};

class CentreCoincidence : public GeoLinkedConstruction {
public:
    using GeoLinkedConstruction::GeoLinkedConstruction;
    void Recompute() override;
};

// The second relation holds the radius.
class CentreCoincidenceWithRadius : public CentreCoincidence {
public:
    using CentreCoincidence::CentreCoincidence;
    void Recompute() override;
};

class CircleWithHeldRadius : public GeoLinkedConstruction {
public:
    using GeoLinkedConstruction::GeoLinkedConstruction;
    void Recompute() override;
};

// --- the small placements -----------------------------------------------------

// A point kept on the curve it is held on: projected onto it when the
// relation asks for that (value 72), its curve parameter kept either way.
class PointOnPartnerCurve : public GeoLinkedConstruction {
public:
    using GeoLinkedConstruction::GeoLinkedConstruction;
    void Recompute() override;
};

// The partner's position plus the relation's held vector (from the first
// parent to the second, so reversed for the first).
class PointAtHeldOffset : public GeoLinkedConstruction {
public:
    using GeoLinkedConstruction::GeoLinkedConstruction;
    void Bind() override;
    void Recompute() override;

private:
    std::int32_t first_ = 1;
};

// The whole value the relation holds, copied onto the target as it stands.
// A relation that holds no value leaves the target as it is.
class FigureFromRelationValue : public GeoLinkedConstruction {
public:
    using GeoLinkedConstruction::GeoLinkedConstruction;
    void Recompute() override;
};

// The centre the transformation keeps (a rotation's or a dilation's).
class PointAtTransformCentre : public GeoLinkedConstruction {
public:
    using GeoLinkedConstruction::GeoLinkedConstruction;
    void Recompute() override;
};

// The tangent of the curve G at the point B; a circle's or a conic's.
class TangentLineAtPoint : public GeoConstruction {
public:
    TangentLineAtPoint(GeoFigure* target, GeoFigure* curve, GeoFigure* point);
    ~TangentLineAtPoint() override;
    void Recompute() override;

private:
    OsRefHandle target_;
    OsRefHandle curve_;
    OsRefHandle point_;
};

}  // namespace tl
