#include "numbers/bcd_real.h"

#include <cstring>

#include "numbers/bcd_backend.h"
#include "numbers/bcd_fallback.h"
#include "numbers/bcd_fallback_real.h"
#include "numbers/bcd_outcome.h"
#include "numbers/bcd_rounding.h"
#include "numbers/bcd_slots.h"
#include "numbers/sh_arith.h"
#include "numbers/sh_real_ops.h"

namespace tl {

using detail::BcdOutcome;

// --- exponent word -------------------------------------------------------

std::uint16_t BcdEncodeExpWord(bool negative, int e) {
    int v = e + (negative ? 6000 : 1000);
    return static_cast<std::uint16_t>(((v / 1000) << 12) | ((v / 100 % 10) << 8) |
                                      ((v / 10 % 10) << 4) | (v % 10));
}

// --- construction --------------------------------------------------------

int BcdFromSmallInt(int n, BcdReal& out) {
    auto u = static_cast<std::uint16_t>(n);
    if (u > 10) return BcdMakeError(kBcdErrDomain, out);
    BcdMakeZero(out);
    if (u == 10) {
        out.b[0] = 1;
        out.exp = BcdEncodeExpWord(false, 1);
    } else if (u != 0) {
        out.b[0] = static_cast<std::uint8_t>(u);
        out.exp = BcdEncodeExpWord(false, 0);
    }
    return 0;
}

void BcdFromShort(std::int16_t n, BcdReal& out) {
    BcdSlotFromShort(n, &out);
}
void BcdFromInt(std::int32_t n, BcdReal& out) {
    BcdSlotFromInt(n, &out);
}

int BcdMakeError(int code, BcdReal& out) {
    out.b[0] = kBcdKindError << 4;
    out.exp = static_cast<std::uint16_t>((out.exp & 0xFF00) | (code & 0xFF));
    return code;
}

void BcdMakeTrue(BcdReal& out) {
    out.b[0] = kBcdKindTrue << 4;
}
void BcdMakeFalse(BcdReal& out) {
    out.b[0] = kBcdKindFalse << 4;
}
void BcdSetUndefined(BcdReal& x) {
    x.b[0] = kBcdKindUndefined << 4;
}
void BcdSetUndefined(BcdWork& w) {
    w.b[0] = kBcdKindUndefined << 4;
}

void BcdMakePosInf(BcdReal& out) {
    out.b[0] = kBcdKindInfinity << 4;
    out.exp = kBcdExpPosInf;
}

void BcdMakeNegInf(BcdReal& out) {
    out.b[0] = kBcdKindInfinity << 4;
    out.exp = kBcdExpNegInf;
}

void BcdMakeZero(BcdReal& out) {
    std::memset(&out, 0, sizeof out);
}

void BcdCopy(const BcdReal& src, BcdReal& dst) {
    std::memmove(&dst, &src, sizeof dst);
}

// --- queries and tests ---------------------------------------------------

int BcdClassify(const BcdReal& x) {
    return BcdSlotClassify(&x);
}
int BcdClassifyRaw(const BcdReal& x) {
    return BcdSlotClassify(&x);
}
int BcdGetErrorCode(const BcdReal& x) {
    return BcdSlotErrorCode(&x);
}

int BcdGetExponent(const BcdReal& x) {
    if (BcdSlotClassify(&x) != kBcdClassFinite) return 5000;
    if (BcdSlotZeroTest(&x) == kBcdYes) return 0;
    return BcdSlotExponentOfWord(&x.exp);
}

int BcdCheck(BcdReal& x) {
    // The fallback's tidy step leaves a finite value as it is.
    if (BcdInstalledOps() == nullptr && (x.b[0] >> 4) == kBcdKindFinite) return 0;
    switch (BcdSlotClassify(&x)) {
        case kBcdClassError:
            return BcdSlotErrorCode(&x);
        case kBcdClassFinite:
            BcdSlotTidy(&x);
            return 0;
        case kBcdClassPosInf:
        case kBcdClassNegInf:
            return 0;
        default:
            BcdSetUndefined(x);
            return 0;
    }
}

namespace {

bool IsLogical(int cls) {
    return cls == kBcdClassTrue || cls == kBcdClassFalse;
}

// Order and equality share one table; they differ in the finite slot and in
// how "less" and "greater" are answered.
int OrderOf(BcdReal& a, const BcdReal& b, int (*slot)(BcdReal*, const BcdReal*), int less,
            int greater) {
    int ca = BcdSlotClassify(&a);
    if (ca == kBcdClassError) return kBcdNotComparable;
    int cb = BcdSlotClassify(&b);
    if (cb == kBcdClassError) {
        BcdCopy(b, a);
        return kBcdNotComparable;
    }
    if (ca == kBcdClassUndefined || cb == kBcdClassUndefined) {
        BcdSetUndefined(a);
        return kBcdNotComparable;
    }
    if (IsLogical(ca) || IsLogical(cb)) {
        BcdMakeError(kBcdErrLogical, a);
        return kBcdNotComparable;
    }
    if (ca == kBcdClassFinite && cb == kBcdClassFinite) return slot(&a, &b);
    if (ca == kBcdClassFinite) return cb == kBcdClassPosInf ? less : greater;
    if (cb == kBcdClassFinite) return ca == kBcdClassPosInf ? greater : less;
    if (ca == cb) {  // two equal infinities are not comparable
        BcdSetUndefined(a);
        return kBcdNotComparable;
    }
    return ca == kBcdClassPosInf ? greater : less;
}

}  // namespace

int BcdCompare(BcdReal& a, const BcdReal& b) {
    int order = 0;
    if (BcdInstalledOps() == nullptr && BcdFallbackQuickOrder(&a, &b, &order)) return order;
    return OrderOf(a, b, BcdSlotCompare, kBcdLess, kBcdGreater);
}

int BcdEqualTest(BcdReal& a, const BcdReal& b) {
    int order = 0;
    if (BcdInstalledOps() == nullptr && BcdFallbackQuickOrder(&a, &b, &order))
        return order == kBcdEqual ? kBcdEqual : kBcdDifferent;
    return OrderOf(a, b, BcdSlotEqualTest, kBcdDifferent, kBcdDifferent);
}

int BcdSignFlags(BcdReal& x) {
    switch (int c = BcdSlotClassify(&x)) {
        case kBcdClassFinite:
            return BcdSlotSignFlags(&x);
        case kBcdClassPosInf:
            return kBcdSignPositive;
        case kBcdClassNegInf:
            return kBcdSignNegative;
        default:
            if (IsLogical(c)) BcdMakeError(kBcdErrLogical, x);
            return kBcdNotComparable;
    }
}

int BcdIsZeroTest(BcdReal& x) {
    switch (int c = BcdSlotClassify(&x)) {
        case kBcdClassFinite:
            return BcdSlotZeroTest(&x);
        case kBcdClassPosInf:
        case kBcdClassNegInf:
            return kBcdNo;
        default:
            if (IsLogical(c)) BcdMakeError(kBcdErrLogical, x);
            return kBcdNotComparable;
    }
}

int BcdHasFraction(const BcdReal& x) {
    if (BcdSlotClassify(&x) != kBcdClassFinite) return 0;
    BcdWork w{};
    BcdSlotUnpack(&x, &w);
    BcdSlotFracPart(&w);
    return BcdSlotWorkClassify(&w) == kBcdClassFinite && BcdSlotWorkSignFlags(&w) != kBcdSignZero
               ? 1
               : 0;
}

// --- arithmetic ----------------------------------------------------------

namespace {

// Steps 1 and 2 of every two-operand operation: an error operand ends it, and
// an error in b is copied into a.
bool SettleErrors(const BcdOps& ops, BcdReal& a, const BcdReal& b, int& ca, int& cb, int& code) {
    ca = BcdSlotCode(ops.classify(&a));
    if (ca == kBcdClassError) [[unlikely]] {
        code = BcdSlotCode(ops.errorCode(&a));
        return true;
    }
    cb = BcdSlotCode(ops.classify(&b));
    if (cb == kBcdClassError) [[unlikely]] {
        code = BcdSlotCode(ops.errorCode(&b));
        BcdCopy(b, a);
        return true;
    }
    return false;
}

int SignOf(const BcdOps& ops, const BcdReal& x, int cls) {
    if (cls == kBcdClassPosInf) return 1;
    if (cls == kBcdClassNegInf) return -1;
    if (cls != kBcdClassFinite) return 0;
    return detail::BcdSignOfFlags(BcdSlotCode(ops.signFlags(&x)));
}

void Apply(BcdOutcome outcome, BcdReal& a) {
    switch (outcome) {
        case BcdOutcome::PosInf:
            BcdMakePosInf(a);
            break;
        case BcdOutcome::NegInf:
            BcdMakeNegInf(a);
            break;
        case BcdOutcome::Zero:
            BcdMakeZero(a);
            break;
        case BcdOutcome::Undefined:
            BcdSetUndefined(a);
            break;
        case BcdOutcome::Compute:
            break;
    }
}

enum class Op { Add, Sub, Mul, Div };

// The entry of op in a table. The handheld's subtractions negate their second
// operand, which is the caller's own unpacked copy here.
template <Op op, bool exact>
void RunEntry(const BcdOps& ops, BcdWork* a, BcdWork* b) {
    if constexpr (op == Op::Add) {
        (exact ? ops.addExact : ops.add)(a, b);
    } else if constexpr (op == Op::Sub) {
        (exact ? ops.subExact : ops.sub)(a, b);
    } else if constexpr (op == Op::Mul) {
        ops.mul(a, b);
    } else {
        ops.div(a, b);
    }
}

bool IsFinite(const BcdReal& x) {
    return (x.b[0] >> 4) == kBcdKindFinite;
}

// Two finite reals on back-end 1's own table: its routines do the whole step
// at once.
template <Op op>
void Handheld(BcdReal& a, const BcdReal& b) {
    if constexpr (op == Op::Add) {
        ShRealAdd(&a, &b);
    } else if constexpr (op == Op::Sub) {
        ShRealSub(&a, &b);
    } else if constexpr (op == Op::Mul) {
        ShRealMul(&a, &b);
    } else {
        ShRealDiv(&a, &b);
    }
}

// One operation reads the current table once and calls every slot through it.
template <Op op, bool exact>
[[gnu::noinline]] int ThroughTable(const BcdOps& ops, BcdReal& a, const BcdReal& b) {
    int ca = 0, cb = 0, code = 0;
    if (SettleErrors(ops, a, b, ca, cb, code)) return code;
    BcdOutcome outcome = BcdOutcome::Compute;
    if constexpr (op == Op::Add) {
        outcome = detail::BcdAddOutcome(ca, cb);
    } else if constexpr (op == Op::Sub) {
        outcome = detail::BcdSubOutcome(ca, cb);
    } else {
        if (detail::BcdIsNonNumber(ca) || detail::BcdIsNonNumber(cb)) {
            outcome = BcdOutcome::Undefined;
        } else if (ca != kBcdClassFinite || cb != kBcdClassFinite) {
            int sa = SignOf(ops, a, ca), sb = SignOf(ops, b, cb);
            outcome = op == Op::Mul ? detail::BcdMulOutcome(ca, cb, sa, sb)
                                    : detail::BcdDivOutcome(ca, cb, sa, sb);
        }
    }
    if (outcome != BcdOutcome::Compute) [[unlikely]] {
        Apply(outcome, a);
        return 0;
    }
    BcdWork wa{}, wb{};
    ops.unpack(&a, &wa);
    ops.unpack(&b, &wb);
    if constexpr (!exact) {
        RunEntry<op, exact>(ops, &wa, &wb);
        ops.finish(&wa);
        ops.pack(&wa, &a);
    } else {
        // The exact entries run on the handheld routines; finishing and packing
        // happen afterwards on whatever back-end is current again.
        {
            BcdBackendScope handheld;
            RunEntry<op, exact>(BcdSlotTable(), &wa, &wb);
        }
        const BcdOps& after = BcdSlotTable();
        after.finish(&wa);
        after.pack(&wa, &a);
    }
    return 0;
}

// Two finite reals added or subtracted exactly with the fallback current: the
// steps of ThroughTable without the table and inline. The fallback's
// unpacking copies the first eight bytes and clears digits 16 to 23, its
// finishing does nothing and its packing keeps the first eight bytes; the
// handheld's exact entries read nothing but their operands, so that back-end
// need not be selected. A difference negates the subtrahend's word as the
// handheld routine does, on the copy.
template <Op op>
[[gnu::always_inline]] inline void FallbackExact(BcdReal& a, const BcdReal& b) {
    BcdWork wa, wb;
    std::memcpy(wa.b, a.b, 8);
    std::memset(wa.b + 8, 0, 4);
    wa.exp = a.exp;
    std::memcpy(wb.b, b.b, 8);
    std::memset(wb.b + 8, 0, 4);
    wb.exp = b.exp;
    if constexpr (op == Op::Sub) {
        if (wb.exp != 0)
            wb.exp =
                static_cast<std::uint16_t>(wb.exp >= 0x5000 ? wb.exp - 0x5000 : wb.exp + 0x5000);
    }
    ShStore(ShSum(ShLoad(wa), ShLoad(wb), true), &wa);
    std::memcpy(a.b, wa.b, 8);
    a.b[8] = a.b[9] = 0;
    a.exp = wa.exp;
}

// Two finite reals on the fallback through the doubles, where the quick step
// declined.
template <Op op>
[[gnu::noinline]] void FallbackThroughDoubles(BcdReal& a, const BcdReal& b) {
    if constexpr (op == Op::Add) {
        BcdFallbackRealAddThroughDoubles(&a, &b);
    } else if constexpr (op == Op::Sub) {
        BcdFallbackRealSubThroughDoubles(&a, &b);
    } else if constexpr (op == Op::Mul) {
        BcdFallbackRealMulThroughDoubles(&a, &b);
    } else {
        BcdFallbackRealDivThroughDoubles(&a, &b);
    }
}

template <Op op>
[[gnu::always_inline]] inline bool FallbackQuick(BcdReal& a, const BcdReal& b) {
    if constexpr (op == Op::Add) {
        return bcd_quick::Add(&a, &b, false);
    } else if constexpr (op == Op::Sub) {
        return bcd_quick::Add(&a, &b, true);
    } else if constexpr (op == Op::Mul) {
        return bcd_quick::Mul(&a, &b);
    } else {
        return bcd_quick::Div(&a, &b);
    }
}

// The back-end is tested once. On the fallback the quick step comes first: it
// declines every operand that is not finite, and two finite reals it declines
// go through the doubles, as they would through the table.
template <Op op, bool exact>
[[gnu::always_inline]] inline int Binary(BcdReal& a, const BcdReal& b) {
    const BcdOps* ops = BcdInstalledOps();
    if (ops == nullptr) [[likely]] {
        if constexpr (exact) {
            if (IsFinite(a) && IsFinite(b)) [[likely]] {
                FallbackExact<op>(a, b);
                return 0;
            }
        } else {
            if (FallbackQuick<op>(a, b)) [[likely]]
                return 0;
            if (IsFinite(a) && IsFinite(b)) {
                FallbackThroughDoubles<op>(a, b);
                return 0;
            }
        }
    } else if constexpr (!exact) {
        if (ops == &ShBackendTable && IsFinite(a) && IsFinite(b)) [[likely]] {
            Handheld<op>(a, b);
            return 0;
        }
    }
    return ThroughTable<op, exact>(BcdSlotTable(), a, b);
}

}  // namespace

int BcdAdd(BcdReal& a, const BcdReal& b) {
    return Binary<Op::Add, false>(a, b);
}
int BcdSub(BcdReal& a, const BcdReal& b) {
    return Binary<Op::Sub, false>(a, b);
}
int BcdMul(BcdReal& a, const BcdReal& b) {
    return Binary<Op::Mul, false>(a, b);
}
int BcdDiv(BcdReal& a, const BcdReal& b) {
    return Binary<Op::Div, false>(a, b);
}
int BcdAddExact(BcdReal& a, const BcdReal& b) {
    return Binary<Op::Add, true>(a, b);
}
int BcdSubExact(BcdReal& a, const BcdReal& b) {
    return Binary<Op::Sub, true>(a, b);
}

int BcdNegate(BcdReal& x) {
    switch (BcdSlotClassify(&x)) {
        case kBcdClassError:
            return BcdSlotErrorCode(&x);
        case kBcdClassFinite:
        case kBcdClassPosInf:
        case kBcdClassNegInf:
            BcdSlotNegateWord(&x.exp);
            return 0;
        default:
            BcdSetUndefined(x);
            return 0;
    }
}

int BcdAbs(BcdReal& x) {
    switch (BcdSlotClassify(&x)) {
        case kBcdClassError:
            return BcdSlotErrorCode(&x);
        case kBcdClassFinite:
            BcdSlotAbsWord(&x.exp);
            return 0;
        case kBcdClassPosInf:
        case kBcdClassNegInf:
            BcdMakePosInf(x);
            return 0;
        default:
            BcdSetUndefined(x);
            return 0;
    }
}

int BcdSignInt(BcdReal& x) {
    switch (BcdSlotClassify(&x)) {
        case kBcdClassError:
            return BcdSlotErrorCode(&x);
        case kBcdClassFinite:
            BcdSlotSignInt(&x);
            return 0;
        case kBcdClassPosInf:
            BcdFromSmallInt(1, x);
            return 0;
        case kBcdClassNegInf:
            BcdFromSmallInt(1, x);
            BcdSlotNegateWord(&x.exp);
            return 0;
        default:
            BcdSetUndefined(x);
            return 0;
    }
}

int detail::BcdSettleFinite(BcdReal& x, int infinityError) {
    switch (BcdSlotClassify(&x)) {
        case kBcdClassError:
            return BcdSlotErrorCode(&x);
        case kBcdClassFinite:
            return -1;
        case kBcdClassPosInf:
        case kBcdClassNegInf:
            return BcdMakeError(infinityError, x);
        default:
            BcdSetUndefined(x);
            return 0;
    }
}

int BcdScalePow10(BcdReal& x, std::int16_t n) {
    if (int code = detail::BcdSettleFinite(x, kBcdErrNotFinite); code >= 0) return code;
    if (BcdSlotZeroTest(&x) == kBcdYes) return 0;
    // Beyond these bounds no finite result exists; the back-end is not asked.
    if (n >= 1999) {
        if (BcdSlotSignFlags(&x) == kBcdSignNegative)
            BcdMakeNegInf(x);
        else
            BcdMakePosInf(x);
        return 0;
    }
    if (n < -1998) {
        BcdMakeZero(x);
        return 0;
    }
    return BcdSlotScaleReal(&x, n);
}

// --- conversion to integers ----------------------------------------------

namespace {

// Range check of both conversions: 0 when lo <= x <= hi, else the code.
int CheckRange(const BcdReal& x, const BcdReal& hi, const BcdReal& lo) {
    int c = BcdSlotClassify(&x);
    if (c == kBcdClassError) return BcdSlotErrorCode(&x);
    if (c != kBcdClassFinite) return kBcdErrNotFinite;
    BcdReal t = x;
    if (BcdCompare(t, hi) == kBcdGreater) return kBcdErrDomain;
    t = x;
    if (BcdCompare(t, lo) == kBcdLess) return kBcdErrDomain;
    return 0;
}

}  // namespace

int BcdToShortChecked(const BcdReal& x, std::int16_t& out) {
    if (BcdInstalledOps() == nullptr) {
        if (const int code = BcdFallbackQuickToShort(x, &out); code >= 0) return code;
    }
    BcdReal hi{}, lo{};
    BcdFromInt(32767, hi);
    BcdFromInt(-32768, lo);
    if (int code = CheckRange(x, hi, lo)) return code;
    BcdReal t = x;
    BcdIntPart(t);
    BcdSlotToShort(&t, &out);
    return 0;
}

int BcdToIntChecked(const BcdReal& x, std::int32_t& out) {
    if (BcdInstalledOps() == nullptr) {
        if (const int code = BcdFallbackQuickToInt(x, &out); code >= 0) return code;
    }
    BcdReal hi{}, lo{};
    BcdFromInt(2147483647, hi);
    BcdFromInt(-2147483647 - 1, lo);
    if (int code = CheckRange(x, hi, lo)) return code;
    BcdReal t = x;
    BcdIntPart(t);
    BcdSlotToInt(&t, &out);
    return 0;
}

}  // namespace tl
