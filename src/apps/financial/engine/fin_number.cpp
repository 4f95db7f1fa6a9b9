#include "apps/financial/engine/fin_number.h"

namespace tl {

namespace {

FinEngineState g_finState;

// The exponent word of sign x 10^e as four BCD digits.
std::uint16_t ExpWord(bool negative, int e) {
    return BcdEncodeExpWord(negative, e);
}

void Digits(BcdReal& x, std::uint8_t b0, std::uint8_t b1, std::uint16_t word) {
    x = BcdReal{};
    x.b[0] = b0;
    x.b[1] = b1;
    x.exp = word;
}

}  // namespace

int FinCompare(const BcdReal& a, const BcdReal& b) {
    BcdReal t;
    BcdCopy(a, t);
    const int r = BcdCompare(t, b);
    if (r == kBcdEqual) return 1;
    if (r == kBcdLess) return 2;
    return 4;
}

int FinCompareSign(const BcdReal& a, const BcdReal& b) {
    switch (FinCompare(a, b)) {
        case 1:
            return 0;
        case 2:
            return -1;
        default:
            return 1;
    }
}

int FinSign(const BcdReal& x) {
    switch (BcdClassify(x)) {
        case kBcdClassPosInf:
            return kFinSignPositive;
        case kBcdClassNegInf:
            return kFinSignNegative;
        case kBcdClassFinite: {
            BcdReal t;
            BcdCopy(x, t);
            const int r = BcdSignFlags(t);
            return r == kBcdSignZero || r == kBcdSignNegative || r == kBcdSignPositive ? r
                                                                                       : kFinSignNone;
        }
        default:
            return kFinSignNone;
    }
}

int FinMakeError(BcdReal& x, int request) {
    int code = 4;
    if (request == kFinBreak)
        code = kFinBreak;
    else if (request == kFinRange)
        code = kFinCantSolve;
    else if (request == kFinDomain)
        code = kBcdErrNotFinite;
    return BcdMakeError(code, x);
}

int FinGrowth(const BcdReal& x, const BcdReal& n, BcdReal& out) {
    BcdReal t;
    BcdCopy(x, t);
    BcdLog10p1(t);
    BcdMul(t, n);
    BcdPow10(t);
    BcdCopy(t, out);
    return BcdCheck(out);
}

int FinGrowthMinus1(const BcdReal& x, const BcdReal& n, BcdReal& out) {
    BcdReal t;
    BcdCopy(x, t);
    BcdLog10p1(t);
    BcdMul(t, n);
    BcdPow10Minus1(t);
    BcdCopy(t, out);
    return BcdCheck(out);
}

int FinRoot(BcdReal& a, BcdReal& b) {
    BcdReciprocal(b);
    return BcdPower(a, b);
}

void FinMinusHundred(BcdReal& x) {
    Digits(x, 0x01, 0x00, ExpWord(true, 2));
}

void FinTwelve(BcdReal& x) {
    Digits(x, 0x01, 0x20, ExpWord(false, 1));
}

void FinDaysInYear(BcdReal& x, int basis) {
    Digits(x, 0x03, basis == 1 ? 0x60 : 0x65, ExpWord(false, 2));
}

void FinPowerOfTen(BcdReal& x, int n) {
    Digits(x, 0x01, 0x00, ExpWord(false, n));
}

int FinCheckInt16Range(const BcdReal& x) {
    BcdReal lo;
    BcdReal hi;
    BcdFromInt(-32768, lo);
    BcdFromInt(32767, hi);
    if (FinCompare(x, lo) == 2 || FinCompare(x, hi) == 4) return kFinRange;
    return 0;
}

int FinCheckIntRange(const BcdReal& x, std::int32_t lo, std::int32_t hi, std::int32_t& out) {
    if (FinCheckInt16Range(x) != 0) return kFinRange;
    if (BcdToIntChecked(x, out) != 0) return kFinRange;
    return out >= lo && out <= hi ? 0 : kFinRange;
}

FinEngineState& FinState() {
    return g_finState;
}

void FinResetEngineState() {
    g_finState = FinEngineState{};
}

void FinSetBreakPoll(FinBreakPoll poll) {
    g_finState.breakPoll = poll;
}

bool FinBreakRequested() {
    return g_finState.breakPoll != nullptr && g_finState.breakPoll();
}

}  // namespace tl
