#include "algebra/calculus/cas_integrate_rational.h"

#include "algebra/calculus/cas_derivative.h"
#include "algebra/calculus/cas_integrate_split.h"
#include "algebra/calculus/cas_integrate_stage.h"
#include "algebra/calculus/cas_integrate_util.h"
#include "algebra/kernel/cas_args.h"
#include "algebra/kernel/cas_constants.h"
#include "algebra/kernel/cas_evaluate.h"
#include "algebra/kernel/cas_expand.h"
#include "algebra/kernel/cas_modes.h"
#include "algebra/kernel/cas_node.h"
#include "algebra/kernel/cas_number_node.h"
#include "algebra/kernel/cas_partial_fractions.h"
#include "algebra/kernel/cas_poly_ext_gcd.h"
#include "algebra/kernel/cas_power.h"
#include "algebra/kernel/cas_predicates.h"
#include "algebra/kernel/cas_product.h"
#include "algebra/kernel/cas_sum.h"
#include "algebra/kernel/cas_term_list_convert.h"
#include "algebra/kernel/cas_tree_order.h"
#include "algebra/kernel/cas_tree_search.h"
#include "algebra/kernel/cas_tree_walk.h"
#include "algebra/kernel/cas_work_names.h"
#include "algebra/solve/cas_combine.h"
#include "algebra/solve/cas_compare.h"
#include "algebra/solve/cas_complex_expand.h"
#include "algebra/solve/cas_complex_value.h"
#include "algebra/solve/cas_degree.h"
#include "algebra/solve/cas_exp_rewrite.h"
#include "algebra/solve/cas_factor_driver.h"
#include "algebra/solve/cas_num_den.h"
#include "algebra/solve/cas_resultant.h"
#include "algebra/solve/cas_tree_utils.h"
#include "algebra/solve/cas_trig_kinds.h"

