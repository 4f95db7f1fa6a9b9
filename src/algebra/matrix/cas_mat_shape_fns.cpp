#include "algebra/matrix/cas_mat_shape_fns.h"

#include <algorithm>

#include "algebra/kernel/cas_args.h"
#include "algebra/kernel/cas_assist_eval.h"
#include "algebra/kernel/cas_constants.h"
#include "algebra/kernel/cas_containers.h"
#include "algebra/kernel/cas_dispatch.h"
#include "algebra/kernel/cas_error_node.h"
#include "algebra/kernel/cas_node.h"
#include "algebra/kernel/cas_node_surgery.h"
#include "algebra/kernel/cas_number_kind.h"
#include "algebra/kernel/cas_number_node.h"
#include "algebra/kernel/cas_predicates.h"
#include "algebra/kernel/cas_product.h"
#include "algebra/kernel/cas_real.h"
#include "algebra/kernel/cas_real_exact.h"
#include "algebra/kernel/cas_result_codes.h"
#include "algebra/kernel/cas_sum.h"
#include "algebra/kernel/cas_tree_search.h"
#include "algebra/kernel/cas_tree_walk.h"
#include "algebra/matrix/cas_angle_coords.h"
#include "algebra/matrix/cas_mat_elements.h"
#include "algebra/matrix/cas_mat_kinds.h"
#include "algebra/matrix/cas_mat_prep.h"
#include "algebra/solve/cas_int16.h"

