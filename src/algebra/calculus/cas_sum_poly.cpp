#include "algebra/calculus/cas_sum_poly.h"

#include "algebra/kernel/cas_arg_checks.h"
#include "algebra/kernel/cas_args.h"
#include "algebra/kernel/cas_break.h"
#include "algebra/kernel/cas_constants.h"
#include "algebra/kernel/cas_decimal_mode.h"
#include "algebra/kernel/cas_error_node.h"
#include "algebra/kernel/cas_evaluate.h"
#include "algebra/kernel/cas_expand.h"
#include "algebra/kernel/cas_node.h"
#include "algebra/kernel/cas_number_node.h"
#include "algebra/kernel/cas_predicates.h"
#include "algebra/kernel/cas_product.h"
#include "algebra/kernel/cas_replace.h"
#include "algebra/kernel/cas_result_codes.h"
#include "algebra/kernel/cas_sum.h"
#include "algebra/kernel/cas_tree_search.h"
#include "algebra/kernel/cas_tree_walk.h"
#include "algebra/solve/cas_collect.h"
#include "algebra/solve/cas_degree.h"

namespace tl {

namespace {

bool Holds(const ExprNode* tree, const ExprNode* v) {
    return CasContainsSubexpr(v, tree) != 0;
}

bool IsNonEmptyList(const ExprNode* t) {
    return t->kind == kExprList && CasHasArgs(t) && t->argc > 0;
}

// The checks both commands share. Null when the arguments are sound, with
// *xs, *ys (new) and *v (into the node) set; otherwise the command's result
// (the node consumed).
ExprNode* CheckArgs(ExprNode*& node, ExprNode** xs, ExprNode** ys, const ExprNode** v) {
    if (CasTreeAny(node, CasIsRelationOrError)) return CasAttachError(node, kCasWrongArgumentType);
    if (CasRejectLogicArg(&node)) return node;
    const int n = node->argc;
    if (n > 3) return CasFreeAndError(node, kCasArgumentCount);
    if (n < 2) return CasFreeAndError(node, kCasWrongArgumentType);
    const ExprNode* name = CasNthArg(node, n - 1);
    const ExprNode* y = CasNthArg(node, n - 2);
    const ExprNode* x = n == 3 ? CasNthArg(node, 0) : nullptr;
    if (name->kind != kExprName || !IsNonEmptyList(y) || (x && !IsNonEmptyList(x)))
        return CasFreeAndError(node, kCasWrongArgumentType);
    if (x && x->argc != y->argc) return CasFreeAndError(node, kCasInvalidDimension);
    if (Holds(y, name) || (x && Holds(x, name))) return CasFreeAndError(node, kCasDependentValue);
    if (CasContainsKind(y, kExprInfinity) || (x && CasContainsKind(x, kExprInfinity))) {
        CasFreeTree(node);
        return CasNewLeaf(kExprUndefined, 0);
    }
    *ys = CasCopyTree(y);
    if (x) {
        *xs = CasCopyTree(x);
    } else {
        *xs = CasNewLeaf(kExprList, 0);
        for (int i = 1; i <= y->argc; ++i) CasAppendArg(*xs, CasIntegerFromLong(i));
    }
    *v = name;
    return nullptr;
}

ExprNode* Finish(ExprNode* r) {
    return CasEvaluate(CasRealZerosToExact(r));
}

}  // namespace

ExprNode* CasInterpolatePoly(ExprNode* xs, ExprNode* ys, const ExprNode* v) {
    const int nx = xs->argc;
    while (ys->argc > 1) {
        CasPollBreak();
        ExprNode* next = CasNewLeaf(kExprList, 0);
        const int ny = ys->argc;
        for (int i = 0; i + 1 < ny; ++i) {
            const ExprNode* xi = CasNthArg(xs, i);
            const ExprNode* xj = CasNthArg(xs, i + nx - ny + 1);
            ExprNode* den = CasSub(CasCopyTree(xi), CasCopyTree(xj));
            if (den->kind == kExprInteger && CasIsZero(den)) {
                CasFreeTree(den);
                CasAppendArg(next, CasError(kCasDomain));
                continue;
            }
            ExprNode* a = CasExpandForTerms(
                CasMul(CasSub(CasCopyTree(v), CasCopyTree(xj)), CasCopyTree(CasNthArg(ys, i))));
            ExprNode* b = CasExpandForTerms(
                CasMul(CasSub(CasCopyTree(xi), CasCopyTree(v)), CasCopyTree(CasNthArg(ys, i + 1))));
            CasAppendArg(next, CasExpandForTerms(CasDiv(CasAdd(a, b), den)));
        }
        CasFreeTree(ys);
        ys = next;
    }
    CasFreeTree(xs);
    ExprNode* p = CasExpandForTerms(CasTakeFirstArgAndFree(ys));
    if (CasFindErrorCode(p)) return p;
    return CasCollectInVar(p, CasCopyTree(v));
}

ExprNode* CasSumPolyClosedForm(ExprNode* p, const ExprNode* v) {
    if (CasIsSignedInfinity(p)) return p;
    const int d = CasPolyDegree(p, v);
    ExprNode* xs = CasNewLeaf(kExprList, 0);
    ExprNode* ys = CasNewLeaf(kExprList, 0);
    ExprNode* s = CasZero();
    for (int i = 1; i <= d + 2; ++i) {
        CasPollBreak();
        ExprNode* at = CasIntegerFromLong(i);
        s = CasAdd(s, CasSubstituteEvaluate(CasCopyTree(p), v, at));
        CasFreeTree(at);
        CasAppendArg(xs, CasIntegerFromLong(i));
        CasAppendArg(ys, CasCopyTree(s));
    }
    CasFreeTree(s);
    CasFreeTree(p);
    return CasInterpolatePoly(xs, ys, v);
}

ExprNode* CasFnSequence(ExprNode* node) {
    ExprNode *xs = nullptr, *ys = nullptr;
    const ExprNode* v = nullptr;
    if (ExprNode* r = CheckArgs(node, &xs, &ys, &v)) return r;
    ExprNode* p = CasInterpolatePoly(xs, ys, v);
    CasFreeTree(node);
    return Finish(p);
}

ExprNode* CasFnSumSeq(ExprNode* node) {
    ExprNode *xs = nullptr, *ys = nullptr;
    const ExprNode* v = nullptr;
    if (ExprNode* r = CheckArgs(node, &xs, &ys, &v)) return r;
    ExprNode* p = CasInterpolatePoly(xs, ys, v);
    ExprNode* r = CasFindErrorCode(p) ? p : CasSumPolyClosedForm(p, v);
    CasFreeTree(node);
    return Finish(r);
}

}  // namespace tl
