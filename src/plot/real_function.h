// RealFunction: a real function of one real argument. Curves reach their
// coordinate functions through it, and the numeric searches reach the curves.
#pragma once

#include "numbers/bcd_value.h"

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
};

}  // namespace tl
