// Two small steps of building products factor by factor, shared by the
// numerator-denominator split and the factoring commands.
#pragma once

#include "algebra/kernel/expr_node.h"

namespace tl {

// x looks negative: a number by its sign; a complex number by its real part,
// or its imaginary part when the real part is 0; a product by its first
// factor; a sum by its last term; anything else does not. Not consumed.
bool CasLeadSignNegative(const ExprNode* x);

// Appends f to the node being built (a product or list), taking it over; a
// null f does nothing, and the integer 1 is dropped once the node holds more
// than one argument.
void CasAppendFactor(ExprNode* f, ExprNode* list);

}  // namespace tl
