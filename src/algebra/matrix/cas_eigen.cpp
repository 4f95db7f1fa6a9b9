#include "algebra/matrix/cas_eigen.h"

#include <vector>

#include "algebra/kernel/cas_approx.h"
#include "algebra/kernel/cas_dispatch.h"
#include "algebra/kernel/cas_power.h"
#include "algebra/kernel/cas_tree_order.h"
#include "algebra/matrix/cas_mat_kinds.h"
#include "algebra/matrix/cas_row_reduce.h"
#include "algebra/solve/cas_compare.h"
#include "algebra/kernel/cas_args.h"
#include "algebra/kernel/cas_error_level.h"
#include "algebra/kernel/cas_error_node.h"
#include "algebra/kernel/cas_expand.h"
#include "algebra/kernel/cas_matrix_shape.h"
#include "algebra/kernel/cas_node.h"
#include "algebra/kernel/cas_number_node.h"
#include "algebra/kernel/cas_predicates.h"
#include "algebra/kernel/cas_product.h"
#include "algebra/kernel/cas_result_codes.h"
#include "algebra/kernel/cas_sum.h"
#include "algebra/matrix/cas_determinant.h"
#include "algebra/matrix/cas_eigen_numeric.h"
#include "algebra/matrix/cas_mat_elements.h"
#include "algebra/matrix/cas_mat_prep.h"
#include "algebra/matrix/cas_numeric_value.h"

