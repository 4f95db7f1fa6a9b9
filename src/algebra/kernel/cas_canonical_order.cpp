#include "algebra/kernel/cas_canonical_order.h"

#include <utility>
#include <vector>

#include "algebra/kernel/cas_args.h"
#include "algebra/kernel/cas_constants.h"
#include "algebra/kernel/cas_dispatch.h"
#include "algebra/kernel/cas_evaluate.h"
#include "algebra/kernel/cas_modes.h"
#include "algebra/kernel/cas_node.h"
#include "algebra/kernel/cas_number_arith.h"
#include "algebra/kernel/cas_number_kind.h"
#include "algebra/kernel/cas_predicates.h"
#include "algebra/kernel/cas_services.h"
#include "algebra/kernel/cas_state.h"
#include "algebra/kernel/cas_sum.h"
#include "algebra/kernel/cas_term_order.h"
#include "algebra/kernel/cas_tree_order.h"
#include "algebra/kernel/cas_tree_search.h"

namespace tl {

namespace {

constexpr int kApproxKind = 56;
// The parser's parenthesised wrapper: it keeps a fixed place against sums.
constexpr int kParenthesisedKind = 125;
// Exchanges of neighbours allowed while sorting factors: the canonical order
// is not transitive everywhere, so the sort must end on its own.
constexpr int kMaxFactorExchanges = 20000;
constexpr int kSignNegative = 2;  // the sign service's answer for "negative"

template <typename T>
class ValueScope {
public:
    ValueScope(T& word, T value) : word_(word), old_(word) { word_ = value; }
    ~ValueScope() { word_ = old_; }
    ValueScope(const ValueScope&) = delete;
    ValueScope& operator=(const ValueScope&) = delete;

private:
    T& word_;
    T old_;
};

int Mode() {
    return CasGlobals().modes.numberOrder;
}

bool IsNum(const ExprNode* n) {
    return CasIsNumberOrComplex(n) != 0;
}

bool HoldsName(const ExprNode* t) {
    return CasContainsKind(t, kExprName) != 0;
}

bool HoldsComplex(const ExprNode* t) {
    return CasContainsKind2(t, kExprComplex, kExprImagSymbol) != 0;
}

bool IsNegative(const ExprNode* t) {
    return CasGetServices().solve.sign(t) == kSignNegative;
}

bool IsProduct(const ExprNode* n) {
    return n->kind == kExprTimes && CasHasArgs(n);
}

bool IsSum(const ExprNode* n) {
    return n->kind == kExprPlus && CasHasArgs(n);
}

bool IsPower(const ExprNode* n) {
    return n->kind == kExprPower && n->argc == 2 && CasHasArgs(n) && n->args.rest;
}

const ExprNode* ExponentOf(const ExprNode* power) {
    return power->args.rest->node;
}

// 0 equal, 1 first greater, 2 first smaller, 3 no order (CasNumberCompare's
// answers) between two numbers that may be infinities.
int CompareWithInfinities(const ExprNode* a, const ExprNode* b, bool magnitudes) {
    const bool infA = a->kind == kExprInfinity;
    const bool infB = b->kind == kExprInfinity;
    if (infA && infB) {
        const ExprNode* da = a->args.first;
        const ExprNode* db = b->args.first;
        return magnitudes ? CasNumberCompareAbs(da, db) : CasNumberCompare(da, db);
    }
    if (infA) return CasIsMinusInfinity(a) ? 2 : CasIsPlusInfinity(a) ? 1 : 3;
    if (infB) return CasIsMinusInfinity(b) ? 1 : CasIsPlusInfinity(b) ? 2 : 3;
    return magnitudes ? CasNumberCompareAbs(a, b) : CasNumberCompare(a, b);
}

// An evaluated copy, or the node itself when it is evaluated already; *owned
// gets what must be freed.
const ExprNode* Evaluated(const ExprNode* n, ExprNode** owned) {
    if (n->flags & kExprFlagEvaluated) return n;
    *owned = CasEvaluate(CasCopyTree(n));
    return *owned;
}

// A number a against a tree b that is not a number.
int NumberAgainstTree(const ExprNode* a, const ExprNode* b) {
    if (HoldsName(b) || a->kind == kExprComplex) return -1;
    if (Mode() == 3 && ((HoldsComplex(b) && !HoldsComplex(a)) || (!IsNegative(a) && IsNegative(b))))
        return 1;
    return -1;
}

// The greatest term of a sum by the canonical order; any other tree itself.
const ExprNode* GreatestTerm(const ExprNode* t) {
    if (!IsSum(t)) return t;
    const ExprNode* greatest = t->args.first;
    for (const ArgCell* c = t->args.rest; c; c = c->next)
        if (CasCanonicalCompare(greatest, c->node) == -1) greatest = c->node;
    return greatest;
}

// The sign of a - b approximated: 1 positive, -1 negative, 0 otherwise (zero,
// not a real number, or not decided).
int ApproxDifferenceSign(const ExprNode* a, const ExprNode* b) {
    ExprNode* diff = CasSub(CasCopyTree(a), CasCopyTree(b));
    if (!CasIsNumber(diff)) diff = CasDispatch(CasNewNode1(kApproxKind, diff));
    const int sign = CasIsNumber(diff) ? CasNumberSign(diff) : 0;
    CasFreeTree(diff);
    return sign;
}

// a is a product with a numeric coefficient.
int CoefficientProductCompare(const ExprNode* a, const ExprNode* b) {
    const int mode = Mode();
    const int numberSign = mode == 3 ? -1 : 1;
    const bool names = HoldsName(a) && HoldsName(b);
    const ExprNode* coefB = CasNumericCoefficientOf(b);
    if (coefB) {
        const int order = names ? CasCompareByDegree(a, b)
                                : CasCompareArgSequences(a->args.rest, b->args.rest, 1);
        if (order || mode == 0) return order;
        return numberSign * CasNumberOrder(a->args.first, coefB);
    }
    if (names) {
        if (const int order = CasCompareByDegree(a, b); order || mode == 0) return order;
    }
    ArgCell single{};
    const int order = CasCompareArgSequences(a->args.rest, CasFactorChain(b, &single), 1);
    if (order || mode == 0 || IsProduct(b)) return order;
    ExprNode* one = CasOne();
    const int byValue = CasNumberOrder(a->args.first, one);
    CasFreeTree(one);
    return numberSign * byValue;
}

// Two sums: the first terms, then the longer after, then the other terms in
// mode 3; sums that are not identical never compare equal.
int CompareSums(const ExprNode* a, const ExprNode* b) {
    if (const int order = CasCanonicalCompare(a->args.first, b->args.first)) return order;
    if (a->argc != b->argc) return a->argc > b->argc ? 1 : -1;
    CasNumberOrderScope scope(3);
    const ArgCell* ca = a->args.rest;
    const ArgCell* cb = b->args.rest;
    for (; ca && cb; ca = ca->next, cb = cb->next)
        if (const int order = CasCanonicalCompare(ca->node, cb->node)) return order;
    return 1;
}

// a is not a power.
int NonPowerCompare(const ExprNode* a, const ExprNode* b) {
    if (IsPower(b)) {
        const ExprNode* e = ExponentOf(b);
        if (IsNum(a)) return -1;
        if (CasIsNumber(e) ? CasIsNegativeOrProperFraction(e) != 0 : IsNegative(e)) return 1;
        if (!CasGlobals().sortingMark || !CasContainsKind(b->args.first, kExprPower)) return -1;
        return CasTreeCompare(a, b);
    }
    if (IsProduct(a) && IsProduct(b)) {
        const int order = CasCompareByDegree(a, b);
        return order ? order : CasTreeCompare(a, b);
    }
    if (IsSum(a) && IsSum(b)) return CompareSums(a, b);
    if (IsSum(a)) {
        if (b->kind == kParenthesisedKind) return -1;
        const int order = CasCanonicalCompare(a->args.first, b);
        return order ? order : 1;
    }
    if (IsSum(b)) {
        if (a->kind == kParenthesisedKind) return 1;
        const int order = CasCanonicalCompare(a, b->args.first);
        return order ? order : -1;
    }
    return CasTreeCompare(a, b);
}

// a is a power, b is not.
int PowerAgainstOther(const ExprNode* a, const ExprNode* b) {
    if (IsNum(b)) return 1;
    const ExprNode* e = ExponentOf(a);
    const bool mark = CasGlobals().sortingMark;
    if (CasIsNumber(e)) {
        if (CasNumberSign(e) >= 0 && (mark || !CasIsNegativeOrProperFraction(e))) return 1;
    } else if (mark || !IsNegative(e)) {
        return 1;
    }
    return -1;
}

// Sums of the degrees of a chain's trees; null when one has none.
ExprNode* SumOfDegrees(const ExprNode* first, const ArgCell* rest, bool largest) {
    ExprNode* total = CasTermDegree(first);
    for (const ArgCell* c = rest; c && total; c = c->next) {
        ExprNode* d = CasTermDegree(c->node);
        if (!d) {
            CasFreeTree(total);
            return nullptr;
        }
        if (!largest) {
            total = CasNumberAdd(total, d);
        } else if (CasNumberCompare(d, total) == 1) {
            CasFreeTree(total);
            total = d;
        } else {
            CasFreeTree(d);
        }
    }
    return total;
}

}  // namespace

int CasNumberOrder(const ExprNode* a, const ExprNode* b) {
    while (a->kind == kExprComplex && CasHasArgs(a)) {
        if (b->kind != kExprComplex || !CasHasArgs(b)) return -1;
        a = a->args.first;
        b = b->args.first;
    }
    if (b->kind == kExprComplex) return 1;
    ExprNode* ownA = nullptr;
    ExprNode* ownB = nullptr;
    const ExprNode* x = Evaluated(a, &ownA);
    const ExprNode* y = Evaluated(b, &ownB);
    int order = 3;
    if (x->kind != kExprError && y->kind != kExprError) {
        if (Mode() == 2)
            order = CompareWithInfinities(x, y, !CasGetAssistantMode());
        else
            order = CasNumberCompare(x, y);
    } else {
        order = 0;
    }
    CasFreeTree(ownA);
    CasFreeTree(ownB);
    if (order == 2) return 1;
    return order == 0 ? 0 : -1;
}

int CasNumberOrderIfSet(const ExprNode* a, const ExprNode* b) {
    return Mode() == 0 ? 0 : CasNumberOrder(a, b);
}

int CasCanonicalCompare(const ExprNode* a, const ExprNode* b) {
    for (;;) {
        if (a == b) return 0;
        if (!a) return -1;
        if (!b) return 1;
        if (CasTreeEqual(a, b)) return 0;
        const int mode = Mode();
        const bool numA = IsNum(a);
        const bool numB = IsNum(b);
        if (numA && numB) {
            if (mode == 3) return CasNumberOrder(b, a);
            return mode == 0 ? 0 : CasNumberOrder(a, b);
        }
        if (CasGlobals().modes.termOrder) {
            if (numA && HoldsComplex(b)) return 1;
            if (numB && HoldsComplex(a)) return -1;
        } else {
            const bool nameA = HoldsName(a);
            const bool nameB = HoldsName(b);
            if (nameA != nameB) return nameA ? 1 : -1;
            if (numA) return NumberAgainstTree(a, b);
            if (numB) return -NumberAgainstTree(b, a);
            const bool complexA = HoldsComplex(a);
            const bool complexB = HoldsComplex(b);
            if (complexA != complexB) return complexA ? -1 : 1;
            if (a->kind == kExprPi && b->kind == kExprConstN) return -1;
            if (a->kind == kExprConstN && b->kind == kExprPi) return 1;
        }
        const bool callA = CasContainsKind(a, kExprCall) != 0;
        const bool callB = CasContainsKind(b, kExprCall) != 0;
        if (callA != callB) return callA ? 1 : -1;
        if (a->kind == kExprInfinity) return b->kind == kExprInfinity ? 0 : -1;
        if (a->kind == kExprError) return -1;
        if (b->kind == kExprInfinity || b->kind == kExprError) return 1;
        if (a->kind == kExprNegate && CasHasArgs(a)) {
            a = a->args.first;
            continue;
        }
        if (b->kind == kExprNegate && CasHasArgs(b)) {
            b = b->args.first;
            continue;
        }
        if (mode == 3 && (IsSum(a) || IsSum(b))) {
            if (const int order = CasCanonicalCompare(GreatestTerm(a), GreatestTerm(b))) return order;
            if (a->kind == kExprName && ApproxDifferenceSign(a, b) > 0) return 1;
            if (b->kind == kExprName && ApproxDifferenceSign(a, b) < 0) return -1;
        }
        if (CasNumericCoefficientOf(a)) return CoefficientProductCompare(a, b);
        if (CasNumericCoefficientOf(b)) return -CasCanonicalCompare(b, a);
        if (IsProduct(a) != IsProduct(b)) {
            if (const int order = CasCompareByDegree(a, b)) return order;
        }
        const bool powA = IsPower(a);
        const bool powB = IsPower(b);
        if (!powA) return NonPowerCompare(a, b);
        if (!powB) return PowerAgainstOther(a, b);
        const ExprNode* ea = ExponentOf(a);
        const ExprNode* eb = ExponentOf(b);
        if (CasIsNumber(ea) && CasIsNumber(eb)) {
            const int order = CasNumberCompare(ea, eb);
            if (order == 1) return 1;
            if (order == 2) return -1;
            CasNumberOrderScope scope(3);
            return CasCanonicalCompare(a->args.first, b->args.first);
        }
        {
            CasNumberOrderScope scope(3);
            if (const int order = CasCanonicalCompare(ea, eb)) return order;
        }
        a = a->args.first;
        b = b->args.first;
    }
}

int CasDisplayOrder(const ExprNode* a, const ExprNode* b) {
    const int order = CasCanonicalCompare(a, b);
    return CasGlobals().modes.termOrder ? -order : order;
}

ExprNode* CasTermDegree(const ExprNode* term) {
    if (IsSum(term)) return SumOfDegrees(term->args.first, term->args.rest, true);
    if (IsProduct(term)) return SumOfDegrees(term->args.first, term->args.rest, false);
    if (IsPower(term)) {
        const ExprNode* e = ExponentOf(term);
        if (HoldsName(e)) return nullptr;
        if (HoldsName(term->args.first) && CasIsNumber(e)) {
            ExprNode* base = CasTermDegree(term->args.first);
            return base ? CasNumberMul(base, CasCopyTree(e)) : nullptr;
        }
    }
    if (term->kind == kExprNegate && CasHasArgs(term)) return CasTermDegree(term->args.first);
    return HoldsName(term) ? CasOne() : CasZero();
}

int CasCompareByDegree(const ExprNode* a, const ExprNode* b) {
    ValueScope<int> termOrderOff(CasGlobals().modes.termOrder, 0);
    ExprNode* da = CasTermDegree(a);
    ExprNode* db = CasTermDegree(b);
    int order = 0;
    if (da && db) {
        const int byDegree = CasNumberCompare(da, db);
        order = byDegree == 1 ? 1 : byDegree == 2 ? -1 : 0;
    }
    const bool compareFactors = da && db && order == 0;
    CasFreeTree(da);
    CasFreeTree(db);
    if (!compareFactors) return order;

    auto factorList = [](const ExprNode* t) {
        if (IsProduct(t)) return CasSortedFactorCopies(t);
        ExprNode* list = CasNewLeaf(kExprList, 0);
        CasAppendArg(list, CasCopyTree(t));
        CasAppendArg(list, CasOne());
        return list;
    };
    ExprNode* la = factorList(a);
    ExprNode* lb = factorList(b);
    ArgCell headA{la->args.first, la->args.rest};
    ArgCell headB{lb->args.first, lb->args.rest};
    const ArgCell* ca = &headA;
    const ArgCell* cb = &headB;
    for (; ca && cb && order == 0; ca = ca->next, cb = cb->next)
        order = CasCanonicalCompare(ca->node, cb->node);
    if (order == 0 && (ca || cb)) order = ca ? -1 : 1;
    CasFreeTree(la);
    CasFreeTree(lb);
    return order;
}

// The canonical order is not transitive everywhere (under the sorting mark a
// power with an exponent between 0 and 1 and a plain factor can each come
// after the other), so the exchange sort may run on to its step limit. Each
// pair is compared once, and a pass that starts from an arrangement seen
// before skips the whole repeats, ending where the full run of steps ends.
ExprNode* CasSortedFactorCopies(const ExprNode* product) {
    ValueScope<bool> marked(CasGlobals().sortingMark, true);
    ExprNode* list = CasNewLeaf(kExprList, 0);
    ArgCell single{};
    std::vector<ExprNode*> nodes;
    for (const ArgCell* c = CasFactorChain(product, &single); c; c = c->next) {
        nodes.push_back(CasCopyTree(c->node));
        CasAppendArg(list, nodes.back());
    }
    const std::size_t n = nodes.size();
    constexpr signed char kUnknown = -1;
    std::vector<signed char> comesAfter(n * n, kUnknown);
    auto after = [&](std::size_t i, std::size_t j) {
        signed char& known = comesAfter[i * n + j];
        if (known == kUnknown) known = CasCanonicalCompare(nodes[i], nodes[j]) == 1 ? 1 : 0;
        return known == 1;
    };
    std::vector<std::size_t> at(n);
    for (std::size_t i = 0; i < n; ++i) at[i] = i;
    constexpr std::size_t kRememberedPasses = 256;
    std::vector<std::vector<std::size_t>> passStarts;
    std::vector<int> exchangesAtStart;
    bool skipped = false;
    int exchanges = 0;
    for (bool exchanged = true; exchanged && exchanges < kMaxFactorExchanges;) {
        if (!skipped) {
            for (std::size_t k = 0; k < passStarts.size() && !skipped; ++k) {
                if (passStarts[k] != at) continue;
                const int perRepeat = exchanges - exchangesAtStart[k];
                const int repeats =
                    perRepeat > 0 ? (kMaxFactorExchanges - exchanges) / perRepeat : 0;
                if (repeats > 1) exchanges += (repeats - 1) * perRepeat;
                skipped = true;
            }
            if (!skipped && passStarts.size() < kRememberedPasses) {
                passStarts.push_back(at);
                exchangesAtStart.push_back(exchanges);
            }
        }
        exchanged = false;
        for (std::size_t p = 1; p < n && exchanges < kMaxFactorExchanges; ++p) {
            if (after(at[p - 1], at[p])) {
                std::swap(at[p - 1], at[p]);
                ++exchanges;
                exchanged = true;
            }
        }
    }
    if (n == 0) return list;
    list->args.first = nodes[at[0]];
    std::size_t k = 1;
    for (ArgCell* c = list->args.rest; c; c = c->next) c->node = nodes[at[k++]];
    return list;
}

int CasCompareArgSequences(const ArgCell* a, const ArgCell* b, int canonical) {
    for (; a && b; a = a->next, b = b->next) {
        const int order =
            canonical ? CasCanonicalCompare(a->node, b->node) : CasTermOrder(a->node, b->node);
        if (order) return order;
    }
    if (!a && !b) return 0;
    return a ? 1 : -1;
}

}  // namespace tl
