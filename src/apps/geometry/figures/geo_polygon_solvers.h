// The constructions of the regular polygon: the polygon's centre and first
// vertex from the points bound to its vertices, and a bound point from the
// polygon.
#pragma once

#include <cstdint>

#include "apps/geometry/figures/geo_construction.h"
#include "plot/bcd_point.h"

namespace tl {

class GeoRegularPolygon;

// Vertex k of the regular n-gon with this centre and first vertex: the first
// vertex turned about the centre by -2*pi*k/n.
BcdPoint GeoPolygonVertex(const BcdPoint& centre, const BcdPoint& first, std::int32_t k, std::int32_t n);

// The polygon's two points from the points bound to its vertices i and j:
// the centre sees the chord under the angle the sides between them make.
class PolygonFromTwoVertices : public GeoLinkedConstruction {
public:
    PolygonFromTwoVertices(GeoFigure* polygon, GeoFigure* r1, GeoFigure* r2)
        : GeoLinkedConstruction(polygon, r1, r2, nullptr, kP1 | kP2, GeoFreedomMark::kClear) {}
    void Bind() override;
    void Recompute() override;

private:
    std::int32_t i_ = 0;
    std::int32_t j_ = 0;
};

// With one bound vertex the centre stays, and the polygon turns and scales
// about it so that the vertex lies on the point.
class PolygonFromOneVertex : public GeoLinkedConstruction {
public:
    PolygonFromOneVertex(GeoFigure* polygon, GeoFigure* r1)
        : GeoLinkedConstruction(polygon, r1, nullptr, nullptr, kP1, GeoFreedomMark::kClear) {}
    void Bind() override;
    void Recompute() override;

private:
    std::int32_t i_ = 0;
};

// A point bound to vertex i follows the polygon.
class PolygonVertexPoint : public GeoLinkedConstruction {
public:
    using GeoLinkedConstruction::GeoLinkedConstruction;
    void Bind() override;
    void Recompute() override;
    // Non-zero: the recomputation does nothing.
    void SetDisabled(std::int32_t word) { disabled_ = word; }

private:
    std::int32_t i_ = 0;
    std::int32_t disabled_ = 0;
};

}  // namespace tl
