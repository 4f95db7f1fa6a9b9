#include "algebra/kernel/cas_number_pow.h"

#include "algebra/kernel/big_int.h"
#include "algebra/kernel/big_int_compare.h"
#include "algebra/kernel/big_int_power.h"
#include "algebra/kernel/big_int_real.h"
#include "algebra/kernel/cas_constants.h"
#include "algebra/kernel/cas_error_node.h"
#include "algebra/kernel/cas_modes.h"
#include "algebra/kernel/cas_node.h"
#include "algebra/kernel/cas_number_arith.h"
#include "algebra/kernel/cas_number_node.h"
#include "algebra/kernel/cas_real.h"
#include "algebra/kernel/cas_result_codes.h"
#include "numbers/bcd_real.h"

namespace tl {

namespace {

// An integer exponent as a sign and a magnitude; the node is freed.
struct Exponent {
    bool negative;
    BigInt* magnitude;
};

Exponent SplitExponent(ExprNode* k) {
    Exponent e{CasBigIsNegative(k->integer), CasBigAbs(CasBigCopy(k->integer))};
    CasFreeTree(k);
    return e;
}

// b (read only) as a real; false when the conversion fails.
bool ToReal(const BigInt* b, BcdReal* out) {
    int status = 0;
    *out = CasBigToReal(CasBigCopy(b), &status);
    return status == 0;
}

bool IsNegativeReal(BcdReal x) {
    return BcdSignFlags(x) == kBcdSignNegative;
}

// An integral real's parity; values past the big-integer range are even.
bool IsOddIntegerReal(BcdReal y) {
    BigInt* b = CasBigFromReal(y);
    const bool odd = !CasBigIsSpecial(b) && CasBigTestBit(b, 0) == 1;
    CasBigFree(b);
    return odd;
}

ExprNode* WithSign(ExprNode* result, bool negative) {
    return negative ? CasNumberReciprocal(result) : result;
}

// The decimal fallback of an exact power: base^(+-|k|), any failing
// conversion giving the error node 15.
ExprNode* DecimalPower(bool baseOk, BcdReal base, const Exponent& e) {
    BcdReal k{};
    const bool exponentOk = ToReal(e.magnitude, &k);
    CasBigFree(e.magnitude);
    if (!baseOk || !exponentOk) return CasError(kCasOverflow);
    return CasRealPowSigned(base, e.negative ? CasRealNegated(k) : k);
}

}  // namespace

BcdReal CasRealPowByte(BcdReal x, std::uint8_t n) {
    BcdReal result{};
    if (n == 0) {
        CasRealOne(result);
        return result;
    }
    int top = 7;
    while (((n >> top) & 1) == 0) --top;
    result = x;
    for (int bit = top - 1; bit >= 0; --bit) {
        int status = 0;
        result = CasRealMul(result, result, &status);
        if (status == 0 && ((n >> bit) & 1)) result = CasRealMul(result, x, &status);
        if (status != 0) {
            // The overflowing power keeps the sign it would have had.
            if (IsNegativeReal(x) && (n & 1))
                BcdMakeNegInf(result);
            else
                BcdMakePosInf(result);
            return result;
        }
    }
    return result;
}

ExprNode* CasRealPowSigned(BcdReal x, BcdReal y) {
    const bool negative = IsNegativeReal(x);
    if (negative && !CasRealIsInteger(y))
        return CasNewPower(CasBcdToNode(x), CasBcdToNode(y));
    int status = 0;
    BcdReal power = CasRealPower(CasRealAbs(x), y, &status);
    if (status != 0) return CasError(status);
    if (negative && IsOddIntegerReal(y)) power = CasRealNegated(power);
    return CasBcdToNode(power);
}

ExprNode* CasIntegerPowByte(ExprNode* n, std::uint8_t k) {
    if (k == 1) return n;
    if (k == 0) {
        CasFreeTree(n);
        return CasOne();
    }
    if (!CasInAppCall()) {
        BigInt* power = CasBigPowByte(CasBigCopy(n->integer), k);
        if (!CasBigIsSpecial(power)) {
            CasBigFree(n->integer);
            return CasSetIntegerResult(n, power);
        }
        CasBigFree(power);
    }
    int status = 0;
    const BcdReal base = CasBigToReal(CasBigCopy(n->integer), &status);
    CasFreeTree(n);
    if (status != 0) return CasError(status);
    return CasBcdToNode(CasRealPowByte(base, k));
}

ExprNode* CasIntegerPowInteger(ExprNode* n, ExprNode* k) {
    Exponent e = SplitExponent(k);
    if (e.magnitude->length == 1) {
        const std::uint8_t small = e.magnitude->magnitude[0];
        CasBigFree(e.magnitude);
        return WithSign(CasIntegerPowByte(n, small), e.negative);
    }
    if (!CasInAppCall()) {
        BigInt* power = CasBigPow(CasBigCopy(n->integer), CasBigCopy(e.magnitude));
        if (!CasBigIsSpecial(power)) {
            CasBigFree(e.magnitude);
            CasBigFree(n->integer);
            return WithSign(CasSetIntegerResult(n, power), e.negative);
        }
        CasBigFree(power);
    }
    BcdReal base{};
    const bool baseOk = ToReal(n->integer, &base);
    CasFreeTree(n);
    return DecimalPower(baseOk, base, e);
}

ExprNode* CasRationalPowInteger(ExprNode* r, ExprNode* k) {
    Exponent e = SplitExponent(k);
    const BigInt* a = r->args.first->integer;
    const BigInt* b = r->args.rest->node->integer;
    if (!CasInAppCall()) {
        BigInt* powB = CasBigPow(CasBigCopy(b), CasBigCopy(e.magnitude));
        BigInt* powA = CasBigPow(CasBigCopy(a), CasBigCopy(e.magnitude));
        if (!CasBigIsSpecial(powA) && !CasBigIsSpecial(powB)) {
            CasBigFree(e.magnitude);
            CasFreeTree(r);
            return e.negative ? CasMakeRational(powB, powA) : CasMakeRational(powA, powB);
        }
        CasBigFree(powA);
        CasBigFree(powB);
    }
    BcdReal ra{}, rb{};
    const bool ok = ToReal(a, &ra) && ToReal(b, &rb);
    CasFreeTree(r);
    int status = 0;
    const BcdReal quotient = ok ? (e.negative ? CasRealDiv(rb, ra, &status)
                                              : CasRealDiv(ra, rb, &status))
                                : BcdReal{};
    e.negative = false;  // folded into the quotient
    return DecimalPower(ok && status == 0, quotient, e);
}

ExprNode* CasNumberPowInteger(ExprNode* x, ExprNode* k) {
    BcdReal exponent{};
    const bool exponentOk = ToReal(k->integer, &exponent);
    const Exponent e = SplitExponent(k);
    if (CasBigIsZero(e.magnitude)) {
        CasBigFree(e.magnitude);
        CasFreeTree(x);
        return CasOne();
    }
    int top = 8 * e.magnitude->length - 1;
    while (CasBigTestBit(e.magnitude, top) == 0) --top;
    ExprNode* value = CasCopyTree(x);
    for (int bit = top - 1; bit >= 0 && value->kind != kExprError; --bit) {
        value = CasNumberMul(value, CasCopyTree(value));
        if (CasBigTestBit(e.magnitude, bit)) value = CasNumberMul(value, CasCopyTree(x));
    }
    CasBigFree(e.magnitude);
    if (!e.negative) {
        CasFreeTree(x);
        return value;
    }
    // A negative power whose positive counterpart left the decimal range may
    // still have a value: a real base computes it afresh with the whole
    // exponent.
    if (value->kind == kExprError && x->kind == kExprReal && exponentOk) {
        CasFreeTree(value);
        const BcdReal base = x->real;
        CasFreeTree(x);
        return CasRealPowSigned(base, exponent);
    }
    CasFreeTree(x);
    return CasNumberReciprocal(value);
}

}  // namespace tl
