#include "algebra/calculus/cas_rsolve_first.h"

#include "algebra/calculus/cas_pi_product.h"
#include "algebra/calculus/cas_rsolve_names.h"
#include "algebra/calculus/cas_sigma.h"
#include "algebra/kernel/cas_args.h"
#include "algebra/kernel/cas_constants.h"
#include "algebra/kernel/cas_error_level.h"
#include "algebra/kernel/cas_error_node.h"
#include "algebra/kernel/cas_evaluate.h"
#include "algebra/kernel/cas_expand.h"
#include "algebra/kernel/cas_node.h"
#include "algebra/kernel/cas_number_node.h"
#include "algebra/kernel/cas_power.h"
#include "algebra/kernel/cas_predicates.h"
#include "algebra/kernel/cas_product.h"
#include "algebra/kernel/cas_replace.h"
#include "algebra/kernel/cas_result_codes.h"
#include "algebra/kernel/cas_sum.h"
#include "algebra/kernel/cas_tree_order.h"
#include "algebra/kernel/cas_tree_search.h"
#include "algebra/kernel/cas_tree_walk.h"
#include "algebra/solve/cas_combine.h"
#include "algebra/solve/cas_compare.h"
#include "algebra/solve/cas_factor_driver.h"
#include "algebra/solve/cas_num_den.h"
#include "algebra/solve/cas_simplify_factorials.h"
#include "algebra/solve/cas_solve_one.h"
#include "algebra/solve/cas_split_powers.h"

