// Circles from tangency conditions: the circle tangent to three lines
// (incircle and excircles), and the circles tangent to three circles, two
// circles and a line, or a circle and two lines, with a chooser that picks
// one of the two solutions. A Geometry construction keeps its chooser and
// side numbers and asks again on every recomputation.
#pragma once

#include <cstdint>

#include "numbers/bcd_value.h"
#include "plot/bcd_point.h"
#include "plot/geo_circle_eq.h"
#include "plot/geo_conic_intersect.h"
#include "plot/geo_line_eq.h"

namespace tl {

// Status of the constructions.
inline constexpr std::uint32_t kGeoTangentCircleFound = 0;
inline constexpr std::uint32_t kGeoTangentCircleFailed = 1;

// A given circle. The wanted circle (centre X, radius r) touches it when
// |X - centre| = |r + sign*radius|; sign +1 and -1 give the two contacts.
struct GeoTangencyCircle {
    BcdPoint centre;
    BcdValue radius;
    std::int32_t sign = 1;
};

// A given line with a unit normal. With useR nonzero the wanted circle
// touches the line shifted by `offset`: n.X + c = side*(r + offset); with
// useR 0 its centre lies on the parallel n.X + c = side*offset.
struct GeoTangencyLine {
    GeoLineEq line;
    BcdValue offset;
    std::int32_t useR = 1;
    std::int32_t side = 1;
};

// Solves the three rows (three coefficients and the right-hand side) with
// the small solver in its geometry mode; status is its singular flag.
GeoTriple GeoSolve3x3Rows(const GeoEquation3& row1, const GeoEquation3& row2,
                          const GeoEquation3& row3, std::uint32_t& status);
// The circle (x, y, r) of the three line conditions, whatever the status.
GeoCircleEq GeoCircleFromThreeLines(const GeoTangencyLine& l1, const GeoTangencyLine& l2,
                                    const GeoTangencyLine& l3, std::uint32_t& status);
// +1 when the fourth centre lies outside the circle orthogonal to the first
// three circles, else -1; collinear centres fall back to the side of the
// fourth centre. The fourth radius is not used.
std::int32_t GeoRadicalCircleTest(const GeoCircleEq& c1, const GeoCircleEq& c2,
                                  const GeoCircleEq& c3, const GeoCircleEq& c4);

// Of two solutions, the chooser's sign times a side test picks one. Failure
// (no solution, a singular system, no positive radius) gives status 1 and
// the circle (0, 0, 1).
GeoCircleEq GeoTangentCircleCCC(const GeoTangencyCircle& c1, const GeoTangencyCircle& c2,
                                const GeoTangencyCircle& c3, std::int32_t chooser,
                                std::uint32_t& status);
GeoCircleEq GeoTangentCircleCCL(const GeoTangencyCircle& c1, const GeoTangencyCircle& c2,
                                const GeoTangencyLine& line, std::int32_t chooser,
                                std::uint32_t& status);
GeoCircleEq GeoTangentCircleCLL(const GeoTangencyCircle& c, const GeoTangencyLine& line1,
                                const GeoTangencyLine& line2, std::int32_t chooser,
                                std::uint32_t& status);

}  // namespace tl
