// The plane affine transform of the geometry code.
//
// The forward matrix M and its inverse N are kept side by side, so points map
// forwards, lines and conics map with N, and inverting is an exchange of the
// halves rather than a matrix inversion. Row 2 of both is (0, 0, 1). det is
// the determinant of M's linear part and scale the factor by which a
// similarity multiplies lengths (root |det|, or 0 when det is tiny).
//
// A plain value: twenty reals, no heap, no virtual operations.
#pragma once

#include <cstdint>

#include "numbers/bcd_value.h"
#include "plot/bcd_point.h"
#include "plot/geo_circle_eq.h"
#include "plot/geo_line_eq.h"
#include "plot/view_box.h"

namespace tl {

struct GeoMatrix3 {
    BcdValue m[9];  // forward, row by row
    BcdValue n[9];  // inverse, row by row
    BcdValue det;
    BcdValue scale;

    // Every real zero; SetIdentity or a constructor makes a usable transform.
    GeoMatrix3() = default;
    // Six pairs: M rows (p1.x, p1.y, p3.x), (p2.x, p2.y, p3.y); N rows from
    // p4, p5, p6 the same way. N is the caller's: nothing checks it.
    GeoMatrix3(const BcdPoint& p1, const BcdPoint& p2, const BcdPoint& p3, const BcdPoint& p4,
               const BcdPoint& p5, const BcdPoint& p6);

    // --- the elementary transforms ---
    static GeoMatrix3 Identity();
    // The rotation with this cosine and sine; N is M transposed.
    static GeoMatrix3 FromCosSin(const BcdValue& c, const BcdValue& s);
    // Counter-clockwise by theta in radians, whatever the angle setting.
    static GeoMatrix3 Rotation(const BcdValue& theta);
    // The rotation taking the unit vector (c, d) onto the unit vector (a, b).
    static GeoMatrix3 RotationBetween(const BcdValue& a, const BcdValue& b, const BcdValue& c,
                                      const BcdValue& d);
    // A factor below 1e-10 in magnitude gives an infinite inverse entry.
    static GeoMatrix3 Scaling(const BcdValue& sx, const BcdValue& sy);
    static GeoMatrix3 UniformScaling(const BcdValue& k);
    static GeoMatrix3 Translation(const BcdPoint& t);
    static GeoMatrix3 NegateX();  // the mirror in the y axis
    static GeoMatrix3 SwapXY();   // the mirror in y = x
    // M rows (r1, t.x), (r2, t.y). A determinant below 1e-10 sets singular and
    // leaves N as the unscaled adjugate.
    static GeoMatrix3 FromLinearAndShift(const BcdPoint& r1, const BcdPoint& r2, const BcdPoint& t,
                                         std::uint32_t& singular);

    // --- maps built from figures; products apply the right factor first ---
    static GeoMatrix3 RotationAbout(const BcdValue& theta, const BcdPoint& p);
    static GeoMatrix3 ScalingAbout(const BcdValue& k, const BcdPoint& p);
    // Takes a line with a unit normal onto the y axis, its normal onto (1, 0).
    static GeoMatrix3 LineToYAxis(const GeoLineEq& line);
    static GeoMatrix3 ReflectionInLine(const GeoLineEq& line);
    // P1 to Q1 and P2 to Q2 by a similarity; a segment of length below 1e-10
    // gives the identity and degenerate = 1, else degenerate = 0.
    static GeoMatrix3 SimilarityOfSegments(const BcdPoint& p1, const BcdPoint& p2,
                                           const BcdPoint& q1, const BcdPoint& q2,
                                           std::uint32_t& degenerate);
    // The same by scaling each axis; a segment with a tiny x or y extent gives
    // the identity and degenerate = 1, else degenerate = 0.
    static GeoMatrix3 AxisScalingOfSegments(const BcdPoint& p1, const BcdPoint& p2,
                                            const BcdPoint& q1, const BcdPoint& q2,
                                            std::uint32_t& degenerate);
    // The isometry carrying L1 onto L2 and L1's normal onto L2's (unit normals).
    static GeoMatrix3 LineOntoLine(const GeoLineEq& l1, const GeoLineEq& l2);

    // --- operations ---
    void SetIdentity();
    void CopyFrom(const GeoMatrix3& other) { *this = other; }
    // det and scale from M.
    void UpdateDet();
    // a.b: b applies first; the inverse half is b.N * a.N.
    static GeoMatrix3 Compose(const GeoMatrix3& a, const GeoMatrix3& b);
    void GetInverse(BcdValue out[9]) const;
    BcdValue GetDet() const { return det; }
    BcdValue GetScale() const { return scale; }
    // Exchanges M and N in place.
    void Invert();
    GeoMatrix3 Inverse() const;

    // --- maps ---
    // The linear part only.
    BcdPoint MapVector(const BcdPoint& v) const;
    BcdPoint MapPoint(const BcdPoint& p) const;
    // Through N transposed, renormalised to a unit normal; a normal that N
    // collapses becomes (1, 0) with the constant unscaled.
    GeoLineEq MapLine(const GeoLineEq& line) const;
    // The image of a circle is a circle only under a similarity: false (out
    // unchanged) for any other transform, whose image is an ellipse that only
    // the conic matrix can carry.
    bool MapCircle(const GeoCircleEq& circle, GeoCircleEq& out) const;
    // The box around the images of the four corners.
    ViewBox MapBox(const ViewBox& box) const;
    // Circles stay circles: the unit circle's image has equal eigenvalues.
    bool IsSimilarity() const;
};
static_assert(sizeof(GeoMatrix3) == 240);

}  // namespace tl
