// The primitives every matrix routine rests on. A matrix is a node of kind
// 129 whose arguments are its rows, each of kind 129 holding the elements;
// positions are 1-based (CasCopyArg alone counts from 0). Each routine says
// whether it consumes its matrix or keeps it; bounds are the caller's duty
// unless an error is named.
#pragma once

#include "algebra/kernel/expr_node.h"

namespace tl {

// A node of kind 129 whose first argument is of kind 129 too.
int CasIsMatrix(const ExprNode* node);
int CasMatRows(const ExprNode* m);
int CasMatCols(const ExprNode* m);
// An empty node of kind 129, to which rows or elements are appended.
ExprNode* CasNewMatrixNode();

// A copy of element (r, c); m kept.
ExprNode* CasMatGetElement(const ExprNode* m, int r, int c);
// Element (r, c) replaced by x (the old one freed); returns m.
ExprNode* CasMatSetElement(ExprNode* m, ExprNode* x, int r, int c);
// A copy of argument n (0-based); node kept.
ExprNode* CasCopyArg(const ExprNode* node, int n);

// Columns 1..c-1 (rows 1..r-1); m consumed. Fewer than c columns (rows)
// gives m back unchanged; c < 2 (r < 2) the error node 16.
ExprNode* CasMatKeepColumnsBefore(ExprNode* m, int c);
ExprNode* CasMatKeepRowsBefore(ExprNode* m, int r);
// A new matrix with rows a < b exchanged; m consumed.
ExprNode* CasMatSwapRows(ExprNode* m, int a, int b);
// Rows a and b exchanged element by element over positions 1..rows (square
// matrices); columns a and b exchanged in every row. Both in place.
ExprNode* CasMatSwapRowsInPlace(ExprNode* m, int a, int b);
ExprNode* CasMatSwapColumns(ExprNode* m, int a, int b);
// The transpose; m consumed.
ExprNode* CasMatTranspose(ExprNode* m);
// n x n with copies of x on the diagonal, integer 0 elsewhere; x consumed.
ExprNode* CasMatScalar(ExprNode* x, int n);
// Copies; m kept.
ExprNode* CasMatMinor(const ExprNode* m, int r, int c);
ExprNode* CasMatDropFirst(const ExprNode* m, int which);  // which 1: row 1, else column 1
ExprNode* CasMatRowCopy(const ExprNode* m, int r);        // a bare row
ExprNode* CasMatColumnAsRow(const ExprNode* m, int c);    // a one-row matrix
// The list of column c; c outside 1..columns gives the error node 16.
ExprNode* CasMatColumnToList(const ExprNode* m, int c);
// Rows r1..r2 and columns c1..c2; m consumed. Bounds outside the matrix or
// reversed give the error node 16.
ExprNode* CasMatSubmatrix(ExprNode* m, int r1, int r2, int c1, int c2);
// target(r+i-1, c+j-1) = source(i, j); source consumed, target changed.
ExprNode* CasMatPlace(ExprNode* source, ExprNode* target, int r, int c);
// Integer 0 put before (after) the elements of every row, in place.
ExprNode* CasMatPrependZeroColumn(ExprNode* m);
ExprNode* CasMatAppendZeroColumn(ExprNode* m);

// Infinity, Undefined or an error node somewhere in the tree.
int CasTreeHasSpecial(const ExprNode* tree);
int CasMatHasSpecial(const ExprNode* m);
// A decimal real, or a complex number whose first part is one; pi and e are
// not entered.
int CasTreeHasDecimal(const ExprNode* tree);
int CasMatHasDecimal(const ExprNode* m);
int CasArgsHaveDecimal(const ExprNode* node);

}  // namespace tl
