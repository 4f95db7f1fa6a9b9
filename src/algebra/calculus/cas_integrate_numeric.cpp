#include "algebra/calculus/cas_integrate_numeric.h"

#include <cstdint>
#include <memory>

#include "algebra/calculus/cas_integrate_definite.h"
#include "algebra/calculus/cas_integrate_util.h"
#include "algebra/calculus/cas_limit.h"
#include "algebra/kernel/cas_approx.h"
#include "algebra/kernel/cas_args.h"
#include "algebra/kernel/cas_constants.h"
#include "algebra/kernel/cas_containers.h"
#include "algebra/kernel/cas_error_level.h"
#include "algebra/kernel/cas_error_node.h"
#include "algebra/kernel/cas_evaluate.h"
#include "algebra/kernel/cas_may_be_complex.h"
#include "algebra/kernel/cas_memory.h"
#include "algebra/kernel/cas_modes.h"
#include "algebra/kernel/cas_names.h"
#include "algebra/kernel/cas_node.h"
#include "algebra/kernel/cas_number_node.h"
#include "algebra/kernel/cas_predicates.h"
#include "algebra/kernel/cas_product.h"
#include "algebra/kernel/cas_replace.h"
#include "algebra/kernel/cas_result_codes.h"
#include "algebra/kernel/cas_services.h"
#include "algebra/kernel/cas_state.h"
#include "algebra/kernel/cas_sum.h"
#include "algebra/kernel/cas_tree_search.h"
#include "algebra/kernel/cas_work_names.h"
#include "algebra/solve/cas_compare.h"
#include "algebra/solve/cas_num_den.h"
#include "algebra/solve/cas_solve_one.h"
#include "algebra/solve/cas_trig_kinds.h"
#include "numbers/bcd_complex.h"
#include "numbers/bcd_real.h"

