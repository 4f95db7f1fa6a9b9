#include "algebra/kernel/cas_replace.h"

#include "algebra/kernel/cas_args.h"
#include "algebra/kernel/cas_constants.h"
#include "algebra/kernel/cas_dispatch.h"
#include "algebra/kernel/cas_error_node.h"
#include "algebra/kernel/cas_evaluate.h"
#include "algebra/kernel/cas_modes.h"
#include "algebra/kernel/cas_node.h"
#include "algebra/kernel/cas_node_surgery.h"
#include "algebra/kernel/cas_power.h"
#include "algebra/kernel/cas_predicates.h"
#include "algebra/kernel/cas_product.h"
#include "algebra/kernel/cas_result_codes.h"
#include "algebra/kernel/cas_state.h"
#include "algebra/kernel/cas_tree_order.h"
#include "algebra/kernel/cas_tree_search.h"
#include "algebra/kernel/cas_tree_walk.h"

namespace tl {

namespace {

constexpr int kSubstList = 117;
constexpr int kLim = 36;
constexpr int kTaylor = 37;
constexpr int kSumSign = 39;
constexpr int kProductSign = 40;
constexpr int kJudge = 202;
constexpr int kIdentity = 241;
constexpr int kTrueCode = 246;
constexpr int kFalseCode = 247;
constexpr int kNoSolution = 18;

bool IsDerivativeMarker(int kind) {
    return kind >= kExprFirstNameWrapper && kind <= kExprLastNameWrapper;
}

ExprNode* TouchedCopy(const ExprNode* repl) {
    ExprNode* copy = CasCopyTree(repl);
    copy->flags |= kExprFlagTouched;
    return copy;
}

void Put(ExprNode** slot, ExprNode* tree) {
    CasFreeTree(*slot);
    *slot = tree;
}

ExprNode* SecondArg(const ExprNode* t) {
    return t->args.rest ? t->args.rest->node : nullptr;
}

int Replace(ExprNode** slot, const ExprNode* pattern, const ExprNode* repl, bool termsOnly) {
    ExprNode* t = *slot;
    if (!t) return 0;
    if (CasTreeEqual(t, pattern)) {
        Put(slot, TouchedCopy(repl));
        return 1;
    }
    if (!CasHasArgs(t) || t->kind == kExprHold || IsDerivativeMarker(t->kind)) return 0;
    if (termsOnly && t->kind == kExprPower) return Replace(&t->args.first, pattern, repl, true);
    if (termsOnly && t->kind != kExprPlus && t->kind != kExprTimes) return 0;
    int replaced = 0;
    CasVisitArgSlots(t, [&](ExprNode** arg) {
        replaced |= Replace(arg, pattern, repl, termsOnly);
        return false;
    });
    return replaced;
}

bool OccursIn(const ExprNode* v, const ExprNode* pattern, const ExprNode* repl) {
    return CasOccurs(v, pattern) || CasOccurs(v, repl);
}

// node | pattern = repl, for the commands that bind the pattern's name.
void WrapInWith(ExprNode** slot, const ExprNode* pattern, const ExprNode* repl) {
    ExprNode* equation = CasNewNode2(kExprEqual, CasCopyTree(pattern), CasCopyTree(repl));
    equation->flags &= static_cast<std::uint8_t>(~kExprFlagNumeric);
    *slot = CasNewNode2(kExprWith, *slot, equation);
}

// The piecewise branch that the substituted condition rules out becomes 1,
// so that it is never evaluated at that point.
void PrunePiecewise(ExprNode* t, const ExprNode* pattern, const ExprNode* repl, int mode) {
    ExprNode* condition = CasCopyTree(t->args.first);
    CasReplaceEx(&condition, pattern, repl, mode);
    ExprNode* judgement = CasNewNode1Eval(kJudge, condition);
    ExprNode** thenSlot = t->args.rest ? &t->args.rest->node : nullptr;
    ExprNode** elseSlot = thenSlot && t->args.rest->next ? &t->args.rest->next->node : nullptr;
    const bool error = judgement->kind == kExprError;
    const bool isTrue =
        judgement->kind == kExprTrue ||
        (error && (CasErrorHasCode(judgement, kIdentity) || CasErrorHasCode(judgement, kTrueCode)));
    const bool isFalse =
        judgement->kind == kExprFalse || (error && (CasErrorHasCode(judgement, kNoSolution) ||
                                                    CasErrorHasCode(judgement, kFalseCode)));
    const bool undefined = error && CasErrorHasCode(judgement, kCasUndefined);
    if ((isTrue || (error && !isFalse && !undefined)) && elseSlot) Put(elseSlot, CasOne());
    if ((isFalse || (error && !isTrue && !undefined)) && thenSlot) Put(thenSlot, CasOne());
    CasFreeTree(judgement);
}

int EveryArg(ExprNode* t, const ExprNode* pattern, const ExprNode* repl, int mode) {
    int replaced = 0;
    CasVisitArgSlots(t, [&](ExprNode** arg) {
        replaced |= CasReplaceEx(arg, pattern, repl, mode);
        return false;
    });
    return replaced;
}

}  // namespace

int CasReplaceAll(ExprNode** slot, const ExprNode* pattern, const ExprNode* repl) {
    return Replace(slot, pattern, repl, false);
}

int CasReplaceInTerms(ExprNode** slot, const ExprNode* pattern, const ExprNode* repl) {
    return Replace(slot, pattern, repl, true);
}

ExprNode* CasReplaceEvaluate(ExprNode** slot, const ExprNode* pattern, const ExprNode* repl) {
    if (!CasReplaceAll(slot, pattern, repl)) return nullptr;
    *slot = CasReevaluateTouched(*slot);
    return *slot;
}

int CasReplaceUnlessBound(ExprNode** slot, const ExprNode* name, const ExprNode* repl) {
    if (*slot && CasIsLocallyBound(*slot, name)) return 0;
    return CasReplaceAll(slot, name, repl);
}

int CasReplaceEx(ExprNode** slot, const ExprNode* pattern, const ExprNode* repl, int mode) {
    ExprNode* t = *slot;
    if (!t) return 0;
    if (CasTreeEqual(t, pattern)) {
        Put(slot, TouchedCopy(repl));
        return 1;
    }
    if (!CasHasArgs(t) || t->kind == kExprHold) return 0;
    int replaced = 0;
    if (mode) {
        if (t->kind == kExprTimes && pattern->kind == kExprTimes &&
            !CasForSomeArg(pattern, [t](const ExprNode* f) { return !CasOccurs(f, t); })) {
            // Divide the pattern out and multiply the replacement in.
            *slot = t = CasMul(CasDiv(t, CasCopyTree(pattern)), CasCopyTree(repl));
            if (!CasHasArgs(t) || t->kind == kExprHold) return 1;
            replaced = 1;
        } else if (t->kind == kExprPower && pattern->kind == kExprPower) {
            ExprNode* reciprocal = CasPow(CasCopyTree(pattern), CasMinusOne());
            const bool same = CasTreeEqual(t, reciprocal) != 0;
            CasFreeTree(reciprocal);
            if (same) {
                ExprNode* value = CasPow(CasCopyTree(repl), CasMinusOne());
                value->flags |= kExprFlagTouched;
                Put(slot, value);
                return 1;
            }
        }
    }
    switch (t->kind) {
        case kExprDiff: {
            const ExprNode* v = SecondArg(t);
            if (!v || !OccursIn(v, pattern, repl)) break;
            if (!mode || t->argc == 4 || !CasTreeEqual(v, pattern)) return replaced;
            // diff(f, x) at x = a: the order and the point are appended.
            if (t->argc == 2) CasAppendArg(t, CasOne());
            CasAppendArg(t, CasCopyTree(repl));
            if (t->flags & kExprFlagEvaluated) return replaced;
            t->flags |= kExprFlagTouched;
            return 1;
        }
        case kExprIntegral:
        case kLim:
        case kTaylor:
        case kSumSign:
        case kProductSign: {
            const ExprNode* v = SecondArg(t);
            if (!v || !OccursIn(v, pattern, repl)) break;
            // Nothing to put in: no "with" either (a work name would show).
            if (!CasOccurs(pattern, t)) return replaced;
            if (mode && pattern->kind == kExprName) WrapInWith(slot, pattern, repl);
            return replaced;
        }
        case kExprWith: {
            const ExprNode* c = SecondArg(t);
            const ExprNode* l = c && CasHasArgs(c) ? c->args.first : nullptr;
            if (!l) break;
            if (CasTreeEqual(l, pattern)) {
                if (!CasIsInequalityKind(c->kind)) return replaced;
                ExprNode* outcome =
                    CasEvaluate(CasSubstituteEvaluate(CasCopyTree(c), pattern, repl));
                const bool ruledOut =
                    outcome->kind == kExprFalse ||
                    (outcome->kind == kExprError && (CasErrorHasCode(outcome, kNoSolution) ||
                                                     CasErrorHasCode(outcome, kFalseCode)));
                CasFreeTree(outcome);
                if (ruledOut) {
                    Put(slot, CasNewLeaf(kExprUndefined, 0));
                    return 0;
                }
                *slot = CasUnwrap(t);
                return CasReplaceEx(slot, pattern, repl, mode);
            }
            if (!OccursIn(l, pattern, repl)) break;
            if (mode && pattern->kind == kExprName) WrapInWith(slot, pattern, repl);
            return replaced;
        }
        case kExprLocalBinding:
        case kSubstList:
            return replaced | CasReplaceEx(&t->args.first, pattern, repl, 0);
        case kExprPiecewise:
            if (CasGetCallContext() != 0)
                CasGlobals().modes.piecewiseKeep = true;
            else
                PrunePiecewise(t, pattern, repl, mode);
            break;
        case kExprCall:
            return t->args.rest ? replaced | CasReplaceEx(&t->args.rest->node, pattern, repl, mode)
                                : replaced;
        default:
            break;
    }
    return replaced | EveryArg(t, pattern, repl, mode);
}

ExprNode* CasSubstituteEvaluate(ExprNode* tree, const ExprNode* pattern, const ExprNode* repl) {
    if (CasReplaceEx(&tree, pattern, repl, 0)) tree = CasReevaluateTouched(tree);
    return tree;
}

ExprNode* CasReplaceExEvaluate(ExprNode* tree, const ExprNode* pattern, const ExprNode* repl) {
    if (CasReplaceEx(&tree, pattern, repl, 1)) tree = CasReevaluateTouched(tree);
    return tree;
}

}  // namespace tl
