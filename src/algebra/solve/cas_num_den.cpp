#include "algebra/solve/cas_num_den.h"

#include "algebra/kernel/big_int.h"
#include "algebra/kernel/cas_arg_checks.h"
#include "algebra/kernel/cas_args.h"
#include "algebra/kernel/cas_constants.h"
#include "algebra/kernel/cas_distribute.h"
#include "algebra/kernel/cas_error_node.h"
#include "algebra/kernel/cas_evaluate.h"
#include "algebra/kernel/cas_expand.h"
#include "algebra/kernel/cas_memory.h"
#include "algebra/kernel/cas_modes.h"
#include "algebra/kernel/cas_node.h"
#include "algebra/kernel/cas_node_surgery.h"
#include "algebra/kernel/cas_number_arith.h"
#include "algebra/kernel/cas_poly_gcd.h"
#include "algebra/kernel/cas_poly_vars.h"
#include "algebra/kernel/cas_power.h"
#include "algebra/kernel/cas_predicates.h"
#include "algebra/kernel/cas_product.h"
#include "algebra/kernel/cas_result_codes.h"
#include "algebra/kernel/cas_sum.h"
#include "algebra/kernel/cas_tree_search.h"
#include "algebra/kernel/cas_tree_walk.h"
#include "algebra/solve/cas_combine.h"
#include "algebra/solve/cas_factor_list.h"