namespace tl {

namespace {

// The numeric integrator's angle unit: radians.
constexpr int kRadians = 1;

const ExprNode* Arg(const ExprNode* node, int i) {
    return CasNthArg(const_cast<ExprNode*>(node), i);
}

class PiecewiseScope {
public:
    PiecewiseScope() : saved_(CasGlobals().modes.piecewiseKeep) {
        CasGlobals().modes.piecewiseKeep = true;
    }
    ~PiecewiseScope() { CasGlobals().modes.piecewiseKeep = saved_; }
    PiecewiseScope(const PiecewiseScope&) = delete;
    PiecewiseScope& operator=(const PiecewiseScope&) = delete;

private:
    bool saved_;
};

bool HoldsName(const ExprNode* t) {
    return CasContainsKind(t, kExprName) != 0;
}

// A copy of node with the integrand replaced (and the tolerance dropped
// when `withTolerance` is false).
ExprNode* WithIntegrand(const ExprNode* node, const ExprNode* g, bool withTolerance) {
    ExprNode* m = CasNewNode2(kExprIntegral, CasCopyTree(g), CasCopyTree(Arg(node, 1)));
    CasAppendArg(m, CasCopyTree(Arg(node, 2)));
    CasAppendArg(m, CasCopyTree(Arg(node, 3)));
    if (withTolerance && node->argc >= 5) CasAppendArg(m, CasCopyTree(Arg(node, 4)));
    return m;
}

// k*(a*infinity) when ln or log in the denominator of g vanishes at a bound;
// null otherwise.
ExprNode* LogDivergence(const ExprNode* node, const ExprNode* g, const ExprNode* k) {
    if (!CasContainsKind2(g, kExprLn, kExprLog)) return nullptr;
    const ExprNode* x = Arg(node, 1);
    ExprNode* num = nullptr;
    ExprNode* den = nullptr;
    CasSplitNumDenAny(CasCopyTree(g), &num, &den);
    ExprNode* result = nullptr;
    if (!CasIntegHolds(num, x)) {
        ExprNode* k2 = nullptr;
        ExprNode* h = nullptr;
        CasSplitVarFactor(CasCopyTree(den), x, &k2, &h, CasHoldsVar);
        if ((h->kind == kExprLn || h->kind == kExprLog) && h->argc == 1) {
            ExprNode* lo = CasReplaceExEvaluate(CasCopyTree(h), x, Arg(node, 2));
            ExprNode* hi = CasReplaceExEvaluate(CasCopyTree(h), x, Arg(node, 3));
            const bool atLower = CasIsZero(lo) != 0;
            const bool atUpper = CasIsZero(hi) != 0;
            CasFreeTree(lo);
            CasFreeTree(hi);
            if (atLower || atUpper) {
                ExprNode* a = CasDiv(CasCopyTree(num), CasCopyTree(k2));
                ExprNode* inf = atLower ? CasPlusInfinity() : CasMinusInfinity();
                result = CasMul(CasCopyTree(k), CasMul(a, inf));
            }
        }
        CasFreeTree(k2);
        CasFreeTree(h);
    }
    CasFreeTree(num);
    CasFreeTree(den);
    return result;
}

bool IsRealOrInfinity(const ExprNode* t) {
    return t->kind == kExprReal || t->kind == kExprInteger || CasIsSignedInfinity(t);
}

bool ToBcd(const ExprNode* t, BcdReal* out) {
    const CasServices& s = CasGetServices();
    if (s.text.nodeToNumber && s.text.nodeToNumber(t, out)) return true;
    if (!s.matrix.nodeToBcd) return false;
    s.matrix.nodeToBcd(t, out);
    return true;
}

// A stored-expression image of tree in a new block of the algebra heap.
std::uint8_t* Image(const ExprNode* tree) {
    const CasTextServices& text = CasGetServices().text;
    if (!text.storedSize || !text.writeStoredExpr) return nullptr;
    const auto size = static_cast<std::uint16_t>(text.storedSize(tree));
    if (size == 0) return nullptr;
    auto* block = static_cast<std::uint8_t*>(CasAlloc(size));
    ExprNode* slot = const_cast<ExprNode*>(tree);
    if (!text.writeStoredExpr(&slot, block, size)) {
        CasFree(block);
        return nullptr;
    }
    return block;
}

ExprNode* FromNumber(const BcdReal& v) {
    const CasTextServices& text = CasGetServices().text;
    int status = 0;
    if (text.nodeFromNumber) return text.nodeFromNumber(v, &status);
    return CasBcdToNode(v);
}

}  // namespace

ExprNode* CasIntegrateNumeric(ExprNode* node) {
    ExprNode* lo = CasApproximate(CasCopyTree(Arg(node, 2)));
    ExprNode* hi = CasApproximate(CasCopyTree(Arg(node, 3)));
    ExprNode* tol = CasApproximate(CasCopyTree(Arg(node, 4)));
    BcdReal lower{}, upper{}, tolerance{};
    const bool ok = IsRealOrInfinity(lo) && IsRealOrInfinity(hi) &&
                    (tol->kind == kExprReal || tol->kind == kExprInteger) && ToBcd(lo, &lower) &&
                    ToBcd(hi, &upper) && ToBcd(tol, &tolerance);
    CasFreeTree(lo);
    CasFreeTree(hi);
    CasFreeTree(tol);
    if (!ok) return node;
    std::uint8_t* integrand = Image(node->args.first);
    std::uint8_t* variable = integrand ? Image(Arg(node, 1)) : nullptr;
    if (!integrand || !variable) {
        if (integrand) CasFree(integrand);
        return CasAttachError(node, kCasInsufficientMemory);
    }
    const bool trig = CasContainsKind3(node->args.first, kExprSin, kExprCos, kExprTan) != 0;
    CasSetVarTouched();
    BcdComplex result{};
    const CasMatrixServices& m = CasGetServices().matrix;
    int status = kCasCantSolve;
    if (m.numIntegrate)
        status = m.numIntegrate(integrand, variable, &lower, &upper, &tolerance, kRadians,
                                CasComplexCalc() ? 2 : 1, &result, trig ? 1 : 0);
    CasFree(integrand);
    CasFree(variable);
    switch (status) {
        case 0: {
            if (const int code = BcdGetErrorCode(result.re)) {
                CasFreeTree(node);
                return CasError(code);
            }
            ExprNode* re = FromNumber(result.re);
            CasFreeTree(node);
            if (re->kind != kExprReal) return re;
            ExprNode* im = FromNumber(result.im);
            if (CasIsZero(im)) {
                CasFreeTree(im);
                return re;
            }
            return CasEvaluate(CasNewNode2(kExprComplex, re, im));
        }
        case 3:
        case 18:
        case kCasCantSolve:
        case 29:
            return node;
        case kCasInsufficientMemory:
            CasFreeTree(node);
            CasRaise(kCasInsufficientMemory);
        case 14:
            CasFreeTree(node);
            return CasError(kCasUndefined);
        default:
            CasFreeTree(node);
            return CasError(status);
    }
}

ExprNode* CasNumericSingularities(const ExprNode* node, int* stop) {
    *stop = 0;
    ExprNode *A = nullptr, *B = nullptr;
    CasApproxBounds(Arg(node, 2), Arg(node, 3), &A, &B);
    const bool reals = A->kind == kExprReal && B->kind == kExprReal && CasCompare(A, B) != kCasOrderEqual;
    CasFreeTree(A);
    CasFreeTree(B);
    if (!reals) return nullptr;
    const ExprNode* f = node->args.first;
    const ExprNode* x = Arg(node, 1);
    ExprNode* acc = CasCollectDeltaArgs(f, x);
    ExprNode* fin = CasCollectFinCalcFactors(f, x);
    if (fin) acc = acc ? CasMul(acc, fin) : fin;
    if (acc) {
        ExprNode* S = CasSolveExprForVar(acc, x);
        if (S->kind == kExprList && S->argc > 0) {
            const ExprNode* lo = Arg(node, 2);
            const ExprNode* hi = Arg(node, 3);
            const bool swap = CasCompare(lo, hi) == kCasOrderGreater;
            if (ExprNode* V = CasSolutionsInRange(S, swap ? hi : lo, swap ? lo : hi)) {
                *stop = V->argc > 0 ? 1 : 0;
                CasFreeTree(V);
            }
        }
        CasFreeTree(S);
        if (*stop) return nullptr;
    }
    ExprNode* P = CasDiscontinuitiesInRange(node, nullptr);
    if (P && P->kind != kExprList) {
        // The search ended in an error: nothing here can be trusted.
        CasFreeTree(P);
        *stop = 1;
        return nullptr;
    }
    return P;
}

ExprNode* CasIntegrateDefiniteNumeric(ExprNode* node) {
    PiecewiseScope piecewise;
    const ExprNode* x = Arg(node, 1);
    ExprNode* k = nullptr;
    ExprNode* g = nullptr;
    CasSplitVarFactor(CasCopyTree(node->args.first), x, &k, &g, CasHoldsVar);
    // Another name makes the integrand non-numeric; it is looked for in g
    // itself, as g at 0 may have no value to look into.
    ExprNode* probe = CasCopyTree(g);
    ExprNode* zero = CasZero();
    CasReplaceAll(&probe, x, zero);
    CasFreeTree(zero);
    const bool others = HoldsName(probe);
    CasFreeTree(probe);
    if (others || CasMayBeComplex(Arg(node, 2)) || CasMayBeComplex(Arg(node, 3))) {
        CasFreeTree(k);
        CasFreeTree(g);
        return node;
    }
    if (ExprNode* inf = LogDivergence(node, g, k)) {
        CasFreeTree(k);
        CasFreeTree(g);
        CasFreeTree(node);
        return inf;
    }
    ExprNode* m = WithIntegrand(node, g, false);
    int stop = 0;
    ExprNode* P = CasNumericSingularities(m, &stop);
    CasFreeTree(m);
    if (stop) {
        CasFreeTree(k);
        CasFreeTree(g);
        return node;
    }
    if (!P) {
        if (CasIsMinusInfinity(Arg(node, 2)) && CasIsPlusInfinity(Arg(node, 3))) {
            P = CasNewLeaf(kExprList, 0);
            CasAppendArg(P, CasRealZeroNode());
        } else {
            ExprNode* r = CasIntegrateNumeric(WithIntegrand(node, g, true));
            CasFreeTree(g);
            if (r->kind == kExprIntegral) {
                CasFreeTree(r);
                CasFreeTree(k);
                return node;
            }
            CasFreeTree(node);
            if (r->kind != kExprError) return CasMul(k, r);
            CasFreeTree(k);
            return r;
        }
    }
    // Pieces between the bounds and the points (in increasing order), the
    // sum negated for bounds given in decreasing order.
    const bool swap = CasCompare(Arg(node, 2), Arg(node, 3)) == kCasOrderGreater;
    const int count = P->argc;
    auto point = [&](int j) -> ExprNode* {
        if (j == 0) return CasCopyTree(Arg(node, swap ? 3 : 2));
        if (j == count + 1) return CasCopyTree(Arg(node, swap ? 2 : 3));
        return CasApproximate(CasCopyTree(Arg(P, j - 1)));
    };
    ExprNode* sum = CasZero();
    for (int j = 0; j <= count; ++j) {
        ExprNode* piece = CasNewNode2(kExprIntegral, CasCopyTree(g), CasCopyTree(x));
        CasAppendArg(piece, point(j));
        CasAppendArg(piece, point(j + 1));
        CasAppendArg(piece, CasCopyTree(Arg(node, 4)));
        ExprNode* r = CasIntegrateNumeric(piece);
        if (r->kind == kExprError || r->kind == kExprIntegral) {
            CasFreeTree(sum);
            sum = r;
            break;
        }
        sum = CasAdd(sum, r);
    }
    if (swap && sum->kind != kExprError && sum->kind != kExprIntegral) sum = CasMul(CasMinusOne(), sum);
    CasFreeTree(P);
    CasFreeTree(g);
    if (CasContainsKind(sum, kExprIntegral)) {
        CasFreeTree(sum);
        CasFreeTree(k);
        return node;
    }
    CasFreeTree(node);
    if (sum->kind == kExprError) {
        CasFreeTree(k);
        return sum;
    }
    return CasMul(k, sum);
}

}  // namespace tl
