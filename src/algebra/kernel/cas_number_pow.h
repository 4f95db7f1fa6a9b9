// Integer powers of numbers: exact for integers and fractions while the
// result stays in the big-integer range, decimal beyond it (and always during
// an application call, which wants decimal values). Operands are consumed.
#pragma once

#include <cstdint>

#include "algebra/kernel/expr_node.h"
#include "numbers/bcd_types.h"

namespace tl {

// n^k for integers; a negative k gives the reciprocal. Beyond the range the
// power is decimal, with a negative k folded into the decimal exponent.
ExprNode* CasIntegerPowInteger(ExprNode* n, ExprNode* k);
// n^k for a byte k: k = 0 gives 1 (whatever n is), k = 1 gives n.
ExprNode* CasIntegerPowByte(ExprNode* n, std::uint8_t k);
// (a/b)^k for a fraction and an integer.
ExprNode* CasRationalPowInteger(ExprNode* r, ExprNode* k);
// x^k for a real or complex x and an integer k, by repeated squaring with the
// number arithmetic; k = 0 gives 1.
ExprNode* CasNumberPowInteger(ExprNode* x, ExprNode* k);

// x^y for decimal reals: |x|^y by the engine (a bad status gives the error
// node of its code), negated for a negative x and an odd integer y. A negative
// x with a y that is not an integer has no real power: the power node of the
// two is kept.
ExprNode* CasRealPowSigned(BcdReal x, BcdReal y);
// x^n by repeated squaring; n = 0 gives 1. A failing multiplication ends with
// an infinity: minus infinity for a negative x and an odd n, else plus.
BcdReal CasRealPowByte(BcdReal x, std::uint8_t n);

}  // namespace tl
