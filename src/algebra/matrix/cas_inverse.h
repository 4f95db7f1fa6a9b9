// The inverse that the kernel's matrix arithmetic uses: cofactors for small
// or symbolic matrices, Gauss-Jordan elimination for numeric ones.
#pragma once

#include "algebra/kernel/expr_node.h"

namespace tl {

// The inverse of a square matrix (consumed), or the Undefined node when it
// is singular.
ExprNode* CasMatInverse(ExprNode* m);
// The kernel's inverse service: as CasMatInverse, a singular matrix giving
// the Undefined result (error value 201) that the arithmetic passes on.
ExprNode* CasMatInverseService(ExprNode* m);
// Gauss-Jordan with partial pivoting on the n x n matrix m, in place; the
// determinant is returned, and m holds the inverse when it is not zero.
ExprNode* CasMatInvertInPlace(ExprNode* m, int n);

}  // namespace tl
