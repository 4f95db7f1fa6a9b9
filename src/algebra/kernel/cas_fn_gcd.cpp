#include "algebra/kernel/cas_fn_gcd.h"

#include "algebra/kernel/cas_arg_checks.h"
#include "algebra/kernel/cas_constants.h"
#include "algebra/kernel/cas_dispatch.h"
#include "algebra/kernel/cas_distribute.h"
#include "algebra/kernel/cas_error_node.h"
#include "algebra/kernel/cas_evaluate.h"
#include "algebra/kernel/cas_expand.h"
#include "algebra/kernel/cas_held_factors.h"
#include "algebra/kernel/cas_may_be_complex.h"
#include "algebra/kernel/cas_modes.h"
#include "algebra/kernel/cas_node.h"
#include "algebra/kernel/cas_node_surgery.h"
#include "algebra/kernel/cas_number_arith.h"
#include "algebra/kernel/cas_poly_gcd.h"
#include "algebra/kernel/cas_predicates.h"
#include "algebra/kernel/cas_product.h"
#include "algebra/kernel/cas_protect.h"
#include "algebra/kernel/cas_real_exact.h"
#include "algebra/kernel/cas_result_codes.h"
#include "algebra/kernel/cas_services.h"
#include "algebra/kernel/cas_sign_tests.h"
#include "algebra/kernel/cas_tree_order.h"
#include "algebra/kernel/cas_tree_walk.h"

namespace tl {

namespace {

constexpr int kSignZero = 0;
constexpr int kSignNegative = 2;
constexpr int kSignUndecided = 3;

bool HasMatrixArg(const ExprNode* node) {
    return CasForSomeArg(node, [](const ExprNode* a) { return a->kind == kExprMatrix; });
}

int IsHeldFactorKind(const ExprNode* n) {
    return n->kind == kExprHeldFactor || n->kind == kExprUnmergedProduct ? 1 : 0;
}

int IsHeldFactor(const ExprNode* n) {
    return n->kind == kExprHeldFactor ? 1 : 0;
}

bool UndefinedLike(const ExprNode* t) {
    return CasIsUnsignedInfinity(t) || t->kind == kExprError || t->kind == kExprUndefined;
}

ExprNode* Undefined(ExprNode* a, ExprNode* b) {
    CasFreeTree(a);
    CasFreeTree(b);
    return CasNewLeaf(kExprUndefined, 0);
}

// The steps both handlers start with; true when *node is the final result.
bool Prelude(ExprNode** node, CasTreePred heldKinds) {
    if (HasMatrixArg(*node)) {
        *node = CasAttachError(*node, kCasWrongArgumentType);
        return true;
    }
    if (CasCheckBinaryArgs(node)) return true;
    if (CasInAppCall()) return true;
    if ((*node)->argc != 2) return true;
    if (CasTreeAny(*node, heldKinds)) {
        *node = CasEvaluate(CasReleaseHeldFactors(*node));
        return true;
    }
    return false;
}

// |g| for a numeric g: negated when known negative, abs(g) when undecided.
ExprNode* NonNegative(ExprNode* g) {
    if (CasIsPlusInfinity(g)) return g;
    const int sign = CasGetServices().solve.sign(g);
    if (sign == kSignNegative) return CasMulDistribute(CasMinusOne(), g);
    if (sign == kSignUndecided) return CasNewNode1Eval(kExprAbs, g);
    return g;
}

}  // namespace

ExprNode* CasFnGcd(ExprNode* node) {
    if (Prelude(&node, IsHeldFactorKind)) return node;
    node = CasRealsToExact(node);
    ExprNode* a = nullptr;
    ExprNode* b = nullptr;
    CasSplitBinary(node, &a, &b);
    ExprNode* g = CasGcdSpecial(CasProtectForGcd(a), CasProtectForGcd(b));
    g = CasUnprotectEvaluate(g);
    return (g->flags & kExprFlagNumeric) ? NonNegative(g) : g;
}

ExprNode* CasFnLcm(ExprNode* node) {
    if (Prelude(&node, IsHeldFactor)) return node;
    ExprNode* a = nullptr;
    ExprNode* b = nullptr;
    CasSplitBinary(node, &a, &b);
    if (UndefinedLike(a) || UndefinedLike(b)) return Undefined(a, b);
    const auto sign = CasGetServices().solve.sign;
    if (sign(a) == kSignZero || sign(b) == kSignZero) {
        ExprNode* zero = sign(a) == kSignZero ? a : b;
        ExprNode* other = zero == a ? b : a;
        if (CasContainsInfinity(other)) return Undefined(zero, other);
        CasFreeTree(other);
        return zero;
    }
    if (CasContainsInfinity(a) || CasContainsInfinity(b))
        return CasExpandForTerms(CasNewNode2(kExprTimes, a, b));
    a = CasRealsToExact(a);
    b = CasRealsToExact(b);
    if (CasMayBeComplex(a) || CasMayBeComplex(b)) return CasMul(a, b);
    if (CasIsNegativeNumber(a)) a = CasMulDistribute(CasMinusOne(), a);
    if (CasIsNegativeNumber(b)) b = CasMulDistribute(CasMinusOne(), b);
    a = CasProtectForGcd(a);
    b = CasProtectForGcd(b);
    ExprNode* g = CasGcdSpecial(CasCopyTree(a), CasCopyTree(b));
    if (g->kind == kExprError || CasIsZero(g)) {
        CasFreeTree(a);
        CasFreeTree(b);
        return g;
    }
    if (CasTreeCompare(g, a) == 0 || CasTreeCompare(g, b) == 0) {
        const bool first = CasTreeCompare(g, a) == 0;
        CasFreeTree(g);
        CasFreeTree(first ? a : b);
        return CasUnprotectEvaluate(first ? b : a);
    }
    ExprNode* quotient = CasUnprotectEvaluate(CasPolyDivide(a, g));
    return CasMul(quotient, CasUnprotectEvaluate(b));
}

}  // namespace tl
