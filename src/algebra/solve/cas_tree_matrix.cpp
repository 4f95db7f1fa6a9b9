#include "algebra/solve/cas_tree_matrix.h"

#include <utility>

#include "algebra/kernel/cas_args.h"
#include "algebra/kernel/cas_constants.h"
#include "algebra/kernel/cas_expand.h"
#include "algebra/kernel/cas_node.h"
#include "algebra/kernel/cas_number_node.h"
#include "algebra/kernel/cas_predicates.h"
#include "algebra/kernel/cas_product.h"
#include "algebra/kernel/cas_sum.h"
#include "algebra/solve/cas_factor_driver.h"
#include "algebra/solve/cas_num_den.h"

namespace tl {

CasTreeMatrix::CasTreeMatrix(std::int32_t rows, std::int32_t cols)
    : rows_(rows), cols_(cols), cells_(static_cast<std::size_t>(rows) * cols, nullptr) {}

CasTreeMatrix::~CasTreeMatrix() {
    for (ExprNode* c : cells_)
        if (c) CasFreeTree(c);
}

ExprNode* CasTreeMatrix::Take(int i, int j) {
    return std::exchange(cells_[Index(i, j)], nullptr);
}

void CasTreeMatrix::Put(int i, int j, ExprNode* tree) {
    cells_[Index(i, j)] = tree;
}

void CasTreeMatrix::Replace(int i, int j, ExprNode* tree) {
    if (ExprNode* old = std::exchange(cells_[Index(i, j)], tree)) CasFreeTree(old);
}

void CasTreeMatrix::SwapRows(int a, int b, int from) {
    for (int j = from; j < cols_; ++j) std::swap(cells_[Index(a, j)], cells_[Index(b, j)]);
}

void CasTreeMatrix::SwapCols(int a, int b) {
    for (int i = 0; i < rows_; ++i) std::swap(cells_[Index(i, a)], cells_[Index(i, b)]);
}

void CasSwapArgs(ExprNode* node, int i, int j) {
    if (i == j || !node) return;
    ExprNode* a = CasNthArg(node, i);
    ExprNode* b = CasNthArg(node, j);
    CasSetNthArg(node, i, b);
    CasSetNthArg(node, j, a);
}

bool CasTreeMatrixIsZero(const CasTreeMatrix& m, int i, int j) {
    const ExprNode* c = m.Get(i, j);
    return !c || CasIsZero(c);
}

namespace {

ExprNode* Cell(const CasTreeMatrix& m, int i, int j) {
    const ExprNode* c = m.Get(i, j);
    return c ? CasCopyTree(c) : CasZero();
}

int VarCount(const CasTreeMatrix& m, const ExprNode* vars) {
    return vars ? vars->argc : m.Cols();
}

}  // namespace

void CasTreeMatrixBareiss(CasTreeMatrix& m, ExprNode* vars, ExprNode** det) {
    *det = nullptr;
    const int rows = m.Rows(), cols = m.Cols();
    if (rows <= 1) return;
    const int nvars = VarCount(m, vars);
    int i = 0;
    ExprNode* pivot = nullptr;
    bool negative = false;
    for (int j = 0; j < cols && i < rows; ++j) {
        int k = i;
        while (k < rows && CasTreeMatrixIsZero(m, k, j)) ++k;
        if (k == rows) {
            for (int jj = j + 1; jj < nvars && jj < cols; ++jj) {
                if (CasTreeMatrixIsZero(m, i, jj)) continue;
                m.SwapCols(j, jj);
                CasSwapArgs(vars, j, jj);
                k = i;
                break;
            }
        }
        if (k == rows) continue;
        if (k != i) {
            m.SwapRows(k, i, j);
            negative = !negative;
        }
        for (int r = i + 1; r < rows; ++r) {
            for (int c = j + 1; c < cols; ++c) {
                ExprNode* e = CasExpandForTerms(CasSub(CasMul(Cell(m, r, c), Cell(m, i, j)),
                                                       CasMul(Cell(m, r, j), Cell(m, i, c))));
                if (pivot) e = CasToSingleFraction(CasDiv(e, CasCopyTree(pivot)));
                m.Replace(r, c, e);
            }
            m.Replace(r, j, CasZero());
        }
        if (pivot) CasFreeTree(pivot);
        pivot = Cell(m, i, j);
        ++i;
    }
    if (i == rows && pivot) {
        *det = negative ? CasMul(CasMinusOne(), pivot) : pivot;
    } else {
        if (pivot) CasFreeTree(pivot);
        *det = CasZero();
    }
}

void CasTreeMatrixEliminate(CasTreeMatrix& m, ExprNode* vars) {
    ExprNode* det = nullptr;
    CasTreeMatrixBareiss(m, vars, &det);
    if (det) CasFreeTree(det);
}

CasTreeMatrix* CasTreeMatrixBackSolve(CasTreeMatrix& m, ExprNode* vars, int* status) {
    const int n = m.Cols() - 1;
    const int rows = m.Rows();
    for (int i = 0; i < n && i < rows; ++i) {
        if (!CasTreeMatrixIsZero(m, i, i)) continue;
        for (int j = i + 1; j < n; ++j) {
            if (CasTreeMatrixIsZero(m, i, j)) continue;
            m.SwapCols(i, j);
            CasSwapArgs(vars, i, j);
            break;
        }
    }
    for (int i = n - 1; i >= 0; --i) {
        if (i >= rows || !CasTreeMatrixIsZero(m, i, i)) continue;
        if (!CasTreeMatrixIsZero(m, i, n)) {
            *status = kCasLinearNoSolution;
            return nullptr;
        }
        *status = kCasLinearFreeVariable;
    }
    for (int i = n; i < rows; ++i)
        for (int j = 0; j <= n; ++j)
            if (!CasTreeMatrixIsZero(m, i, j)) {
                *status = kCasLinearExtraRow;
                return nullptr;
            }
    auto* values = new CasTreeMatrix(n, 1);
    for (int i = n - 1; i >= 0; --i) {
        if (i >= rows || CasTreeMatrixIsZero(m, i, i)) {
            values->Put(i, 0, CasCopyTree(CasNthArg(vars, i)));
            continue;
        }
        ExprNode* v = Cell(m, i, n);
        for (int c = i + 1; c < n; ++c)
            if (!CasTreeMatrixIsZero(m, i, c))
                v = CasSub(v, CasMul(Cell(m, i, c), CasCopyTree(values->Get(c, 0))));
        v = CasToSingleFraction(v);
        values->Put(i, 0, CasFactorNumDen(CasToSingleFraction(CasDiv(v, Cell(m, i, i)))));
    }
    return values;
}

CasTreeMatrix* CasTreeMatrixSolve(CasTreeMatrix& m, ExprNode* vars, int* status) {
    // Zero rows go to the bottom.
    int bottom = m.Rows();
    for (int i = 0; i < bottom;) {
        bool zero = true;
        for (int j = 0; j < m.Cols() && zero; ++j) zero = CasTreeMatrixIsZero(m, i, j);
        if (zero) {
            --bottom;
            m.SwapRows(i, bottom);
        } else {
            ++i;
        }
    }
    CasTreeMatrixEliminate(m, vars);
    return CasTreeMatrixBackSolve(m, vars, status);
}

ExprNode* CasTreeMatrixDet(const CasTreeMatrix& m) {
    if (m.Rows() != m.Cols() || m.Rows() == 0) return CasZero();
    if (m.Rows() == 1) return Cell(m, 0, 0);
    CasTreeMatrix work(m.Rows(), m.Cols());
    for (int i = 0; i < m.Rows(); ++i)
        for (int j = 0; j < m.Cols(); ++j) work.Put(i, j, Cell(m, i, j));
    ExprNode* ones = CasNewLeaf(kExprList, 0);
    for (int j = 0; j < m.Cols(); ++j) CasAppendArg(ones, CasOne());
    ExprNode* det = nullptr;
    CasTreeMatrixBareiss(work, ones, &det);
    CasFreeTree(ones);
    return det ? det : CasZero();
}

}  // namespace tl
