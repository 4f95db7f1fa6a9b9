// Numeric limits and derivatives of real functions. A derivative is the limit
// of the difference quotient at the point; since the quotient has no value
// there, the limit is approached from each side with halving steps and the
// values are extrapolated to step zero with a polynomial series.
#pragma once

#include <cstdint>

#include "numbers/bcd_value.h"
#include "plot/real_function.h"

namespace tl {

// (F(t) - F(t0)) / (t - t0); F is not owned, F(t0) is evaluated once.
class SecantFunction : public RealFunction {
public:
    SecantFunction(const RealFunction& f, const BcdValue& t0);

    BcdValue Eval(const BcdValue& t) const override;
    RealFunction* Clone() const override { return new SecantFunction(f_, t0_); }

private:
    const RealFunction& f_;
    BcdValue t0_;
    BcdValue ft0_;
};

// The limit of F at t0 from below (side -1), from above (+1) or from both
// sides (0). F is not owned.
struct LimitEvaluator {
    // Status codes.
    static constexpr int kConverged = 2;
    static constexpr int kNotConverged = 1;

    // F(t0) when that is finite; otherwise the one-sided limit, or both
    // one-sided limits when they agree: two infinities of one sign give that
    // infinity, two finite limits that agree within their accuracy their
    // mean. Anything else (an unsettled side, limits of different kinds, or
    // two finite limits that differ) is Undefined with kNotConverged.
    BcdValue Value(int* status = nullptr) const;
    // The limit from side `side` (-1 or +1): kConverged once the extrapolated
    // values settle within 1e-5; kNotConverged, with the value reached, when
    // a value is not finite or nine halvings do not settle it.
    BcdValue OneSided(int side, int& status) const;

    const RealFunction& f;
    BcdValue t0;
    int side = 0;
};

// The n-th derivative of F (n at least 1; F is not owned).
class DerivativeFunction : public RealFunction {
public:
    DerivativeFunction(const RealFunction& f, std::int32_t order) : f_(f), order_(order) {}

    // The two-sided limit of the quotient of F (of the (n-1)-th derivative
    // for n > 1) at t; Undefined when it has none.
    BcdValue Eval(const BcdValue& t) const override;
    RealFunction* Clone() const override { return new DerivativeFunction(f_, order_); }

    std::int32_t Order() const { return order_; }
    const RealFunction& Function() const { return f_; }

private:
    const RealFunction& f_;
    std::int32_t order_;
};

}  // namespace tl
