#include "plot/geo_line_constructions.h"

#include "plot/geo_matrix3.h"
#include "plot/plot_constants.h"

namespace tl {

namespace {

bool IsNull(const BcdPoint& v) {
    return PlotIsTiny(v.MaxAbs());
}

BcdPoint Unit(BcdPoint v) {
    v.Normalize();
    return v;
}

}  // namespace

GeoLineEq GeoLineThroughPoints(const BcdPoint& p, const BcdPoint& q, const BcdPoint& n0) {
    const BcdPoint d = BcdPointSub(q, p);
    if (IsNull(d)) return GeoLineEq::FromNormalAndPoint(n0, p);
    return GeoLineEq::FromNormalAndPoint(d.UnitLeftNormal(), p);
}

GeoLineEq GeoLineThroughPointsOriented(const BcdPoint& p, const BcdPoint& q,
                                       std::int32_t orientation, const BcdPoint& n0) {
    const BcdPoint d = orientation > 0 ? BcdPointSub(q, p) : BcdPointSub(p, q);
    if (IsNull(d)) return GeoLineEq::FromNormalAndPoint(n0, p);
    return GeoLineEq::FromNormalAndPoint(d.UnitLeftNormal(), p);
}

GeoLineEq GeoPerpendicularBisectorOf(const BcdPoint& p, const BcdPoint& q, const BcdPoint& n0) {
    const BcdPoint d = BcdPointSub(q, p);
    if (IsNull(d)) return GeoLineEq::FromNormalAndPoint(n0, p);
    return GeoLineEq::FromNormalAndPoint(Unit(d),
                                         BcdRealTimesPoint(PlotVal(kPlotHalf), BcdPointAdd(p, q)));
}

GeoLineEq GeoLineRotatedThrough(const BcdPoint& n, const BcdValue& theta, const BcdPoint& p) {
    return GeoLineEq::FromNormalAndPoint(GeoMatrix3::Rotation(theta).MapVector(n), p);
}

GeoLineEq GeoLineShift(const GeoLineEq& line, const BcdValue& d) {
    return GeoLineEq(line.a, line.b, line.c - d);
}

GeoLineEq GeoLineRotatedShifted(const BcdPoint& n, const BcdValue& theta, const BcdPoint& p,
                                const BcdValue& d) {
    GeoLineEq line = GeoLineRotatedThrough(n, theta, p);
    line.c = line.c + d;
    return line;
}

GeoLineEq GeoLineAlongShifted(const BcdPoint& n, const BcdPoint& p, const BcdValue& d) {
    GeoLineEq line = GeoLineEq::FromNormalAndPoint(n.UnitLeftNormal(), p);
    line.c = line.c + d;
    return line;
}

GeoLineEq GeoLineNormalThroughShifted(const BcdPoint& w, const BcdValue& k, const BcdPoint& v) {
    return GeoLineEq::FromValues(v, BcdValNegate(BcdDot(v, w)) + k);
}

BcdPoint GeoFootOnShiftedLine(const GeoLineEq& line, const BcdValue& d, const BcdPoint& p) {
    return GeoFootOfPerpendicular(p, GeoLineShift(line, d));
}

BcdPoint GeoReflectPoint(const BcdPoint& p, const GeoLineEq& line) {
    const BcdPoint towards = BcdPointSub(GeoFootOfPerpendicular(p, line), p);
    return BcdPointAdd(p, BcdRealTimesPoint(BcdValue::BcdValFromInt(2), towards));
}

BcdPoint GeoPointTowards(const BcdPoint& p, const BcdValue& d, const BcdPoint& q) {
    return BcdPointAdd(p, BcdRealTimesPoint(d, Unit(BcdPointSub(q, p))));
}

BcdPoint GeoIntersectShiftedLines(const GeoLineEq& line1, const BcdValue& d1,
                                  const GeoLineEq& line2, const BcdValue& d2, std::uint32_t& status,
                                  const BcdPoint& reference) {
    return GeoIntersectLines(GeoLineShift(line1, d1), GeoLineShift(line2, d2), status, reference);
}

BcdPoint GeoUnitBisector(const BcdPoint& u, const BcdPoint& v, std::uint8_t& straight) {
    straight = 0;
    const BcdPoint s = BcdPointAdd(u, v);
    if (!IsNull(s)) return Unit(s);
    if (IsNull(u)) return u;
    straight = 1;
    return u.UnitLeftNormal();
}

GeoLineEq GeoAngleBisectorLine(const GeoLineEq& line1, std::int32_t s1, const GeoLineEq& line2,
                               std::int32_t s2, std::uint8_t& straight) {
    BcdPoint a = line1.Normal(), b = line2.Normal();
    if (s1 == -1) a.Negate();
    if (s2 == -1) b.Negate();
    const BcdPoint d = GeoUnitBisector(a, b, straight);
    std::uint32_t status = kGeoLinesMeet;
    return GeoLineEq::FromNormalAndPoint(d, GeoIntersectLines(line1, line2, status, BcdPoint()));
}

std::int32_t GeoSideOfLine(const BcdPoint& p1, const BcdPoint& p2, const BcdPoint& p3) {
    const GeoLineEq line = GeoLineThroughPoints(p1, p2, BcdPoint(PlotVal(kPlotOne), BcdValue()));
    return BcdDot(line.Normal(), BcdPointSub(p3, p1)) < BcdValue() ? -1 : 1;
}

std::int32_t GeoSideAlongLines(const BcdPoint& p0, const GeoLineEq& line1, const GeoLineEq& line2,
                               const BcdPoint& p) {
    std::uint32_t status = kGeoLinesMeet;
    const BcdPoint meet = GeoIntersectLines(line1, line2, status, BcdPoint());
    const BcdPoint along = BcdPointSub(p, p0);
    if (status == kGeoLinesMeet) return BcdDot(BcdPointSub(meet, p0), along) < BcdValue() ? -1 : 1;
    return BcdCross(line1.Normal(), along) < BcdValue() ? -1 : 1;
}

}  // namespace tl
