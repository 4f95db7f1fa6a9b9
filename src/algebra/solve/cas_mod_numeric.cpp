#include "algebra/solve/cas_mod_numeric.h"

#include "algebra/kernel/big_int.h"
#include "algebra/kernel/big_int_arith.h"
#include "algebra/kernel/cas_approx.h"
#include "algebra/kernel/cas_error_level.h"
#include "algebra/kernel/cas_error_node.h"
#include "algebra/kernel/cas_node.h"
#include "algebra/kernel/cas_number_node.h"
#include "algebra/kernel/cas_numeric_const.h"
#include "algebra/kernel/cas_predicates.h"
#include "algebra/kernel/cas_product.h"
#include "algebra/kernel/cas_result_codes.h"
#include "algebra/kernel/cas_sum.h"
#include "numbers/bcd_real.h"

namespace tl {

namespace {

// Past this decimal exponent a floor no longer fits the kernel's integers.
constexpr int kMaxFloorExponent = 600;

// floor(q) of an integer or rational q, borrowed.
ExprNode* FloorExact(const ExprNode* q) {
    if (q->kind == kExprInteger) return CasCopyTree(q);
    BigInt* num = nullptr;
    BigInt* den = nullptr;
    CasRationalParts(CasCopyTree(q), &num, &den);
    BigInt* r = nullptr;
    BigInt* t = CasBigDivMod(num, den, &r);
    // The denominator is positive: a negative remainder means the quotient
    // was truncated upward.
    const bool up = CasBigIsNegative(r);
    CasBigFree(r);
    if (up) t = CasBigSub(t, CasBigFromByte(1));
    return CasBigIntToNode(t);
}

// floor(q) through the approximation of q, borrowed; raises 15 when q has no
// finite real value an integer can hold.
ExprNode* FloorApprox(const ExprNode* q) {
    ExprNode* approx = CasApproximate(CasCopyTree(q));
    const bool usable = approx->kind == kExprReal && BcdClassify(approx->real) == kBcdClassFinite &&
                        BcdGetExponent(approx->real) < kMaxFloorExponent;
    BcdReal value = usable ? approx->real : BcdReal{};
    CasFreeTree(approx);
    if (!usable) CasRaise(kCasOverflow);
    ExprNode* t = CasRealToIntegerNode(value);
    if (BcdHasFraction(value) && BcdSignFlags(value) == 2) t = CasSub(t, CasInteger(1));
    return t;
}

}  // namespace

ExprNode* CasModNumeric(ExprNode* a, ExprNode* m) {
    if (a->kind == kExprError || m->kind == kExprError) {
        const bool aError = a->kind == kExprError;
        CasFreeTree(aError ? m : a);
        return aError ? a : m;
    }
    if (!CasIsNumericConst(a) || !CasIsNumericConst(m)) {
        CasFreeTree(a);
        CasFreeTree(m);
        return CasError(kCasUndefined);
    }
    if (CasIsZero(a) || CasIsZero(m)) {
        CasFreeTree(m);
        return a;
    }
    ExprNode* q = CasDiv(CasCopyTree(a), CasCopyTree(m));
    // A raise leaves a and m to the algebra memory's reset, as everywhere.
    ExprNode* floor = CasIsIntegerOrRational(q) ? FloorExact(q) : FloorApprox(q);
    CasFreeTree(q);
    return CasSub(a, CasMul(floor, m));
}

ExprNode* CasExprMod(ExprNode* a, ExprNode* m) {
    return CasModNumeric(a, m);
}

}  // namespace tl
