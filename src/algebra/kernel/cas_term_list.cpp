#include "algebra/kernel/cas_term_list.h"

#include <climits>

#include "algebra/kernel/big_gcd.h"
#include "algebra/kernel/big_int_arith.h"
#include "algebra/kernel/big_int_compare.h"
#include "algebra/kernel/cas_args.h"
#include "algebra/kernel/cas_constants.h"
#include "algebra/kernel/cas_distribute.h"
#include "algebra/kernel/cas_error_level.h"
#include "algebra/kernel/cas_error_node.h"
#include "algebra/kernel/cas_evaluate.h"
#include "algebra/kernel/cas_expand.h"
#include "algebra/kernel/cas_node.h"
#include "algebra/kernel/cas_number_arith.h"
#include "algebra/kernel/cas_number_node.h"
#include "algebra/kernel/cas_poly_gcd.h"
#include "algebra/kernel/cas_predicates.h"
#include "algebra/kernel/cas_product.h"
#include "algebra/kernel/cas_real.h"
#include "algebra/kernel/cas_result_codes.h"
#include "algebra/kernel/cas_services.h"
#include "algebra/kernel/cas_sign_tests.h"
#include "algebra/kernel/cas_sum.h"
#include "algebra/kernel/cas_tree_walk.h"

namespace tl {

namespace {

constexpr std::int32_t kShortDegreeMax = 32767;

ExprNode* DegreeNode(const ExprNode* pair) {
    return pair->args.first;
}
ExprNode*& CoefSlot(ExprNode* pair) {
    return pair->args.rest->node;
}

// A degree leaf's value. Anything but an integer leaf of at most 2^31 - 1
// cannot be a polynomial degree the arithmetic can walk over.
std::int32_t DegreeValue(const ExprNode* degree) {
    if (!degree || degree->kind != kExprInteger ||
        CasBigCompareLongMag(degree->integer, INT32_MAX) == 1) {
        CasRaise(kCasInsufficientMemory);
    }
    return CasBigToInt32(degree->integer);
}

std::int32_t PairDegree(const ExprNode* pair) {
    return DegreeValue(DegreeNode(pair));
}

bool HasPairs(const ExprNode* list) {
    return CasIsTermList(list) && CasHasArgs(list);
}

// An error node or other non-list is replaced by the empty list.
ExprNode* AsList(ExprNode* list) {
    if (CasIsTermList(list)) return list;
    CasFreeTree(list);
    return CasTermListEmpty();
}

// Takes the leading pair off and returns its coefficient (degree in *degree).
ExprNode* PopLead(ExprNode* list, std::int32_t* degree) {
    ExprNode* pair = CasPopFirstArg(list);
    *degree = PairDegree(pair);
    ExprNode* coef = CoefSlot(pair);
    CoefSlot(pair) = nullptr;
    CasFreeTree(DegreeNode(pair));
    pair->args.first = nullptr;
    CasFreeShell(pair);
    return coef;
}

bool IsErrorNode(const ExprNode* t) {
    return t && t->kind == kExprError;
}

// -1 times c, distributed over a sum.
ExprNode* Negated(ExprNode* c) {
    return CasMulDistribute(CasMinusOne(), c);
}

// x^s evaluated; s >= 0.
ExprNode* PowerOf(const ExprNode* x, std::int32_t s) {
    return CasEvaluate(CasNewPower(CasCopyTree(x), CasIntegerFromLong(s)));
}

// Every coefficient times l^s (nothing for l = 1 or s = 0).
ExprNode* ScaleByPower(ExprNode* list, const ExprNode* l, std::int32_t s) {
    if (s <= 0 || CasIsIntegerN(l, 1)) return list;
    return CasTermListScale(list, PowerOf(l, s));
}

// A decimal below 1E-6 in magnitude.
bool TinyDecimal(const ExprNode* c) {
    return c && c->kind == kExprReal && CasRealTiny6(c->real);
}

struct StepRules {
    int* error = nullptr;          // set when a coefficient came out an error
    bool keepTinyDecimals = true;  // false: the pseudo-quotient's decimal rule
};

// expand(l * old - t * bj); old and bj may be null (zero). Owns nothing.
ExprNode* StepCoefficient(const ExprNode* l, const ExprNode* old, const ExprNode* t,
                          const ExprNode* bj) {
    ExprNode* sum = CasNewLeaf(kExprPlus, 0);
    if (old) {
        ExprNode* scaled = CasIsIntegerN(l, 1)
                               ? CasCopyTree(old)
                               : CasNewNode2(kExprTimes, CasCopyTree(l), CasCopyTree(old));
        CasAppendArg(sum, scaled);
    }
    if (bj) {
        ExprNode* product = CasNewNode2(kExprTimes, CasMinusOne(), CasCopyTree(t));
        CasAppendArg(product, CasCopyTree(bj));
        CasAppendArg(sum, product);
    }
    return CasExpandForTerms(sum);
}

// Walks the pairs of a list in order (read only).
struct PairCursor {
    ArgCell* next = nullptr;
    ExprNode* coef = nullptr;
    ExprNode* degree = nullptr;
    explicit PairCursor(const ExprNode* list) { next = CasTermListFirst(list, &coef, &degree); }
    bool Done() const { return !coef; }
    void Advance() { next = CasTermListNext(next, &coef, &degree); }
};

// One step of the pseudo-division: the leading pair (degree d, coefficient t)
// has been taken off `a`; every remaining coefficient a_p becomes
// l * a_p - t * b_(p-k), k = d - deg b, over the union of the degrees of a
// and of b shifted by k (b's own leading pair excluded). A new list replaces a.
ExprNode* PseudoStep(ExprNode* a, const ExprNode* b, const ExprNode* l, const ExprNode* t,
                     std::int32_t k, const StepRules& rules) {
    ExprNode* out = CasTermListEmpty();
    PairCursor ac(a);
    PairCursor bc(b);
    bc.Advance();  // b's leading pair lands on the degree just taken off
    while (!ac.Done() || !bc.Done()) {
        const std::int32_t pa = ac.Done() ? INT32_MIN : DegreeValue(ac.degree);
        const std::int32_t pb = bc.Done() ? INT32_MIN : DegreeValue(bc.degree) + k;
        const std::int32_t p = pa > pb ? pa : pb;
        const ExprNode* old = pa == p ? ac.coef : nullptr;
        const ExprNode* bj = pb == p ? bc.coef : nullptr;
        ExprNode* c = StepCoefficient(l, old, t, bj);
        if (IsErrorNode(c)) {
            if (rules.error) *rules.error = 1;
            CasFreeTree(c);
        } else if (CasIsZero(c) ||
                   (!rules.keepTinyDecimals && TinyDecimal(c) && TinyDecimal(old))) {
            CasFreeTree(c);
        } else {
            CasAppendArg(out, CasTermPair(p, c));
        }
        if (old) ac.Advance();
        if (bj) bc.Advance();
    }
    CasFreeTree(a);
    return out;
}

// The steps whose leading coefficient is 0 only multiply every coefficient
// by l; under the decimal rule they run one by one, as the rule applies to
// each product.
ExprNode* SkipSteps(ExprNode* a, const ExprNode* l, std::int32_t s, const StepRules& rules) {
    if (rules.keepTinyDecimals) return ScaleByPower(a, l, s);
    ExprNode* none = CasTermListEmpty();
    ExprNode* zero = CasZero();
    for (std::int32_t i = 0; i < s && HasPairs(a); ++i) a = PseudoStep(a, none, l, zero, 0, rules);
    CasFreeTree(none);
    CasFreeTree(zero);
    return a;
}

// The pseudo-division loop on a (taken over) by b (read only, deg b >= 1):
// the steps k = deg a - deg b down to 0 run only where a has a leading term;
// the steps between, whose leading coefficient is 0, only multiply by l.
// The quotient coefficient of step k is t * l^k. Returns the remainder.
ExprNode* PseudoLoop(ExprNode* a, const ExprNode* b, ExprNode* quotient, const StepRules& rules) {
    const std::int32_t db = CasTermListDegree(b);
    ExprNode* l = CasTermListLeadCoef(b);
    std::int32_t next = CasTermListDegree(a) - db;  // the step to run next
    while (HasPairs(a) && CasTermListDegree(a) >= db) {
        const std::int32_t k = CasTermListDegree(a) - db;
        a = SkipSteps(a, l, next - k, rules);
        if (!HasPairs(a) || CasTermListDegree(a) != k + db) {
            // The skipped steps dropped the leading term.
            next = k;
            continue;
        }
        std::int32_t d = 0;
        ExprNode* t = PopLead(a, &d);
        a = PseudoStep(a, b, l, t, k, rules);
        if (quotient) {
            ExprNode* q = CasExpandForTerms(
                CasNewNode2(kExprTimes, t, CasNewPower(CasCopyTree(l), CasIntegerFromLong(k))));
            CasTermListSetCoefAt(quotient, k, q);
        } else {
            CasFreeTree(t);
        }
        next = k - 1;
    }
    a = SkipSteps(a, l, next + 1, rules);
    CasFreeTree(l);
    return a;
}

ExprNode* FirstPairCoef(const ExprNode* list) {
    return HasPairs(list) ? CoefSlot(list->args.first) : nullptr;
}

// The single pair x^d with coefficient 1.
bool IsMonicMonomial(const ExprNode* b) {
    return HasPairs(b) && b->argc == 1 && CasIsIntegerN(FirstPairCoef(b), 1);
}

// Trees hold decimal infinities as infinity nodes.
bool IsInfinite(const ExprNode* t) {
    return t && t->kind == kExprInfinity;
}

}  // namespace

// --- building ----------------------------------------------------------------------------

ExprNode* CasTermListEmpty() {
    return CasNewLeaf(kExprList, 0);
}

ExprNode* CasTermListOne() {
    ExprNode* list = CasTermListEmpty();
    CasAppendArg(list, CasTermPair(0, CasOne()));
    return list;
}

ExprNode* CasTermPair(std::int32_t degree, ExprNode* coef) {
    return CasNewNode2(kExprList, CasIntegerFromLong(degree), coef);
}

int CasIsTermList(const ExprNode* list) {
    return list && list->kind == kExprList;
}

int CasTermListIsEmpty(const ExprNode* list) {
    return HasPairs(list) ? 0 : 1;
}

int CasTermListIsPolynomial(const ExprNode* list) {
    if (!CasIsTermList(list)) return 0;
    const ExprNode* previous = nullptr;
    bool bad = CasForSomeArg(list, [&previous](const ExprNode* pair) {
        if (pair->kind != kExprList || pair->argc != 2 || !CasHasArgs(pair) || !pair->args.rest)
            return true;
        const ExprNode* d = pair->args.first;
        if (d->kind != kExprInteger || CasBigIsNegative(d->integer) ||
            CasBigCompareLongMag(d->integer, INT32_MAX) == 1)
            return true;
        if (previous && CasBigCompare(previous->integer, d->integer) != 1) return true;
        previous = d;
        return false;
    });
    return bad ? 0 : 1;
}

// --- access ----------------------------------------------------------------------------------

ArgCell* CasTermListFirst(const ExprNode* list, ExprNode** coef, ExprNode** degree) {
    if (!HasPairs(list)) {
        *coef = nullptr;
        *degree = nullptr;
        return nullptr;
    }
    ExprNode* pair = list->args.first;
    *coef = CoefSlot(pair);
    *degree = DegreeNode(pair);
    return list->args.rest;
}

ArgCell* CasTermListNext(ArgCell* cells, ExprNode** coef, ExprNode** degree) {
    if (!cells) {
        *coef = nullptr;
        *degree = nullptr;
        return nullptr;
    }
    *coef = CoefSlot(cells->node);
    *degree = DegreeNode(cells->node);
    return cells->next;
}

namespace {
// The pair of the degree, read only; null when absent.
const ExprNode* FindPair(const ExprNode* list, const BigInt* degree) {
    const ExprNode* found = nullptr;
    if (!HasPairs(list)) return nullptr;
    CasForSomeArg(list, [&found, degree](const ExprNode* pair) {
        const int order = CasBigCompare(DegreeNode(pair)->integer, degree);
        if (order == 0) found = pair;
        return order != 1;  // the degrees fall: stop at the first not greater
    });
    return found;
}
}  // namespace

ExprNode* CasTermCoefficient(const ExprNode* list, std::int16_t degree) {
    BigInt* d = CasBigFromShort(degree);
    ExprNode* c = CasTermCoefficientBig(list, d);
    CasBigFree(d);
    return c;
}

ExprNode* CasTermCoefficientBig(const ExprNode* list, const BigInt* degree) {
    const ExprNode* pair = FindPair(list, degree);
    return pair ? CasCopyTree(pair->args.rest->node) : CasZero();
}

std::int32_t CasTermListDegree(const ExprNode* list) {
    return HasPairs(list) ? PairDegree(list->args.first) : 0;
}

int CasTermListCompareDegree(const ExprNode* list, std::int16_t n) {
    return HasPairs(list) ? CasBigCompareShort(DegreeNode(list->args.first)->integer, n) : 0;
}

const BigInt* CasTermListDegreeBig(const ExprNode* list) {
    return HasPairs(list) ? DegreeNode(list->args.first)->integer : nullptr;
}

ExprNode* CasTermListLeadCoef(const ExprNode* list) {
    const ExprNode* c = FirstPairCoef(list);
    return c ? CasCopyTree(c) : CasZero();
}

int CasTermListLeadNegative(const ExprNode* list) {
    const ExprNode* c = FirstPairCoef(list);
    return c && CasIsNegativeNumber(c) ? 1 : 0;
}

int CasTermListLength(const ExprNode* list) {
    return HasPairs(list) ? list->argc : 0;
}

// --- update ------------------------------------------------------------------------------------

ExprNode* CasTermListSetLeadCoef(ExprNode* list, ExprNode* c) {
    if (!HasPairs(list)) {
        CasFreeTree(c);
        return list;
    }
    ExprNode*& slot = CoefSlot(list->args.first);
    CasFreeTree(slot);
    slot = c;
    return list;
}

ExprNode* CasTermListSetCoef(ExprNode* list, std::int16_t degree, ExprNode* c) {
    return CasTermListSetCoefAt(list, degree, c);
}

ExprNode* CasTermListSetCoefBig(ExprNode* list, const BigInt* degree, ExprNode* c) {
    if (CasBigCompareLongMag(degree, INT32_MAX) == 1) {
        CasFreeTree(c);
        CasRaise(kCasInsufficientMemory);
    }
    return CasTermListSetCoefAt(list, CasBigToInt32(degree), c);
}

ExprNode* CasTermListSetCoefAt(ExprNode* list, std::int32_t degree, ExprNode* c) {
    list = AsList(list);
    const bool zero = CasIsZero(c);
    auto place = [&](ExprNode*& slot) {
        CasFreeTree(slot);
        slot = c;
    };
    if (!HasPairs(list)) {
        if (zero)
            CasFreeTree(c);
        else
            CasAppendArg(list, CasTermPair(degree, c));
        return list;
    }
    std::int32_t d = PairDegree(list->args.first);
    if (degree > d) {
        if (zero)
            CasFreeTree(c);
        else
            CasPrependArg(list, CasTermPair(degree, c));
        return list;
    }
    if (degree == d) {
        if (zero) {
            CasFreeTree(c);
            CasFreeTree(CasRemoveArgAt(list, nullptr));
        } else {
            place(CoefSlot(list->args.first));
        }
        return list;
    }
    ArgCell* previous = nullptr;  // the cell of the pair before; null: the first argument
    for (ArgCell* cell = list->args.rest; cell; previous = cell, cell = cell->next) {
        d = PairDegree(cell->node);
        if (degree > d) break;
        if (degree == d) {
            if (zero) {
                CasFreeTree(c);
                CasRemoveArgCell(list, cell);
            } else {
                place(CoefSlot(cell->node));
            }
            return list;
        }
    }
    if (zero)
        CasFreeTree(c);
    else
        CasInsertArgAfter(list, previous, CasTermPair(degree, c));
    return list;
}

ExprNode* CasTermListAddCoef(ExprNode* list, std::int32_t degree, ExprNode* c) {
    BigInt* d = CasBigFromLong(degree);
    ExprNode* old = CasTermCoefficientBig(list, d);
    CasBigFree(d);
    return CasTermListSetCoefAt(list, degree, CasAdd(c, old));
}

ExprNode* CasTermListSubtract(ExprNode* a, ExprNode* b) {
    a = AsList(a);
    b = AsList(b);
    if (!HasPairs(a)) {
        CasFreeTree(a);
        return CasTermListNegate(b);
    }
    while (HasPairs(b)) {
        std::int32_t d = 0;
        ExprNode* c = PopLead(b, &d);
        a = CasTermListAddCoef(a, d, Negated(c));
    }
    CasFreeTree(b);
    return a;
}

namespace {
// Every coefficient replaced by fn(coefficient); zero and error results drop
// their pair.
template <typename Fn>
ExprNode* MapCoefs(ExprNode* list, Fn&& fn) {
    list = AsList(list);
    ExprNode* out = CasTermListEmpty();
    while (HasPairs(list)) {
        std::int32_t d = 0;
        ExprNode* c = fn(PopLead(list, &d));
        if (CasIsZero(c))
            CasFreeTree(c);
        else
            CasAppendArg(out, CasTermPair(d, c));
    }
    CasFreeTree(list);
    return out;
}
}  // namespace

ExprNode* CasTermListScale(ExprNode* list, ExprNode* f) {
    ExprNode* out = MapCoefs(list, [f](ExprNode* c) {
        return CasExpandForTerms(CasNewNode2(kExprTimes, c, CasCopyTree(f)));
    });
    CasFreeTree(f);
    return out;
}

ExprNode* CasTermListScaleModP(ExprNode* list, ExprNode* f, ExprNode* p) {
    list = CasTermListScale(list, f);
    const auto reduce = CasGetServices().solve.reduceModP;
    ExprNode* out = MapCoefs(list, [p, reduce](ExprNode* c) { return reduce(c, CasCopyTree(p)); });
    CasFreeTree(p);
    return out;
}

ExprNode* CasTermListDivideCoefs(ExprNode* list, ExprNode* f) {
    ExprNode* out = MapCoefs(list, [f](ExprNode* c) { return CasDiv(c, CasCopyTree(f)); });
    CasFreeTree(f);
    return out;
}

ExprNode* CasTermListDivideByPoly(ExprNode* list, ExprNode* d) {
    ExprNode* out = MapCoefs(list, [d](ExprNode* c) { return CasPolyDivide(c, CasCopyTree(d)); });
    CasFreeTree(d);
    return out;
}

ExprNode* CasTermListNegate(ExprNode* list) {
    return MapCoefs(list, [](ExprNode* c) { return Negated(c); });
}

// --- arithmetic
// ------------------------------------------------------------------------------------

ExprNode* CasTermListMul(ExprNode* a, ExprNode* b) {
    if (!HasPairs(a)) {
        CasFreeTree(b);
        return a;
    }
    if (!HasPairs(b)) {
        CasFreeTree(a);
        return b;
    }
    ExprNode* product = CasTermListEmpty();
    for (PairCursor ac(a); !ac.Done(); ac.Advance()) {
        for (PairCursor bc(b); !bc.Done(); bc.Advance()) {
            const std::int64_t d =
                static_cast<std::int64_t>(DegreeValue(ac.degree)) + DegreeValue(bc.degree);
            if (d > INT32_MAX) CasRaise(kCasInsufficientMemory);
            ExprNode* c = CasExpandForTerms(
                CasNewNode2(kExprTimes, CasCopyTree(ac.coef), CasCopyTree(bc.coef)));
            product = CasTermListAddCoef(product, static_cast<std::int32_t>(d), c);
        }
    }
    CasFreeTree(a);
    CasFreeTree(b);
    return product;
}

ExprNode* CasTermListPseudoRemainder(ExprNode* a, ExprNode* b, int* error) {
    a = AsList(a);
    b = AsList(b);
    if (CasTermListDegree(b) == 0) {
        CasFreeTree(a);
        CasFreeTree(b);
        return CasTermListEmpty();
    }
    if (IsMonicMonomial(b) && CasTermListDegree(b) == 1) {
        CasFreeTree(b);
        while (HasPairs(a) && CasTermListDegree(a) >= 1) {
            std::int32_t d = 0;
            CasFreeTree(PopLead(a, &d));
        }
        return a;
    }
    StepRules rules;
    rules.error = error;
    a = PseudoLoop(a, b, nullptr, rules);
    CasFreeTree(b);
    return a;
}

ExprNode* CasTermListPseudoDivide(ExprNode* a, ExprNode* b, ExprNode** remainder,
                                  ExprNode** multiplier) {
    a = AsList(a);
    b = AsList(b);
    const std::int32_t da = CasTermListDegree(a);
    const std::int32_t db = CasTermListDegree(b);
    ExprNode* quotient = nullptr;
    if (!HasPairs(b) || da < db) {
        // Nothing to divide by, or nothing to divide: 1 * a = 0 * b + a.
        *remainder = a;
        *multiplier = CasOne();
        CasFreeTree(b);
        return CasTermListEmpty();
    }
    ExprNode* l = CasTermListLeadCoef(b);
    if (db == 0) {
        quotient = ScaleByPower(a, l, da);
        *remainder = CasTermListEmpty();
    } else {
        quotient = CasTermListEmpty();
        *remainder = PseudoLoop(a, b, quotient, StepRules{});
    }
    ExprNode* m = PowerOf(l, da - db + 1);
    CasFreeTree(l);
    CasFreeTree(b);
    if (IsInfinite(m)) CasRaise(kCasOverflow);
    *multiplier = m;
    return quotient;
}

ExprNode* CasTermListPseudoQuotient(ExprNode* a, ExprNode* b) {
    a = AsList(a);
    b = AsList(b);
    const std::int32_t da = CasTermListDegree(a);
    const std::int32_t db = CasTermListDegree(b);
    if (da > kShortDegreeMax || db > kShortDegreeMax) CasRaise(kCasInsufficientMemory);
    ExprNode* l = CasTermListLeadCoef(b);
    ExprNode* quotient = nullptr;
    if (db == 0) {
        quotient = ScaleByPower(a, l, da);
    } else {
        quotient = CasTermListEmpty();
        StepRules rules;
        rules.keepTinyDecimals = false;
        CasFreeTree(PseudoLoop(a, b, quotient, rules));
    }
    CasFreeTree(l);
    CasFreeTree(b);
    return quotient;
}

ExprNode* CasTermListExactDivide(ExprNode* a, ExprNode* b) {
    if (!HasPairs(a)) {
        CasFreeTree(b);
        return a;
    }
    b = AsList(b);
    if (!HasPairs(b)) {
        // Division by the zero polynomial.
        CasFreeTree(a);
        CasFreeTree(b);
        return CasError(kCasUndefined);
    }
    const std::int32_t db = CasTermListDegree(b);
    if (CasTermListDegree(a) < db) {
        CasFreeTree(a);
        CasFreeTree(b);
        return CasError(kCasInsufficientMemory);
    }
    if (db >= 1 && IsMonicMonomial(b)) {
        CasFreeTree(b);
        CasVisitArgSlots(a, [db](ExprNode** pair) {
            ExprNode*& d = (*pair)->args.first;
            const std::int32_t lowered = DegreeValue(d) - db;
            CasFreeTree(d);
            d = CasIntegerFromLong(lowered);
            return false;
        });
        return a;
    }
    ExprNode* l = CasTermListLeadCoef(b);
    ExprNode* quotient = CasTermListEmpty();
    while (HasPairs(a) && CasTermListDegree(a) >= db) {
        std::int32_t d = 0;
        ExprNode* c = CasPolyDivide(PopLead(a, &d), CasCopyTree(l));
        const std::int32_t k = d - db;
        // Only the coefficients of degree deg b and up are needed further.
        PairCursor bc(b);
        for (bc.Advance(); !bc.Done(); bc.Advance()) {
            const std::int32_t p = DegreeValue(bc.degree) + k;
            if (p < db) break;
            BigInt* pb = CasBigFromLong(p);
            ExprNode* old = CasTermCoefficientBig(a, pb);
            CasBigFree(pb);
            ExprNode* product = CasNewNode2(kExprTimes, CasMinusOne(), CasCopyTree(c));
            CasAppendArg(product, CasCopyTree(bc.coef));
            ExprNode* next = CasExpandForTerms(CasNewNode2(kExprPlus, old, product));
            if (IsErrorNode(next)) {
                CasFreeTree(next);
                next = CasZero();
            }
            a = CasTermListSetCoefAt(a, p, next);
        }
        quotient = CasTermListSetCoefAt(quotient, k, c);
    }
    CasFreeTree(l);
    CasFreeTree(a);
    CasFreeTree(b);
    return quotient;
}

ExprNode* CasTermListPrimitivePart(ExprNode* list) {
    if (!HasPairs(list)) return CasOne();
    if (list->argc == 1) {
        ExprNode*& slot = CoefSlot(list->args.first);
        ExprNode* content = slot;
        slot = CasOne();
        return content;
    }
    ExprNode* content = CasTermListContent(list);
    if (CasIsIntegerN(content, 1)) return content;
    CasVisitArgSlots(list, [content](ExprNode** pair) {
        ExprNode*& slot = CoefSlot(*pair);
        slot = CasPolyDivide(slot, CasCopyTree(content));
        return false;
    });
    return content;
}

ExprNode* CasTermListContent(const ExprNode* list) {
    if (!HasPairs(list)) return CasOne();
    ExprNode* content = nullptr;
    CasForSomeArg(list, [&content](const ExprNode* pair) {
        ExprNode* c = CasCopyTree(pair->args.rest->node);
        content = content ? CasPolyGcd(content, c) : c;
        return false;
    });
    return content;
}

ExprNode* CasTermListExtractContent(ExprNode* list) {
    if (!HasPairs(list)) return CasOne();
    const bool integers = !CasForSomeArg(
        list, [](const ExprNode* pair) { return pair->args.rest->node->kind != kExprInteger; });
    if (!integers) return CasOne();
    if (list->argc == 1) {
        ExprNode*& slot = CoefSlot(list->args.first);
        ExprNode* content = slot;
        slot = CasOne();
        return content;
    }
    BigInt* g = nullptr;
    CasForSomeArg(list, [&g](const ExprNode* pair) {
        BigInt* c = CasBigCopy(pair->args.rest->node->integer);
        g = g ? CasBigGcd(g, c) : CasBigAbs(c);
        return false;
    });
    CasVisitArgSlots(list, [g](ExprNode** pair) {
        ExprNode*& c = CoefSlot(*pair);
        BigInt* rest = nullptr;
        BigInt* q = CasBigDivMod(CasBigCopy(c->integer), CasBigCopy(g), &rest);
        CasBigFree(rest);
        CasFreeTree(c);
        c = CasBigIntToNode(q);
        return false;
    });
    return CasBigIntToNode(g);
}

}  // namespace tl
