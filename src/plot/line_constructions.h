// Straight-line constructions of plane geometry on decimal reals: feet of
// perpendiculars and line intersections.
#pragma once

#include <cstdint>

#include "plot/bcd_point.h"
#include "plot/geo_line_eq.h"

namespace tl {

// P - h*n with h the line's value at P: the foot of P when n is a unit vector.
BcdPoint GeoFootOfPerpendicular(const BcdPoint& p, const GeoLineEq& line);

// Status of GeoIntersectLines.
inline constexpr std::uint32_t kGeoLinesMeet = 0;      // one point, or the same line
inline constexpr std::uint32_t kGeoLinesParallel = 1;  // distinct parallel lines

// The common point of two lines. Normals whose determinant is below 1e-6 count
// as parallel: the result is then the foot of `reference` on line1, and the
// status tells the same line (constants equal within 1e-10 up to the normals'
// orientation) from distinct parallels.
BcdPoint GeoIntersectLines(const GeoLineEq& line1, const GeoLineEq& line2, std::uint32_t& status,
                           const BcdPoint& reference);

}  // namespace tl
