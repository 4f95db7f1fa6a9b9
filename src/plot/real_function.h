// RealFunction: a real function of one real argument. Curves reach their
// coordinate functions through it, and the numeric searches reach the curves.
#pragma once

#include "numbers/bcd_value.h"
#include "plot/real_range.h"

namespace tl {

class RealFunction {
public:
    RealFunction() = default;
    virtual ~RealFunction() = default;
    RealFunction(const RealFunction&) = default;
    RealFunction& operator=(const RealFunction&) = default;

    // Takes two reals and gives the first back.
    virtual BcdValue Eval2(const BcdValue& a, const BcdValue& b) const {
        (void)b;
        return a;
    }
    // f(x); outside the function's domain a value that is not finite
    // (Undefined as a rule).
    virtual BcdValue Eval(const BcdValue& x) const = 0;
    // A new copy, owned by the caller.
    virtual RealFunction* Clone() const = 0;

    // (min, max) of the finite values at lo, lo + step, ... up to hi (and
    // hi itself when hi - lo is a multiple of the step); a step below 1e-10
    // in size becomes 1/40 of the interval. (0, 0) without a finite value.
    RealRange SampledRange(const BcdValue& lo, const BcdValue& hi, const BcdValue& step) const;
    // The part of [lo, hi] where the function has values (infinities count),
    // its edges found to within the tolerance. A function with no value at
    // either end is looked for at 19 inner points; with none found, the
    // answer is an interval about the last point tried.
    RealRange DefinedPart(const BcdValue& lo, const BcdValue& hi, const BcdValue& xTolerance) const;
};

}  // namespace tl
