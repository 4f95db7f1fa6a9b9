#include "plot/geo_line_eq.h"

#include "plot/geo_equation_terms.h"
#include "plot/plot_constants.h"

namespace tl {

using detail::GeoAppendTerm;
using detail::GeoNumberText;

GeoLineEq::GeoLineEq() : a(PlotVal(kPlotOne)) {}

GeoLineEq GeoLineEq::FromNormalAndPoint(const BcdPoint& n, const BcdPoint& p) {
    return GeoLineEq(n.x, n.y, BcdValNegate(BcdDot(n, p)));
}

BcdValue GeoLineEq::Component(int i) const {
    switch (i) {
        case 0:
            return a;
        case 1:
            return b;
        case 2:
            return c;
        default:
            return BcdValue();
    }
}

void GeoLineEq::Zero() {
    a = b = c = BcdValue();
}

void GeoLineEq::Negated() {
    *this = Reversed();
}

GeoLineEq GeoLineEq::Reversed() const {
    return GeoLineEq(BcdValNegate(a), BcdValNegate(b), BcdValNegate(c));
}

void GeoLineEq::Normalize() {
    const BcdValue m = Normal().Magnitude();
    if (PlotIsTiny(m)) return;
    const BcdValue inverse = BcdValReciprocal(m);
    c = PlotMul(c, inverse);
    a = PlotMul(a, inverse);
    b = PlotMul(b, inverse);
}

BcdValue GeoLineEq::Norm3() const {
    const BcdValue sum = PlotMul(a, a) + PlotMul(b, b) + PlotMul(c, c);
    return sum > PlotVal(kPlotTiny) ? BcdValSqrtSafe(sum) : BcdValue();
}

int GeoLineEq::DivideByNorm3() {
    const BcdValue n = Norm3();
    if (!(n > PlotVal(kPlotTiny))) return 0;
    const BcdValue inverse = BcdValReciprocal(n);
    a = PlotMul(a, inverse);
    b = PlotMul(b, inverse);
    c = PlotMul(c, inverse);
    return 1;
}

int GeoLineEq::SmallestComponentIndex() const {
    int index = 0;
    BcdValue smallest = BcdValAbs(a);
    for (int i = 1; i < 3; ++i) {
        const BcdValue m = BcdValAbs(Component(i));
        if (m < smallest) {
            smallest = m;
            index = i;
        }
    }
    return index;
}

BcdPoint GeoLineEq::PointNearestOrigin() const {
    return BcdRealTimesPoint(BcdValNegate(c), Normal());
}

GeoLineEq GeoLineEq::UnitPerpendicular() const {
    GeoLineEq axis;
    axis.Zero();
    switch (SmallestComponentIndex()) {
        case 0:
            axis.a = PlotVal(kPlotOne);
            break;
        case 1:
            axis.b = PlotVal(kPlotOne);
            break;
        default:
            axis.c = PlotVal(kPlotOne);
            break;
    }
    GeoLineEq result = GeoLineEqCross(axis, *this);
    result.DivideByNorm3();
    return result;
}

MbString GeoLineEq::ToGeneralText() const {
    MbString text;
    const bool wroteA = GeoAppendTerm(text, a, false, "x");
    GeoAppendTerm(text, b, wroteA, "y");
    GeoAppendTerm(text, c, true, nullptr);
    text.AppendCStr("=0");
    return text;
}

MbString GeoLineEq::ToSlopeText() const {
    if (PlotIsTiny(b)) {
        MbString text("x=");
        text.Append(GeoNumberText(PlotDivGuarded(BcdValNegate(c), a)));
        return text;
    }
    MbString text("y=");
    const BcdValue m = PlotDivGuarded(BcdValNegate(a), b);
    const BcdValue k = PlotDivGuarded(BcdValNegate(c), b);
    if (PlotIsTiny(m)) {
        text.Append(GeoNumberText(k));
        return text;
    }
    if (PlotIsTiny(m + 1)) {
        text.AppendCStr("-");
    } else if (!PlotIsTiny(m - 1)) {
        text.Append(GeoNumberText(m));
        text.Append(MbString::FromChar(kPlotTimesChar));
    }
    text.AppendCStr("x");
    if (!PlotIsTiny(k)) {
        int negative = 0;
        const MbString number = k.BcdValToMbStringUnsigned(negative, 4);
        text.AppendCStr(negative != 0 ? "-" : "+");
        text.Append(number);
    }
    return text;
}

GeoLineEq GeoLineEqCross(const GeoLineEq& u, const GeoLineEq& v) {
    return GeoLineEq(PlotMul(u.b, v.c) - PlotMul(u.c, v.b), PlotMul(u.c, v.a) - PlotMul(u.a, v.c),
                     PlotMul(u.a, v.b) - PlotMul(u.b, v.a));
}

BcdValue GeoLineValueAt(const BcdPoint& p, const GeoLineEq& line) {
    return PlotMul(line.a, p.x) + PlotMul(line.b, p.y) + line.c;
}

}  // namespace tl
