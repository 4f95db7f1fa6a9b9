#include "algebra/matrix/cas_extremum_blocks.h"

#include <utility>

#include "algebra/kernel/cas_args.h"
#include "algebra/kernel/cas_evaluate.h"
#include "algebra/kernel/cas_node.h"
#include "algebra/kernel/cas_number_node.h"
#include "algebra/kernel/cas_predicates.h"
#include "algebra/kernel/cas_product.h"
#include "algebra/kernel/cas_replace.h"
#include "algebra/kernel/cas_sum.h"
#include "algebra/matrix/cas_int_parts.h"
#include "algebra/solve/cas_compare.h"
#include "algebra/solve/cas_degree.h"
#include "algebra/solve/cas_solve_one.h"
#include "algebra/kernel/cas_tree_order.h"
#include "algebra/kernel/cas_tree_search.h"

namespace tl {

namespace {

ExprNode** FirstConstnSlot(ExprNode** slot) {
    ExprNode* n = *slot;
    if (!n) return nullptr;
    if (n->kind == kExprConstN) return slot;
    if (!CasHasArgs(n)) return nullptr;
    if (ExprNode** s = FirstConstnSlot(&n->args.first)) return s;
    for (ArgCell* c = n->args.rest; c; c = c->next)
        if (ExprNode** s = FirstConstnSlot(&c->node)) return s;
    return nullptr;
}

// Members of a family are listed while the parameter spans fewer integers.
constexpr int kMaxListedMembers = 101;

ExprNode* Intg(ExprNode* x) {
    return CasEvaluate(CasNewNode1(kExprIntg, x));
}

ExprNode* Negate(ExprNode* x) {
    return CasMul(CasInteger(-1), x);
}

// The value of the only solution name = value of a solve result; null when
// the result is not exactly one such equation.
ExprNode* OnlySolution(ExprNode* solved, const ExprNode* n) {
    ExprNode* v = nullptr;
    if (solved->kind == kExprList && solved->argc == 1 && CasHasArgs(solved)) {
        const ExprNode* eq = solved->args.first;
        if (eq->kind == kExprEqual && eq->argc == 2 && CasTreeEqual(eq->args.first, n))
            v = CasCopyTree(eq->args.rest->node);
    }
    CasFreeTree(solved);
    return v;
}

bool InsideBound(const ExprNode* p, const ExprNode* bound, bool lower, bool open) {
    if (CasIsSignedInfinity(bound)) return lower ? CasIsMinusInfinity(bound) : CasIsPlusInfinity(bound);
    const int order = CasCompare(p, bound);
    if (order == kCasOrderEqual) return !open;
    return order == (lower ? kCasOrderGreater : kCasOrderLess);
}

ExprNode* Clip(ExprNode* point, const ExprNode* lower, const ExprNode* upper, int* status,
               bool open) {
    *status = kCasClipDecided;
    if (CasIsMinusInfinity(lower) && CasIsPlusInfinity(upper)) return point;
    if (!CasContainsKind(point, kExprConstN)) {
        if (InsideBound(point, lower, true, open) && InsideBound(point, upper, false, open))
            return point;
        CasFreeTree(point);
        return nullptr;
    }
    ExprNode* n = CasFamilyWorkName();
    ExprNode* family = CasCopyTree(point);
    CasReplaceFirstConstn(&family, n);
    ExprNode* out = nullptr;
    ExprNode* a = nullptr;
    ExprNode* b = nullptr;
    if (CasContainsKind(family, kExprConstN) || (!open && CasDegreeIn(family, n) != 1)) {
        *status = kCasClipUndecided;
    } else if (CasIsSignedInfinity(lower) || CasIsSignedInfinity(upper)) {
        out = point;
        point = nullptr;
    } else {
        ExprNode* atLo = CasSolveExprForVar(CasSub(CasCopyTree(family), CasCopyTree(lower)), n);
        ExprNode* atHi = atLo->kind == kExprError
                             ? nullptr
                             : CasSolveExprForVar(CasSub(CasCopyTree(family), CasCopyTree(upper)), n);
        if (!atHi || atHi->kind == kExprError) {
            *status = kCasClipSolveError;
            CasFreeTree(atLo);
            CasFreeTree(atHi);
        } else {
            a = OnlySolution(atLo, n);
            b = OnlySolution(atHi, n);
            const int order = a && b ? CasCompare(a, b) : kCasUndecided;
            if (order == kCasUndecided) {
                *status = kCasClipUndecided;
            } else if (order == kCasOrderEqual) {
                ExprNode* whole = Intg(CasCopyTree(a));
                if (CasCompare(whole, a) == kCasOrderEqual) out = CasFamilyAt(family, n, a);
                CasFreeTree(whole);
            } else {
                if (order == kCasOrderGreater) std::swap(a, b);
                ExprNode* first = nullptr;
                ExprNode* last = nullptr;
                if (open) {
                    first = CasAdd(Intg(CasCopyTree(a)), CasInteger(1));
                    last = CasSub(Negate(Intg(Negate(CasCopyTree(b)))), CasInteger(1));
                } else {
                    first = Negate(Intg(Negate(CasCopyTree(a))));
                    last = Intg(CasCopyTree(b));
                }
                ExprNode* span = CasSub(CasCopyTree(last), CasCopyTree(first));
                ExprNode* zero = CasInteger(0);
                const int spanOrder = CasCompare(span, zero);
                CasFreeTree(zero);
                if (spanOrder == kCasOrderLess) {
                    // nothing in the interval
                } else if (spanOrder == kCasOrderEqual) {
                    out = CasFamilyAt(family, n, first);
                } else if (span->kind == kExprInteger &&
                           CasIntegerSignCompare(span, kMaxListedMembers) < 0) {
                    out = CasNewLeaf(kExprList, 0);
                    ExprNode* k = CasCopyTree(first);
                    for (;;) {
                        CasAppendArg(out, CasFamilyAt(family, n, k));
                        if (CasCompare(k, last) != kCasOrderLess) break;
                        k = CasAdd(k, CasInteger(1));
                    }
                    CasFreeTree(k);
                } else {
                    out = point;
                    point = nullptr;
                }
                CasFreeTree(span);
                CasFreeTree(first);
                CasFreeTree(last);
            }
        }
    }
    CasFreeTree(a);
    CasFreeTree(b);
    CasFreeTree(family);
    CasFreeTree(n);
    CasFreeTree(point);
    return out;
}

}  // namespace

ExprNode* CasFamilyWorkName() {
    return CasNewName("MinValue");
}

ExprNode* CasFamilyAt(const ExprNode* family, const ExprNode* n, const ExprNode* k) {
    ExprNode* member = CasCopyTree(family);
    if (ExprNode* v = CasReplaceEvaluate(&member, n, k)) member = v;
    return CasEvaluate(member);
}

ExprNode* CasExtremumClipClosed(ExprNode* point, const ExprNode* lower, const ExprNode* upper,
                                int* status) {
    return Clip(point, lower, upper, status, false);
}

ExprNode* CasExtremumClipOpen(ExprNode* point, const ExprNode* lower, const ExprNode* upper,
                              int* status) {
    return Clip(point, lower, upper, status, true);
}

int CasTakeFirstConstn(ExprNode** slot, ExprNode** taken, const ExprNode* replacement) {
    *taken = nullptr;
    ExprNode** at = FirstConstnSlot(slot);
    if (!at) return 0;
    *taken = *at;
    *at = CasCopyTree(replacement);
    return 1;
}

int CasReplaceFirstConstn(ExprNode** slot, const ExprNode* replacement) {
    ExprNode* taken = nullptr;
    const int done = CasTakeFirstConstn(slot, &taken, replacement);
    CasFreeTree(taken);
    return done;
}

int CasConstnAllSame(const ExprNode* tree) {
    if (!tree || !CasContainsKind(tree, kExprConstN)) return 0;
    ExprNode* work = CasCopyTree(tree);
    ExprNode* first = nullptr;
    ExprNode* marker = CasNewLeaf(kExprUndefined, 0);
    int same = CasTakeFirstConstn(&work, &first, marker);
    ExprNode* next = nullptr;
    while (same && CasTakeFirstConstn(&work, &next, marker)) {
        same = CasTreeEqual(first, next);
        CasFreeTree(next);
    }
    CasFreeTree(first);
    CasFreeTree(marker);
    CasFreeTree(work);
    return same;
}

}  // namespace tl
