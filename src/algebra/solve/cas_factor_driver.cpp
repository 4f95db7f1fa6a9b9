#include "algebra/solve/cas_factor_driver.h"

#include <vector>

#include "algebra/kernel/cas_approx.h"
#include "algebra/kernel/cas_args.h"
#include "algebra/kernel/cas_evaluate.h"
#include "algebra/kernel/cas_expand.h"
#include "algebra/kernel/cas_modes.h"
#include "algebra/kernel/cas_node.h"
#include "algebra/kernel/cas_number_node.h"
#include "algebra/kernel/cas_poly_gcd.h"
#include "algebra/kernel/cas_poly_vars.h"
#include "algebra/kernel/cas_power.h"
#include "algebra/kernel/cas_predicates.h"
#include "algebra/kernel/cas_product.h"
#include "algebra/kernel/cas_protect.h"
#include "algebra/kernel/cas_real_exact.h"
#include "algebra/kernel/cas_replace.h"
#include "algebra/kernel/cas_sign_tests.h"
#include "algebra/kernel/cas_sum.h"
#include "algebra/kernel/cas_term_list.h"
#include "algebra/kernel/cas_term_list_convert.h"
#include "algebra/kernel/cas_tree_order.h"
#include "algebra/kernel/cas_tree_search.h"
#include "algebra/kernel/cas_tree_walk.h"
#include "algebra/kernel/cas_work_names.h"
#include "algebra/kernel/cas_error_level.h"
#include "algebra/kernel/cas_error_node.h"
#include "algebra/kernel/cas_result_codes.h"
#include "algebra/solve/cas_binomial_split.h"
#include "algebra/solve/cas_factor_complex.h"
#include "algebra/solve/cas_factor_numeric.h"
#include "algebra/solve/cas_trig_kinds.h"
#include "algebra/solve/cas_radical_split.h"
#include "algebra/solve/cas_degree.h"
#include "algebra/solve/cas_factor_multi.h"
#include "algebra/solve/cas_solve_state.h"
#include "algebra/solve/cas_factor_zx.h"
#include "algebra/solve/cas_int_poly.h"
#include "algebra/solve/cas_num_den.h"

