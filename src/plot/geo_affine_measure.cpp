// What the ellipse, hyperbola and parabola figures read off their frame.
#include "plot/geo_affine.h"
#include "plot/plot_constants.h"

namespace tl {

namespace {

BcdPoint Unit(BcdPoint v) {
    v.Normalize();
    return v;
}

BcdPoint Along(const BcdPoint& from, const BcdValue& e, const BcdPoint& direction) {
    return BcdPointAdd(from, BcdRealTimesPoint(e, direction));
}

// One term of an equation text: its sign, then the number, a multiplication
// sign and the name, or the name alone for a coefficient of magnitude 1. A
// term whose number reads "0" is left out.
void AppendConicTerm(MbString& text, bool& first, const BcdValue& v, const char* name) {
    int negative = 0;
    const MbString number = v.BcdValToMbStringUnsigned(negative, 4);
    if (number.EqualsCStr("0")) return;
    if (first) {
        if (negative != 0) text.AppendCStr("-");
        first = false;
    } else {
        text.AppendCStr(negative != 0 ? "-" : "+");
    }
    if (*name == '\0') {
        text.Append(number);
        return;
    }
    if (!PlotIsTiny(BcdValAbs(v) - PlotVal(kPlotOne))) {
        text.Append(number);
        text.Append(MbString::FromChar(kPlotTimesChar));
    }
    text.AppendCStr(name);
}

}  // namespace

void GeoAffine::AxisVectors(BcdPoint& first, BcdPoint& second) const {
    first = BcdPointSub(axisPoint1, centre);
    second = BcdPointSub(axisPoint2, centre);
}

void GeoAffine::Translate(const BcdPoint& v) {
    centre.AddInPlace(v);
    axisPoint1.AddInPlace(v);
    axisPoint2.AddInPlace(v);
}

void GeoAffine::SemiAxes(BcdValue& l1, BcdValue& l2) const {
    l1 = BcdPointSub(axisPoint1, centre).Magnitude();
    l2 = BcdPointSub(axisPoint2, centre).Magnitude();
    if (kind == kGeoConicHyperbola) l2 = BcdValNegate(l2);
}

BcdValue GeoAffine::MinorSemiAxis() const {
    BcdValue l1, l2;
    SemiAxes(l1, l2);
    if (kind == kGeoConicHyperbola) return BcdValNegate(l2);
    return l1 < l2 ? l1 : l2;
}

void GeoAffine::Foci(BcdPoint& f1, BcdPoint& f2) const {
    const BcdPoint first = BcdPointSub(axisPoint1, centre);
    const BcdValue l1 = first.Magnitude();
    const BcdValue l2 = BcdPointSub(axisPoint2, centre).Magnitude();
    const BcdPoint u = Unit(first);
    const BcdValue l1sq = PlotMul(l1, l1), l2sq = PlotMul(l2, l2);
    BcdPoint axis = u;
    BcdValue e;
    if (kind == kGeoConicEllipse) {
        if (l2 > l1) {
            axis = u.UnitLeftNormal();
            e = BcdValSqrtSafe(l2sq - l1sq);
        } else {
            e = BcdValSqrtSafe(l1sq - l2sq);
        }
    } else if (kind == kGeoConicHyperbola) {
        e = BcdValSqrtSafe(l1sq + l2sq);
    } else {
        f1 = f2 = centre;
        return;
    }
    f1 = Along(centre, BcdValNegate(e), axis);
    f2 = Along(centre, e, axis);
}

void GeoAffine::FocusAndDirectrix(BcdPoint& focus, GeoLineEq& directrix) const {
    focus = axisPoint1;
    const BcdPoint mirrored =
        BcdPointSub(BcdRealTimesPoint(BcdValue::BcdValFromInt(2), centre), axisPoint1);
    directrix = GeoLineEq::FromNormalAndPoint(Unit(BcdPointSub(centre, axisPoint1)), mirrored);
}

BcdPoint GeoAffine::PointAt(const BcdValue& t, std::int32_t& flag) const {
    flag = 0;
    BcdPoint standard;
    if (kind == kGeoConicEllipse) {
        const BcdValue angle = PlotMul(PlotVal(kPlotTwoPi), t);
        standard = BcdPoint(BcdValCosRad(angle), BcdValSinRad(angle));
    } else if (kind == kGeoConicHyperbola) {
        // The right branch for t in [0, 6], the left one for [-6, 0).
        const BcdValue three = BcdValue::BcdValFromInt(3);
        if (t >= BcdValue()) {
            const BcdValue w = t - three;
            standard = BcdPoint(BcdValCosh(w), BcdValSinh(w));
        } else {
            const BcdValue w = t + three;
            standard = BcdPoint(BcdValNegate(BcdValCosh(w)), BcdValSinh(w));
        }
    } else if (kind == kGeoConicParabola) {
        standard = BcdPoint(t, PlotMul(t, t));
    }
    return ToTransform().MapPoint(standard);
}

BcdValue GeoAffine::ParameterOf(const BcdPoint& p) const {
    const BcdPoint q = ToTransform().Inverse().MapPoint(p);
    if (kind == kGeoConicEllipse) {
        BcdValue t = q.Angle() / PlotVal(kPlotTwoPi);
        const BcdValue one = PlotVal(kPlotOne);
        if (t < BcdValue()) t = t + one;
        if (t > one) t = t - one;
        return t;
    }
    if (kind == kGeoConicHyperbola) {
        const BcdValue three = BcdValue::BcdValFromInt(3);
        BcdValue w = BcdValAsinh(q.y);
        if (w > three) w = three;
        if (w < BcdValNegate(three)) w = BcdValNegate(three);
        return q.x > BcdValue() ? w + three : w - three;
    }
    if (kind == kGeoConicParabola) return q.x;
    return BcdValue();
}

BcdPoint GeoAffine::SnapPoint(const BcdPoint& p) const {
    if (kind == kGeoConicEllipse) {
        const BcdPoint u = Unit(BcdPointSub(p, centre));
        GeoConicMatrix q;
        q.SetUnitCircle();
        ToConicMatrix(q);
        const BcdValue along = PlotMul(PlotMul(q.q[0], u.x), u.x) +
                               PlotMul(PlotMul(q.q[4], u.y), u.y) +
                               PlotMul(PlotMul(q.q[1] * 2, u.x), u.y);
        if (PlotIsTiny(along)) return p;
        const BcdValue atCentre = q.q[8] + PlotMul(q.q[2], centre.x) + PlotMul(q.q[5], centre.y);
        const BcdValue s = PlotDivGuarded(BcdValNegate(atCentre), along);
        // Where the ray from the centre through p meets the ellipse.
        return s > BcdValue() ? Along(centre, BcdValSqrtSafe(s), u) : p;
    }
    if (kind != kGeoConicHyperbola && kind != kGeoConicParabola) return p;
    const GeoMatrix3 t = ToTransform();
    const BcdPoint q = t.Inverse().MapPoint(p);
    if (kind == kGeoConicParabola) return t.MapPoint(BcdPoint(q.x, PlotMul(q.x, q.x)));
    // The standard hyperbola's point at the same height, on p's branch.
    BcdValue x = BcdValSqrtSafe(PlotVal(kPlotOne) + PlotMul(q.y, q.y));
    if (q.x < BcdValue()) x = BcdValNegate(x);
    return t.MapPoint(BcdPoint(x, q.y));
}

MbString GeoAffine::EquationText() const {
    BcdValue v[6];
    ToCoefficients(v[0], v[1], v[2], v[3], v[4], v[5]);
    for (int i = 2; i < 5; ++i) v[i] = v[i] * 2;
    BcdValue l1, l2;
    SemiAxes(l1, l2);
    const BcdValue product = PlotMul(l1, l2);
    const BcdValue m = PlotMul(product, product);
    // Clears the denominators of a frame in standard position.
    if (!PlotIsTiny(m))
        for (BcdValue& c : v) c = PlotMul(c, m);
    static const char* const kNames[6] = {"x^2", "y^2", "x\xEE\x92y", "x", "y", ""};
    MbString text;
    bool first = true;
    for (int i = 0; i < 6; ++i) AppendConicTerm(text, first, v[i], kNames[i]);
    text.AppendCStr("=0");
    return text;
}

}  // namespace tl
