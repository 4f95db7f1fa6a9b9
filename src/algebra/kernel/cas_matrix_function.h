// Functions of square matrices and non-integer powers through a diagonal
// form: directly for a diagonal matrix, otherwise as V D V^-1 with the
// eigenvalues and eigenvectors the matrix library supplies. Until that
// library is there, whatever needs it leaves its node unevaluated.
#pragma once

#include "algebra/kernel/expr_node.h"

namespace tl {

// f(M) for a function node whose first argument is a matrix; consumes the
// node. A matrix without rows gives the error node 43, one that is not
// square 9, one that is not a numeric constant or holds a special function
// 16; a matrix that cannot be diagonalised through its eigenvectors 201.
ExprNode* CasMatrixFunction(ExprNode* node);

// The value an element d of the diagonal form turns into: a new tree
// (evaluated or dispatched) made from d, which is taken over, and the
// caller's context, which stays the caller's.
using CasDiagonalMap = ExprNode* (*)(ExprNode* d, const ExprNode* context);

// D with every diagonal element mapped, multiplied by the identity on both
// sides, dispatched and approximated. D (a square matrix) is taken over.
ExprNode* CasMapDiagonal(ExprNode* d, CasDiagonalMap map, const ExprNode* context);
// V times the diagonal matrix of the mapped eigenvalues of m times V^-1,
// each product dispatched; m stays the caller's. An eigenvalue result that is
// an error node is the result when errorAsResult is set; other failures give
// the error node 201. Null when the matrix library is not there to supply
// eigenvalues, eigenvectors, a determinant or an inverse.
ExprNode* CasMapThroughEigenvectors(const ExprNode* m, CasDiagonalMap map, const ExprNode* context,
                                    bool errorAsResult);

}  // namespace tl
