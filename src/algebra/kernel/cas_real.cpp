#include "algebra/kernel/cas_real.h"

#include "algebra/kernel/cas_error_level.h"
#include "algebra/kernel/cas_modes.h"
#include "algebra/kernel/cas_output.h"
#include "base/setup_flags.h"
#include "numbers/bcd_elementary.h"
#include "numbers/bcd_real.h"
#include "numbers/bcd_rounding.h"
#include "numbers/bcd_text.h"
#include "numbers/bcd_trig.h"

namespace tl {

namespace {

constexpr int kEngineOverflow = 3;

// An error value's code as the kernel passes it on. A value marked as an
// error without a code must not read as success (or, raised, as a break).
int KeptErrorCode(const BcdReal& x) {
    const int code = BcdGetErrorCode(x);
    return code == 0 ? kCasNumberError : code;
}

bool IsFinite(const BcdReal& x) {
    return BcdClassify(x) == kBcdClassFinite;
}

BcdReal Finite(const BcdReal& x) {
    if (!IsFinite(x))
        CasRaise(BcdClassify(x) == kBcdClassError ? KeptErrorCode(x) : kCasOverflow);
    return x;
}

BcdReal Report(const BcdReal& x, int* status) {
    if (status) *status = CasRealStatus(x);
    return x;
}

BcdReal Apply(int (*op)(BcdReal&), BcdReal x, int* status) {
    op(x);
    return Report(x, status);
}

BcdReal Apply(int (*op)(BcdReal&, const BcdReal&), BcdReal a, const BcdReal& b, int* status) {
    op(a, b);
    return Report(a, status);
}

BcdReal ApplyInRadians(int (*op)(BcdReal&, int), BcdReal x, int* status) {
    op(x, kBcdRadians);
    return Report(x, status);
}

BcdReal Small(int n) {
    BcdReal r{};
    BcdFromShort(static_cast<std::int16_t>(n), r);
    return r;
}

BcdReal Parsed(const char* text) {
    BcdReal r{};
    BcdFromText(text, r);
    return r;
}

}  // namespace

int CasRealStatus(const BcdReal& x) {
    switch (BcdClassify(x)) {
        case kBcdClassFinite:
            return 0;
        case kBcdClassUndefined:
            return kCasUndefined;
        case kBcdClassError: {
            const int code = KeptErrorCode(x);
            return code == kEngineOverflow ? kCasOverflow : code;
        }
        default:  // infinities, TRUE, FALSE
            return kCasOverflow;
    }
}

// --- with a status --------------------------------------------------------

BcdReal CasRealAdd(BcdReal a, BcdReal b, int* status) {
    return Apply(BcdAddExact, a, b, status);
}
BcdReal CasRealSub(BcdReal a, BcdReal b, int* status) {
    return Apply(BcdSubExact, a, b, status);
}
BcdReal CasRealMul(BcdReal a, BcdReal b, int* status) {
    return Apply(BcdMul, a, b, status);
}
BcdReal CasRealDiv(BcdReal a, BcdReal b, int* status) {
    return Apply(BcdDiv, a, b, status);
}
BcdReal CasRealPower(BcdReal a, BcdReal b, int* status) {
    return Apply(BcdPower, a, b, status);
}
BcdReal CasRealInverse(BcdReal x, int* status) {
    return Apply(BcdReciprocal, x, status);
}
BcdReal CasRealSqrt(BcdReal x, int* status) {
    return Apply(BcdSqrt, x, status);
}
BcdReal CasRealExp(BcdReal x, int* status) {
    return Apply(BcdExp, x, status);
}
BcdReal CasRealLn(BcdReal x, int* status) {
    return Apply(BcdLn, x, status);
}
BcdReal CasRealLog10(BcdReal x, int* status) {
    return Apply(BcdLog10, x, status);
}
BcdReal CasRealSin(BcdReal x, int* status) {
    return ApplyInRadians(BcdSin, x, status);
}
BcdReal CasRealCos(BcdReal x, int* status) {
    return ApplyInRadians(BcdCos, x, status);
}
BcdReal CasRealTan(BcdReal x, int* status) {
    return ApplyInRadians(BcdTan, x, status);
}
BcdReal CasRealAsin(BcdReal x, int* status) {
    return ApplyInRadians(BcdAsin, x, status);
}
BcdReal CasRealAcos(BcdReal x, int* status) {
    return ApplyInRadians(BcdAcos, x, status);
}
BcdReal CasRealAtan(BcdReal x, int* status) {
    return ApplyInRadians(BcdAtan, x, status);
}
BcdReal CasRealSinh(BcdReal x, int* status) {
    return Apply(BcdSinh, x, status);
}
BcdReal CasRealCosh(BcdReal x, int* status) {
    return Apply(BcdCosh, x, status);
}
BcdReal CasRealTanh(BcdReal x, int* status) {
    return Apply(BcdTanh, x, status);
}
BcdReal CasRealAsinh(BcdReal x, int* status) {
    return Apply(BcdAsinh, x, status);
}
BcdReal CasRealAcosh(BcdReal x, int* status) {
    return Apply(BcdAcosh, x, status);
}
BcdReal CasRealAtanh(BcdReal x, int* status) {
    return Apply(BcdAtanh, x, status);
}

// --- raising --------------------------------------------------------------

void CasRealFromShort(std::int16_t n, BcdReal& out) {
    BcdFromShort(n, out);
    Finite(out);
}

BcdReal CasRealFromText(const char* text) {
    return Finite(Parsed(text));
}

BcdReal CasRealAbs(BcdReal x) {
    BcdAbs(x);
    return Finite(x);
}

BcdReal CasRealFracPart(BcdReal x) {
    BcdFracPart(x);
    return Finite(x);
}

std::int16_t CasRealToShort(BcdReal x) {
    Finite(x);
    std::int16_t v = 0;
    if (BcdToShortChecked(x, v) != 0) CasRaise(kCasOverflow);
    BcdReal back{};
    CasRealFromShort(v, back);
    return v;
}

std::int16_t CasRealSignShort(BcdReal x) {
    BcdSignInt(x);
    std::int16_t v = 0;
    if (BcdToShortChecked(x, v) != 0) CasRaise(kCasOverflow);
    return v;
}

BcdReal CasRealFloor(BcdReal x) {
    if (CasRealIsZero(x)) return x;
    BcdReal sign = x;
    if (BcdSignFlags(sign) == kBcdSignNegative && BcdHasFraction(x)) {
        int status = 0;
        x = CasRealSub(x, Small(1), &status);
    }
    BcdIntPart(x);
    return Finite(x);
}

BcdReal CasRealFactorial(BcdReal x) {
    const int n = CasRealToShort(x);
    BcdReal product = Small(1);
    for (int i = 2; i <= n; ++i) {
        BcdMul(product, Small(i));
        if (!IsFinite(product)) CasRaise(kCasOverflow);
    }
    return product;
}

char* CasRealToText(BcdReal x, char* position) {
    Finite(x);
    char text[kBcdTextCapacity];
    if (CasPlainNumberText()) {
        BcdToTextNormalZ(x, text);
    } else {
        const int digits = OsGetSetupFlag(kFlagNumberDetail);
        switch (OsGetSetupFlag(kFlagNumberMode)) {
            case 1:
                BcdToTextStyledZ(x, text, digits);
                break;
            case 2:
                BcdToTextSciZ(x, text, digits);
                break;
            default:
                BcdToText(x, text, digits == 2 ? kBcdNormal2 : kBcdNormal1);
                break;
        }
    }
    return CasOutAppend(position, text);
}

// --- without a status -----------------------------------------------------

BcdReal CasRealNegated(BcdReal x) {
    BcdNegate(x);
    return x;
}

int CasRealSnapToOne(BcdReal& x) {
    BcdReal rounded = x;
    // The rounding keeps one digit fewer than it is asked for.
    BcdRoundSignificant(rounded, 12);
    if (!CasRealIsOne(rounded)) return 0;
    x = rounded;
    return 1;
}

int CasRealEqual(BcdReal a, BcdReal b) {
    return BcdEqualTest(a, b) == kBcdEqual ? 1 : 0;
}

int CasRealIsZero(BcdReal x) {
    BcdReal zero{};
    return CasRealEqual(x, zero);
}
int CasRealIsOne(BcdReal x) {
    return CasRealEqual(x, Small(1));
}
int CasRealIsMinusOne(BcdReal x) {
    return CasRealEqual(x, Small(-1));
}

int CasRealIsInteger(BcdReal x) {
    if (BcdFracPart(x) != 0) return 0;
    return BcdIsZeroTest(x) == kBcdYes ? 1 : 0;
}

int CasRealLess(BcdReal a, BcdReal b) {
    return BcdCompare(a, b) == kBcdLess ? 1 : 0;
}
int CasRealGreater(BcdReal a, BcdReal b) {
    return BcdCompare(a, b) == kBcdGreater ? 1 : 0;
}
int CasRealNotLess(BcdReal a, BcdReal b) {
    const int order = BcdCompare(a, b);
    return order == kBcdEqual || order == kBcdGreater ? 1 : 0;
}

namespace {
int AbsBelowPowerOfTen(BcdReal x, int e) {
    if (BcdAbs(x) != 0) return 0;
    return CasRealLess(x, CasRealPowerOfTen(e));
}
}  // namespace

int CasRealTiny6(BcdReal x) {
    return AbsBelowPowerOfTen(x, -6);
}
int CasRealTiny10(BcdReal x) {
    return AbsBelowPowerOfTen(x, -10);
}
int CasRealTiny14(BcdReal x) {
    return AbsBelowPowerOfTen(x, -14);
}
int CasRealTiny18(BcdReal x) {
    return AbsBelowPowerOfTen(x, -18);
}

// --- constants ------------------------------------------------------------

void CasRealZero(BcdReal& out) {
    BcdMakeZero(out);
}

void CasRealOne(BcdReal& out) {
    out = Small(1);
}

void CasRealHuge(BcdReal& out) {
    out = BcdReal{};
    out.b[0] = 0x09;
    out.exp = 0x1999;
}

void CasRealMinusHuge(BcdReal& out) {
    CasRealHuge(out);
    out.exp = 0x6999;
}

BcdReal CasReal32768() {
    int status = 0;
    const BcdReal exponent = CasRealAdd(Small(10), Small(5), &status);
    return CasRealPower(Small(2), exponent, &status);
}

BcdReal CasRealPowerOfTen(int e) {
    BcdReal r{};
    r.b[0] = 0x01;
    r.exp = BcdEncodeExpWord(false, e);
    return r;
}

BcdReal CasRealPi() {
    return Parsed("3.14159265358979");
}

BcdReal CasRealEuler() {
    return Parsed("2.71828182845904");
}

}  // namespace tl