namespace tl {

namespace {

bool Holds(const ExprNode* t, const ExprNode* x) {
    return CasContainsSubexpr(x, t) != 0;
}

bool HoldsA(const ExprNode* t) {
    return CasRsHoldsTerm(t, 0, 0);
}

bool HoldsN(const ExprNode* t) {
    ExprNode* n = CasRsIndex();
    const bool r = Holds(t, n);
    CasFreeTree(n);
    return r;
}

// t / a_n, or null when that still holds a_n.
ExprNode* OverA(const ExprNode* t) {
    ExprNode* q = CasDiv(CasCopyTree(t), CasRsTerm(0, 0));
    if (HoldsA(q)) {
        CasFreeTree(q);
        return nullptr;
    }
    return q;
}

ExprNode* EmptyList() {
    return CasNewLeaf(kExprList, 0);
}

void Free(std::initializer_list<ExprNode*> trees) {
    for (ExprNode* t : trees) CasFreeTree(t);
}

// c b^(n + j) with c free of n: *coef = c b^j and *base = b.
bool ExpTermSplit(const ExprNode* t, ExprNode** coef, ExprNode** base) {
    const auto power = [](const ExprNode* p, ExprNode** b, ExprNode** shift) {
        if (p->kind != kExprPower || !HoldsN(p->args.rest->node) || HoldsN(p->args.first)) return false;
        ExprNode* n = CasRsIndex();
        ExprNode* j = CasSub(CasCopyTree(p->args.rest->node), n);
        if (HoldsN(j)) {
            CasFreeTree(j);
            return false;
        }
        *b = CasCopyTree(p->args.first);
        *shift = j;
        return true;
    };
    ExprNode *b = nullptr, *j = nullptr;
    if (t->kind == kExprPower) {
        if (!power(t, &b, &j)) return false;
        *coef = CasPow(CasCopyTree(b), j);
        *base = b;
        return true;
    }
    if (t->kind != kExprTimes) return false;
    ExprNode* c = CasOne();
    for (int i = 0; i < t->argc; ++i) {
        const ExprNode* f = CasNthArg(const_cast<ExprNode*>(t), i);
        if (!HoldsN(f)) {
            c = CasMul(c, CasCopyTree(f));
            continue;
        }
        ExprNode *fb = nullptr, *fj = nullptr;
        if (b || !power(f, &fb, &fj)) {
            Free({c, b, j, fb, fj});
            return false;
        }
        b = fb;
        j = fj;
    }
    if (!b) {
        CasFreeTree(c);
        return false;
    }
    *coef = CasMul(c, CasPow(CasCopyTree(b), j));
    *base = b;
    return true;
}

// x linear in a_n: coefficient and constant.
bool LinearInA(const ExprNode* x, ExprNode** coef, ExprNode** constant) {
    ExprNode* a = CasRsTerm(0, 0);
    const bool isA = CasTreeEqual(x, a);
    CasFreeTree(a);
    if (isA) {
        *coef = CasOne();
        *constant = CasZero();
        return true;
    }
    if (x->kind == kExprPlus) {
        ExprNode* withA = CasZero();
        ExprNode* rest = CasZero();
        for (int i = 0; i < x->argc; ++i) {
            const ExprNode* t = CasNthArg(const_cast<ExprNode*>(x), i);
            if (HoldsA(t)) withA = CasAdd(withA, CasCopyTree(t));
            else rest = CasAdd(rest, CasCopyTree(t));
        }
        ExprNode* q = OverA(CasFactorExpr(withA) );
        CasFreeTree(withA);
        if (!q) {
            CasFreeTree(rest);
            return false;
        }
        *coef = q;
        *constant = rest;
        return true;
    }
    if (x->kind == kExprTimes) {
        ExprNode* q = OverA(x);
        if (!q) return false;
        *coef = q;
        *constant = CasZero();
        return true;
    }
    return false;
}

ExprNode* EvalNode(ExprNode* node) {
    return node->kind == kExprSigmaSum ? CasFnSigmaSum(node) : CasFnPiProduct(node);
}

// c + Sigma or c * Pi of f(k) over k from the start index to n - 1.
ExprNode* SumOrProduct(ExprNode* f, ExprNode* c, int start, int kind) {
    ExprNode* k = CasRsPickSumVar(f);
    k->flags |= kExprFlagEvaluated;
    ExprNode* n = CasRsIndex();
    ExprNode* fk = CasSubstituteEvaluate(f, n, k);
    ExprNode* node = CasNewNode2(kind, fk, k);
    CasAppendArg(node, CasInteger(start ? 0 : 1));
    CasAppendArg(node, CasSub(n, CasOne()));
    ExprNode* s = EvalNode(node);
    ExprNode* zero = CasNewName("0");
    const bool noLetter = Holds(s, zero);
    CasFreeTree(zero);
    if (noLetter) {
        Free({s, c});
        CasRaise(kCasInsufficientMemory);
    }
    if (kind == kExprPiProduct) return CasRsAnswer(CasMul(c, CasSimplifyFactorials(s)));
    return CasRsAnswer(CasAdd(c, s));
}

// The right side of a one-equation answer list (consumed).
ExprNode* RightOf(ExprNode* answer) {
    if (answer->kind != kExprList || !CasHasArgs(answer) || answer->args.first->kind != kExprEqual) {
        CasFreeTree(answer);
        return nullptr;
    }
    ExprNode* r = CasCopyTree(answer->args.first->args.rest->node);
    CasFreeTree(answer);
    return r;
}

// b^e with n in e as b^(e - n) b^n (or b^(e + n) b^-n), arguments first.
ExprNode* SplitNPowers(ExprNode* t, const ExprNode* n) {
    if (!CasHasArgs(t)) return t;
    for (int i = 0; i < t->argc; ++i) CasSetNthArg(t, i, SplitNPowers(CasNthArg(t, i), n));
    if (t->kind != kExprPower || Holds(t->args.first, n) || !Holds(t->args.rest->node, n)) return t;
    for (const int sign : {1, -1}) {
        ExprNode* shift = CasMul(CasIntegerFromLong(sign), CasCopyTree(n));
        ExprNode* d = CasExpandForTerms(CasSub(CasCopyTree(t->args.rest->node), CasCopyTree(shift)));
        if (!Holds(d, n)) {
            ExprNode* b = t->args.first;
            ExprNode* r = CasMul(CasPow(CasCopyTree(b), d), CasPow(CasCopyTree(b), shift));
            CasFreeTree(t);
            return r;
        }
        CasFreeTree(d);
        CasFreeTree(shift);
    }
    return t;
}

// The first power with n in its exponent whose base has a denominator.
const ExprNode* PowerWithDenominator(const ExprNode* t) {
    if (t->kind == kExprPower && HoldsN(t->args.rest->node) &&
        (t->args.first->kind == kExprRational ||
         (t->args.first->kind == kExprTimes && CasContainsKind(t->args.first, kExprPower))))
        return t;
    if (t->kind != kExprTimes && t->kind != kExprPlus) return nullptr;
    for (int i = 0; i < t->argc; ++i)
        if (const ExprNode* p = PowerWithDenominator(CasNthArg(const_cast<ExprNode*>(t), i))) return p;
    return nullptr;
}

}  // namespace

bool CasRsClearPowerDenominators(ExprNode** x) {
    ExprNode *a = nullptr, *b = nullptr;
    CasSplitNumDen(CasCopyTree(*x), &a, &b);
    const ExprNode* p = PowerWithDenominator(a);
    if (!p) p = PowerWithDenominator(b);
    ExprNode *num = nullptr, *den = nullptr;
    if (p) CasSplitNumDen(CasCopyTree(p->args.first), &num, &den);
    if (!p || CasIsOne(den)) {
        for (ExprNode* t : {a, b, num, den}) CasFreeTree(t);
        return false;
    }
    ExprNode* scale = CasPow(den, CasCopyTree(p->args.rest->node));
    CasFreeTree(num);
    a = CasRsTidyNPowers(CasMul(a, CasCopyTree(scale)));
    b = CasRsTidyNPowers(CasMul(b, scale));
    CasFreeTree(*x);
    *x = CasDiv(a, b);
    return true;
}

ExprNode* CasRsShiftedIndex(int start) {
    return start ? CasRsIndex() : CasSub(CasRsIndex(), CasOne());
}

ExprNode* CasRsAnswer(ExprNode* x) {
    ExprNode* list = CasNewLeaf(kExprList, 0);
    CasAppendArg(list, CasNewNode2(kExprEqual, CasRsTerm(0, 0), x));
    return list;
}

ExprNode* CasRsSplitConstantFromPower(ExprNode* e) {
    const auto split = [](ExprNode* p) -> ExprNode* {
        if (p->kind != kExprPower || p->args.first->kind != kExprTimes) return nullptr;
        for (int shift = 0; shift < 2; ++shift) {
            ExprNode* name = CasRsTerm(0, shift);
            const ExprNode* base = p->args.first;
            if (Holds(base, name)) {
                ExprNode* k = CasDiv(CasCopyTree(base), CasCopyTree(name));
                if (!Holds(k, name) && CasSign(k) == 1 && !CasIsOne(k)) {
                    ExprNode* e = p->args.rest->node;
                    return CasMul(CasPow(name, CasCopyTree(e)), CasPow(k, CasCopyTree(e)));
                }
                CasFreeTree(k);
            }
            CasFreeTree(name);
        }
        return nullptr;
    };
    if (ExprNode* r = split(e)) {
        CasFreeTree(e);
        return r;
    }
    if (!CasHasArgs(e)) return e;
    for (int i = 0; i < e->argc; ++i) {
        if (ExprNode* r = split(CasNthArg(e, i))) {
            CasSetNthArg(e, i, r);
            return CasEvaluate(e);
        }
    }
    return e;
}

ExprNode* CasRsTidyNPowers(ExprNode* e) {
    e = CasEvaluate(CasSplitPowers(CasExpandForTerms(e)));
    ExprNode* n = CasRsIndex();
    e = SplitNPowers(e, n);
    CasFreeTree(n);
    return CasExpandForTerms(CasEvaluate(e));
}

int CasRsClassifySum(const ExprNode* r, ExprNode** out1, ExprNode** out2, ExprNode** out3) {
    *out1 = *out2 = *out3 = nullptr;
    if (r->kind != kExprPlus) return 0;
    const ExprNode* first = r->args.first;
    if (HoldsA(first)) {
        ExprNode* s = OverA(first);
        if (!s) return 0;
        bool all = true;
        for (int i = 1; i < r->argc && all; ++i) {
            const ExprNode* t = CasNthArg(const_cast<ExprNode*>(r), i);
            ExprNode* q = HoldsA(t) ? OverA(t) : nullptr;
            if (!q) all = false;
            else s = CasAdd(s, q);
        }
        if (all) {
            *out1 = s;
            return kCasRsMultiplicative;
        }
        CasFreeTree(s);
    }
    ExprNode* p = CasZero();
    ExprNode* k = CasZero();
    ExprNode* l = CasZero();
    ExprNode* e = CasZero();
    ExprNode* o = CasZero();
    ExprNode* base = nullptr;
    ExprNode* n = CasRsIndex();
    bool ok = true;
    for (int i = 0; i < r->argc && ok; ++i) {
        const ExprNode* t = CasNthArg(const_cast<ExprNode*>(r), i);
        if (HoldsA(t)) {
            ExprNode* q = OverA(t);
            if (!q) ok = false;
            else p = CasAdd(p, q);
            continue;
        }
        if (!HoldsN(t)) {
            k = CasAdd(k, CasCopyTree(t));
            continue;
        }
        if (CasTreeEqual(t, n)) {
            l = CasAdd(l, CasOne());
            continue;
        }
        if (t->kind == kExprTimes) {
            ExprNode* q = CasDiv(CasCopyTree(t), CasCopyTree(n));
            if (!HoldsN(q)) {
                l = CasAdd(l, q);
                continue;
            }
            CasFreeTree(q);
        }
        ExprNode *coef = nullptr, *b = nullptr;
        if (ExpTermSplit(t, &coef, &b)) {
            if (base && !CasTreeEqual(base, b)) {
                Free({coef, b});
                ok = false;
                continue;
            }
            if (!base) base = b;
            else CasFreeTree(b);
            e = CasAdd(e, coef);
            continue;
        }
        o = CasAdd(o, CasCopyTree(t));
    }
    // An expanded fraction spreads the coefficient of a_n over the addends
    // of its numerator: combined, it must be free of n.
    if (ok && HoldsN(p)) p = CasCombineExpr(p);
    if (HoldsN(p)) ok = false;
    int code = 0;
    if (ok && CasIsOne(p)) {
        ExprNode* f = CasAdd(CasAdd(CasCopyTree(k), CasMul(CasCopyTree(l), CasCopyTree(n))), CasCopyTree(o));
        if (base) f = CasAdd(f, CasMul(CasCopyTree(e), CasPow(CasCopyTree(base), CasCopyTree(n))));
        *out1 = f;
        code = kCasRsAdditive;
    } else if (ok && !CasIsZero(p) && CasIsZero(o)) {
        if (CasIsZero(e) && CasIsZero(l)) {
            *out1 = CasCopyTree(p);
            *out2 = CasCopyTree(k);
            code = kCasRsAffine;
        } else if (CasIsZero(e)) {
            *out1 = CasCopyTree(p);
            *out2 = CasCopyTree(l);
            *out3 = CasCopyTree(k);
            code = kCasRsPolyForced;
        } else if (CasIsZero(k) && CasIsZero(l)) {
            *out1 = CasCopyTree(p);
            *out2 = CasCopyTree(e);
            *out3 = CasCopyTree(base);
            code = kCasRsExpForced;
        }
    }
    Free({p, k, l, e, o, base, n});
    return code;
}

int CasRsClassifyProduct(const ExprNode* r, ExprNode** out1, ExprNode** out2, ExprNode** out3,
                         ExprNode** out4) {
    *out1 = *out2 = *out3 = *out4 = nullptr;
    if (ExprNode* q = OverA(r)) {
        *out1 = q;
        if (HoldsN(q)) return kCasRsMultiplicative;
        *out2 = CasZero();
        return kCasRsAffine;
    }
    if (HoldsN(r) || r->kind != kExprTimes) return 0;
    ExprNode* a = CasRsTerm(0, 0);
    // s a_n^e
    {
        ExprNode* s = CasOne();
        ExprNode* e = nullptr;
        bool ok = true;
        for (int i = 0; i < r->argc && ok; ++i) {
            const ExprNode* f = CasNthArg(const_cast<ExprNode*>(r), i);
            if (!HoldsA(f)) {
                s = CasMul(s, CasCopyTree(f));
            } else if (!e && f->kind == kExprPower && CasTreeEqual(f->args.first, a) &&
                       !HoldsA(f->args.rest->node)) {
                e = CasCopyTree(f->args.rest->node);
            } else {
                ok = false;
            }
        }
        if (ok && e) {
            CasFreeTree(a);
            *out1 = e;
            *out2 = s;
            return kCasRsPowerMap;
        }
        Free({s, e});
    }
    CasFreeTree(a);
    // (alpha a_n + beta) e / (gamma a_n + delta)
    ExprNode *nc = nullptr, *nk = nullptr, *dc = nullptr, *dk = nullptr;
    ExprNode* e = CasOne();
    bool ok = true;
    for (int i = 0; i < r->argc && ok; ++i) {
        const ExprNode* f = CasNthArg(const_cast<ExprNode*>(r), i);
        if (!HoldsA(f)) {
            e = CasMul(e, CasCopyTree(f));
        } else if (f->kind == kExprPower && CasIsMinusOne(f->args.rest->node)) {
            ok = !dc && LinearInA(f->args.first, &dc, &dk);
        } else {
            ok = !nc && LinearInA(f, &nc, &nk);
        }
    }
    if (!ok) {
        Free({nc, nk, dc, dk, e});
        return 0;
    }
    if (!nc) {
        nc = CasZero();
        nk = CasOne();
    }
    if (!dc) {
        dc = CasZero();
        dk = CasOne();
    }
    nc = CasMul(nc, CasCopyTree(e));
    nk = CasMul(nk, e);
    if (CasIsZero(dc)) {
        *out1 = CasDiv(nc, CasCopyTree(dk));
        *out2 = CasDiv(nk, dk);
        CasFreeTree(dc);
        return kCasRsAffine;
    }
    *out1 = nc;
    *out2 = nk;
    *out3 = dc;
    *out4 = dk;
    return kCasRsMobius;
}

int CasRsClassifyPower(const ExprNode* r, ExprNode** out1, ExprNode** out2) {
    *out1 = *out2 = nullptr;
    if (r->kind != kExprPower || HoldsN(r) || HoldsA(r->args.rest->node)) return 0;
    const ExprNode* base = r->args.first;
    ExprNode* a = CasRsTerm(0, 0);
    const bool isA = CasTreeEqual(base, a);
    CasFreeTree(a);
    if (CasIsMinusOne(r->args.rest->node)) {
        if (isA) {
            *out1 = CasOne();
            *out2 = CasZero();
            return kCasRsMobius;
        }
        if (base->kind == kExprPlus && LinearInA(base, out1, out2)) return kCasRsMobius;
        if (base->kind == kExprTimes) {
            if (ExprNode* q = OverA(base)) {
                *out1 = q;
                *out2 = CasZero();
                return kCasRsMobius;
            }
        }
        return 0;
    }
    if (isA) {
        *out1 = CasCopyTree(r->args.rest->node);
        *out2 = CasOne();
        return kCasRsPowerMap;
    }
    return 0;
}

ExprNode* CasRsSolveAdditive(ExprNode* f, ExprNode* c, int start) {
    return SumOrProduct(f, c, start, kExprSigmaSum);
}

ExprNode* CasRsSolveMultiplicative(ExprNode* f, ExprNode* c, int start) {
    return SumOrProduct(f, c, start, kExprPiProduct);
}

ExprNode* CasRsSolveAffine(ExprNode* p, ExprNode* q, ExprNode* c, int start) {
    ExprNode* big = CasRsShiftedIndex(start);
    ExprNode* x = nullptr;
    if (CasIsOne(p)) {
        x = CasAdd(c, CasMul(q, big));
        CasFreeTree(p);
    } else if (CasIsZero(q)) {
        x = CasMul(c, CasPow(p, big));
        CasFreeTree(q);
    } else {
        ExprNode* h = CasDiv(q, CasSub(CasOne(), CasCopyTree(p)));
        ExprNode* hCopy = CasCopyTree(h);
        x = CasAdd(hCopy, CasMul(CasSub(c, h), CasPow(p, big)));
    }
    return CasRsAnswer(x);
}

ExprNode* CasRsSolveExpForced(ExprNode* p, ExprNode* d, ExprNode* b, ExprNode* c, int start) {
    ExprNode* n = CasRsIndex();
    if (CasIsOne(p)) {
        CasFreeTree(p);
        return CasRsSolveAdditive(CasMul(d, CasPow(b, n)), c, start);
    }
    ExprNode* u = CasMul(CasDiv(d, CasCopyTree(p)), CasPow(CasDiv(b, CasCopyTree(p)), CasCopyTree(n)));
    ExprNode* c1 = start ? c : CasDiv(c, CasCopyTree(p));
    ExprNode* y = RightOf(CasRsSolveAdditive(u, c1, start));
    if (!y) {
        Free({p, n});
        return EmptyList();
    }
    return CasRsAnswer(CasRsTidyNPowers(CasMul(y, CasPow(p, n))));
}

ExprNode* CasRsSolvePolyForced(ExprNode* p, ExprNode* r, ExprNode* q, ExprNode* c, int start) {
    ExprNode* n = CasRsIndex();
    if (CasIsOne(p)) {
        CasFreeTree(p);
        return CasRsSolveAdditive(CasAdd(CasMul(r, n), q), c, start);
    }
    ExprNode* m = CasSub(CasOne(), CasCopyTree(p));
    // e(n) = r n / (1 - p) + (q (1 - p) - r) / (1 - p)^2
    ExprNode* slope = CasDiv(CasMul(CasCopyTree(r), CasCopyTree(n)), CasCopyTree(m));
    ExprNode* e = CasAdd(
        slope, CasDiv(CasSub(CasMul(q, CasCopyTree(m)), r), CasPow(CasCopyTree(m), CasTwo())));
    CasFreeTree(m);
    ExprNode* at = CasInteger(start ? 0 : 1);
    ExprNode* h = CasSub(c, CasSubstituteEvaluate(CasCopyTree(e), n, at));
    CasFreeTree(at);
    CasFreeTree(n);
    ExprNode* homogeneous = RightOf(CasRsSolveAffine(p, CasZero(), h, start));
    if (!homogeneous) {
        CasFreeTree(e);
        return EmptyList();
    }
    return CasRsAnswer(CasRsTidyNPowers(CasAdd(homogeneous, e)));
}

ExprNode* CasRsSolveMobius(ExprNode* p, ExprNode* q, ExprNode* r, ExprNode* s, ExprNode* c, int start) {
    ExprNode* rcs = CasAdd(CasMul(CasCopyTree(r), CasCopyTree(c)), CasCopyTree(s));
    const bool pole = CasIsZero(rcs);
    CasFreeTree(rcs);
    if (pole) {
        Free({p, q, r, s, c});
        return EmptyList();
    }
    if (CasIsZero(r)) {
        CasFreeTree(r);
        ExprNode* slope = CasDiv(p, CasCopyTree(s));
        return CasRsSolveAffine(slope, CasDiv(q, s), c, start);
    }
    if (CasIsZero(q)) {
        CasFreeTree(q);
        if (CasIsZero(c)) {
            Free({p, r, s});
            return CasRsAnswer(c);
        }
        ExprNode* inv = RightOf(CasRsSolveAffine(CasDiv(s, CasCopyTree(p)), CasDiv(r, CasCopyTree(p)),
                                                 CasDiv(CasOne(), c), start));
        CasFreeTree(p);
        if (!inv) return EmptyList();
        return CasRsAnswer(CasDiv(CasOne(), inv));
    }
    ExprNode* det = CasSub(CasMul(CasCopyTree(p), CasCopyTree(s)), CasMul(CasCopyTree(q), CasCopyTree(r)));
    if (CasIsZero(det)) {
        ExprNode* fixed = CasDiv(CasCopyTree(p), CasCopyTree(r));
        const bool same = CasTreeEqual(fixed, c);
        Free({det, fixed, p, q, r, s});
        if (same) return CasRsAnswer(c);
        CasFreeTree(c);
        return EmptyList();
    }
    CasFreeTree(det);
    ExprNode* x = CasRsTerm(1, 0);
    ExprNode* poly = CasSub(CasAdd(CasMul(CasCopyTree(r), CasPow(CasCopyTree(x), CasTwo())),
                                   CasMul(CasSub(CasCopyTree(s), CasCopyTree(p)), CasCopyTree(x))),
                            CasCopyTree(q));
    ExprNode* sols = CasSolveExprForVar(poly, x);
    CasFreeTree(x);
    Free({p, q});
    if (sols->kind == kExprError) {
        Free({r, s, c});
        return sols;
    }
    ExprNode* big = CasRsShiftedIndex(start);
    ExprNode* result = nullptr;
    const int count = sols->kind == kExprList && CasHasArgs(sols) ? sols->argc : 0;
    if (count == 2 || count == 1) {
        ExprNode* alpha = CasCopyTree(CasNthArg(sols, 0)->args.rest->node);
        ExprNode* beta = count == 2 ? CasCopyTree(CasNthArg(sols, 1)->args.rest->node) : nullptr;
        if (CasTreeEqual(c, alpha) || (beta && CasTreeEqual(c, beta))) {
            result = CasCopyTree(c);
        } else if (beta) {
            ExprNode* t = CasDiv(CasSub(CasCopyTree(c), CasCopyTree(alpha)), CasSub(CasCopyTree(c), CasCopyTree(beta)));
            ExprNode* ratio = CasDiv(CasAdd(CasMul(CasCopyTree(r), CasCopyTree(beta)), CasCopyTree(s)),
                                     CasAdd(CasMul(CasCopyTree(r), CasCopyTree(alpha)), CasCopyTree(s)));
            ExprNode* tA = CasMul(t, CasPow(ratio, CasCopyTree(big)));
            ExprNode* num = CasSub(CasCopyTree(alpha), CasMul(CasCopyTree(beta), CasCopyTree(tA)));
            result = CasToSingleFraction(CasDiv(num, CasSub(CasOne(), tA)));
        } else {
            ExprNode* inner = CasToSingleFraction(
                CasAdd(CasDiv(CasOne(), CasSub(CasCopyTree(c), CasCopyTree(alpha))),
                       CasMul(CasDiv(CasCopyTree(r), CasAdd(CasMul(CasCopyTree(r), CasCopyTree(alpha)), CasCopyTree(s))),
                              CasCopyTree(big))));
            result = CasAdd(CasCopyTree(alpha), CasPow(inner, CasMinusOne()));
        }
        Free({alpha, beta});
    }
    Free({sols, big, r, s, c});
    if (!result) return EmptyList();
    for (int i = 0; i < 4 && CasRsClearPowerDenominators(&result); ++i) {
    }
    return CasRsAnswer(result);
}

ExprNode* CasRsSolvePowerMap(ExprNode* r, ExprNode* s, ExprNode* c, int start) {
    if (CasIsZero(c)) {
        Free({r, s});
        return CasRsAnswer(c);
    }
    ExprNode* rn = CasPow(CasCopyTree(r), CasRsShiftedIndex(start));
    ExprNode* cPower = CasPow(c, CasCopyTree(rn));
    ExprNode* x = CasMul(cPower, CasPow(s, CasDiv(CasSub(rn, CasOne()), CasSub(r, CasOne()))));
    return CasRsAnswer(x);
}

ExprNode* CasRsSolveFirstOrder(ExprNode* r, ExprNode* c, int start) {
    ExprNode *o1 = nullptr, *o2 = nullptr, *o3 = nullptr, *o4 = nullptr;
    int code = 0;
    if (r->kind == kExprPlus) {
        code = CasRsClassifySum(r, &o1, &o2, &o3);
        if (!code) {
            ExprNode* f = CasFactorExpr(CasCopyTree(r));
            if (f->kind == kExprTimes) code = CasRsClassifyProduct(f, &o1, &o2, &o3, &o4);
            CasFreeTree(f);
        }
    } else if (r->kind == kExprTimes) {
        code = CasRsClassifyProduct(r, &o1, &o2, &o3, &o4);
        if (!code) {
            ExprNode* e = CasExpandForTerms(CasCopyTree(r));
            if (e->kind == kExprPlus) code = CasRsClassifySum(e, &o1, &o2, &o3);
            CasFreeTree(e);
        }
    } else if (r->kind == kExprPower) {
        code = CasRsClassifyPower(r, &o1, &o2);
        if (code == kCasRsMobius) {
            o3 = o1;
            o4 = o2;
            o1 = CasZero();
            o2 = CasOne();
        }
    }
    CasFreeTree(r);
    switch (code) {
        case kCasRsAdditive: return CasRsSolveAdditive(o1, c, start);
        case kCasRsMultiplicative: return CasRsSolveMultiplicative(o1, c, start);
        case kCasRsAffine: return CasRsSolveAffine(o1, o2, c, start);
        case kCasRsExpForced: return CasRsSolveExpForced(o1, o2, o3, c, start);
        case kCasRsPolyForced: return CasRsSolvePolyForced(o1, o2, o3, c, start);
        case kCasRsMobius: return CasRsSolveMobius(o1, o2, o3, o4, c, start);
        case kCasRsPowerMap: return CasRsSolvePowerMap(o1, o2, c, start);
        default: Free({o1, o2, o3, o4, c}); return nullptr;
    }
}

}  // namespace tl
