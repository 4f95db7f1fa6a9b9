// The number helpers every financial calculation works through: forwards to
// the number engine acting in place on the first operand, three-way compares
// with fixed answers, error values made from solver statuses, (1 + x)^n
// through logarithms, integer range checks and the break poll.
#pragma once

#include <cstdint>
#include <vector>

#include "numbers/bcd_elementary.h"
#include "numbers/bcd_real.h"
#include "numbers/bcd_rounding.h"
#include "numbers/bcd_types.h"

namespace tl {

// Statuses the calculations return (the result then holds that error value).
enum FinStatus : int {
    kFinOk = 0,
    kFinBreak = 1,
    kFinDimension = 9,
    kFinRange = 15,  // an internal "out of range / failed" answer
    kFinDomain = 16,
    kFinCantSolve = 27,
    kFinWrongType = 43,
};

// --- forwards ------------------------------------------------------------

inline void FinCopy(BcdReal& to, const BcdReal& from) {
    BcdCopy(from, to);
}
inline int FinAdd(BcdReal& a, const BcdReal& b) {
    return BcdAdd(a, b);
}
inline int FinSub(BcdReal& a, const BcdReal& b) {
    return BcdSub(a, b);
}
inline int FinMul(BcdReal& a, const BcdReal& b) {
    return BcdMul(a, b);
}
inline int FinDiv(BcdReal& a, const BcdReal& b) {
    return BcdDiv(a, b);
}
inline int FinNegate(BcdReal& x) {
    return BcdNegate(x);
}
inline int FinAbs(BcdReal& x) {
    return BcdAbs(x);
}
inline int FinIntPart(BcdReal& x) {
    return BcdIntPart(x);
}
inline int FinFracPart(BcdReal& x) {
    return BcdFracPart(x);
}
inline int FinLog10(BcdReal& x) {
    return BcdLog10(x);
}
inline int FinLog10p1(BcdReal& x) {
    return BcdLog10p1(x);
}
inline int FinPow10(BcdReal& x) {
    return BcdPow10(x);
}
inline int FinPow10Minus1(BcdReal& x) {
    return BcdPow10Minus1(x);
}
inline int FinPower(BcdReal& a, const BcdReal& b) {
    return BcdPower(a, b);
}
inline int FinScalePow10(BcdReal& x, std::int16_t n) {
    return BcdScalePow10(x, n);
}
inline int FinSmallInt(int n, BcdReal& out) {
    return BcdFromSmallInt(n, out);
}
inline int FinClassify(const BcdReal& x) {
    return BcdClassify(x);
}
inline int FinErrorCode(const BcdReal& x) {
    return BcdGetErrorCode(x);
}
inline int FinCheck(BcdReal& x) {
    return BcdCheck(x);
}
inline void FinFromInt(std::int32_t n, BcdReal& out) {
    BcdFromInt(n, out);
}
inline int FinToInt(const BcdReal& x, std::int32_t& out) {
    return BcdToIntChecked(x, out);
}

// --- own rules -----------------------------------------------------------

// 1 equal, 2 a < b, 4 otherwise (greater or not comparable).
int FinCompare(const BcdReal& a, const BcdReal& b);
// 0 equal, -1 a < b, 1 otherwise.
int FinCompareSign(const BcdReal& a, const BcdReal& b);
// 1 zero, 2 negative, 4 positive (infinities included), 240 not a number.
int FinSign(const BcdReal& x);
inline constexpr int kFinSignZero = 1;
inline constexpr int kFinSignNegative = 2;
inline constexpr int kFinSignPositive = 4;
inline constexpr int kFinSignNone = 240;

// x becomes an error value; returns its code: request 1 gives 1 (break), 15
// gives 27 ("Can't Solve!"), 16 gives 8, anything else 4.
int FinMakeError(BcdReal& x, int request);

// out = (1 + x)^n as 10^(n log10(1 + x)), checked; returns the check's code.
int FinGrowth(const BcdReal& x, const BcdReal& n, BcdReal& out);
// out = (1 + x)^n - 1 by the same logarithm, without the cancellation of the
// subtraction (small rates keep their digits).
int FinGrowthMinus1(const BcdReal& x, const BcdReal& n, BcdReal& out);
// b = 1 / b, then a = a^b.
int FinRoot(BcdReal& a, BcdReal& b);

// Constants built from their digits.
void FinMinusHundred(BcdReal& x);
void FinTwelve(BcdReal& x);
void FinDaysInYear(BcdReal& x, int basis);  // 360 for basis 1, else 365
// 10^n for |n| < 1000.
void FinPowerOfTen(BcdReal& x, int n);

// 15 when x < -32768 or x > 32767 (or not comparable), else 0.
int FinCheckInt16Range(const BcdReal& x);
// 15 when the 16-bit check fails or the integer value lies outside lo..hi;
// out is the integer value (truncated) whenever it could be made.
int FinCheckIntRange(const BcdReal& x, std::int32_t lo, std::int32_t hi, std::int32_t& out);

// --- break poll ----------------------------------------------------------

// Asked after every step of the long loops; true asks for a break.
using FinBreakPoll = bool (*)();

// Distributions (kind 98) and inverses (kind 99) of finCalc, answered by the
// statistics engine: values in slot order, the inverse normal's tail; returns
// a status with the results in out.
using FinDistributionHook = int (*)(int kind, int sub, const std::vector<BcdReal>& values,
                                    std::int32_t tail, std::vector<BcdReal>& out);

// The stored financial settings by position (0-8), kept by the OS layer above
// the engine: a reader answers the setting (-1 outside 0-8), a writer stores one.
using FinSettingReader = int (*)(int position);
using FinSettingWriter = int (*)(int position, int value);

struct FinEngineState {
    FinBreakPoll breakPoll = nullptr;            // null: no break is ever asked for
    FinDistributionHook distribution = nullptr;  // null: those calls stay unevaluated
    // The application fills both; null: finCalc and getFinVal stay unevaluated.
    FinSettingReader readSetting = nullptr;
    FinSettingWriter writeSetting = nullptr;
};
FinEngineState& FinState();
void FinResetEngineState();

void FinSetBreakPoll(FinBreakPoll poll);
bool FinBreakRequested();

}  // namespace tl
