// Problem builders over the linear-quadric solver: a line against a conic
// matrix (also in homogeneous coordinates, where a point at infinity comes
// out with W = 0), and two linear equations in three unknowns against a
// circle or cone condition, as the tangent-circle constructions use them with
// the unknowns (x, y, r) of a circle. Results are solution counts (0, 1, 2);
// the singular flag is the caller's.
#pragma once

#include <cstdint>

#include "numbers/bcd_value.h"
#include "plot/bcd_point.h"
#include "plot/geo_conic_matrix.h"
#include "plot/geo_line_eq.h"

namespace tl {

// a*x1 + b*x2 + c*x3 = d.
struct GeoEquation3 {
    BcdValue a;
    BcdValue b;
    BcdValue c;
    BcdValue d;
};

// A solution of three unknowns.
struct GeoTriple {
    BcdValue x1;
    BcdValue x2;
    BcdValue x3;
};

// The points of a*x + b*y + c = 0 on the conic: one point to p1, two to p1
// (the first root) and p2. Nothing is written for 0 or a singular system (a
// line with a = b = 0).
int GeoConicLineIntersect(const GeoConicMatrix& conic, const BcdValue& a, const BcdValue& b,
                          const BcdValue& c, BcdPoint& p1, BcdPoint& p2, std::uint32_t& singular);
// The same in (X, Y, W); the solver holds one of the three at 1.
int GeoConicLineIntersectHomogeneous(const GeoConicMatrix& conic, const BcdValue& a,
                                     const BcdValue& b, const BcdValue& c, GeoLineEq& p1,
                                     GeoLineEq& p2, std::uint32_t& singular);
// The conic's points (X, Y, W) on two planes a*X + b*Y + c*W = d.
int GeoConicPlanePairIntersect(const GeoConicMatrix& conic, const BcdValue& a1, const BcdValue& b1,
                               const BcdValue& c1, const BcdValue& d1, const BcdValue& a2,
                               const BcdValue& b2, const BcdValue& c2, const BcdValue& d2,
                               GeoLineEq& p1, GeoLineEq& p2, std::uint32_t& singular);

// With (x1 - cx)^2 + (x2 - cy)^2 - R^2 = 0. Both triples are written whatever
// the count and the flag; the caller ignores them then.
int GeoSolvePlanePairWithCircle(const GeoEquation3& e1, const GeoEquation3& e2, const BcdValue& cx,
                                const BcdValue& cy, const BcdValue& radius, GeoTriple& s1,
                                GeoTriple& s2, std::uint32_t& singular);
// With (x1 - cx)^2 + (x2 - cy)^2 - (x3 - cz)^2 - R^2 = 0.
int GeoSolvePlanePairWithCone(const GeoEquation3& e1, const GeoEquation3& e2, const BcdValue& cx,
                              const BcdValue& cy, const BcdValue& cz, const BcdValue& radius,
                              GeoTriple& s1, GeoTriple& s2, std::uint32_t& singular);
// A circle of centre (x1, x2) and radius x3 touching the circle (centre, cr):
// q = +1 or -1 asks for a centre distance |x3 - q*cr|; q = 0 for the distance
// root(s^2 + cr^2) (s^2 + cr^2 itself when that is not above 1e-10).
int GeoSolveTangencyCone(const GeoEquation3& e1, const GeoEquation3& e2, const BcdPoint& centre,
                         const BcdValue& cr, const BcdValue& s, std::int32_t q, GeoTriple& s1,
                         GeoTriple& s2, std::uint32_t& singular);

}  // namespace tl
