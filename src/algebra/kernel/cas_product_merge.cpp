#include "algebra/kernel/cas_product_merge.h"

#include "algebra/kernel/big_int.h"
#include "algebra/kernel/cas_args.h"
#include "algebra/kernel/cas_constants.h"
#include "algebra/kernel/cas_dispatch.h"
#include "algebra/kernel/cas_error_node.h"
#include "algebra/kernel/cas_factor.h"
#include "algebra/kernel/cas_memory.h"
#include "algebra/kernel/cas_node.h"
#include "algebra/kernel/cas_node_surgery.h"
#include "algebra/kernel/cas_number_arith.h"
#include "algebra/kernel/cas_number_kind.h"
#include "algebra/kernel/cas_number_node.h"
#include "algebra/kernel/cas_predicates.h"
#include "algebra/kernel/cas_product.h"
#include "algebra/kernel/cas_result_codes.h"
#include "algebra/kernel/cas_services.h"
#include "algebra/kernel/cas_sign_tests.h"
#include "algebra/kernel/cas_term_order.h"
#include "algebra/kernel/cas_tree_order.h"
#include "algebra/kernel/cas_tree_walk.h"

namespace tl {

namespace {

constexpr int kUndefinedCode = 201;

bool IsPowerKind(const ExprNode* n) {
    return n && (n->kind == kExprPower || n->kind == kExprPowerMarker) && n->argc == 2 &&
           CasHasArgs(n) && n->args.rest;
}

bool IsNumberValue(const ExprNode* n) {
    return n && CasIsWellFormedNumber(n);
}

// Base and exponent of a factor (consumed): a power's two arguments, any
// other factor with the exponent 1. A power the factor order marked is the
// base of the other factor's power, so it stays whole.
void SplitPower(ExprNode* f, ExprNode** base, ExprNode** exponent) {
    const bool marked = f->kind == kExprPowerMarker;
    if (marked) f->kind = kExprPower;
    if (marked || !IsPowerKind(f)) {
        *base = f;
        *exponent = CasOne();
        return;
    }
    CasSplitBinary(f, base, exponent);
}

ExprNode* Power(ExprNode* base, ExprNode* exponent) {
    return CasNewPower(base, exponent);
}

// base^exponent evaluated; 1 to any power is 1 at once.
ExprNode* EvalPower(ExprNode* base, ExprNode* exponent) {
    if (base->kind == kExprInteger && CasIsOne(base)) {
        CasFreeTree(exponent);
        return base;
    }
    return CasDispatch(Power(base, exponent));
}

// e1 + e2 evaluated: numbers exactly, anything else through the sum handler.
ExprNode* AddExponents(ExprNode* e1, ExprNode* e2) {
    if (IsNumberValue(e1) && IsNumberValue(e2)) return CasNumberAdd(e1, e2);
    return CasDispatch(CasNewNode2Flags(kExprPlus, e1, e2));
}

// The unit sign of an infinity's direction: 1 or -1 for a real, i or -i for
// a complex number on the imaginary axis, sign(re) + sign(im) i on a
// diagonal; other directions are kept.
ExprNode* UnitDirection(ExprNode* d) {
    if (d->kind == kExprComplex && CasIsWellFormedNumber(d)) {
        const ExprNode* re = d->args.first;
        const ExprNode* im = d->args.rest->node;
        if (CasIsZero(re)) {
            const int s = CasNumberSign(im);
            CasFreeTree(d);
            return s < 0 ? CasMinusImaginaryUnit() : CasImaginaryUnit();
        }
        if (CasGetServices().solve.sameMagnitude(re, im)) {
            ExprNode* unit = CasNewNode2Flags(kExprComplex, CasInteger(CasNumberSign(re)),
                                              CasInteger(CasNumberSign(im)));
            CasFreeTree(d);
            unit->flags |= kExprFlagEvaluated;
            return unit;
        }
        return d;
    }
    if (IsNumberValue(d) && !CasIsZero(d)) {
        const int s = CasNumberSign(d);
        CasFreeTree(d);
        return CasInteger(s);
    }
    return d;
}

ExprNode* Direction(ExprNode* infinity) {
    ExprNode* d = infinity->args.first;
    infinity->args.first = nullptr;
    CasFreeTree(infinity);
    return d;
}

ExprNode* NewInfinity(ExprNode* direction) {
    ExprNode* n = CasNewNode1(kExprInfinity, direction);
    n->flags |= kExprFlagEvaluated;
    return n;
}

// A coefficient raised to its factor's exponent (both consumed).
ExprNode* RaiseCoefficient(ExprNode* c, ExprNode* exponent) {
    return EvalPower(c, exponent);
}

// Unequal coefficients of opposite or unknown signs keep the two factors
// apart: positive coefficients become factors of their own, negative ones
// move their sign into the base, others go back into the base. The product
// is built flat and not evaluated.
ExprNode* KeepApart(ExprNode* c1, ExprNode* b1, ExprNode* e1, ExprNode* c2, ExprNode* b2,
                    ExprNode* e2) {
    ExprNode* product = CasNewLeaf(kExprTimes, 0);
    auto place = [&](ExprNode* c, ExprNode*& b, ExprNode* e) {
        if (c->kind == kExprInteger && CasIsOne(c)) {
            CasFreeTree(c);
        } else if (CasIsPositive(c)) {
            CasAppendArg(product, RaiseCoefficient(c, CasCopyTree(e)));
        } else if (CasIsNegative(c)) {
            CasAppendArg(product, RaiseCoefficient(CasNumberNegate(c), CasCopyTree(e)));
            b = CasMul(CasMinusOne(), b);
        } else {
            b = CasMul(c, b);
        }
    };
    place(c1, b1, e1);
    place(c2, b2, e2);
    CasAppendArg(product, Power(b1, e1));
    CasAppendArg(product, Power(b2, e2));
    return CasNodeNumericFlag(product);
}

bool IsRational(const ExprNode* n) {
    return n && n->kind == kExprRational && CasIsWellFormedNumber(n);
}

// Powers of different bases: equal exponents multiply the bases, exponents
// that are each other's negation divide them.
ExprNode* CombineBases(ExprNode* b1, ExprNode* e1, ExprNode* b2, ExprNode* e2, bool* reeval) {
    if (!CasTreeEqual(e1, e2)) {
        if (!CasIsNegationPair(e1, e2))
            return CasNewNode2Flags(kExprTimes, Power(b1, e1), Power(b2, e2));
        // The exponent written as -1 times the other marks the base to invert.
        const bool firstNegated = e1->kind == kExprTimes && e1->argc == 2 &&
                                  CasIsMinusOne(e1->args.first) &&
                                  CasTreeEqual(e1->args.rest->node, e2);
        ExprNode*& inverted = firstNegated ? b1 : b2;
        inverted = CasIsIntegerOrRational(inverted) ? CasNumberReciprocal(inverted)
                                                    : Power(inverted, CasMinusOne());
        ExprNode* keep = firstNegated ? e2 : e1;
        CasFreeTree(firstNegated ? e1 : e2);
        return Power(CasMul(b1, b2), keep);
    }
    CasFreeTree(e2);
    ExprNode* product = CasMul(b1, b2);
    if (product->kind == kExprInteger && IsRational(e1)) {
        ExprNode* list = CasFactorInteger(CasBigCopy(product->integer));
        ExprNode* k = CasLargestExponentAboveOne(list);
        CasFreeTree(list);
        if (k) {
            ExprNode* times = CasNumberMul(CasCopyTree(e1), k);
            ExprNode* one = CasOne();
            const bool exact = IsNumberValue(times) && CasNumberCompare(times, one) != 2;
            CasFreeTree(times);
            CasFreeTree(one);
            if (exact) {
                *reeval = true;
                return CasDispatch(Power(product, e1));
            }
        }
    }
    return Power(product, e1);
}

}  // namespace

ExprNode* CasProductCombineNumbers(ExprNode* a, ExprNode* b) {
    ExprNode* e = b;
    ExprNode* o = a;
    if (a->kind == kExprError || (a->kind == kExprInfinity && b->kind != kExprError)) {
        e = a;
        o = b;
    }
    if (e->kind == kExprError) return CasCollectErrors(CasNewNode1(kExprList, o), e);
    if (e->kind != kExprInfinity) return CasNumberMul(a, b);
    if (o->kind != kExprInfinity && CasIsZero(o)) return CasFreeAndError2(e, o, kUndefinedCode);
    ExprNode* other = o->kind == kExprInfinity ? Direction(o) : o;
    ExprNode* d = CasNumberMul(Direction(e), other);
    if (d->kind == kExprError) return d;
    return NewInfinity(UnitDirection(d));
}

ExprNode* CasMergeLeadingNumbers(ExprNode* first, ArgCell** rest,
                                 ExprNode* (*mul)(ExprNode*, ExprNode*)) {
    const auto foldable = [](const ExprNode* n) {
        return CasIsNumberOrComplex(n) || n->kind == kExprInfinity || n->kind == kExprError;
    };
    while (*rest && foldable(first) && foldable((*rest)->node)) {
        ArgCell* cell = *rest;
        *rest = cell->next;
        ExprNode* next = cell->node;
        CasFree(cell);
        first = mul(first, next);
    }
    return first;
}

ExprNode* CasCombineFactors(ExprNode* a, ExprNode* b, bool* reeval) {
    if (!IsPowerKind(a) && !IsPowerKind(b)) {
        CasFreeTree(b);
        if (a->kind == kExprAbs) return CasDispatch(Power(a, CasTwo()));
        return Power(a, CasTwo());
    }
    ExprNode *b1, *e1, *b2, *e2;
    SplitPower(a, &b1, &e1);
    SplitPower(b, &b2, &e2);
    if (CasCompareWithoutCoefficients(b1, b2) != 0) return CombineBases(b1, e1, b2, e2, reeval);

    ExprNode* rest = nullptr;
    if (CasTreeEqual(b1, b2)) {
        CasFreeTree(b2);
    } else {
        ExprNode* c1 = CasSplitNumericCoefficient(&b1);
        ExprNode* c2 = CasSplitNumericCoefficient(&b2);
        const bool sameSign =
            (CasIsPositive(c1) && CasIsPositive(c2)) || (CasIsNegative(c1) && CasIsNegative(c2));
        if (!CasTreeEqual(c1, c2) && !sameSign) return KeepApart(c1, b1, e1, c2, b2, e2);
        CasFreeTree(b2);
        ExprNode* p1 = RaiseCoefficient(c1, CasCopyTree(e1));
        ExprNode* p2 = RaiseCoefficient(c2, CasCopyTree(e2));
        rest = CasMul(p1, p2);
        if (rest->kind == kExprInteger && CasIsOne(rest)) {
            CasFreeTree(rest);
            rest = nullptr;
        }
    }

    ExprNode* exponent = AddExponents(e1, e2);
    ExprNode* result;
    if (exponent->kind == kExprInteger && CasIsZero(exponent)) {
        CasFreeTree(exponent);
        CasFreeTree(b1);
        return rest;
    } else if (exponent->kind == kExprInteger && CasIsOne(exponent)) {
        CasFreeTree(exponent);
        result = b1;
    } else if (CasIsIntegerMinusN(exponent, 1) && b1->kind == kExprInteger) {
        CasFreeTree(exponent);
        result = CasNumberReciprocal(b1);
    } else if (b1->kind == kExprInteger && CasIsMinusOne(b1)) {
        ExprNode* reduced = CasGetServices().solve.reduceModP(exponent, CasTwo());
        result = CasDispatch(Power(b1, reduced));
    } else {
        result = Power(b1, exponent);
    }
    if (!rest) return result;
    result = CasMul(result, rest);
    if (result->kind == kExprTimes) *reeval = true;
    return result;
}

ArgCell* CasMergeFactors(ArgCell* cells, bool* reeval) {
    for (ArgCell* c = cells; c; c = c->next) {
        while (c->node && c->next && CasFactorOrder(c->node, c->next->node) == 0) {
            ArgCell* second = c->next;
            c->next = second->next;
            c->node = CasCombineFactors(c->node, second->node, reeval);
            CasFree(second);
        }
    }
    // Cells left empty by cancellation go.
    ArgCell** link = &cells;
    while (*link) {
        ArgCell* c = *link;
        if (c->node) {
            link = &c->next;
            continue;
        }
        *link = c->next;
        CasFree(c);
    }
    if (!*reeval && cells && cells->next && IsNumberValue(cells->node) &&
        IsNumberValue(cells->next->node)) {
        ArgCell* second = cells->next;
        cells->node = CasNumberMul(cells->node, second->node);
        cells->next = second->next;
        CasFree(second);
    }
    return cells;
}

ExprNode* CasLargestExponentAboveOne(const ExprNode* list) {
    const ExprNode* best = nullptr;
    CasForSomeArg(list, [&](const ExprNode* entry) {
        const ExprNode* k =
            CasHasArgs(entry) && entry->args.rest ? entry->args.rest->node : nullptr;
        if (k && CasGetServices().solve.compareWithOneApprox(k) == 1 &&
            (!best || CasNumberCompare(k, best) == 1))
            best = k;
        return false;
    });
    return best ? CasCopyTree(best) : nullptr;
}

ExprNode* CasSignumOfFactor(ExprNode* f) {
    ExprNode* s = CasNewNode1Eval(kExprSignum, f);
    if (!IsPowerKind(s)) return s;
    const ExprNode* base = s->args.first;
    const ExprNode* exponent = s->args.rest->node;
    if (!IsRational(exponent)) return s;
    const ExprNode* den = exponent->args.rest->node;
    ExprNode* minusI = CasMinusImaginaryUnit();
    const bool rootOfMinusI = CasTreeEqual(base, minusI) && CasIsIntegerN(den, 2);
    CasFreeTree(minusI);
    const bool fourthRootOfNegative = IsNumberValue(base) && base->kind != kExprComplex &&
                                      CasNumberSign(base) < 0 && CasIsIntegerN(den, 4);
    if (!rootOfMinusI && !fourthRootOfNegative) return s;
    return CasDispatch(CasGetServices().solve.complexExpandTree(s));
}

}  // namespace tl
