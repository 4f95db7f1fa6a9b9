// The constructions that give a conic its frame from the points and lines
// that hold it: foci, a point on the curve, a directrix, the centre and the
// axis points. Where the partners leave the conic free, the rest is taken
// from its frame as it stands, so that each update changes the conic as
// little as its relations allow.
#pragma once

#include <cstdint>

#include "apps/geometry/figures/geo_construction.h"
#include "plot/geo_affine.h"

namespace tl {

class GeoConicSolver : public GeoLinkedConstruction {
public:
    using GeoLinkedConstruction::GeoLinkedConstruction;
    // The partners, and the conic's kind as it is when bound.
    void Bind() override;
    void Recompute() override;
    int CanSolve() override;

protected:
    // 0 with the new frame in out; anything else leaves the conic invalid.
    virtual int Frame(GeoAffine& out) const = 0;
    GeoAffine CurrentFrame() const;
    BcdPoint PartnerPosition(int i) const;
    std::int32_t kind_ = kGeoConicEllipse;
};

#define TL_GEO_CONIC_SOLVER(Name)                 \
    class Name : public GeoConicSolver {          \
    public:                                       \
        using GeoConicSolver::GeoConicSolver;     \
                                                  \
    protected:                                    \
        int Frame(GeoAffine& out) const override; \
    }
// Foci in the order the relations were found, through the point.
TL_GEO_CONIC_SOLVER(ConicFromFociAndPoint);
// The focus of the relation's index replaced, through the point; a parabola
// keeps its directrix's direction and moves it to pass the point.
TL_GEO_CONIC_SOLVER(ConicMoveFocusThroughPoint);
TL_GEO_CONIC_SOLVER(ConicThroughPoint);
// The foci in the relations' binding order; the semi-axis across the focal
// axis keeps its length.
TL_GEO_CONIC_SOLVER(ConicFromTwoFoci);
// The new focus replaces the nearer one; a parabola keeps its directrix.
TL_GEO_CONIC_SOLVER(ConicMoveFocus);
TL_GEO_CONIC_SOLVER(ConicFromFocusAndDirectrix);
TL_GEO_CONIC_SOLVER(ConicOnDirectrix);
TL_GEO_CONIC_SOLVER(ConicFromCentreAndAxes);
TL_GEO_CONIC_SOLVER(ConicFromCentreAndAxisPoint);
TL_GEO_CONIC_SOLVER(ConicAtCentre);
TL_GEO_CONIC_SOLVER(ConicFromAxisPoints);
#undef TL_GEO_CONIC_SOLVER

// The conic is moved so that its axis point meets the partner: the axis
// point whose own figure the partner is for an axis ellipse, else the first.
class ConicAtAxisPoint : public GeoConicSolver {
public:
    using GeoConicSolver::GeoConicSolver;
    void Bind() override;

protected:
    int Frame(GeoAffine& out) const override;

private:
    std::int32_t first_ = 1;
};

}  // namespace tl
