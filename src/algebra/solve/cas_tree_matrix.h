// A small row-major work matrix of expression trees that owns its cells (a
// null cell is empty), and the fraction-free (Bareiss) elimination with back
// substitution that the exact linear solver and the determinant run on it.
#pragma once

#include <cstdint>
#include <vector>

#include "algebra/kernel/expr_node.h"

namespace tl {

class CasTreeMatrix {
public:
    CasTreeMatrix(std::int32_t rows, std::int32_t cols);
    ~CasTreeMatrix();
    CasTreeMatrix(const CasTreeMatrix&) = delete;
    CasTreeMatrix& operator=(const CasTreeMatrix&) = delete;

    std::int32_t Rows() const { return rows_; }
    std::int32_t Cols() const { return cols_; }
    // The cell, borrowed (null when empty).
    const ExprNode* Get(int i, int j) const { return cells_[Index(i, j)]; }
    // The cell taken out; the cell becomes empty.
    ExprNode* Take(int i, int j);
    // Puts a tree into an empty cell; Replace frees the old one.
    void Put(int i, int j, ExprNode* tree);
    void Replace(int i, int j, ExprNode* tree);
    // Rows exchanged from column `from` on.
    void SwapRows(int a, int b, int from = 0);
    void SwapCols(int a, int b);

private:
    std::size_t Index(int i, int j) const {
        return static_cast<std::size_t>(i) * static_cast<std::size_t>(cols_) +
               static_cast<std::size_t>(j);
    }
    std::int32_t rows_;
    std::int32_t cols_;
    std::vector<ExprNode*> cells_;
};

// Arguments i and j (0 the first) of a node exchanged.
void CasSwapArgs(ExprNode* node, int i, int j);
// An empty cell or a zero tree.
bool CasTreeMatrixIsZero(const CasTreeMatrix& m, int i, int j);

// Fraction-free elimination below the pivots. Columns may be exchanged
// (with the names of vars, a list, exchanged alike); *det receives the
// determinant when every row got a pivot, 0 otherwise, null for one row.
void CasTreeMatrixBareiss(CasTreeMatrix& m, ExprNode* vars, ExprNode** det);
void CasTreeMatrixEliminate(CasTreeMatrix& m, ExprNode* vars);

// Linear solver statuses.
inline constexpr int kCasLinearSolved = 0;
inline constexpr int kCasLinearExtraRow = 1;
inline constexpr int kCasLinearNotLinear = 2;
inline constexpr int kCasLinearTooFewEquations = 3;
inline constexpr int kCasLinearNoSolution = 4;
inline constexpr int kCasLinearFreeVariable = 5;

// Back substitution on the eliminated matrix (the last column the right-hand
// sides): the n x 1 matrix of values (a free variable's value is its name),
// or null when the status is 1 or 4.
CasTreeMatrix* CasTreeMatrixBackSolve(CasTreeMatrix& m, ExprNode* vars, int* status);
// Zero rows to the bottom, elimination, back substitution.
CasTreeMatrix* CasTreeMatrixSolve(CasTreeMatrix& m, ExprNode* vars, int* status);
// The determinant of a square matrix (not changed); 0 for another shape.
ExprNode* CasTreeMatrixDet(const CasTreeMatrix& m);

}  // namespace tl
