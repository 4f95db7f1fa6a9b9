#include "algebra/solve/cas_simplify_powers.h"

#include <vector>

#include "algebra/kernel/big_int_compare.h"
#include "algebra/kernel/cas_args.h"
#include "algebra/kernel/cas_complex_parts.h"
#include "algebra/kernel/cas_constants.h"
#include "algebra/kernel/cas_dispatch.h"
#include "algebra/kernel/cas_distribute.h"
#include "algebra/kernel/cas_evaluate.h"
#include "algebra/kernel/cas_modes.h"
#include "algebra/kernel/cas_node.h"
#include "algebra/kernel/cas_number_arith.h"
#include "algebra/kernel/cas_number_kind.h"
#include "algebra/kernel/cas_number_node.h"
#include "algebra/kernel/cas_poly_gcd.h"
#include "algebra/kernel/cas_power.h"
#include "algebra/kernel/cas_predicates.h"
#include "algebra/kernel/cas_product.h"
#include "algebra/kernel/cas_services.h"
#include "algebra/kernel/cas_sign_tests.h"
#include "algebra/kernel/cas_sum.h"
#include "algebra/kernel/cas_tree_order.h"
#include "algebra/kernel/cas_tree_walk.h"
#include "algebra/solve/cas_compare.h"
#include "algebra/solve/cas_rewrite_walk.h"
#include "algebra/solve/cas_signum_abs.h"
#include "algebra/solve/cas_simplify_cost.h"

