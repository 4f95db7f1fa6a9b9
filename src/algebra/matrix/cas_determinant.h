// The determinant: closed forms up to size 3, expansion by the first column
// to size 5, fraction-free elimination beyond. The core also serves the
// kernel's matrix arithmetic, the inverse and the eigenvalue code.
#pragma once

#include "algebra/kernel/expr_node.h"

namespace tl {

// Handler of det (code 130).
ExprNode* CasFnDet(ExprNode* node);
// The determinant of a square matrix (consumed).
ExprNode* CasMatDeterminant(ExprNode* m);
// The kernel's det service: the expanded determinant (m consumed).
ExprNode* CasMatDetService(ExprNode* m);
// Fraction-free elimination of m (consumed) whose last column is a constant
// column. *sign flips at each row exchange. With stop set, a column without
// a pivot ends the work with *singular set; without it, columns are exchanged
// to find one and put back in order at the end.
ExprNode* CasMatBareiss(ExprNode* m, int rows, int cols, int* singular, int* sign, int tolerance,
                        int stop);

}  // namespace tl