namespace tl {

namespace {

// The characteristic polynomial equals the product of (x - a_ii): the
// eigenvalues are the diagonal entries.
bool DiagonalGivesValues(const ExprNode* m, int n) {
    ExprNode* x = CasNewName("0X");
    ExprNode* shifted = CasMatScalar(CasCopyTree(x), n);
    ExprNode* product = CasInteger(1);
    for (int r = 1; r <= n; ++r) {
        for (int c = 1; c <= n; ++c)
            CasMatSetElement(shifted, CasSub(CasMatGetElement(shifted, r, c), CasMatGetElement(m, r, c)), r, c);
        product = CasMul(product, CasSub(CasCopyTree(x), CasMatGetElement(m, r, r)));
    }
    CasFreeTree(x);
    ExprNode* p = CasExpandForTerms(CasMatDeterminant(shifted));
    ExprNode* difference = CasExpandForTerms(CasSub(p, CasExpandForTerms(product)));
    const bool zero = CasIsZero(difference) != 0;
    CasFreeTree(difference);
    return zero;
}

ExprNode* Approx(ExprNode* x) {
    return CasApproximate(x);
}

// Row reduction of the approximated n x n matrix m in place, with partial
// pivoting on magnitude and entries below 1E-6 taken as zero; pivot[c] is
// the row of column c's pivot, or 0 for a free column.
void ReduceForNullSpace(ExprNode* m, int n, std::vector<int>& pivot) {
    int row = 1;
    for (int c = 1; c <= n; ++c) {
        int best = 0;
        for (int r = row; r <= n; ++r) {
            ExprNode* e = CasMatrixElement(m, r, c);
            if (CasIsZeroTol(e, kCasTolLoose)) continue;
            if (!best) {
                best = r;
                continue;
            }
            ExprNode* a = Approx(CasNewNode1Eval(kExprAbs, CasCopyTree(e)));
            ExprNode* b = Approx(CasNewNode1Eval(kExprAbs, CasMatGetElement(m, best, c)));
            if (CasCompareValues(a, b) == kCasOrderGreater) best = r;
            CasFreeTree(a);
            CasFreeTree(b);
        }
        if (!best) continue;
        if (best != row) CasMatSwapRowsInPlace(m, row, best);
        ExprNode* p = CasMatGetElement(m, row, c);
        for (int k = 1; k <= n; ++k)
            CasMatSetElement(m, Approx(CasDiv(CasMatGetElement(m, row, k), CasCopyTree(p))), row, k);
        CasFreeTree(p);
        for (int r = 1; r <= n; ++r) {
            if (r == row) continue;
            ExprNode* q = CasMatGetElement(m, r, c);
            for (int k = 1; k <= n; ++k) {
                ExprNode* e = Approx(CasSub(CasMatGetElement(m, r, k), CasMul(CasCopyTree(q), CasMatGetElement(m, row, k))));
                if (CasIsZeroTol(e, kCasTolLoose)) {
                    CasFreeTree(e);
                    e = CasInteger(0);
                }
                CasMatSetElement(m, e, r, k);
            }
            CasFreeTree(q);
        }
        pivot[static_cast<std::size_t>(c)] = row++;
    }
}

// The null-space vector of lambda*I - A whose free component number `which`
// (counted from 0, wrapping) is 1 and the others 0, of unit length unless
// keep is set. A list of n entries.
ExprNode* EigenVector(const ExprNode* a, const ExprNode* lambda, int n, int which, int keep) {
    ExprNode* m = CasMatScalar(CasCopyTree(lambda), n);
    for (int r = 1; r <= n; ++r)
        for (int c = 1; c <= n; ++c)
            CasMatSetElement(m, Approx(CasSub(CasMatGetElement(m, r, c), CasMatGetElement(a, r, c))), r, c);
    std::vector<int> pivot(static_cast<std::size_t>(n + 1), 0);
    ReduceForNullSpace(m, n, pivot);
    std::vector<int> free;
    for (int c = 1; c <= n; ++c)
        if (!pivot[static_cast<std::size_t>(c)]) free.push_back(c);
    ExprNode* v = CasNewLeaf(kExprList, 0);
    if (free.empty()) {
        // No null space within the tolerance: the first unit vector.
        for (int c = 1; c <= n; ++c) CasAppendArg(v, CasInteger(c == 1 ? 1 : 0));
    } else {
        const int chosen = free[static_cast<std::size_t>(which) % free.size()];
        for (int c = 1; c <= n; ++c) {
            const int row = pivot[static_cast<std::size_t>(c)];
            if (!row)
                CasAppendArg(v, CasInteger(c == chosen ? 1 : 0));
            else
                CasAppendArg(v, Approx(CasMul(CasInteger(-1), CasMatGetElement(m, row, chosen))));
        }
    }
    CasFreeTree(m);
    if (keep) return v;
    ExprNode* sum = CasInteger(0);
    for (int i = 0; i < n; ++i) {
        ExprNode* e = CasCopyTree(CasNthArg(v, i));
        sum = CasAdd(sum, CasMul(CasNewNode1Eval(kExprConjg, CasCopyTree(e)), e));
    }
    ExprNode* scale = Approx(CasPow(Approx(sum), CasDiv(CasInteger(-1), CasInteger(2))));
    for (int i = 0; i < n; ++i)
        CasSetNthArg(v, i, Approx(CasMul(CasCopyTree(scale), CasNthArg(v, i))));
    CasFreeTree(scale);
    return v;
}

}  // namespace

ExprNode* CasEigenVectorMatrix(const ExprNode* a, const ExprNode* values, int keep) {
    const int n = CasMatRows(a);
    ExprNode* out = CasNewMatrixNode();
    for (int r = 0; r < n; ++r) CasAppendArg(out, CasNewMatrixNode());
    int repeat = 0;
    for (int j = 0; j < values->argc; ++j) {
        const ExprNode* lambda = CasNthArg(const_cast<ExprNode*>(values), j);
        repeat = j > 0 && CasTreeEqual(lambda, CasNthArg(const_cast<ExprNode*>(values), j - 1)) ? repeat + 1 : 0;
        ExprNode* v = EigenVector(a, lambda, n, repeat, keep);
        for (int r = 0; r < n; ++r) CasAppendArg(CasNthArg(out, r), CasCopyTree(CasNthArg(v, r)));
        CasFreeTree(v);
    }
    return out;
}

ExprNode* CasEigenVectorsService(ExprNode* m, ExprNode* values, int normalized) {
    ExprNode* out = CasEigenVectorMatrix(m, values, normalized ? 0 : 1);
    CasFreeTree(m);
    CasFreeTree(values);
    return out;
}

ExprNode* CasFnEigVc(ExprNode* node) {
    const ExprNode* m = CasNthArg(node, 0);
    if (!CasIsMatrix(m) || CasHoldsString(m)) return CasFreeAndError(node, kCasWrongArgumentType);
    ExprNode* values = CasEigenValues(m, CasMatRows(m));
    if (values->kind == kExprError) {
        CasFreeTree(node);
        return values;
    }
    ExprNode* out = nullptr;
    if (values->argc == 0)
        out = CasError(kCasCantSolve);
    else if (values->argc == 1)
        out = CasMatScalar(CasInteger(1), 1);
    else
        out = CasEigenVectorMatrix(m, values, 0);
    CasFreeTree(values);
    CasFreeTree(node);
    return out;
}

ExprNode* CasEigenValues(const ExprNode* m, int n) {
    if (CasMatCols(m) != n || CasMatRows(m) != n) return CasError(kCasInvalidDimension);
    if (!CasMatIsNumericConst(m)) return CasError(kCasWrongArgumentType);
    ExprNode* list = CasNewLeaf(kExprList, 0);
    if (n == 1) {
        CasAppendArg(list, CasApproximate(CasMatGetElement(m, 1, 1)));
        return list;
    }
    if (DiagonalGivesValues(m, n)) {
        for (int i = 1; i <= n; ++i) CasAppendArg(list, CasMatGetElement(m, i, i));
        return CasSortEigenvalues(CasCleanNumericList(list));
    }
    CasFreeTree(list);
    return CasEigenValuesNumeric(m, n);
}

ExprNode* CasFnEigVl(ExprNode* node) {
    const ExprNode* m = CasNthArg(node, 0);
    if (CasHoldsString(m)) CasRaise(kCasWrongArgumentType);
    if (!CasIsMatrix(m)) return CasFreeAndError(node, kCasWrongArgumentType);
    ExprNode* values = CasEigenValues(m, CasMatRows(m));
    CasFreeTree(node);
    return values;
}

}  // namespace tl
