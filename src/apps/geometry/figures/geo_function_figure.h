// GeoFunctionFigure (code 17): the graph of y = f(x). Its curve is a function
// graph whose evaluator holds f with x under Geometry's internal name; the
// stored text keeps the internal names, the name shown uses x. The charts
// derive their trend and user-function figures from it.
#pragma once

#include "algebra/text/expr_ref.h"
#include "apps/geometry/figures/geo_curve_figure.h"
#include "apps/geometry/figures/geo_curve_function.h"
#include "apps/geometry/figures/geo_type_codes.h"

namespace tl {

struct ExprNode;

class GeoFunctionFigure : public GeoCurveFigure {
public:
    GeoFunctionFigure() = default;
    // f from a tree in x (borrowed).
    explicit GeoFunctionFigure(const ExprNode* tree);
    explicit GeoFunctionFigure(const MbString& text) { SetExpressionText(text); }
    ~GeoFunctionFigure() override;

    int TypeCode() const override { return GeoType::kFunction; }
    // The base record, then the expression's text.
    void Write(DataOutStream& out) override;
    void Read(DataInStream& in) override;
    // The expression's text in x.
    void GetName(MbString& out) const override { out = GetExpressionText(); }
    // Never a box: the graph runs across the whole view.
    bool GetBoundingBox(ViewBox& out, int flag) const override;
    bool SameValueAs(const GeoFigure* figure) const override;
    void CopyValueFrom(const GeoFigure* figure) override;
    GeoFigure* AsShape() override { return this; }
    GeoCurveFigure* NewSameType() const override { return new GeoFunctionFigure; }
    bool HasValidExpression() const override;
    // f(x) becomes f(x - dx) + dy; a failed substitution keeps the curve.
    void TranslateBy(const BcdValue& dx, const BcdValue& dy) override;

    // Parses the text and takes it as the expression.
    void SetExpressionText(const MbString& text);
    // A new function-graph curve on the expression (x renamed) replaces the
    // curve; the old one stays only as the undo copy.
    void SetExpression(const ExprRef& expression);
    // The text of f with x in place of its internal name.
    MbString GetExpressionText() const;
    // What a measurement of the figure shows: its expression, or what a
    // figure made elsewhere keeps as its formula.
    virtual MbString MeasuredFormulaText() const { return GetExpressionText(); }
    // f as given, with the internal names; empty without a curve.
    ExprRef Expression() const;
    // The curve's evaluator; null without a curve.
    const GeoCurveFunction* Evaluator() const;
};

// True when the evaluator's prepared expression holds no complex number, no
// imaginary unit, and no infinity unless the financial node comes with it.
bool GeoEvaluatorIsValid(const GeoCurveFunction* evaluator);
// The evaluators' entered expressions compare equal.
bool GeoSameExpression(const GeoCurveFunction* a, const GeoCurveFunction* b);
// a - b, the subtraction node evaluated.
ExprRef GeoSubtract(const ExprRef& a, const ExprRef& b);

}  // namespace tl
