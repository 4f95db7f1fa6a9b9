// Transforms defined by figures: about a centre, in or onto a line, from one
// segment onto another. Each is a product of the elementary transforms.
#include "plot/geo_matrix3.h"
#include "plot/line_constructions.h"
#include "plot/plot_constants.h"

namespace tl {

namespace {

BcdPoint Negated(BcdPoint p) {
    p.Negate();
    return p;
}

// a.b.c: c applies first.
GeoMatrix3 Product(const GeoMatrix3& a, const GeoMatrix3& b, const GeoMatrix3& c) {
    return GeoMatrix3::Compose(GeoMatrix3::Compose(a, b), c);
}

}  // namespace

GeoMatrix3 GeoMatrix3::RotationAbout(const BcdValue& theta, const BcdPoint& p) {
    return Product(Translation(p), Rotation(theta), Translation(Negated(p)));
}

GeoMatrix3 GeoMatrix3::ScalingAbout(const BcdValue& k, const BcdPoint& p) {
    return Product(Translation(p), UniformScaling(k), Translation(Negated(p)));
}

GeoMatrix3 GeoMatrix3::LineToYAxis(const GeoLineEq& line) {
    return Compose(FromCosSin(line.a, BcdValNegate(line.b)),
                   Translation(Negated(line.PointNearestOrigin())));
}

GeoMatrix3 GeoMatrix3::ReflectionInLine(const GeoLineEq& line) {
    const GeoMatrix3 toAxis = LineToYAxis(line);
    return Product(toAxis.Inverse(), NegateX(), toAxis);
}

GeoMatrix3 GeoMatrix3::SimilarityOfSegments(const BcdPoint& p1, const BcdPoint& p2,
                                            const BcdPoint& q1, const BcdPoint& q2,
                                            std::uint32_t& degenerate) {
    BcdPoint u = BcdPointSub(p2, p1), v = BcdPointSub(q2, q1);
    const BcdValue lu = u.Magnitude(), lv = v.Magnitude();
    if (PlotIsTiny(lu) || PlotIsTiny(lv)) {
        degenerate = 1;
        return Identity();
    }
    u.Normalize();
    v.Normalize();
    GeoMatrix3 t = Translation(q1);
    t = Compose(t, UniformScaling(lv / lu));
    t = Compose(t, RotationBetween(v.x, v.y, u.x, u.y));
    t = Compose(t, Translation(Negated(p1)));
    degenerate = 0;
    return t;
}

GeoMatrix3 GeoMatrix3::AxisScalingOfSegments(const BcdPoint& p1, const BcdPoint& p2,
                                             const BcdPoint& q1, const BcdPoint& q2,
                                             std::uint32_t& degenerate) {
    const BcdPoint du = BcdPointSub(p2, p1), dv = BcdPointSub(q2, q1);
    if (PlotIsTiny(du.x) || PlotIsTiny(dv.x) || PlotIsTiny(du.y) || PlotIsTiny(dv.y)) {
        degenerate = 1;
        return Identity();
    }
    GeoMatrix3 t = Translation(q1);
    t = Compose(t, Scaling(dv.x / du.x, dv.y / du.y));
    t = Compose(t, Translation(Negated(p1)));
    // Cleared here too, so a caller's flag from an earlier failure cannot
    // make a good map look degenerate.
    degenerate = 0;
    return t;
}

GeoMatrix3 GeoMatrix3::LineOntoLine(const GeoLineEq& l1, const GeoLineEq& l2) {
    std::uint32_t status = kGeoLinesMeet;
    const BcdPoint meet = GeoIntersectLines(l1, l2, status, BcdPoint());
    const BcdPoint n1 = l1.Normal(), n2 = l2.Normal();
    if (status == kGeoLinesMeet) return RotationAbout(BcdAngleBetween(n1, n2), meet);
    if (BcdDot(n1, n2) > BcdValue()) return Translation(BcdRealTimesPoint(l1.c - l2.c, n1));
    return ReflectionInLine(GeoLineEq::FromValues(n2, (l2.c - l1.c) / 2));
}

}  // namespace tl
