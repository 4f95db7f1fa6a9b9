#include "plot/geo_matrix3.h"

#include "plot/geo_conic_matrix.h"
#include "plot/plot_constants.h"

namespace tl {

namespace {

// Rows 0 and 1 of M and N from their six entries each, row 2 (0, 0, 1), then
// det and scale: the common end of every constructor.
GeoMatrix3 FromRows(const BcdValue (&m)[6], const BcdValue (&n)[6]) {
    GeoMatrix3 t;
    for (int i = 0; i < 6; ++i) {
        t.m[i] = m[i];
        t.n[i] = n[i];
    }
    t.m[8] = t.n[8] = PlotVal(kPlotOne);
    t.UpdateDet();
    return t;
}

// The 3x3 product a.b of two row-by-row matrices, sums from zero in index order.
void Multiply(const BcdValue* a, const BcdValue* b, BcdValue* out) {
    for (int r = 0; r < 3; ++r) {
        for (int c = 0; c < 3; ++c) {
            BcdValue sum;
            for (int k = 0; k < 3; ++k) sum = sum + PlotMul(a[3 * r + k], b[3 * k + c]);
            out[3 * r + c] = sum;
        }
    }
}

}  // namespace

GeoMatrix3::GeoMatrix3(const BcdPoint& p1, const BcdPoint& p2, const BcdPoint& p3,
                       const BcdPoint& p4, const BcdPoint& p5, const BcdPoint& p6) {
    *this = FromRows({p1.x, p1.y, p3.x, p2.x, p2.y, p3.y}, {p4.x, p4.y, p6.x, p5.x, p5.y, p6.y});
}

GeoMatrix3 GeoMatrix3::Identity() {
    GeoMatrix3 t;
    t.SetIdentity();
    return t;
}

void GeoMatrix3::SetIdentity() {
    *this = GeoMatrix3();
    const BcdValue one = PlotVal(kPlotOne);
    m[0] = m[4] = m[8] = n[0] = n[4] = n[8] = det = scale = one;
}

void GeoMatrix3::UpdateDet() {
    det = PlotMul(m[0], m[4]) - PlotMul(m[3], m[1]);
    const BcdValue size = BcdValAbs(det);
    scale = size > PlotVal(kPlotTiny) ? BcdValSqrtSafe(size) : BcdValue();
}

GeoMatrix3 GeoMatrix3::FromCosSin(const BcdValue& c, const BcdValue& s) {
    const BcdValue zero;
    return FromRows({c, BcdValNegate(s), zero, s, c, zero}, {c, s, zero, BcdValNegate(s), c, zero});
}

GeoMatrix3 GeoMatrix3::Rotation(const BcdValue& theta) {
    return FromCosSin(BcdValCosRad(theta), BcdValSinRad(theta));
}

GeoMatrix3 GeoMatrix3::RotationBetween(const BcdValue& a, const BcdValue& b, const BcdValue& c,
                                       const BcdValue& d) {
    return FromCosSin(PlotMul(a, c) + PlotMul(b, d), PlotMul(b, c) - PlotMul(a, d));
}

GeoMatrix3 GeoMatrix3::Scaling(const BcdValue& sx, const BcdValue& sy) {
    const BcdValue zero;
    return FromRows({sx, zero, zero, zero, sy, zero},
                    {BcdValReciprocal(sx), zero, zero, zero, BcdValReciprocal(sy), zero});
}

GeoMatrix3 GeoMatrix3::UniformScaling(const BcdValue& k) {
    return Scaling(k, k);
}

GeoMatrix3 GeoMatrix3::Translation(const BcdPoint& t) {
    const BcdValue zero, one = PlotVal(kPlotOne);
    return FromRows({one, zero, t.x, zero, one, t.y},
                    {one, zero, BcdValNegate(t.x), zero, one, BcdValNegate(t.y)});
}

GeoMatrix3 GeoMatrix3::NegateX() {
    const BcdValue zero, one = PlotVal(kPlotOne);
    return FromRows({BcdValNegate(one), zero, zero, zero, one, zero},
                    {BcdValNegate(one), zero, zero, zero, one, zero});
}

GeoMatrix3 GeoMatrix3::SwapXY() {
    const BcdValue zero, one = PlotVal(kPlotOne);
    return FromRows({zero, one, zero, one, zero, zero}, {zero, one, zero, one, zero, zero});
}

GeoMatrix3 GeoMatrix3::FromLinearAndShift(const BcdPoint& r1, const BcdPoint& r2, const BcdPoint& t,
                                          std::uint32_t& singular) {
    const BcdValue &a = r1.x, &b = r1.y, &c = r2.x, &d = r2.y;
    const BcdValue determinant = PlotMul(a, d) - PlotMul(b, c);
    BcdValue adjugate[6] = {d,
                            BcdValNegate(b),
                            PlotMul(b, t.y) - PlotMul(d, t.x),
                            BcdValNegate(c),
                            a,
                            PlotMul(c, t.x) - PlotMul(a, t.y)};
    if (BcdValAbs(determinant) < PlotVal(kPlotTiny)) {
        singular = 1;
    } else {
        const BcdValue k = BcdValReciprocal(determinant);
        for (BcdValue& v : adjugate) v = PlotMul(v, k);
        singular = 0;
    }
    return FromRows({a, b, t.x, c, d, t.y},
                    {adjugate[0], adjugate[1], adjugate[2], adjugate[3], adjugate[4], adjugate[5]});
}

GeoMatrix3 GeoMatrix3::Compose(const GeoMatrix3& a, const GeoMatrix3& b) {
    GeoMatrix3 t;
    Multiply(a.m, b.m, t.m);
    Multiply(b.n, a.n, t.n);
    t.UpdateDet();
    return t;
}

void GeoMatrix3::GetInverse(BcdValue out[9]) const {
    for (int i = 0; i < 9; ++i) out[i] = n[i];
}

void GeoMatrix3::Invert() {
    for (int i = 0; i < 9; ++i) {
        const BcdValue v = m[i];
        m[i] = n[i];
        n[i] = v;
    }
    UpdateDet();
}

GeoMatrix3 GeoMatrix3::Inverse() const {
    GeoMatrix3 t = *this;
    t.Invert();
    return t;
}

BcdPoint GeoMatrix3::MapVector(const BcdPoint& v) const {
    return BcdPoint(PlotMul(m[0], v.x) + PlotMul(m[1], v.y),
                    PlotMul(m[3], v.x) + PlotMul(m[4], v.y));
}

BcdPoint GeoMatrix3::MapPoint(const BcdPoint& p) const {
    return BcdPointAdd(MapVector(p), BcdPoint(m[2], m[5]));
}

GeoLineEq GeoMatrix3::MapLine(const GeoLineEq& line) const {
    BcdPoint normal(PlotMul(n[0], line.a) + PlotMul(n[3], line.b),
                    PlotMul(n[1], line.a) + PlotMul(n[4], line.b));
    BcdValue c = PlotMul(n[2], line.a) + PlotMul(n[5], line.b) + line.c;
    const BcdValue length = normal.Magnitude();
    normal.Normalize();
    if (BcdValAbs(length) > PlotVal(kPlotTiny)) c = c / length;
    return GeoLineEq::FromValues(normal, c);
}

bool GeoMatrix3::MapCircle(const GeoCircleEq& circle, GeoCircleEq& out) const {
    if (!IsSimilarity()) return false;
    out = GeoCircleEq::FromCentreRadius(MapPoint(circle.Centre()),
                                        BcdValAbs(PlotMul(scale, circle.r)));
    return true;
}

ViewBox GeoMatrix3::MapBox(const ViewBox& box) const {
    ViewBox out;
    out.IncludePoint(MapPoint(BcdPoint(box.xmin, box.ymax)));
    out.IncludePoint(MapPoint(BcdPoint(box.xmin, box.ymin)));
    out.IncludePoint(MapPoint(BcdPoint(box.xmax, box.ymax)));
    out.IncludePoint(MapPoint(BcdPoint(box.xmax, box.ymin)));
    return out;
}

bool GeoMatrix3::IsSimilarity() const {
    GeoConicMatrix q;
    q.SetUnitCircle();
    q.Transform(*this);
    const BcdValue s = q.q[0] + q.q[4];
    const BcdValue p = PlotMul(q.q[0], q.q[4]) - PlotMul(q.q[1], q.q[1]);
    return BcdValAbs(PlotMul(s, s) - PlotMul(p, PlotVal(kPlotOne) * 4)) < PlotVal(kPlotTiny);
}

}  // namespace tl
