// eigVl and eigVc: eigenvalues as a descending list of decimals, and unit
// eigenvectors as the columns of a matrix.
#pragma once

#include "algebra/kernel/expr_node.h"

namespace tl {

ExprNode* CasFnEigVl(ExprNode* node);
ExprNode* CasFnEigVc(ExprNode* node);

// The eigenvalues of the n x n matrix m (kept): a list, or an error node.
ExprNode* CasEigenValues(const ExprNode* m, int n);

// The roots (equations x = value, kept) each repeated as often as the
// successive derivatives of p (kept) in x vanish there, within 1E-10, 1E-18
// or 1E-6 for choice 1, 2 or 3. A new list.
ExprNode* CasRootsWithMultiplicity(const ExprNode* roots, const ExprNode* p, const ExprNode* x, int choice);

// Column j holds a null-space vector of lambda_j*I - m, lambda_j the j-th
// listed value; a value repeated takes the next free component. Of unit
// length unless keep is set. m and values kept.
ExprNode* CasEigenVectorMatrix(const ExprNode* m, const ExprNode* values, int keep);
// The kernel's eigenvector service: as above, normalised when asked; m and
// the list consumed.
ExprNode* CasEigenVectorsService(ExprNode* m, ExprNode* values, int normalized);

}  // namespace tl
