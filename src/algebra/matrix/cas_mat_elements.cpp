#include "algebra/matrix/cas_mat_elements.h"

#include <utility>

#include "algebra/kernel/cas_args.h"
#include "algebra/kernel/cas_constants.h"
#include "algebra/kernel/cas_error_node.h"
#include "algebra/kernel/cas_matrix_shape.h"
#include "algebra/kernel/cas_node.h"
#include "algebra/kernel/cas_result_codes.h"
#include "algebra/kernel/cas_tree_walk.h"

namespace tl {

namespace {

// The slot of argument n (0-based); the caller guarantees it exists.
ExprNode** ArgSlot(ExprNode* node, int n) {
    if (n == 0) return &node->args.first;
    ArgCell* c = node->args.rest;
    for (int i = 1; i < n; ++i) c = c->next;
    return &c->node;
}

ExprNode* Row(const ExprNode* m, int r) {
    return *ArgSlot(const_cast<ExprNode*>(m), r - 1);
}

// A new matrix of copies of rows r1..r2, columns c1..c2.
ExprNode* CopyBlock(const ExprNode* m, int r1, int r2, int c1, int c2, int skipRow = 0,
                    int skipCol = 0) {
    ExprNode* out = CasNewMatrixNode();
    for (int r = r1; r <= r2; ++r) {
        if (r == skipRow) continue;
        ExprNode* row = CasNewMatrixNode();
        for (int c = c1; c <= c2; ++c)
            if (c != skipCol) CasAppendArg(row, CasMatGetElement(m, r, c));
        CasAppendArg(out, row);
    }
    return out;
}

int ArgCount(const ExprNode* n) {
    return CasHasArgs(n) ? n->argc : 0;
}

}  // namespace

int CasIsMatrix(const ExprNode* node) {
    return node && node->kind == kExprMatrix && CasHasArgs(node) &&
                   node->args.first->kind == kExprMatrix
               ? 1
               : 0;
}

int CasMatRows(const ExprNode* m) {
    return ArgCount(m);
}

int CasMatCols(const ExprNode* m) {
    return CasHasArgs(m) ? ArgCount(m->args.first) : 0;
}

ExprNode* CasNewMatrixNode() {
    return CasNewLeaf(kExprMatrix, 0);
}

ExprNode* CasMatGetElement(const ExprNode* m, int r, int c) {
    return CasCopyTree(CasMatrixElement(m, r, c));
}

ExprNode* CasMatSetElement(ExprNode* m, ExprNode* x, int r, int c) {
    CasMatrixSetElement(m, r, c, x);
    return m;
}

ExprNode* CasCopyArg(const ExprNode* node, int n) {
    return CasCopyTree(*ArgSlot(const_cast<ExprNode*>(node), n));
}

ExprNode* CasMatKeepColumnsBefore(ExprNode* m, int c) {
    if (c < 2) return CasFreeAndError(m, kCasDomain);
    if (CasMatCols(m) < c) return m;
    ExprNode* out = CopyBlock(m, 1, CasMatRows(m), 1, c - 1);
    CasFreeTree(m);
    return out;
}

ExprNode* CasMatKeepRowsBefore(ExprNode* m, int r) {
    if (r < 2) return CasFreeAndError(m, kCasDomain);
    if (CasMatRows(m) < r) return m;
    ExprNode* out = CopyBlock(m, 1, r - 1, 1, CasMatCols(m));
    CasFreeTree(m);
    return out;
}

ExprNode* CasMatSwapRows(ExprNode* m, int a, int b) {
    ExprNode* out = CasNewMatrixNode();
    for (int r = 1; r <= CasMatRows(m); ++r) {
        const int from = r == a ? b : r == b ? a : r;
        CasAppendArg(out, CasCopyTree(Row(m, from)));
    }
    CasFreeTree(m);
    return out;
}

ExprNode* CasMatSwapRowsInPlace(ExprNode* m, int a, int b) {
    ExprNode* ra = Row(m, a);
    ExprNode* rb = Row(m, b);
    for (int i = 0; i < CasMatRows(m); ++i) std::swap(*ArgSlot(ra, i), *ArgSlot(rb, i));
    return m;
}

ExprNode* CasMatSwapColumns(ExprNode* m, int a, int b) {
    for (int r = 1; r <= CasMatRows(m); ++r) {
        ExprNode* row = Row(m, r);
        std::swap(*ArgSlot(row, a - 1), *ArgSlot(row, b - 1));
    }
    return m;
}

ExprNode* CasMatTranspose(ExprNode* m) {
    ExprNode* out = CasNewMatrixNode();
    for (int c = 1; c <= CasMatCols(m); ++c) {
        ExprNode* row = CasNewMatrixNode();
        for (int r = 1; r <= CasMatRows(m); ++r) CasAppendArg(row, CasMatGetElement(m, r, c));
        CasAppendArg(out, row);
    }
    CasFreeTree(m);
    return out;
}

ExprNode* CasMatScalar(ExprNode* x, int n) {
    return CasScalarMatrix(x, n);
}

ExprNode* CasMatMinor(const ExprNode* m, int r, int c) {
    return CopyBlock(m, 1, CasMatRows(m), 1, CasMatCols(m), r, c);
}

ExprNode* CasMatDropFirst(const ExprNode* m, int which) {
    return which == 1 ? CopyBlock(m, 2, CasMatRows(m), 1, CasMatCols(m))
                      : CopyBlock(m, 1, CasMatRows(m), 2, CasMatCols(m));
}

ExprNode* CasMatRowCopy(const ExprNode* m, int r) {
    return CasCopyTree(Row(m, r));
}

ExprNode* CasMatColumnAsRow(const ExprNode* m, int c) {
    ExprNode* row = CasNewMatrixNode();
    for (int r = 1; r <= CasMatRows(m); ++r) CasAppendArg(row, CasMatGetElement(m, r, c));
    ExprNode* out = CasNewMatrixNode();
    CasAppendArg(out, row);
    return out;
}

ExprNode* CasMatColumnToList(const ExprNode* m, int c) {
    if (c <= 0 || c > CasMatCols(m)) return CasError(kCasDomain);
    ExprNode* list = CasNewLeaf(kExprList, 0);
    for (int r = 1; r <= CasMatRows(m); ++r) CasAppendArg(list, CasMatGetElement(m, r, c));
    return list;
}

ExprNode* CasMatSubmatrix(ExprNode* m, int r1, int r2, int c1, int c2) {
    if (r2 < r1 || c2 < c1 || r1 <= 0 || c1 <= 0 || r2 > CasMatRows(m) || c2 > CasMatCols(m))
        return CasFreeAndError(m, kCasDomain);
    ExprNode* out = CopyBlock(m, r1, r2, c1, c2);
    CasFreeTree(m);
    return out;
}

ExprNode* CasMatPlace(ExprNode* source, ExprNode* target, int r, int c) {
    for (int i = 1; i <= CasMatRows(source); ++i)
        for (int j = 1; j <= CasMatCols(source); ++j)
            CasMatSetElement(target, CasMatGetElement(source, i, j), r + i - 1, c + j - 1);
    CasFreeTree(source);
    return target;
}

ExprNode* CasMatPrependZeroColumn(ExprNode* m) {
    for (int r = 1; r <= CasMatRows(m); ++r) CasPrependArg(Row(m, r), CasZero());
    return m;
}

ExprNode* CasMatAppendZeroColumn(ExprNode* m) {
    for (int r = 1; r <= CasMatRows(m); ++r) CasAppendArg(Row(m, r), CasZero());
    return m;
}

int CasTreeHasSpecial(const ExprNode* tree) {
    if (!tree || tree->kind <= kExprLastLeaf) return 0;
    if (tree->kind == kExprInfinity || tree->kind == kExprUndefined || tree->kind == kExprError)
        return 1;
    return CasAnyArg(tree, CasTreeHasSpecial);
}

int CasMatHasSpecial(const ExprNode* m) {
    bool found = false;
    CasForEachMatrixElement(const_cast<ExprNode*>(m),
                            [&](ExprNode** slot) { found = found || CasTreeHasSpecial(*slot); });
    return found ? 1 : 0;
}

int CasTreeHasDecimal(const ExprNode* tree) {
    if (!tree) return 0;
    if (tree->kind == kExprReal) return 1;
    if (tree->kind <= kExprLastLeaf || tree->kind == kExprPi || tree->kind == kExprEuler) return 0;
    if (tree->kind == kExprComplex)
        return CasHasArgs(tree) && tree->args.first->kind == kExprReal ? 1 : 0;
    return CasAnyArg(tree, CasTreeHasDecimal);
}

int CasMatHasDecimal(const ExprNode* m) {
    bool found = false;
    CasForEachMatrixElement(const_cast<ExprNode*>(m),
                            [&](ExprNode** slot) { found = found || CasTreeHasDecimal(*slot); });
    return found ? 1 : 0;
}

int CasArgsHaveDecimal(const ExprNode* node) {
    return CasAnyArg(node, CasTreeHasDecimal);
}

}  // namespace tl
