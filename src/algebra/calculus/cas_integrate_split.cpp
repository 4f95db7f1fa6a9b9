#include "algebra/calculus/cas_integrate_split.h"

#include "algebra/calculus/cas_calculus_state.h"
#include "algebra/calculus/cas_integrate_kind.h"
#include "algebra/calculus/cas_integrate_parts.h"
#include "algebra/calculus/cas_integrate_util.h"

#include "algebra/kernel/cas_args.h"
#include "algebra/kernel/cas_constants.h"
#include "algebra/kernel/cas_evaluate.h"
#include "algebra/kernel/cas_expand.h"
#include "algebra/kernel/cas_modes.h"
#include "algebra/kernel/cas_node.h"
#include "algebra/kernel/cas_number_node.h"
#include "algebra/kernel/cas_power.h"
#include "algebra/kernel/cas_predicates.h"
#include "algebra/kernel/cas_product.h"
#include "algebra/kernel/cas_replace.h"
#include "algebra/kernel/cas_state.h"
#include "algebra/kernel/cas_sum.h"
#include "algebra/kernel/cas_term_list_convert.h"
#include "algebra/kernel/cas_tree_order.h"
#include "algebra/kernel/cas_tree_search.h"
#include "algebra/kernel/cas_tree_walk.h"
#include "algebra/kernel/cas_work_names.h"
#include "algebra/solve/cas_num_den.h"
#include "algebra/solve/cas_compare.h"
#include "algebra/solve/cas_trig_kinds.h"

