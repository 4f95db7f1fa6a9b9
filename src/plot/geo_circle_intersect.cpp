#include "plot/geo_circle_intersect.h"

#include "plot/geo_line_constructions.h"
#include "plot/plot_constants.h"

namespace tl {

namespace {

BcdPoint Unit(BcdPoint v) {
    v.Normalize();
    return v;
}

BcdValue Square(const BcdValue& v) {
    return PlotMul(v, v);
}

bool Within(const BcdValue& a, const BcdValue& b) {
    return BcdValAbs(a - b) < PlotVal(kPlotTiny);
}

}  // namespace

BcdPoint GeoIntersectCircles(const BcdPoint& c1, const BcdValue& r1, const BcdPoint& c2,
                             const BcdValue& r2, std::int32_t k, std::int32_t& status,
                             const BcdPoint& reference) {
    const BcdValue d = BcdPointSub(c1, c2).Magnitude();
    if (PlotIsTiny(d)) {
        status = BcdValAbs(r1 - r2) <= PlotVal(kPlotTiny) ? kGeoCircleFound : kGeoCircleNone;
        return BcdPointAdd(c1, BcdRealTimesPoint(r1, Unit(BcdPointSub(reference, c1))));
    }
    const BcdPoint u = Unit(BcdPointSub(c2, c1));
    const bool outside = Within(d, r1 + r2);
    if (outside || Within(d, BcdValAbs(r1 - r2))) {
        status = kGeoCircleFound;
        const BcdValue along = outside || r1 > r2 ? r1 : BcdValNegate(r1);
        return BcdPointAdd(c1, BcdRealTimesPoint(along, u));
    }
    const BcdValue m = PlotMul(PlotVal(kPlotHalf), d + PlotDivGuarded(Square(r1) - Square(r2), d));
    const BcdValue h2 = Square(r1) - Square(m);
    if (h2 < PlotVal(kPlotTiny)) {
        status = kGeoCircleNone;
        return BcdPoint();
    }
    const BcdValue h = BcdValSqrtSafe(h2);
    const BcdPoint left =
        GeoLineThroughPoints(c1, c2, BcdPoint(PlotVal(kPlotOne), BcdValue())).Normal();
    status = kGeoCircleFound;
    return BcdPointAdd(BcdPointAdd(c1, BcdRealTimesPoint(m, u)),
                       BcdRealTimesPoint(PlotMul(BcdValue::BcdValFromInt(k), h), left));
}

BcdPoint GeoIntersectCircleLine(const BcdPoint& c, const BcdValue& r, const GeoLineEq& line,
                                std::int32_t k, std::int32_t& status) {
    const BcdPoint foot = GeoFootOfPerpendicular(c, line);
    const BcdValue h = BcdValAbs(GeoLineValueAt(c, line));
    if (BcdValAbs(h - r) <= PlotVal(kPlotTiny)) {
        status = kGeoCircleFound;
        return foot;
    }
    if (h <= BcdValAbs(r)) {
        const BcdValue half = BcdValSqrtSafe(Square(r) - Square(h));
        const BcdPoint direction = line.Normal().UnitLeftNormal();
        status = kGeoCircleFound;
        return BcdPointAdd(foot,
                           BcdRealTimesPoint(PlotMul(BcdValue::BcdValFromInt(k), half), direction));
    }
    status = kGeoCircleNone;
    return foot;
}

BcdPoint GeoIntersectCircleShiftedLine(const BcdPoint& c, const BcdValue& r, const GeoLineEq& line,
                                       const BcdValue& d, std::int32_t k, std::int32_t& status) {
    return GeoIntersectCircleLine(c, r, GeoLineShift(line, d), k, status);
}

GeoLineEq GeoCommonTangent(const BcdPoint& c1, const BcdValue& r1, const BcdPoint& c2,
                           const BcdValue& r2, std::int32_t which, std::int32_t& status,
                           const GeoLineEq& l0) {
    if (PlotIsTiny(r1) && PlotIsTiny(r2)) {
        status = kGeoTangentFound;
        return GeoLineThroughPointsOriented(c1, c2, which, l0.Normal());
    }
    const bool first = which == 1;
    const BcdPoint d = first ? BcdPointSub(c2, c1) : BcdPointSub(c1, c2);
    const BcdValue delta = first ? r1 - r2 : r2 - r1;
    const BcdValue l2 = BcdDot(d, d);
    if (l2 < PlotVal(kPlotTiny)) {
        if (BcdValAbs(delta) >= PlotVal(kPlotTiny)) {
            status = kGeoTangentNone;
            return l0;
        }
        status = kGeoTangentFound;
        return GeoLineNormalThroughShifted(c1, r1, l0.Normal());
    }
    const BcdValue a = PlotDivGuarded(delta, l2);
    const BcdValue s2 = l2 - Square(delta);
    if (PlotDivGuarded(s2, l2) < BcdValNegate(PlotVal(kPlotTiny))) {
        status = kGeoTangentNone;
        return l0;
    }
    const BcdValue s = s2 < PlotVal(kPlotTiny) ? BcdValue() : BcdValSqrtSafe(s2);
    const BcdValue b = PlotDivGuarded(s, l2);
    const BcdPoint n(BcdValNegate(PlotMul(d.y, b)) - PlotMul(d.x, a),
                     PlotMul(d.x, b) - PlotMul(d.y, a));
    status = kGeoTangentFound;
    if (PlotIsTiny(r2)) return GeoLineEq::FromValues(n, BcdValNegate(BcdDot(n, c2)));
    return GeoLineEq::FromValues(n, r1 - BcdDot(n, c1));
}

}  // namespace tl
