#include "apps/financial/engine/fin_simple.h"

#include "apps/financial/engine/fin_num.h"
#include "apps/financial/engine/fin_number.h"
#include "numbers/bcd_backend.h"

namespace tl {

using namespace fin;

namespace {

Num DaysInYear(int setting) {
    Num y;
    FinDaysInYear(y.Real(), setting);
    return y;
}

// Days before month m (1-based) of a year; February has 29 days in leap years.
std::int32_t DaysBeforeMonth(std::int32_t m, bool leap) {
    std::int32_t total = 0;
    for (int k = 1; k < m; ++k) {
        std::int32_t len = 0;
        FinMonthLength(k, len);
        total += len + ((k == 2 && leap) ? 1 : 0);
    }
    return total;
}

// The integer part of k x 365.25 through the hundredths count.
std::int32_t YearDays(std::int32_t k) {
    return k * 36525 / 100;
}

}  // namespace

void FinCalcSimpleInterest(BcdReal& result, const BcdReal& days, const BcdReal& rate,
                           const BcdReal& pv, int daysSetting) {
    result = (-(Of(days) / DaysInYear(daysSetting)) * (Of(rate) / Int(100)) * Of(pv)).Real();
}

void FinCalcSimpleFutureValue(BcdReal& result, const BcdReal& days, const BcdReal& rate,
                              const BcdReal& pv, int daysSetting) {
    BcdReal si{};
    FinCalcSimpleInterest(si, days, rate, pv, daysSetting);
    result = (Of(si) - Of(pv)).Real();
}

void FinCalcEffectiveRate(BcdReal& result, const BcdReal& apr, const BcdReal& n) {
    BcdBackendScope exact;
    const Num x = Of(apr) / (Int(100) * Of(n));
    result = (GrowthMinus1(x, Of(n)) * Int(100)).Real();
}

void FinCalcNominalRate(BcdReal& result, const BcdReal& eff, const BcdReal& n) {
    BcdBackendScope exact;
    const Num x = Of(eff) / Int(100);
    result = (GrowthMinus1(x, Int(1) / Of(n)) * Int(100) * Of(n)).Real();
}

void FinCalcCost(BcdReal& result, const BcdReal& margin, const BcdReal& sell) {
    Num share;
    {
        BcdBackendScope exact;
        share = Int(1) - Of(margin) / Int(100);
    }
    result = (Of(sell) * share).Real();
}

void FinCalcSell(BcdReal& result, const BcdReal& cost, const BcdReal& margin) {
    BcdBackendScope exact;
    result = (Of(cost) / (Int(1) - Of(margin) / Int(100))).Real();
}

void FinCalcMargin(BcdReal& result, const BcdReal& cost, const BcdReal& sell) {
    Num share;
    {
        BcdBackendScope exact;
        share = Int(1) - Of(cost) / Of(sell);
    }
    result = (share * Int(100)).Real();
}

void FinMonthLength(int month, std::int32_t& out) {
    switch (month) {
        case 4:
        case 6:
        case 9:
        case 11:
            out = 30;
            break;
        case 2:
            out = 28;
            break;
        default:
            out = 31;
    }
}

bool FinIsEndOfFebruary(std::int32_t y, std::int32_t m, std::int32_t d) {
    if (m != 2) return false;
    return d >= (y % 4 == 0 ? 29 : 28);
}

void FinDaySerial(std::int32_t y, std::int32_t m, std::int32_t d, std::int32_t& out, int calendar) {
    if (calendar == kFinCalendar360) {
        out = (y > 1901 ? (y - 1901) * 360 : 0) + (m > 1 ? (m - 1) * 30 : 0) + d;
        return;
    }
    out = YearDays(y - 1901) + DaysBeforeMonth(m, y % 4 == 0) + d;
}

void FinDateFromSerial(std::int32_t& y, std::int32_t& m, std::int32_t& d, std::int32_t serial,
                       int calendar) {
    if (calendar == kFinCalendar360) {
        if (serial <= 0) {
            y = 1900;
            m = 12;
            d = 30;
            return;
        }
        y = 1901 + (serial - 1) / 360;
        const std::int32_t rest = (serial - 1) % 360;
        m = rest / 30 + 1;
        d = rest % 30 + 1;
        return;
    }
    // The most whole years k whose days lie before the serial.
    std::int32_t k = serial > 0 ? (serial - 1) * 100 / 36525 : 0;
    while (k > 0 && YearDays(k) >= serial) --k;
    while (YearDays(k + 1) < serial) ++k;
    y = 1901 + k;
    std::int32_t rest = serial - YearDays(k);
    const bool leap = y % 4 == 0;
    m = 1;
    for (;;) {
        std::int32_t len = 0;
        FinMonthLength(m, len);
        if (m == 2 && leap) ++len;
        if (rest <= len || m == 12) break;
        rest -= len;
        ++m;
    }
    d = rest;
}

std::int32_t FinDayCountDays(FinDate a, FinDate b, int daysSetting) {
    std::int32_t s1 = 0;
    std::int32_t s2 = 0;
    if (daysSetting != kFinCalendar360) {
        FinDaySerial(a.y, a.m, a.d, s1, kFinCalendarActual);
        FinDaySerial(b.y, b.m, b.d, s2, kFinCalendarActual);
        return s2 - s1;
    }
    const bool firstIsFebEnd = FinIsEndOfFebruary(a.y, a.m, a.d);
    if (firstIsFebEnd && FinIsEndOfFebruary(b.y, b.m, b.d)) b.d = 30;
    if (firstIsFebEnd) a.d = 30;
    if (b.d == 31 && (a.d == 30 || a.d == 31)) b.d = 30;
    if (a.d == 31) a.d = 30;
    FinDaySerial(a.y, a.m, a.d, s1, kFinCalendar360);
    FinDaySerial(b.y, b.m, b.d, s2, kFinCalendar360);
    return s2 - s1;
}

void FinCalcDayCount(BcdReal& result, std::int32_t y1, std::int32_t m1, std::int32_t d1,
                     std::int32_t y2, std::int32_t m2, std::int32_t d2, int daysSetting) {
    FinFromInt(FinDayCountDays({y1, m1, d1}, {y2, m2, d2}, daysSetting), result);
}

int FinCalcDateShift(int code, int daysSetting, FinDate& date1, FinDate& date2,
                     const BcdReal& days) {
    if (daysSetting == kFinCalendar360) return kFinRange;
    const FinDate& from = code == 'r' ? date1 : date2;
    std::int32_t base = 0;
    FinDaySerial(from.y, from.m, from.d, base, kFinCalendarActual);
    const Num sum = code == 'r' ? Int(base) + Of(days) : Int(base) - Of(days);
    Num frac = sum;
    FinFracPart(frac.Real());
    if (!IsFinite(sum) || !IsZero(frac)) return kFinRange;
    std::int32_t serial = 0;
    if (FinToInt(sum.Real(), serial) != 0 || serial < 1 || serial > kFinLastActualDay) return kFinRange;
    FinDate& to = code == 'r' ? date2 : date1;
    FinDateFromSerial(to.y, to.m, to.d, serial, kFinCalendarActual);
    return kFinOk;
}

}  // namespace tl
