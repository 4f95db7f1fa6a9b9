// Makers of the constant trees the kernel builds over and over. Each returns
// a new tree; integers are one-byte leaves, evaluated and numeric.
#pragma once

#include <cstdint>

#include "algebra/kernel/expr_node.h"

namespace tl {

ExprNode* CasZero();
ExprNode* CasOne();
ExprNode* CasMinusOne();
ExprNode* CasTwo();
ExprNode* CasThree();
ExprNode* CasFive();
ExprNode* CasMinusTwo();
ExprNode* CasTen();
ExprNode* CasOneEighty();

// a/b through CasMakeRational (unreduced, as given).
ExprNode* CasRational(std::int16_t a, std::int16_t b);
// 1/2 and -1/2, numeric and evaluated.
ExprNode* CasHalf();
ExprNode* CasMinusHalf();

// Real leaves 0 and 1E-6.
ExprNode* CasRealZeroNode();
ExprNode* CasRealMicro();

// 0 + 1 i and 0 - 1 i: numeric, not evaluated.
ExprNode* CasImaginaryUnit();
ExprNode* CasMinusImaginaryUnit();

// Pi and e around their decimal values, evaluated and numeric.
ExprNode* CasPi();
ExprNode* CasEuler();
// Numeric products with pi: 1/2 pi, 2 pi and i pi.
ExprNode* CasHalfPi();
ExprNode* CasTwoPi();
ExprNode* CasImaginaryPi();

// Infinity nodes of direction 0 (unsigned), 1 and -1; evaluated and numeric.
ExprNode* CasInfinity();
ExprNode* CasPlusInfinity();
ExprNode* CasMinusInfinity();

}  // namespace tl
