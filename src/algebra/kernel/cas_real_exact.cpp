#include "algebra/kernel/cas_real_exact.h"

#include "algebra/kernel/cas_error_node.h"
#include "algebra/kernel/cas_evaluate.h"
#include "algebra/kernel/cas_node.h"
#include "algebra/kernel/cas_number_arith.h"
#include "algebra/kernel/cas_number_eval.h"
#include "algebra/kernel/cas_number_node.h"
#include "algebra/kernel/cas_number_pow.h"
#include "algebra/kernel/cas_real.h"
#include "algebra/kernel/cas_result_codes.h"
#include "algebra/kernel/cas_state.h"
#include "algebra/kernel/cas_tree_walk.h"
#include "numbers/bcd_backend.h"
#include "numbers/bcd_fraction.h"
#include "numbers/bcd_real.h"

namespace tl {

namespace {

// The engine's infinities as exponents.
constexpr int kInfiniteExponent = 999;

// Digit i (0 the units digit) of a real's mantissa.
int Digit(const BcdReal& x, int i) {
    if (i == 0) return x.b[0] & 0x0F;
    return (i % 2 == 1) ? x.b[(i + 1) / 2] >> 4 : x.b[i / 2] & 0x0F;
}

bool IsZeroReal(const BcdReal& x) {
    return BcdClassify(x) == kBcdClassFinite && Digit(x, 0) == 0;
}

// Exact arithmetic turns to decimals during an application call; the
// conversion must stay exact, so the mark is off while it runs.
class AppCallSuspended {
public:
    AppCallSuspended() : saved_(CasGlobals().inAppCall) { CasGlobals().inAppCall = false; }
    ~AppCallSuspended() { CasGlobals().inAppCall = saved_; }
    AppCallSuspended(const AppCallSuspended&) = delete;
    AppCallSuspended& operator=(const AppCallSuspended&) = delete;

private:
    bool saved_;
};

bool KeptExact(const ExprNode* node) {
    return node->kind == kExprPi || node->kind == kExprEuler || node->kind == kExprFinCalc;
}

}  // namespace

int CasIntSign(std::int32_t n) {
    return n > 0 ? 1 : n < 0 ? -1 : 0;
}

ExprNode* CasRealMantissaToInteger(const BcdReal& x, int* count) {
    if (Digit(x, 0) == 0) {
        *count = 0;
        return CasInteger(0);
    }
    char text[kBcdDigits + 1];
    int d = 0;
    for (int i = 0; i < kBcdDigits; ++i) {
        text[i] = static_cast<char>('0' + Digit(x, i));
        if (Digit(x, i) != 0) d = i + 1;
    }
    text[d] = 0;
    *count = d;
    return CasIntegerFromText(text);
}

ExprNode* CasRealToExactDecimal(const BcdReal& x) {
    if (IsZeroReal(x)) return CasInteger(0);
    const int e = BcdGetExponent(x);
    if (BcdClassify(x) != kBcdClassFinite || e >= kInfiniteExponent || e <= -kInfiniteExponent)
        return CasError(kCasOverflow);
    AppCallSuspended suspended;
    int d = 0;
    ExprNode* m = CasRealMantissaToInteger(x, &d);
    if (BcdExpWordIsNegative(x.exp)) m = CasNumberNegate(m);
    // The digits d1 d2 ... dd stand for M x 10^(e - (d - 1)).
    const int shift = e - (d - 1);
    if (shift == 0) return m;
    return CasNumberMul(m, CasIntegerPowInteger(CasInteger(10), CasInteger(static_cast<std::int16_t>(shift))));
}

ExprNode* CasRealToExactFraction(const BcdReal& x) {
    if (IsZeroReal(x)) return CasInteger(0);
    AppCallSuspended suspended;
    BcdBackendScope handheld;
    if (!BcdHasFraction(x)) return CasRealToExactDecimal(x);
    BcdReal whole = x;
    BcdReal num, den;
    if (BcdToFraction15(whole, num, den) != 0) return CasRealToExactDecimal(x);
    ExprNode* fraction = CasRationalNodeEval(CasRealToExactDecimal(num), CasRealToExactDecimal(den));
    return CasNumberAdd(CasRealToExactDecimal(whole), fraction);
}

ExprNode* CasRealNodeToExact(ExprNode* node) {
    const BcdReal x = node->real;
    CasFreeTree(node);
    const bool negative = BcdClassify(x) == kBcdClassFinite && BcdExpWordIsNegative(x.exp);
    ExprNode* exact = CasRealToExactFraction(negative ? CasRealAbs(x) : x);
    return negative ? CasNumberNegate(exact) : exact;
}

ExprNode* CasRealsToExact(ExprNode* tree) {
    if (!tree || KeptExact(tree)) return tree;
    CasMapArgs(&tree, CasRealsToExact);
    return tree->kind == kExprReal ? CasRealNodeToExact(tree) : tree;
}

ExprNode* CasRealsToExactInTerms(ExprNode* tree) {
    if (!tree) return tree;
    if (tree->kind == kExprReal) return CasRealNodeToExact(tree);
    if (tree->kind == kExprTimes || tree->kind == kExprPlus || tree->kind == kExprPower)
        CasVisitArgSlots(tree, [](ExprNode** arg) {
            *arg = CasRealsToExactInTerms(*arg);
            return false;
        });
    return tree;
}

ExprNode* CasFnToFrac(ExprNode* node) {
    if (!CasHasArgs(node)) return node;
    return CasRealsToExact(CasEvaluate(CasTakeFirstArgAndFree(node)));
}

}  // namespace tl
