#include "algebra/matrix/cas_prop_frac.h"

#include "algebra/kernel/big_int.h"
#include "algebra/kernel/cas_approx.h"
#include "algebra/kernel/cas_arg_checks.h"
#include "algebra/kernel/cas_complex_parts.h"
#include "algebra/kernel/cas_constants.h"
#include "algebra/kernel/cas_evaluate.h"
#include "algebra/kernel/cas_expand.h"
#include "algebra/kernel/cas_modes.h"
#include "algebra/kernel/cas_node.h"
#include "algebra/kernel/cas_number_node.h"
#include "algebra/kernel/cas_predicates.h"
#include "algebra/kernel/cas_product.h"
#include "algebra/kernel/cas_real_exact.h"
#include "algebra/kernel/cas_sum.h"
#include "algebra/kernel/cas_tree_search.h"
#include "algebra/kernel/cas_tree_walk.h"
#include "algebra/matrix/cas_int_parts.h"
#include "algebra/solve/cas_collect.h"
#include "algebra/solve/cas_combine.h"
#include "algebra/solve/cas_num_den.h"

namespace tl {

namespace {

// Marks a sum as final: evaluated, in the order written.
ExprNode* Held(ExprNode* sum) {
    sum->flags |= kExprFlagEvaluated | kExprFlagKeepOrder;
    return sum;
}

bool IsNegativeRational(const ExprNode* r) {
    const ExprNode* num = r->kind == kExprRational ? r->args.first : r;
    return num->kind == kExprInteger && CasBigIsNegative(num->integer);
}

// q + f for an exact rational, q = int(r) and f = frac(r) taking r's sign.
ExprNode* Core(ExprNode* p) {
    if (p->kind != kExprRational) {
        if (!CasContainsKind(p, kExprName)) return p;
        return CasExpandForTerms(CasPropFracCollect(p));
    }
    const bool negative = IsNegativeRational(p);
    ExprNode* magnitude = negative ? CasMul(CasInteger(-1), p) : p;
    ExprNode* q = CasTruncCore(CasCopyTree(magnitude));
    ExprNode* f = CasFracCore(magnitude);
    if (negative) {
        q = CasMul(CasInteger(-1), q);
        f = CasMul(CasInteger(-1), f);
    }
    if (CasIsZero(q)) {
        CasFreeTree(q);
        return f;
    }
    return Held(CasNewNode2(kExprPlus, q, f));
}

}  // namespace

ExprNode* CasPropFracCollect(ExprNode* expr) {
    if (expr->kind == kExprPlus) {
        ExprNode* sum = CasInteger(0);
        CasForSomeArg(expr, [&](const ExprNode* term) {
            sum = CasAdd(sum, CasPropFracCollect(CasCopyTree(term)));
            return false;
        });
        CasFreeTree(expr);
        return CasEvaluate(sum);
    }
    if (expr->kind != kExprTimes && expr->kind != kExprPower) return expr;
    ExprNode* num = nullptr;
    ExprNode* den = nullptr;
    CasSplitNumDen(CasCopyTree(expr), &num, &den);
    if (!CasContainsKind(den, kExprName) && den->kind != kExprName) {
        CasFreeTree(num);
        CasFreeTree(den);
        return expr;
    }
    // The numerator divided by the denominator as polynomials: quotient plus
    // remainder over the denominator.
    ExprNode* q = nullptr;
    ExprNode* r = nullptr;
    if (!CasQuotientRemainder(num, den, &q, &r)) {
        CasFreeTree(den);
        return expr;
    }
    CasFreeTree(expr);
    return CasEvaluate(CasAdd(q, CasDiv(r, den)));
}

ExprNode* CasFnPropFrac(ExprNode* node) {
    if (CasMapOverRelationArg(&node)) return node;
    ExprNode* x = node->args.first;
    if (CasContainsKind(x, kExprInfinity) || x->kind == kExprInfinity) {
        node->args.first = nullptr;
        node->argc = 0;
        CasFreeTree(node);
        return x;
    }
    const bool hadReal = x->kind == kExprReal || CasContainsKind(x, kExprReal);
    x = CasCombineExpr(CasExpandForTerms(CasRealsToExact(CasCopyTree(x))));
    CasFreeTree(node);
    ExprNode* re = Core(CasRealPart(CasCopyTree(x)));
    ExprNode* im = CasImagPart(x);
    ExprNode* result = nullptr;
    if (CasIsZero(im) && im->kind == kExprInteger) {
        CasFreeTree(im);
        result = re;
    } else {
        ExprNode* imTerm = CasMul(Core(im), CasImaginaryUnit());
        if (CasIsZero(re)) {
            CasFreeTree(re);
            result = imTerm;
        } else {
            result = Held(CasNewNode2(kExprPlus, re, imTerm));
        }
    }
    // A decimal argument gives a decimal answer where the results are decimal.
    return hadReal && CasGetDecimalMode() ? CasApproximate(result) : result;
}

}  // namespace tl
