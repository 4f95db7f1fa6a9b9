#include "algebra/calculus/cas_rsolve_second.h"

#include <initializer_list>

#include "algebra/calculus/cas_rsolve_first.h"
#include "algebra/calculus/cas_rsolve_names.h"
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
#include "algebra/kernel/cas_sum.h"
#include "algebra/kernel/cas_tree_order.h"
#include "algebra/kernel/cas_tree_walk.h"
#include "algebra/solve/cas_compare.h"
#include "algebra/solve/cas_factor_driver.h"
#include "algebra/solve/cas_num_den.h"
#include "algebra/solve/cas_simplify.h"
#include "algebra/solve/cas_simplify_trig.h"

namespace tl {

namespace {

constexpr std::uint8_t kLn = 19;

void Free(std::initializer_list<ExprNode*> trees) {
    for (ExprNode* t : trees) CasFreeTree(t);
}

bool Holds(const ExprNode* t, const ExprNode* x) {
    return CasContainsSubexpr(x, t) != 0;
}

bool HoldsTerm(const ExprNode* t, int seq, int shift) {
    return CasRsHoldsTerm(t, seq, shift);
}

// t / name when that is free of the name, else null.
ExprNode* Over(const ExprNode* t, const ExprNode* name) {
    ExprNode* q = CasDiv(CasCopyTree(t), CasCopyTree(name));
    if (Holds(q, name)) {
        CasFreeTree(q);
        return nullptr;
    }
    return q;
}

bool IsZeroAfterTidy(const ExprNode* e) {
    ExprNode* t = CasSimplifyTrig(CasSimplifyLight(CasExpandForTerms(CasCopyTree(e))));
    const bool zero = CasIsZero(t);
    CasFreeTree(t);
    return zero;
}

ExprNode* At(const ExprNode* e, int n) {
    ExprNode* name = CasRsIndex();
    ExprNode* v = CasInteger(static_cast<std::int16_t>(n));
    ExprNode* r = CasSubstituteEvaluate(CasCopyTree(e), name, v);
    Free({name, v});
    return r;
}

// A g1 + B g2 + h with A and B fitted to the values c1, c2 at n = i, i + 1.
ExprNode* Fit(ExprNode* g1, ExprNode* g2, ExprNode* h, ExprNode* c1, ExprNode* c2, int start,
              bool oneFraction) {
    const int i = start ? 0 : 1;
    ExprNode* a0 = At(g1, i);
    ExprNode* b0 = At(g2, i);
    ExprNode* a1 = At(g1, i + 1);
    ExprNode* b1 = At(g2, i + 1);
    ExprNode* r0 = CasSub(c1, At(h, i));
    ExprNode* r1 = CasSub(c2, At(h, i + 1));
    ExprNode* det = CasSub(CasMul(CasCopyTree(a0), CasCopyTree(b1)), CasMul(CasCopyTree(b0), CasCopyTree(a1)));
    ExprNode* A = CasSimplifyLight(CasDiv(
        CasSub(CasMul(CasCopyTree(r0), CasCopyTree(b1)), CasMul(CasCopyTree(b0), CasCopyTree(r1))),
        CasCopyTree(det)));
    ExprNode* B = CasSimplifyLight(CasDiv(CasSub(CasMul(a0, r1), CasMul(r0, a1)), det));
    Free({b0, b1});
    ExprNode* x = CasAdd(CasMul(A, g1), CasMul(B, g2));
    if (oneFraction) x = CasToSingleFraction(x);
    return CasAdd(x, h);
}

ExprNode* Pow(ExprNode* b, int start) {
    return CasPow(b, CasRsShiftedIndex(start));
}

ExprNode* Pair(ExprNode* a, ExprNode* b) {
    ExprNode* list = CasNewLeaf(kExprList, 0);
    CasAppendArg(list, CasNewNode2(kExprEqual, CasRsTerm(0, 0), a));
    CasAppendArg(list, CasNewNode2(kExprEqual, CasRsTerm(1, 0), b));
    return list;
}

// The right side of {a_n = X}; the list consumed; null when empty.
ExprNode* RightOf(ExprNode* answer) {
    if (!answer || answer->kind != kExprList || !CasHasArgs(answer) || answer->args.first->kind != kExprEqual) {
        CasFreeTree(answer);
        return nullptr;
    }
    ExprNode* r = CasCopyTree(answer->args.first->args.rest->node);
    CasFreeTree(answer);
    return r;
}

bool IsSymbolicInitial(const ExprNode* c) {
    int seq = 0, idx = 0;
    return CasRsInitialName(c, &seq, &idx, true);
}

}  // namespace

int CasRsClassifySecondOrder(const ExprNode* r, ExprNode** out1, ExprNode** out2, ExprNode** out3) {
    *out1 = *out2 = *out3 = nullptr;
    if (!HoldsTerm(r, 0, 0) || CasRsContainsClass(r, 7)) return 0;
    ExprNode* a = CasRsTerm(0, 0);
    ExprNode* a1 = CasRsTerm(0, 1);
    int code = 0;
    if (CasTreeEqual(r, a)) {
        *out1 = CasZero();
        *out2 = CasMinusOne();
        *out3 = CasZero();
        code = kCasRsSecondLinear;
    } else if (r->kind == kExprTimes && !Holds(r, a1)) {
        if (ExprNode* q = Over(r, a)) {
            *out1 = CasZero();
            *out2 = CasMul(CasMinusOne(), q);
            *out3 = CasZero();
            code = kCasRsSecondLinear;
        }
    }
    if (!code && r->kind == kExprPlus) {
        ExprNode* b = CasZero();
        ExprNode* c = CasZero();
        ExprNode* d = CasZero();
        bool ok = true;
        for (int i = 0; i < r->argc && ok; ++i) {
            const ExprNode* t = CasNthArg(const_cast<ExprNode*>(r), i);
            const bool h1 = Holds(t, a1), h0 = Holds(t, a);
            if (h1 && h0) {
                ok = false;
            } else if (h1 || h0) {
                ExprNode* q = Over(t, h1 ? a1 : a);
                ok = q != nullptr;
                if (ok) (h1 ? b : c) = CasAdd(h1 ? b : c, q);
            } else {
                d = CasAdd(d, CasCopyTree(t));
            }
        }
        if (ok) {
            *out1 = CasMul(CasMinusOne(), b);
            *out2 = CasMul(CasMinusOne(), c);
            *out3 = CasMul(CasMinusOne(), d);
            code = kCasRsSecondLinear;
        } else {
            Free({b, c, d});
        }
    }
    if (!code) {
        ExprNode* f = CasFactorExpr(CasCopyTree(r));
        ExprNode* u = CasZero();
        ExprNode* v = CasZero();
        ExprNode* q = CasOne();
        bool ok = false;
        if (f->kind == kExprPower && !Holds(f->args.rest->node, a) && !Holds(f->args.rest->node, a1) &&
            !Holds(f->args.first, a1)) {
            const ExprNode* e = f->args.rest->node;
            ExprNode* base = CasFactorExpr(CasCopyTree(f->args.first));
            if (CasTreeEqual(base, a)) {
                CasFreeTree(v);
                v = CasCopyTree(e);
                ok = true;
            } else if (base->kind == kExprTimes) {
                ExprNode* d = CasOne();
                int count = 0;
                bool clean = true;
                for (int i = 0; i < base->argc; ++i) {
                    const ExprNode* t = CasNthArg(base, i);
                    if (CasTreeEqual(t, a)) ++count;
                    else if (Holds(t, a)) clean = false;
                    else d = CasMul(d, CasCopyTree(t));
                }
                if (clean && count == 1 && CasSign(d) == 1) {
                    CasFreeTree(v);
                    v = CasCopyTree(e);
                    CasFreeTree(q);
                    q = CasPow(CasCopyTree(d), CasCopyTree(e));
                    ok = true;
                }
                CasFreeTree(d);
            }
            CasFreeTree(base);
        } else if (f->kind == kExprTimes) {
            ok = true;
            for (int i = 0; i < f->argc && ok; ++i) {
                const ExprNode* t = CasNthArg(f, i);
                if (CasTreeEqual(t, a)) {
                    v = CasAdd(v, CasOne());
                } else if (CasTreeEqual(t, a1)) {
                    u = CasAdd(u, CasOne());
                } else if (t->kind == kExprPower && !Holds(t->args.rest->node, a) &&
                           !Holds(t->args.rest->node, a1) &&
                           (CasTreeEqual(t->args.first, a) || CasTreeEqual(t->args.first, a1))) {
                    ExprNode*& into = CasTreeEqual(t->args.first, a) ? v : u;
                    into = CasAdd(into, CasCopyTree(t->args.rest->node));
                } else if (!Holds(t, a) && !Holds(t, a1)) {
                    q = CasMul(q, CasCopyTree(t));
                } else {
                    ok = false;
                }
            }
        }
        CasFreeTree(f);
        if (ok) {
            *out1 = u;
            *out2 = v;
            *out3 = q;
            code = kCasRsSecondMultiplicative;
        } else {
            Free({u, v, q});
        }
    }
    Free({a, a1});
    return code;
}

ExprNode* CasRsSolveSecondLinear(ExprNode* p, ExprNode* q, ExprNode* s, ExprNode* c1, ExprNode* c2,
                                 int start) {
    ExprNode* big = CasRsShiftedIndex(start);
    ExprNode *g1 = nullptr, *g2 = nullptr, *h = nullptr;
    bool oneFraction = true;
    ExprNode* disc = CasSub(CasDiv(CasPow(CasCopyTree(p), CasTwo()), CasIntegerFromLong(4)), CasCopyTree(q));
    ExprNode* pq = CasAdd(CasAdd(CasCopyTree(p), CasCopyTree(q)), CasOne());
    if (CasIsZero(p)) {
        if (CasIsMinusOne(q)) {
            g1 = CasOne();
            g2 = CasPow(CasMinusOne(), CasCopyTree(big));
            h = CasDiv(CasMul(CasMul(CasMinusOne(), CasCopyTree(s)), CasCopyTree(big)), CasTwo());
            oneFraction = false;
        } else {
            ExprNode* r = CasPow(CasMul(CasMinusOne(), CasCopyTree(q)), CasHalf());
            g1 = CasPow(CasCopyTree(r), CasCopyTree(big));
            g2 = CasPow(CasMul(CasMinusOne(), r), CasCopyTree(big));
            h = CasIsZero(s) ? CasZero()
                             : CasMul(CasMinusOne(), CasDiv(CasCopyTree(s), CasAdd(CasCopyTree(q), CasOne())));
        }
    } else if (IsZeroAfterTidy(disc)) {
        ExprNode* rho = CasDiv(CasMul(CasMinusOne(), CasCopyTree(p)), CasTwo());
        ExprNode* p2 = CasAdd(CasCopyTree(p), CasTwo());
        if (CasIsZero(p2)) {
            g1 = CasCopyTree(big);
            g2 = CasOne();
            h = CasDiv(CasMul(CasMul(CasMinusOne(), CasCopyTree(s)), CasPow(CasCopyTree(big), CasTwo())), CasTwo());
            oneFraction = false;
            CasFreeTree(rho);
        } else {
            g1 = CasPow(CasCopyTree(rho), CasCopyTree(big));
            g2 = CasMul(CasCopyTree(big), CasPow(rho, CasCopyTree(big)));
            h = CasIsZero(s) ? CasZero()
                             : CasMul(CasMinusOne(), CasDiv(CasMul(CasIntegerFromLong(4), CasCopyTree(s)),
                                                            CasPow(CasCopyTree(p2), CasTwo())));
        }
        CasFreeTree(p2);
    } else if (IsZeroAfterTidy(pq)) {
        g1 = CasOne();
        g2 = CasPow(CasMul(CasMinusOne(), CasAdd(CasCopyTree(p), CasOne())), CasCopyTree(big));
        h = CasIsZero(s) ? CasZero()
                         : CasMul(CasMinusOne(), CasDiv(CasMul(CasCopyTree(s), CasCopyTree(big)),
                                                        CasAdd(CasCopyTree(p), CasTwo())));
    } else {
        ExprNode* d = CasSub(CasPow(CasCopyTree(p), CasTwo()), CasMul(CasIntegerFromLong(4), CasCopyTree(q)));
        ExprNode* r = CasPow(d, CasHalf());
        g1 = CasPow(CasDiv(CasAdd(CasCopyTree(p), CasCopyTree(r)), CasMinusTwo()), CasCopyTree(big));
        g2 = CasPow(CasDiv(CasSub(CasCopyTree(p), r), CasMinusTwo()), CasCopyTree(big));
        h = CasIsZero(s) ? CasZero() : CasMul(CasMinusOne(), CasDiv(CasCopyTree(s), CasCopyTree(pq)));
    }
    Free({disc, pq, p, q, s, big});
    return CasRsAnswer(Fit(g1, g2, h, c1, c2, start, oneFraction));
}

ExprNode* CasRsSolveSecondMultiplicative(ExprNode* u, ExprNode* v, ExprNode* q, ExprNode* c1,
                                         ExprNode* c2, int start) {
    const bool z1 = CasIsZero(c1), z2 = CasIsZero(c2);
    if (z1 || z2) {
        const bool ok = (z1 && z2) || (z1 && IsSymbolicInitial(c2)) || (z2 && IsSymbolicInitial(c1));
        Free({u, v, q, c1, c2});
        return ok ? CasRsAnswer(CasZero()) : CasNewLeaf(kExprList, 0);
    }
    const int complex = CasComplexCalc();
    if (!complex) CasSetComplexCalc(1);
    const auto ln = [](ExprNode* x) { return CasEvaluate(CasNewNode1(kLn, x)); };
    ExprNode* l = RightOf(CasRsSolveSecondLinear(CasMul(CasMinusOne(), u), CasMul(CasMinusOne(), v),
                                                 CasMul(CasMinusOne(), ln(q)), ln(c1), ln(c2), start));
    if (!complex) CasSetComplexCalc(0);
    if (!l) return CasNewLeaf(kExprList, 0);
    return CasRsAnswer(CasPow(CasEuler(), CasExpandForTerms(l)));
}

int CasRsClassifySystemRow(const ExprNode* r, ExprNode** alpha, ExprNode** beta, ExprNode** constant) {
    *alpha = *beta = *constant = nullptr;
    if (CasRsContainsClass(r, 7)) return 0;
    ExprNode* a = CasRsTerm(0, 0);
    ExprNode* b = CasRsTerm(1, 0);
    ExprNode* al = CasZero();
    ExprNode* be = CasZero();
    ExprNode* k = CasZero();
    bool ok = true;
    if (r->kind == kExprName) {
        if (CasTreeEqual(r, a)) al = CasAdd(al, CasOne());
        else if (CasTreeEqual(r, b)) be = CasAdd(be, CasOne());
        else ok = false;
    } else if (r->kind == kExprTimes) {
        ExprNode* q = CasDiv(CasCopyTree(r), CasCopyTree(a));
        if (!CasRsContainsClass(q, 0)) {
            al = CasAdd(al, q);
        } else {
            CasFreeTree(q);
            q = CasDiv(CasCopyTree(r), CasCopyTree(b));
            if (!CasRsContainsClass(q, 0)) be = CasAdd(be, q);
            else {
                CasFreeTree(q);
                ok = false;
            }
        }
    } else if (r->kind == kExprPlus) {
        for (int i = 0; i < r->argc && ok; ++i) {
            const ExprNode* t = CasNthArg(const_cast<ExprNode*>(r), i);
            const bool ha = Holds(t, a), hb = Holds(t, b);
            if (ha && hb) {
                ok = false;
            } else if (ha || hb) {
                ExprNode* q = Over(t, ha ? a : b);
                ok = q != nullptr;
                if (ok) (ha ? al : be) = CasAdd(ha ? al : be, q);
            } else {
                k = CasAdd(k, CasCopyTree(t));
            }
        }
    } else {
        ok = false;
    }
    Free({a, b});
    if (!ok) {
        Free({al, be, k});
        return 0;
    }
    const int code = CasIsZero(k) ? kCasRsSystemPlain : kCasRsSystemForced;
    *alpha = al;
    *beta = be;
    *constant = k;
    return code;
}

ExprNode* CasRsSolveSystemForced(ExprNode* alpha, ExprNode* beta, ExprNode* s, ExprNode* gamma,
                                 ExprNode* delta, ExprNode* t, ExprNode* ca, ExprNode* cb, int start) {
    // Eliminating one sequence: a_(n+2) - (alpha + delta) a_(n+1) +
    // (alpha delta - beta gamma) a_n + (delta - 1) s - beta t = 0, and the
    // same for b with the roles exchanged.
    const auto cp = [](const ExprNode* x) { return CasCopyTree(x); };
    ExprNode* trace = CasAdd(cp(alpha), cp(delta));
    ExprNode* det = CasSub(CasMul(cp(alpha), cp(delta)), CasMul(cp(beta), cp(gamma)));
    ExprNode* sa = CasSub(CasMul(CasSub(cp(delta), CasOne()), cp(s)), CasMul(cp(beta), cp(t)));
    ExprNode* sb = CasSub(CasMul(CasSub(cp(alpha), CasOne()), cp(t)), CasMul(cp(gamma), cp(s)));
    ExprNode* a1 = CasAdd(CasAdd(CasMul(cp(alpha), cp(ca)), CasMul(cp(beta), cp(cb))), cp(s));
    ExprNode* b1 = CasAdd(CasAdd(CasMul(cp(gamma), cp(ca)), CasMul(cp(delta), cp(cb))), cp(t));
    ExprNode* an = RightOf(CasRsSolveSecondLinear(CasMul(CasMinusOne(), cp(trace)), cp(det), sa, ca, a1, start));
    ExprNode* bn = RightOf(CasRsSolveSecondLinear(CasMul(CasMinusOne(), trace), det, sb, cb, b1, start));
    Free({alpha, beta, s, gamma, delta, t});
    if (!an || !bn) {
        Free({an, bn});
        return CasNewLeaf(kExprList, 0);
    }
    return Pair(an, bn);
}

ExprNode* CasRsSolveSystem(ExprNode* alpha, ExprNode* beta, ExprNode* gamma, ExprNode* delta, ExprNode* ca,
                           ExprNode* cb, int start) {
    const auto cp = [](const ExprNode* x) { return CasCopyTree(x); };
    ExprNode* det = CasSub(CasMul(cp(alpha), cp(delta)), CasMul(cp(beta), cp(gamma)));
    const bool singular = IsZeroAfterTidy(det);
    CasFreeTree(det);
    if (singular) {
        const bool symbolicA = CasRsContainsClass(ca, 0), symbolicB = CasRsContainsClass(cb, 0);
        ExprNode* mismatch = CasSub(CasMul(cp(gamma), cp(ca)), CasMul(cp(alpha), cp(cb)));
        const bool inconsistent = !symbolicA && !symbolicB && !IsZeroAfterTidy(mismatch);
        CasFreeTree(mismatch);
        if (inconsistent || CasIsZero(alpha)) {
            Free({alpha, beta, gamma, delta, ca, cb});
            return CasNewLeaf(kExprList, 0);
        }
        ExprNode* trace = CasDiv(CasAdd(CasPow(cp(alpha), CasTwo()), CasMul(cp(beta), cp(gamma))), cp(alpha));
        ExprNode* T = Pow(trace, start);
        ExprNode *an = nullptr, *bn = nullptr;
        if (symbolicB || CasIsZero(gamma)) {
            bn = CasMul(CasDiv(CasMul(cp(gamma), cp(ca)), cp(alpha)), cp(T));
            an = CasMul(cp(ca), T);
        } else {
            an = CasMul(CasDiv(CasMul(cp(alpha), cp(cb)), cp(gamma)), cp(T));
            bn = CasMul(cp(cb), T);
        }
        Free({alpha, beta, gamma, delta, ca, cb});
        return Pair(an, bn);
    }
    if (CasTreeEqual(alpha, delta) && CasTreeEqual(beta, gamma)) {
        ExprNode* plus = Pow(CasAdd(cp(alpha), cp(beta)), start);
        ExprNode* minus = Pow(CasSub(cp(alpha), cp(beta)), start);
        ExprNode* sum = CasAdd(cp(ca), cp(cb));
        ExprNode* diff = CasSub(cp(ca), cp(cb));
        ExprNode* an = CasDiv(CasAdd(CasMul(cp(sum), cp(plus)), CasMul(cp(diff), cp(minus))), CasTwo());
        ExprNode* bn = CasDiv(CasSub(CasMul(sum, plus), CasMul(diff, minus)), CasTwo());
        Free({alpha, beta, gamma, delta, ca, cb});
        return Pair(an, bn);
    }
    return CasRsSolveSystemForced(alpha, beta, CasZero(), gamma, delta, CasZero(), ca, cb, start);
}

}  // namespace tl
