#include "algebra/solve/cas_factor_complex.h"

#include <vector>

#include "algebra/kernel/cas_approx.h"
#include "algebra/kernel/cas_args.h"
#include "algebra/kernel/cas_constants.h"
#include "algebra/kernel/cas_containers.h"
#include "algebra/kernel/cas_dispatch.h"
#include "algebra/kernel/cas_distribute.h"
#include "algebra/kernel/cas_evaluate.h"
#include "algebra/kernel/cas_expand.h"
#include "algebra/kernel/cas_may_be_complex.h"
#include "algebra/kernel/cas_modes.h"
#include "algebra/kernel/cas_node.h"
#include "algebra/kernel/cas_number_node.h"
#include "algebra/kernel/cas_poly_vars.h"
#include "algebra/kernel/cas_product.h"
#include "algebra/kernel/cas_real_exact.h"
#include "algebra/kernel/cas_replace.h"
#include "algebra/kernel/cas_sign_tests.h"
#include "algebra/kernel/cas_sum.h"
#include "algebra/kernel/cas_tree_order.h"
#include "algebra/kernel/cas_tree_search.h"
#include "algebra/kernel/cas_tree_walk.h"
#include "algebra/kernel/cas_work_names.h"
#include "algebra/solve/cas_degree.h"
#include "algebra/solve/cas_factor_commands.h"
#include "algebra/kernel/cas_power.h"
#include "algebra/kernel/cas_predicates.h"
#include "algebra/kernel/cas_protect.h"
#include "algebra/solve/cas_factor_driver.h"
#include "algebra/solve/cas_num_den.h"
#include "algebra/solve/cas_radical_split.h"
#include "algebra/solve/cas_simplify_cost.h"
#include "algebra/solve/cas_simplify_logs.h"
#include "algebra/solve/cas_simplify_powers.h"
#include "algebra/solve/cas_tree_utils.h"
#include "algebra/solve/cas_trig_kinds.h"

