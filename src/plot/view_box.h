// The rectangular world window of a plot, and the tests that tell whether a
// figure can be seen in it.
//
// The reals are kept in the order xmin, xmax, ymax, ymin; the builders keep
// xmin <= xmax and ymin <= ymax. `valid` is 1 when the box holds a rectangle
// and 0 when it is empty. The visibility tests answer false only when the
// figure surely misses the box, so a caller may skip drawing it.
#pragma once

#include <cstdint>

#include "numbers/bcd_value.h"
#include "plot/bcd_point.h"
#include "plot/geo_circle_eq.h"
#include "plot/geo_line_eq.h"
#include "plot/real_range.h"

namespace tl {

struct GeoAffine;
struct GeoConicMatrix;

struct ViewBox {
    BcdValue xmin;
    BcdValue xmax;
    BcdValue ymax;
    BcdValue ymin;
    std::uint32_t valid = 0;

    // The empty box.
    ViewBox() = default;
    ViewBox(const BcdValue& x0, const BcdValue& y0, const BcdValue& x1, const BcdValue& y1)
        : xmin(x0), xmax(x1), ymax(y1), ymin(y0), valid(1) {}
    static ViewBox FromRanges(const RealRange& xr, const RealRange& yr) {
        return ViewBox(xr.lo, yr.lo, xr.hi, yr.hi);
    }
    // The box of two opposite corners in any order.
    void SetFromCorners(const BcdPoint& p, const BcdPoint& q);
    // The box of the circle's square: SetFromCorners of C - (r, r), C + (r, r).
    static ViewBox AroundCircle(const BcdPoint& centre, const BcdValue& r);

    // An empty box becomes the point; a valid one widens to reach it.
    void IncludePoint(const BcdPoint& p);
    void IncludeBox(const ViewBox& other);
    // Edges count as inside, without tolerance.
    bool ContainsPoint(const BcdPoint& p) const { return ContainsXY(p.x, p.y); }
    bool ContainsXY(const BcdValue& x, const BcdValue& y) const;
    // A tiny width or height becomes 0.1.
    void WidenIfFlat();
    // The engine's value check on each finite real, in place.
    void CheckValues();

    RealRange GetXRange() const { return RealRange(xmin, xmax); }
    RealRange GetYRange() const { return RealRange(ymin, ymax); }
    BcdPoint GetMinCorner() const { return BcdPoint(xmin, ymin); }
    BcdPoint GetMaxCorner() const { return BcdPoint(xmax, ymax); }
    BcdValue GetXMax() const { return xmax; }
    BcdValue GetYMax() const { return ymax; }
    BcdValue GetYMin() const { return ymin; }
    BcdValue GetWidth() const { return xmax - xmin; }
    BcdValue GetHeight() const { return ymax - ymin; }
    void CopyFrom(const ViewBox& other) { *this = other; }
    void Assign(const ViewBox& other) {
        xmin = other.xmin;
        xmax = other.xmax;
        ymax = other.ymax;
        ymin = other.ymin;
        valid = other.valid;
    }

    // The corners, and the edges (top, right, bottom, left) running through
    // them clockwise from the top-left.
    BcdPoint TopLeft() const { return BcdPoint(xmin, ymax); }
    BcdPoint TopRight() const { return BcdPoint(xmax, ymax); }
    BcdPoint BottomRight() const { return BcdPoint(xmax, ymin); }
    BcdPoint BottomLeft() const { return BcdPoint(xmin, ymin); }

    // The part of the line a*x + b*y + c = 0 inside the box, as its two ends;
    // false (p1 and p2 unchanged) when the line misses the box.
    bool ClipInfiniteLine(const BcdValue& a, const BcdValue& b, const BcdValue& c, BcdPoint& p1,
                          BcdPoint& p2) const;
    // Touching within 1e-10 counts as overlapping.
    bool Overlaps(const ViewBox& other) const;
    bool SegmentMayCross(const BcdPoint& a, const BcdPoint& b) const;
    bool SegmentMayCrossPoints(BcdPoint a, BcdPoint b) const { return SegmentMayCross(a, b); }
    bool LineMayCross(const GeoLineEq& line) const;
    // False also when the box lies wholly inside the disc.
    bool CircleMayCross(const GeoCircleEq& circle) const;
    // A parabola frame: the corners on both sides of the curve, or an edge
    // that meets it between two corners.
    bool ParabolaMayCross(const GeoAffine& frame) const;
    // Any frame; false also when the box lies wholly inside an ellipse.
    bool ConicMayCross(const GeoAffine& frame) const;
};

// How many points (0, 1 or 2) the segment AB shares with the conic; they are
// written to p1 (and p2).
int GeoSegmentMeetsConic(const BcdPoint& a, const BcdPoint& b, const GeoConicMatrix& conic,
                         BcdPoint& p1, BcdPoint& p2);

}  // namespace tl