namespace tl {

namespace {

constexpr std::uint8_t kLcmKind = 167;
// Common denominators of larger trees in that many variables grow without
// bound: such trees are left as they are.
constexpr int kSingleFractionMaxNodes = 100;
constexpr int kSingleFractionMaxVars = 30;

// take(argument) on each argument in turn, the node's shell and cells freed
// as they are passed; once take answers false the rest are freed.
template <typename Take>
void TakeEachArg(ExprNode* node, Take&& take) {
    ArgCell* cells = CasDetachArgs(node);
    while (cells) {
        ArgCell* cell = cells;
        cells = cell->next;
        ExprNode* arg = cell->node;
        CasFree(cell);
        if (!take(arg)) {
            CasFreeArgList(cells);
            return;
        }
    }
}

bool IsOne(const ExprNode* t) {
    return CasIsIntegerN(t, 1) != 0;
}

bool IsOddInteger(const ExprNode* t) {
    return t->kind == kExprInteger && (t->integer->magnitude[0] & 1) != 0;
}

bool IsPositiveInteger(const ExprNode* t) {
    return t->kind == kExprInteger && !CasBigIsNegative(t->integer) && !CasIsZero(t);
}

bool IsAbs(const ExprNode* t) {
    return t->kind == kExprAbs;
}

bool HoldsError(const ExprNode* t) {
    return t->kind == kExprError || CasContainsKind(t, kExprError);
}

// The denominator of a rational part, copied; null for other parts.
ExprNode* RationalDenominator(const ExprNode* part) {
    if (part->kind != kExprRational || !part->args.rest) return nullptr;
    return CasCopyTree(part->args.rest->node);
}

void SplitComplex(ExprNode* z, ExprNode** num, ExprNode** den) {
    ExprNode* r = RationalDenominator(z->args.first);
    ExprNode* q = RationalDenominator(z->args.rest->node);
    ExprNode* d = r && q ? CasEvaluate(CasNewNode2(kLcmKind, r, q)) : r ? r : q;
    if (!d) {
        *num = z;
        *den = CasOne();
        return;
    }
    *num = CasMul(z, CasCopyTree(d));
    *den = d;
}

void SplitProduct(ExprNode* product, ExprNode** num, ExprNode** den) {
    ExprNode* n = CasNewLeaf(kExprTimes, 0);
    ExprNode* d = CasNewLeaf(kExprTimes, 0);
    TakeEachArg(product, [n, d](ExprNode* factor) {
        ExprNode* fn = nullptr;
        ExprNode* fd = nullptr;
        CasSplitNumDen(factor, &fn, &fd);
        CasAppendFactor(fn, n);
        CasAppendFactor(fd, d);
        return true;
    });
    *num = CasNormalizeProduct(n);
    *den = CasNormalizeProduct(d);
}

// u^(k-1) * u expanded, for an odd power of an absolute value.
ExprNode* ExpandOddAbsPower(ExprNode* u, ExprNode* k) {
    ExprNode* lower = CasNewPower(CasCopyTree(u), CasSub(k, CasOne()));
    return CasExpandForTerms(CasNewNode2(kExprTimes, lower, u));
}

// u^v with v looking negative: 1 over u^-v.
void SplitNegativePower(ExprNode* u, ExprNode* v, ExprNode** num, ExprNode** den) {
    *num = CasOne();
    ExprNode* w = CasMulDistribute(CasMinusOne(), v);
    if (CasIsZero(w)) {
        CasFreeTree(u);
        CasFreeTree(w);
        *den = CasOne();
        return;
    }
    if (IsOne(w)) {
        CasFreeTree(w);
        *den = u;
        return;
    }
    if (IsAbs(u) && IsOddInteger(w)) {
        ExprNode* t = ExpandOddAbsPower(u, w);
        if (t->kind == kExprPower) {
            *den = t;
            return;
        }
        CasFreeTree(*num);
        CasSplitNumDen(t, den, num);
        return;
    }
    *den = CasNewPower(u, w);
}

void SplitPower(ExprNode* e, ExprNode** num, ExprNode** den) {
    if (!e->args.rest) {
        *num = e;
        *den = CasOne();
        return;
    }
    if (CasLeadSignNegative(e->args.rest->node)) {
        ExprNode* u = nullptr;
        ExprNode* v = nullptr;
        CasSplitBinary(e, &u, &v);
        SplitNegativePower(u, v, num, den);
        return;
    }
    if (IsAbs(e->args.first) && IsOddInteger(e->args.rest->node) &&
        IsPositiveInteger(e->args.rest->node)) {
        ExprNode* u = nullptr;
        ExprNode* k = nullptr;
        CasSplitBinary(e, &u, &k);
        ExprNode* t = ExpandOddAbsPower(u, k);
        if (t->kind != kExprPower) {
            CasSplitNumDen(t, num, den);
            return;
        }
        e = t;
    }
    *num = e;
    *den = CasOne();
}

// The common denominator of the parts so far (n/d) and the next term's.
void AddFraction(ExprNode** n, ExprNode** d, ExprNode* nt, ExprNode* dt) {
    ExprNode* g = CasGcdWithCofactors(d, &dt);
    ExprNode* left = CasExpandForTerms(CasMul(CasCopyTree(dt), *n));
    ExprNode* right = CasExpandForTerms(CasMul(CasCopyTree(*d), nt));
    *n = CasAdd(left, right);
    *d = CasMul(*d, dt);
    if (IsOne(g))
        CasFreeTree(g);
    else
        *d = CasMul(*d, g);
    if (!HoldsError(*n) && !HoldsError(*d) && CasCancelSwitch() && !IsOne(*d))
        CasCancelCommonFactors(n, d);
}

ExprNode* OverDenominator(ExprNode* num, ExprNode* den) {
    return CasMul(num, CasPow(den, CasMinusOne()));
}

bool HasRationalPart(const ExprNode* z) {
    return z->args.first->kind == kExprRational || z->args.rest->node->kind == kExprRational;
}

bool IsComplexNumber(const ExprNode* z) {
    return z->kind == kExprComplex && CasHasArgs(z) && z->args.rest;
}

ExprNode* NumeratorOrDenominator(ExprNode* node, bool wantNumerator) {
    if (!node || !CasHasArgs(node)) return node;
    if (node->args.first->kind == kExprMatrix) return CasFreeAndError(node, kCasWrongArgumentType);
    if (CasRejectRelationArg(&node)) return node;
    ExprNode* arg = CasUnwrap(node);
    if (!CasIsLeafKind(arg->kind)) {
        // The commands show the parts as written: no gcd is cancelled.
        const int cancel = CasCancelSwitch();
        CasSetCancelSwitch(0);
        arg = CasEvaluate(CasCombineExpr(arg));
        CasSetCancelSwitch(cancel);
    }
    ExprNode* num = nullptr;
    ExprNode* den = nullptr;
    CasSplitNumDenAny(arg, &num, &den);
    CasFreeTree(wantNumerator ? den : num);
    return wantNumerator ? num : den;
}

}  // namespace

void CasSplitNumDen(ExprNode* e, ExprNode** num, ExprNode** den) {
    if (!e) {
        *num = nullptr;
        *den = CasOne();
        return;
    }
    switch (e->kind) {
        case kExprRational:
            CasSplitBinary(e, num, den);
            return;
        case kExprComplex:
            if (IsComplexNumber(e)) {
                SplitComplex(e, num, den);
                return;
            }
            break;
        case kExprTimes:
            if (CasHasArgs(e)) {
                SplitProduct(e, num, den);
                return;
            }
            break;
        case kExprPower:
            if (CasHasArgs(e)) {
                SplitPower(e, num, den);
                return;
            }
            break;
        default:
            break;
    }
    *num = e;
    *den = CasOne();
}

void CasSplitNumDenAny(ExprNode* e, ExprNode** num, ExprNode** den) {
    if (CasIsUnsignedInfinity(e)) {
        CasFreeTree(e);
        *num = CasError(kCasUndefined);
        *den = CasError(kCasUndefined);
        return;
    }
    if (e->kind == kExprRational && CasHasArgs(e) && e->args.rest) {
        CasSplitBinary(e, num, den);
        return;
    }
    if (CasIsLeafKind(e->kind) || e->kind == kExprInfinity) {
        *num = e;
        *den = CasOne();
        return;
    }
    CasSplitNumDen(e, num, den);
}

void CasSplitNumDenDeep(ExprNode* e, ExprNode** num, ExprNode** den) {
    if (!e) {
        *num = CasZero();
        *den = CasOne();
        return;
    }
    if (e->kind == kExprPlus && CasHasArgs(e))
        CasSplitSumNumDen(e, num, den);
    else if (e->kind == kExprTimes && CasHasArgs(e))
        CasSplitProductNumDen(e, num, den);
    else if (e->kind == kExprPower && CasHasArgs(e) && e->args.rest &&
             IsPositiveInteger(e->args.rest->node))
        CasSplitPowerNumDen(e, num, den);
    else
        CasSplitNumDen(e, num, den);
}

void CasSplitProductNumDen(ExprNode* product, ExprNode** num, ExprNode** den) {
    CasSplitNumDen(product, num, den);
    if (CasCancelSwitch() && !IsOne(*den)) CasCancelCommonFactors(num, den);
}

void CasSplitPowerNumDen(ExprNode* power, ExprNode** num, ExprNode** den) {
    ExprNode* base = CasPopFirstArg(power);
    ExprNode* d = nullptr;
    ExprNode* n = nullptr;
    CasSplitNumDenDeep(base, &n, &d);
    ExprNode* k = CasCopyTree(power->args.first);
    CasPrependArg(power, n);
    power->flags &= static_cast<std::uint8_t>(~kExprFlagEvaluated);
    *num = CasEvaluate(CasNodeNumericFlag(power));
    *den = CasPow(d, k);
}

void CasSplitSumNumDen(ExprNode* sum, ExprNode** num, ExprNode** den) {
    ExprNode* n = nullptr;
    ExprNode* d = nullptr;
    TakeEachArg(sum, [&n, &d](ExprNode* term) {
        ExprNode* nt = nullptr;
        ExprNode* dt = nullptr;
        CasSplitNumDenDeep(term, &nt, &dt);
        if (!n) {
            n = nt;
            d = dt;
        } else {
            AddFraction(&n, &d, nt, dt);
        }
        ExprNode* error = n->kind == kExprError ? n : d->kind == kExprError ? d : nullptr;
        if (!error) return true;
        CasFreeTree(error == n ? d : n);
        n = error;
        d = CasOne();
        return false;
    });
    *num = n;
    *den = d;
}

ExprNode* CasProductToFraction(ExprNode* product) {
    ExprNode* num = nullptr;
    ExprNode* den = nullptr;
    CasSplitProductNumDen(product, &num, &den);
    return OverDenominator(num, den);
}

ExprNode* CasSumToFraction(ExprNode* sum) {
    ExprNode* num = nullptr;
    ExprNode* den = nullptr;
    CasSplitSumNumDen(sum, &num, &den);
    return OverDenominator(num, den);
}

ExprNode* CasComplexToFraction(ExprNode* z) {
    if (!IsComplexNumber(z) || !HasRationalPart(z) || CasIsZero(z->args.first) ||
        CasIsZero(z->args.rest->node))
        return z;
    ExprNode* num = nullptr;
    ExprNode* den = nullptr;
    CasSplitNumDenAny(z, &num, &den);
    ExprNode* held = CasNewNode2(kExprTimes, num, CasNewPower(den, CasMinusOne()));
    held->flags = kExprFlagNumeric | kExprFlagEvaluated;
    return held;
}

ExprNode* CasToSingleFraction(ExprNode* e) {
    if (!e || CasIsLeafKind(e->kind)) return e;
    if (e->kind == kExprList) {
        CasVisitArgSlots(e, [](ExprNode** slot) {
            *slot = CasToSingleFraction(*slot);
            return false;
        });
        return e;
    }
    if (e->kind == kExprMatrix) {
        CasMapMatrix(&e, CasToSingleFraction);
        return e;
    }
    if (CasTreeSize(e) > kSingleFractionMaxNodes) {
        ExprNode* vars = CasVarsOf(e);
        const bool tooMany = vars->argc > kSingleFractionMaxVars;
        CasFreeTree(vars);
        if (tooMany) return e;
    }
    if (!CasHasArgs(e)) return e;
    switch (e->kind) {
        case kExprComplex:
            return CasComplexToFraction(e);
        case kExprTimes:
            return CasProductToFraction(e);
        case kExprPlus:
            return CasSumToFraction(e);
        default:
            return e;
    }
}

ExprNode* CasFnNumerator(ExprNode* node) {
    return NumeratorOrDenominator(node, true);
}

ExprNode* CasFnDenominator(ExprNode* node) {
    return NumeratorOrDenominator(node, false);
}

}  // namespace tl
