#include "algebra/kernel/big_int_mod.h"

#include "algebra/kernel/big_gcd.h"
#include "algebra/kernel/big_int_arith.h"
#include "algebra/kernel/big_int_compare.h"
#include "algebra/kernel/cas_error_level.h"
#include "algebra/kernel/cas_result_codes.h"

namespace tl {

namespace {

// Frees whichever of the records is not the special one returned.
BigInt* PassSpecial(BigInt* special, BigInt* a, BigInt* b) {
    if (a != special) CasBigFree(a);
    if (b != special) CasBigFree(b);
    return special;
}

}  // namespace

BigInt* CasBigModP(BigInt* a, BigInt* p) {
    if (CasBigIsSpecial(a) || CasBigIsSpecial(p))
        return PassSpecial(CasBigIsSpecial(a) ? a : p, a, p);
    CasBigAbs(p);
    BigInt* keep = CasBigCopy(p);
    BigInt* r = nullptr;
    CasBigFree(CasBigDivMod(a, p, &r));
    if (CasBigIsNegative(r)) return CasBigAdd(r, keep);
    CasBigFree(keep);
    return r;
}

BigInt* CasBigSubModP(BigInt* a, BigInt* b, BigInt* p) {
    return CasBigModP(CasBigSub(a, b), p);
}

BigInt* CasBigMulModP(BigInt* a, BigInt* b, BigInt* p) {
    // Operands are reduced first so that the product stays within twice the
    // modulus's length.
    BigInt* p2 = CasBigCopy(p);
    BigInt* p3 = CasBigCopy(p);
    return CasBigModP(CasBigMul(CasBigModP(a, p2), CasBigModP(b, p3)), p);
}

BigInt* CasAddModPBig(BigInt* a, BigInt* b, BigInt* p) {
    return CasBigModP(CasBigAdd(a, b), p);
}

BigInt* CasBigInverseModP(BigInt* a, BigInt* m) {
    if (CasBigIsSpecial(a) || CasBigIsSpecial(m))
        return PassSpecial(CasBigIsSpecial(a) ? a : m, a, m);
    CasBigAbs(m);
    a = CasBigModP(a, CasBigCopy(m));
    if (CasBigIsZero(a)) {
        CasBigFree(m);
        return a;
    }
    BigInt* x = nullptr;
    BigInt* y = nullptr;
    BigInt* keep = CasBigCopy(m);
    BigInt* g = CasBigExtGcd(a, m, &x, &y);
    CasBigFree(y);
    const bool invertible = CasBigCompareByte(g, 1) == 0;
    CasBigFree(g);
    if (!invertible) {
        // Working modulo a prime power, a multiple of the prime has no
        // inverse; a coefficient of the gcd identity would be a wrong one.
        CasBigFree(x);
        CasBigFree(keep);
        CasRaise(kCasDomain);
    }
    return CasBigModP(x, keep);
}

BigInt* CasBigInvModP(BigInt* a, BigInt* p) {
    return CasBigInverseModP(a, p);
}

BigInt* CasBigSymmetricMod(BigInt* a, BigInt* p) {
    if (CasBigIsSpecial(a) || CasBigIsSpecial(p))
        return PassSpecial(CasBigIsSpecial(a) ? a : p, a, p);
    CasBigAbs(p);
    BigInt* keep = CasBigCopy(p);
    BigInt* r = CasBigModP(a, p);
    // r > p/2 exactly when 2r > p.
    BigInt* twice = CasBigAdd(CasBigCopy(r), CasBigCopy(r));
    const bool above = CasBigCompare(twice, keep) == 1;
    CasBigFree(twice);
    if (above) return CasBigSub(r, keep);
    CasBigFree(keep);
    return r;
}

}  // namespace tl
