#include "numbers/bcd_work.h"

#include <cstring>

#include "numbers/bcd_outcome.h"
#include "numbers/bcd_real.h"
#include "numbers/bcd_slots.h"
#include "numbers/sh_arith.h"

namespace tl {

using detail::BcdOutcome;

int BcdWorkFromSmallInt(int n, BcdWork& out) {
    auto u = static_cast<std::uint16_t>(n);
    if (u > 10) return kBcdErrDomain;
    std::memset(&out, 0, sizeof out);
    if (u == 10) {
        out.b[0] = 1;
        out.exp = BcdEncodeExpWord(false, 1);
    } else if (u != 0) {
        out.b[0] = static_cast<std::uint8_t>(u);
        out.exp = BcdEncodeExpWord(false, 0);
    }
    return 0;
}

void BcdWorkMakePosInf(BcdWork& out) {
    out.b[0] = kBcdKindInfinity << 4;
    out.exp = kBcdExpPosInf;
}

void BcdWorkMakeNegInf(BcdWork& out) {
    out.b[0] = kBcdKindInfinity << 4;
    out.exp = kBcdExpNegInf;
}

int BcdWorkMakeError(int code, BcdWork& out) {
    out.b[0] = kBcdKindError << 4;
    out.exp = static_cast<std::uint16_t>((out.exp & 0xFF00) | (code & 0xFF));
    return code;
}

namespace {

using WorkSlot = void (*)(BcdWork*, const BcdWork*);

// The handheld's subtraction negates its second operand: it gets a copy.
void SubtractSlot(BcdWork* a, const BcdWork* b) {
    BcdWork operand = *b;
    BcdSlotSub(a, &operand);
}
enum class Op { Add, Sub, Mul, Div };

int SignOf(const BcdWork& w, int cls) {
    if (cls == kBcdClassPosInf) return 1;
    if (cls == kBcdClassNegInf) return -1;
    if (cls != kBcdClassFinite) return 0;
    return detail::BcdSignOfFlags(BcdSlotWorkSignFlags(&w));
}

bool IsFinite(const BcdWork& w) {
    return (w.b[0] >> 4) == kBcdKindFinite;
}

// Two finite work values on back-end 1's own table: its entries directly.
void Handheld(BcdWork& a, const BcdWork& b, Op op) {
    switch (op) {
        case Op::Add:
            return ShAdd(&a, &b);
        case Op::Sub: {
            BcdWork operand = b;
            return ShSub(&a, &operand);
        }
        case Op::Mul:
            return ShMul(&a, &b);
        case Op::Div:
            return ShDiv(&a, &b);
    }
}

int Binary(BcdWork& a, const BcdWork& b, Op op, WorkSlot slot) {
    if (BcdInstalledOps() == &ShBackendTable && IsFinite(a) && IsFinite(b)) [[likely]] {
        Handheld(a, b, op);
        return 0;
    }
    int ca = BcdSlotWorkClassify(&a);
    if (ca == kBcdClassError) return BcdSlotWorkErrorCode(&a);
    int cb = BcdSlotWorkClassify(&b);
    if (cb == kBcdClassError) {
        int code = BcdSlotWorkErrorCode(&b);
        std::memmove(&a, &b, sizeof a);
        return code;
    }
    BcdOutcome outcome = BcdOutcome::Compute;
    bool signs = (op == Op::Mul || op == Op::Div) && !detail::BcdIsNonNumber(ca) &&
                 !detail::BcdIsNonNumber(cb) && (ca != kBcdClassFinite || cb != kBcdClassFinite);
    int sa = signs ? SignOf(a, ca) : 0, sb = signs ? SignOf(b, cb) : 0;
    switch (op) {
        case Op::Add:
            outcome = detail::BcdAddOutcome(ca, cb);
            break;
        case Op::Sub:
            outcome = detail::BcdSubOutcome(ca, cb);
            break;
        case Op::Mul:
            outcome = detail::BcdMulOutcome(ca, cb, sa, sb);
            break;
        case Op::Div:
            outcome = detail::BcdDivOutcome(ca, cb, sa, sb);
            break;
    }
    switch (outcome) {
        case BcdOutcome::Compute:
            slot(&a, &b);
            break;
        case BcdOutcome::PosInf:
            BcdWorkMakePosInf(a);
            break;
        case BcdOutcome::NegInf:
            BcdWorkMakeNegInf(a);
            break;
        case BcdOutcome::Zero:
            BcdWorkFromSmallInt(0, a);
            break;
        case BcdOutcome::Undefined:
            BcdSetUndefined(a);
            break;
    }
    return 0;
}

}  // namespace

int BcdWorkAdd(BcdWork& a, const BcdWork& b) {
    return Binary(a, b, Op::Add, BcdSlotAdd);
}
int BcdWorkSub(BcdWork& a, const BcdWork& b) {
    return Binary(a, b, Op::Sub, SubtractSlot);
}
int BcdWorkMul(BcdWork& a, const BcdWork& b) {
    return Binary(a, b, Op::Mul, BcdSlotMul);
}
int BcdWorkDiv(BcdWork& a, const BcdWork& b) {
    return Binary(a, b, Op::Div, BcdSlotDiv);
}

int BcdWorkSqrt(BcdWork& w) {
    switch (BcdSlotWorkClassify(&w)) {
        case kBcdClassError:
            return BcdSlotWorkErrorCode(&w);
        case kBcdClassPosInf:
            return 0;
        case kBcdClassNegInf:
            return BcdWorkMakeError(kBcdErrNonReal, w);
        case kBcdClassFinite:
            if (BcdSlotWorkSignFlags(&w) == kBcdSignNegative)
                return BcdWorkMakeError(kBcdErrNonReal, w);
            BcdSlotSqrt(&w);
            return 0;
        default:
            BcdSetUndefined(w);
            return 0;
    }
}

int BcdWorkSquare(BcdWork& w) {
    BcdWork copy = w;
    return BcdWorkMul(w, copy);
}

int detail::BcdSettleFinite(BcdWork& w, int infinityError) {
    switch (BcdSlotWorkClassify(&w)) {
        case kBcdClassError:
            return BcdSlotWorkErrorCode(&w);
        case kBcdClassFinite:
            return -1;
        case kBcdClassPosInf:
        case kBcdClassNegInf:
            return BcdWorkMakeError(infinityError, w);
        default:
            BcdSetUndefined(w);
            return 0;
    }
}

int BcdWorkScalePow10(BcdWork& w, std::int16_t n) {
    if (int code = detail::BcdSettleFinite(w, kBcdErrNotFinite); code >= 0) return code;
    int flags = BcdSlotWorkSignFlags(&w);
    if (flags == kBcdSignZero) return 0;
    if (n >= 1999) {
        if (flags == kBcdSignNegative)
            BcdWorkMakeNegInf(w);
        else
            BcdWorkMakePosInf(w);
        return 0;
    }
    if (n < -1998) {
        BcdWorkFromSmallInt(0, w);
        return 0;
    }
    return BcdSlotScaleWork(&w, n);
}

}  // namespace tl
