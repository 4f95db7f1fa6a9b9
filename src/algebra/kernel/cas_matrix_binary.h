// Sums, products and powers with matrix operands, and two-argument functions
// applied element by element. The sum, product and power handlers and the
// first steps of two-argument handlers come here when an operand is a matrix.
#pragma once

#include "algebra/kernel/expr_node.h"

namespace tl {

// f(A, B) with at least one matrix operand (k is the matrix kind, 129);
// consumes the node. The error nodes: 43 for a matrix plus a scalar, a
// matrix power of a matrix, a matrix without rows and other operations with
// a scalar on the left; 9 for shapes that do not fit; 16 for non-integer
// powers of non-numeric matrices; 201 for a 0th power of a singular matrix
// or a matrix that cannot be diagonalised. An integer exponent of magnitude
// 32768 or more raises 4. What needs the matrix library (determinants,
// inverses, eigenvalues) leaves the node unevaluated until it is there.
ExprNode* CasMatrixBinary(ExprNode* node, int k);
// The n-argument form for sums, products and powers: the matrices are
// combined first, in order, and the other arguments, dispatched, last.
ExprNode* CasMapNaryOverMatrices(ExprNode* node, int k);

}  // namespace tl
