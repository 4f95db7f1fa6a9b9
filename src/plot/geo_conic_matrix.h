// The symmetric matrix of a second-degree curve
// a*x^2 + b*y^2 + 2k*xy + 2g*x + 2f*y + c = 0, row by row:
//   (a, k, g), (k, b, f), (g, f, c).
// Six coefficients always travel in the order (a, b, k, g, f, c).
#pragma once

#include <cstdint>

#include "numbers/bcd_value.h"
#include "plot/bcd_point.h"
#include "plot/geo_line_eq.h"

namespace tl {

struct GeoMatrix3;

struct GeoConicMatrix {
    BcdValue q[9];

    // Every entry zero.
    GeoConicMatrix() = default;
    // Clears, then stores the coefficients.
    GeoConicMatrix(const BcdValue& a, const BcdValue& b, const BcdValue& k, const BcdValue& g,
                   const BcdValue& f, const BcdValue& c);

    // Writes the six coefficients' entries; nothing is cleared first.
    void SetCoefficients(const BcdValue& a, const BcdValue& b, const BcdValue& k, const BcdValue& g,
                         const BcdValue& f, const BcdValue& c);
    // x^2 + y^2 - 1.
    void SetUnitCircle();
    void CopyFrom(const GeoConicMatrix& other) { *this = other; }
    BcdValue At(int row, int column) const { return q[3 * row + column]; }

    BcdValue Value(const BcdValue& x, const BcdValue& y) const;
    BcdValue HomogeneousValue(const BcdValue& x, const BcdValue& y, const BcdValue& w) const;
    // The curve carried by t: Q := N^T * Q * N with N t's inverse half.
    void Transform(const GeoMatrix3& t);
    // False as soon as one entry differs from the other's by more than the
    // tolerance.
    bool NearlyEqual(const GeoConicMatrix& other, const BcdValue& tolerance) const;
    // The matrix of the dual curve (its tangent lines). A determinant below
    // 1e-10 gives false and leaves out unchanged.
    bool Inverse(GeoConicMatrix& out) const;

    // The intersections of geo_conic_intersect.h with this matrix as the conic.
    int IntersectLine(const BcdValue& a, const BcdValue& b, const BcdValue& c, BcdPoint& p1,
                      BcdPoint& p2, std::uint32_t& singular) const;
    int IntersectLineHomogeneous(const BcdValue& a, const BcdValue& b, const BcdValue& c,
                                 GeoLineEq& p1, GeoLineEq& p2, std::uint32_t& singular) const;
    int IntersectPlanePair(const BcdValue& a1, const BcdValue& b1, const BcdValue& c1,
                           const BcdValue& d1, const BcdValue& a2, const BcdValue& b2,
                           const BcdValue& c2, const BcdValue& d2, GeoLineEq& p1, GeoLineEq& p2,
                           std::uint32_t& singular) const;
};
static_assert(sizeof(GeoConicMatrix) == 108);

}  // namespace tl
