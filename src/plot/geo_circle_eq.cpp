#include "plot/geo_circle_eq.h"

#include "plot/geo_equation_terms.h"
#include "plot/plot_constants.h"

namespace tl {

GeoCircleEq::GeoCircleEq() : r(PlotVal(kPlotOne)) {}

MbString GeoCircleEq::EquationText() const {
    MbString text("x^2+y^2");
    detail::GeoAppendTerm(text, PlotMul(BcdValue::BcdValFromInt(-2), cx), true, "x");
    detail::GeoAppendTerm(text, PlotMul(BcdValue::BcdValFromInt(-2), cy), true, "y");
    detail::GeoAppendTerm(text, PowerTriple().c, true, nullptr);
    text.AppendCStr("=0");
    return text;
}

GeoLineEq GeoCircleEq::PowerTriple() const {
    return GeoLineEq(cx, cy, PlotMul(cx, cx) + PlotMul(cy, cy) - PlotMul(r, r));
}

}  // namespace tl
