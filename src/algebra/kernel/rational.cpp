#include "algebra/kernel/rational.h"

#include "algebra/kernel/big_gcd.h"
#include "algebra/kernel/big_int_arith.h"
#include "algebra/kernel/big_int_compare.h"
#include "algebra/kernel/big_int_real.h"
#include "algebra/kernel/cas_real.h"

namespace tl {

namespace {

bool IsOne(const BigInt* b) {
    return CasBigCompareSmall(b, 1) == 0;
}

// a / b for a b that divides a; the remainder is dropped.
BigInt* ExactQuotient(BigInt* a, BigInt* b) {
    BigInt* rest = nullptr;
    BigInt* q = CasBigDivMod(a, b, &rest);
    CasBigFree(rest);
    return q;
}

}  // namespace

void CasRationalReduce(BigInt* a, BigInt* b, BigInt** num, BigInt** den) {
    if (CasBigIsZero(a)) {
        *num = a;
        if (CasBigIsZero(b)) {
            *den = b;
        } else {
            CasBigFree(b);
            *den = CasBigFromByte(1);
        }
        return;
    }
    if (CasBigIsSpecial(a) || CasBigIsSpecial(b)) {
        *num = a;
        *den = b;
        return;
    }
    BigInt* g = CasBigGcd(CasBigCopy(a), CasBigCopy(b));
    if (CasBigIsNegative(b)) {
        CasBigNegate(a);
        CasBigNegate(b);
    }
    *num = ExactQuotient(a, CasBigCopy(g));
    *den = ExactQuotient(b, g);
}

void CasRationalAdd(BigInt* a, BigInt* b, BigInt* c, BigInt* d, BigInt** num, BigInt** den) {
    if (IsOne(b)) {
        CasBigFree(b);
        *num = CasBigAdd(CasBigMul(a, CasBigCopy(d)), c);
        *den = d;
        return;
    }
    if (IsOne(d)) {
        CasBigFree(d);
        *num = CasBigAdd(CasBigMul(c, CasBigCopy(b)), a);
        *den = b;
        return;
    }
    if (CasBigCompare(b, d) == 0) {
        CasBigFree(d);
        CasRationalReduce(CasBigAdd(a, c), b, num, den);
        return;
    }
    BigInt* sum = CasBigAdd(CasBigMul(a, CasBigCopy(d)), CasBigMul(c, CasBigCopy(b)));
    CasRationalReduce(sum, CasBigMul(b, d), num, den);
}

void CasRationalMulPair(BigInt* a, BigInt* b, BigInt* c, BigInt* d, BigInt** num, BigInt** den) {
    CasRationalReduce(CasBigMul(a, c), CasBigMul(b, d), num, den);
}

void CasRationalAddInteger(BigInt* a, BigInt* b, BigInt* k, BigInt** num, BigInt** den) {
    *num = CasBigAdd(CasBigMul(k, CasBigCopy(b)), a);
    *den = b;
}

int CasRationalCompare(const BigInt* a, const BigInt* b, const BigInt* c, const BigInt* d) {
    BigInt* left = CasBigMul(CasBigCopy(a), CasBigCopy(d));
    BigInt* right = CasBigMul(CasBigCopy(c), CasBigCopy(b));
    const int order = CasBigCompare(left, right);
    CasBigFree(left);
    CasBigFree(right);
    return order;
}

BcdReal CasRationalToReal(BigInt* a, BigInt* b, int* status) {
    int failed = 0;
    const BcdReal x = CasBigToReal(a, &failed);
    if (failed != 0) {
        CasBigFree(b);
        if (status) *status = failed;
        return x;
    }
    const BcdReal y = CasBigToReal(b, &failed);
    if (failed != 0) {
        // A small numerator over a denominator beyond the decimal range is 0.
        if (CasRealLess(CasRealAbs(x), CasRealPowerOfTen(1))) {
            BcdReal zero;
            CasRealZero(zero);
            if (status) *status = 0;
            return zero;
        }
        if (status) *status = failed;
        return y;
    }
    return CasRealDiv(x, y, status);
}

}  // namespace tl
