// Straight-line constructions of plane geometry on decimal reals: lines
// through points, bisectors, shifted and turned lines, feet, reflections and
// the side tests that choose among the solutions of a construction. Feet of
// perpendiculars and line intersections are in line_constructions.h.
//
// A vector is null when both coordinates are below 1e-10; unit(v) is v
// scaled to length 1, or (1, 0) when v is too short. Shifts move a line by
// the given distance when its normal has length 1, which is how callers keep
// their lines.
#pragma once

#include <cstdint>

#include "numbers/bcd_value.h"
#include "plot/bcd_point.h"
#include "plot/geo_line_eq.h"
#include "plot/line_constructions.h"

namespace tl {

// Through p along q - p (unit left normal); coincident points take normal n0.
GeoLineEq GeoLineThroughPoints(const BcdPoint& p, const BcdPoint& q, const BcdPoint& n0);
// As above along q - p when orientation > 0, else along p - q; always through p.
GeoLineEq GeoLineThroughPointsOriented(const BcdPoint& p, const BcdPoint& q,
                                       std::int32_t orientation, const BcdPoint& n0);
// Through the midpoint with normal unit(q - p); coincident points give the
// line through p with normal n0.
GeoLineEq GeoPerpendicularBisectorOf(const BcdPoint& p, const BcdPoint& q, const BcdPoint& n0);
// Through p with the normal n turned by theta radians.
GeoLineEq GeoLineRotatedThrough(const BcdPoint& n, const BcdValue& theta, const BcdPoint& p);
// (a, b, c - d).
GeoLineEq GeoLineShift(const GeoLineEq& line, const BcdValue& d);
// GeoLineRotatedThrough with d added to its constant.
GeoLineEq GeoLineRotatedShifted(const BcdPoint& n, const BcdValue& theta, const BcdPoint& p,
                                const BcdValue& d);
// Through p running along n (normal: the unit left normal of n), d added to
// its constant.
GeoLineEq GeoLineAlongShifted(const BcdPoint& n, const BcdPoint& p, const BcdValue& d);
// Normal v, constant k - v.w.
GeoLineEq GeoLineNormalThroughShifted(const BcdPoint& w, const BcdValue& k, const BcdPoint& v);
BcdPoint GeoFootOnShiftedLine(const GeoLineEq& line, const BcdValue& d, const BcdPoint& p);
// The mirror image of p in the line.
BcdPoint GeoReflectPoint(const BcdPoint& p, const GeoLineEq& line);
// p moved by d towards q.
BcdPoint GeoPointTowards(const BcdPoint& p, const BcdValue& d, const BcdPoint& q);
BcdPoint GeoIntersectShiftedLines(const GeoLineEq& line1, const BcdValue& d1,
                                  const GeoLineEq& line2, const BcdValue& d2, std::uint32_t& status,
                                  const BcdPoint& reference);
// unit(u + v). When u and v cancel: a null u gives u itself; otherwise the
// unit left normal of u with straight set to 1 (straight is 0 otherwise).
BcdPoint GeoUnitBisector(const BcdPoint& u, const BcdPoint& v, std::uint8_t& straight);
// The bisector through the lines' common point; the signs (+1 or -1) pick
// which of the two by turning each normal.
GeoLineEq GeoAngleBisectorLine(const GeoLineEq& line1, std::int32_t s1, const GeoLineEq& line2,
                               std::int32_t s2, std::uint8_t& straight);
// Which side of the line p1-p2 p3 lies on: -1 or +1, +1 on the line.
std::int32_t GeoSideOfLine(const BcdPoint& p1, const BcdPoint& p2, const BcdPoint& p3);
// Whether P lies on the same side of P0 as the lines' common point (+1) or
// not (-1); for distinct parallels, the side of P - P0 across line1's normal.
std::int32_t GeoSideAlongLines(const BcdPoint& p0, const GeoLineEq& line1, const GeoLineEq& line2,
                               const BcdPoint& p);

}  // namespace tl
