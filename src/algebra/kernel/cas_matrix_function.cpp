#include "algebra/kernel/cas_matrix_function.h"

#include "algebra/kernel/cas_approx.h"
#include "algebra/kernel/cas_args.h"
#include "algebra/kernel/cas_constants.h"
#include "algebra/kernel/cas_dispatch.h"
#include "algebra/kernel/cas_error_node.h"
#include "algebra/kernel/cas_expand.h"
#include "algebra/kernel/cas_matrix_shape.h"
#include "algebra/kernel/cas_node.h"
#include "algebra/kernel/cas_node_marks.h"
#include "algebra/kernel/cas_result_codes.h"
#include "algebra/kernel/cas_services.h"

namespace tl {

namespace {

ExprNode* Times(ExprNode* a, ExprNode* b) {
    return CasDispatch(CasNewNode2(kExprTimes, a, b));
}

bool IsMatrix(const ExprNode* t) {
    return t && t->kind == kExprMatrix;
}

bool IsError(const ExprNode* t) {
    return t && t->kind == kExprError;
}

int Length(const ExprNode* list) {
    return CasHasArgs(list) ? list->argc : 0;
}

// A copy of f(x, ...) with x in place of the first argument, dispatched.
ExprNode* ApplyFunction(ExprNode* x, const ExprNode* fn) {
    ExprNode* node = CasCopyShell(fn);
    node->argc = 0;
    node->flags = 0;
    CasAppendArg(node, x);
    if (CasHasArgs(fn))
        for (const ArgCell* c = fn->args.rest; c; c = c->next)
            CasAppendArg(node, CasCopyTree(c->node));
    return CasDispatch(node);
}

// The zero matrix of size n with map(element i of list) at (i, i); the list
// is taken over.
ExprNode* DiagonalOf(ExprNode* list, int n, CasDiagonalMap map, const ExprNode* context) {
    ExprNode* d = CasScalarMatrix(CasZero(), n);
    for (int i = 1; i <= n; ++i) {
        ExprNode* e = CasCopyTree(CasNthArg(list, i - 1));
        CasMatrixSetElement(d, i, i, map(e, context));
    }
    CasFreeTree(list);
    return d;
}

}  // namespace

ExprNode* CasMapDiagonal(ExprNode* d, CasDiagonalMap map, const ExprNode* context) {
    const int n = CasMatrixRowCount(d);
    for (int i = 1; i <= n; ++i) {
        ExprNode* e = CasCopyTree(CasMatrixElement(d, i, i));
        CasMatrixSetElement(d, i, i, map(e, context));
    }
    ExprNode* product = CasNewLeaf(kExprTimes, 0);
    CasAppendArg(product, CasScalarMatrix(CasOne(), n));
    CasAppendArg(product, d);
    CasAppendArg(product, CasScalarMatrix(CasOne(), n));
    return CasApproximate(CasDispatch(product));
}

ExprNode* CasMapThroughEigenvectors(const ExprNode* m, CasDiagonalMap map, const ExprNode* context,
                                    bool errorAsResult) {
    const int n = CasMatrixRowCount(m);
    ExprNode* values = CasDispatch(CasNewNode1(kExprEigVl, CasCopyTree(m)));
    if (values->kind == kExprEigVl) {
        CasFreeTree(values);
        return nullptr;
    }
    if (IsError(values) && errorAsResult) return values;
    values = CasExpandFull(values);
    // Fewer eigenvalues than rows leave no basis of eigenvectors.
    if (values->kind != kExprList || Length(values) != n)
        return CasFreeAndError(values, kCasUndefined);
    const auto& services = CasGetServices().matrix;
    ExprNode* v = services.eigenVectorsFor(CasCopyTree(m), CasCopyTree(values), 1);
    if (v && v->kind == kExprEigVc) {
        CasFreeTree(values);
        CasFreeTree(v);
        return nullptr;
    }
    v = CasExpandFull(v);
    if (!CasIsSquareMatrix(v) || CasMatrixRowCount(v) != n)
        return CasFreeAndError2(values, v, kCasUndefined);
    switch (CasMatrixSingularity(v)) {
        case CasSingularity::kUnknown:
            CasFreeTree(values);
            CasFreeTree(v);
            return nullptr;
        case CasSingularity::kSingular:
            return CasFreeAndError2(values, v, kCasUndefined);
        case CasSingularity::kRegular:
            break;
    }
    ExprNode* inverse = services.matInverse(CasCopyTree(v));
    if (!IsMatrix(inverse)) {
        CasFreeTree(values);
        CasFreeTree(v);
        CasFreeTree(inverse);
        return nullptr;
    }
    ExprNode* d = DiagonalOf(values, n, map, context);
    return Times(Times(v, d), inverse);
}

ExprNode* CasMatrixFunction(ExprNode* node) {
    if (!CasHasArgs(node)) return node;
    const ExprNode* m = node->args.first;
    if (!CasHasArgs(m)) return CasFreeAndError(node, kCasWrongArgumentType);
    if (!CasIsSquareMatrix(m)) return CasFreeAndError(node, kCasInvalidDimension);
    const auto& services = CasGetServices();
    if (!services.matrix.isNumericConst(m) || services.solve.hasSpecialFn(m))
        return CasFreeAndError(node, kCasDomain);
    const int n = CasMatrixRowCount(m);
    // f(x) is built from the node itself, x in the matrix's place.
    ExprNode* result = nullptr;
    if (CasIsDiagonalMatrix(m)) {
        ExprNode* diagonal = CasDispatch(CasNewNode1(kExprDiag, CasCopyTree(m)));
        if (diagonal->kind == kExprList && Length(diagonal) == n) {
            ExprNode* d = DiagonalOf(CasExpandFull(diagonal), n, ApplyFunction, node);
            result = CasMapDiagonal(
                d, [](ExprNode* e, const ExprNode*) { return e; }, nullptr);
        } else if (IsError(diagonal)) {
            result = diagonal;
        } else {
            CasFreeTree(diagonal);
        }
    } else {
        result = CasMapThroughEigenvectors(m, ApplyFunction, node, true);
    }
    if (!result) return CasMarkEvaluated(node);
    CasFreeTree(node);
    return result;
}

}  // namespace tl