namespace tl {

namespace {

constexpr auto kNotEvaluated = static_cast<std::uint8_t>(~kExprFlagEvaluated);

bool IsPower(const ExprNode* t) {
    return t && t->kind == kExprPower && CasHasArgs(t) && t->args.rest;
}

const ExprNode* Exponent(const ExprNode* power) {
    return power->args.rest->node;
}

std::vector<ExprNode**> ArgSlots(ExprNode* node) {
    std::vector<ExprNode**> slots;
    CasVisitArgSlots(node, [&slots](ExprNode** s) {
        slots.push_back(s);
        return false;
    });
    return slots;
}

void Replace(ExprNode** slot, ExprNode* with) {
    CasFreeTree(*slot);
    *slot = with;
}

bool IsEvenInteger(const ExprNode* n) {
    return n->kind == kExprInteger && CasBigTestBit(n->integer, 0) == 0;
}

bool IsRationalWithEvenDenominator(const ExprNode* v) {
    return v->kind == kExprRational && CasHasArgs(v) && v->args.rest &&
           IsEvenInteger(v->args.rest->node);
}

// --- absolute values --------------------------------------------------------------------

ExprNode* AbsOfPowerRule(ExprNode* node) {
    if (!IsPower(node) || node->args.first->kind != kExprAbs || !CasHasArgs(node->args.first))
        return node;
    const ExprNode* n = Exponent(node);
    if (CasIsIntegerN(n, 0)) {
        CasFreeTree(node);
        return CasOne();
    }
    if (!IsEvenInteger(n)) return node;
    ExprNode* u = CasCopyTree(node->args.first->args.first);
    ExprNode* power = CasPow(u, CasCopyTree(n));
    CasFreeTree(node);
    return CasFnAbs(CasNewNode1(kExprAbs, power));
}

// u of abs(u) (*inverse false) or of abs(u)^-1 (*inverse true), or null.
const ExprNode* AbsFactorArg(const ExprNode* f, bool* inverse) {
    *inverse = false;
    if (f->kind == kExprAbs && CasHasArgs(f)) return f->args.first;
    if (IsPower(f) && f->args.first->kind == kExprAbs && CasHasArgs(f->args.first) &&
        CasIsMinusOne(Exponent(f)) && Exponent(f)->kind == kExprInteger) {
        *inverse = true;
        return f->args.first->args.first;
    }
    return nullptr;
}

ExprNode* MergeAbsRule(ExprNode* node) {
    if (node->kind != kExprTimes || node->argc < 2 || !CasHasArgs(node)) return node;
    int count = 0;
    bool inverse = false;
    CasForSomeArg(node, [&](const ExprNode* f) {
        count += AbsFactorArg(f, &inverse) != nullptr;
        return false;
    });
    if (count < 2) return node;
    ExprNode* inside = CasNewLeaf(kExprTimes, 0);
    ExprNode* others = CasNewLeaf(kExprTimes, 0);
    while (CasHasArgs(node)) {
        ExprNode* f = CasPopFirstArg(node);
        if (const ExprNode* u = AbsFactorArg(f, &inverse)) {
            ExprNode* part = CasCopyTree(u);
            CasAppendArg(inside, inverse ? CasPow(part, CasMinusOne()) : part);
            CasFreeTree(f);
        } else {
            CasAppendArg(others, f);
        }
    }
    CasFreeTree(node);
    ExprNode* abs = CasFnAbs(CasNewNode1(kExprAbs, CasEvalTimes(CasNodeNumericFlag(inside))));
    if (!CasHasArgs(others)) {
        CasFreeTree(others);
        return abs;
    }
    return CasMul(abs, CasNormalizeProduct(CasNodeNumericFlag(others)));
}

// --- powers of products and of sums ------------------------------------------------------

ExprNode* SplitPowerOfProductRule(ExprNode* node) {
    if (!IsPower(node) || node->args.first->kind != kExprTimes || !CasHasArgs(node->args.first))
        return node;
    const ExprNode* v = Exponent(node);
    ExprNode* powers = CasNewLeaf(kExprTimes, 0);
    ExprNode* rest = nullptr;
    CasForSomeArg(node->args.first, [&](const ExprNode* f) {
        if (CasSign(f) == kCasSignPositive)
            CasAppendArg(powers, CasNewPower(CasCopyTree(f), CasCopyTree(v)));
        else
            rest = rest ? CasMul(rest, CasCopyTree(f)) : CasCopyTree(f);
        return false;
    });
    const bool keep = !CasHasArgs(powers) ||
                      (!CasComplexCalc() && rest && IsRationalWithEvenDenominator(v) &&
                       CasIsNegative(rest));
    if (keep) {
        CasFreeTree(powers);
        CasFreeTree(rest);
        return node;
    }
    if (rest && !CasIsOne(rest))
        CasAppendArg(powers, CasNewPower(rest, CasCopyTree(v)));
    else
        CasFreeTree(rest);
    CasFreeTree(node);
    if (powers->argc == 1) return CasTakeFirstArgAndFree(powers);
    return CasNodeNumericFlag(powers);
}

ExprNode* SplitPowerOfSumRule(ExprNode* node) {
    if (!IsPower(node) || Exponent(node)->kind != kExprPlus || !CasHasArgs(Exponent(node)))
        return node;
    ExprNode* product = CasNewLeaf(kExprTimes, 0);
    CasForSomeArg(Exponent(node), [&](const ExprNode* term) {
        CasAppendArg(product, CasNewPower(CasCopyTree(node->args.first), CasCopyTree(term)));
        return false;
    });
    CasFreeTree(node);
    return CasNodeNumericFlag(product);
}

// --- equal exponents ---------------------------------------------------------------------

// A power factor read as c^v, or as (c^v)^n with an integer n.
struct PowerParts {
    const ExprNode* v = nullptr;
    const ExprNode* c = nullptr;
    const ExprNode* n = nullptr;  // null: plain
    bool unknownSign = false;     // c is not provably positive
};

bool ReadPowerParts(ExprNode* f, PowerParts* p) {
    if (!IsPower(f)) return false;
    ExprNode* base = f->args.first;
    if (IsPower(base) && Exponent(f)->kind == kExprInteger) {
        p->v = Exponent(base);
        p->c = base->args.first;
        p->n = Exponent(f);
    } else {
        p->v = Exponent(f);
        p->c = base;
        p->n = nullptr;
    }
    p->unknownSign = !CasIsPositive(const_cast<ExprNode*>(p->c));
    return true;
}

// c, or c^n for a nested factor, as a new tree.
ExprNode* InnerBase(const PowerParts& p) {
    ExprNode* c = CasCopyTree(p.c);
    return p.n ? CasPow(c, CasCopyTree(p.n)) : c;
}

bool MergeEqualExponentsInProduct(ExprNode* product) {
    const std::vector<ExprNode**> slots = ArgSlots(product);
    bool changed = false;
    for (std::size_t i = 0; i < slots.size(); ++i) {
        PowerParts first;
        if (!ReadPowerParts(*slots[i], &first)) continue;
        for (std::size_t j = i + 1; j < slots.size(); ++j) {
            PowerParts later;
            if (!ReadPowerParts(*slots[j], &later) || !CasTreeEqual(first.v, later.v))
                continue;
            if (first.unknownSign && later.unknownSign) continue;
            const bool unknown = first.unknownSign || later.unknownSign;
            ExprNode* joined = CasPow(CasMul(InnerBase(first), InnerBase(later)),
                                      CasCopyTree(first.v));
            Replace(slots[j], CasOne());
            Replace(slots[i], joined);
            changed = true;
            if (!ReadPowerParts(*slots[i], &first)) break;
            first.unknownSign = first.unknownSign || unknown;
        }
    }
    return changed;
}

ExprNode* MergeEqualExponentsRule(ExprNode* node) {
    if (node->kind != kExprTimes || node->argc < 2 || !CasHasArgs(node)) return node;
    if (!MergeEqualExponentsInProduct(node)) return node;
    node->flags &= kNotEvaluated;
    return CasDispatch(node);
}

// --- complex powers ------------------------------------------------------------------------

bool HoldsNameOrString(const ExprNode* t) {
    if (!t) return false;
    if (t->kind == kExprName || t->kind == kExprString) return true;
    return CasForSomeArg(t, [](const ExprNode* a) { return HoldsNameOrString(a); });
}

ExprNode* RationalizeComplexPowerRule(ExprNode* node) {
    if (!IsPower(node) || CasSign(Exponent(node)) != kCasSignNegative || HoldsNameOrString(node))
        return node;
    ExprNode* im = CasImagPart(CasCopyTree(node->args.first));
    if (CasIsZero(im)) {
        CasFreeTree(im);
        return node;
    }
    ExprNode* re = CasRealPart(CasCopyTree(node->args.first));
    ExprNode* minusV = CasNumberNegate(CasCopyTree(Exponent(node)));
    ExprNode* conjugate = CasSub(CasCopyTree(re), CasMul(CasImaginaryUnit(), CasCopyTree(im)));
    ExprNode* modulus = CasAdd(CasPow(re, CasTwo()), CasPow(im, CasTwo()));
    ExprNode* top = CasPow(conjugate, CasCopyTree(minusV));
    ExprNode* result = CasDiv(top, CasPow(modulus, minusV));
    CasFreeTree(node);
    return result;
}

}  // namespace

// --- factoring sums --------------------------------------------------------------------------

bool CasFactorSumIfCheaper(ExprNode** slot) {
    ExprNode* sum = *slot;
    if (!sum || sum->kind != kExprPlus) return false;
    if (CasContainsInfinity(sum)) return false;
    ExprNode* f = CasGetServices().solve.factorNumDen(CasCopyTree(sum));
    if (f && f->kind != kExprError && CasSimplifyCost(f) < CasSimplifyCost(sum)) {
        Replace(slot, f);
        return true;
    }
    CasFreeTree(f);
    return false;
}

ExprNode* CasFactorSumsPass(ExprNode* expr) {
    if (!CasHasArgs(expr)) return expr;
    bool changed = false;
    CasVisitArgSlots(expr, [&changed](ExprNode** slot) {
        changed |= CasFactorSumIfCheaper(slot);
        return false;
    });
    if (changed) expr->flags &= kNotEvaluated;
    CasFactorSumIfCheaper(&expr);
    return CasEvaluateChecked(expr);
}

bool CasIsNumericExpr(const ExprNode* expr) {
    if (!expr) return false;
    if (CasIsNumberOrComplex(expr)) return true;
    if (expr->kind != kExprTimes && expr->kind != kExprPlus && expr->kind != kExprPower)
        return false;
    if (!CasHasArgs(expr)) return false;
    return !CasForSomeArg(expr, [](const ExprNode* a) { return !CasIsNumericExpr(a); });
}

ExprNode* CasFactorNumericSums(ExprNode* expr) {
    if (!CasHasArgs(expr) || !CasIsNumericExpr(expr)) return expr;
    return CasFactorSumsPass(expr);
}

// --- numeric factors -----------------------------------------------------------------------

bool CasDistributeNumericFactor(ExprNode* product) {
    if (!product || product->kind != kExprTimes || !CasHasArgs(product) ||
        !CasIsNumberOrComplex(product->args.first))
        return false;
    for (ArgCell* cell = product->args.rest; cell; cell = cell->next) {
        ExprNode* f = cell->node;
        if (f->kind != kExprPlus || !CasHasArgs(f) || !CasIsNumberOrComplex(f->args.first))
            continue;
        cell->node = CasMulDistribute(product->args.first, f);
        product->args.first = CasOne();
        return true;
    }
    return false;
}

bool CasDistributeNumericPass(ExprNode** slot) {
    ExprNode* node = *slot;
    if (!CasHasArgs(node) || CasIsSpecialFormKind(node)) return false;
    bool below = false;
    CasVisitArgSlots(node, [&below](ExprNode** arg) {
        below |= CasDistributeNumericPass(arg);
        return false;
    });
    if (below) {
        node->flags &= kNotEvaluated;
        node = CasDispatch(CasNodeNumericFlag(node));
    }
    bool here = false;
    if (CasDistributeNumericFactor(node)) {
        node->flags &= kNotEvaluated;
        node = CasEvalTimes(CasNodeNumericFlag(node));
        here = true;
    }
    *slot = node;
    return below || here;
}

// --- the remaining passes ----------------------------------------------------------------------

ExprNode* CasAbsOfPowerPass(ExprNode* expr) {
    return CasRewriteBottomUp(expr, AbsOfPowerRule);
}

ExprNode* CasMergeAbsFactors(ExprNode* expr) {
    return CasRewriteBottomUp(expr, MergeAbsRule);
}

ExprNode* CasSplitPowerOfProduct(ExprNode* expr) {
    return CasRewriteBottomUp(expr, SplitPowerOfProductRule);
}

ExprNode* CasSplitPowerOfSum(ExprNode* expr) {
    return CasRewriteBottomUp(expr, SplitPowerOfSumRule);
}

ExprNode* CasMergeEqualExponents(ExprNode* expr) {
    return CasRewriteBottomUp(expr, MergeEqualExponentsRule);
}

ExprNode* CasMergeEqualExponentsPass(ExprNode* expr) {
    return CasMergeEqualExponents(expr);
}

ExprNode* CasRationalizeComplexPower(ExprNode* expr) {
    return CasRewriteBottomUp(expr, RationalizeComplexPowerRule);
}

bool CasIsOneThird(const ExprNode* node) {
    return node && node->kind == kExprRational && CasHasArgs(node) && node->args.rest &&
           CasIsIntegerN(node->args.first, 1) && CasIsIntegerN(node->args.rest->node, 3);
}

}  // namespace tl
