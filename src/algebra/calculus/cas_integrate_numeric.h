// Definite integrals computed numerically: with a tolerance, and as the
// fallback of every definite integral the symbolic path leaves. The range is
// split where the integrand jumps, and each piece goes to the matrix
// library's numeric integrator through the kernel's services.
#pragma once

#include "algebra/kernel/expr_node.h"

namespace tl {

// node: (integrand, x, lower, upper, tolerance); consumed. A value, an
// error node, or node itself when it cannot be integrated numerically.
ExprNode* CasIntegrateDefiniteNumeric(ExprNode* node);
// The points strictly inside the range where the integrand jumps (null for
// none); *stop 1 when a delta or financial singularity lies inside.
ExprNode* CasNumericSingularities(const ExprNode* node, int* stop);
// One piece: a value, an error node, or node itself (unevaluated). Consumed.
ExprNode* CasIntegrateNumeric(ExprNode* node);

}  // namespace tl
