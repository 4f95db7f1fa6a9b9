// Bond price, accrued interest and total cost between coupon dates, and the
// yield to redemption from a price. A bond is given by settlement and
// redemption dates (the coupon schedule follows from them) or by a number of
// coupon periods; coupons come once or twice a year; days count on the actual
// or the 30/360 calendar.
#pragma once

#include <cstdint>

#include "apps/financial/engine/fin_simple.h"
#include "numbers/bcd_types.h"

namespace tl {

inline constexpr int kFinBondAnnual = 0;
inline constexpr int kFinBondSemiannual = 1;
inline constexpr int kFinBondByDate = 0;
inline constexpr int kFinBondByTerm = 1;

struct FinBondDays {
    std::int32_t accrued = 0;  // A: previous coupon to settlement
    std::int32_t toNext = 0;   // DSC: settlement to the next coupon
    std::int32_t period = 0;   // E: days of the coupon period
    std::int32_t coupons = 0;  // N: coupon payments remaining
    std::int32_t total = 0;    // settlement to redemption
};

// For month 1-12 the month six months away and that month's last day.
void FinSemiannualPartner(int month, int& partnerMonth, int& lastDay);
// The last coupon date strictly before settlement on the 30/360 calendar.
FinDate FinPrevCoupon360(const FinDate& settle, const FinDate& redeem, int frequency);
// 0, 1 (break) or 15 (a year outside 1902-2097).
int FinBondSchedule(FinBondDays& out, const FinDate& settle, const FinDate& redeem, int daysSetting,
                    int frequency);
// The Newton start for the yield in percent.
void FinBondYieldGuess(BcdReal& out, const BcdReal& rdv, const BcdReal& prc, const BcdReal& coupon,
                       std::int32_t n, const BcdReal& dscOverE, int frequency);
// d/dz of 1 + z^-1 + ... + z^-(n-1).
void FinBondAnnuitySlope(BcdReal& out, const BcdReal& z, std::int32_t n);

// Status 0, 1, 15, 16 or 43; the outputs start as error 27 and hold the
// status's error value on failure.
int FinCalcBondPrice(BcdReal& price, BcdReal& accrued, BcdReal& total, const BcdReal& rdv,
                     const BcdReal& rate, const BcdReal& yld, const BcdReal& n,
                     const FinDate& settle, const FinDate& redeem, int frequency, int interval,
                     int daysSetting);
int FinCalcBondYield(BcdReal& result, const BcdReal& rdv, const BcdReal& rate, const BcdReal& prc,
                     const BcdReal& n, const FinDate& settle, const FinDate& redeem, int frequency,
                     int interval, int daysSetting);

}  // namespace tl
