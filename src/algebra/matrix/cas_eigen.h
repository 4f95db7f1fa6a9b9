// eigVl and eigVc: eigenvalues as a descending list of decimals, and unit
// eigenvectors as the columns of a matrix.
#pragma once

#include "algebra/kernel/expr_node.h"

namespace tl {

ExprNode* CasFnEigVl(ExprNode* node);
ExprNode* CasFnEigVc(ExprNode* node);

// The eigenvalues of the n x n matrix m (kept): a list, or an error node.
ExprNode* CasEigenValues(const ExprNode* m, int n);

}  // namespace tl
