// propFrac: a rational as its integer part plus a proper fraction, kept in
// that form for display.
#pragma once

#include <cstdint>

#include "algebra/kernel/expr_node.h"

namespace tl {

inline constexpr std::uint8_t kExprPropFrac = 191;

ExprNode* CasFnPropFrac(ExprNode* node);

// An expression with names: a product whose denominator holds a name is
// written as quotient plus remainder over that denominator (the numerator
// divided by it as polynomials in its first variable); a sum term by term;
// anything else as it is. Consumes expr.
ExprNode* CasPropFracCollect(ExprNode* expr);

}  // namespace tl
