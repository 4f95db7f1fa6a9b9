// Decimal reals read as exact numbers: 0.5 is 1/2, 0.333333333333333 is 1/3,
// 1.5E20 is an integer. A short fraction found by the number engine's
// best-fraction search wins; otherwise the stored digits are taken exactly.
#pragma once

#include <cstdint>

#include "algebra/kernel/expr_node.h"
#include "numbers/bcd_types.h"

namespace tl {

// The integer of x's significant digits (up to the last nonzero one), without
// the sign, and their count in *count; a zero real gives 0 and a count of 0.
ExprNode* CasRealMantissaToInteger(const BcdReal& x, int* count);
// The exact value of x's digits (sign included): an integer or a fraction
// with a power-of-ten denominator. An infinity or an exponent of +-999 gives
// the error node 15.
ExprNode* CasRealToExactDecimal(const BcdReal& x);
// The exact value, preferring the best fraction of 15 significant digits.
ExprNode* CasRealToExactFraction(const BcdReal& x);
// A real node (consumed) as an exact number; the sign is handled apart.
ExprNode* CasRealNodeToExact(ExprNode* node);
// Every real of the tree made exact; pi, e and finCalc nodes are kept. The
// tree is not evaluated again.
ExprNode* CasRealsToExact(ExprNode* tree);
// The same, entering only products, sums and powers.
ExprNode* CasRealsToExactInTerms(ExprNode* tree);
// Handler of toFrac (code 203): its argument, evaluated, with every real exact.
ExprNode* CasFnToFrac(ExprNode* node);
int CasIntSign(std::int32_t n);

}  // namespace tl
