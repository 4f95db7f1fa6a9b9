#include "plot/geo_conic_matrix.h"

#include "plot/geo_matrix3.h"
#include "plot/plot_constants.h"

namespace tl {

GeoConicMatrix::GeoConicMatrix(const BcdValue& a, const BcdValue& b, const BcdValue& k,
                               const BcdValue& g, const BcdValue& f, const BcdValue& c) {
    SetCoefficients(a, b, k, g, f, c);
}

void GeoConicMatrix::SetCoefficients(const BcdValue& a, const BcdValue& b, const BcdValue& k,
                                     const BcdValue& g, const BcdValue& f, const BcdValue& c) {
    q[0] = a;
    q[4] = b;
    q[1] = q[3] = k;
    q[2] = q[6] = g;
    q[5] = q[7] = f;
    q[8] = c;
}

void GeoConicMatrix::SetUnitCircle() {
    const BcdValue one = PlotVal(kPlotOne);
    SetCoefficients(one, one, BcdValue(), BcdValue(), BcdValue(), BcdValNegate(one));
}

BcdValue GeoConicMatrix::Value(const BcdValue& x, const BcdValue& y) const {
    return HomogeneousValue(x, y, PlotVal(kPlotOne));
}

BcdValue GeoConicMatrix::HomogeneousValue(const BcdValue& x, const BcdValue& y,
                                          const BcdValue& w) const {
    BcdValue sum = PlotMul(PlotMul(q[0], x), x);
    sum = sum + PlotMul(PlotMul(q[4], y), y);
    sum = sum + PlotMul(PlotMul(q[1] * 2, x), y);
    sum = sum + PlotMul(PlotMul(q[2] * 2, x), w);
    sum = sum + PlotMul(PlotMul(q[5] * 2, y), w);
    return sum + PlotMul(PlotMul(q[8], w), w);
}

void GeoConicMatrix::Transform(const GeoMatrix3& t) {
    BcdValue qn[9];
    for (int r = 0; r < 3; ++r) {
        for (int c = 0; c < 3; ++c) {
            BcdValue sum;
            for (int k = 0; k < 3; ++k) sum = sum + PlotMul(q[3 * r + k], t.n[3 * k + c]);
            qn[3 * r + c] = sum;
        }
    }
    for (int r = 0; r < 3; ++r) {
        for (int c = 0; c < 3; ++c) {
            BcdValue sum;
            for (int k = 0; k < 3; ++k) sum = sum + PlotMul(t.n[3 * k + r], qn[3 * k + c]);
            q[3 * r + c] = sum;
        }
    }
}

bool GeoConicMatrix::NearlyEqual(const GeoConicMatrix& other, const BcdValue& tolerance) const {
    for (int i = 0; i < 9; ++i) {
        if (BcdValAbs(q[i] - other.q[i]) > tolerance) return false;
    }
    return true;
}

bool GeoConicMatrix::Inverse(GeoConicMatrix& out) const {
    const BcdValue &a = q[0], &b = q[4], &k = q[1], &g = q[2], &f = q[5], &c = q[8];
    const BcdValue det = PlotMul(PlotMul(a, b), c) - PlotMul(a, PlotMul(f, f)) -
                         PlotMul(b, PlotMul(g, g)) - PlotMul(PlotMul(k, k), c) +
                         PlotMul(PlotMul(k, g), f) * 2;
    if (BcdValAbs(det) < PlotVal(kPlotTiny)) return false;
    const BcdValue r = BcdValReciprocal(det);
    out.SetCoefficients(
        PlotMul(PlotMul(b, c) - PlotMul(f, f), r), PlotMul(PlotMul(a, c) - PlotMul(g, g), r),
        PlotMul(PlotMul(g, f) - PlotMul(k, c), r), PlotMul(PlotMul(k, f) - PlotMul(b, g), r),
        PlotMul(PlotMul(k, g) - PlotMul(a, f), r), PlotMul(PlotMul(a, b) - PlotMul(k, k), r));
    return true;
}

}  // namespace tl
