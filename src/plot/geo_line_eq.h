// Lines a*x + b*y + c = 0 on decimal reals; the same record serves as a
// homogeneous triple (x, y, w) or (a, b, c).
#pragma once

#include "base/mb_string.h"
#include "numbers/bcd_value.h"
#include "plot/bcd_point.h"

namespace tl {

struct GeoLineEq {
    BcdValue a;
    BcdValue b;
    BcdValue c;

    // The line x = 0: (1, 0, 0).
    GeoLineEq();
    GeoLineEq(const BcdValue& pa, const BcdValue& pb, const BcdValue& pc) : a(pa), b(pb), c(pc) {}
    static GeoLineEq FromValues(const BcdPoint& normal, const BcdValue& c) {
        return GeoLineEq(normal.x, normal.y, c);
    }
    static GeoLineEq FromReals(const BcdValue& a, const BcdValue& b, const BcdValue& c) {
        return GeoLineEq(a, b, c);
    }
    // Normal n through p: c = -(n.p).
    static GeoLineEq FromNormalAndPoint(const BcdPoint& n, const BcdPoint& p);

    BcdPoint Normal() const { return BcdPoint(a, b); }
    void Copy(const GeoLineEq& other) { *this = other; }
    // a, b or c for 0, 1, 2; zero for any other index.
    BcdValue Component(int i) const;
    void Zero();
    // In place: (-a, -b, -c).
    void Negated();
    // A new record (-a, -b, -c): the same line, opposite orientation.
    GeoLineEq Reversed() const;
    // Scales to a unit normal; a tiny normal leaves the line unchanged.
    void Normalize();
    // root(a^2 + b^2 + c^2) when the sum exceeds 1e-10, else 0.
    BcdValue Norm3() const;
    // Scales to Norm3 1 and gives 1; a norm not above 1e-10 leaves the triple
    // unchanged and gives 0.
    int DivideByNorm3();
    // The index of the smallest |component|; a later one only when strictly smaller.
    int SmallestComponentIndex() const;
    // (-c)*n: the foot of the origin when the normal is a unit vector.
    BcdPoint PointNearestOrigin() const;
    // A unit triple perpendicular to (a, b, c).
    GeoLineEq UnitPerpendicular() const;

    // "a*x+b*y+c=0" with the coefficients rounded to 4 digits; a coefficient
    // whose text is "0" is not written.
    MbString ToGeneralText() const;
    // "y=m*x+k", or "x=k" for a vertical line.
    MbString ToSlopeText() const;
    // The slope form when `slopeForm` is nonzero, else the general form.
    MbString EquationText(int slopeForm) const {
        return slopeForm != 0 ? ToSlopeText() : ToGeneralText();
    }
};
static_assert(sizeof(GeoLineEq) == 36);

// The cross product of two triples.
GeoLineEq GeoLineEqCross(const GeoLineEq& u, const GeoLineEq& v);
// L(P) = a*P.x + b*P.y + c: the signed distance for a unit normal.
BcdValue GeoLineValueAt(const BcdPoint& p, const GeoLineEq& line);

}  // namespace tl
