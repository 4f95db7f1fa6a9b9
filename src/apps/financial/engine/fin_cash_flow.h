// Periodic cash flows (NPV, IRR, discounted payback, NFV) and the loan
// schedule (balance, interest and principal of a payment and their sums),
// both on the working record and Newton step of the compound-interest solver.
#pragma once

#include <cstdint>

#include "numbers/bcd_types.h"

namespace tl {

enum FinCashFlowCode : int {
    kFinCashNpv = 49,
    kFinCashIrr = 50,
    kFinCashPbp = 51,
    kFinCashNfv = 52,
};

enum FinAmortizationCode : int {
    kFinAmortBal = 65,
    kFinAmortInt = 66,
    kFinAmortPrn = 67,
    kFinAmortSumInt = 68,
    kFinAmortSumPrn = 69,
};

// Flows past this many are not looked at.
inline constexpr int kFinMaxCashFlows = 80;

// flows[0] is due at time 0, each next one period later. Returns 0 with the
// answer (IRR in percent per period) or the error status with that error
// value in result: 9 no flows, 16 rate at or below -100 or (IRR) no flow
// differing in sign from the first, 27 no payback or no rate, 1 break.
int FinCalcCashFlow(int code, BcdReal& result, const BcdReal& rate, int count, const BcdReal* flows);

// BAL after payment PM2; INT and PRN of payment PM1; SumINT and SumPRN over
// payments PM1..PM2. Returns 0 with the answer or the error status (16, 43, 1)
// with that error value in result.
int FinCalcAmortization(int code, BcdReal& result, const BcdReal& pm1, const BcdReal& pm2,
                        const BcdReal& py, const BcdReal& cy, int paymentDate, const BcdReal& rate,
                        const BcdReal& pv, const BcdReal& pmt);

// 43 when value has a fractional part, 16 outside 1..9999, else 0 with out the
// integer.
int FinCheckPeriodCount(const BcdReal& value, std::int32_t& out);

}  // namespace tl
