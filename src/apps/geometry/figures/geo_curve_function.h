// GeoCurveFunction: y = f(v) of a function-graph curve, evaluated by the
// algebra under the Geometry angle unit. Made once per curve object from the
// expression's tree, optionally simplified once.
#pragma once

#include <cstdint>

#include "algebra/text/expr_ref.h"
#include "numbers/bcd_value.h"
#include "plot/real_function.h"

namespace tl {

class GeoCurveFunction : public RealFunction {
public:
    GeoCurveFunction(const ExprRef& expression, const ExprRef& variable, bool simplify,
                     bool undefined);
    // The copy never simplifies again.
    GeoCurveFunction(const GeoCurveFunction& other) = default;
    GeoCurveFunction& operator=(const GeoCurveFunction&) = delete;

    // x at t is t itself; y at t is Evaluate.
    BcdValue Eval2(const BcdValue& a, const BcdValue& b) const override {
        (void)b;
        return a;
    }
    BcdValue Eval(const BcdValue& t) const override { return Evaluate(t); }
    RealFunction* Clone() const override;

    // The expression with v bound to t, numerically; Undefined when the
    // object is unusable or the algebra fails.
    BcdValue Evaluate(const BcdValue& t) const;

    // No usable tree, or a tree holding a node of kind 35.
    static bool IsUnusable(const ExprRef& expression);

    const ExprRef& Expression() const { return expression_; }
    const ExprRef& Entered() const { return entered_; }
    bool AlwaysUndefined() const { return undefined_ != 0; }

private:
    void Simplify();

    // Evaluating needs the handle's own state.
    mutable ExprRefDual expression_;
    ExprRef entered_;
    mutable ExprRef variable_;
    std::int32_t undefined_ = 0;
};

}  // namespace tl
