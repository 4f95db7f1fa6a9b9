#include "plot/bcd_point.h"

#include "base/data_in_stream.h"
#include "base/data_out_stream.h"
#include "plot/plot_constants.h"

namespace tl {

BcdValue BcdPoint::Component(int i) const {
    if (i == 0) return x;
    if (i == 1) return y;
    return BcdValue();
}

bool BcdPoint::IsFinite() const {
    return PlotIsFinite(x) && PlotIsFinite(y);
}

int BcdPoint::AddInPlace(const BcdPoint& q) {
    x = x + q.x;
    y = y + q.y;
    return 1;
}

int BcdPoint::SubInPlace(const BcdPoint& q) {
    x = x - q.x;
    y = y - q.y;
    return 1;
}

int BcdPoint::ScaleInPlace(const BcdValue& k) {
    x = PlotMul(x, k);
    y = PlotMul(y, k);
    return 1;
}

void BcdPoint::Negate() {
    x = BcdValNegate(x);
    y = BcdValNegate(y);
}

BcdValue BcdPoint::Magnitude() const {
    return BcdValSqrtSafe(PlotMul(x, x) + PlotMul(y, y));
}

BcdValue BcdPoint::Length() const {
    const BcdValue root = BcdValSqrt(BcdValSquare(x) + BcdValSquare(y));
    return PlotIsFinite(root) ? root : BcdValue();
}

BcdValue BcdPoint::MaxAbs() const {
    const BcdValue ax = BcdValAbs(x), ay = BcdValAbs(y);
    return ay > ax ? ay : ax;
}

void BcdPoint::Normalize() {
    const BcdValue m = Magnitude();
    if (m > PlotVal(kPlotTiny)) {
        const BcdValue inverse = BcdValReciprocal(m);
        x = PlotMul(x, inverse);
        y = PlotMul(y, inverse);
    } else {
        *this = BcdPoint(PlotVal(kPlotOne), BcdValue());
    }
}

BcdPoint BcdPoint::UnitLeftNormal() const {
    BcdPoint n(BcdValNegate(y), x);
    n.Normalize();
    return n;
}

void BcdPoint::DivideByLength() {
    const BcdValue length = Length();
    x = PlotDivGuarded(x, length);
    y = PlotDivGuarded(y, length);
}

bool BcdPoint::IsIntegral() const {
    return PlotIsTiny(x - BcdValFloor(x)) && PlotIsTiny(y - BcdValFloor(y));
}

BcdValue BcdPoint::Angle() const {
    const BcdValue angle = BcdValAngleOf(x, y);
    return angle < BcdValue() ? angle + PlotVal(kPlotTwoPi) : angle;
}

MbString BcdPoint::ToText() const {
    MbString text("(");
    text.Append(x.BcdValToMbString(4));
    text.AppendCStr(",");
    text.Append(y.BcdValToMbString(4));
    text.AppendCStr(")");
    return text;
}

void BcdPoint::ReadFrom(DataInStream& in) {
    x.ReadFrom(in);
    y.ReadFrom(in);
}

void BcdPoint::WriteTo(DataOutStream& out) const {
    x.WriteTo(out);
    y.WriteTo(out);
}

BcdPoint BcdPointAdd(BcdPoint p, const BcdPoint& q) {
    p.AddInPlace(q);
    return p;
}

BcdPoint BcdPointSub(BcdPoint p, const BcdPoint& q) {
    p.SubInPlace(q);
    return p;
}

BcdPoint BcdRealTimesPoint(const BcdValue& k, BcdPoint p) {
    return BcdPoint(PlotMul(k, p.x), PlotMul(k, p.y));
}

BcdPoint BcdPointScale(BcdPoint p, const BcdValue& k) {
    return BcdRealTimesPoint(k, p);
}

BcdValue BcdDot(const BcdPoint& p, const BcdPoint& q) {
    return PlotMul(p.x, q.x) + PlotMul(p.y, q.y);
}

BcdValue BcdCross(const BcdPoint& p, const BcdPoint& q) {
    return PlotMul(p.x, q.y) - PlotMul(p.y, q.x);
}

bool BcdPointEqual(const BcdPoint& p, const BcdPoint& q) {
    return p.x == q.x && p.y == q.y;
}

BcdValue BcdAngleBetween(const BcdPoint& u, const BcdPoint& v) {
    const BcdValue angle = v.Angle() - u.Angle();
    return angle < BcdValue() ? angle + PlotVal(kPlotTwoPi) : angle;
}

int BcdSignTolerant(const BcdValue& r) {
    if (r > PlotVal(kPlotTiny)) return 1;
    if (r < BcdValNegate(PlotVal(kPlotTiny))) return -1;
    return 0;
}

BcdValue GeoPointSegmentDistance(const BcdPoint& p, const BcdPoint& q, const BcdPoint& r) {
    const BcdPoint d = BcdPointSub(r, q);
    const BcdPoint w = BcdPointSub(q, p);
    const BcdValue dd = BcdDot(d, d);
    if (dd < PlotVal(kPlotTinySquared)) return w.Magnitude();
    // d.d is at least 1e-20 here: a plain quotient, not the guarded one that
    // would turn a short segment's divisor into an infinity.
    BcdValue t = BcdValNegate(BcdDot(w, d)) / dd;
    if (t < BcdValue()) t = BcdValue();
    if (t > PlotVal(kPlotOne)) t = PlotVal(kPlotOne);
    return BcdPointAdd(w, BcdRealTimesPoint(t, d)).Magnitude();
}

}  // namespace tl
