// GeoPolarFigure (code 19): the polar graph r = f(theta) over a range of
// theta. Its curve holds f with theta under Geometry's internal name.
#pragma once

#include "algebra/text/expr_ref.h"
#include "apps/geometry/figures/geo_curve_figure.h"
#include "apps/geometry/figures/geo_curve_function.h"
#include "apps/geometry/figures/geo_type_codes.h"

namespace tl {

struct ExprNode;

class GeoPolarFigure : public GeoCurveFigure {
public:
    GeoPolarFigure() = default;
    GeoPolarFigure(const MbString& text, const BcdValue& lo, const BcdValue& hi);
    // f from a tree in theta (borrowed).
    GeoPolarFigure(const ExprNode* tree, const BcdValue& lo, const BcdValue& hi);

    int TypeCode() const override { return GeoType::kPolar; }
    // The base record, the expression's text, then the range's two reals.
    void Write(DataOutStream& out) override;
    void Read(DataInStream& in) override;
    void GetName(MbString& out) const override { out = GetExpressionText(); }
    bool SameValueAs(const GeoFigure* figure) const override;
    // Takes the other's expression and keeps its own range.
    void CopyValueFrom(const GeoFigure* figure) override;
    GeoFigure* AsShape() override { return this; }
    GeoCurveFigure* NewSameType() const override { return new GeoPolarFigure; }
    bool HasValidExpression() const override;

    void SetExpression(const ExprRef& expression, const BcdValue& lo, const BcdValue& hi);
    void SetExpression(const MbString& text, const BcdValue& lo, const BcdValue& hi);
    // The new expression over the current range.
    void SetExpressionText(const MbString& text);
    MbString GetExpressionText() const;
    ExprRef Expression() const;
    const GeoCurveFunction* Evaluator() const;
};

}  // namespace tl
