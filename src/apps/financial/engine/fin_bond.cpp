#include "apps/financial/engine/fin_bond.h"

#include <tuple>

#include "apps/financial/engine/fin_num.h"
#include "apps/financial/engine/fin_number.h"
#include "numbers/bcd_backend.h"

namespace tl {

using namespace fin;

namespace {

constexpr int kYieldStepLimit = 1024;

bool Before(const FinDate& a, const FinDate& b) {
    return std::tie(a.y, a.m, a.d) < std::tie(b.y, b.m, b.d);
}

bool IsLeap(std::int32_t y) {
    return y % 4 == 0;
}

std::int32_t LastDay(std::int32_t y, std::int32_t m) {
    std::int32_t len = 0;
    FinMonthLength(m, len);
    return m == 2 && IsLeap(y) ? 29 : len;
}

std::int32_t Serial(const FinDate& d) {
    std::int32_t s = 0;
    FinDaySerial(d.y, d.m, d.d, s, kFinCalendarActual);
    return s;
}

// One coupon period back on the actual calendar.
FinDate StepBack(const FinDate& at, const FinDate& redeem, bool endOfMonth, int frequency) {
    FinDate out = at;
    if (frequency == kFinBondAnnual) {
        out.y = at.y - 1;
        if (at.m == 2 && (endOfMonth || at.d == 29)) out.d = endOfMonth && IsLeap(out.y) ? 29 : 28;
        return out;
    }
    if (endOfMonth) {
        int month = 0;
        int last = 0;
        FinSemiannualPartner(at.m, month, last);
        out.y = at.m < 7 ? at.y - 1 : at.y;
        out.m = month;
        out.d = month == 2 ? LastDay(out.y, 2) : last;
        return out;
    }
    if (at.m == 8) {
        out.m = 2;
        if (at.d >= 29) out.d = IsLeap(out.y) ? 29 : 28;
    } else if (at.m == 2) {
        out.y = at.y - 1;
        out.m = 8;
        if (out.d < redeem.d) out.d = redeem.d;
    } else if (at.m < 7) {
        out.y = at.y - 1;
        out.m = at.m + 6;
    } else {
        out.m = at.m - 6;
    }
    return out;
}

bool OnCouponDay(const FinDate& settle, const FinDate& redeem, int frequency) {
    if (settle.d != redeem.d) return false;
    const int diff = settle.m - redeem.m;
    return frequency == kFinBondAnnual ? diff == 0 : diff % 6 == 0;
}

bool YearOk(std::int32_t y) {
    return y >= 1902 && y <= 2097;
}

// z^e with z = 1 + x.
Num Pow(const Num& x, const Num& e) {
    return Growth(x, e);
}

// Sum of z^-k for k = 0..n-1 as (1 - z^-n) z / (z - 1), or n when z is 1.
Num Annuity(const Num& x, std::int32_t n) {
    if (IsZero(x)) return Int(n);
    const Num z = Int(1) + x;
    return (Int(1) - Pow(x, Int(-n))) * z / x;
}

// The clean price at the periodic rate x (a fraction) for more than one coupon.
Num CleanPrice(const Num& rdv, const Num& c, const Num& x, std::int32_t n, const Num& t,
               const Num& accruedShare) {
    const Num v = Pow(x, -t);
    return rdv * Pow(x, Int(1 - n)) * v + c * v * Annuity(x, n) - accruedShare * c;
}

int TermCoupons(const BcdReal& n, std::int32_t& out) {
    Num frac = Of(n);
    FinFracPart(frac.Real());
    if (IsFinite(Of(n)) && !IsZero(frac)) return kFinWrongType;
    if (!IsFinite(Of(n)) || FinToInt(n, out) != 0 || out < 1 || out > 9999) return kFinDomain;
    return kFinOk;
}

// The schedule for either interval; the day values as numbers.
int Schedule(FinBondDays& days, const BcdReal& n, const FinDate& settle, const FinDate& redeem,
             int frequency, int interval, int daysSetting) {
    if (interval == kFinBondByTerm) {
        const int status = TermCoupons(n, days.coupons);
        if (status != 0) return status;
        days.period = days.toNext = frequency == kFinBondSemiannual ? 180 : 360;
        days.accrued = 0;
        return kFinOk;
    }
    const int status = FinBondSchedule(days, settle, redeem, daysSetting, frequency);
    if (status != 0) return status;
    return days.coupons < 1 ? kFinDomain : kFinOk;
}

bool IsNegative(const BcdReal& x) {
    return FinSign(x) == kFinSignNegative;
}

}  // namespace

void FinSemiannualPartner(int month, int& partnerMonth, int& lastDay) {
    static constexpr int kMonth[12] = {7, 8, 9, 10, 11, 12, 1, 2, 3, 4, 5, 6};
    static constexpr int kLast[12] = {31, 31, 30, 31, 30, 31, 31, 28, 31, 30, 31, 30};
    const int i = (month >= 1 && month <= 12 ? month : 1) - 1;
    partnerMonth = kMonth[i];
    lastDay = kLast[i];
}

FinDate FinPrevCoupon360(const FinDate& settle, const FinDate& redeem, int frequency) {
    int partner = 0;
    int last = 0;
    FinSemiannualPartner(redeem.m, partner, last);
    FinDate best{0, 0, 0};
    for (std::int32_t y = settle.y; y >= settle.y - 1; --y) {
        for (int m : {redeem.m, frequency == kFinBondSemiannual ? partner : redeem.m}) {
            const FinDate c{y, m, redeem.d};
            if (Before(c, settle) && Before(best, c)) best = c;
        }
    }
    return best;
}

int FinBondSchedule(FinBondDays& out, const FinDate& settle, const FinDate& redeem, int daysSetting,
                    int frequency) {
    out = FinBondDays{};
    if (!YearOk(settle.y) || !YearOk(redeem.y)) return kFinRange;
    out.total = FinDayCountDays(settle, redeem, daysSetting);
    if (daysSetting == kFinCalendar360) {
        const FinDate prev = FinPrevCoupon360(settle, redeem, frequency);
        const bool onCoupon = OnCouponDay(settle, redeem, frequency);
        out.period = frequency == kFinBondSemiannual ? 180 : 360;
        out.accrued = onCoupon ? 0 : FinDayCountDays(prev, settle, kFinCalendar360);
        out.toNext = out.period - out.accrued;
        std::int32_t n = redeem.y - prev.y;
        if (frequency == kFinBondSemiannual) {
            n = 2 * n + (prev.m < redeem.m ? 1 : prev.m > redeem.m ? -1 : 0);
        }
        out.coupons = onCoupon ? n - 1 : n;
        if (out.coupons < 1) out = FinBondDays{0, 0, 0, out.coupons, out.total};
        return kFinOk;
    }
    if (out.total < 1) {
        out = FinBondDays{0, 0, 0, 0, out.total};
        return kFinOk;
    }
    const bool endOfMonth = redeem.d == LastDay(redeem.y, redeem.m);
    const std::int32_t settleDay = Serial(settle);
    FinDate next = redeem;
    FinDate at = redeem;
    std::int32_t n = 0;
    while (Serial(at) > settleDay) {
        next = at;
        at = StepBack(at, redeem, endOfMonth, frequency);
        ++n;
        if (FinBreakRequested()) return kFinBreak;
    }
    out.coupons = n;
    out.accrued = settleDay - Serial(at);
    out.toNext = Serial(next) - settleDay;
    out.period = Serial(next) - Serial(at);
    return kFinOk;
}

void FinBondYieldGuess(BcdReal& out, const BcdReal& rdv, const BcdReal& prc, const BcdReal& coupon,
                       std::int32_t n, const BcdReal& dscOverE, int frequency) {
    Num g = ((Of(rdv) + Of(prc)) / (Int(n) + Of(dscOverE)) + Of(coupon)) /
            ((Of(rdv) - Int(2) * Of(prc)) / Int(3));
    if (frequency == kFinBondSemiannual) g = g * (g + Int(2));
    out = (Int(100) * g).Real();
}

void FinBondAnnuitySlope(BcdReal& out, const BcdReal& z, std::int32_t n) {
    // K = (z - z^(1-n)) / (z - 1); K' = ((1 - (1-n) z^-n)(z - 1) - (z - z^(1-n))) / (z - 1)^2.
    const Num x = Of(z) - Int(1);
    const Num zn = Pow(x, Int(-n));
    const Num z1n = Pow(x, Int(1 - n));
    const Num top = (Int(1) - Int(1 - n) * zn) * x - (Of(z) - z1n);
    out = (top / (x * x)).Real();
}

int FinCalcBondPrice(BcdReal& price, BcdReal& accrued, BcdReal& total, const BcdReal& rdv,
                     const BcdReal& rate, const BcdReal& yld, const BcdReal& n,
                     const FinDate& settle, const FinDate& redeem, int frequency, int interval,
                     int daysSetting) {
    FinMakeError(price, kFinRange);
    FinMakeError(accrued, kFinRange);
    FinMakeError(total, kFinRange);
    auto fail = [&](int status) {
        for (BcdReal* x : {&price, &accrued, &total}) BcdMakeError(status, *x);
        return status;
    };
    if (IsNegative(rdv) || IsNegative(rate)) return fail(kFinDomain);
    FinBondDays days;
    const int status = Schedule(days, n, settle, redeem, frequency, interval, daysSetting);
    if (status != 0) return fail(status);
    const int m = frequency == kFinBondSemiannual ? 2 : 1;
    const Num c = Of(rate) / Int(m);
    Num y = Of(yld);
    if (!IsFinite(y)) y = Int(0);
    const Num x = y / Int(100) / Int(m);
    const Num e = Int(days.period);
    const Num share = Int(days.accrued) / e;
    Num clean;
    if (days.coupons == 1) {
        clean = (Of(rdv) + c) / (Int(1) + Int(days.toNext) / e * x) - share * c;
    } else {
        clean = CleanPrice(Of(rdv), c, x, days.coupons, Int(days.toNext) / e, share);
    }
    price = (-clean).Real();
    accrued = (-(share * c)).Real();
    total = (Of(price) + Of(accrued)).Real();
    return kFinOk;
}

int FinCalcBondYield(BcdReal& result, const BcdReal& rdv, const BcdReal& rate, const BcdReal& prc,
                     const BcdReal& n, const FinDate& settle, const FinDate& redeem, int frequency,
                     int interval, int daysSetting) {
    BcdBackendScope exact;
    FinMakeError(result, kFinRange);
    auto fail = [&](int status) { return BcdMakeError(status, result); };
    if (IsNegative(rate) || IsNegative(rdv) || FinSign(prc) != kFinSignNegative)
        return fail(kFinDomain);
    if (FinSign(rate) == kFinSignZero && FinSign(rdv) != kFinSignPositive) return fail(kFinDomain);
    FinBondDays days;
    const int status = Schedule(days, n, settle, redeem, frequency, interval, daysSetting);
    if (status != 0) return fail(status);
    const int m = frequency == kFinBondSemiannual ? 2 : 1;
    const Num mm = Int(m);
    const Num c = Of(rate) / mm;
    const Num e = Int(days.period);
    const Num share = Int(days.accrued) / e;
    const Num t = Int(days.toNext) / e;
    if (days.coupons == 1) {
        const Num p = -Of(prc) + share * c;
        result = ((Of(rdv) + c - p) / p * mm * e / Int(days.toNext) * Int(100)).Real();
        return kFinOk;
    }
    const Num target = -Of(prc);
    Num y;
    FinBondYieldGuess(y.Real(), rdv, prc, c.Real(), days.coupons, t.Real(), frequency);
    const Num scale = Int(100) * mm;
    const Num tolerance = Int(1) / Int(10000);
    for (int step = 1; step <= kYieldStepLimit; ++step) {
        const Num x = y / scale;
        const Num z = Int(1) + x;
        const Num p = CleanPrice(Of(rdv), c, x, days.coupons, t, share);
        Num slopeK;
        FinBondAnnuitySlope(slopeK.Real(), z.Real(), days.coupons);
        if (!IsFinite(slopeK)) slopeK = Int(0);
        const Num k = Annuity(x, days.coupons);
        // dP/dz of rdv z^(1-N-t) + c z^-t K(z).
        const Num dz = Of(rdv) * Int(1 - days.coupons) - Of(rdv) * t;
        const Num slope = (dz * Pow(x, Int(-days.coupons) - t) +
                           c * (-t * Pow(x, -t - Int(1)) * k + Pow(x, -t) * slopeK)) /
                          scale;
        const Num next = y - (p - target) / slope;
        const Num move = Abs(next - y);
        if (!IsFinite(move) || step == kYieldStepLimit) return fail(kFinCantSolve);
        if (FinCompare(move.Real(), tolerance.Real()) != 4) {
            result = next.Real();
            return kFinOk;
        }
        y = next;
        if (FinBreakRequested()) return fail(kFinBreak);
    }
    return fail(kFinCantSolve);
}

}  // namespace tl
