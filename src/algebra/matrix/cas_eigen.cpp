#include "algebra/matrix/cas_eigen.h"

#include "algebra/kernel/cas_approx.h"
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

}  // namespace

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
