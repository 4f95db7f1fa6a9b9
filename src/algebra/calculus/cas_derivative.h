// Symbolic differentiation: the sum, product, power and chain rules over
// the elementary functions, the derivatives of derivatives, integrals,
// with-conditions and calls of user functions, and a reduced differentiator
// for polynomial work.
#pragma once

#include "algebra/kernel/expr_node.h"

namespace tl {

// d expr / d var. Consumes expr, borrows var; the result is a new tree. What
// has no rule comes back as the unevaluated diff node (marked evaluated);
// error nodes pass through unchanged.
ExprNode* CasDerivative(ExprNode* expr, const ExprNode* var);
// For polynomial work: sums, products and powers by their rules, var gives
// 1, every other node 0. Consumes expr.
ExprNode* CasPolyDerivative(ExprNode* expr, const ExprNode* var);
// CasPolyDerivative applied n times.
ExprNode* CasPolyDerivativeN(ExprNode* expr, const ExprNode* var, int n);
// The outer derivative of a diff node d in var: an order added when d is
// taken in var, 0 when d does not depend on var, else unevaluated. Consumes d.
ExprNode* CasDiffOfDiff(ExprNode* d, const ExprNode* var);

}  // namespace tl