namespace tl {

namespace {

// Past this many further roots the resultant step stops peeling logarithms.
constexpr int kMaxLogRoots = 8;

bool Holds(const ExprNode* tree, const ExprNode* x) {
    return CasIntegHolds(tree, x);
}

bool IsZero(const ExprNode* t) {
    return CasIsIntegerZeroLeaf(t);
}

ExprNode* Fn(int kind, ExprNode* a) {
    return CasNewNode1(kind, a);
}

ExprNode* Copy(const ExprNode* t) {
    return CasCopyTree(t);
}

ExprNode* AllDone(ExprNode* result, ExprNode** rest) {
    *rest = CasZero();
    return result;
}

bool IsRationalIn(const ExprNode* f, const ExprNode* x) {
    return CasIsPolynomialIn(f, x) != 0;
}

// The denominator's factors that hold x (q) and the others (p); d consumed.
void SplitFactors(ExprNode* d, const ExprNode* x, ExprNode** p, ExprNode** q) {
    if (d->kind != kExprTimes) {
        *p = CasOne();
        *q = d;
        return;
    }
    ExprNode* inX = CasOne();
    ExprNode* outX = CasOne();
    for (int i = 0; i < d->argc; ++i) {
        ExprNode* factor = Copy(CasNthArg(d, i));
        if (Holds(factor, x))
            inX = CasMul(inX, factor);
        else
            outX = CasMul(outX, factor);
    }
    CasFreeTree(d);
    *p = outX;
    *q = inX;
}

// |w| factors of the denominator go up as |w|/w^2, so that what is left is
// a rational function times absolute values the later steps leave alone.
ExprNode* AbsOutOfDenominator(ExprNode* f) {
    if (!CasContainsKind(f, kExprAbs)) return f;
    ExprNode* n = nullptr;
    ExprNode* d = nullptr;
    CasSplitNumDen(Copy(f), &n, &d);
    auto absOver = [](ExprNode* w) { return CasDiv(Copy(w), CasPow(Copy(w->args.first), CasTwo())); };
    ExprNode* result = nullptr;
    if (d->kind == kExprAbs) {
        result = CasMul(Copy(n), absOver(d));
    } else if (d->kind == kExprTimes && CasContainsKind(d, kExprAbs)) {
        result = Copy(n);
        for (int i = 0; i < d->argc; ++i) {
            ExprNode* factor = CasNthArg(d, i);
            result = factor->kind == kExprAbs ? CasMul(result, absOver(factor))
                                              : CasDiv(result, Copy(factor));
        }
    }
    CasFreeTree(n);
    CasFreeTree(d);
    if (!result) return f;
    CasFreeTree(f);
    return result;
}

// The partial-fraction expansion in x, with the kernel's expansion in its
// mode for terms and the split in its mode for rational integration (over
// the rationals where a factor has degree 3 or more) while it runs.
ExprNode* PartialFractions(ExprNode* f, const ExprNode* x) {
    struct Mode {
        int saved = CasGetExpandMode();
        int split = CasPartialFracMode();
        Mode() {
            CasSetExpandMode(kCasExpandForTerms);
            CasSetPartialFracMode(2);
        }
        ~Mode() {
            CasSetExpandMode(saved);
            CasSetPartialFracMode(split);
        }
    } mode;
    const bool complex = CasContainsKind(f, kExprComplex) != 0;
    if (complex || (CasTreeSize(f) < 350 && !CasContainsKind2(f, kExprArTanh, kExprAbs)))
        f = CasExpandStep(f, x);
    return f;
}

// A numerator holding complex numbers is expanded into its real and
// imaginary parts and its trigonometric functions written as exponentials,
// so that the partial fractions meet one form of every term; not where the
// expansion would bring in signum, and only while the variable is real: the
// parts of a complex variable swell past algebra memory.
ExprNode* ComplexNumeratorToExp(ExprNode* f) {
    if (CasContainsKind(f, kExprAbs) || !CasIntegrandReal()) return f;
    ExprNode* n = nullptr;
    ExprNode* d = nullptr;
    CasSplitNumDenAny(Copy(f), &n, &d);
    const bool complex = CasContainsKind(n, kExprComplex) && !CasHasSpecialFn(n);
    CasFreeTree(n);
    CasFreeTree(d);
    if (!complex) return f;
    ExprNode* g = CasComplexToSum(CasComplexExpandTree(Copy(f)));
    if (CasContainsKind(g, kExprSignum) || CasContainsKind(g, kExprError)) {
        CasFreeTree(g);
        return f;
    }
    CasFreeTree(f);
    return CasTrigToExpCore(g);
}

ExprNode* LnOf(ExprNode* u) {
    return CasEvaluate(CasLnAbsNode(u));
}

// The terms of c*x^k of a polynomial as (k, c) pairs read from its term list.
struct Coefs {
    ExprNode* c[5] = {};
    bool ok = true;
    ~Coefs() {
        for (ExprNode* t : c) CasFreeTree(t);
    }
};

// Coefficients of degrees 0 to 4 of b (borrowed); ok false when b has other
// degrees.
void ReadCoefs(const ExprNode* b, const ExprNode* x, Coefs* out) {
    ExprNode* list = CasPolyTermList(Copy(b), x);
    if (list->kind != kExprList) {
        out->ok = false;
        CasFreeTree(list);
        return;
    }
    for (int i = 0; i < list->argc; ++i) {
        ExprNode* pair = CasNthArg(list, i);
        const ExprNode* deg = CasNthArg(pair, 0);
        int k = -1;
        for (int j = 0; j <= 4; ++j) {
            ExprNode* jn = CasInteger(static_cast<std::int16_t>(j));
            if (CasTreeEqual(deg, jn)) k = j;
            CasFreeTree(jn);
        }
        if (k < 0 || out->c[k]) {
            out->ok = false;
            break;
        }
        out->c[k] = Copy(CasNthArg(pair, 1));
    }
    CasFreeTree(list);
}

ExprNode* CoefOr0(const Coefs& cs, int k) {
    return cs.c[k] ? Copy(cs.c[k]) : CasZero();
}

bool IsComplexNumber(const ExprNode* t) {
    return t->kind == kExprComplex;
}

}  // namespace

ExprNode* CasIntegratePolyPart(ExprNode* n, const ExprNode* x, ExprNode** rest) {
    ExprNode* others = nullptr;
    ExprNode* r = CasIntegratePolyTerms(CasExpandForTerms(Copy(n)), x, &others);
    if (!IsZero(others)) {
        CasFreeTree(others);
        CasFreeTree(r);
        return CasStageNothing(n, rest);
    }
    CasFreeTree(others);
    CasFreeTree(n);
    return AllDone(r, rest);
}

ExprNode* CasIntegrateRational(ExprNode* f, const ExprNode* x, ExprNode** rest) {
    if (!f) return AllDone(CasZero(), rest);
    if (!Holds(f, x)) return AllDone(CasMul(f, Copy(x)), rest);
    if (CasTreeSize(f) < 500 && !CasContainsKind2(f, kExprArcTan, kExprAbs)) f = CasCombineExpr(f);
    f = AbsOutOfDenominator(f);
    ExprNode* r = nullptr;
    ExprNode* result = CasIntegrateRationalTerms(f, x, &r);
    if (!IsZero(r) && IsRationalIn(r, x)) {
        ExprNode* left = nullptr;
        CasAccumulateTerm(&result, CasIntegrateLogPart(r, x, &left));
        r = left;
    }
    *rest = r;
    return result;
}

ExprNode* CasIntegrateRationalTerms(ExprNode* f, const ExprNode* x, ExprNode** rest) {
    if (!f) return AllDone(CasZero(), rest);
    if (!Holds(f, x)) return AllDone(CasMul(f, Copy(x)), rest);
    f = ComplexNumeratorToExp(f);
    f = PartialFractions(f, x);
    if (CasContainsKind(f, kExprReal)) f = CasEvaluate(f);
    if (f->kind != kExprPlus) return CasIntegrateRationalTerm(f, x, rest);
    ExprNode* total = CasZero();
    ExprNode* left = CasZero();
    for (int i = 0; i < f->argc; ++i) {
        ExprNode* r = nullptr;
        CasAccumulateTerm(&total, CasIntegrateRationalTerm(Copy(CasNthArg(f, i)), x, &r));
        CasAccumulateTerm(&left, r);
    }
    CasFreeTree(f);
    *rest = left;
    return total;
}

ExprNode* CasIntegrateRationalTerm(ExprNode* f, const ExprNode* x, ExprNode** rest) {
    if (!f) return AllDone(CasZero(), rest);
    if (!IsRationalIn(f, x)) return CasStageNothing(f, rest);
    ExprNode* n = nullptr;
    ExprNode* d = nullptr;
    CasSplitNumDen(Copy(f), &n, &d);
    if (!Holds(d, x)) {
        ExprNode* r = nullptr;
        ExprNode* result = CasIntegratePolyPart(n, x, &r);
        CasFreeTree(f);
        *rest = IsZero(r) ? r : CasDiv(r, Copy(d));
        return CasDiv(result, d);
    }
    ExprNode* p = nullptr;
    ExprNode* q = nullptr;
    SplitFactors(d, x, &p, &q);
    ExprNode* b = q;
    int power = 1;
    if (q->kind == kExprPower && q->args.first && q->args.rest) {
        const ExprNode* e = q->args.rest->node;
        for (int j = 2; j <= 64 && e->kind == kExprInteger; ++j) {
            ExprNode* jn = CasInteger(static_cast<std::int16_t>(j));
            if (CasTreeEqual(e, jn)) power = j;
            CasFreeTree(jn);
        }
        if (power > 1) b = Copy(q->args.first);
    }
    if (b != q && power > 1) {
        CasFreeTree(q);
    } else if (b == q && q->kind == kExprPower) {
        // A power the reduction does not read (a large or symbolic exponent).
        CasFreeTree(n);
        CasFreeTree(p);
        CasFreeTree(q);
        return CasStageNothing(f, rest);
    }
    CasFreeTree(f);
    ExprNode* result = CasZero();
    if (power > 1) {
        // Hermite: s*B + t*B' = c; each pass lowers the power by one.
        ExprNode* s = nullptr;
        ExprNode* t = nullptr;
        ExprNode* dd = nullptr;
        ExprNode* g = CasPolyExtGcd(Copy(b), CasDerivative(Copy(b), x), x, &s, &t, &dd);
        ExprNode* c = CasMul(dd, g);
        if (Holds(c, x) || CasContainsKind(c, kExprError)) {
            // B has a repeated factor the expansion did not split: give up.
            CasFreeTree(s);
            CasFreeTree(t);
            CasFreeTree(c);
            ExprNode* whole = CasDiv(n, CasMul(p, CasPow(b, CasInteger(static_cast<std::int16_t>(power)))));
            CasFreeTree(result);
            return CasStageNothing(whole, rest);
        }
        while (power > 1) {
            --power;
            ExprNode* pw = CasInteger(static_cast<std::int16_t>(power));
            p = CasMul(CasMul(Copy(pw), Copy(c)), p);
            ExprNode* nt = CasMul(Copy(n), Copy(t));
            CasAccumulateTerm(&result, CasDiv(CasMul(CasMinusOne(), Copy(nt)),
                                       CasMul(Copy(p), CasPow(Copy(b), Copy(pw)))));
            n = CasExpandForTerms(CasAdd(CasMul(CasMul(pw, Copy(s)), n), CasDerivative(nt, x)));
            if (IsZero(n) || CasIsRealZero(n)) {
                CasFreeTree(n);
                CasFreeTree(p);
                CasFreeTree(b);
                CasFreeTree(s);
                CasFreeTree(t);
                CasFreeTree(c);
                return AllDone(CasEvaluate(result), rest);
            }
        }
        CasFreeTree(s);
        CasFreeTree(t);
        CasFreeTree(c);
    }
    ExprNode* rem = nullptr;
    ExprNode* m = nullptr;
    ExprNode* quot = CasPolyPseudoDivide(Copy(n), Copy(b), x, &rem, &m);
    CasFreeTree(n);
    ExprNode* r = nullptr;
    CasAccumulateTerm(&result, CasIntegratePolyPart(CasDiv(quot, CasMul(Copy(m), Copy(p))), x, &r));
    // Read before CasDiv takes rem over.
    const bool remZero = IsZero(rem);
    ExprNode* proper = remZero ? rem : CasDiv(rem, CasMul(CasMul(b, m), p));
    if (remZero) {
        CasFreeTree(b);
        CasFreeTree(m);
        CasFreeTree(p);
    }
    CasAccumulateTerm(&r, proper);
    *rest = r;
    return CasEvaluate(result);
}

ExprNode* CasIntegrateLogPart(ExprNode* f, const ExprNode* x, ExprNode** rest) {
    if (!Holds(f, x)) return AllDone(CasMul(f, Copy(x)), rest);
    if (f->kind != kExprPlus) return CasIntegrateLogTerm(f, x, rest);
    ExprNode* total = CasZero();
    ExprNode* left = CasZero();
    for (int i = 0; i < f->argc; ++i) {
        ExprNode* r = nullptr;
        CasAccumulateTerm(&total, CasIntegrateLogTerm(Copy(CasNthArg(f, i)), x, &r));
        CasAccumulateTerm(&left, r);
    }
    CasFreeTree(f);
    *rest = left;
    return total;
}

namespace {

ExprNode* LogTermDepth(ExprNode* f, const ExprNode* x, ExprNode** rest, int depth);

// The resultant step: N/(p*B) = r1*B'/(p*B) + (N - r1*B')/(p*B) for a root
// r1 of Res_x(N - q*B', B), the second term integrated again.
ExprNode* ResultantLogs(ExprNode* n, ExprNode* p, ExprNode* b, const ExprNode* x, ExprNode** rest,
                        int depth) {
    ExprNode* db = CasDerivative(Copy(b), x);
    ExprNode* q = CasNewName("_INTEGR");
    CasReserveWorkName(q);
    ExprNode* res = CasResultant(CasExpandForTerms(CasSub(Copy(n), CasMul(Copy(q), Copy(db)))),
                                 Copy(b), Copy(x));
    ExprNode* roots = CasFactorRootsIn(res, q);
    CasReleaseWorkName(q);
    CasFreeTree(q);
    const ExprNode* r1 = nullptr;
    if (roots->kind == kExprList) {
        for (int i = 0; i < roots->argc && !r1; ++i) {
            const ExprNode* r = CasNthArg(roots, i);
            if (!IsZero(r)) r1 = r;
        }
    }
    if (!r1 || depth >= kMaxLogRoots) {
        CasFreeTree(roots);
        CasFreeTree(db);
        return CasStageNothing(CasDiv(n, CasMul(p, b)), rest);
    }
    const int count = roots->argc;
    ExprNode* result = CasEvaluate(CasDiv(CasMul(Copy(r1), LnOf(Copy(b))), Copy(p)));
    if (count == 1) {
        CasFreeTree(roots);
        CasFreeTree(db);
        CasFreeTree(n);
        CasFreeTree(p);
        CasFreeTree(b);
        return AllDone(result, rest);
    }
    ExprNode* n2 = CasExpandForTerms(CasSub(n, CasMul(Copy(r1), db)));
    CasFreeTree(roots);
    if (IsZero(n2)) {
        CasFreeTree(n2);
        CasFreeTree(p);
        CasFreeTree(b);
        return AllDone(result, rest);
    }
    ExprNode* more = LogTermDepth(CasToSingleFraction(CasDiv(n2, CasMul(p, b))), x, rest, depth + 1);
    if (!IsZero(*rest)) {
        // Only part of the logarithms found: the caller hands its whole term back.
        CasFreeTree(more);
        CasFreeTree(result);
        return CasZero();
    }
    return CasEvaluate(CasAdd(result, more));
}

ExprNode* LogTermDepth(ExprNode* f, const ExprNode* x, ExprNode** rest, int depth) {
    if (!IsRationalIn(f, x) || CasContainsKind(f, kExprInfinity)) return CasStageNothing(f, rest);
    ExprNode* n = nullptr;
    ExprNode* d = nullptr;
    CasSplitNumDen(Copy(f), &n, &d);
    if (!Holds(d, x)) {
        CasFreeTree(f);
        ExprNode* r = nullptr;
        ExprNode* result = CasIntegratePolyPart(n, x, &r);
        *rest = IsZero(r) ? r : CasDiv(r, Copy(d));
        return CasDiv(result, d);
    }
    ExprNode* b = nullptr;
    ExprNode* p = CasOne();
    if (d->kind != kExprTimes) {
        b = d;
    } else {
        for (int i = 0; i < d->argc; ++i) {
            ExprNode* factor = Copy(CasNthArg(d, i));
            if (!b && Holds(factor, x))
                b = factor;
            else
                p = CasMul(p, factor);
        }
        CasFreeTree(d);
    }
    if (Holds(p, x)) {
        // More than one factor in x: not a single partial fraction.
        CasFreeTree(n);
        CasFreeTree(p);
        CasFreeTree(b);
        return CasStageNothing(f, rest);
    }
    const int degree = CasPolyDegree(b, x);
    const bool numHolds = Holds(n, x);
    ExprNode* result = nullptr;
    if (degree == 1 && !numHolds && CasIsPolynomialIn(b, x)) {
        ExprNode* lead = CasLeadingCoeff(b, x);
        result = CasEvaluate(CasMul(CasToSingleFraction(CasDiv(n, CasMul(p, lead))), LnOf(b)));
        CasFreeTree(f);
        return AllDone(result, rest);
    }
    if (degree == 2 && CasPolyDegree(n, x) <= 1) {
        CasFreeTree(f);
        return AllDone(CasIntegrateOverQuadratic(n, p, b, x), rest);
    }
    if (degree == 4) {
        ExprNode* terms = CasBiquadraticTerms(x, b);
        if (terms->kind == kExprList && CasPolyDegree(n, x) <= 3) {
            ExprNode* r = nullptr;
            result = CasIntegrateOverBiquadratic(terms, Copy(n), Copy(p), Copy(b), x, &r);
            if (IsZero(r)) {
                CasFreeTree(n);
                CasFreeTree(p);
                CasFreeTree(b);
                CasFreeTree(f);
                return AllDone(result, rest);
            }
            CasFreeTree(r);
            CasFreeTree(result);
        } else {
            CasFreeTree(terms);
        }
    }
    if (degree >= 3 && numHolds) {
        ExprNode* r = nullptr;
        result = ResultantLogs(n, p, b, x, &r, depth);
        if (IsZero(r) && !IsZero(result)) {
            CasFreeTree(f);
            return AllDone(result, rest);
        }
        CasFreeTree(result);
        if (!IsZero(r)) CasFreeTree(r);
        return CasStageNothing(f, rest);
    }
    CasFreeTree(n);
    CasFreeTree(p);
    CasFreeTree(b);
    return CasStageNothing(f, rest);
}

}  // namespace

ExprNode* CasIntegrateLogTerm(ExprNode* f, const ExprNode* x, ExprNode** rest) {
    return LogTermDepth(f, x, rest, 0);
}

ExprNode* CasIntegrateOverQuadratic(ExprNode* n, ExprNode* p, ExprNode* b, const ExprNode* x) {
    Coefs cs;
    ReadCoefs(b, x, &cs);
    ExprNode* c = CoefOr0(cs, 2);
    ExprNode* qc = CoefOr0(cs, 1);
    ExprNode* r = CoefOr0(cs, 0);
    if (Holds(n, x)) {
        Coefs ns;
        ReadCoefs(n, x, &ns);
        ExprNode* fc = CoefOr0(ns, 1);
        ExprNode* h = CoefOr0(ns, 0);
        CasFreeTree(n);
        ExprNode* u = CasExpandForTerms(CasSub(CasMul(CasMul(CasTwo(), Copy(c)), h),
                                               CasMul(Copy(fc), Copy(qc))));
        ExprNode* v = CasMul(CasMul(CasTwo(), Copy(c)), p);
        ExprNode* part = CasEvaluate(CasDiv(CasMul(fc, LnOf(Copy(b))), Copy(v)));
        CasFreeTree(c);
        CasFreeTree(qc);
        CasFreeTree(r);
        if (IsZero(u) || CasIsRealZero(u)) {
            CasFreeTree(u);
            CasFreeTree(v);
            CasFreeTree(b);
            return part;
        }
        return CasEvaluate(CasAdd(part, CasIntegrateOverQuadratic(u, v, b, x)));
    }
    ExprNode* l = CasExpandForTerms(CasSub(CasMul(CasMul(CasInteger(4), Copy(r)), Copy(c)),
                                           CasPow(Copy(qc), CasTwo())));
    CasFreeTree(r);
    CasFreeTree(b);
    if (IsZero(l) || CasIsRealZero(l)) {
        CasFreeTree(l);
        ExprNode* shift = CasAdd(Copy(x), CasDiv(qc, CasMul(CasTwo(), Copy(c))));
        return CasEvaluate(CasDiv(CasMul(CasMinusOne(), n), CasMul(CasMul(p, c), shift)));
    }
    ExprNode* m = CasToSingleFraction(l);
    bool artanh = false;
    if (!CasComplexCalc() && CasSign(m) == kCasSignNegative) {
        m = CasEvaluate(CasMul(CasMinusOne(), m));
        artanh = true;
    }
    ExprNode* o = CasEvaluate(CasPow(m, CasMinusHalf()));
    ExprNode* v = CasEvaluate(CasMul(CasAdd(qc, CasMul(CasMul(CasTwo(), c), Copy(x))), Copy(o)));
    ExprNode* fn = nullptr;
    if (v->kind == kExprTimes && IsComplexNumber(CasNthArg(v, 0)) &&
        IsZero(CasNthArg(v, 0)->args.first)) {
        // An imaginary multiple: i*k*w gives i*artanh(|k|*w) up to the sign of k.
        ExprNode* z = CasPopFirstArg(v);
        ExprNode* k = Copy(z->args.rest->node);
        CasFreeTree(z);
        const bool negative = CasSign(k) == kCasSignNegative;
        ExprNode* inner = CasToSingleFraction(CasEvaluate(CasMul(Fn(kExprAbs, k), v)));
        fn = CasMul(negative ? CasMinusImaginaryUnit() : CasImaginaryUnit(),
                    CasEvaluate(Fn(kExprArTanh, inner)));
    } else {
        v = CasEvaluate(CasToSingleFraction(v));
        fn = artanh ? CasMul(CasMinusOne(), CasEvaluate(Fn(kExprArTanh, v)))
                    : CasEvaluate(Fn(kExprArcTan, v));
    }
    return CasEvaluate(CasDiv(CasMul(CasMul(CasMul(CasTwo(), n), fn), o), p));
}

ExprNode* CasBiquadraticTerms(const ExprNode* x, const ExprNode* b) {
    Coefs cs;
    ReadCoefs(b, x, &cs);
    if (!cs.ok || !cs.c[4] || cs.c[1] || cs.c[3]) return CasNewLeaf(kExprNoResult, 0);
    ExprNode* list = CasNewLeaf(kExprList, 0);
    for (int k = 4; k >= 0; k -= 2) {
        if (!cs.c[k]) continue;
        ExprNode* pair = CasNewLeaf(kExprList, 0);
        CasAppendArg(pair, CasInteger(static_cast<std::int16_t>(k)));
        CasAppendArg(pair, Copy(cs.c[k]));
        CasAppendArg(list, pair);
    }
    return list;
}

ExprNode* CasIntegrateOverBiquadratic(ExprNode* terms, ExprNode* n, ExprNode* p, ExprNode* b,
                                      const ExprNode* x, ExprNode** rest) {
    CasFreeTree(terms);
    Coefs cs;
    ReadCoefs(b, x, &cs);
    Coefs ns;
    ReadCoefs(n, x, &ns);
    if (!cs.ok || !ns.ok || (!cs.c[2] && !cs.c[0])) return CasStageNothing(CasDiv(n, CasMul(p, b)), rest);
    // Monic: x^4 + a*x^2 + c, split over the reals into two quadratics Q1, Q2
    // and N = (A*x + B)*Q2 + (C*x + D)*Q1 solved for A to D.
    ExprNode* a4 = Copy(cs.c[4]);
    ExprNode* a = CasEvaluate(CasDiv(CoefOr0(cs, 2), Copy(a4)));
    ExprNode* c = CasEvaluate(CasDiv(CoefOr0(cs, 0), Copy(a4)));
    ExprNode* g = CasToSingleFraction(CasExpandForTerms(
        CasSub(CasPow(Copy(a), CasTwo()), CasMul(CasInteger(4), Copy(c)))));
    const int sign = CasSign(g);
    auto coef = [&](int k) { return CoefOr0(ns, k); };
    ExprNode* q1 = nullptr;
    ExprNode* q2 = nullptr;
    ExprNode *ca = nullptr, *cb = nullptr, *cc = nullptr, *cd = nullptr;
    if (sign == kCasSignNegative) {
        // (x^2 + s*x + r)*(x^2 - s*x + r), r = c^(1/2), s = (2r - a)^(1/2).
        ExprNode* r = CasEvaluate(CasPow(Copy(c), CasHalf()));
        ExprNode* sq = CasEvaluate(CasPow(CasSub(CasMul(CasTwo(), Copy(r)), Copy(a)), CasHalf()));
        auto quad = [&](int sgn) {
            return CasEvaluate(CasAdd(CasAdd(CasPow(Copy(x), CasTwo()),
                                             CasMul(CasMul(CasInteger(static_cast<std::int16_t>(sgn)),
                                                           Copy(sq)),
                                                    Copy(x))),
                                      Copy(r)));
        };
        q1 = quad(1);
        q2 = quad(-1);
        ExprNode* sum = coef(3);
        ExprNode* m = CasEvaluate(CasDiv(CasSub(coef(2), CasDiv(coef(0), Copy(r))), Copy(sq)));
        ExprNode* bd = CasEvaluate(CasDiv(coef(0), Copy(r)));
        ExprNode* t = CasEvaluate(CasDiv(CasSub(coef(1), CasMul(Copy(r), coef(3))), Copy(sq)));
        ca = CasEvaluate(CasDiv(CasSub(Copy(sum), Copy(m)), CasTwo()));
        cc = CasEvaluate(CasDiv(CasAdd(sum, m), CasTwo()));
        cb = CasEvaluate(CasDiv(CasSub(Copy(bd), Copy(t)), CasTwo()));
        cd = CasEvaluate(CasDiv(CasAdd(bd, t), CasTwo()));
        CasFreeTree(r);
        CasFreeTree(sq);
    } else if (sign == kCasSignPositive) {
        // (x^2 - u1)*(x^2 - u2), u1, u2 = (-a -+ g^(1/2))/2.
        ExprNode* sg = CasEvaluate(CasPow(Copy(g), CasHalf()));
        ExprNode* u1 = CasEvaluate(CasDiv(CasSub(CasMul(CasMinusOne(), Copy(a)), Copy(sg)), CasTwo()));
        ExprNode* u2 = CasEvaluate(CasDiv(CasAdd(CasMul(CasMinusOne(), Copy(a)), sg), CasTwo()));
        q1 = CasEvaluate(CasSub(CasPow(Copy(x), CasTwo()), Copy(u1)));
        q2 = CasEvaluate(CasSub(CasPow(Copy(x), CasTwo()), Copy(u2)));
        ExprNode* gap = CasSub(Copy(u2), u1);
        cc = CasEvaluate(CasDiv(CasAdd(coef(1), CasMul(Copy(u2), coef(3))), Copy(gap)));
        ca = CasEvaluate(CasSub(coef(3), Copy(cc)));
        cd = CasEvaluate(CasDiv(CasAdd(coef(0), CasMul(u2, coef(2))), gap));
        cb = CasEvaluate(CasSub(coef(2), Copy(cd)));
    }
    CasFreeTree(a);
    CasFreeTree(c);
    CasFreeTree(g);
    if (!q1) {
        // g = 0: a square the partial fractions have already reduced.
        CasFreeTree(a4);
        return CasStageNothing(CasDiv(n, CasMul(p, b)), rest);
    }
    CasFreeTree(n);
    CasFreeTree(b);
    auto part = [&](ExprNode* k1, ExprNode* k0, ExprNode* q) {
        ExprNode* num = CasEvaluate(CasAdd(CasMul(k1, Copy(x)), k0));
        if (IsZero(num)) {
            CasFreeTree(num);
            CasFreeTree(q);
            return CasZero();
        }
        return CasIntegrateOverQuadratic(num, CasMul(Copy(a4), Copy(p)), q, x);
    };
    // N/(Q1*Q2) = (A*x + B)/Q1 + (C*x + D)/Q2.
    ExprNode* total = part(ca, cb, q1);
    CasAccumulateTerm(&total, part(cc, cd, q2));
    CasFreeTree(a4);
    CasFreeTree(p);
    return AllDone(total, rest);
}

ExprNode* CasRootsLinQuad(const ExprNode* e, const ExprNode* q) {
    const int degree = CasPolyDegree(e, q);
    if (degree < 1) return CasNewLeaf(kExprList, 0);
    Coefs cs;
    ReadCoefs(e, q, &cs);
    if (!cs.ok || (degree == 2 && cs.c[1])) return CasNewLeaf(kExprNoResult, 0);
    ExprNode* a = CoefOr0(cs, degree);
    ExprNode* r = CasEvaluate(CasDiv(CasMul(CasMinusOne(), CoefOr0(cs, 0)), a));
    ExprNode* list = CasNewLeaf(kExprList, 0);
    if (degree == 1) {
        CasAppendArg(list, r);
        return list;
    }
    ExprNode* root = CasEvaluate(CasPow(r, CasHalf()));
    CasAppendArg(list, CasEvaluate(CasMul(CasMinusOne(), Copy(root))));
    CasAppendArg(list, root);
    return list;
}

ExprNode* CasRootsOfFactor(const ExprNode* e, const ExprNode* q) {
    while (e->kind == kExprPower && e->args.first) e = e->args.first;
    if (e->kind <= kExprLastLeaf && !CasTreeEqual(e, q)) return CasNewLeaf(kExprNoResult, 0);
    const int degree = CasPolyDegree(e, q);
    if (degree == 1 || degree == 2) return CasRootsLinQuad(e, q);
    return CasNewLeaf(kExprList, 0);
}

ExprNode* CasFactorRootsIn(ExprNode* e, const ExprNode* q) {
    ExprNode* factored = CasFactorNumDen(e);
    ExprNode* roots = CasNewLeaf(kExprList, 0);
    auto take = [&](const ExprNode* factor) {
        ExprNode* found = CasRootsOfFactor(factor, q);
        if (found->kind != kExprList) {
            CasFreeTree(found);
            return;
        }
        while (found->argc > 0) CasAppendArg(roots, CasPopFirstArg(found));
        CasFreeTree(found);
    };
    if (factored->kind == kExprTimes) {
        for (int i = 0; i < factored->argc; ++i) take(CasNthArg(factored, i));
    } else {
        take(factored);
    }
    CasFreeTree(factored);
    return roots;
}

ExprNode* CasIntegrateRationalStage(ExprNode* f, const ExprNode* x, ExprNode** rest) {
    // Only the rational terms are combined: a sin(x) beside them must stay a
    // term of its own for the later stages.
    ExprNode* rational = CasZero();
    ExprNode* others = CasZero();
    auto sort = [&](const ExprNode* t) {
        CasAccumulateTerm(IsRationalIn(t, x) && Holds(t, x) ? &rational : &others, Copy(t));
    };
    if (f->kind == kExprPlus) {
        for (int i = 0; i < f->argc; ++i) sort(CasNthArg(f, i));
    } else {
        sort(f);
    }
    CasFreeTree(f);
    if (IsZero(rational)) {
        CasFreeTree(rational);
        return CasStageNothing(others, rest);
    }
    ExprNode* left = nullptr;
    ExprNode* result = CasIntegrateRational(rational, x, &left);
    CasAccumulateTerm(&others, left);
    *rest = others;
    return result;
}

}  // namespace tl
