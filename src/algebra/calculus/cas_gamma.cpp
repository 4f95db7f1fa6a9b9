#include "algebra/calculus/cas_gamma.h"

#include "algebra/kernel/big_int.h"
#include "algebra/kernel/cas_approx.h"
#include "algebra/kernel/cas_args.h"
#include "algebra/kernel/cas_constants.h"
#include "algebra/kernel/cas_containers.h"
#include "algebra/kernel/cas_dispatch.h"
#include "algebra/kernel/cas_error_level.h"
#include "algebra/kernel/cas_error_node.h"
#include "algebra/kernel/cas_evaluate.h"
#include "algebra/kernel/cas_modes.h"
#include "algebra/kernel/cas_node.h"
#include "algebra/kernel/cas_number_node.h"
#include "algebra/kernel/cas_power.h"
#include "algebra/kernel/cas_predicates.h"
#include "algebra/kernel/cas_product.h"
#include "algebra/kernel/cas_real_exact.h"
#include "algebra/kernel/cas_result_codes.h"
#include "algebra/kernel/cas_services.h"
#include "algebra/kernel/cas_sum.h"
#include "algebra/kernel/cas_tree_search.h"
#include "algebra/solve/cas_compare.h"
#include "algebra/solve/cas_trig_kinds.h"
#include "numbers/bcd_text.h"

