// Whether an expression may take non-real values, decided from its shape
// without solving anything; 1 means "may", 0 "known to be real" as far as
// these rules see.
#pragma once

#include "algebra/kernel/expr_node.h"

namespace tl {

// The whole tree: its own rules first, then its arguments, then the node.
int CasMayBeComplex(const ExprNode* x);
// One node, not its arguments: a complex value, a power of a negative
// number to a rational exponent, a logarithm of a negative value, an inverse
// function outside its real domain.
int CasNodeMayBeComplex(const ExprNode* node);
// In Assistant mode only: the evaluation of a copy of x is the unsigned
// infinity.
int CasIsInfiniteInAssistant(const ExprNode* x);
// A numeric node whose approximation is a decimal real.
int CasApproximatesToReal(const ExprNode* node);

}  // namespace tl
