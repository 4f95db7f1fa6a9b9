// Closed intervals of decimal reals: view windows, parameter domains and
// extents, with the rules that turn a range into round numbers (the tick
// spacing of an axis, a round value near the middle).
//
// Nothing keeps lo <= hi; each operation says what it does with an inverted
// range. IsProper is the test to make before trusting a computed range.
#pragma once

#include "numbers/bcd_value.h"

namespace tl {

class DataInStream;
class DataOutStream;

struct RealRange {
    BcdValue lo;
    BcdValue hi;

    // [0, 1].
    RealRange();
    RealRange(const BcdValue& low, const BcdValue& high) : lo(low), hi(high) {}

    void Set(const BcdValue& low, const BcdValue& high) {
        lo = low;
        hi = high;
    }
    void ReadFrom(DataInStream& in);
    void WriteTo(DataOutStream& out) const;
    // The engine's value check of lo, then of hi, each in place on a finite
    // end; the code of hi's check.
    int Check();
    // Each finite end rounded half up to n significant digits (n from 1 to
    // 14; other n change nothing).
    void RoundSignificant(int n);
    // The same centre and f times the width.
    RealRange ScaledAboutCentre(const BcdValue& f) const;
    // Both ends finite with magnitude below 1e7, and hi - lo not below 1e-10.
    bool IsProper() const;
    // A round number inside the range near its centre.
    BcdValue RoundValueNearCentre() const;
};
static_assert(sizeof(RealRange) == 24);

RealRange RealRangeHull(const RealRange& a, const RealRange& b);
// Disjoint ranges give the empty range of width 0 at the larger low end.
RealRange RealRangeIntersect(const RealRange& a, const RealRange& b);
// The distance between the tick marks of an axis over the range: 1, 2 or 5
// times a power of ten, so that the axis has about 2 to 5 intervals.
BcdValue RealRangeTickSpacing(const RealRange& range);
// The middle multiple of s in (lo, hi] (the upper of the two middle ones for
// an even number of them); false when no multiple of s lies there.
bool RealRangeCentralMultiple(const RealRange& range, const BcdValue& s, BcdValue& out);

}  // namespace tl
