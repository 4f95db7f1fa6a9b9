// The constructions that hold a point on a line and a curve, on a line and a
// conic, at a curve parameter, on the frame of a conic or at one of its foci.
// The line-and-curve crossing is the one numeric search among them: its
// memory of the branch is the point's own curve parameter.
#pragma once

#include <cstdint>

#include "apps/geometry/figures/geo_construction.h"
#include "plot/geo_line_eq.h"
#include "plot/real_function.h"

namespace tl {

// What a parametric curve figure offers the searches: its point at t, the
// range record its drawing covers and its own parameter bounds.
class GeoParametricCurve {
public:
    virtual ~GeoParametricCurve() = default;
    // Coordinates that are not finite numbers say that t is off the curve.
    virtual BcdPoint CurvePoint(const BcdValue& t) const = 0;
    virtual void CurveRange(BcdValue& start, BcdValue& end) const = 0;
    virtual void ParameterBounds(BcdValue& start, BcdValue& end) const = 0;
};

// The signed offset of the curve's point at t from the line; a coordinate
// that is not finite is answered as it is, so the search sees the gap. The
// curve is the caller's and outlives the gap and its clones, which share it.
class LineCurveGap : public RealFunction {
public:
    LineCurveGap(const GeoParametricCurve& curve, const GeoLineEq& line)
        : curve_(curve), line_(line) {}
    BcdValue Eval(const BcdValue& t) const override;
    RealFunction* Clone() const override;
    // Curve points asked for since made.
    int Evaluations() const { return evaluations_; }

private:
    const GeoParametricCurve& curve_;
    GeoLineEq line_;
    mutable int evaluations_ = 0;
};

// Relation 1 holds the point on a line, relation 2 on a curve figure.
class PointOnLineAndCurve : public GeoLinkedConstruction {
public:
    using GeoLinkedConstruction::GeoLinkedConstruction;
    void Recompute() override;
    // Curve points the last recomputation asked for.
    int LastEvaluations() const { return lastEvaluations_; }

private:
    int lastEvaluations_ = 0;
};

// Relation 1 holds the point on a line, relation 2 on a conic; of two
// crossings, the one on the side recorded at binding.
class PointOnLineAndConic : public GeoLinkedConstruction {
public:
    using GeoLinkedConstruction::GeoLinkedConstruction;
    void Bind() override;
    void Recompute() override;

private:
    std::int32_t side_ = 1;
};

// The curve's point at the parameter relation's initial parameter.
class PointAtCurveParameter : public GeoLinkedConstruction {
public:
    using GeoLinkedConstruction::GeoLinkedConstruction;
    void Recompute() override;
};

// A centre relation keeps the point on the conic's centre; an axis relation
// on the end of an axis, the axis and the end being those the point stood
// nearest when bound. For an axis ellipse the point that is its own first
// axis point takes the first axis, its second the second.
class PointOnConicFrame : public GeoLinkedConstruction {
public:
    using GeoLinkedConstruction::GeoLinkedConstruction;
    void Bind() override;
    void Recompute() override;
    int AxisIndex() const { return axis_; }

private:
    std::int32_t axis_ = 0;
    std::int32_t end_ = 1;
};

// The focus of the relation's index (0 or 1); a parabola's only focus
// whatever the index.
class PointAtConicFocus : public GeoLinkedConstruction {
public:
    using GeoLinkedConstruction::GeoLinkedConstruction;
    void Recompute() override;
};

}  // namespace tl
