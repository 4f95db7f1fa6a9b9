// Points and vectors of the plane on decimal reals, and segments.
//
// Plain records passed by value. The arithmetic is the number engine's, so
// infinities and non-numbers flow through as it defines; comparisons with a
// non-number are false both ways. Products are the engine's special-value
// product with the left operand as written.
#pragma once

#include "base/mb_string.h"
#include "numbers/bcd_value.h"

namespace tl {

class DataInStream;
class DataOutStream;

struct BcdPoint {
    BcdValue x;
    BcdValue y;

    // The zero point: every byte of both reals zero.
    BcdPoint() = default;
    BcdPoint(const BcdValue& px, const BcdValue& py) : x(px), y(py) {}
    BcdPoint(const BcdReal& px, const BcdReal& py) : x(px), y(py) {}

    void Clear() { *this = BcdPoint(); }
    void CopyFrom(const BcdPoint& other) { *this = other; }
    void Assign(const BcdPoint& other) {
        x = other.x;
        y = other.y;
    }
    void CopyTo(BcdPoint& out) const { out = *this; }
    // x for 0, y for 1, zero for any other index.
    BcdValue Component(int i) const;
    // Both coordinates are finite numbers.
    bool IsFinite() const;

    int AddInPlace(const BcdPoint& q);
    int SubInPlace(const BcdPoint& q);
    int ScaleInPlace(const BcdValue& k);
    void Negate();

    // root(x*x + y*y) through the guarded root (0 below 1e-15).
    BcdValue Magnitude() const;
    // The plain square root of x^2 + y^2; 0 when that is not a finite number.
    BcdValue Length() const;
    // The larger of |x| and |y|, |x| on a tie.
    BcdValue MaxAbs() const;
    // Scales to length 1; a vector of magnitude 1e-10 or less becomes (1, 0).
    void Normalize();
    // (-y, x) normalised as by Normalize.
    BcdPoint UnitLeftNormal() const;
    // Divides by Length with the guarded division: a null vector gives
    // non-finite coordinates.
    void DivideByLength();
    // x - floor(x) and y - floor(y) both tiny.
    bool IsIntegral() const;
    // The polar angle in radians, in [0, 2 pi).
    BcdValue Angle() const;

    // "(x,y)" with each coordinate rounded to 4 digits.
    MbString ToText() const;
    void ReadFrom(DataInStream& in);
    void WriteTo(DataOutStream& out) const;
};
static_assert(sizeof(BcdPoint) == 24);

BcdPoint BcdPointAdd(BcdPoint p, const BcdPoint& q);
BcdPoint BcdPointSub(BcdPoint p, const BcdPoint& q);
BcdPoint BcdRealTimesPoint(const BcdValue& k, BcdPoint p);
BcdPoint BcdPointScale(BcdPoint p, const BcdValue& k);
BcdValue BcdDot(const BcdPoint& p, const BcdPoint& q);
BcdValue BcdCross(const BcdPoint& p, const BcdPoint& q);
bool BcdPointEqual(const BcdPoint& p, const BcdPoint& q);
// The counter-clockwise angle from u to v, in [0, 2 pi).
BcdValue BcdAngleBetween(const BcdPoint& u, const BcdPoint& v);
// 1 above 1e-10, -1 below -1e-10, else 0.
int BcdSignTolerant(const BcdValue& r);
// The distance from p to the segment q-r.
BcdValue GeoPointSegmentDistance(const BcdPoint& p, const BcdPoint& q, const BcdPoint& r);

struct BcdSegment {
    BcdPoint start;
    BcdPoint end;

    BcdSegment() = default;
    BcdSegment(const BcdPoint& s, const BcdPoint& e) : start(s), end(e) {}
    static BcdSegment FromReals(const BcdValue& x1, const BcdValue& y1, const BcdValue& x2,
                                const BcdValue& y2) {
        return BcdSegment(BcdPoint(x1, y1), BcdPoint(x2, y2));
    }
    BcdPoint GetEnd() const { return end; }
};
static_assert(sizeof(BcdSegment) == 48);

}  // namespace tl
