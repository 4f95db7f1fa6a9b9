#include "algebra/calculus/cas_gosper.h"

#include "algebra/calculus/cas_sum_poly.h"
#include "algebra/kernel/cas_args.h"
#include "algebra/kernel/cas_break.h"
#include "algebra/kernel/cas_constants.h"
#include "algebra/kernel/cas_error_node.h"
#include "algebra/kernel/cas_evaluate.h"
#include "algebra/kernel/cas_expand.h"
#include "algebra/kernel/cas_node.h"
#include "algebra/kernel/cas_number_kind.h"
#include "algebra/kernel/cas_number_node.h"
#include "algebra/kernel/cas_poly_gcd.h"
#include "algebra/kernel/cas_power.h"
#include "algebra/kernel/cas_predicates.h"
#include "algebra/kernel/cas_product.h"
#include "algebra/kernel/cas_protect.h"
#include "algebra/kernel/cas_real_exact.h"
#include "algebra/kernel/cas_replace.h"
#include "algebra/kernel/cas_result_codes.h"
#include "algebra/kernel/cas_sum.h"
#include "algebra/kernel/cas_term_list.h"
#include "algebra/kernel/cas_term_list_convert.h"
#include "algebra/kernel/cas_tree_order.h"
#include "algebra/kernel/cas_tree_search.h"
#include "algebra/kernel/cas_tree_walk.h"
#include "algebra/kernel/cas_work_names.h"
#include "algebra/solve/cas_combine.h"
#include "algebra/solve/cas_degree.h"
#include "algebra/solve/cas_int16.h"
#include "algebra/solve/cas_linear_system.h"
#include "algebra/solve/cas_num_den.h"
#include "algebra/solve/cas_resultant.h"
#include "algebra/solve/cas_simplify_factorials.h"
#include "algebra/solve/cas_simplify_powers.h"
#include "algebra/solve/cas_solve_one.h"
#include "algebra/solve/cas_split_powers.h"
#include "algebra/solve/cas_tree_matrix.h"

