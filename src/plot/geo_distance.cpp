#include "plot/geo_distance.h"

#include <cstdint>

#include "plot/line_constructions.h"
#include "plot/plot_constants.h"

namespace tl {

namespace {

bool Below(const BcdValue& v, const BcdReal& limit) {
    return v < PlotVal(limit);
}

}  // namespace

BcdValue GeoPointDistance(const BcdPoint& a, const BcdPoint& b) {
    return BcdPointSub(b, a).Magnitude();
}

BcdValue GeoPointCircleDistance(const BcdPoint& p, const BcdPoint& c, const BcdValue& r) {
    return BcdValAbs(GeoPointDistance(c, p) - r);
}

BcdValue GeoLineCircleGap(const GeoLineEq& line, const BcdPoint& c, const BcdValue& r) {
    return BcdValAbs(GeoLineValueAt(c, line)) - r;
}

BcdValue GeoParallelLinesDistance(const GeoLineEq& line1, const GeoLineEq& line2) {
    std::uint32_t status = kGeoLinesMeet;
    GeoIntersectLines(line1, line2, status, BcdPoint());
    if (status != kGeoLinesParallel) return BcdValue();
    return GeoLineValueAt(GeoFootOfPerpendicular(BcdPoint(), line1), line2);
}

BcdValue GeoCirclesGap(const BcdPoint& c1, const BcdValue& r1, const BcdPoint& c2,
                       const BcdValue& r2) {
    const BcdValue tiny = PlotVal(kPlotTiny);
    const BcdValue d = GeoPointDistance(c1, c2);
    if (d > r1 + r2 + tiny) return d - (r1 + r2);
    if (r1 > d + r2 - tiny) return r1 - (d + r2);
    if (r2 > d + r1 - tiny) return r2 - (d + r1);
    return d - (r1 + r2);
}

BcdValue GeoSegmentDistance(const BcdPoint& p, const BcdPoint& s0, const BcdPoint& s1) {
    return GeoPointSegmentDistance(p, s0, s1);
}

int GeoSegmentsMeet(const BcdPoint& a, const BcdPoint& b, const BcdPoint& c, const BcdPoint& d) {
    const BcdPoint u = BcdPointSub(b, a);
    const BcdPoint v = BcdPointSub(d, c);
    const BcdPoint w = BcdPointSub(c, a);
    const BcdValue den = BcdCross(v, u);
    if (Below(BcdValAbs(den), kPlotTiny)) {
        if (Below(GeoSegmentDistance(c, a, b), kPlotTiny) ||
            Below(GeoSegmentDistance(d, a, b), kPlotTiny))
            return kGeoSegmentsEndOnFirst;
        if (Below(GeoSegmentDistance(a, c, d), kPlotTiny) ||
            Below(GeoSegmentDistance(b, c, d), kPlotTiny))
            return kGeoSegmentsCross;
        return kGeoSegmentsApart;
    }
    const BcdValue inverse = BcdValReciprocal(den);
    const BcdValue s = PlotMul(BcdCross(v, w), inverse);
    const BcdValue r = PlotMul(BcdCross(u, w), inverse);
    const BcdValue one = PlotVal(kPlotOne);
    if (s < BcdValue() || s > one || r < BcdValue() || r > one) return kGeoSegmentsApart;
    const BcdPoint meet = BcdPointAdd(a, BcdRealTimesPoint(s, u));
    if (Below(GeoPointDistance(meet, c), kPlotTiny) || Below(GeoPointDistance(meet, d), kPlotTiny))
        return kGeoSegmentsEndOnFirst;
    return kGeoSegmentsCross;
}

bool GeoPointOnSegment(const BcdPoint& p, const BcdPoint& a, const BcdPoint& b) {
    const BcdValue excess =
        GeoPointDistance(a, p) + GeoPointDistance(b, p) - GeoPointDistance(a, b);
    return BcdValAbs(excess) <= PlotVal(kPlotTiny);
}

bool GeoInsideParabola(const BcdPoint& p, const BcdPoint& focus, const GeoLineEq& directrix) {
    return GeoPointDistance(focus, p) < BcdValAbs(GeoLineValueAt(p, directrix));
}

BcdValue GeoAngleAtVertex(const BcdPoint& a, const BcdPoint& v, const BcdPoint& b) {
    const BcdPoint p = BcdPointSub(a, v);
    const BcdPoint q = BcdPointSub(b, v);
    const BcdValue lp = p.Magnitude(), lq = q.Magnitude();
    if (Below(lp, kPlotTiny) || Below(lq, kPlotTiny)) return BcdValue();
    // Both lengths are at least 1e-10 but their product may not be: a plain
    // quotient, since the guarded one would take it for a zero divisor.
    const BcdValue k = BcdDot(p, q) / PlotMul(lp, lq);
    if (k >= 1) return BcdValue();
    if (k <= -1) return PlotVal(kPlotPi);
    return BcdValAcosSafe(k);
}

BcdValue GeoLineAngle(const GeoLineEq& first, const GeoLineEq& second) {
    const BcdPoint u(first.b, -first.a);
    const BcdPoint v(second.b, -second.a);
    return BcdAngleBetween(u, v);
}

}  // namespace tl
