// Distances and yes-or-no tests between points, segments, lines and circles,
// with the one tolerance of plane geometry (1e-10). Pure functions.
#pragma once

#include "numbers/bcd_value.h"
#include "plot/bcd_point.h"
#include "plot/geo_line_eq.h"

namespace tl {

// |B - A|.
BcdValue GeoPointDistance(const BcdPoint& a, const BcdPoint& b);
// | |P - C| - r |.
BcdValue GeoPointCircleDistance(const BcdPoint& p, const BcdPoint& c, const BcdValue& r);
// |L(C)| - r: positive when the line misses the circle (for a unit normal).
BcdValue GeoLineCircleGap(const GeoLineEq& line, const BcdPoint& c, const BcdValue& r);
// For distinct parallel lines, L2's value at the foot of the origin on L1 (a
// signed distance for unit normals); 0 for lines that meet or coincide.
BcdValue GeoParallelLinesDistance(const GeoLineEq& line1, const GeoLineEq& line2);
// The gap between two circles: positive apart or one inside the other without
// touching, negative when they cross.
BcdValue GeoCirclesGap(const BcdPoint& c1, const BcdValue& r1, const BcdPoint& c2,
                       const BcdValue& r2);
// The distance of P from the segment S0-S1.
BcdValue GeoSegmentDistance(const BcdPoint& p, const BcdPoint& s0, const BcdPoint& s1);

// How the segments AB and CD meet.
inline constexpr int kGeoSegmentsApart = 0;
inline constexpr int kGeoSegmentsCross = 1;
inline constexpr int kGeoSegmentsEndOnFirst = 2;  // an end of CD lies on AB
int GeoSegmentsMeet(const BcdPoint& a, const BcdPoint& b, const BcdPoint& c, const BcdPoint& d);

// | |P - A| + |P - B| - |A - B| | <= 1e-10.
bool GeoPointOnSegment(const BcdPoint& p, const BcdPoint& a, const BcdPoint& b);
// P strictly inside the parabola of focus F and directrix L: |P - F| < |L(P)|.
bool GeoInsideParabola(const BcdPoint& p, const BcdPoint& focus, const GeoLineEq& directrix);
// The counter-clockwise angle from the first line's direction to the
// second's, in radians, in [0, 2 pi). A line's direction is its normal turned
// back by a quarter turn.
BcdValue GeoLineAngle(const GeoLineEq& first, const GeoLineEq& second);
// The angle AVB in radians, in [0, pi]; 0 when A or B lies on V.
BcdValue GeoAngleAtVertex(const BcdPoint& a, const BcdPoint& v, const BcdPoint& b);

}  // namespace tl