namespace tl {

namespace {

constexpr std::uint8_t kFactorial = 33;
constexpr std::int16_t kShiftName = 100;

ExprNode* Failed(std::int32_t* fail, ExprNode* r) {
    *fail = 1;
    return r;
}

bool Holds(const ExprNode* t, const ExprNode* var) {
    return CasContainsSubexpr(var, t) != 0;
}

ExprNode* Shifted(const ExprNode* e, const ExprNode* var, int by) {
    ExprNode* at = CasAdd(CasCopyTree(var), CasIntegerFromLong(by));
    ExprNode* r = CasSubstituteEvaluate(CasCopyTree(e), var, at);
    CasFreeTree(at);
    return r;
}

// Degree in var, -1 for the zero polynomial.
int DegreeOrMinusOne(ExprNode* e, const ExprNode* var) {
    e = CasExpandForTerms(e);
    const int d = CasIsZero(e) ? -1 : CasPolyDegree(e, var);
    CasFreeTree(e);
    return d;
}

// Powers of a base free of var with var in the exponent become opaque atoms,
// so that their common factors cancel as factors of polynomials would.
ExprNode* HoldVarPowers(ExprNode* t, const ExprNode* var) {
    if (t->kind == kExprPower && Holds(t->args.rest->node, var) && !Holds(t->args.first, var))
        return CasNewNode1(kExprHold, t);
    if (!CasHasArgs(t)) return t;
    for (int i = 0; i < t->argc; ++i) CasSetNthArg(t, i, HoldVarPowers(CasNthArg(t, i), var));
    return t;
}

// b^(c k + d) with b free of k as hold(b^k)^c b^d, so that the powers of
// one base in a term and in its shifted term share one opaque atom.
ExprNode* AtomizePowers(ExprNode* t, const ExprNode* var) {
    if (!CasHasArgs(t)) return t;
    for (int i = 0; i < t->argc; ++i) CasSetNthArg(t, i, AtomizePowers(CasNthArg(t, i), var));
    if (t->kind != kExprPower || Holds(t->args.first, var) || !Holds(t->args.rest->node, var)) return t;
    const ExprNode* e = t->args.rest->node;
    if (!CasIsPolyInVar(e, var) || CasPolyDegree(e, var) != 1) return t;
    ExprNode* c = CasLeadingCoeff(e, var);
    ExprNode* d = CasExpandForTerms(CasSub(CasCopyTree(e), CasMul(CasCopyTree(c), CasCopyTree(var))));
    ExprNode* atom = CasNewNode1(kExprHold, CasPow(CasCopyTree(t->args.first), CasCopyTree(var)));
    ExprNode* r = CasMul(CasPow(atom, c), CasPow(CasCopyTree(t->args.first), d));
    CasFreeTree(t);
    return r;
}

ExprNode* ZeroFreeUnknown(ExprNode* solutions, const ExprNode* name, bool* replaced) {
    for (int i = 0; i < solutions->argc; ++i) {
        ExprNode* eq = CasNthArg(solutions, i);
        if (eq->kind != kExprEqual || !CasHasArgs(eq) || !eq->args.rest) continue;
        if (CasTreeEqual(eq->args.rest->node, name) || !Holds(eq->args.rest->node, name)) continue;
        ExprNode* zero = CasZero();
        eq->args.rest->node = CasSubstituteEvaluate(eq->args.rest->node, name, zero);
        CasFreeTree(zero);
        *replaced = true;
    }
    return solutions;
}

ExprNode* FixFreeUnknowns(ExprNode* solutions, const ExprNode* names) {
    for (int i = 0; i < names->argc; ++i) {
        const ExprNode* name = CasNthArg(const_cast<ExprNode*>(names), i);
        bool replaced = false;
        solutions = ZeroFreeUnknown(solutions, name, &replaced);
        if (replaced) CasAppendArg(solutions, CasNewNode2(kExprEqual, CasCopyTree(name), CasZero()));
    }
    return solutions;
}

}  // namespace

ExprNode* CasSubstituteExpand(ExprNode* expr, const ExprNode* var, ExprNode* value) {
    CasReplaceAll(&expr, var, value);
    CasFreeTree(value);
    return CasExpandForTerms(CasEvaluate(expr));
}

ExprNode* CasExpandProductsDeep(ExprNode* expr) {
    if (!CasHasArgs(expr)) return expr;
    for (int i = 0; i < expr->argc; ++i) CasSetNthArg(expr, i, CasExpandProductsDeep(CasNthArg(expr, i)));
    if (expr->kind == kExprTimes || expr->kind == kExprPower) return CasExpandForTerms(expr);
    return expr;
}

ExprNode* CasExpandFactorialShifts(ExprNode* expr) {
    if (!CasHasArgs(expr)) return expr;
    for (int i = 0; i < expr->argc; ++i)
        CasSetNthArg(expr, i, CasExpandFactorialShifts(CasNthArg(expr, i)));
    if (expr->kind != kFactorial || expr->args.first->kind != kExprPlus) return expr;
    ExprNode* sum = expr->args.first;
    int shift = 0;
    int at = -1;
    for (int i = 0; i < sum->argc && at < 0; ++i)
        if (CasNthArg(sum, i)->kind == kExprInteger && CasSmallIntegerValue(CasNthArg(sum, i), &shift) &&
            shift > -16 && shift < 16)
            at = i;
    if (at < 0) return expr;
    ExprNode* x = CasSub(CasCopyTree(sum), CasIntegerFromLong(shift));
    CasFreeTree(expr);
    ExprNode* r = CasEvaluate(CasNewNode1(kFactorial, CasCopyTree(x)));
    if (shift >= 0) {
        for (int i = 1; i <= shift; ++i) r = CasMul(r, CasAdd(CasCopyTree(x), CasIntegerFromLong(i)));
    } else {
        for (int i = 0; i > shift; --i) r = CasDiv(r, CasAdd(CasCopyTree(x), CasIntegerFromLong(i)));
    }
    CasFreeTree(x);
    return r;
}

ExprNode* CasHoldConstantPowers(ExprNode* e, const ExprNode* var) {
    switch (e->kind) {
        case kExprPlus:
        case kExprTimes:
            for (int i = 0; i < e->argc; ++i) CasSetNthArg(e, i, CasHoldConstantPowers(CasNthArg(e, i), var));
            return e;
        case kExprPower: {
            const ExprNode* exponent = e->args.rest->node;
            if (exponent->kind == kExprInteger) {
                e->args.first = CasHoldConstantPowers(e->args.first, var);
                return e;
            }
            if (Holds(exponent, var)) return HoldVarPowers(CasEvaluate(CasSplitPowers(e)), var);
            return CasNewNode1(kExprHold, e);
        }
        case kExprReal:
        case kExprComplex:
        case kExprHold: return CasNewNode1(kExprHold, e);
        default: return e;
    }
}

ExprNode* CasAnsatzPolynomial(std::int16_t d, const ExprNode* var, ExprNode** names) {
    *names = CasNewLeaf(kExprList, 0);
    ExprNode* f = CasZero();
    for (std::int16_t i = 0; i <= d; ++i) {
        ExprNode* name = CasMakeWorkName(i);
        CasReserveWorkName(name);
        CasAppendArg(*names, CasCopyTree(name));
        f = CasAdd(f, CasMul(name, CasPow(CasCopyTree(var), CasIntegerFromLong(i))));
    }
    return f;
}

ExprNode* CasNonNegIntegerRoots(ExprNode* expr, ExprNode* name) {
    ExprNode* sols = CasSolveExprForVar(expr, name);
    CasReleaseWorkName(name);
    if (sols->kind == kExprError) {
        CasFreeTree(name);
        return sols;
    }
    ExprNode* roots = CasNewLeaf(kExprList, 0);
    if (sols->kind == kExprList) {
        for (int i = 0; i < sols->argc && CasHasArgs(sols); ++i) {
            ExprNode* eq = CasNthArg(sols, i);
            if (eq->kind != kExprEqual || !CasTreeEqual(eq->args.first, name)) continue;
            const ExprNode* v = eq->args.rest->node;
            if (v->kind == kExprInteger && !CasIsNegativeSign(v)) CasAppendArg(roots, CasCopyTree(v));
        }
    }
    CasFreeTree(sols);
    CasFreeTree(name);
    return roots;
}

void CasGosperPqr(ExprNode** p, ExprNode** a, ExprNode** b, const ExprNode* var) {
    *p = CasOne();
    if (!Holds(*a, var) || !Holds(*b, var)) return;
    ExprNode* h = CasMakeWorkName(kShiftName);
    CasReserveWorkName(h);
    ExprNode* at = CasAdd(CasCopyTree(var), CasCopyTree(h));
    ExprNode* bh = CasExpandForTerms(CasSubstituteEvaluate(CasCopyTree(*b), var, at));
    CasFreeTree(at);
    ExprNode* res = CasResultant(CasCopyTree(*a), bh, CasCopyTree(var));
    ExprNode* roots = CasNonNegIntegerRoots(res, h);
    if (roots->kind == kExprError) {
        if (CasErrorHasCode(roots, kCasBreak)) {
            CasFreeTree(*p);
            *p = roots;
        } else {
            CasFreeTree(roots);
        }
        return;
    }
    for (int i = 0; i < roots->argc && CasHasArgs(roots); ++i) {
        CasPollBreak();
        int j = 0;
        if (!CasSmallIntegerValue(CasNthArg(roots, i), &j)) continue;
        ExprNode* g = CasPolyGcd(CasCopyTree(*a), CasExpandForTerms(Shifted(*b, var, j)));
        if (!Holds(g, var)) {
            CasFreeTree(g);
            continue;
        }
        *a = CasExpandForTerms(CasPolyDivide(*a, CasCopyTree(g)));
        *b = CasExpandForTerms(CasPolyDivide(*b, CasExpandForTerms(Shifted(g, var, -j))));
        ExprNode* np = CasMul(*p, CasCopyTree(g));
        for (int s = 1; s <= j - 1; ++s) np = CasMul(np, CasExpandForTerms(Shifted(g, var, -s)));
        CasFreeTree(g);
        *p = CasExpandForTerms(np);
    }
    CasFreeTree(roots);
}

std::int16_t CasGosperDegreeBound(const ExprNode* p, const ExprNode* q1, const ExprNode* r,
                                  const ExprNode* var) {
    const int dp = DegreeOrMinusOne(CasCopyTree(p), var);
    if (CasIsIntegerN(q1, 1) && CasIsIntegerN(r, 1)) return static_cast<std::int16_t>(dp + 1);
    const int c = DegreeOrMinusOne(CasAdd(CasCopyTree(q1), CasCopyTree(r)), var);
    const int b = DegreeOrMinusOne(CasSub(CasCopyTree(q1), CasCopyTree(r)), var);
    return static_cast<std::int16_t>(dp - b + (c > b ? 1 : 0));
}

ExprNode* CasGosperSolve(const ExprNode* p, const ExprNode* q1, const ExprNode* r, const ExprNode* var,
                         std::int16_t d, std::int32_t* status) {
    *status = 0;
    const bool pure = CasIsIntegerN(q1, 1) && CasIsIntegerN(r, 1);
    ExprNode* names = nullptr;
    ExprNode* f = CasAnsatzPolynomial(d, var, &names);
    ExprNode* shifted = CasExpandForTerms(Shifted(f, var, -1));
    ExprNode* eq = CasAdd(CasSub(CasCopyTree(p), CasMul(CasCopyTree(q1), CasCopyTree(f))),
                          CasMul(CasCopyTree(r), shifted));
    ExprNode* list = CasPolyTermList(eq, var);
    ExprNode* unknowns = CasCopyTree(names);
    int m = 0;
    if (pure) {
        ExprNode* first = CasPopFirstArg(unknowns);
        CasFreeTree(first);
        m = d - 1;
    } else {
        // Every power up to the degree must vanish, not only as many as the
        // list has entries.
        m = CasTermListLength(list);
        const int degree = CasTermListDegree(list);
        if (degree > m) m = degree;
    }
    ExprNode* eqs = CasNewLeaf(kExprList, 0);
    for (int i = 0; i <= m; ++i) CasAppendArg(eqs, CasTermCoefficient(list, static_cast<std::int16_t>(i)));
    CasFreeTree(list);
    int st = 0;
    ExprNode* sols = nullptr;
    if (!CasHasArgs(unknowns) || unknowns->argc == 0) {
        CasFreeTree(unknowns);
        CasFreeTree(eqs);
        sols = CasNewLeaf(kExprList, 0);
    } else {
        sols = CasSolveLinearSystem(eqs, unknowns, &st);
    }
    for (int i = 0; i < names->argc; ++i) CasReleaseWorkName(CasNthArg(names, i));
    if (st == kCasLinearFreeVariable && (m == names->argc || m + 1 == names->argc)) {
        sols = FixFreeUnknowns(sols, names);
        st = 0;
    }
    CasFreeTree(names);
    if (st != 0 || sols->kind != kExprList) {
        *status = st ? st : 1;
        CasFreeTree(sols);
        return f;
    }
    for (int i = 0; i < sols->argc && CasHasArgs(sols); ++i) {
        ExprNode* s = CasNthArg(sols, i);
        if (s->kind != kExprEqual) continue;
        const ExprNode* name = s->args.first;
        const ExprNode* value = s->args.rest->node;
        ExprNode* zero = CasZero();
        f = CasSubstituteEvaluate(f, name, CasTreeEqual(value, name) ? zero : value);
        CasFreeTree(zero);
    }
    CasFreeTree(sols);
    // Unknowns the system did not mention are free: 0.
    for (std::int16_t i = 0; i <= d; ++i) {
        ExprNode* name = CasMakeWorkName(i);
        ExprNode* zero = CasZero();
        if (Holds(f, name)) f = CasSubstituteEvaluate(f, name, zero);
        CasFreeTree(zero);
        CasFreeTree(name);
    }
    return f;
}

ExprNode* CasGosperTerm(ExprNode* t, const ExprNode* var, std::int32_t* fail) {
    *fail = 0;
    if (CasIsPolyInVar(t, var)) return CasSumPolyClosedForm(t, var);
    ExprNode* r = CasDiv(AtomizePowers(CasCopyTree(t), var),
                         CasExpandForTerms(AtomizePowers(Shifted(t, var, -1), var)));
    if (CasContainsKind(r, kExprReal)) r = CasRealsToExact(r);
    if (CasHasArgs(r)) {
        for (int i = 0; i < r->argc; ++i) CasSetNthArg(r, i, CasExpandProductsDeep(CasNthArg(r, i)));
        if (r->kind == kExprTimes || r->kind == kExprPower) r = CasExpandForTerms(r);
    }
    r = CasEvaluate(CasMergeEqualExponentsPass(CasSplitPowers(r)));
    r = CasHoldConstantPowers(CasExpandFactorialShifts(r), var);
    r = CasUnprotectEvaluate(CasCombineExpr(r));
    ExprNode *a = nullptr, *b = nullptr;
    CasSplitNumDen(r, &a, &b);
    if (!CasIsPolyInVar(a, var) || !CasIsPolyInVar(b, var) || a->kind == kExprError || b->kind == kExprError) {
        CasFreeTree(b);
        CasFreeTree(t);
        return Failed(fail, a);
    }
    a = CasProtectNonPoly(a);
    b = CasProtectNonPoly(b);
    ExprNode* p = nullptr;
    CasGosperPqr(&p, &a, &b, var);
    if (CasFindErrorCode(p) == kCasBreak) {
        CasFreeTree(a);
        CasFreeTree(b);
        CasFreeTree(t);
        return Failed(fail, p);
    }
    ExprNode* at = CasAdd(CasCopyTree(var), CasOne());
    ExprNode* q1 = CasSubstituteExpand(a, var, at);
    const std::int16_t d = CasGosperDegreeBound(p, q1, b, var);
    if (d < 0) {
        CasFreeTree(q1);
        CasFreeTree(b);
        CasFreeTree(t);
        return Failed(fail, p);
    }
    std::int32_t status = 0;
    ExprNode* f = CasGosperSolve(p, q1, b, var, d, &status);
    CasFreeTree(b);
    if (status) {
        CasFreeTree(q1);
        CasFreeTree(p);
        CasFreeTree(t);
        return Failed(fail, f);
    }
    f = CasUnprotectEvaluate(f);
    q1 = CasUnprotectEvaluate(q1);
    p = CasUnprotectEvaluate(p);
    ExprNode* antidifference = CasEvaluate(CasDiv(CasMul(CasMul(t, f), q1), p));
    // Factorials of shifted indices joined, so that the bounds can be put in.
    if (CasContainsKind(antidifference, kFactorial)) antidifference = CasSimplifyFactorials(antidifference);
    return antidifference;
}

ExprNode* CasAntidifferenceTermwise(ExprNode* sum, const ExprNode* var, std::int32_t* fail) {
    *fail = 0;
    for (int i = 0; i < sum->argc; ++i) {
        CasPollBreak();
        std::int32_t f = 0;
        CasSetNthArg(sum, i, CasGosperTerm(CasNthArg(sum, i), var, &f));
        if (f) *fail = 1;
    }
    if (*fail) return sum;
    return CasEvaluate(sum);
}

ExprNode* CasTelescopePair(ExprNode* sum, const ExprNode* var, std::int32_t* fail) {
    *fail = 0;
    const ExprNode* a = CasNthArg(sum, 0);
    const ExprNode* b = CasNthArg(sum, 1);
    const auto minusNext = [var](const ExprNode* e) {
        return CasMul(CasMinusOne(), Shifted(e, var, 1));
    };
    ExprNode* nb = minusNext(b);
    ExprNode* na = minusNext(a);
    ExprNode* one = CasOne();
    ExprNode* r = nullptr;
    if (CasTreeEqual(nb, a)) {
        r = CasAdd(CasCopyTree(a), CasSubstituteEvaluate(CasCopyTree(b), var, one));
    } else if (CasTreeEqual(na, b)) {
        r = CasAdd(CasCopyTree(b), CasSubstituteEvaluate(CasCopyTree(a), var, one));
    }
    CasFreeTree(one);
    CasFreeTree(na);
    CasFreeTree(nb);
    if (!r) return Failed(fail, sum);
    CasFreeTree(sum);
    return r;
}

ExprNode* CasAntidifference(ExprNode* term, const ExprNode* var, std::int32_t* fail) {
    ExprNode* e = CasExpandForTerms(CasCopyTree(term));
    ExprNode* s = CasToSingleFraction(term);
    const bool same = CasTreeEqual(e, s);
    ExprNode* r = s->kind == kExprPlus ? CasAntidifferenceTermwise(CasCopyTree(s), var, fail)
                                       : CasGosperTerm(CasCopyTree(s), var, fail);
    if (!*fail) {
        CasFreeTree(e);
        CasFreeTree(s);
        return r;
    }
    const bool pair = e->kind == kExprPlus && e->argc == 2;
    if (!same) {
        CasFreeTree(r);
        if (e->kind != kExprPlus) {
            r = CasGosperTerm(e, var, fail);
        } else if (!pair) {
            r = CasAntidifferenceTermwise(e, var, fail);
        } else {
            r = CasAntidifferenceTermwise(CasCopyTree(e), var, fail);
            if (*fail) {
                CasFreeTree(r);
                r = CasTelescopePair(e, var, fail);
            } else {
                CasFreeTree(e);
            }
        }
    } else if (pair) {
        CasFreeTree(r);
        r = CasTelescopePair(e, var, fail);
    } else {
        CasFreeTree(e);
    }
    CasFreeTree(s);
    return r;
}

}  // namespace tl