namespace tl {

namespace {

constexpr std::uint8_t kExprHeaviside = 226;

CasComputationModes& State() {
    return CasGlobals().modes;
}

bool Holds(const ExprNode* tree, const ExprNode* x) {
    return CasIntegHolds(tree, x);
}

bool IsIntegerZero(const ExprNode* t) {
    return CasIsIntegerZeroLeaf(t);
}

ExprNode* Fn(int kind, ExprNode* a) {
    return CasNewNode1(kind, a);
}

ExprNode* Times(ExprNode* a, ExprNode* b) {
    return CasNewNode2(kExprTimes, a, b);
}

ExprNode* Plus(ExprNode* a, ExprNode* b) {
    return CasNewNode2(kExprPlus, a, b);
}

ExprNode* Power(ExprNode* a, ExprNode* b) {
    return CasNewNode2(kExprPower, a, b);
}

ExprNode* Neg(ExprNode* a) {
    return Times(CasInteger(-1), a);
}

// |u| in real calculation; in complex calculation logarithms take their
// arguments as they are.
ExprNode* RealAbs(ExprNode* u) {
    return CasComplexCalc() ? u : Fn(kExprAbs, u);
}

ExprNode* LnAbs(ExprNode* u) {
    return CasLnAbsNode(u);
}

// Adds b to *sum (both evaluated trees); zeros are dropped.
void Accumulate(ExprNode** sum, ExprNode* b) {
    if (IsIntegerZero(b)) {
        CasFreeTree(b);
    } else if (IsIntegerZero(*sum)) {
        CasFreeTree(*sum);
        *sum = b;
    } else {
        *sum = CasAdd(*sum, b);
    }
}

// u = a*x^k + c with coefficients free of x, k a non-negative integer and c
// present only for k = 1: a, c (0 when absent) and k; false otherwise.
bool MonomialOrLinear(const ExprNode* u, const ExprNode* x, ExprNode** a, ExprNode** c, int* k) {
    ExprNode* list = CasPolyTermList(CasCopyTree(u), x);
    bool ok = list->kind == kExprList && (list->argc == 1 || list->argc == 2);
    *a = nullptr;
    *c = nullptr;
    *k = -1;
    if (ok) {
        for (int i = 0; i < list->argc && ok; ++i) {
            ExprNode* pair = CasNthArg(list, i);
            ExprNode* degree = pair->args.first;
            ExprNode* coef = pair->args.rest->node;
            if (Holds(coef, x) || degree->kind != kExprInteger ||
                CasIntegerSignCompare(degree, 0) < 0 || CasIntegerSignCompare(degree, 255) > 0) {
                ok = false;
            } else if (i == 0) {
                *k = degree->integer->magnitude[0];
                *a = CasCopyTree(coef);
            } else if (CasIsZero(degree) && *k == 1) {
                *c = CasCopyTree(coef);
            } else {
                ok = false;
            }
        }
    }
    CasFreeTree(list);
    if (ok && *k >= 0) {
        if (!*c) *c = CasZero();
        return true;
    }
    if (*a) CasFreeTree(*a);
    if (*c) CasFreeTree(*c);
    return false;
}

bool Linear(const ExprNode* u, const ExprNode* x, ExprNode** a, ExprNode** b) {
    return CasLinearIn(u, x, a, b);
}

// U/a evaluated; a and U consumed.
ExprNode* OverCoefficient(ExprNode* U, ExprNode* a) {
    ExprNode* r = CasEvaluate(U);
    if (CasIsOne(a)) {
        CasFreeTree(a);
        return r;
    }
    return CasDiv(r, a);
}

// The antiderivative of kind(u) in u before division by u's slope; null
// for kinds without a rule.
ExprNode* TableEntry(int kind, const ExprNode* uc) {
    auto u = [uc] { return CasCopyTree(uc); };
    auto root = [&](int sign) {  // (1 + sign*u^2)^(1/2)
        return Power(Plus(CasOne(), Times(CasInteger(static_cast<std::int16_t>(sign)),
                                          Power(u(), CasInteger(2)))),
                     CasHalf());
    };
    const bool complexFree = CasComplexCalc() && !CasGetVarsReal();
    switch (kind) {
        case kExprSignum:
            return complexFree ? nullptr : Fn(kExprAbs, u());
        case kExprAbs:
            return complexFree ? nullptr : Times(CasHalf(), Times(u(), Fn(kExprAbs, u())));
        case kExprLn:
            return Times(u(), Plus(Fn(kExprLn, u()), CasInteger(-1)));
        case kExprLog:
            return Times(u(), Plus(Fn(kExprLog, u()), Neg(Fn(kExprLog, CasEuler()))));
        case kExprSin:
            return Neg(Fn(kExprCos, u()));
        case kExprCos:
            return Fn(kExprSin, u());
        case kExprTan:
            return Neg(LnAbs(Fn(kExprCos, u())));
        case kExprArcSin:
            return Plus(Times(u(), Fn(kExprArcSin, u())), root(-1));
        case kExprArcCos:
            return Plus(Times(u(), Fn(kExprArcCos, u())), Neg(root(-1)));
        case kExprArcTan:
            return Plus(
                Times(u(), Fn(kExprArcTan, u())),
                Times(CasRational(-1, 2), LnAbs(Plus(CasOne(), Power(u(), CasInteger(2))))));
        case kExprSinh:
            return Fn(kExprCosh, u());
        case kExprCosh:
            return Fn(kExprSinh, u());
        case kExprTanh:
            return LnAbs(Fn(kExprCosh, u()));
        case kExprArSinh:
            return Plus(Times(u(), Fn(kExprArSinh, u())), Neg(root(1)));
        case kExprArCosh:
            return Plus(Times(u(), Fn(kExprArCosh, u())),
                        Neg(Times(Power(Plus(u(), CasOne()), CasHalf()),
                                  Power(Plus(u(), CasInteger(-1)), CasHalf()))));
        case kExprArTanh:
            return Plus(Times(u(), Fn(kExprArTanh, u())),
                        Times(CasHalf(), LnAbs(root(-1)->args.first)));
        default:
            return nullptr;
    }
}

// heaviside(a*x + b) for a not negative: x*H(u) + H(u)*signum(a^2)*b.
ExprNode* HeavisideUp(const ExprNode* h, const ExprNode* x, ExprNode* a, ExprNode* b) {
    ExprNode* t = Times(CasCopyTree(x), CasCopyTree(h));
    if (!CasIsZero(b))
        t = Plus(
            t, Times(CasCopyTree(h),
                     Times(Fn(kExprSignum, Power(CasCopyTree(a), CasInteger(2))), CasCopyTree(b))));
    CasFreeTree(a);
    CasFreeTree(b);
    return CasEvaluate(t);
}

// heaviside(a*x + b) for a negative: with c = b/a, x - x*H(x + c) - H(x + c)*c.
ExprNode* HeavisideDown(const ExprNode* x, ExprNode* a, ExprNode* b) {
    ExprNode* c = CasDiv(b, a);
    ExprNode* shifted = CasEvaluate(Plus(CasCopyTree(x), CasCopyTree(c)));
    ExprNode* h = CasEvaluate(Fn(kExprHeaviside, shifted));
    ExprNode* xh = Neg(Times(CasCopyTree(x), CasCopyTree(h)));
    ExprNode* t = Plus(CasCopyTree(x), Plus(xh, Neg(Times(h, c))));
    return CasEvaluate(t);
}

// The Heaviside rule; null when f is no heaviside of a linear argument or
// (when upOnly) its slope is negative or unknown.
ExprNode* HeavisideTerm(const ExprNode* f, const ExprNode* x, bool upOnly) {
    if (f->kind != kExprHeaviside || f->argc != 1) return nullptr;
    ExprNode* a = nullptr;
    ExprNode* b = nullptr;
    if (!Linear(f->args.first, x, &a, &b)) return nullptr;
    if (CasSign(a) != kCasSignNegative) return HeavisideUp(f, x, a, b);
    if (!upOnly) return HeavisideDown(x, a, b);
    CasFreeTree(a);
    CasFreeTree(b);
    return nullptr;
}

}  // namespace

bool CasIntegHolds(const ExprNode* tree, const ExprNode* x) {
    return CasContainsSubexpr(x, tree) != 0;
}

bool CasIsIntegerZeroLeaf(const ExprNode* t) {
    return t->kind == kExprInteger && CasIsZero(t);
}

bool CasLinearIn(const ExprNode* u, const ExprNode* x, ExprNode** a, ExprNode** b) {
    int k = 0;
    if (!MonomialOrLinear(u, x, a, b, &k)) return false;
    if (k == 1) return true;
    CasFreeTree(*a);
    CasFreeTree(*b);
    return false;
}

ExprNode* CasLnAbsNode(ExprNode* u) {
    return Fn(kExprLn, RealAbs(u));
}

void CasSetIntegrationStages(const CasIntegrationStages& stages) {
    CasCalculusGlobals().stages = stages;
}

const CasIntegrationStages& CasGetIntegrationStages() {
    return CasCalculusGlobals().stages;
}

int CasIntegrandReal() {
    return State().integrandReal;
}

void CasSetIntegrandReal(int on) {
    State().integrandReal = on;
}

ExprNode* CasIntegratePowerTerm(ExprNode* degree, ExprNode* coef, const ExprNode* x) {
    ExprNode* m = CasAdd(degree, CasOne());
    if (CasIsZero(m)) {
        CasFreeTree(m);
        return CasEvaluate(Times(coef, LnAbs(CasCopyTree(x))));
    }
    ExprNode* scaled = CasDiv(coef, CasCopyTree(m));
    return CasMul(scaled, CasPow(CasCopyTree(x), m));
}

ExprNode* CasIntegratePolyTerms(ExprNode* f, const ExprNode* x, ExprNode** others) {
    ExprNode* list = CasPolyTermListNoExpand(f, x);
    ExprNode* done = CasZero();
    ExprNode* left = CasZero();
    if (list->kind != kExprList) {
        *others = list;
        return done;
    }
    for (int i = 0; i < list->argc; ++i) {
        ExprNode* pair = CasNthArg(list, i);
        ExprNode* degree = CasCopyTree(pair->args.first);
        ExprNode* coef = CasCopyTree(pair->args.rest->node);
        if (Holds(pair, x) || !CasIsNumber(degree)) {
            Accumulate(&left, CasMul(coef, CasPow(CasCopyTree(x), degree)));
        } else {
            Accumulate(&done, CasIntegratePowerTerm(degree, coef, x));
        }
    }
    CasFreeTree(list);
    *others = left;
    return done;
}

bool CasIntegrateLinearPower(ExprNode** f, const ExprNode* x) {
    ExprNode* p = *f;
    if (!Holds(p, x)) {
        *f = CasMul(p, CasCopyTree(x));
        return true;
    }
    if (p->kind != kExprPower) return false;
    const ExprNode* base = p->args.first;
    const ExprNode* n = p->args.rest->node;
    if (Holds(n, x)) return false;
    if (CasIsMinusOne(n) && base->kind == kExprSin) {
        ExprNode* a = nullptr;
        ExprNode* b = nullptr;
        if (!Linear(base->args.first, x, &a, &b)) return false;
        CasFreeTree(b);
        ExprNode* half = Times(CasHalf(), CasCopyTree(base->args.first));
        CasFreeTree(p);
        *f = OverCoefficient(LnAbs(Fn(kExprTan, half)), a);
        return true;
    }
    ExprNode* a = nullptr;
    ExprNode* c = nullptr;
    int k = 0;
    if (!MonomialOrLinear(base, x, &a, &c, &k)) return false;
    const bool linear = !CasIsZero(c) || k == 1;
    CasFreeTree(c);
    if (linear && k != 1) {
        CasFreeTree(a);
        return false;
    }
    ExprNode* m = CasEvaluate(
        Plus(Times(CasInteger(static_cast<std::int16_t>(k)), CasCopyTree(n)), CasOne()));
    ExprNode* r = nullptr;
    if (CasIsZero(m) && linear) {
        r = OverCoefficient(LnAbs(CasCopyTree(base)), a);
        a = nullptr;
    } else if (CasIsZero(m)) {
        r = CasEvaluate(Times(LnAbs(CasCopyTree(x)), Times(CasCopyTree(x), CasCopyTree(p))));
    } else if (linear) {
        r = CasDiv(CasPow(CasCopyTree(base), CasCopyTree(m)), CasMul(a, CasCopyTree(m)));
        a = nullptr;
    } else {
        r = CasDiv(CasMul(CasCopyTree(x), CasCopyTree(p)), CasCopyTree(m));
    }
    if (a) CasFreeTree(a);
    CasFreeTree(m);
    CasFreeTree(p);
    *f = r;
    return true;
}

ExprNode* CasIntegrateLinearArgFn(ExprNode* f, const ExprNode* x, ExprNode** rest) {
    *rest = f;
    if (!f) return CasZero();
    if (f->kind <= kExprLastLeaf) {
        *rest = CasZero();
        ExprNode* r = CasTreeEqual(f, x)
                          ? CasDiv(CasPow(CasCopyTree(x), CasInteger(2)), CasInteger(2))
                          : CasMul(CasCopyTree(f), CasCopyTree(x));
        CasFreeTree(f);
        return r;
    }
    if (f->kind == kExprPower) return CasIntegratePowerForms(f, x, rest);
    if (f->argc != 1 || !CasHasArgs(f)) return CasZero();
    const ExprNode* u = f->args.first;
    if (f->kind == kExprAbs && (u->kind == kExprSin || u->kind == kExprCos)) {
        ExprNode* r = nullptr;
        ExprNode* inner = CasIntegrateLinearArgFn(CasCopyTree(u), x, &r);
        const bool done = IsIntegerZero(r);
        CasFreeTree(r);
        if (done) {
            ExprNode* s = CasEvaluate(Fn(kExprSignum, CasCopyTree(u)));
            CasFreeTree(f);
            *rest = CasZero();
            return CasMul(inner, s);
        }
        CasFreeTree(inner);
    }
    ExprNode* a = nullptr;
    ExprNode* b = nullptr;
    if (!Linear(u, x, &a, &b)) return CasZero();
    CasFreeTree(b);
    ExprNode* U = TableEntry(f->kind, u);
    if (!U) {
        CasFreeTree(a);
        return CasZero();
    }
    CasFreeTree(f);
    *rest = CasZero();
    return OverCoefficient(U, a);
}

ExprNode* CasIntegrateSimpleTerm(ExprNode* f, const ExprNode* x, ExprNode** rest) {
    if (!f) {
        *rest = CasZero();
        return CasZero();
    }
    ExprNode* full = CasExpandFull(CasCopyTree(f));
    if (!Holds(full, x)) {
        CasFreeTree(f);
        *rest = CasZero();
        return CasMul(full, CasCopyTree(x));
    }
    CasFreeTree(full);
    if (CasIntegrandReal()) {
        if (ExprNode* h = HeavisideTerm(f, x, true)) {
            CasFreeTree(f);
            *rest = CasZero();
            return h;
        }
    }
    if (f->kind != kExprTimes) return CasIntegrateLinearArgFn(f, x, rest);
    int holding = 0;
    int which = 0;
    for (int i = 0; i < f->argc; ++i) {
        if (Holds(CasNthArg(f, i), x)) {
            ++holding;
            which = i;
        }
    }
    if (holding >= 2) {
        *rest = f;
        return CasZero();
    }
    // One factor holds x (none was handled above): the rest is a constant.
    ExprNode* g = CasNthArg(f, which);
    CasSetNthArg(f, which, CasOne());
    f->flags &= static_cast<std::uint8_t>(~kExprFlagEvaluated);
    ExprNode* q = CasEvaluate(f);
    ExprNode* r = nullptr;
    ExprNode* c = CasIntegrateLinearArgFn(g, x, &r);
    *rest = IsIntegerZero(r) ? r : CasMul(CasCopyTree(q), r);
    if (IsIntegerZero(c)) {
        CasFreeTree(q);
        return c;
    }
    return CasMul(q, c);
}

ExprNode* CasIntegrateSimpleTerms(ExprNode* f, const ExprNode* x, ExprNode** rest) {
    if (!f) {
        *rest = nullptr;
        return CasZero();
    }
    if (f->kind == kExprTimes) f = CasExpandForTerms(f);
    if (f->kind == kExprPlus) {
        ExprNode* total = CasZero();
        ExprNode* left = CasZero();
        for (int i = 0; i < f->argc; ++i) {
            ExprNode* r = nullptr;
            Accumulate(&total, CasIntegrateSimpleTerm(CasCopyTree(CasNthArg(f, i)), x, &r));
            Accumulate(&left, r);
        }
        CasFreeTree(f);
        *rest = left;
        return total;
    }
    if (ExprNode* h = HeavisideTerm(f, x, false)) {
        CasFreeTree(f);
        *rest = CasZero();
        return h;
    }
    return CasIntegrateSimpleTerm(f, x, rest);
}

namespace {

// The step on the dominant subterm of r: a polynomial in ln or log, a
// product with a derivative node, or tan or tanh rewritten as a quotient
// where r holds the matching sin and cos. Adds to *sum; *r keeps the rest.
void DominantStep(ExprNode** sum, ExprNode** r, const ExprNode* x) {
    if (!CasCalculusGlobals().stages.dominantSubterm || !*r || IsIntegerZero(*r)) return;
    ExprNode* d = CasCalculusGlobals().stages.dominantSubterm(*r, x);
    if (!d) return;
    const bool oneArg = d->argc == 1 && CasHasArgs(d);
    if ((d->kind == kExprLn || d->kind == kExprLog) && oneArg) {
        if (d->kind == kExprLog) {
            CasLogToLnQuotient(r, d);
            d->kind = kExprLn;
        }
        if (CasCalculusGlobals().stages.polyInDominant && CasIsPolyInVar(*r, d)) {
            ExprNode* left = nullptr;
            Accumulate(sum, CasCalculusGlobals().stages.polyInDominant(*r, d, x, &left));
            *r = left;
        }
    } else if (d->kind == kExprDiff && d->argc > 1) {
        if (CasCalculusGlobals().stages.timesDiff) {
            ExprNode* left = nullptr;
            Accumulate(sum, CasCalculusGlobals().stages.timesDiff(*r, d, x, &left));
            *r = left;
        }
    } else if ((d->kind == kExprTan || d->kind == kExprTanh) && oneArg) {
        const bool circular = d->kind == kExprTan;
        const int s = circular ? kExprSin : kExprSinh;
        const int c = circular ? kExprCos : kExprCosh;
        if (CasContainsKind(*r, s) || CasContainsKind(*r, c)) {
            ExprNode* q = CasNewNode2(kExprTimes, Fn(s, CasCopyTree(d->args.first)),
                                      Power(Fn(c, CasCopyTree(d->args.first)), CasInteger(-1)));
            ExprNode* w = CasCopyTree(*r);
            if (ExprNode* t = CasReplaceEvaluate(&w, d, q)) w = t;
            CasFreeTree(q);
            State().integrateTanRewrite = true;
            ExprNode* left = nullptr;
            ExprNode* I = CasIntegrateByKind(CasExpandForTerms(w), x, &left);
            State().integrateTanRewrite = false;
            if (IsIntegerZero(I)) {
                CasFreeTree(I);
                CasFreeTree(left);
            } else {
                Accumulate(sum, I);
                CasFreeTree(*r);
                *r = left;
            }
        }
    }
    CasFreeTree(d);
}

// Stages whose rest is dropped when nested too deep: what is left has more
// nodes than these stages look at.
constexpr int kLateStageMaxNodes = 250;

}  // namespace

ExprNode* CasIntegrateSplit(ExprNode* f, const ExprNode* x, ExprNode** rest) {
    // The depth found is put back on every exit, a raise included.
    struct Depth {
        int saved = State().integrateSplitDepth++;
        ~Depth() { State().integrateSplitDepth = saved; }
    } depth;
    if (State().integrateSplitDepth >= kCasMaxSplitDepth || IsIntegerZero(f)) {
        *rest = f;
        return CasZero();
    }
    ExprNode* others = nullptr;
    ExprNode* sum = CasIntegratePolyTerms(CasExpandForTerms(f), x, &others);
    if (IsIntegerZero(others)) {
        *rest = others;
        return sum;
    }
    ExprNode* r = others;
    if (CasCalculusGlobals().stages.rational) {
        ExprNode* left = nullptr;
        Accumulate(&sum, CasCalculusGlobals().stages.rational(r, x, &left));
        r = left;
        if (CasContainsKind(r, kExprComplex)) r = CasExpandForTerms(r);
    }
    DominantStep(&sum, &r, x);
    Accumulate(&sum, CasIntegrateSimpleTerms(r, x, &r));
    if (r && CasIsRealZero(r)) {
        CasFreeTree(r);
        r = CasZero();
    }
    if (CasCalculusGlobals().stages.transcendental && !IsIntegerZero(r)) {
        ExprNode* left = nullptr;
        Accumulate(&sum, CasCalculusGlobals().stages.transcendental(CasExpandForTerms(r), x, &left));
        r = left;
    }
    if (CasTreeSize(r) <= kLateStageMaxNodes) {
        if (CasCalculusGlobals().stages.roots && !IsIntegerZero(r)) {
            ExprNode* left = nullptr;
            Accumulate(&sum, CasCalculusGlobals().stages.roots(r, x, &left));
            r = left;
        }
        if (r->kind == kExprTimes && State().integrateSplitDepth == 1) {
            ExprNode* num = nullptr;
            ExprNode* den = nullptr;
            CasSplitNumDenAny(CasCopyTree(r), &num, &den);
            const bool trigBelow = CasContainsKind(den, kExprSin) || CasContainsKind(den, kExprCos);
            CasFreeTree(num);
            CasFreeTree(den);
            if (!trigBelow) {
                if (ExprNode* p = CasIntegrateProductByParts(r, x)) {
                    Accumulate(&sum, p);
                    CasFreeTree(r);
                    r = CasZero();
                }
            }
        }
    }
    *rest = r;
    return sum;
}

ExprNode* CasIntegrateSplitDeeper(ExprNode* f, const ExprNode* x, ExprNode** rest) {
    struct Depth {
        int saved = State().integrateSplitDepth++;
        ~Depth() { State().integrateSplitDepth = saved; }
    } depth;
    return CasIntegrateSplit(f, x, rest);
}

bool CasIntegrateTanRewrite() {
    return State().integrateTanRewrite;
}

void CasLogToLnQuotient(ExprNode** t, const ExprNode* logNode) {
    ExprNode* repl = CasEvaluate(Times(Fn(kExprLn, CasCopyTree(logNode->args.first)),
                                       Power(Fn(kExprLn, CasInteger(10)), CasInteger(-1))));
    if (ExprNode* r = CasReplaceEvaluate(t, logNode, repl)) *t = r;
    CasFreeTree(repl);
}

}  // namespace tl
