#include "apps/geometry/figures/geo_polar_figure.h"

#include "apps/geometry/figures/geo_function_figure.h"
#include "apps/geometry/figures/geo_internal_names.h"
#include "base/data_in_stream.h"
#include "base/data_out_stream.h"
#include "plot/views/plot_curves.h"

namespace tl {

GeoPolarFigure::GeoPolarFigure(const MbString& text, const BcdValue& lo, const BcdValue& hi) {
    SetExpression(text, lo, hi);
}

GeoPolarFigure::GeoPolarFigure(const ExprNode* tree, const BcdValue& lo, const BcdValue& hi) {
    SetExpression(ExprRef::ExprRefFromTree(tree), lo, hi);
}

void GeoPolarFigure::SetExpression(const ExprRef& expression, const BcdValue& lo,
                                   const BcdValue& hi) {
    const ExprRef internal = GeoExprToInternal(expression);
    const ExprRef theta = GeoInternalVariable(kGeoInternalTheta);
    SetCurve(new PolarCurve(new GeoCurveFunction(internal, theta, true, false), lo, hi));
}

void GeoPolarFigure::SetExpression(const MbString& text, const BcdValue& lo, const BcdValue& hi) {
    SetExpression(ExprRef::ExprRefFromMbString(text, 0), lo, hi);
}

void GeoPolarFigure::SetExpressionText(const MbString& text) {
    const RealRange range = ParameterRange();
    SetExpression(text, range.lo, range.hi);
}

const GeoCurveFunction* GeoPolarFigure::Evaluator() const {
    const auto* curve = dynamic_cast<const PolarCurve*>(Curve());
    return curve != nullptr ? dynamic_cast<const GeoCurveFunction*>(curve->REvaluator()) : nullptr;
}

ExprRef GeoPolarFigure::Expression() const {
    const GeoCurveFunction* f = Evaluator();
    return f != nullptr ? f->Entered() : ExprRef();
}

MbString GeoPolarFigure::GetExpressionText() const {
    return GeoExprUserText(Expression());
}

bool GeoPolarFigure::HasValidExpression() const {
    return GeoEvaluatorIsValid(Evaluator());
}

void GeoPolarFigure::Write(DataOutStream& out) {
    GeoFigure::Write(out);
    if (out.HasError()) return;
    Expression().ToMbString().WriteTo(out);
    const RealRange range = ParameterRange();
    range.lo.WriteTo(out);
    range.hi.WriteTo(out);
}

void GeoPolarFigure::Read(DataInStream& in) {
    GeoFigure::Read(in);
    if (in.HasError()) return;
    MbString text;
    if (text.ReadFrom(in) != 0) return;
    BcdValue lo;
    BcdValue hi;
    lo.ReadFrom(in);
    hi.ReadFrom(in);
    if (in.HasError()) return;
    SetExpression(text, lo, hi);
}

bool GeoPolarFigure::SameValueAs(const GeoFigure* figure) const {
    const auto* other = dynamic_cast<const GeoPolarFigure*>(figure);
    return other != nullptr && GeoSameExpression(Evaluator(), other->Evaluator());
}

void GeoPolarFigure::CopyValueFrom(const GeoFigure* figure) {
    const auto* other = dynamic_cast<const GeoPolarFigure*>(figure);
    if (other == nullptr || other == this || other->Evaluator() == nullptr) return;
    const RealRange range = ParameterRange();
    SetExpression(other->Expression(), range.lo, range.hi);
}

}  // namespace tl
