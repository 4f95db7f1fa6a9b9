#include "algebra/matrix/cas_round_fns.h"

#include "algebra/kernel/cas_approx.h"
#include "algebra/kernel/cas_arg_checks.h"
#include "algebra/kernel/cas_args.h"
#include "algebra/kernel/cas_complex_parts.h"
#include "algebra/kernel/cas_constants.h"
#include "algebra/kernel/cas_dispatch.h"
#include "algebra/kernel/cas_error_node.h"
#include "algebra/kernel/cas_modes.h"
#include "algebra/kernel/cas_node.h"
#include "algebra/kernel/cas_number_node.h"
#include "algebra/kernel/cas_predicates.h"
#include "algebra/kernel/cas_product.h"
#include "algebra/kernel/cas_real_exact.h"
#include "algebra/kernel/cas_result_codes.h"
#include "algebra/kernel/cas_services.h"
#include "algebra/kernel/cas_sum.h"
#include "algebra/kernel/cas_tree_search.h"
#include "algebra/matrix/cas_int_parts.h"
#include "algebra/matrix/cas_mat_elements.h"
#include "algebra/matrix/cas_mat_kinds.h"
#include "algebra/matrix/cas_mod.h"
#include "algebra/solve/cas_int16.h"

namespace tl {

namespace {

constexpr int kMaxDigits = 9;

bool IsLogic(const ExprNode* n) {
    return CasContainsKind2(n, kExprAnd, kExprOr) || CasContainsKind2(n, kExprNot, kExprXor);
}

// 0, or the error the digit count n gives.
int DigitCountError(const ExprNode* n, int* digits) {
    if (CasIsRelation(n) || n->kind == kExprString || n->kind == kExprList || CasIsMatrix(n) ||
        IsLogic(n))
        return kCasWrongArgumentType;
    if (CasContainsBoolean(n)) return kCasDomain;
    int v = 0;
    if (n->kind != kExprInteger || !CasSmallIntegerValue(n, &v) || v < 0 || v > kMaxDigits)
        return kCasDomain;
    *digits = v;
    return 0;
}

ExprNode* Pow10(int e) {
    return CasDispatch(CasNewNode2(kExprPower, CasInteger(10), CasInteger(static_cast<std::int16_t>(e))));
}

int Sign(const ExprNode* x) {
    return CasGetServices().solve.sign(x);
}

// The decimal exponent of a nonzero exact value: floor(log10 |p|), checked
// exactly against the powers of ten around it.
int DecimalExponent(const ExprNode* p) {
    ExprNode* magnitude = CasDispatch(CasNewNode1(kExprAbs, CasCopyTree(p)));
    ExprNode* e = CasDispatch(
        CasNewNode1(kExprIntg, CasDispatch(CasNewNode1(kExprLog, CasCopyTree(magnitude)))));
    int exponent = 0;
    const bool known = CasSmallIntegerValue(e, &exponent);
    CasFreeTree(e);
    if (known) {
        for (int guard = 0; guard < 2; ++guard) {
            ExprNode* below = CasSub(CasCopyTree(magnitude), Pow10(exponent));
            const int s = Sign(below);
            CasFreeTree(below);
            if (s == 2) {
                --exponent;
                continue;
            }
            ExprNode* above = CasSub(CasCopyTree(magnitude), Pow10(exponent + 1));
            const int t = Sign(above);
            CasFreeTree(above);
            if (t == 1 || t == 0) {
                ++exponent;
                continue;
            }
            break;
        }
    }
    CasFreeTree(magnitude);
    return exponent;
}

// p rounded to the step c, half away from zero, exactly.
ExprNode* RoundToStep(ExprNode* p, ExprNode* c) {
    if (Sign(p) == 2) c = CasMul(CasInteger(-1), c);
    ExprNode* f = CasAdd(p, CasDiv(CasCopyTree(c), CasInteger(2)));
    ExprNode* rest = CasFnMod(CasNewNode2(kExprMod, CasCopyTree(f), c));
    return CasGetServices().solve.simplifyExpr(CasSub(f, rest));
}

ExprNode* RoundPart(ExprNode* p, int n, bool significant) {
    if (CasIsZero(p)) return p;
    if (!significant) {
        if (CasContainsKind(p, kExprConstN)) {
            if (CasIsConstnInteger(p)) return p;
            CasFreeTree(p);
            return CasError(kCasNoSolution);
        }
        return RoundToStep(p, Pow10(-n));
    }
    const int e = DecimalExponent(p);
    return RoundToStep(p, Pow10(e + 1 - n));
}

// The nested forms: the inner node, or null (with *hold set when the node
// stays as it is).
ExprNode* Nested(const ExprNode* node, int n, bool significant, bool* hold) {
    const ExprNode* inner = node->args.first;
    const int own = significant ? kExprSRound : kExprFRound;
    if (!significant && (inner->kind == kExprIntPart || inner->kind == kExprIntg))
        return CasCopyTree(inner);
    int m = 0;
    if (inner->kind != own || inner->argc != 2 || !CasSmallIntegerValue(inner->args.rest->node, &m))
        return nullptr;
    // Rounding twice is not rounding once (0.149 to 2 then 1 decimals gives
    // 0.2, to 1 decimal 0.1), so a finer inner rounding is kept as it is.
    const bool innerHolds = significant ? (n == 0 || (m != 0 && n >= m)) : n >= m;
    if (innerHolds) return CasCopyTree(inner);
    *hold = true;
    return nullptr;
}

ExprNode* Round(ExprNode* node, bool significant) {
    if (!CasHasArgs(node) || node->argc != 2) return CasFreeAndError(node, kCasArgumentCount);
    CasArgToExact(node, 0);
    CasArgToExact(node, 1);
    int n = 0;
    if (!CasIsRelation(node->args.first) && !CasIsRelation(node->args.rest->node))
        if (const int code = DigitCountError(node->args.rest->node, &n))
            return CasAttachError(node, code);
    if (node->args.first->kind == kExprEqual || node->args.rest->node->kind == kExprEqual) {
        if (CasBinaryOverEquation(&node)) return node;
    }
    if (CasIsRelation(node->args.first) || CasIsRelation(node->args.rest->node))
        return CasFreeAndError(node, kCasWrongArgumentType);
    bool hold = false;
    if (ExprNode* inner = Nested(node, n, significant, &hold)) {
        CasFreeTree(node);
        return inner;
    }
    const ExprNode* x0 = node->args.first;
    if (hold || CasContainsKind3(x0, kExprName, kExprString, kExprInfinity) ||
        CasContainsKind(x0, kExprConst) || (significant && CasContainsKind(x0, kExprConstN)) ||
        CasGetServices().solve.hasSpecialFn(x0)) {
        node->flags |= kExprFlagEvaluated;
        return node;
    }
    if (significant && CasIsZero(x0)) {
        CasFreeTree(node);
        return CasInteger(0);
    }
    ExprNode* x = CasRealsToExact(CasCopyTree(x0));
    if (significant && n == 0) {
        CasFreeTree(node);
        return x;
    }
    ExprNode* re = CasRealPart(CasCopyTree(x));
    ExprNode* im = CasImagPart(x);
    for (ExprNode* part : {re, im}) {
        if (CasContainsKind2(part, kExprInfinity, kExprError) || part->kind == kExprError ||
            part->kind == kExprInfinity) {
            CasFreeTree(re);
            CasFreeTree(im);
            return node;
        }
    }
    re = RoundPart(re, n, significant);
    im = RoundPart(im, n, significant);
    const int code = re->kind == kExprError ? CasErrorCodeOf(re)
                     : im->kind == kExprError ? CasErrorCodeOf(im)
                                             : 0;
    if (code != 0) {
        CasFreeTree(re);
        CasFreeTree(im);
        if (code == kCasOverflow) return CasFreeAndError(node, kCasOverflow);
        return node;
    }
    CasFreeTree(node);
    ExprNode* result = CasIsZero(im) ? (CasFreeTree(im), re)
                                     : CasAdd(re, CasMul(im, CasImaginaryUnit()));
    const bool approximate = CasApproxRequested() || CasGetDecimalMode();
    return approximate ? CasApproxKeepMode(result) : result;
}

}  // namespace

ExprNode* CasFnFRound(ExprNode* node) {
    return Round(node, false);
}

ExprNode* CasFnSRound(ExprNode* node) {
    return Round(node, true);
}

}  // namespace tl
