// The closed-form calculations: simple interest, nominal and effective rates,
// cost, selling price and margin, and day counts on the actual and the 30/360
// calendar. Dates are (year, month, day); day numbers count from 1901-01-01
// (day 1) with every fourth year a leap year, up to 2099-12-31 (day 72684).
#pragma once

#include <cstdint>

#include "numbers/bcd_types.h"

namespace tl {

inline constexpr int kFinCalendarActual = 0;
inline constexpr int kFinCalendar360 = 1;
inline constexpr std::int32_t kFinLastActualDay = 72684;

struct FinDate {
    std::int32_t y = 0;
    std::int32_t m = 0;
    std::int32_t d = 0;
};

// SI = -(days / Y) x (I% / 100) x pv with Y = 360 for setting 1, else 365.
void FinCalcSimpleInterest(BcdReal& result, const BcdReal& days, const BcdReal& rate,
                           const BcdReal& pv, int daysSetting);
// SFV = SI - pv.
void FinCalcSimpleFutureValue(BcdReal& result, const BcdReal& days, const BcdReal& rate,
                              const BcdReal& pv, int daysSetting);
// Rates in percent; n compoundings a year.
void FinCalcEffectiveRate(BcdReal& result, const BcdReal& apr, const BcdReal& n);
void FinCalcNominalRate(BcdReal& result, const BcdReal& eff, const BcdReal& n);
void FinCalcCost(BcdReal& result, const BcdReal& margin, const BcdReal& sell);
void FinCalcSell(BcdReal& result, const BcdReal& cost, const BcdReal& margin);
void FinCalcMargin(BcdReal& result, const BcdReal& cost, const BcdReal& sell);

// 30 for April, June, September, November; 28 for February; 31 otherwise.
void FinMonthLength(int month, std::int32_t& out);
// The last day of February (the 29th in years divisible by 4, else the 28th) or later.
bool FinIsEndOfFebruary(std::int32_t y, std::int32_t m, std::int32_t d);
void FinDaySerial(std::int32_t y, std::int32_t m, std::int32_t d, std::int32_t& out, int calendar);
void FinDateFromSerial(std::int32_t& y, std::int32_t& m, std::int32_t& d, std::int32_t serial,
                       int calendar);
// Days from date 1 to date 2 as an integer (negative when date 2 is earlier).
std::int32_t FinDayCountDays(FinDate d1, FinDate d2, int daysSetting);
void FinCalcDayCount(BcdReal& result, std::int32_t y1, std::int32_t m1, std::int32_t d1,
                     std::int32_t y2, std::int32_t m2, std::int32_t d2, int daysSetting);
// code 'r': date2 = date1 + days; 's': date1 = date2 - days. 15 (dates
// unchanged) on the 30/360 calendar, for fractional days or outside 1901-2099.
int FinCalcDateShift(int code, int daysSetting, FinDate& date1, FinDate& date2,
                     const BcdReal& days);

}  // namespace tl
