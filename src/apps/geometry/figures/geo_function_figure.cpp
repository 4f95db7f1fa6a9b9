#include "apps/geometry/figures/geo_function_figure.h"

#include "plot/views/plot_curves.h"

namespace tl {

BcdValue GeoExprFunction::Eval(const BcdValue& x) const {
    return BcdValue(expression_.NumericAtNoCode(variable_, x.Real(), 1));
}

GeoFunctionFigure::~GeoFunctionFigure() = default;

void GeoFunctionFigure::SetExpressionText(const MbString& text) {
    SetExpression(ExprRef::ExprRefFromMbString(text, 0));
}

void GeoFunctionFigure::SetExpression(const ExprRef& expression) {
    expression_ = expression;
    const ExprRef x = ExprRef::ExprRefFromString("x", 0);
    SetCurve(new FunctionGraphCurve(new GeoExprFunction(expression_, x)));
}

MbString GeoFunctionFigure::GetExpressionText() const {
    return expression_.ToMbString();
}

}  // namespace tl
