// The conic frame: an ellipse, hyperbola, parabola or pair of lines kept as a
// few points and a kind, easy to draw, move and measure. The same curve as a
// coefficient matrix (GeoConicMatrix) is easy to transform and intersect; the
// conversions between the two classify the curve.
//
// A frame of kind 0, 1 or 2 is the image of the kind's standard curve under
// ToTransform():
//   0  x^2 + y^2 - 1 = 0   (a circle is an ellipse with equal semi-axes)
//   1  x^2 - y^2 - 1 = 0
//   2  x^2 - y = 0         (focus (0, 1/4))
// For kinds 0 and 1 only the direction of B - A and the lengths |B - A| and
// |C - A| matter: the second axis is the first turned counter-clockwise.
#pragma once

#include <cstdint>

#include "base/mb_string.h"
#include "numbers/bcd_value.h"
#include "plot/bcd_point.h"
#include "plot/geo_circle_eq.h"
#include "plot/geo_conic_matrix.h"
#include "plot/geo_line_eq.h"
#include "plot/geo_matrix3.h"

namespace tl {

// The kind word of a frame. Any other value reads as a central conic.
enum GeoConicKind : std::int32_t {
    kGeoConicEllipse = 0,
    kGeoConicHyperbola = 1,
    kGeoConicParabola = 2,
    kGeoConicLinePair = 3,
    kGeoConicInvalid = 4,  // a conversion failed: no curve
};

struct GeoAffine {
    // A: the centre; the vertex of a parabola; the common point of a line pair.
    BcdPoint centre;
    // B: the end of the first semi-axis (on the transverse axis of a
    // hyperbola); the focus of a parabola; a second point of the first line.
    BcdPoint axisPoint1;
    // C: the end of the second semi-axis; unused by a parabola; a second
    // point of the second line.
    BcdPoint axisPoint2;
    std::int32_t kind = kGeoConicEllipse;

    // The unit circle: A (0, 0), B (1, 0), C (0, 1), kind 0.
    GeoAffine();
    static GeoAffine FromPoints(const BcdPoint& centre, const BcdPoint& p1, const BcdPoint& p2,
                                std::int32_t kind);
    void Copy(const GeoAffine& other) { *this = other; }
    // The three points equal and the kinds equal.
    bool Equals(const GeoAffine& other) const;

    // --- conversions ---
    // Carries the kind's standard curve onto this frame's.
    GeoMatrix3 ToTransform() const;
    // Fills q with the frame's curve. For a kind outside 0..3, q as the
    // caller filled it is carried by ToTransform(): callers preset the unit
    // circle.
    void ToConicMatrix(GeoConicMatrix& q) const;
    void ToCoefficients(BcdValue& a, BcdValue& b, BcdValue& k, BcdValue& g, BcdValue& f,
                        BcdValue& c) const;
    // Classifies a*x^2 + b*y^2 + 2k*xy + 2g*x + 2f*y + c = 0 and rewrites the
    // frame; false when no frame describes it (the centre and kind may have
    // been written already). An imaginary ellipse gives the real one with
    // the same axes.
    bool FromCoefficients(const BcdValue& a, const BcdValue& b, const BcdValue& k,
                          const BcdValue& g, const BcdValue& f, const BcdValue& c);
    // Vertex (A) and focus (B) of a parabola; C and kind are left alone.
    bool ParabolaFromCoefficients(const BcdValue& a, const BcdValue& b, const BcdValue& k,
                                  const BcdValue& g, const BcdValue& f, const BcdValue& c);
    // Zero points, then FromCoefficients; kind 4 when it fails.
    static GeoAffine FromCoefficientsChecked(const BcdValue& a, const BcdValue& b,
                                             const BcdValue& k, const BcdValue& g,
                                             const BcdValue& f, const BcdValue& c);
    static GeoAffine FromConicMatrix(const GeoConicMatrix& q);
    static GeoAffine FromCircle(const GeoCircleEq& circle);
    // Kind 2: A the midpoint of the focus and its foot on the directrix (a
    // unit normal), B the focus, C zero.
    static GeoAffine ParabolaFromFocusDirectrix(const BcdPoint& focus, const GeoLineEq& directrix);
    static GeoAffine Make(const BcdPoint& point, const GeoLineEq& line) {
        return ParabolaFromFocusDirectrix(point, line);
    }
    // In place through the coefficient matrix; kind 4 when the image cannot
    // be classified.
    void Transform(const GeoMatrix3& t);
    GeoAffine Transformed(const GeoMatrix3& t) const;
    // The two frames' matrices agree entry by entry within the tolerance.
    static bool SameConic(const GeoAffine& f1, const GeoAffine& f2, const BcdValue& tolerance);
    // The line lies on the dual curve (below 1e-10).
    bool IsTangentLine(const GeoLineEq& line) const;

    // --- measurements; none changes the frame but Translate ---
    void AxisVectors(BcdPoint& first, BcdPoint& second) const;
    void Translate(const BcdPoint& v);
    // |B - A| and |C - A|; the second negated for a hyperbola.
    void SemiAxes(BcdValue& l1, BcdValue& l2) const;
    // The hyperbola's conjugate semi-axis; else the smaller semi-axis.
    BcdValue MinorSemiAxis() const;
    // Both A for a parabola, a line pair or an invalid frame.
    void Foci(BcdPoint& f1, BcdPoint& f2) const;
    // The focus B and the directrix through 2A - B with unit normal towards
    // the vertex, so the focus lies on its negative side.
    void FocusAndDirectrix(BcdPoint& focus, GeoLineEq& directrix) const;
    // The curve's point at parameter t: kind 0 one turn on [0, 1], kind 1 the
    // right branch on [0, 6] and the left one on [-6, 0), kind 2 (t, t^2) of
    // the standard parabola; (0, 0) mapped for the others. flag is set to 0.
    BcdPoint PointAt(const BcdValue& t, std::int32_t& flag) const;
    // The parameter of the curve point that corresponds to p; the hyperbola's
    // stays within [-6, 6].
    BcdValue ParameterOf(const BcdPoint& p) const;
    // A point of the curve near p: along the ray from the centre (ellipse), at
    // the same standard height (hyperbola) or straight across (parabola).
    BcdPoint SnapPoint(const BcdPoint& p) const;
    // The general equation with denominators cleared for a frame in standard
    // position, e.g. "9·x^2+4·y^2-36=0".
    MbString EquationText() const;
};
static_assert(sizeof(GeoAffine) == 76);

}  // namespace tl
