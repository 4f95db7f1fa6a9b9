// One chosen intersection point of two circles or of a circle and a line,
// and one chosen common tangent of two circles. A figure keeps the integer
// that picks the solution and asks again on every recomputation; the status
// tells whether that solution exists, and a missing one still gives a
// defined point or line.
#pragma once

#include <cstdint>

#include "numbers/bcd_value.h"
#include "plot/bcd_point.h"
#include "plot/geo_line_eq.h"

namespace tl {

// Status of the intersections.
inline constexpr std::int32_t kGeoCircleFound = 0;
inline constexpr std::int32_t kGeoCircleNone = -1;
// Status of GeoCommonTangent.
inline constexpr std::int32_t kGeoTangentFound = 0;
inline constexpr std::int32_t kGeoTangentNone = 1;

// k (+1 or -1) picks the point left or right of C1 -> C2. Touching circles
// give the touching point; concentric ones the point of the first towards
// `reference` (found only for the same circle); circles that miss give (0, 0).
BcdPoint GeoIntersectCircles(const BcdPoint& c1, const BcdValue& r1, const BcdPoint& c2,
                             const BcdValue& r2, std::int32_t k, std::int32_t& status,
                             const BcdPoint& reference);
// k picks the point along or against the line's direction; a tangent line
// (distance r within 1e-10) gives the foot of the centre, and so does a line
// that misses (status none).
BcdPoint GeoIntersectCircleLine(const BcdPoint& c, const BcdValue& r, const GeoLineEq& line,
                                std::int32_t k, std::int32_t& status);
BcdPoint GeoIntersectCircleShiftedLine(const BcdPoint& c, const BcdValue& r, const GeoLineEq& line,
                                       const BcdValue& d, std::int32_t k, std::int32_t& status);
// A line whose value is r1 at C1 and r2 at C2 with a unit normal: equal signs
// of the radii give outer tangents, opposite signs inner ones, and `which`
// (1 or another value) one of the pair. Two points give the line through
// them; a point as second circle gives a line through that point exactly.
// Without a tangent, the fallback line l0 and status none.
GeoLineEq GeoCommonTangent(const BcdPoint& c1, const BcdValue& r1, const BcdPoint& c2,
                           const BcdValue& r2, std::int32_t which, std::int32_t& status,
                           const GeoLineEq& l0);

}  // namespace tl
