// Matrix norms and the list statistics variance and stdDev.
#pragma once

#include "algebra/kernel/expr_node.h"

namespace tl {

// The Frobenius norm of a matrix or bare row (consumed): the square root of
// the sum of abs(x)^2 over its elements; error 43 for any other node.
ExprNode* CasNormFrobenius(ExprNode* m);

ExprNode* CasFnNorm(ExprNode* node);
ExprNode* CasFnColNorm(ExprNode* node);
ExprNode* CasFnRowNorm(ExprNode* node);
ExprNode* CasFnVariance(ExprNode* node);
ExprNode* CasFnStdDev(ExprNode* node);

}  // namespace tl
