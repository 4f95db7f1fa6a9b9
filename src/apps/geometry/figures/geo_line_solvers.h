// The constructions that recompute a line-like figure (line, segment, ray,
// vector) from held distances, angles and directions. Each records in Bind
// the side and orientation words that keep a recomputed line on the branch
// it was on when the relation was made.
#pragma once

#include <cstdint>

#include "apps/geometry/figures/geo_construction.h"
#include "plot/geo_affine.h"

namespace tl {

class GeoLineSolver : public GeoLinkedConstruction {
public:
    using GeoLinkedConstruction::GeoLinkedConstruction;

protected:
    // Sets the target's line, or invalidates it when the line is unusable.
    void SetTargetLine(const GeoLineEq& line);
    GeoLineEq TargetLine() const;
    // The held angle of a type-33 relation: pi added on choice bit 0,
    // negated when the sign word is set.
    static BcdValue HeldAngle(const GeoDependentFigure& relation, std::int32_t sign);
    // Bit 1 of the relation's choice byte, inverted when the target is its
    // first parent.
    std::int32_t AngleSignOf(const GeoDependentFigure& relation) const;
};

// Two distance relations P and Q: a common tangent of the circles about
// their partners.
class LineFromTwoDistances : public GeoLineSolver {
public:
    LineFromTwoDistances(GeoFigure* target, GeoFigure* p, GeoFigure* q)
        : GeoLineSolver(target, p, q, nullptr, kP1 | kP2 | kR1 | kR2, GeoFreedomMark::kKeep) {}
    void Bind() override;
    void Recompute() override;
    int CanSolve() override;

private:
    bool Solve(GeoLineEq& out) const;
    std::int32_t sideP_ = -1;
    std::int32_t sideQ_ = -1;
    std::int32_t orientation_ = 1;
};

class LineFromAngleAndDistance : public GeoLineSolver {
public:
    LineFromAngleAndDistance(GeoFigure* target, GeoFigure* angle, GeoFigure* distance)
        : GeoLineSolver(target, angle, distance, nullptr, kP1 | kP2 | kR1 | kR2,
                        GeoFreedomMark::kKeep) {}
    int QueuesFirst() const override { return 1; }
    void Bind() override;
    void Recompute() override;

private:
    std::int32_t side_ = -1;
    std::int32_t angleSign_ = 0;
};

class LineAtAngle : public GeoLineSolver {
public:
    LineAtAngle(GeoFigure* target, GeoFigure* angle)
        : GeoLineSolver(target, angle, nullptr, nullptr, kP1 | kR1, GeoFreedomMark::kKeep) {}
    void Bind() override;
    void Recompute() override;

private:
    std::int32_t angleSign_ = 0;
};

class LineFromDirectionAndDistance : public GeoLineSolver {
public:
    LineFromDirectionAndDistance(GeoFigure* target, GeoFigure* direction, GeoFigure* distance)
        : GeoLineSolver(target, direction, distance, nullptr, kP2 | kR1 | kR2,
                        GeoFreedomMark::kKeep) {}
    void Bind() override;
    void Recompute() override;

private:
    std::int32_t side_ = -1;
};

class LineWithDirection : public GeoLineSolver {
public:
    LineWithDirection(GeoFigure* target, GeoFigure* direction)
        : GeoLineSolver(target, direction, nullptr, nullptr, kR1, GeoFreedomMark::kKeep) {}
    void Recompute() override;
};

class LineAtDistance : public GeoLineSolver {
public:
    LineAtDistance(GeoFigure* target, GeoFigure* distance)
        : GeoLineSolver(target, distance, nullptr, nullptr, kP1 | kR1, GeoFreedomMark::kKeep) {}
    void Bind() override;
    void Recompute() override;

private:
    std::int32_t side_ = -1;
};

// A held distance between two line-like figures: the partner shifted.
class LineParallelAtDistance : public GeoLineSolver {
public:
    LineParallelAtDistance(GeoFigure* target, GeoFigure* distance)
        : GeoLineSolver(target, distance, nullptr, nullptr, kP1 | kR1, GeoFreedomMark::kKeep) {}
    void Bind() override;
    void Recompute() override;

private:
    std::int32_t side_ = 1;
    std::int32_t orientation_ = 1;
};

// A line through a point and tangent to a conic: of the two tangents, the
// one with the conic's centre on the side it had when bound.
class LineTangentThroughPoint : public GeoLineSolver {
public:
    LineTangentThroughPoint(GeoFigure* target, GeoFigure* distance, GeoFigure* tangency)
        : GeoLineSolver(target, distance, tangency, nullptr, kP1 | kP2 | kR1 | kR2,
                        GeoFreedomMark::kPattern4) {}
    void Bind() override;
    void Recompute() override;

private:
    std::int32_t SideIndex(const GeoLineEq& line) const;
    std::int32_t side_ = 1;
};

// A tangent with the target's present normal: of the two, the one nearer.
class LineTangentWithDirection : public GeoLineSolver {
public:
    LineTangentWithDirection(GeoFigure* target, GeoFigure* tangency)
        : GeoLineSolver(target, tangency, nullptr, nullptr, kP1 | kR1, GeoFreedomMark::kPattern4) {}
    void Recompute() override;
};

// The directrix of a parabola.
class LineOnDirectrix : public GeoLineSolver {
public:
    LineOnDirectrix(GeoFigure* target, GeoFigure* directrix)
        : GeoLineSolver(target, directrix, nullptr, nullptr, kP1, GeoFreedomMark::kClear) {}
    void Recompute() override;
};

// The frame of a conic figure (a circle reads as an ellipse); false for any
// other figure.
bool GeoConicFrameOf(const GeoFigure* figure, GeoAffine& frame);

}  // namespace tl
