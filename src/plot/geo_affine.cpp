#include "plot/geo_affine.h"

#include "plot/geo_line_constructions.h"
#include "plot/line_constructions.h"
#include "plot/plot_constants.h"

namespace tl {

namespace {

BcdPoint Unit(BcdPoint v) {
    v.Normalize();
    return v;
}

BcdValue Half(const BcdValue& v) {
    return PlotMul(PlotVal(kPlotHalf), v);
}

// The standard curve of a kind: x^2 + y^2 - 1, x^2 - y^2 - 1 or x^2 - y.
GeoConicMatrix StandardConic(std::int32_t kind) {
    const BcdValue zero, one = PlotVal(kPlotOne), minusOne = BcdValNegate(one);
    if (kind == kGeoConicHyperbola)
        return GeoConicMatrix(one, minusOne, zero, zero, zero, minusOne);
    if (kind == kGeoConicParabola)
        return GeoConicMatrix(one, zero, zero, zero, BcdValNegate(PlotVal(kPlotHalf)), zero);
    return GeoConicMatrix(one, one, zero, zero, zero, minusOne);
}

}  // namespace

GeoAffine::GeoAffine()
    : axisPoint1(PlotVal(kPlotOne), BcdValue()), axisPoint2(BcdValue(), PlotVal(kPlotOne)) {}

GeoAffine GeoAffine::FromPoints(const BcdPoint& centre, const BcdPoint& p1, const BcdPoint& p2,
                                std::int32_t kind) {
    GeoAffine frame;
    frame.centre = centre;
    frame.axisPoint1 = p1;
    frame.axisPoint2 = p2;
    frame.kind = kind;
    return frame;
}

bool GeoAffine::Equals(const GeoAffine& other) const {
    return BcdPointEqual(centre, other.centre) && BcdPointEqual(axisPoint1, other.axisPoint1) &&
           BcdPointEqual(axisPoint2, other.axisPoint2) && kind == other.kind;
}

GeoMatrix3 GeoAffine::ToTransform() const {
    const BcdPoint first = BcdPointSub(axisPoint1, centre);
    const BcdPoint u = Unit(first);
    const GeoMatrix3 move = GeoMatrix3::Translation(centre);
    if (kind == kGeoConicParabola) {
        // The standard focus (0, 1/4) goes to distance |B - A| along u.
        const BcdValue stretch = PlotMul(first.Magnitude(), BcdValue::BcdValFromInt(4));
        const GeoMatrix3 turn =
            GeoMatrix3::RotationBetween(u.x, u.y, BcdValue(), PlotVal(kPlotOne));
        return GeoMatrix3::Compose(move,
                                   GeoMatrix3::Compose(turn, GeoMatrix3::UniformScaling(stretch)));
    }
    const BcdValue l1 = first.Magnitude();
    const BcdValue l2 = BcdPointSub(axisPoint2, centre).Magnitude();
    const GeoMatrix3 turn = GeoMatrix3::RotationBetween(u.x, u.y, PlotVal(kPlotOne), BcdValue());
    return GeoMatrix3::Compose(move, GeoMatrix3::Compose(turn, GeoMatrix3::Scaling(l1, l2)));
}

void GeoAffine::ToConicMatrix(GeoConicMatrix& q) const {
    if (kind == kGeoConicLinePair) {
        const BcdPoint n0(PlotVal(kPlotOne), BcdValue());
        const GeoLineEq l1 = GeoLineThroughPoints(centre, axisPoint1, n0);
        const GeoLineEq l2 = GeoLineThroughPoints(centre, axisPoint2, n0);
        q.SetCoefficients(PlotMul(l1.a, l2.a), PlotMul(l1.b, l2.b),
                          Half(PlotMul(l1.a, l2.b) + PlotMul(l1.b, l2.a)),
                          Half(PlotMul(l1.a, l2.c) + PlotMul(l1.c, l2.a)),
                          Half(PlotMul(l1.b, l2.c) + PlotMul(l1.c, l2.b)), PlotMul(l1.c, l2.c));
        return;
    }
    if (kind == kGeoConicEllipse || kind == kGeoConicHyperbola || kind == kGeoConicParabola)
        q = StandardConic(kind);
    q.Transform(ToTransform());
}

void GeoAffine::ToCoefficients(BcdValue& a, BcdValue& b, BcdValue& k, BcdValue& g, BcdValue& f,
                               BcdValue& c) const {
    GeoConicMatrix q;
    q.SetUnitCircle();
    ToConicMatrix(q);
    a = q.q[0];
    b = q.q[4];
    k = q.q[1];
    g = q.q[2];
    f = q.q[5];
    c = q.q[8];
}

bool GeoAffine::FromCoefficients(const BcdValue& a, const BcdValue& b, const BcdValue& k,
                                 const BcdValue& g, const BcdValue& f, const BcdValue& c) {
    const BcdValue d = PlotMul(a, b) - PlotMul(k, k);
    if (PlotIsTiny(d)) {
        kind = kGeoConicParabola;
        return ParabolaFromCoefficients(a, b, k, g, f, c);
    }
    kind = d < BcdValue() ? kGeoConicHyperbola : kGeoConicEllipse;
    const BcdValue x0 = PlotDivGuarded(PlotMul(k, f) - PlotMul(b, g), d);
    const BcdValue y0 = PlotDivGuarded(PlotMul(k, g) - PlotMul(a, f), d);
    centre = BcdPoint(x0, y0);

    // The eigenvalues of the quadratic part and the unit eigenvector of the first.
    const BcdValue s2 = PlotMul(a, a) + PlotMul(b, b) +
                        PlotMul(PlotMul(k, k), BcdValue::BcdValFromInt(4)) -
                        PlotMul(PlotMul(a, b), BcdValue::BcdValFromInt(2));
    const BcdValue s = PlotIsTiny(s2) ? BcdValue() : BcdValSqrtSafe(s2);
    BcdPoint u(PlotVal(kPlotOne), BcdValue());
    BcdValue lambda1 = a, lambda2 = b;
    if (!PlotIsTiny(k)) {
        u = Unit(BcdPoint(PlotDivGuarded(a - b + s, k + k), PlotVal(kPlotOne)));
        lambda1 = Half(a + b + s);
        lambda2 = Half(a + b - s);
    }
    if (PlotIsTiny(lambda1) || PlotIsTiny(lambda2)) return false;

    const BcdValue atCentre = c + PlotMul(g, x0) + PlotMul(f, y0);
    if (!PlotIsTiny(atCentre)) {
        const BcdValue q1 = PlotDivGuarded(BcdValNegate(atCentre), lambda1);
        const BcdValue q2 = PlotDivGuarded(BcdValNegate(atCentre), lambda2);
        const BcdValue s1 = BcdValSqrtSafe(BcdValAbs(q1));
        const BcdValue s2r = BcdValSqrtSafe(BcdValAbs(q2));
        const BcdPoint v(BcdValNegate(u.y), u.x);
        // A hyperbola's first axis is the one that meets the curve.
        if (q1 >= BcdValue()) {
            axisPoint1 = BcdPointAdd(centre, BcdRealTimesPoint(s1, u));
            axisPoint2 = BcdPointAdd(centre, BcdRealTimesPoint(s2r, v));
        } else {
            axisPoint1 = BcdPointAdd(centre, BcdRealTimesPoint(s2r, v));
            axisPoint2 = BcdPointAdd(centre, BcdRealTimesPoint(s1, u));
        }
        return true;
    }

    // Zero at the centre: two lines through it, or the centre alone.
    kind = kGeoConicLinePair;
    const BcdValue one = PlotVal(kPlotOne);
    if (BcdValIsZero(b)) {
        if (BcdValIsZero(k)) return false;
        axisPoint1 = BcdPointAdd(centre, BcdPoint(BcdValue(), one));
        axisPoint2 = BcdPointAdd(centre, BcdPoint(one, BcdValNegate(PlotDivGuarded(a, k + k))));
        return true;
    }
    // Directions (1, m) with b*m^2 + 2k*m + a = 0.
    const BcdValue disc = PlotMul(k, k) - PlotMul(a, b);
    if (disc < BcdValue()) return false;
    const BcdValue r = BcdValSqrtSafe(disc);
    axisPoint1 = BcdPointAdd(centre, BcdPoint(one, PlotDivGuarded(BcdValNegate(k) + r, b)));
    axisPoint2 = BcdPointAdd(centre, BcdPoint(one, PlotDivGuarded(BcdValNegate(k) - r, b)));
    return true;
}

bool GeoAffine::ParabolaFromCoefficients(const BcdValue& a, const BcdValue& b, const BcdValue& k,
                                         const BcdValue& g, const BcdValue& f, const BcdValue& c) {
    GeoConicMatrix q(a, b, k, g, f, c);
    GeoMatrix3 r = GeoMatrix3::Identity();
    if (!PlotIsTiny(k)) {
        const BcdValue phi = BcdValAtanRad(PlotDivGuarded(b, k));
        const BcdValue minusPhi = BcdValNegate(phi);
        r = GeoMatrix3::FromCosSin(BcdValCosRad(minusPhi), BcdValSinRad(minusPhi));
    } else if (PlotIsTiny(a)) {
        // A quarter turn clockwise makes a y^2 parabola an x^2 one.
        const BcdValue zero, one = PlotVal(kPlotOne), minusOne = BcdValNegate(one);
        r = GeoMatrix3(BcdPoint(zero, one), BcdPoint(minusOne, zero), BcdPoint(),
                       BcdPoint(zero, minusOne), BcdPoint(one, zero), BcdPoint());
    }
    // Now x^2 + 2p*x + 2q*y + r = 0 after division by the x^2 coefficient.
    q.Transform(r);
    const BcdValue lead = q.q[0];
    if (PlotIsTiny(lead)) return false;
    const BcdValue p = PlotDivGuarded(q.q[2], lead);
    const BcdValue qy = PlotDivGuarded(q.q[5], lead);
    const BcdValue rc = PlotDivGuarded(q.q[8], lead);
    if (PlotIsTiny(qy)) return false;
    const BcdPoint vertex(BcdValNegate(p), PlotDivGuarded(PlotMul(p, p) - rc, qy + qy));
    const BcdPoint focus(BcdValNegate(p), vertex.y - Half(qy));
    r.Invert();
    axisPoint1 = r.MapPoint(focus);
    centre = r.MapPoint(vertex);
    return true;
}

GeoAffine GeoAffine::FromCoefficientsChecked(const BcdValue& a, const BcdValue& b,
                                             const BcdValue& k, const BcdValue& g,
                                             const BcdValue& f, const BcdValue& c) {
    GeoAffine frame;
    frame.centre = frame.axisPoint1 = frame.axisPoint2 = BcdPoint();
    if (!frame.FromCoefficients(a, b, k, g, f, c)) frame.kind = kGeoConicInvalid;
    return frame;
}

GeoAffine GeoAffine::FromConicMatrix(const GeoConicMatrix& q) {
    return FromCoefficientsChecked(q.q[0], q.q[4], q.q[1], q.q[2], q.q[5], q.q[8]);
}

GeoAffine GeoAffine::FromCircle(const GeoCircleEq& circle) {
    const BcdValue one = PlotVal(kPlotOne);
    return FromCoefficientsChecked(one, one, BcdValue(), BcdValNegate(circle.cx),
                                   BcdValNegate(circle.cy),
                                   PlotMul(circle.cx, circle.cx) + PlotMul(circle.cy, circle.cy) -
                                       PlotMul(circle.r, circle.r));
}

GeoAffine GeoAffine::ParabolaFromFocusDirectrix(const BcdPoint& focus, const GeoLineEq& directrix) {
    const BcdPoint foot = GeoFootOfPerpendicular(focus, directrix);
    return FromPoints(BcdRealTimesPoint(PlotVal(kPlotHalf), BcdPointAdd(focus, foot)), focus,
                      BcdPoint(), kGeoConicParabola);
}

void GeoAffine::Transform(const GeoMatrix3& t) {
    GeoConicMatrix q;
    q.SetUnitCircle();
    ToConicMatrix(q);
    q.Transform(t);
    if (!FromCoefficients(q.q[0], q.q[4], q.q[1], q.q[2], q.q[5], q.q[8])) kind = kGeoConicInvalid;
}

GeoAffine GeoAffine::Transformed(const GeoMatrix3& t) const {
    GeoConicMatrix q;
    q.SetUnitCircle();
    ToConicMatrix(q);
    q.Transform(t);
    return FromConicMatrix(q);
}

bool GeoAffine::SameConic(const GeoAffine& f1, const GeoAffine& f2, const BcdValue& tolerance) {
    GeoConicMatrix q1, q2;
    q1.SetUnitCircle();
    q2.SetUnitCircle();
    f1.ToConicMatrix(q1);
    f2.ToConicMatrix(q2);
    return q1.NearlyEqual(q2, tolerance);
}

bool GeoAffine::IsTangentLine(const GeoLineEq& line) const {
    GeoConicMatrix q, dual;
    q.SetUnitCircle();
    ToConicMatrix(q);
    // A singular curve keeps the unit circle as its dual.
    dual.SetUnitCircle();
    q.Inverse(dual);
    const GeoLineEq v = GeoLineEq::FromReals(line.a, line.b, line.c);
    return BcdValAbs(dual.HomogeneousValue(v.a, v.b, v.c)) < PlotVal(kPlotTiny);
}

}  // namespace tl
