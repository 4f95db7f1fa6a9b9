#include "algebra/solve/cas_trig_rewrite.h"

#include <algorithm>

#include "algebra/kernel/big_int.h"
#include "algebra/kernel/cas_angle_units.h"
#include "algebra/kernel/cas_args.h"
#include "algebra/kernel/cas_constants.h"
#include "algebra/kernel/cas_dispatch.h"
#include "algebra/kernel/cas_evaluate.h"
#include "algebra/kernel/cas_expand.h"
#include "algebra/kernel/cas_modes.h"
#include "algebra/kernel/cas_node.h"
#include "algebra/kernel/cas_node_surgery.h"
#include "algebra/kernel/cas_number_arith.h"
#include "algebra/kernel/cas_number_kind.h"
#include "algebra/kernel/cas_number_node.h"
#include "algebra/kernel/cas_power.h"
#include "algebra/kernel/cas_predicates.h"
#include "algebra/kernel/cas_product.h"
#include "algebra/kernel/cas_sum.h"
#include "algebra/kernel/cas_tree_search.h"
#include "algebra/solve/cas_combine.h"
#include "algebra/solve/cas_complex_value.h"
#include "algebra/solve/cas_rewrite_walk.h"
#include "algebra/solve/cas_trig_kinds.h"

namespace tl {

namespace {

// --- small pieces -------------------------------------------------------------------

ExprNode* Fn(int kind, ExprNode* arg) {
    return CasNewNode1Eval(kind, arg);
}

bool IsCircular(int kind) {
    return kind >= kExprSin && kind <= kExprTan;
}

bool IsHyperbolic(int kind) {
    return kind >= kExprSinh && kind <= kExprTanh;
}

int SinOf(int kind) {
    return IsHyperbolic(kind) ? kExprSinh : kExprSin;
}

int CosOf(int kind) {
    return IsHyperbolic(kind) ? kExprCosh : kExprCos;
}

bool IsCall(const ExprNode* t, int kind) {
    return t && t->kind == kind && t->argc == 1 && CasHasArgs(t);
}

bool IsSum(const ExprNode* t) {
    return t->kind == kExprPlus && CasHasArgs(t) && t->argc >= 2;
}

// A small integer leaf's value, or false.
bool SmallInteger(const ExprNode* t, int* value) {
    if (!t || t->kind != kExprInteger || t->integer->length != 1) return false;
    const int magnitude = t->integer->magnitude[0];
    *value = CasBigIsNegative(t->integer) ? -magnitude : magnitude;
    return true;
}

ExprNode* Expand(ExprNode* t) {
    return CasExpandForTerms(t);
}

// --- tan as sin/cos -----------------------------------------------------------------

ExprNode* TanAsQuotient(ExprNode* node, bool hyperbolic) {
    if (!IsCall(node, kExprTan) && !(hyperbolic && IsCall(node, kExprTanh))) return node;
    const int kind = node->kind;
    ExprNode* u = CasUnwrap(node);
    ExprNode* sine = Fn(SinOf(kind), CasCopyTree(u));
    return CasDiv(sine, Fn(CosOf(kind), u));
}

ExprNode* TansToQuotients(ExprNode* tree, bool hyperbolic) {
    bool changed = false;
    tree = CasRewriteBottomUp(
        tree, [hyperbolic](ExprNode* n) { return TanAsQuotient(n, hyperbolic); }, &changed);
    return changed ? CasEvaluate(tree) : tree;
}

// --- expansion of sums and multiples --------------------------------------------------

struct ExpandStyle {
    bool hyperbolic;   // sinh, cosh and tanh expanded too
    bool tanAsSinCos;  // tan of a sum or multiple written through sin and cos
};

// The angle unit of circular arguments: pi/180 or pi/200, or null in radians
// and for the hyperbolic functions.
ExprNode* AngleUnit(int kind) {
    if (!IsCircular(kind)) return nullptr;
    const int mode = CasGetAngleMode();
    if (mode != kCasAngleDegree && mode != kCasAngleGrad) return nullptr;
    return CasDiv(CasPi(), CasIntegerFromByte(mode == kCasAngleGrad ? 200 : 180));
}

// u = n * base, n an integer with 2 <= |n| <= the limit, read in the angle
// unit of `kind`: true with *n and *base (a new tree) set.
bool SplitMultiple(int kind, const ExprNode* u, int* n, ExprNode** base) {
    ExprNode* unit = AngleUnit(kind);
    if (!unit && u->kind != kExprTimes) return false;
    ExprNode* w = unit ? CasDiv(CasCopyTree(u), CasCopyTree(unit)) : CasCopyTree(u);
    int value = 0;
    if (w->kind != kExprTimes || !CasHasArgs(w) || w->argc < 2 ||
        !SmallInteger(w->args.first, &value) || value > kCasMaxTrigMultiple ||
        value < -kCasMaxTrigMultiple || (value > -2 && value < 2)) {
        CasFreeTree(w);
        CasFreeTree(unit);
        return false;
    }
    *n = value;
    *base = CasDiv(w, CasInteger(static_cast<std::int16_t>(value)));
    if (unit) *base = CasMul(*base, unit);
    return true;
}

bool Expandable(int kind, const ExprNode* u) {
    if (IsSum(u)) return true;
    int n = 0;
    ExprNode* base = nullptr;
    if (!SplitMultiple(kind, u, &n, &base)) return false;
    CasFreeTree(base);
    return true;
}

ExprNode* Expanded(int kind, ExprNode* u, const ExpandStyle& style);

ExprNode* Sin(int kind, const ExprNode* x, const ExpandStyle& style) {
    return Expanded(SinOf(kind), CasCopyTree(x), style);
}
ExprNode* Cos(int kind, const ExprNode* x, const ExpandStyle& style) {
    return Expanded(CosOf(kind), CasCopyTree(x), style);
}

// cos(a + b) = cos a cos b - sin a sin b; cosh(a + b) takes +.
ExprNode* CosOfSum(ExprNode* ca, ExprNode* cb, ExprNode* sa, ExprNode* sb, bool hyperbolic) {
    ExprNode* cc = CasMul(ca, cb);
    ExprNode* ss = CasMul(sa, sb);
    return Expand(hyperbolic ? CasAdd(cc, ss) : CasSub(cc, ss));
}

// tan(a + b) = (tan a + tan b)/(1 - tan a tan b); tanh(a + b) takes +.
ExprNode* TanOfSum(ExprNode* ta, ExprNode* tb, bool hyperbolic) {
    ExprNode* product = CasMul(CasCopyTree(ta), CasCopyTree(tb));
    ExprNode* den = hyperbolic ? CasAdd(CasOne(), product) : CasSub(CasOne(), product);
    return CasCombineExpr(CasDiv(CasAdd(ta, tb), den));
}

ExprNode* OfSum(int kind, ExprNode* u, const ExpandStyle& style) {
    ExprNode* a = CasPopFirstArg(u);
    ExprNode* b = CasNormalizeSum(CasNodeNumericFlag(u));
    const bool hyperbolic = IsHyperbolic(kind);
    ExprNode* result = nullptr;
    if (kind == kExprTan || kind == kExprTanh) {
        result = TanOfSum(Expanded(kind, CasCopyTree(a), style),
                          Expanded(kind, CasCopyTree(b), style), hyperbolic);
    } else if (kind == SinOf(kind)) {
        result = Expand(CasAdd(CasMul(Sin(kind, a, style), Cos(kind, b, style)),
                               CasMul(Cos(kind, a, style), Sin(kind, b, style))));
    } else {
        result = CosOfSum(Cos(kind, a, style), Cos(kind, b, style), Sin(kind, a, style),
                          Sin(kind, b, style), hyperbolic);
    }
    CasFreeTree(a);
    CasFreeTree(b);
    return result;
}

// f(n x) from f(x) step by step: sin((k+1)x) = sin(kx) cos x + cos(kx) sin x,
// cos((k+1)x) = cos(kx) cos x -+ sin(kx) sin x, tan through its sum formula.
ExprNode* OfMultiple(int kind, int n, ExprNode* base, const ExpandStyle& style) {
    const bool hyperbolic = IsHyperbolic(kind);
    const int m = n < 0 ? -n : n;
    ExprNode* result = nullptr;
    if (kind == kExprTan || kind == kExprTanh) {
        ExprNode* t1 = Expanded(kind, CasCopyTree(base), style);
        result = CasCopyTree(t1);
        for (int k = 2; k <= m; ++k) result = TanOfSum(result, CasCopyTree(t1), hyperbolic);
        CasFreeTree(t1);
    } else {
        ExprNode* s1 = Sin(kind, base, style);
        ExprNode* c1 = Cos(kind, base, style);
        ExprNode* s = CasCopyTree(s1);
        ExprNode* c = CasCopyTree(c1);
        for (int k = 2; k <= m; ++k) {
            ExprNode* next = Expand(CasAdd(CasMul(CasCopyTree(s), CasCopyTree(c1)),
                                           CasMul(CasCopyTree(c), CasCopyTree(s1))));
            c = CosOfSum(c, CasCopyTree(c1), s, CasCopyTree(s1), hyperbolic);
            s = next;
        }
        CasFreeTree(s1);
        CasFreeTree(c1);
        if (kind == SinOf(kind)) {
            CasFreeTree(c);
            result = s;
        } else {
            CasFreeTree(s);
            result = c;
        }
    }
    CasFreeTree(base);
    // Only the odd functions change sign with the multiple.
    if (n < 0 && kind != CosOf(kind)) result = CasMul(CasMinusOne(), result);
    return result;
}

// f(u) expanded, u taken over; f(u) itself when no rule applies.
ExprNode* Expanded(int kind, ExprNode* u, const ExpandStyle& style) {
    if (IsHyperbolic(kind) && !style.hyperbolic) return Fn(kind, u);
    if (kind == kExprTan && style.tanAsSinCos) {
        ExprNode* num = Expanded(kExprSin, CasCopyTree(u), style);
        return CasDiv(num, Expanded(kExprCos, u, style));
    }
    if (IsSum(u)) return OfSum(kind, u, style);
    int n = 0;
    ExprNode* base = nullptr;
    if (SplitMultiple(kind, u, &n, &base)) {
        CasFreeTree(u);
        return OfMultiple(kind, n, base, style);
    }
    return Fn(kind, u);
}

ExprNode* ExpandRule(ExprNode* node, const ExpandStyle& style) {
    const int kind = node->kind;
    const bool circular = IsCircular(kind);
    if ((!circular && !(style.hyperbolic && IsHyperbolic(kind))) || !IsCall(node, kind))
        return node;
    if (!Expandable(kind, node->args.first)) return node;
    return Expanded(kind, CasUnwrap(node), style);
}

ExprNode* ExpandTree(ExprNode* tree, const ExpandStyle& style) {
    return CasRewriteBottomUp(tree, [&style](ExprNode* n) { return ExpandRule(n, style); });
}

// --- products to sums ---------------------------------------------------------------

// The sines and cosines (or sinh and cosh) that products are rewritten in.
enum Family { kCircular, kHyperbolic };

bool InFamily(int kind, Family family) {
    return family == kCircular ? kind == kExprSin || kind == kExprCos
                               : kind == kExprSinh || kind == kExprCosh;
}

// A factor f = g(a)^k with g of the family and 1 <= k <= the limit: *kind
// and *k set.
bool UnitFactor(const ExprNode* f, Family family, int* kind, int* k) {
    if (f->kind == kExprPower && CasHasArgs(f) && f->args.rest) {
        const ExprNode* base = f->args.first;
        int e = 0;
        if (!IsCall(base, base->kind) || !InFamily(base->kind, family) ||
            !SmallInteger(f->args.rest->node, &e) || e < 1 || e > kCasMaxTrigMultiple)
            return false;
        *kind = base->kind;
        *k = e;
        return true;
    }
    if (!IsCall(f, f->kind) || !InFamily(f->kind, family)) return false;
    *kind = f->kind;
    *k = 1;
    return true;
}

// How many factors of the family a term of the expanded tree would carry at
// most.
int UnitCount(const ExprNode* t, Family family) {
    int kind = 0;
    int k = 0;
    if (UnitFactor(t, family, &kind, &k)) return k;
    if (!CasHasArgs(t)) return 0;
    if (t->kind == kExprTimes || t->kind == kExprPlus) {
        int total = 0;
        CasForSomeArg(t, [&](const ExprNode* a) {
            const int c = UnitCount(a, family);
            total = t->kind == kExprTimes ? total + c : std::max(total, c);
            return false;
        });
        return total;
    }
    int e = 0;
    if (t->kind == kExprPower && t->args.rest && SmallInteger(t->args.rest->node, &e) && e > 0)
        return e * UnitCount(t->args.first, family);
    return 0;
}

// g(a) h(b) as a sum of functions of a + b and a - b.
ExprNode* ProductToSum(int kindA, const ExprNode* a, int kindB, const ExprNode* b) {
    const bool hyperbolic = IsHyperbolic(kindA);
    const int s = SinOf(kindA);
    const int c = CosOf(kindA);
    ExprNode* sum = CasAdd(CasCopyTree(a), CasCopyTree(b));
    ExprNode* diff = CasSub(CasCopyTree(a), CasCopyTree(b));
    ExprNode* result = nullptr;
    if (kindA == s && kindB == s) {
        ExprNode* plus = Fn(c, sum);
        ExprNode* minus = Fn(c, diff);
        result = hyperbolic ? CasSub(plus, minus) : CasSub(minus, plus);
    } else if (kindA == c && kindB == c) {
        result = CasAdd(Fn(c, diff), Fn(c, sum));
    } else if (kindA == s) {
        result = CasAdd(Fn(s, sum), Fn(s, diff));
    } else {
        result = CasSub(Fn(s, sum), Fn(s, diff));
    }
    return CasMul(CasHalf(), result);
}

// Takes one factor of the family out of the factors: its kind and argument
// (a copy); the factor itself loses one power, or is dropped.
bool TakeUnit(ExprNode* factors, Family family, int* kind, ExprNode** arg) {
    ArgCell* cell = nullptr;
    bool first = true;
    for (ExprNode* f = CasHasArgs(factors) ? factors->args.first : nullptr; f;) {
        int k = 0;
        if (UnitFactor(f, family, kind, &k)) {
            const ExprNode* call = f->kind == kExprPower ? f->args.first : f;
            *arg = CasCopyTree(call->args.first);
            ExprNode* taken = CasRemoveArgAt(factors, first ? nullptr : cell);
            if (k > 1) {
                ExprNode* g = CasCopyTree(call);
                CasAppendArg(
                    factors,
                    k == 2 ? g : CasNewPower(g, CasInteger(static_cast<std::int16_t>(k - 1))));
            }
            CasFreeTree(taken);
            return true;
        }
        cell = first ? factors->args.rest : cell->next;
        first = false;
        f = cell ? cell->node : nullptr;
    }
    return false;
}

// Takes the first power g(a)^k with k >= 2 of the family out of the factors.
bool TakePower(ExprNode* factors, Family family, int* kind, ExprNode** arg, int* k) {
    ArgCell* cell = nullptr;
    bool first = true;
    for (ExprNode* f = CasHasArgs(factors) ? factors->args.first : nullptr; f;) {
        if (UnitFactor(f, family, kind, k) && *k >= 2) {
            ExprNode* power = CasRemoveArgAt(factors, first ? nullptr : cell);
            *arg = CasCopyTree(power->args.first->args.first);
            CasFreeTree(power);
            return true;
        }
        cell = first ? factors->args.rest : cell->next;
        first = false;
        f = cell ? cell->node : nullptr;
    }
    return false;
}

// g(a)^n as a sum of functions of multiples of a, by the binomial expansion
// of the exponential forms: 2^(1-n) times the sum over k < n/2 of
// +-C(n, k) g'((n - 2k) a), plus 2^-n C(n, n/2) for an even n.
ExprNode* PowerToSum(int kind, const ExprNode* a, int n) {
    const bool odd = (n & 1) != 0;
    const bool sine = kind == kExprSin || kind == kExprSinh;
    int target = kind;
    if (sine && !odd) target = CosOf(kind);
    ExprNode* sum = CasZero();
    ExprNode* binomial = CasOne();  // C(n, k)
    for (int k = 0; 2 * k < n; ++k) {
        bool negative = false;
        if (kind == kExprSin) negative = (((odd ? (n - 1) / 2 : n / 2) - k) & 1) != 0;
        if (kind == kExprSinh) negative = (k & 1) != 0;
        ExprNode* multiple =
            CasMul(CasInteger(static_cast<std::int16_t>(n - 2 * k)), CasCopyTree(a));
        ExprNode* c =
            negative ? CasMul(CasMinusOne(), CasCopyTree(binomial)) : CasCopyTree(binomial);
        sum = CasAdd(sum, CasMul(c, Fn(target, multiple)));
        binomial = CasDiv(CasMul(binomial, CasInteger(static_cast<std::int16_t>(n - k))),
                          CasInteger(static_cast<std::int16_t>(k + 1)));
    }
    ExprNode* result = CasMul(CasPow(CasTwo(), CasInteger(static_cast<std::int16_t>(1 - n))), sum);
    if (odd) {
        CasFreeTree(binomial);
        return result;
    }
    // The constant term: the mean of g^n; for sinh its sign alternates with n/2.
    if (kind == kExprSinh && ((n / 2) & 1) != 0) binomial = CasMul(CasMinusOne(), binomial);
    ExprNode* constant =
        CasMul(CasPow(CasTwo(), CasInteger(static_cast<std::int16_t>(-n))), binomial);
    return CasAdd(result, constant);
}

// One term with a power of the family, or two of its factors, replaced by a
// sum; null when it has fewer than two.
ExprNode* LinearizeTerm(const ExprNode* term, Family family) {
    if (UnitCount(term, family) < 2) return nullptr;
    ExprNode* factors = CasNewLeaf(kExprTimes, 0);
    if (term->kind == kExprTimes)
        CasForSomeArg(term, [factors](const ExprNode* f) {
            CasAppendArg(factors, CasCopyTree(f));
            return false;
        });
    else
        CasAppendArg(factors, CasCopyTree(term));
    int kindA = 0;
    int kindB = 0;
    int k = 0;
    ExprNode* a = nullptr;
    ExprNode* b = nullptr;
    ExprNode* sum = nullptr;
    if (TakePower(factors, family, &kindA, &a, &k)) {
        sum = PowerToSum(kindA, a, k);
    } else if (TakeUnit(factors, family, &kindA, &a) && TakeUnit(factors, family, &kindB, &b)) {
        sum = ProductToSum(kindA, a, kindB, b);
    } else {
        CasFreeTree(a);
        CasFreeTree(factors);
        return nullptr;
    }
    CasFreeTree(a);
    CasFreeTree(b);
    ExprNode* rest = CasHasArgs(factors) ? CasNormalizeProduct(factors) : nullptr;
    if (!rest) {
        CasFreeTree(factors);
        return sum;
    }
    return CasMul(rest, sum);
}

// Every term of t rid of products of the family, one pair per round.
ExprNode* Linearize(ExprNode* t, Family family) {
    for (int round = 0; round <= 2 * kCasMaxTrigMultiple; ++round) {
        t = Expand(t);
        bool changed = false;
        if (IsSum(t)) {
            CasVisitArgSlots(t, [&](ExprNode** slot) {
                if (ExprNode* r = LinearizeTerm(*slot, family)) {
                    CasFreeTree(*slot);
                    *slot = r;
                    changed = true;
                }
                return false;
            });
            if (changed) {
                t->flags &= static_cast<std::uint8_t>(~kExprFlagEvaluated);
                t = CasEvalPlus(CasNodeNumericFlag(t));
            }
        } else if (ExprNode* r = LinearizeTerm(t, family)) {
            CasFreeTree(t);
            t = r;
            changed = true;
        }
        if (!changed) break;
    }
    return t;
}

struct CollectStyle {
    bool hyperbolic;  // sinh and cosh products collected too
};

bool NeedsLinearizing(const ExprNode* t, const CollectStyle& style) {
    return UnitCount(t, kCircular) >= 2 || (style.hyperbolic && UnitCount(t, kHyperbolic) >= 2);
}

ExprNode* LinearizeAll(ExprNode* t, const CollectStyle& style) {
    if (UnitCount(t, kCircular) >= 2) t = Linearize(t, kCircular);
    if (style.hyperbolic && UnitCount(t, kHyperbolic) >= 2) t = Linearize(t, kHyperbolic);
    return t;
}

bool HoldsFamily(const ExprNode* t, const CollectStyle& style) {
    if (!t) return false;
    if (IsCall(t, t->kind) &&
        (InFamily(t->kind, kCircular) || (style.hyperbolic && InFamily(t->kind, kHyperbolic))))
        return true;
    return CasForSomeArg(t, [&style](const ExprNode* a) { return HoldsFamily(a, style); });
}

// A power with a negative exponent over a sine or cosine: the quotient case.
bool HasTrigDenominator(const ExprNode* t, const CollectStyle& style) {
    if (!CasHasArgs(t)) return false;
    if (t->kind == kExprPower && t->args.rest && CasIsNegativeSign(t->args.rest->node) != 0 &&
        HoldsFamily(t->args.first, style))
        return true;
    if (t->kind != kExprTimes && t->kind != kExprPlus && t->kind != kExprPower) return false;
    return CasForSomeArg(t, [&style](const ExprNode* a) { return HasTrigDenominator(a, style); });
}

// num/den with the fractions inside each part cleared.
ExprNode* Quotient(ExprNode* num, ExprNode* den) {
    ExprNode* n1 = nullptr;
    ExprNode* d1 = nullptr;
    ExprNode* n2 = nullptr;
    ExprNode* d2 = nullptr;
    CasCombineSplit(num, &n1, &d1);
    CasCombineSplit(den, &n2, &d2);
    // The two denominators apart, so that numbers meet numbers.
    return CasMul(CasDiv(d2, d1), CasDiv(n1, n2));
}

ExprNode* CollectRule(ExprNode* node, const CollectStyle& style) {
    if (node->kind != kExprTimes && node->kind != kExprPlus && node->kind != kExprPower)
        return node;
    if (HasTrigDenominator(node, style)) {
        ExprNode* num = nullptr;
        ExprNode* den = nullptr;
        CasCombineSplit(CasCopyTree(node), &num, &den);
        const bool numChanges = NeedsLinearizing(num, style);
        const bool denChanges = NeedsLinearizing(den, style);
        if (!numChanges && !denChanges) {
            CasFreeTree(num);
            CasFreeTree(den);
            return node;
        }
        CasFreeTree(node);
        return Quotient(LinearizeAll(num, style), LinearizeAll(den, style));
    }
    if (!NeedsLinearizing(node, style)) return node;
    return LinearizeAll(node, style);
}

bool IsPolynomialNode(const ExprNode* t) {
    return t->kind == kExprTimes || t->kind == kExprPlus || t->kind == kExprPower;
}

// Function arguments first, then every outermost sum, product or power as a
// whole: a power inside a product is collected with the product, whose
// denominator may ask for the quotient form.
ExprNode* CollectTree(ExprNode* tree, const CollectStyle& style, bool outermost = true) {
    if (!CasHasArgs(tree) || CasIsSpecialFormKind(tree)) return tree;
    const bool polynomial = IsPolynomialNode(tree);
    bool changed = false;
    CasVisitArgSlots(tree, [&](ExprNode** slot) {
        ExprNode* before = *slot;
        const std::uint8_t flags = before->flags;
        *slot = CollectTree(before, style, !polynomial);
        if (*slot != before || (*slot)->flags != flags) changed = true;
        return false;
    });
    if (changed) {
        tree->flags &= static_cast<std::uint8_t>(~kExprFlagEvaluated);
        CasNodeNumericFlag(tree);
    }
    return polynomial && outermost ? CollectRule(tree, style) : tree;
}

bool HoldsCircular(const ExprNode* t) {
    return CasContainsKind3(t, kExprSin, kExprCos, kExprTan) != 0;
}

}  // namespace

ExprNode* CasTanToSinCos(ExprNode* tree) {
    return TansToQuotients(tree, true);
}

ExprNode* CasTExpandCore(ExprNode* e) {
    return CasEvaluate(ExpandTree(e, {.hyperbolic = true, .tanAsSinCos = false}));
}

ExprNode* CasTrigExpand(ExprNode* tree) {
    tree = CasEvaluate(ExpandTree(tree, {.hyperbolic = false, .tanAsSinCos = true}));
    return CasEvaluate(CasCombineExpr(tree));
}

ExprNode* CasTCollectCore(ExprNode* tree) {
    tree = TansToQuotients(CasComplexToSumEval(tree), true);
    return CasEvaluate(CollectTree(tree, {.hyperbolic = true}));
}

ExprNode* CasTCollectCoreAlt(ExprNode* tree) {
    tree = TansToQuotients(tree, false);
    tree = CasEvaluate(CollectTree(tree, {.hyperbolic = false}));
    if (HoldsCircular(tree)) tree = CasEvaluate(CasCombineExpr(tree));
    return tree;
}

ExprNode* CasFnTCollect(ExprNode* node) {
    return CasRewriteHandler(node, CasTCollectCore);
}

ExprNode* CasFnTExpand(ExprNode* node) {
    return CasRewriteHandler(node, CasTExpandCore);
}

}  // namespace tl
