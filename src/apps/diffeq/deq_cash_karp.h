// The coefficients of the embedded Runge-Kutta pair of orders 5 and 4 that the
// DiffEq solver steps with, as decimal reals.
#pragma once

#include "numbers/bcd_value.h"

namespace tl {

struct DeqCashKarp {
    BcdValue c2, c3, c4, c5, c6;
    BcdValue b21;
    BcdValue b31, b32;
    BcdValue b41, b42, b43;
    BcdValue b51, b52, b53, b54;
    BcdValue b61, b62, b63, b64, b65;
    BcdValue w1, w3, w4, w6;
    BcdValue e1, e3, e4, e5, e6;
};

// Built once, on first use, from the stored decimal texts; each real keeps up
// to 19 significant digits.
const DeqCashKarp& DeqCashKarpTable();

// A plain decimal text ("-0.0415943287037037037", at most 19 significant
// digits) as a real that keeps all of them; false for a malformed text.
bool DeqRealFromDigits(const char* text, BcdValue& out);

}  // namespace tl