namespace tl {

namespace {

ExprNode* Int(int v) {
    return CasBigIntToNode(CasBigFromLong(v));
}

bool IsError(const ExprNode* e) {
    return e && e->kind == kExprError;
}

// A rational reached through products, sums and power bases (exponents and
// function arguments are not searched).
bool RationalReachable(const ExprNode* e) {
    if (!e) return false;
    if (e->kind == kExprRational) return true;
    if (e->kind == kExprPower) return RationalReachable(e->args.first);
    if (e->kind != kExprTimes && e->kind != kExprPlus) return false;
    return CasForSomeArg(e, [](const ExprNode* a) { return RationalReachable(a); });
}

bool HasKind(const ExprNode* e, int kind) {
    if (!e) return false;
    if (e->kind == kind) return true;
    if (e->kind <= kExprLastLeaf) return false;
    return CasForSomeArg(e, [kind](const ExprNode* a) { return HasKind(a, kind); });
}

int VarCount(const ExprNode* e) {
    ExprNode* vars = CasVarsOf(e);
    const int n = vars->argc;
    CasFreeTree(vars);
    return n;
}

// The arguments of a node copied out, the node freed.
std::vector<ExprNode*> TakeArgs(ExprNode* node) {
    std::vector<ExprNode*> out;
    CasForSomeArg(node, [&](const ExprNode* a) {
        out.push_back(CasCopyTree(a));
        return false;
    });
    CasFreeTree(node);
    return out;
}

ExprNode* ProductOf(const std::vector<ExprNode*>& factors) {
    ExprNode* p = CasNewLeaf(kExprTimes, 0);
    for (ExprNode* f : factors) CasAppendArg(p, f);
    return CasEvaluate(p);
}

bool IntegerExponent(const ExprNode* e) {
    return e->kind == kExprInteger;
}

bool OddDenominator(const ExprNode* e) {
    if (e->kind != kExprRational) return false;
    const ExprNode* den = e->args.rest->node;
    return den->kind == kExprInteger && (den->integer->magnitude[0] & 1u) != 0;
}

// Every factor of a product raised to e (copies of e).
ExprNode* DistributePower(ExprNode* product, const ExprNode* e) {
    std::vector<ExprNode*> factors = TakeArgs(product);
    for (ExprNode*& f : factors) f = CasPow(f, CasCopyTree(e));
    return ProductOf(factors);
}

ExprNode* FactorPower(ExprNode* power) {
    ExprNode* base = CasCopyTree(power->args.first);
    ExprNode* e = CasCopyTree(power->args.rest->node);
    ExprNode* b = CasFactorExpr(base);
    if (CasComplexCalc() || IntegerExponent(e) || OddDenominator(e)) {
        CasFreeTree(power);
        if (b->kind == kExprTimes && !CasIsNegativeNumber(b)) {
            ExprNode* r = DistributePower(b, e);
            CasFreeTree(e);
            return r;
        }
        return CasPow(b, e);
    }
    // A square root of a square may become an absolute value when the powers
    // of the base are raised apart from the rest.
    if (b->kind == kExprTimes && HasKind(b, kExprPower)) {
        std::vector<ExprNode*> powers, others;
        for (ExprNode* f : TakeArgs(CasCopyTree(b)))
            (f->kind == kExprPower ? powers : others).push_back(f);
        ExprNode* p = powers.empty() ? Int(1) : CasPow(ProductOf(powers), CasCopyTree(e));
        ExprNode* q = others.empty() ? Int(1) : CasPow(ProductOf(others), CasCopyTree(e));
        ExprNode* candidate = CasMul(p, q);
        if (HasKind(candidate, kExprAbs) && !HasKind(candidate, kExprError)) {
            CasFreeTree(b);
            CasFreeTree(e);
            CasFreeTree(power);
            return candidate;
        }
        CasFreeTree(candidate);
    }
    // A root that gains no absolute value keeps its base as it was: the
    // evaluator would multiply the factors back in another order, and the
    // root rules of the simplifier read the base as written.
    CasFreeTree(b);
    CasFreeTree(e);
    return power;
}

// The held powers of the protected tree, written through the first of them.
ExprNode* ShiftHeldPowers(ExprNode* p) {
    ExprNode* vars = CasVarsOf(p);
    std::vector<const ExprNode*> held;
    CasForSomeArg(vars, [&](const ExprNode* v) {
        if (v->kind == kExprHold && v->args.first->kind == kExprPower) held.push_back(v);
        return false;
    });
    // The reference is a held power that every other one of its base exceeds
    // by a positive integer in the exponent.
    auto excess = [](const ExprNode* s, const ExprNode* r) -> ExprNode* {
        if (!CasTreeEqual(s->args.first, r->args.first)) return nullptr;
        ExprNode* d = CasSub(CasCopyTree(s->args.rest->node), CasCopyTree(r->args.rest->node));
        if (d->kind == kExprInteger && !CasBigIsNegative(d->integer) && !CasIsZero(d)) return d;
        CasFreeTree(d);
        return nullptr;
    };
    for (std::size_t ref = 0; ref < held.size(); ++ref) {
        const ExprNode* r = held[ref]->args.first;
        std::vector<std::pair<std::size_t, ExprNode*>> shifts;
        bool lowest = true;
        for (std::size_t i = 0; i < held.size() && lowest; ++i) {
            const ExprNode* s = held[i]->args.first;
            if (i == ref || !CasTreeEqual(s->args.first, r->args.first)) continue;
            ExprNode* d = excess(s, r);
            if (d)
                shifts.emplace_back(i, d);
            else
                lowest = false;
        }
        if (!lowest || shifts.empty()) {
            for (auto& sd : shifts) CasFreeTree(sd.second);
            continue;
        }
        for (auto& sd : shifts) {
            ExprNode* repl = CasNewNode2(kExprTimes, CasPow(CasCopyTree(r->args.first), sd.second),
                                         CasCopyTree(held[ref]));
            CasReplaceAll(&p, held[sd.first], repl);
            CasFreeTree(repl);
        }
        break;
    }
    CasFreeTree(vars);
    return p;
}

bool IntegerCoefficients(const ExprNode* list) {
    if (!CasIsTermList(list) || CasTermListIsEmpty(list)) return false;
    return !CasForSomeArg(list, [](const ExprNode* pair) {
        return pair->kind != kExprList || pair->args.first->kind != kExprInteger ||
               pair->args.rest->node->kind != kExprInteger;
    });
}

// f a polynomial in x alone with integer coefficients: its square-free parts
// by dense arithmetic, whose gcds come from modular images (the gcd of trees
// lets the coefficients grow). False (f untouched) otherwise.
bool DenseSquareFree(const ExprNode* f, const ExprNode* x, ExprNode** out) {
    ExprNode* list = CasPolyTermList(CasCopyTree(f), x);
    const bool integral = IntegerCoefficients(list);
    CasIntPoly poly;
    if (integral) poly = CasIntPoly::FromTermList(list);
    CasFreeTree(list);
    if (!integral) return false;
    std::vector<std::pair<CasIntPoly, int>> parts;
    int sign = 1;
    if (!CasIntPolySquareFree(poly, &parts, &sign)) return false;
    if (parts.size() == 1 && parts[0].second == 1) {
        *out = nullptr;  // already square-free
        return true;
    }
    std::vector<ExprNode*> factors;
    if (sign < 0) factors.push_back(Int(-1));
    for (auto& part : parts) {
        ExprNode* t = CasPolyFromTermList(part.first.ToTermList(), CasCopyTree(x));
        factors.push_back(part.second == 1 ? t : CasPow(t, Int(part.second)));
    }
    *out = ProductOf(factors);
    return true;
}

// A power of a sum to an integer above 1, or a product holding one or two
// factors that are not numbers: something the square-free split found.
bool SplitApart(const ExprNode* e) {
    if (e->kind == kExprPower)
        return e->args.first->kind == kExprPlus && e->args.rest->node->kind == kExprInteger &&
               !CasIsIntegerN(e->args.rest->node, 1);
    if (e->kind != kExprTimes) return false;
    int symbolic = 0;
    bool power = false;
    CasForSomeArg(e, [&](const ExprNode* f) {
        if (!CasIsNumber(f)) ++symbolic;
        power = power || SplitApart(f);
        return false;
    });
    return power || symbolic >= 2;
}

bool IsIntegerOne(const ExprNode* e) {
    return e && CasIsIntegerN(e, 1);
}

ExprNode* RehomogenizeFactor(ExprNode* f, const ExprNode* u, const ExprNode* v) {
    if (f->kind == kExprPlus) {
        const int top = CasDegreeIn(f, u);
        std::vector<ExprNode*> terms = TakeArgs(f);
        ExprNode* sum = CasNewLeaf(kExprPlus, 0);
        for (ExprNode* t : terms) {
            const int pad = top - CasDegreeIn(t, u);
            CasAppendArg(sum, pad > 0 ? CasMul(t, CasPow(CasCopyTree(v), Int(pad))) : t);
        }
        return CasEvaluate(sum);
    }
    if (f->kind == kExprPower && IntegerExponent(f->args.rest->node)) {
        ExprNode* base = RehomogenizeFactor(CasCopyTree(f->args.first), u, v);
        ExprNode* e = CasCopyTree(f->args.rest->node);
        CasFreeTree(f);
        return CasPow(base, e);
    }
    return f;
}

// Each sum factor of R (a product, power or sum) factored over the integers
// in var: the factors of a binomial split in a power of var.
ExprNode* FactorSumsFurther(ExprNode* r, const ExprNode* var) {
    if (r->kind == kExprTimes) {
        std::vector<ExprNode*> factors = TakeArgs(r);
        for (ExprNode*& f : factors) f = FactorSumsFurther(f, var);
        return ProductOf(factors);
    }
    if (r->kind != kExprPlus) return r;
    ExprNode* list = CasPolyTermList(r, var);
    int split = 0;
    return CasFactorListProduct(CasFactorIntegerPoly(list, 1, &split), CasCopyTree(var));
}


ExprNode* FactorSum(ExprNode* sum) {
    if (CasComplexCalc() && CasFactorMode() != 0 && CasContainsKind(sum, kExprComplex))
        return CasUnprotectEvaluate(CasFactorComplex(sum));
    ExprNode* p = CasProtectNonPoly(CasShiftCommonPowers(sum));
    if (IsError(p)) return p;
    const bool one = VarCount(p) == 1;
    const int approx = CasApproxRequested();
    CasSetApproxRequested(0);
    ExprNode* h = CasFactorHomogeneous(CasRealsToExact(CasCopyTree(p)));
    CasSetApproxRequested(approx);
    if (h) {
        CasFreeTree(p);
        return CasUnprotectEvaluate(h);
    }
    const bool noExpand = CasIsExpandedTerm(p) && one;
    if (noExpand) p = CasEvaluate(p);
    ExprNode* content = nullptr;
    p = CasExtractContent(p, &content, noExpand);
    p = CasSquareFreeSplit(p);
    p = CasFactorEachSum(p);
    if (!IsIntegerOne(content))
        p = CasMul(p, CasFactorExpr(content));
    else
        CasFreeTree(content);
    return CasUnprotectEvaluate(p);
}

}  // namespace

ExprNode* CasFactorExpr(ExprNode* expr) {
    if (!expr || RationalReachable(expr)) return expr;
    switch (expr->kind) {
        case kExprTimes: {
            CasVisitArgSlots(expr, [](ExprNode** slot) {
                *slot = CasFactorExpr(*slot);
                return false;
            });
            return IsError(expr) ? expr : CasEvaluate(expr);
        }
        case kExprPower:
            return FactorPower(expr);
        case kExprAbs:
            expr->args.first = CasFactorExpr(expr->args.first);
            return expr;
        case kExprPlus:
            return FactorSum(expr);
        default:
            return expr;
    }
}

int CasHomogeneousDegree(const ExprNode* expr, const ExprNode* u, const ExprNode* v) {
    if (expr->kind != kExprPlus) return CasDegreeIn(expr, v);
    int total = -1, most = 0;
    bool mixed = false;
    CasForSomeArg(expr, [&](const ExprNode* t) {
        const int du = CasDegreeIn(t, u), dv = CasDegreeIn(t, v);
        if (total < 0) total = du + dv;
        if (du + dv != total) {
            mixed = true;
            return true;
        }
        if (dv > most) most = dv;
        return false;
    });
    return mixed ? 0 : most;
}

ExprNode* CasRehomogenize(ExprNode* factored, const ExprNode* u, const ExprNode* v, int k) {
    ExprNode* r;
    if (factored->kind == kExprTimes) {
        std::vector<ExprNode*> factors = TakeArgs(factored);
        for (ExprNode*& f : factors) f = RehomogenizeFactor(f, u, v);
        r = ProductOf(factors);
    } else {
        r = RehomogenizeFactor(factored, u, v);
    }
    const int d = CasDegreeIn(r, v);
    if (d < k) r = CasMul(r, CasPow(CasCopyTree(v), Int(k - d)));
    return r;
}

ExprNode* CasFactorHomogeneous(ExprNode* expr) {
    ExprNode* vars = CasVarsOf(expr);
    if (vars->argc < 2) {
        CasFreeTree(vars);
        CasFreeTree(expr);
        return nullptr;
    }
    if (!CasIsExpandedTerm(expr)) expr = CasExpandForTerms(expr);
    std::vector<const ExprNode*> list;
    CasForSomeArg(vars, [&](const ExprNode* v) {
        list.push_back(v);
        return false;
    });
    // v is set to 1 below: an atom that holds it (ln(x + 2) for x) would
    // change with it, so such a v is no independent variable here. Held
    // atoms are not entered by the replacement.
    auto inOtherAtom = [&list](const ExprNode* v) {
        for (const ExprNode* w : list)
            if (w != v && w->kind != kExprHold && CasContainsSubexpr(v, w)) return true;
        return false;
    };
    const ExprNode *u = nullptr, *v = nullptr;
    int k = 0;
    for (std::size_t i = 0; i < list.size() && k == 0; ++i)
        for (std::size_t j = i + 1; j < list.size() && k == 0; ++j)
            if (!inOtherAtom(list[j]) && (k = CasHomogeneousDegree(expr, list[i], list[j])) != 0) {
                u = list[i];
                v = list[j];
            }
    ExprNode* result = nullptr;
    if (k != 0) {
        ExprNode* one = Int(1);
        const int replaced = CasReplaceAll(&expr, v, one);
        CasFreeTree(one);
        if (replaced > 0) {
            ExprNode* f = CasFactorExpr(CasEvaluate(expr));
            expr = nullptr;
            result = CasRehomogenize(f, u, v, k);
        }
    }
    if (expr) CasFreeTree(expr);
    CasFreeTree(vars);
    return result;
}

ExprNode* CasShiftCommonPowers(ExprNode* expr) {
    return CasUnprotect(ShiftHeldPowers(CasProtectNonPoly(expr)));
}

ExprNode* CasContentInVar(ExprNode* expr, const ExprNode* var, ExprNode** content,
                          bool noExpand) {
    ExprNode* list = noExpand ? CasPolyTermListNoExpand(expr, var) : CasPolyTermList(expr, var);
    if (!CasIsTermList(list)) {
        *content = Int(1);
        return list;
    }
    *content = CasTermListPrimitivePart(list);
    ExprNode* p = CasPolyFromTermList(list, CasCopyTree(var));
    if (!noExpand) {
        p = CasExpandForTerms(p);
        *content = CasExpandForTerms(*content);
    }
    return p;
}

ExprNode* CasExtractContent(ExprNode* expr, ExprNode** content, bool noExpand) {
    *content = Int(1);
    if (IsError(expr)) return expr;
    ExprNode* vars = CasVarsOf(expr);
    if (vars->argc == 0) {
        CasFreeTree(vars);
        return expr;
    }
    CasFreeTree(*content);
    ExprNode* u = CasTakeLowestDegreeVar(expr, vars);
    ExprNode* p = CasContentInVar(expr, u, content, noExpand);
    if (!IsIntegerOne(*content) && !IsError(p)) {
        CasAppendArg(vars, CasCopyTree(u));
        ExprNode* w = CasTakeLowestDegreeVar(p, vars);
        if (!CasTreeEqual(w, u)) {
            ExprNode* more = nullptr;
            p = CasExtractContent(p, &more, noExpand);
            *content = CasMul(*content, more);
        }
        CasFreeTree(w);
    }
    CasFreeTree(u);
    CasFreeTree(vars);
    return p;
}

ExprNode* CasPolyDerivativeIn(const ExprNode* f, const ExprNode* x) {
    ExprNode* list = CasPolyTermList(CasCopyTree(f), x);
    if (!CasIsTermList(list)) return list;
    ExprNode* sum = CasNewLeaf(kExprPlus, 0);
    CasForSomeArg(list, [&](const ExprNode* pair) {
        const ExprNode* degree = pair->args.first;
        const ExprNode* coef = pair->args.rest->node;
        if (CasIsZero(degree)) return false;
        ExprNode* lower = CasSub(CasCopyTree(degree), Int(1));
        ExprNode* term = CasMul(CasMul(CasCopyTree(degree), CasCopyTree(coef)),
                                CasPow(CasCopyTree(x), lower));
        CasAppendArg(sum, term);
        return false;
    });
    CasFreeTree(list);
    if (sum->argc == 0) {
        CasFreeTree(sum);
        return Int(0);
    }
    return CasExpandForTerms(sum);
}

ExprNode* CasSquareFreeDecompose(ExprNode* f, const ExprNode* x) {
    if (CasPolyDegree(f, x) < 2) return f;
    ExprNode* dense = nullptr;
    if (DenseSquareFree(f, x, &dense) || CasMultiSquareFree(f, &dense)) {
        if (!dense) return f;
        CasFreeTree(f);
        return dense;
    }
    ExprNode* d = CasPolyDerivativeIn(f, x);
    const int a = CasDegreeIn(d, x);
    ExprNode* g = CasPolyGcd(CasCopyTree(f), d);
    const int b = CasDegreeIn(g, x);
    ExprNode* w = CasPolyDivide(CasCopyTree(f), CasCopyTree(g));
    if (a == b) {
        CasFreeTree(g);
        ExprNode* p = CasPow(w, Int(a + 1));
        return CasMul(CasPolyDivide(f, CasCopyTree(p)), p);
    }
    CasFreeTree(f);
    std::vector<ExprNode*> parts;
    int i = 1;
    // The loop ends when g no longer holds x (a constant g cannot shrink).
    while (CasDegreeIn(g, x) > 0 && !IsError(w)) {
        ExprNode* y = CasPolyGcd(CasCopyTree(w), CasCopyTree(g));
        ExprNode* z = CasPolyDivide(w, CasCopyTree(y));
        if (!IsIntegerOne(z))
            parts.push_back(i == 1 ? z : CasPow(z, Int(i)));
        else
            CasFreeTree(z);
        w = y;
        g = CasPolyDivide(g, CasCopyTree(y));
        ++i;
    }
    CasFreeTree(g);
    if (!IsIntegerOne(w))
        parts.push_back(i == 1 ? w : CasPow(w, Int(i)));
    else
        CasFreeTree(w);
    if (parts.empty()) return Int(1);
    if (parts.size() == 1) return parts[0];
    return ProductOf(parts);
}

ExprNode* CasSquareFreeSplit(ExprNode* expr) {
    if (expr->kind == kExprInteger) return expr;
    ExprNode* vars = CasVarsOf(expr);
    if (vars->argc == 0) {
        CasFreeTree(vars);
        return expr;
    }
    ExprNode* u = CasTakeLowestDegreeVar(expr, vars);
    CasFreeTree(vars);
    ExprNode* list = CasPolyTermList(expr, u);
    expr = CasIsTermList(list) ? CasPolyFromTermList(list, CasCopyTree(u)) : list;
    if (u->kind != kExprAbs && !IsError(expr)) expr = CasSquareFreeDecompose(expr, u);
    CasFreeTree(u);
    return expr;
}

namespace {

// rFactor over the reals: the integer factors, each split further by
// radicals; a split that needs the root of a negative number (error 17)
// keeps the integer factors.
ExprNode* FactorByRadicals(ExprNode* sum, ExprNode* u) {
    ExprNode* factored = CasFactorUnivariate(sum, CasCopyTree(u));
    ExprNode* split = nullptr;
    const int raised = CasWithErrorLevel(
        [&] { split = CasSplitByRadicalsReal(CasCopyTree(factored), u); });
    CasFreeTree(u);
    if (raised == kCasNonReal || (!raised && CasFindErrorCode(split) == kCasNonReal)) {
        if (!raised) CasFreeTree(split);
        return factored;
    }
    if (raised) CasRaise(raised);
    if (CasContainsKind(split, kExprComplex)) {
        // Conjugate linear factors multiplied back into real quadratics;
        // what stays complex keeps the integer factors.
        const int complex = CasComplexCalc();
        CasSetComplexCalc(1);
        const int pairRaised = CasWithErrorLevel([&] { split = CasPairComplexFactors(split); });
        CasSetComplexCalc(complex);
        if (pairRaised) CasRaise(pairRaised);
        if (CasContainsKind(split, kExprComplex)) {
            CasFreeTree(split);
            return factored;
        }
    }
    CasFreeTree(factored);
    return split;
}

}  // namespace

ExprNode* CasFactorEachSum(ExprNode* expr) {
    switch (expr->kind) {
        case kExprTimes: {
            std::vector<ExprNode*> factors = TakeArgs(expr);
            for (ExprNode*& f : factors) f = CasFactorEachSum(f);
            return ProductOf(factors);
        }
        case kExprPlus:
            return CasFactorSquareFreeSum(expr);
        case kExprPower: {
            ExprNode* base = CasFactorEachSum(CasCopyTree(expr->args.first));
            ExprNode* e = CasCopyTree(expr->args.rest->node);
            CasFreeTree(expr);
            if (base->kind == kExprTimes) {
                ExprNode* r = DistributePower(base, e);
                CasFreeTree(e);
                return r;
            }
            return CasPow(base, e);
        }
        default:
            return expr;
    }
}

ExprNode* CasFactorSquareFreeSum(ExprNode* sum) {
    ExprNode* vars = CasVarsOf(sum);
    if (vars->argc == 0) {
        CasFreeTree(vars);
        return sum;
    }
    if (vars->argc >= 2) return CasFactorMultivariate(CasExpandForTerms(sum), vars);
    ExprNode* u = CasCopyTree(vars->args.first);
    CasFreeTree(vars);
    if (u->kind != kExprName) sum = CasExpandForTerms(sum);
    if (!CasComplexCalc() && CasFactorMode() == 2 && u->kind == kExprName)
        return FactorByRadicals(sum, u);
    return CasFactorUnivariate(sum, u);
}

namespace {

// Sums reached through products and powers factored over the complex numbers.
ExprNode* FactorComplexEach(ExprNode* r) {
    switch (r->kind) {
        case kExprTimes:
        case kExprPower: {
            // A power has only its base factored; a product every factor.
            const bool baseOnly = r->kind == kExprPower;
            CasVisitArgSlots(r, [baseOnly](ExprNode** slot) {
                *slot = FactorComplexEach(*slot);
                return baseOnly;
            });
            r->flags &= static_cast<std::uint8_t>(~kExprFlagEvaluated);
            return CasEvaluate(r);
        }
        case kExprPlus:
            return CasFactorComplex(r);
        default:
            return r;
    }
}

ExprNode* FactorUnivariateOverIntegers(ExprNode* sum, ExprNode* var);

}  // namespace

ExprNode* CasFactorUnivariate(ExprNode* sum, ExprNode* var) {
    ExprNode* r = FactorUnivariateOverIntegers(sum, var);
    if (CasComplexCalc() && CasFactorMode() != 0) r = FactorComplexEach(r);
    return r;
}

namespace {

bool ConstantReachable(const ExprNode* e) {
    if (!e) return false;
    if (e->kind == kExprReal || e->kind == kExprPi || e->kind == kExprEuler) return true;
    if (e->kind == kExprPower) return CasHasArgs(e) && ConstantReachable(e->args.first);
    if (e->kind != kExprTimes && e->kind != kExprPlus) return false;
    return CasForSomeArg(e, [](const ExprNode* a) { return ConstantReachable(a); });
}

// An exact polynomial that the integers did not split, worth its numeric
// roots in approximate calculation.
bool NumericFactorWorth(const ExprNode* r, const ExprNode* var) {
    return CasApproxRequested() && !ConstantReachable(r) && CasIsPolyInVar(r, var) &&
           CasDegreeIn(r, var) >= 2;
}

ExprNode* FactorUnivariateOverIntegers(ExprNode* sum, ExprNode* var) {
    int numeric = 0;
    sum = CasFactorNumeric(sum, var, &numeric);
    if (numeric) {
        CasFreeTree(var);
        return sum;
    }
    int done = 0;
    bool substituted = false;
    ExprNode* r = CasSplitBinomial(sum, var, &done, &substituted);
    if (done) {
        if (substituted) r = FactorSumsFurther(r, var);
        CasFreeTree(var);
        return r;
    }
    ExprNode* list = CasPolyTermList(CasRealsToExact(r), var);
    if (!IntegerCoefficients(list)) {
        r = CasIsTermList(list) ? CasPolyFromTermList(list, CasCopyTree(var)) : list;
    } else {
        int split = 0;
        r = CasFactorListProduct(CasFactorIntegerPoly(list, 1, &split), CasCopyTree(var));
        if (!split && var->kind != kExprTan && NumericFactorWorth(r, var)) {
            int found = 0;
            ExprNode* approxVar = CasApproximate(CasCopyTree(var));
            ExprNode* q = CasFactorNumeric(CasApproximate(CasCopyTree(r)), approxVar, &found);
            CasFreeTree(approxVar);
            if (found) {
                CasFreeTree(r);
                r = q;
            } else {
                CasFreeTree(q);
            }
        }
    }
    CasFreeTree(var);
    return r;
}

}  // namespace

ExprNode* CasFactorSumBasic(ExprNode* expr) {
    if (!expr || RationalReachable(expr)) return expr;
    ExprNode* p = CasProtectNonPoly(expr);
    if (IsError(p)) return p;
    const bool noExpand = CasIsExpandedTerm(p) && VarCount(p) == 1;
    ExprNode* content = nullptr;
    p = CasSquareFreeSplit(CasExtractContent(p, &content, noExpand));
    return CasUnprotectEvaluate(CasMul(p, content));
}

ExprNode* CasFactorNumDen(ExprNode* expr) {
    ExprNode* input = CasCopyTree(expr);
    if (!CasIsExpandedTerm(expr)) expr = CasToSingleFraction(expr);
    if (IsError(expr)) {
        CasFreeTree(input);
        return expr;
    }
    ExprNode *num = nullptr, *den = nullptr;
    CasSplitNumDen(expr, &num, &den);
    const int mode = CasGetExpandMode();
    if (mode) CasSetExpandMode(0);
    num = CasFactorSumBasic(num);
    den = CasFactorSumBasic(den);
    if (mode) CasSetExpandMode(1);
    // The callers look for squares and common factors: when neither part
    // split, the input is given back as it was, not over one denominator.
    if (!SplitApart(num) && !SplitApart(den)) {
        CasFreeTree(num);
        CasFreeTree(den);
        return input;
    }
    CasFreeTree(input);
    return CasDiv(num, den);
}

ExprNode* CasFactorInVar(ExprNode* expr, const ExprNode* var) {
    // Factors over the integers in every variable are factors in var too;
    // var leads the lifting, the other names ride in its coefficients.
    const ExprNode*& forced = CasSolveGlobals().factorMainVar;
    const ExprNode* saved = forced;
    forced = var;
    struct Restore {
        const ExprNode*& slot;
        const ExprNode* value;
        ~Restore() { slot = value; }
    } restore{forced, saved};
    return CasFactorExpr(expr);
}

}  // namespace tl
