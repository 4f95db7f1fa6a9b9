#include "algebra/solve/cas_complex_value.h"

#include "algebra/kernel/cas_approx.h"
#include "algebra/kernel/cas_constants.h"
#include "algebra/kernel/cas_dispatch.h"
#include "algebra/kernel/cas_node.h"
#include "algebra/kernel/cas_number_arith.h"
#include "algebra/kernel/cas_number_eval.h"
#include "algebra/kernel/cas_numeric_const.h"
#include "algebra/kernel/cas_predicates.h"
#include "algebra/kernel/cas_product.h"
#include "algebra/kernel/cas_sum.h"
#include "algebra/kernel/cas_tree_walk.h"

namespace tl {

namespace {

ExprNode* InfinityOf(ExprNode* direction) {
    ExprNode* inf = CasNewNode1(kExprInfinity, direction);
    inf->flags |= kExprFlagEvaluated;
    return inf;
}

ExprNode* DirectionOf(ExprNode* inf) {
    return CasHasArgs(inf) ? inf->args.first : nullptr;
}

// a + b i of two real parts.
ExprNode* SumOfParts(ExprNode* a, ExprNode* b) {
    if (a->kind == kExprInfinity && b->kind == kExprInfinity) {
        const ExprNode* da = DirectionOf(a);
        const ExprNode* db = DirectionOf(b);
        ExprNode* result = da && db && CasIsNumber(da) && CasIsNumber(db)
                               ? InfinityOf(CasMakeComplex(CasCopyTree(da), CasCopyTree(db)))
                               : CasInfinity();
        CasFreeTree(a);
        CasFreeTree(b);
        return result;
    }
    if (CasIsZero(b)) {
        CasFreeTree(b);
        return a;
    }
    ExprNode* ib = CasMul(b, CasImaginaryUnit());
    if (CasIsZero(a)) {
        CasFreeTree(a);
        return ib;
    }
    return CasAdd(a, ib);
}

ExprNode* SymbolicToSum(ExprNode* z) {
    ExprNode *re, *im;
    CasSplitComplex(z, &re, &im);
    return SumOfParts(re, im);
}

// Every kind-118 value in the tree as a sum; the nodes above a rewritten one
// lose their evaluated bit and are dispatched again.
ExprNode* RewriteBelow(ExprNode* t, bool* changed) {
    if (!t) return t;
    if (t->kind == kExprSymbolicComplex && CasIsComplexValue(t)) {
        *changed = true;
        return SymbolicToSum(t);
    }
    if (t->kind == kExprHold || !CasHasArgs(t)) return t;
    bool below = false;
    CasVisitArgSlots(t, [&below](ExprNode** slot) {
        *slot = RewriteBelow(*slot, &below);
        return false;
    });
    if (!below) return t;
    *changed = true;
    t->flags &= static_cast<std::uint8_t>(~kExprFlagEvaluated);
    return CasDispatch(CasNodeNumericFlag(t));
}

}  // namespace

int CasIsComplexValue(const ExprNode* z) {
    return z && (z->kind == kExprComplex || z->kind == kExprSymbolicComplex) && CasHasArgs(z) &&
                   z->args.rest && z->args.rest->node && z->argc == 2
               ? 1
               : 0;
}

void CasSplitComplex(ExprNode* z, ExprNode** re, ExprNode** im) {
    if (!CasIsComplexValue(z)) {
        *re = z;
        *im = CasZero();
        return;
    }
    *re = z->args.first;
    *im = z->args.rest->node;
    z->args.first = nullptr;
    z->args.rest->node = nullptr;
    CasFreeTree(z);
}

ExprNode* CasMakeComplex(ExprNode* re, ExprNode* im) {
    if (CasIsZero(im)) {
        CasFreeTree(im);
        return re;
    }
    if (re->kind == kExprReal && CasIsNumericConst(im))
        im = CasApproximate(im);
    else if (im->kind == kExprReal && CasIsNumericConst(re))
        re = CasApproximate(re);
    if (CasIsNumberOrComplex(re) && CasIsNumberOrComplex(im)) {
        if (re->kind == kExprComplex || im->kind == kExprComplex)
            return CasNumberAdd(re, CasNumberMul(im, CasImaginaryUnit()));
        return CasEvalComplexNumber(CasNewNode2Numeric(kExprComplex, re, im));
    }
    ExprNode* z = CasNewNode2Flags(kExprSymbolicComplex, re, im);
    z->flags |= kExprFlagEvaluated;
    return z;
}

ExprNode* CasComplexToSum(ExprNode* expr) {
    if (!expr) return expr;
    if (expr->kind == kExprSymbolicComplex && CasIsComplexValue(expr)) return SymbolicToSum(expr);
    if (expr->kind == kExprList)
        CasVisitArgSlots(expr, [](ExprNode** slot) {
            *slot = CasComplexToSum(*slot);
            return false;
        });
    return expr;
}

ExprNode* CasComplexToSumEval(ExprNode* expr) {
    bool changed = false;
    return RewriteBelow(expr, &changed);
}

}  // namespace tl
