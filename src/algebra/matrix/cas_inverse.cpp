#include "algebra/matrix/cas_inverse.h"

#include <vector>

#include "algebra/kernel/cas_approx.h"
#include "algebra/kernel/cas_args.h"
#include "algebra/kernel/cas_dispatch.h"
#include "algebra/kernel/cas_distribute.h"
#include "algebra/kernel/cas_error_node.h"
#include "algebra/kernel/cas_expand.h"
#include "algebra/kernel/cas_matrix_shape.h"
#include "algebra/kernel/cas_modes.h"
#include "algebra/kernel/cas_node.h"
#include "algebra/kernel/cas_number_node.h"
#include "algebra/kernel/cas_numeric_const.h"
#include "algebra/kernel/cas_predicates.h"
#include "algebra/kernel/cas_product.h"
#include "algebra/kernel/cas_result_codes.h"
#include "algebra/kernel/cas_sum.h"
#include "algebra/kernel/cas_tree_search.h"
#include "algebra/matrix/cas_determinant.h"
#include "algebra/matrix/cas_mat_elements.h"
#include "algebra/matrix/cas_row_reduce.h"
#include "algebra/matrix/cas_numeric_value.h"
#include "algebra/solve/cas_compare.h"

namespace tl {

namespace {

ExprNode* Undefined() {
    return CasNewLeaf(kExprUndefined, 0);
}

ExprNode* Undefined(ExprNode* m) {
    CasFreeTree(m);
    return Undefined();
}

// The strict-number switch, restored on every way out.
struct StrictGuard {
    int previous = CasGetNumericStrict();
    explicit StrictGuard(int on) { CasSetNumericStrict(on); }
    ~StrictGuard() { CasSetNumericStrict(previous); }
};

// Only integers, reals and fractions anywhere in the matrix.
bool PlainNumbers(const ExprNode* m) {
    StrictGuard strict(1);
    return CasMatIsNumericConst(m) != 0;
}

bool NoInverse(const ExprNode* d) {
    return CasIsZero(d) || CasIsUnsignedInfinity(d) || d->kind == kExprError ||
           d->kind == kExprUndefined || CasHasUndefined(d);
}

ExprNode* SymbolicDeterminant(const ExprNode* m) {
    return CasExpandForTerms(CasMatDeterminant(CasCopyTree(m)));
}

ExprNode* ByCofactors(ExprNode* m, int n) {
    ExprNode* d = SymbolicDeterminant(m);
    if (NoInverse(d)) {
        CasFreeTree(d);
        return Undefined(m);
    }
    if (n == 1) {
        ExprNode* out = CasNewMatrixNode();
        ExprNode* row = CasNewMatrixNode();
        CasAppendArg(row, CasDiv(CasInteger(1), d));
        CasAppendArg(out, row);
        CasFreeTree(m);
        return out;
    }
    ExprNode* c = CasNewMatrixNode();
    if (n == 2) {
        ExprNode* r1 = CasNewMatrixNode();
        ExprNode* r2 = CasNewMatrixNode();
        CasAppendArg(r1, CasMatGetElement(m, 2, 2));
        CasAppendArg(r1, CasMul(CasInteger(-1), CasMatGetElement(m, 1, 2)));
        CasAppendArg(r2, CasMul(CasInteger(-1), CasMatGetElement(m, 2, 1)));
        CasAppendArg(r2, CasMatGetElement(m, 1, 1));
        CasAppendArg(c, r1);
        CasAppendArg(c, r2);
        CasFreeTree(m);
        return CasDiv(c, d);
    }
    for (int i = 1; i <= n; ++i) {
        ExprNode* row = CasNewMatrixNode();
        for (int j = 1; j <= n; ++j)
            CasAppendArg(row, CasExpandForTerms(CasMatDeterminant(CasMatMinor(m, i, j))));
        CasAppendArg(c, row);
    }
    CasFreeTree(m);
    ExprNode* out = CasDiv(c, d);
    if (!CasIsMatrix(out)) return out;
    out = CasMatTranspose(out);
    for (int i = 1; i <= n; ++i)
        for (int j = 1; j <= n; ++j)
            if ((i + j) % 2) CasMatSetElement(out, CasMul(CasInteger(-1), CasMatGetElement(out, i, j)), i, j);
    return out;
}

}  // namespace

ExprNode* CasMatInvertInPlace(ExprNode* a, int n) {
    ExprNode* det = CasInteger(1);
    std::vector<int> permutation(static_cast<std::size_t>(n));
    for (int i = 0; i < n; ++i) permutation[static_cast<std::size_t>(i)] = i;
    for (int i = 1; i <= n; ++i) {
        int r = i;
        for (int k = i + 1; k <= n; ++k) {
            ExprNode* best = CasMatGetElement(a, r, i);
            ExprNode* here = CasMatGetElement(a, k, i);
            best = CasNewNode1Eval(kExprAbs, best);
            here = CasNewNode1Eval(kExprAbs, here);
            if (CasCompareValues(here, best) == kCasOrderGreater) r = k;
            CasFreeTree(best);
            CasFreeTree(here);
        }
        ExprNode* p = CasMatGetElement(a, r, i);
        det = CasMul(det, CasCopyTree(p));
        if (CasIsZero(det)) {
            CasFreeTree(p);
            return det;
        }
        if (r != i) {
            det = CasMulDistribute(CasInteger(-1), det);
            std::swap(permutation[static_cast<std::size_t>(i - 1)], permutation[static_cast<std::size_t>(r - 1)]);
            a = CasMatSwapRowsInPlace(a, i, r);
        }
        for (int k = 1; k <= n; ++k)
            if (k != i) CasMatSetElement(a, CasQuotient(CasMatGetElement(a, i, k), CasCopyTree(p)), i, k);
        for (int j = 1; j <= n; ++j) {
            if (j == i) continue;
            ExprNode* q = CasMatGetElement(a, j, i);
            if (CasIsZero(q)) {
                CasFreeTree(q);
                continue;
            }
            for (int k = 1; k <= n; ++k) {
                if (k == i) continue;
                ExprNode* e = CasMinusProduct(CasMatGetElement(a, j, k), CasCopyTree(q), CasMatGetElement(a, i, k));
                CasMatSetElement(a, e, j, k);
            }
            CasMatSetElement(a, CasQuotient(CasMul(CasInteger(-1), q), CasCopyTree(p)), j, i);
        }
        CasMatSetElement(a, CasQuotient(CasInteger(1), p), i, i);
    }
    // Undo the row exchanges by exchanging the matching columns.
    for (int i = 0; i < n; ++i) {
        while (permutation[static_cast<std::size_t>(i)] != i) {
            const int target = permutation[static_cast<std::size_t>(i)];
            a = CasMatSwapColumns(a, i + 1, target + 1);
            std::swap(permutation[static_cast<std::size_t>(i)], permutation[static_cast<std::size_t>(target)]);
        }
    }
    return det;
}

ExprNode* CasMatInverse(ExprNode* m) {
    const int n = CasMatRows(m);
    if (n < 3 || !CasMatIsNumericConst(m)) return ByCofactors(m, n);
    if (!PlainNumbers(m) && (CasApproxRequested() || CasMatHasDecimal(m))) {
        // Exact constants beside decimals: singular or not is decided
        // exactly, the inverse computed on decimals.
        ExprNode* d = SymbolicDeterminant(m);
        if (d->kind == kExprError) {
            CasFreeTree(m);
            return d;
        }
        const bool singular = NoInverse(d);
        CasFreeTree(d);
        if (singular) return Undefined(m);
        m = CasApproximate(m);
    }
    ExprNode* det = CasMatInvertInPlace(m, n);
    const bool singular = CasIsZero(det);
    CasFreeTree(det);
    if (singular) return Undefined(m);
    return m;
}

ExprNode* CasMatInverseService(ExprNode* m) {
    ExprNode* inverse = CasMatInverse(m);
    if (inverse->kind != kExprUndefined) return inverse;
    CasFreeTree(inverse);
    return CasError(kCasUndefined);
}

}  // namespace tl