namespace tl {

namespace {

// A size as an integer, or as a real of the same value when the container
// holds decimals.
ExprNode* SizeNode(int n, bool decimal) {
    if (!decimal) return CasIntegerFromLong(n);
    BcdReal v;
    CasRealFromShort(static_cast<std::int16_t>(n), v);
    return CasBcdToNode(v);
}

bool IsVectorShape(int rows, int cols) {
    return (rows == 1 && (cols == 2 || cols == 3)) || (cols == 1 && (rows == 2 || rows == 3));
}

// The first argument taken out of the call, shape-evaluated and with polar
// vectors made rectangular; null (call freed, *error set) when it is no
// matrix or holds a string.
ExprNode* TakeMatrixArg(ExprNode* call, bool evaluate, int* error) {
    ExprNode* m = CasPopFirstArg(call);
    bool ok = CasIsMatrix(m) != 0;
    if (evaluate) m = CasShapeEvaluate(m, &ok);
    if (!ok || CasHoldsString(m)) {
        CasFreeTree(m);
        *error = kCasWrongArgumentType;
        return nullptr;
    }
    return CasPolarVectorToRect(m);
}

// Reads index arguments from..to-1 of the call into out; 0 or the error code.
int ReadIndexes(ExprNode* call, int from, int to, int* out) {
    for (int i = from; i < to; ++i)
        if (CasIsBadIndex(CasNthArg(call, i))) return kCasWrongArgumentType;
    for (int i = from; i < to; ++i)
        if (const int e = CasReadIndexArg(call, i, &out[i - from])) return e;
    return 0;
}

ExprNode* Fail(ExprNode* call, ExprNode* m, int code) {
    CasFreeTree(m);
    return CasFreeAndError(call, code);
}

// k * x (x consumed, k copied), unsimplified in the Assistant.
ExprNode* Times(const ExprNode* k, ExprNode* x) {
    if (CasAssistantOn()) return CasNewNode2(kExprTimes, CasCopyTree(k), x);
    return CasMul(CasCopyTree(k), x);
}

ExprNode* Plus(ExprNode* a, ExprNode* b) {
    if (CasAssistantOn()) return CasNewNode2(kExprPlus, a, b);
    return CasAdd(a, b);
}

ExprNode* FinishRowOp(ExprNode* m) {
    return CasAssistantOn() ? CasAssistEvalTree(m) : m;
}

// Row r2 of m replaced by k * row r1 + row r2 (k null: row r1 + row r2).
ExprNode* AddRowMultiple(ExprNode* m, const ExprNode* k, int r1, int r2) {
    for (int c = 1; c <= CasMatCols(m); ++c) {
        ExprNode* a = CasMatGetElement(m, r1, c);
        if (k) a = Times(k, a);
        CasMatSetElement(m, Plus(a, CasMatGetElement(m, r2, c)), r2, c);
    }
    return FinishRowOp(m);
}

// The fill of counts: value i repeated count i times.
ExprNode* FillByCounts(ExprNode* call, const ExprNode* values, const ExprNode* counts) {
    if (values->argc != counts->argc) return CasFreeAndError(call, kCasInvalidDimension);
    ExprNode* out = CasNewLeaf(kExprList, 0);
    for (int i = 0; i < values->argc; ++i) {
        ExprNode* count = CasRealsToExact(CasCopyArg(counts, i));
        int n = 0;
        int code = 0;
        if (count->kind != kExprInteger || CasNumberSign(count) < 0)
            code = kCasDomain;
        else if (!CasSmallIntegerValue(count, &n))
            code = kCasInsufficientMemory;
        CasFreeTree(count);
        if (code) {
            CasFreeTree(out);
            return CasFreeAndError(call, code);
        }
        for (int j = 0; j < n; ++j) CasAppendArg(out, CasCopyArg(values, i));
    }
    CasFreeTree(call);
    return out;
}

ExprNode* FilledMatrix(const ExprNode* value, int rows, int cols) {
    ExprNode* m = CasNewMatrixNode();
    for (int r = 0; r < rows; ++r) {
        ExprNode* row = CasNewMatrixNode();
        for (int c = 0; c < cols; ++c) CasAppendArg(row, CasCopyTree(value));
        CasAppendArg(m, row);
    }
    return m;
}

// A positive size argument: 0 with *n, or the error code.
int ReadSize(ExprNode* call, int i, int* n) {
    if (const int e = CasReadIndexArg(call, i, n)) return e;
    return *n >= 1 ? 0 : kCasDomain;
}

ExprNode* SizeOf(ExprNode* node, int which) {
    if (CasNonRealCall(node)) return CasFreeAndError(node, kCasNonReal);
    const ExprNode* m = node->args.first;
    if (!CasIsMatrix(m) || CasHoldsString(m)) return CasFreeAndError(node, kCasWrongArgumentType);
    ExprNode* out = SizeNode(which == 1 ? CasMatRows(m) : CasMatCols(m), CasMatHasDecimal(m) != 0);
    CasFreeTree(node);
    return out;
}

}  // namespace

ExprNode* CasEvalMatrixNode(ExprNode* node) {
    if (CasIsMatrix(node)) {
        if (CasHoldsStringOrLogic(node)) return CasFreeAndError(node, kCasWrongArgumentType);
        if (CasContainsKind(node, kExprAngleSign)) {
            if (!IsVectorShape(CasMatRows(node), CasMatCols(node)))
                return CasFreeAndError(node, kCasDomain);
            node = CasCheckAngleVector(node);
            if (node->kind == kExprError) return node;
            return CasNewNode1Eval(kExprToRect, node);
        }
    }
    node->flags &= static_cast<std::uint8_t>(~kExprFlagNumeric);
    return node;
}

ExprNode* CasFnDim(ExprNode* node) {
    const ExprNode* x = CasHasArgs(node) ? node->args.first : nullptr;
    if (!x) return CasFreeAndError(node, kCasArgumentCount);
    if ((x->kind != kExprList && !CasIsMatrix(x)) || CasIsMatrixOfLists(x))
        return CasFreeAndError(node, kCasWrongArgumentType);
    if (CasNonRealCall(node)) return CasFreeAndError(node, kCasNonReal);
    ExprNode* out = nullptr;
    if (x->kind == kExprList) {
        out = SizeNode(CasHasArgs(x) ? x->argc : 0, CasArgsHaveDecimal(x) != 0);
    } else {
        const bool decimal = CasMatHasDecimal(x) != 0;
        out = CasNewLeaf(kExprList, 0);
        CasAppendArg(out, SizeNode(CasMatRows(x), decimal));
        CasAppendArg(out, SizeNode(CasMatCols(x), decimal));
    }
    CasFreeTree(node);
    return out;
}

ExprNode* CasFnRowDim(ExprNode* node) {
    return SizeOf(node, 1);
}

ExprNode* CasFnColDim(ExprNode* node) {
    return SizeOf(node, 2);
}

ExprNode* CasFnTrn(ExprNode* node) {
    int error = 0;
    ExprNode* m = TakeMatrixArg(node, true, &error);
    if (!m) return CasFreeAndError(node, error);
    if (CasNonRealCall(m)) return Fail(node, m, kCasNonReal);
    CasFreeTree(node);
    return CasMatTranspose(m);
}

ExprNode* CasFnAugment(ExprNode* node) {
    if (CasNonRealCall(node)) return CasFreeAndError(node, kCasNonReal);
    ExprNode* a = CasPopFirstArg(node);
    ExprNode* b = CasHasArgs(node) ? CasPopFirstArg(node) : nullptr;
    CasFreeTree(node);
    if (!b) return CasFreeAndError(a, kCasArgumentCount);
    bool ok = false;
    if (a->kind != kExprMatrix) a = CasShapeEvaluate(a, &ok);
    if (b->kind != kExprMatrix) b = CasShapeEvaluate(b, &ok);
    const bool lists = a->kind == kExprList && b->kind == kExprList;
    const bool matrices = CasIsMatrix(a) && CasIsMatrix(b);
    if (!(lists || matrices) || CasIsMatrixOfLists(a) || CasIsMatrixOfLists(b))
        return CasFreeAndError2(a, b, kCasWrongArgumentType);
    if (lists) return CasConcatArgs(a, b);
    if (CasMatRows(a) != CasMatRows(b)) return CasFreeAndError2(a, b, kCasInvalidDimension);
    for (int r = 0; r < CasMatRows(a); ++r) CasConcatArgs(CasNthArg(a, r), CasCopyArg(b, r));
    CasFreeTree(b);
    return a;
}

ExprNode* CasFnIdent(ExprNode* node) {
    if (!CasHasArgs(node)) return CasFreeAndError(node, kCasArgumentCount);
    if (CasIsBadIndex(node->args.first)) return CasFreeAndError(node, kCasWrongArgumentType);
    ExprNode* n = CasRealsToExact(CasUnwrap(node));
    if (n->kind != kExprInteger || CasNumberSign(n) <= 0) return CasFreeAndError(n, kCasDomain);
    const int size = CasNodeToInt16Overflow(n);
    CasFreeTree(n);
    return CasMatScalar(CasOne(), size);
}

ExprNode* CasFnFill(ExprNode* node) {
    const CasCallArgs args = CasGatherArgs(node);
    if (args.count < 2 || args.count > 3) return CasFreeAndError(node, kCasArgumentCount);
    if (CasNonRealCall(node)) return CasFreeAndError(node, kCasNonReal);
    const ExprNode* value = args.at[0];
    const ExprNode* target = args.at[1];
    if (CasIsRelationOrErrorValue(value) || CasIsMatrixOfLists(target))
        return CasFreeAndError(node, kCasWrongArgumentType);
    if (args.count == 3) {
        if (CasHoldsStringOrLogic(value)) return CasFreeAndError(node, kCasWrongArgumentType);
        if (target->kind == kExprList || target->kind == kExprMatrix)
            return CasFreeAndError(node, kCasArgumentCount);
        int rows = 0;
        int cols = 0;
        int e = ReadSize(node, 1, &rows);
        if (!e) e = ReadSize(node, 2, &cols);
        if (e) return CasFreeAndError(node, e);
        ExprNode* m = FilledMatrix(CasNthArg(node, 0), rows, cols);
        CasFreeTree(node);
        return m;
    }
    if (target->kind == kExprMatrix) {
        ExprNode* m = FilledMatrix(value, CasMatRows(target), CasMatCols(target));
        CasFreeTree(node);
        return m;
    }
    if (target->kind == kExprList) {
        if (value->kind == kExprList) return FillByCounts(node, value, target);
        ExprNode* out = CasNewLeaf(kExprList, 0);
        for (int i = 0; i < (CasHasArgs(target) ? target->argc : 0); ++i)
            CasAppendArg(out, CasCopyTree(value));
        CasFreeTree(node);
        return out;
    }
    if (CasIsBadIndex(target)) return CasFreeAndError(node, kCasWrongArgumentType);
    if (!CasArgToExact(node, 1) || CasNumberSign(CasNthArg(node, 1)) <= 0)
        return CasFreeAndError(node, kCasDomain);
    const int n = CasNodeToInt16Memory(CasNthArg(node, 1));
    ExprNode* out = CasNewLeaf(kExprList, 0);
    for (int i = 0; i < n; ++i) CasAppendArg(out, CasCopyTree(value));
    CasFreeTree(node);
    return out;
}

ExprNode* CasFnSubMat(ExprNode* node) {
    if (CasNonRealCall(node)) return CasFreeAndError(node, kCasNonReal);
    int error = 0;
    ExprNode* m = TakeMatrixArg(node, true, &error);
    if (!m) return CasFreeAndError(node, error);
    const int given = CasHasArgs(node) ? node->argc : 0;
    if (given > 4) return Fail(node, m, kCasArgumentCount);
    int idx[4] = {1, 1, CasMatRows(m), CasMatCols(m)};
    if (const int e = ReadIndexes(node, 0, given, idx)) return Fail(node, m, e);
    CasFreeTree(node);
    const int r1 = idx[0];
    const int c1 = idx[1];
    const int r2 = idx[2];
    const int c2 = idx[3];
    return CasMatSubmatrix(m, r1, r2, c1, c2);
}

ExprNode* CasFnDiag(ExprNode* node) {
    if (CasNonRealCall(node)) return CasFreeAndError(node, kCasNonReal);
    int error = 0;
    ExprNode* m = TakeMatrixArg(node, true, &error);
    if (!m) return CasFreeAndError(node, error);
    CasFreeTree(node);
    if (CasMatRows(m) != CasMatCols(m)) return CasFreeAndError(m, kCasInvalidDimension);
    ExprNode* row = CasNewMatrixNode();
    for (int i = 1; i <= CasMatRows(m); ++i) CasAppendArg(row, CasMatGetElement(m, i, i));
    CasFreeTree(m);
    ExprNode* out = CasNewMatrixNode();
    CasAppendArg(out, row);
    return out;
}

ExprNode* CasFnMatToList(ExprNode* node) {
    if (CasNonRealCall(node)) return CasFreeAndError(node, kCasNonReal);
    int error = 0;
    ExprNode* m = TakeMatrixArg(node, true, &error);
    if (!m) return CasFreeAndError(node, error);
    int c = 0;
    if (!CasHasArgs(node)) return Fail(node, m, kCasArgumentCount);
    if (const int e = ReadIndexes(node, 0, 1, &c)) return Fail(node, m, e);
    CasFreeTree(node);
    ExprNode* out = CasMatColumnToList(m, c);
    CasFreeTree(m);
    return out;
}

ExprNode* CasFnListToMat(ExprNode* node) {
    const CasCallArgs args = CasGatherArgs(node);
    const ExprNode* first = args.count ? args.at[0] : nullptr;
    if (!first || first->kind != kExprList || !CasHasArgs(first) || CasHoldsString(node))
        return CasFreeAndError(node, kCasWrongArgumentType);
    for (ArgCell* c = node->args.rest; c; c = c->next)
        if (c->node->kind != kExprList) return CasFreeAndError(node, kCasWrongArgumentType);
    bool badElement = false;
    for (int i = 0; i < args.count; ++i)
        badElement = badElement || CasAnyArg(args.at[i], [](const ExprNode* x) {
                         return CasIsRelationOrErrorValue(x) || x->kind == kExprList ? 1 : 0;
                     });
    if (badElement) return CasFreeAndError(node, kCasWrongArgumentType);
    const int rows = first->argc;
    ExprNode* m = CasNewMatrixNode();
    for (int r = 0; r < rows; ++r) {
        ExprNode* row = CasNewMatrixNode();
        CasAppendArg(row, CasCopyArg(first, r));
        CasAppendArg(m, row);
    }
    for (ArgCell* c = node->args.rest; c; c = c->next) {
        if ((CasHasArgs(c->node) ? c->node->argc : 0) != rows) {
            CasFreeTree(m);
            return CasFreeAndError(node, kCasInvalidDimension);
        }
        for (int r = 0; r < rows; ++r) CasAppendArg(CasNthArg(m, r), CasCopyArg(c->node, r));
    }
    CasFreeTree(node);
    return m;
}

ExprNode* CasFnSwap(ExprNode* node) {
    int error = 0;
    ExprNode* m = TakeMatrixArg(node, true, &error);
    if (!m) return CasFreeAndError(node, error);
    if (!CasHasArgs(node) || node->argc != 2) return Fail(node, m, kCasArgumentCount);
    int r[2] = {0, 0};
    if (const int e = ReadIndexes(node, 0, 2, r)) return Fail(node, m, e);
    if (r[0] < 1 || r[1] < 1 || r[0] > CasMatRows(m) || r[1] > CasMatRows(m))
        return Fail(node, m, kCasDomain);
    if (CasNonRealCall(m)) return Fail(node, m, kCasNonReal);
    CasFreeTree(node);
    if (r[0] == r[1]) return m;
    return CasMatSwapRows(m, std::min(r[0], r[1]), std::max(r[0], r[1]));
}

ExprNode* CasFnMRow(ExprNode* node) {
    const CasCallArgs args = CasGatherArgs(node);
    if (args.count != 3) return CasFreeAndError(node, kCasArgumentCount);
    if (CasIsBadIndex(args.at[0]) || CasIsBadIndex(args.at[2]) || !CasIsMatrix(args.at[1]) ||
        CasHoldsString(args.at[1]))
        return CasFreeAndError(node, kCasWrongArgumentType);
    int r = 0;
    if (const int e = CasReadIndexArg(node, 2, &r)) return CasFreeAndError(node, e);
    ExprNode* m = CasNthArg(node, 1);
    if (r < 1 || r > CasMatRows(m)) return CasFreeAndError(node, kCasDomain);
    m = CasCopyTree(m);
    for (int c = 1; c <= CasMatCols(m); ++c)
        CasMatSetElement(m, Times(node->args.first, CasMatGetElement(m, r, c)), r, c);
    CasFreeTree(node);
    return FinishRowOp(m);
}

ExprNode* CasFnMRowAdd(ExprNode* node) {
    const CasCallArgs args = CasGatherArgs(node);
    if (args.count != 4) return CasFreeAndError(node, kCasArgumentCount);
    if (CasIsBadIndex(args.at[0]) || CasIsBadIndex(args.at[2]) || CasIsBadIndex(args.at[3]) ||
        !CasIsMatrix(args.at[1]) || CasHoldsString(args.at[1]))
        return CasFreeAndError(node, kCasWrongArgumentType);
    int r[2] = {0, 0};
    if (const int e = ReadIndexes(node, 2, 4, r)) return CasFreeAndError(node, e);
    const int rows = CasMatRows(CasNthArg(node, 1));
    if (r[0] < 1 || r[1] < 1 || r[0] > rows || r[1] > rows)
        return CasFreeAndError(node, kCasDomain);
    ExprNode* out = AddRowMultiple(CasCopyTree(CasNthArg(node, 1)), node->args.first, r[0], r[1]);
    CasFreeTree(node);
    return out;
}

ExprNode* CasFnRowAdd(ExprNode* node) {
    const CasCallArgs args = CasGatherArgs(node);
    if (args.count != 3) return CasFreeAndError(node, kCasArgumentCount);
    if (!CasIsMatrix(args.at[0]) || CasHoldsString(args.at[0]) || CasIsBadIndex(args.at[1]) ||
        CasIsBadIndex(args.at[2]))
        return CasFreeAndError(node, kCasWrongArgumentType);
    int r[2] = {0, 0};
    if (const int e = ReadIndexes(node, 1, 3, r)) return CasFreeAndError(node, e);
    const int rows = CasMatRows(args.at[0]);
    if (r[0] < 1 || r[1] < 1 || r[0] > rows || r[1] > rows)
        return CasFreeAndError(node, kCasDomain);
    ExprNode* m = CasPopFirstArg(node);
    CasFreeTree(node);
    return AddRowMultiple(m, nullptr, r[0], r[1]);
}

}  // namespace tl
