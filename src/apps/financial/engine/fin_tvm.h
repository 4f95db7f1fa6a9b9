// The compound-interest (time value of money) balance and its solver: any one
// of n, I%, PV, PMT and FV from the others, with P/Y payments and C/Y
// compoundings a year, payments at the end or the beginning of each period and
// an odd-period rule for a fractional n. Money received is positive, money
// paid negative. The working record and the Newton step serve the cash-flow
// and amortization calculations too.
#pragma once

#include <cstdint>

#include "numbers/bcd_types.h"

namespace tl {

enum FinTvmCode : int {
    kFinTvmN = 33,
    kFinTvmRate = 34,
    kFinTvmPv = 35,
    kFinTvmPmt = 36,
    kFinTvmFv = 37,
    kFinTvmBalance = 38,
};

// Form flags of FinTvmWork: 0 means the zero-rate formulas apply.
inline constexpr std::uint32_t kFinFormRate = 0x10;
// The balance multiplied through by (1 + i)^m: used when n and i differ in sign.
inline constexpr std::uint32_t kFinFormMultiplied = 0x40;

// Odd-period rules (the stored setting).
inline constexpr int kFinOddCompound = 0;
inline constexpr int kFinOddSimple = 1;
inline constexpr int kFinOddOff = 2;

// Newton steps taken before a rate iteration gives up.
inline constexpr int kFinNewtonStepLimit = 256;

// Powers of (1 + i) at one rate, so that a balance and its slope cost one set
// of logarithms per rate: e0 = +-m with (1 + i)^e0 - 1, (1 + i)^e0 and
// (1 + i)^(e0 - 1); for compound odd periods e1 = f with (1 + i)^e1 and
// (1 + i)^(e1 - 1).
struct FinTvmGrowthCache {
    bool filled = false;
    BcdReal rate{};
    BcdReal e0{};
    BcdReal e1{};
    BcdReal g0{};
    BcdReal p0{};
    BcdReal p0Down{};
    BcdReal p1{};
    BcdReal p1Down{};
};

struct FinTvmWork {
    BcdReal scratch{};  // C/Y / P/Y while preparing; the candidate rate in a step
    BcdReal n{};
    BcdReal i{};  // periodic rate, a fraction
    BcdReal pv{};
    BcdReal pmt{};
    BcdReal fv{};
    BcdReal balance{};
    BcdReal slope{};
    BcdReal bestResidual{};
    BcdReal bestRate{};
    int code = 0;
    std::int32_t startPeriod = 0;
    std::int32_t endPeriod = 0;
    std::int32_t periodCounter = 0;
    int paymentSign = 1;
    std::uint32_t formFlags = 0;
    int steps = 0;
    // The balance's terms: payments at the beginning (S), the odd-period rule.
    int paymentDate = 0;
    int oddPeriod = kFinOddOff;
    FinTvmGrowthCache cache;
};

// Copies the values and converts I% to the periodic rate: I% / 100, or
// (1 + I% / (100 C/Y))^(C/Y / P/Y) - 1 when P/Y and C/Y are not both 1.
void FinTvmPrepare(FinTvmWork& work, const BcdReal& n, const BcdReal& rate, const BcdReal& pv,
                   const BcdReal& pmt, const BcdReal& fv, const BcdReal& py, const BcdReal& cy);

// One step of the rate iteration on work.balance and work.slope at work.i:
// 0 converged (result = the rate in percent per period, work.i the rate),
// 1 continue (work.i moved), 15 failed (result error 27).
int FinNewtonStep(FinTvmWork& work, BcdReal& result);

// Solves for the quantity of `code` (33 n, 34 I%, 35 PV, 36 PMT, 37 FV, 38 the
// balance at the given values) on the handheld arithmetic. Returns 0 with the
// answer (possibly error 27, "Can't Solve!") or 16 / 43 with that error value.
int FinCalcTvm(int code, BcdReal& result, const BcdReal& n, const BcdReal& rate, const BcdReal& pv,
               const BcdReal& pmt, const BcdReal& fv, const BcdReal& py, const BcdReal& cy,
               int paymentDate, int oddPeriod);

}  // namespace tl
