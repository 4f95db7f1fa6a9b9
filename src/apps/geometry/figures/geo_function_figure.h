// GeoFunctionFigure: the figure of a function graph y = f(x). It holds the
// expression and the curve object that evaluates it; the charts derive their
// trend and user-function figures from it.
#pragma once

#include <memory>

#include "algebra/text/expr_ref.h"
#include "apps/geometry/figures/geo_figure.h"
#include "plot/real_function.h"
#include "plot/views/plot_axes.h"

namespace tl {

// The one-variable evaluator of an expression curve: the expression at a
// value of its variable.
class GeoExprFunction : public RealFunction {
public:
    GeoExprFunction(const ExprRef& expression, const ExprRef& variable)
        : expression_(expression), variable_(variable) {}

    BcdValue Eval(const BcdValue& x) const override;
    RealFunction* Clone() const override { return new GeoExprFunction(*this); }
    const ExprRef& Expression() const { return expression_; }

private:
    // Evaluation keeps numeric state in the handle.
    mutable ExprRef expression_;
    ExprRef variable_;
};

class GeoFunctionFigure : public GeoFigure {
public:
    GeoFunctionFigure() = default;
    explicit GeoFunctionFigure(const MbString& text) { SetExpressionText(text); }
    ~GeoFunctionFigure() override;

    int TypeCode() const override { return 17; }
    int ShapeClass() const override { return 13; }
    // The expression's text.
    void GetName(MbString& out) const override { out = GetExpressionText(); }

    // Parses the text and takes it as the expression.
    void SetExpressionText(const MbString& text);
    // A new expression curve on the expression in x replaces the curve.
    void SetExpression(const ExprRef& expression);
    MbString GetExpressionText() const;
    const ExprRef& Expression() const { return expression_; }
    // The expression parsed to a tree that is no error node.
    bool HasValidExpression() const { return expression_.IsValid(); }

    // Takes the curve over; the old one is deleted.
    void SetCurve(PlotAxes* curve) { curve_.reset(curve); }
    PlotAxes* Curve() const { return curve_.get(); }

private:
    ExprRef expression_;
    std::unique_ptr<PlotAxes> curve_;
};

}  // namespace tl