namespace tl {

namespace {

constexpr std::int16_t kImaginaryWorkName = 30;

// The work name w back to i everywhere, evaluated.
ExprNode* WorkNameToI(ExprNode* expr) {
    ExprNode* w = CasMakeWorkName(kImaginaryWorkName);
    ExprNode* i = CasImaginaryUnit();
    if (CasReplaceAll(&expr, w, i)) expr = CasEvaluate(expr);
    CasFreeTree(w);
    CasFreeTree(i);
    return expr;
}

// The names of expr, in the order of the variables.
int NameCount(const ExprNode* expr, ExprNode** only) {
    ExprNode* vars = CasVarsOf(expr);
    int names = 0;
    *only = nullptr;
    CasForSomeArg(vars, [&](const ExprNode* v) {
        if (v->kind == kExprName) {
            ++names;
            if (!*only) *only = CasCopyTree(v);
        }
        return false;
    });
    CasFreeTree(vars);
    return names;
}

class SwitchScope {
public:
    SwitchScope(int (*get)(), int (*set)(int), int value) : set_(set), saved_(get()) {
        set_(value);
    }
    ~SwitchScope() { set_(saved_); }
    SwitchScope(const SwitchScope&) = delete;
    SwitchScope& operator=(const SwitchScope&) = delete;

private:
    int (*set_)(int);
    int saved_;
};

int SetComplexCalc(int on) {
    CasSetComplexCalc(on);
    return 0;
}

ExprNode* FactorOverComplexOneVar(ExprNode* p, const ExprNode* v) {
    if (CasDegreeIn(p, v) < 2 && !CasContainsKind(p, kExprComplex)) return p;
    const int mode = CasFactorMode();
    CasSetFactorMode(0);
    const bool reals = CasRealReachable(p);
    if (reals) p = CasRealsToExact(p);
    ExprNode* factored = WorkNameToI(CasFactorExpr(CasComplexToWorkName(p)));
    if (reals) factored = CasApproximate(CasPullLeadCoefficients(factored));
    ExprNode* split = CasSplitByRadicalsReal(CasCopyTree(factored), v);
    CasSetFactorMode(mode);
    const bool trigNew = (CasContainsKind(split, kExprSin) && !CasContainsKind(factored, kExprSin)) ||
                         (CasContainsKind(split, kExprCos) && !CasContainsKind(factored, kExprCos));
    if ((mode == 2 || !CasHasRationalPower(split)) && !trigNew) {
        CasFreeTree(factored);
        ExprNode* distributed = CasCopyTree(split);
        CasDistributeNumericPass(&distributed);
        if (CasSimplifyCost(distributed) < CasSimplifyCost(split)) {
            CasFreeTree(split);
            return distributed;
        }
        CasFreeTree(distributed);
        return split;
    }
    CasFreeTree(split);
    return factored;
}

// One side of a fraction in several names: the content taken out with the
// non-polynomial parts held, then factored with the work name as variable.
ExprNode* ContentThenSplit(ExprNode* x) {
    ExprNode* content = nullptr;
    x = CasProtectNonPoly(CasComplexToWorkName(x));
    x = CasUnprotectEvaluate(CasExtractContent(x, &content, false));
    content = CasUnprotectEvaluate(content);
    if (CasIsOne(content))
        CasFreeTree(content);
    else
        x = CasMul(x, content);
    ExprNode* w = CasMakeWorkName(kImaginaryWorkName);
    x = CasFactorThenSplitReal(x, w);
    CasFreeTree(w);
    return x;
}

// Factor f brought over one denominator: (num, den), den 1 when it has none.
// A power over 1 whose base is a fraction has the base split instead.
void FactorOverOne(const ExprNode* f, ExprNode** num, ExprNode** den) {
    ExprNode* g = CasCopyTree(f);
    if (!CasIsExpandedTerm(g)) g = CasToSingleFraction(g);
    CasSplitNumDen(g, num, den);
    if (!CasIsOne(*den) || f->kind != kExprPower || !f->args.rest) return;
    if (!CasContainsKind(f->args.first, kExprRational)) return;
    ExprNode *bn = nullptr, *bd = nullptr;
    ExprNode* base = CasCopyTree(f->args.first);
    if (!CasIsExpandedTerm(base)) base = CasToSingleFraction(base);
    CasSplitNumDen(base, &bn, &bd);
    if (CasIsOne(bd)) {
        CasFreeTree(bn);
        CasFreeTree(bd);
        return;
    }
    CasFreeTree(*num);
    CasFreeTree(*den);
    *num = CasPow(bn, CasCopyTree(f->args.rest->node));
    *den = CasPow(bd, CasCopyTree(f->args.rest->node));
}

// Factors of p that hold a fraction are put over one denominator, their
// numerators factored and the denominators moved out, until p settles.
ExprNode* ClearFactorFractions(ExprNode* p) {
    // Each round either settles or moves a denominator; the bound only
    // guards against two forms that evaluate into each other.
    for (int round = 0; round < 64; ++round) {
        if (p->kind != kExprTimes || !CasContainsKind(p, kExprRational)) return p;
        bool changed = false;
        for (int k = 0; k < p->argc && !changed; ++k) {
            const ExprNode* f = CasNthArg(p, k);
            if (f->kind == kExprRational || !CasContainsKind(f, kExprRational)) continue;
            ExprNode *num = nullptr, *den = nullptr;
            FactorOverOne(f, &num, &den);
            if (CasIsOne(den)) {
                CasFreeTree(num);
                CasFreeTree(den);
                continue;
            }
            ExprNode* next = CasCopyTree(p);
            CasFreeTree(CasNthArg(next, k));
            CasSetNthArg(next, k, CasFactorExpr(num));
            next->flags &= static_cast<std::uint8_t>(~kExprFlagEvaluated);
            next = CasEvaluate(CasDiv(next, den));
            changed = CasTreeCompare(next, p) != 0;
            CasFreeTree(p);
            p = next;
        }
        if (!changed) return p;
    }
    return p;
}

}  // namespace

ExprNode* CasComplexToWorkName(ExprNode* x) {
    if (!x || !CasHasArgs(x) || x->kind == kExprHold) return x;
    if (!CasContainsKind(x, kExprComplex)) return x;
    if (x->kind == kExprComplex && x->args.rest) {
        ExprNode* re = CasCopyTree(x->args.first);
        ExprNode* im = CasCopyTree(x->args.rest->node);
        CasFreeTree(x);
        return CasAdd(re, CasMul(im, CasMakeWorkName(kImaginaryWorkName)));
    }
    CasVisitArgSlots(x, [](ExprNode** slot) {
        *slot = CasComplexToWorkName(*slot);
        return false;
    });
    return CasEvaluate(x);
}

bool CasHasRationalPower(const ExprNode* x) {
    if (!x || !CasHasArgs(x)) return false;
    if (x->kind == kExprPower && x->args.rest && x->args.rest->node->kind == kExprRational)
        return true;
    if (x->kind == kExprPower) return CasHasRationalPower(x->args.first);
    if (x->kind != kExprTimes && x->kind != kExprPlus) return false;
    return CasForSomeArg(x, [](const ExprNode* a) { return CasHasRationalPower(a); });
}

ExprNode* CasFactorComplex(ExprNode* p) {
    SwitchScope varsReal(CasGetVarsReal, CasSetVarsReal, CasGetVarsReal());
    ExprNode* v = nullptr;
    const int names = NameCount(p, &v);
    if (names == 1) {
        ExprNode* r = FactorOverComplexOneVar(p, v);
        CasFreeTree(v);
        return r;
    }
    if (v) CasFreeTree(v);
    if (CasGetVarsReal()) return p;
    ExprNode *num = nullptr, *den = nullptr;
    CasSplitNumDen(p, &num, &den);
    num = ContentThenSplit(num);
    if (!CasIsOne(den)) den = ContentThenSplit(den);
    return WorkNameToI(CasDiv(num, den));
}

ExprNode* CasNormalizeFactorSigns(ExprNode* p) {
    if (p->kind != kExprTimes || p->argc < 2) return p;
    bool negative = false, changed = false;
    CasVisitArgSlots(p, [&](ExprNode** slot) {
        if ((*slot)->kind == kExprPlus && CasIsNegativeNumber(*slot)) {
            *slot = CasMulDistribute(CasMinusOne(), *slot);
            negative = !negative;
            changed = true;
        }
        return false;
    });
    if (!changed) return p;
    p->flags &= static_cast<std::uint8_t>(~kExprFlagEvaluated);
    p = CasDispatch(p);
    return negative ? CasMul(CasMinusOne(), p) : p;
}

ExprNode* CasUnholdEvaluate(ExprNode* expr) {
    auto unhold = [](auto& self, ExprNode* x) -> ExprNode* {
        if (!CasHasArgs(x)) return x;
        if (x->kind == kExprHold) {
            ExprNode* inner = CasPopFirstArg(x);
            CasFreeTree(x);
            inner = self(self, inner);
            inner->flags |= kExprFlagTouched;
            return inner;
        }
        CasVisitArgSlots(x, [&](ExprNode** slot) {
            *slot = self(self, *slot);
            return false;
        });
        return x;
    };
    return CasEvaluate(unhold(unhold, expr));
}

ExprNode* CasFactorThenSplitReal(ExprNode* x, const ExprNode* v) {
    if (!CasRealReachable(x)) return CasSplitByRadicalsReal(CasFactorExpr(x), v);
    ExprNode* f = CasApproximate(CasPullLeadCoefficients(CasFactorExpr(CasRealsToExact(x))));
    return CasSplitByRadicalsReal(f, v);
}

ExprNode* CasPairComplexFactors(ExprNode* s) {
    if (s->kind != kExprTimes) return s;
    ExprNode* real = CasOne();
    std::vector<ExprNode*> maybe;
    for (ExprNode* f : CasTakeArgs(s)) {
        if (CasMayBeComplex(f))
            maybe.push_back(f);
        else
            real = CasMul(real, f);
    }
    ExprNode* rest = CasOne();
    std::size_t i = 0;
    for (; i + 1 < maybe.size(); i += 2) {
        // The names of a denominator are real: the product is expanded as
        // it stands, not through real and imaginary parts of the names.
        ExprNode* pair = CasExpandForTerms(CasMul(maybe[i], maybe[i + 1]));
        // Powers the product built unevaluated (2^(1/3)*2^(1/3) = 2^(2/3))
        // take their own form, so the like terms of the pair collect.
        pair = CasEvaluate(CasClearEvaluated(pair));
        if (CasMayBeComplex(pair))
            rest = CasMul(rest, pair);
        else
            real = CasMul(real, pair);
    }
    if (i < maybe.size()) real = CasMul(real, maybe[i]);
    return CasMul(real, rest);
}

ExprNode* CasFactorForPartialFractions(ExprNode* r, const ExprNode* var) {
    struct ModeReset {
        ~ModeReset() { CasSetPartialFracMode(0); }
    } reset;
    if (r->kind == kExprPlus) r = CasExpandForTerms(r);
    const bool ln = CasContainsKind(r, kExprLn), log = CasContainsKind(r, kExprLog);
    if (ln && log) return CasNormalizeFactorSigns(CasFactorNumDen(CasLogToLn(r)));
    const int mode = CasPartialFracMode();
    if (ln || log || mode == 0) return CasNormalizeFactorSigns(CasFactorExpr(r));
    const bool switchedOn = !CasComplexCalc();
    SwitchScope complex(CasComplexCalc, SetComplexCalc, 1);
    ExprNode* v = nullptr;
    const int names = NameCount(r, &v);
    (void)var;  // the one name of the denominator decides
    if (names != 1 || CasDegreeIn(r, v) >= 4) {
        if (v) CasFreeTree(v);
        return CasFactorExpr(r);
    }
    ExprNode* kept = (mode == 2 || switchedOn) ? CasCopyTree(r) : nullptr;
    ExprNode* p = CasUnholdEvaluate(CasFactorThenSplitReal(CasUnholdEvaluate(r), v));
    CasFreeTree(v);
    p = CasPairComplexFactors(p);
    if (kept && CasMayBeComplex(p)) {
        CasFreeTree(p);
        p = CasFactorExpr(kept);
        kept = nullptr;
    }
    if (kept) CasFreeTree(kept);
    return CasNormalizeFactorSigns(ClearFactorFractions(p));
}

}  // namespace tl
