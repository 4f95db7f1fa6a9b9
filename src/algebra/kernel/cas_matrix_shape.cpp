#include "algebra/kernel/cas_matrix_shape.h"

#include "algebra/kernel/cas_args.h"
#include "algebra/kernel/cas_constants.h"
#include "algebra/kernel/cas_error_node.h"
#include "algebra/kernel/cas_expand.h"
#include "algebra/kernel/cas_node.h"
#include "algebra/kernel/cas_predicates.h"
#include "algebra/kernel/cas_result_codes.h"
#include "algebra/kernel/cas_services.h"

namespace tl {

namespace {

bool IsMatrix(const ExprNode* m) {
    return m && m->kind == kExprMatrix && CasHasArgs(m);
}

int ArgCount(const ExprNode* n) {
    return CasHasArgs(n) ? n->argc : 0;
}

// The n-th argument (0-based) of a node, or null past its end.
ExprNode* ArgAt(const ExprNode* node, int n) {
    if (!CasHasArgs(node) || n < 0 || n >= node->argc) return nullptr;
    if (n == 0) return node->args.first;
    const ArgCell* c = node->args.rest;
    for (int i = 1; c && i < n; ++i) c = c->next;
    return c ? c->node : nullptr;
}

}  // namespace

int CasMatrixRowCount(const ExprNode* m) {
    return IsMatrix(m) ? ArgCount(m) : 0;
}

int CasMatrixColCount(const ExprNode* m) {
    if (!IsMatrix(m)) return 0;
    const ExprNode* first = m->args.first;
    return first->kind == kExprMatrix ? ArgCount(first) : 0;
}

int CasIsRectMatrix(const ExprNode* m) {
    const int cols = CasMatrixColCount(m);
    if (cols == 0) return 0;
    for (int r = 0; r < m->argc; ++r) {
        const ExprNode* row = ArgAt(m, r);
        if (!row || row->kind != kExprMatrix || ArgCount(row) != cols) return 0;
    }
    return 1;
}

int CasIsSquareMatrix(const ExprNode* m) {
    return CasIsRectMatrix(m) && CasMatrixRowCount(m) == CasMatrixColCount(m) ? 1 : 0;
}

ExprNode* CasMatrixElement(const ExprNode* m, int r, int c) {
    return IsMatrix(m) ? ArgAt(ArgAt(m, r - 1), c - 1) : nullptr;
}

ExprNode* CasScalarMatrix(ExprNode* v, int n) {
    if (n < 1) return CasFreeAndError(v, kCasWrongArgumentType);
    ExprNode* m = CasNewLeaf(kExprMatrix, 0);
    for (int r = 1; r <= n; ++r) {
        ExprNode* row = CasNewLeaf(kExprMatrix, 0);
        for (int c = 1; c <= n; ++c) CasAppendArg(row, r == c ? CasCopyTree(v) : CasZero());
        CasAppendArg(m, row);
    }
    CasFreeTree(v);
    return m;
}

void CasMatrixSetElement(ExprNode* m, int r, int c, ExprNode* x) {
    ExprNode* row = ArgAt(m, r - 1);
    if (!row || !ArgAt(row, c - 1)) {
        CasFreeTree(x);
        return;
    }
    CasFreeTree(ArgAt(row, c - 1));
    CasSetNthArg(row, c - 1, x);
}

int CasIsDiagonalMatrix(const ExprNode* m) {
    if (!CasIsSquareMatrix(m)) return 0;
    const int n = CasMatrixRowCount(m);
    for (int r = 1; r <= n; ++r)
        for (int c = 1; c <= n; ++c)
            if (r != c && !CasIsZero(CasMatrixElement(m, r, c))) return 0;
    return 1;
}

CasSingularity CasMatrixSingularity(const ExprNode* m) {
    if (!CasIsSquareMatrix(m)) return CasSingularity::kSingular;
    ExprNode* det = CasGetServices().matrix.matDet(CasCopyTree(m));
    if (det && det->kind == kExprDet) {
        CasFreeTree(det);
        return CasSingularity::kUnknown;
    }
    det = CasExpandFull(det);
    const bool regular = det && det->kind != kExprError && !CasIsZero(det);
    CasFreeTree(det);
    return regular ? CasSingularity::kRegular : CasSingularity::kSingular;
}

int CasIsSingularMatrix(const ExprNode* m) {
    return CasMatrixSingularity(m) == CasSingularity::kRegular ? 0 : 1;
}

}  // namespace tl
