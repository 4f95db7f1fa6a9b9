// Matrices as the kernel holds them: a node of kind 129 whose arguments are
// its rows, each a node of kind 129 whose arguments are the elements. These
// are the kernel's own readers of that shape and the few matrices the matrix
// arithmetic builds; nothing here evaluates unless it says so.
#pragma once

#include "algebra/kernel/expr_node.h"

namespace tl {

inline constexpr int kExprDiag = 147;
inline constexpr int kExprEigVl = 160;

// Rows of a matrix node (0 for anything else), and the length of its first row.
int CasMatrixRowCount(const ExprNode* m);
int CasMatrixColCount(const ExprNode* m);
// A matrix with rows, every row a matrix node of the first row's length, that
// not being 0.
int CasIsRectMatrix(const ExprNode* m);
// A rectangular matrix with as many rows as columns.
int CasIsSquareMatrix(const ExprNode* m);
// The element at row r, column c (1-based) of a rectangular matrix, not
// copied; null outside it.
ExprNode* CasMatrixElement(const ExprNode* m, int r, int c);
// Calls visit(slot) for every element slot, row by row. An argument of m that
// is not a row counts as an element itself, so a row passed as m has its own
// elements visited.
template <typename Visit>
void CasForEachMatrixElement(ExprNode* m, Visit visit);

// The n-by-n matrix with copies of v on the diagonal and the integer 0
// elsewhere (v = 1 gives the identity); v is taken over. n < 1 gives the
// error node 43.
ExprNode* CasScalarMatrix(ExprNode* v, int n);
// Replaces the element at (r, c) (1-based) by x, freeing the old one.
void CasMatrixSetElement(ExprNode* m, int r, int c, ExprNode* x);

// 1 for a square matrix whose elements off the diagonal are all zero
// (CasIsZero), a 1-by-1 matrix among them; else 0.
int CasIsDiagonalMatrix(const ExprNode* m);

// What the determinant of a copy, expanded, says of a matrix.
enum class CasSingularity {
    kRegular,   // not zero
    kSingular,  // zero, or not a square matrix, or the determinant failed
    kUnknown,   // the matrix library is not there to say (its default kept det unevaluated)
};
CasSingularity CasMatrixSingularity(const ExprNode* m);
// 1 for anything that is not a matrix and for a matrix whose determinant is
// zero; also when no determinant can be had, so that nothing is taken for
// invertible unseen. Else 0.
int CasIsSingularMatrix(const ExprNode* m);

// --- template body ------------------------------------------------------------------

template <typename Visit>
void CasForEachMatrixElement(ExprNode* m, Visit visit) {
    if (!m || m->kind != kExprMatrix || !CasHasArgs(m)) return;
    auto visitRowOrElement = [&](ExprNode** slot) {
        ExprNode* row = *slot;
        if (row->kind != kExprMatrix || !CasHasArgs(row)) {
            visit(slot);
            return;
        }
        visit(&row->args.first);
        for (ArgCell* c = row->args.rest; c; c = c->next) visit(&c->node);
    };
    visitRowOrElement(&m->args.first);
    for (ArgCell* c = m->args.rest; c; c = c->next) visitRowOrElement(&c->node);
}

}  // namespace tl
