#include "algebra/kernel/cas_complex_parts.h"

#include "algebra/kernel/cas_args.h"
#include "algebra/kernel/cas_constants.h"
#include "algebra/kernel/cas_error_node.h"
#include "algebra/kernel/cas_evaluate.h"
#include "algebra/kernel/cas_modes.h"
#include "algebra/kernel/cas_node.h"
#include "algebra/kernel/cas_node_surgery.h"
#include "algebra/kernel/cas_number_arith.h"
#include "algebra/kernel/cas_number_kind.h"
#include "algebra/kernel/cas_number_node.h"
#include "algebra/kernel/cas_number_root.h"
#include "algebra/kernel/cas_power.h"
#include "algebra/kernel/cas_predicates.h"
#include "algebra/kernel/cas_product.h"
#include "algebra/kernel/cas_protect.h"
#include "algebra/kernel/cas_result_codes.h"
#include "algebra/kernel/cas_services.h"
#include "algebra/kernel/cas_state.h"
#include "algebra/kernel/cas_sum.h"
#include "algebra/kernel/cas_tree_search.h"

namespace tl {

namespace {

constexpr int kSignumKind = 15;

bool IsComplexValue(const ExprNode* t) {
    return (t->kind == kExprComplex || t->kind == kExprSymbolicComplex) && CasHasArgs(t) &&
           t->args.rest;
}

bool HoldsComplex(const ExprNode* t) {
    return CasContainsKind(t, kExprComplex) != 0;
}

// The value written as real part plus i times imaginary part.
ExprNode* Expanded(ExprNode* x) {
    // A tree that was never evaluated is evaluated now (a flag test otherwise).
    return CasGetServices().solve.complexExpandTree(CasEvaluate(CasUnprotectEvaluate(x)));
}

ExprNode* Part(ExprNode* t, bool imaginary) {
    ExprNode* part = imaginary ? t->args.rest->node : t->args.first;
    (imaginary ? t->args.rest->node : t->args.first) = nullptr;
    CasFreeTree(t);
    return part;
}

// The terms of a sum each turned into its contribution (null for none) and
// added up; 0 when nothing contributes.
template <typename Contribution>
ExprNode* SumOfContributions(const ExprNode* sum, Contribution&& contribution) {
    ExprNode* total = nullptr;
    auto add = [&](const ExprNode* term) {
        if (ExprNode* c = contribution(term)) total = total ? CasAdd(total, c) : c;
    };
    add(sum->args.first);
    for (const ArgCell* cell = sum->args.rest; cell; cell = cell->next) add(cell->node);
    return total ? total : CasZero();
}

bool IsZeroRealPart(const ExprNode* z) {
    return z->kind == kExprComplex && CasHasArgs(z) && z->args.rest && CasIsZero(z->args.first);
}

bool NearOne(ExprNode* part) {
    return part->kind == kExprReal && CasIsRealNearOne(part);
}

bool MinusNearOne(ExprNode* part) {
    if (part->kind != kExprReal) return false;
    ExprNode* negated = CasNumberNegate(CasCopyTree(part));
    const bool near = CasIsRealNearOne(negated) != 0;
    CasFreeTree(negated);
    return near;
}

}  // namespace

ExprNode* CasRealPart(ExprNode* x) {
    if (!x || CasIsLeafKind(x->kind)) return x;
    ExprNode* r = Expanded(x);
    if (IsComplexValue(r)) return Part(r, false);
    if (r->kind == kExprTimes) {
        if (!HoldsComplex(r)) return r;
        CasFreeTree(r);
        return CasZero();
    }
    if (r->kind == kExprPlus && CasHasArgs(r)) {
        bool zeroGiven = false;
        ExprNode* result = SumOfContributions(r, [&zeroGiven](const ExprNode* t) -> ExprNode* {
            if (t->kind == kExprComplex && CasHasArgs(t)) return CasCopyTree(t->args.first);
            if (HoldsComplex(t)) {
                if (zeroGiven) return nullptr;
                zeroGiven = true;
                return CasZero();
            }
            return CasCopyTree(t);
        });
        CasFreeTree(r);
        return result;
    }
    if (r->kind == kExprInfinity && CasHasArgs(r) && r->args.first->kind == kExprComplex) {
        r->args.first = Part(r->args.first, false);
        return r;
    }
    return r;
}

ExprNode* CasImagPart(ExprNode* x) {
    if (!x || CasIsLeafKind(x->kind)) {
        CasFreeTree(x);
        return CasZero();
    }
    ExprNode* r = Expanded(x);
    if (IsComplexValue(r)) return Part(r, true);
    if (r->kind == kExprTimes) {
        if (HoldsComplex(r)) return CasDiv(r, CasImaginaryUnit());
        CasFreeTree(r);
        return CasZero();
    }
    if (r->kind == kExprPlus && CasHasArgs(r)) {
        ExprNode* result = SumOfContributions(r, [](const ExprNode* t) -> ExprNode* {
            if (t->kind == kExprComplex && CasHasArgs(t)) return CasCopyTree(t->args.rest->node);
            if (HoldsComplex(t)) return CasDiv(CasCopyTree(t), CasImaginaryUnit());
            return nullptr;
        });
        CasFreeTree(r);
        return result;
    }
    if (r->kind == kExprInfinity && CasHasArgs(r) && r->args.first->kind == kExprComplex) {
        ExprNode* direction = r->args.first;
        CasFreeTree(direction->args.first);
        direction->args.first = CasZero();
        return r;
    }
    if (r->kind == kExprError) return r;
    CasFreeTree(r);
    return CasZero();
}

ExprNode* CasNumberModulus(ExprNode* x) {
    if (!x || x->kind == kExprError) return x;
    int sign = 1;
    if (x->kind != kExprComplex || !CasHasArgs(x) || !x->args.rest)
        return CasNumberAbsSign(x, &sign);
    ExprNode* a = x->args.first;
    ExprNode* b = x->args.rest->node;
    if (a->kind == kExprInteger && CasIsZero(a)) return CasNumberAbsSign(Part(x, true), &sign);
    if (b->kind == kExprInteger && CasIsZero(b)) return CasNumberAbsSign(Part(x, false), &sign);
    ExprNode* aa = CasNumberMul(CasCopyTree(a), CasCopyTree(a));
    ExprNode* bb = CasNumberMul(CasCopyTree(b), CasCopyTree(b));
    CasFreeTree(x);
    return CasNumberPow(CasNumberAdd(aa, bb), CasHalf());
}

ExprNode* CasNumberSignum(ExprNode* x) {
    if (x->kind == kExprComplex && CasHasArgs(x) && x->args.rest) {
        ExprNode* modulus = CasNumberModulus(CasCopyTree(x));
        ExprNode* u = CasMul(x, CasPow(modulus, CasMinusOne()));
        if (CasGetAssistantMode() || u->kind != kExprComplex || !CasHasArgs(u)) return u;
        ExprNode* re = u->args.first;
        ExprNode* im = u->args.rest->node;
        ExprNode* snapped = NearOne(re)        ? CasOne()
                            : MinusNearOne(re) ? CasMinusOne()
                            : NearOne(im)      ? CasImaginaryUnit()
                            : MinusNearOne(im) ? CasMinusImaginaryUnit()
                                               : nullptr;
        if (!snapped) return u;
        CasFreeTree(u);
        return snapped;
    }
    const int sign = CasNumberSign(x);
    if (sign != 0) {
        CasFreeTree(x);
        return sign > 0 ? CasOne() : CasMinusOne();
    }
    if (CasKeepSignumZero()) {
        ExprNode* kept = CasNewNode1(kSignumKind, x);
        kept->flags |= kExprFlagEvaluated;
        return kept;
    }
    return CasFreeAndError(x, kCasUndefined);
}

void CasSetKeepSignumZero(int on) {
    CasGlobals().modes.keepSignumZero = on != 0;
}

int CasKeepSignumZero() {
    return CasGlobals().modes.keepSignumZero;
}

int CasDropImagUnit(ExprNode** x) {
    ExprNode* t = *x;
    if (IsZeroRealPart(t)) {
        *x = Part(t, true);
        return 1;
    }
    if (t->kind == kExprInfinity && CasHasArgs(t) && IsZeroRealPart(t->args.first)) {
        const int sign = CasNumberSign(t->args.first->args.rest->node);
        CasFreeTree(t->args.first);
        t->args.first = sign < 0 ? CasMinusOne() : CasOne();
        return 1;
    }
    if (t->kind == kExprTimes && CasHasArgs(t) && IsZeroRealPart(t->args.first)) {
        ExprNode* b = Part(t->args.first, true);
        if (CasIsOne(b) && t->args.rest) {
            CasFreeTree(b);
            t->args.first = nullptr;
            CasPopFirstArg(t);
            if (t->argc == 1) *x = CasUnwrap(t);
        } else {
            t->args.first = b;
        }
        return 1;
    }
    return 0;
}

ExprNode* CasAbsCoefficient(ExprNode* x) {
    int sign = 1;
    if (x->kind != kExprTimes || !CasHasArgs(x)) return CasNumberAbsSign(x, &sign);
    if (CasIsMinusOne(x->args.first) && x->args.rest) {
        CasFreeTree(CasPopFirstArg(x));
        return x->argc == 1 ? CasUnwrap(x) : x;
    }
    x->args.first = CasNumberAbsSign(x->args.first, &sign);
    return x;
}

}  // namespace tl