namespace tl {

namespace {

constexpr std::uint8_t kExprFactorialKind = 33;
constexpr std::uint8_t kExprFracKind = 183;
// Half-integers q + 1/2 are exact while |q| stays at this or below.
constexpr int kHalfIntegerMaxR = 266;

// The Lanczos coefficients (g = 5, six terms) and the square root of 2 pi,
// as digits with their signs apart (the reader takes digits and a point).
struct Coefficient {
    const char* digits;
    bool negative;
};
constexpr Coefficient kLanczos[] = {
    {"1.00000000019001", false},  {"76.1800917294714", false},
    {"86.5053203294167", true},   {"24.0140982408309", false},
    {"1.23173957245015", true},   {"0.00120865097386617", false},
    {"0.00000539523938495300", true},
};
constexpr const char* kSqrtTwoPi = "2.50662827463100";

ExprNode* Real(const char* text) {
    BcdReal v{};
    BcdFromText(text, v);
    return CasBcdToNode(v);
}

ExprNode* Real(const Coefficient& c) {
    ExprNode* v = Real(c.digits);
    return c.negative ? CasMul(CasMinusOne(), v) : v;
}

ExprNode* Stays(ExprNode* node) {
    node->flags |= kExprFlagEvaluated;
    node->flags &= static_cast<std::uint8_t>(~kExprFlagNumeric);
    return node;
}

ExprNode* GammaOf(ExprNode* x) {
    return CasNewNode1Eval(kExprGammaKind, x);
}

ExprNode* GammaStays(ExprNode* x) {
    return Stays(CasNewNode1(kExprGammaKind, x));
}

ExprNode* SqrtPi() {
    return CasPow(CasPi(), CasHalf());
}

bool SmallInt(const ExprNode* n, int limit, int* out) {
    if (n->kind != kExprInteger || CasIntegerSignCompare(n, limit) > 0 ||
        CasIntegerSignCompare(n, -limit) < 0)
        return false;
    *out = CasBigToInt32(n->integer);
    return true;
}

// (n - 1)! through the factorial service; gamma(n) stays when it does not
// give a number.
ExprNode* GammaInteger(ExprNode* node) {
    const ExprNode* n = node->args.first;
    if (CasSign(n) != kCasSignPositive) return CasAttachError(node, kCasUndefined);
    ExprNode* f = CasNewNode1(kExprFactorialKind, CasSub(CasCopyTree(n), CasOne()));
    f = CasGetServices().matrix.fnFactorial(f);
    if (CasContainsKind(f, kExprFactorialKind) || f->kind == kExprError) {
        CasFreeTree(f);
        return Stays(node);
    }
    CasFreeTree(node);
    return f;
}

ExprNode* GammaHalfInteger(ExprNode* x) {
    ExprNode* q = CasSub(CasCopyTree(x), CasHalf());
    int qv = 0;
    const bool small = SmallInt(q, kHalfIntegerMaxR, &qv);
    CasFreeTree(q);
    if (!small) return GammaStays(x);
    CasFreeTree(x);
    const int r = qv < 0 ? -qv : qv;
    ExprNode* D = CasDoubleFactorial(2 * r - 1);
    ExprNode* two = CasPow(CasTwo(), CasInteger(static_cast<std::int16_t>(r)));
    if (qv > 0) return CasMul(CasDiv(D, two), SqrtPi());
    if (r % 2 == 1) two = CasMul(CasMinusOne(), two);
    return CasMul(CasDiv(two, D), SqrtPi());
}

ExprNode* GammaBelowOne(ExprNode* x) {
    ExprNode* half = CasHalf();
    const int order = CasCompare(x, half);
    CasFreeTree(half);
    if (order != kCasOrderLess) return GammaStays(x);
    ExprNode* s = CasNewNode1Eval(kExprSin, CasMul(CasPi(), CasCopyTree(x)));
    if (s->kind == kExprSin) {
        CasFreeTree(s);
        return GammaStays(x);
    }
    ExprNode* P = CasDiv(CasPi(), s);
    ExprNode* y = CasSub(CasOne(), x);
    ExprNode* halfY = CasHalf();
    const bool below = CasCompare(y, halfY) == kCasOrderLess;
    CasFreeTree(halfY);
    const bool above = CasCompareWithOne(y) == kCasOrderGreater;
    if (below || above) return CasDiv(P, GammaOf(y));
    // Kept as a product that is not evaluated again, so that gamma(y)
    // stays beside pi/sin(pi x).
    ExprNode* inv = CasNewNode2(kExprPower, GammaStays(y), CasMinusOne());
    inv->flags |= kExprFlagEvaluated;
    ExprNode* product = CasNewNode2(kExprTimes, inv, P);
    product->flags |= kExprFlagEvaluated;
    return product;
}

ExprNode* GammaAboveOne(ExprNode* x) {
    ExprNode* f = CasNewNode1Eval(kExprFracKind, CasCopyTree(x));
    ExprNode* r = nullptr;
    const int code = CasWithErrorLevel([&] {
        ExprNode* q = CasSub(CasCopyTree(x), CasOne());
        ExprNode* acc = CasOne();
        while (CasCompare(q, f) != kCasOrderLess) {
            acc = CasMul(CasCopyTree(q), acc);
            q = CasSub(q, CasOne());
        }
        CasFreeTree(q);
        r = acc;
    });
    if (code != 0 || !r || r->kind == kExprError) {
        if (r) CasFreeTree(r);
        CasFreeTree(f);
        return GammaStays(x);
    }
    CasFreeTree(x);
    return CasMul(r, GammaBelowOne(f));
}

ExprNode* GammaRational(ExprNode* node) {
    ExprNode* x = CasCopyTree(node->args.first);
    CasFreeTree(node);
    const ExprNode* den = CasNthArg(x, 1);
    if (CasIsIntegerN(den, 2)) return GammaHalfInteger(x);
    if (CasCompareWithOne(x) == kCasOrderGreater) return GammaAboveOne(x);
    return GammaBelowOne(x);
}

// e^(ln(S s/x) - (t - ln(t) (x + 1/2))), t = x + 11/2.
ExprNode* GammaLanczos(ExprNode* node) {
    ExprNode* xv = CasApproximate(CasCopyTree(node->args.first));
    const ExprNode* x = xv;
    ExprNode* t = CasAdd(CasCopyTree(x), CasRational(11, 2));
    ExprNode* tCopy = CasCopyTree(t);
    ExprNode* T =
        CasSub(tCopy, CasMul(CasNewNode1Eval(kExprLn, t), CasAdd(CasCopyTree(x), CasHalf())));
    ExprNode* S = Real(kLanczos[0]);
    for (int i = 1; i <= 6; ++i)
        S = CasAdd(S, CasDiv(Real(kLanczos[i]),
                             CasAdd(CasCopyTree(x), CasInteger(static_cast<std::int16_t>(i)))));
    ExprNode* G = CasSub(CasNewNode1Eval(kExprLn, CasMul(CasDiv(S, CasCopyTree(x)), Real(kSqrtTwoPi))),
                         T);
    ExprNode* H = CasApproximate(CasPow(CasEuler(), G));
    CasFreeTree(xv);
    if (H->kind == kExprError || (H->kind == kExprPower && H->args.first->kind == kExprEuler)) {
        CasFreeTree(H);
        return Stays(node);
    }
    CasFreeTree(node);
    return H;
}

// pi/(sin(pi x) gamma(1 - x)).
ExprNode* GammaReflect(ExprNode* node) {
    const ExprNode* x = node->args.first;
    ExprNode* s = CasNewNode1Eval(kExprSin, CasMul(CasPi(), CasCopyTree(x)));
    ExprNode* g = GammaOf(CasSub(CasOne(), CasCopyTree(x)));
    CasFreeTree(node);
    return CasApproximate(CasDiv(CasPi(), CasMul(s, g)));
}

}  // namespace

ExprNode* CasDoubleFactorial(int b) {
    if (b <= 0) return CasOne();
    ExprNode* p = CasOne();
    for (int k = b; k > 1; k -= 2) p = CasMul(p, CasInteger(static_cast<std::int16_t>(k)));
    return p;
}

ExprNode* CasFnGamma(ExprNode* node) {
    if (!CasHasArgs(node) || node->argc != 1) return CasAttachError(node, kCasWrongArgumentType);
    if (node->args.first->kind == kExprReal) node->args.first = CasRealsToExact(node->args.first);
    node->args.first = CasNodeNumericFlag(node->args.first);
    const ExprNode* x = node->args.first;
    ExprNode* result = nullptr;
    if (x->kind == kExprInfinity) {
        if (!CasIsPlusInfinity(x)) return CasAttachError(node, kCasUndefined);
        CasFreeTree(node);
        return CasPlusInfinity();
    }
    if (x->kind == kExprRational && !CasApproxRequested()) {
        result = GammaRational(node);
    } else if (x->kind == kExprInteger) {
        result = GammaInteger(node);
    } else if (CasApproxRequested() &&
               ((x->flags & kExprFlagNumeric) || CasIsNumberOrComplex(x))) {
        ExprNode* re = CasNewNode1Eval(kExprRe, CasCopyTree(x));
        const int sign = CasSign(re);
        CasFreeTree(re);
        if (sign == kCasSignPositive || sign == kCasSignZero)
            result = GammaLanczos(node);
        else if (sign == kCasSignNegative)
            result = GammaReflect(node);
        else
            result = node;
    } else {
        result = node;
    }
    if (result->kind == kExprGammaKind) Stays(result);
    return result;
}

}  // namespace tl
