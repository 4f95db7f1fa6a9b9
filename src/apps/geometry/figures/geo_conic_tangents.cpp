#include "apps/geometry/figures/geo_conic_tangents.h"

namespace tl {

namespace {

BcdValue Zero() {
    return BcdValue::BcdValFromInt(0);
}

}  // namespace

bool GeoConicTangentPrepare(const GeoAffine& frame, GeoConicMatrix& conic, GeoConicMatrix& dual) {
    if (frame.kind != kGeoConicEllipse && frame.kind != kGeoConicHyperbola &&
        frame.kind != kGeoConicParabola)
        return false;
    conic = GeoConicMatrix();
    conic.SetUnitCircle();
    frame.ToConicMatrix(conic);
    return conic.Inverse(dual);
}

bool GeoConicTangentsFromPoint(const GeoConicMatrix& dual, const BcdPoint& p, GeoLineEq (&out)[2],
                               int& count) {
    count = 0;
    // The tangents through p are the dual curve's points on the line p.
    GeoLineEq l1;
    GeoLineEq l2;
    std::uint32_t singular = 0;
    const int n =
        dual.IntersectLineHomogeneous(p.x, p.y, BcdValue::BcdValFromInt(1), l1, l2, singular);
    if (singular != 0) return false;
    GeoLineEq found[2] = {l1, l2};
    for (int i = 0; i < n && i < 2; ++i) {
        GeoLineEq l = found[i];
        if (BcdValIsTiny(l.a) && BcdValIsTiny(l.b)) continue;
        l.Normalize();
        out[count++] = l;
    }
    return true;
}

bool GeoConicTangentsWithNormal(const GeoConicMatrix& dual, const BcdValue& a, const BcdValue& b,
                                BcdValue (&out)[2], int& count) {
    count = 0;
    if (BcdValIsTiny(a) && BcdValIsTiny(b)) return false;
    // (a, b, c) Q* (a, b, c)^T = p c^2 + 2 q c + r.
    const BcdValue p = dual.At(2, 2);
    const BcdValue q = BcdValAdd(BcdValMul(dual.At(0, 2), a), BcdValMul(dual.At(1, 2), b));
    BcdValue r = BcdValMul(BcdValMul(dual.At(0, 0), a), a);
    r = BcdValAdd(r, BcdValMulInt(BcdValMul(BcdValMul(dual.At(0, 1), a), b), 2));
    r = BcdValAdd(r, BcdValMul(BcdValMul(dual.At(1, 1), b), b));
    if (BcdValIsTiny(p)) {
        // One tangent only (a parabola's, with its axis along the normal's
        // perpendicular): 2 q c + r = 0.
        if (BcdValIsTiny(q)) return true;
        out[count++] = BcdValNegate(BcdValDiv(r, BcdValMulInt(q, 2)));
        return true;
    }
    const BcdValue disc = BcdValSub(BcdValMul(q, q), BcdValMul(p, r));
    if (BcdValLess(disc, Zero())) return true;
    const BcdValue root = BcdValSqrt(disc);
    out[count++] = BcdValDiv(BcdValSub(BcdValNegate(q), root), p);
    out[count++] = BcdValDiv(BcdValAdd(BcdValNegate(q), root), p);
    return true;
}

}  // namespace tl
