#include "apps/financial/engine/fin_tvm.h"

#include <cstring>
#include <initializer_list>

#include "apps/financial/engine/fin_num.h"
#include "apps/financial/engine/fin_number.h"
#include "numbers/bcd_backend.h"

namespace tl {

using fin::Abs;
using fin::Growth;
using fin::GrowthMinus1;
using fin::Int;
using fin::IsFinite;
using fin::IsZero;
using fin::Num;
using fin::Of;
using fin::Sign;

namespace {

bool Same(const BcdReal& a, const BcdReal& b) {
    return std::memcmp(&a, &b, sizeof a) == 0;
}

bool Multiplied(const FinTvmWork& w) {
    return (w.formFlags & kFinFormMultiplied) != 0;
}

Num PaymentsAtStart(const FinTvmWork& w) {
    return Int(w.paymentDate);
}

// m, the whole periods of the powers, and f, the odd part.
struct Periods {
    Num m;
    Num f;
};

Periods SplitPeriods(const FinTvmWork& w) {
    const Num n = Of(w.n);
    if (w.oddPeriod != kFinOddCompound && w.oddPeriod != kFinOddSimple) return {n, Int(0)};
    Num m = n;
    FinIntPart(m.Real());
    return {m, n - m};
}

void FillCache(FinTvmWork& w, const Periods& p) {
    FinTvmGrowthCache& c = w.cache;
    const Num e0 = Multiplied(w) ? p.m : -p.m;
    if (c.filled && Same(c.rate, w.i) && Same(c.e0, e0.Real())) return;
    const Num i = Of(w.i);
    const Num one = Int(1);
    c.rate = w.i;
    c.e0 = e0.Real();
    // Both forms of the power: (1 + i)^e0 - 1 keeps the digits of a small
    // rate, and (1 + i)^e0 those of a large discount.
    c.g0 = GrowthMinus1(i, e0).Real();
    c.p0 = Growth(i, e0).Real();
    c.p0Down = Growth(i, e0 - one).Real();
    if (w.oddPeriod == kFinOddCompound) {
        c.e1 = p.f.Real();
        c.p1 = Growth(i, p.f).Real();
        c.p1Down = Growth(i, p.f - one).Real();
    }
    c.filled = true;
}

// The coefficients of PV, PMT and FV in the balance at a nonzero rate, and
// their derivatives with respect to i.
struct Coefficients {
    Num pv, pmt, fv;
    Num dpv, dpmt, dfv;
};

Coefficients RateCoefficients(FinTvmWork& w) {
    const Periods p = SplitPeriods(w);
    FillCache(w, p);
    const FinTvmGrowthCache& c = w.cache;
    const Num i = Of(w.i);
    const Num one = Int(1);
    const Num s = PaymentsAtStart(w);

    // The odd-period factor A on the present value and its derivative.
    Num a = one;
    Num da = Int(0);
    if (w.oddPeriod == kFinOddCompound) {
        a = Of(c.p1);
        da = p.f * Of(c.p1Down);
    } else if (w.oddPeriod == kFinOddSimple) {
        a = one + i * p.f;
        da = p.f;
    }

    // W = (1 - (1 + i)^-m) / i discounted, ((1 + i)^m - 1) / i multiplied
    // through; in both dW/di = (m (1 + i)^(e0 - 1) - W) / i.
    const Num g0 = Of(c.g0);
    const Num wSum = Multiplied(w) ? g0 / i : -g0 / i;
    const Num dwSum = (p.m * Of(c.p0Down) - wSum) / i;
    const Num timing = one + i * s;

    Coefficients k;
    k.pmt = timing * wSum;
    k.dpmt = s * wSum + timing * dwSum;
    if (Multiplied(w)) {
        k.pv = a * Of(c.p0);
        k.dpv = da * Of(c.p0) + a * p.m * Of(c.p0Down);
        k.fv = one;
        k.dfv = Int(0);
    } else {
        k.pv = a;
        k.dpv = da;
        k.fv = Of(c.p0);
        k.dfv = -(p.m * Of(c.p0Down));
    }
    return k;
}

Coefficients ZeroRateCoefficients(const FinTvmWork& w) {
    Coefficients k;
    k.pv = Int(1);
    k.pmt = Of(w.n);
    k.fv = Int(1);
    return k;
}

Coefficients BalanceCoefficients(FinTvmWork& w) {
    return w.formFlags == 0 ? ZeroRateCoefficients(w) : RateCoefficients(w);
}

// value x coefficient, left out when the value is zero.
Num Term(const BcdReal& value, const Num& coefficient) {
    const Num v = Of(value);
    return IsZero(v) ? Int(0) : v * coefficient;
}

Num ZeroRateBalance(const FinTvmWork& w) {
    return Of(w.n) * Of(w.pmt) + Of(w.pv) + Of(w.fv);
}

// The slope of the balance at i = 0.
Num ZeroRateSlope(const FinTvmWork& w) {
    const Num n = Of(w.n);
    const Num pmt = Of(w.pmt);
    const Num two = Int(2);
    const bool start = w.paymentDate == 1;
    if (Multiplied(w)) {
        const Num k = start ? n + Int(1) : n - Int(1);
        return n * (pmt * k / two + Of(w.pv));
    }
    const Num k = start ? n - Int(1) : n + Int(1);
    return -(n * (pmt * k / two + Of(w.fv)));
}

// work.balance and work.slope at work.i.
void Evaluate(FinTvmWork& w) {
    if (IsZero(Of(w.i))) {
        w.balance = ZeroRateBalance(w).Real();
        w.slope = ZeroRateSlope(w).Real();
        return;
    }
    const Coefficients k = RateCoefficients(w);
    w.balance = (Term(w.pv, k.pv) + Term(w.pmt, k.pmt) + Term(w.fv, k.fv)).Real();
    w.slope = (Term(w.pv, k.dpv) + Term(w.pmt, k.dpmt) + Term(w.fv, k.dfv)).Real();
}

int Fail(BcdReal& result, int status) {
    BcdMakeError(status, result);
    return status;
}

// 43 for a fractional count, 16 outside 1..9999, else 0.
int CheckCount(const BcdReal& x) {
    if (BcdHasFraction(x)) return kFinWrongType;
    std::int32_t out = 0;
    return FinCheckIntRange(x, 1, 9999, out) != 0 ? kFinDomain : 0;
}

bool SameNonzeroSign(int a, int b) {
    return a == b && (a == kFinSignNegative || a == kFinSignPositive);
}

// Whether the cash flows (PV first, PMT each period, FV last) allow a rate.
bool RateFeasible(const FinTvmWork& w) {
    const int pv = Sign(Of(w.pv));
    const int pmt = Sign(Of(w.pmt));
    const int fv = Sign(Of(w.fv));
    if (w.paymentDate == 0) {
        const int c = Sign(Of(w.fv) + Of(w.pmt));
        if (pv == kFinSignZero) return c != kFinSignZero && c != pmt;
        if (SameNonzeroSign(pv, fv)) return c == kFinSignZero || c != pv;
        return c != kFinSignZero && c != pv;
    }
    const int c = Sign(Of(w.pv) + Of(w.pmt));
    if (pv == kFinSignZero) return true;
    if (fv == kFinSignZero) return c != kFinSignZero && c != pmt;
    if (SameNonzeroSign(pv, fv)) return c == kFinSignZero || c != fv;
    return c != kFinSignZero && c != fv;
}

// A positive rate is expected when the balance changes sign between i = 0
// (where it is Z) and the far end of the rates: there it tends to the present
// value for payments at the end (the discounted form as i grows) and to FV for
// payments at the beginning (the multiplied-through form as i falls to -1).
bool PositiveRateExpected(const FinTvmWork& w, const Num& z) {
    const bool usePv = w.paymentDate == 0 ? !IsZero(Of(w.pv)) : IsZero(Of(w.fv));
    const int ref = Sign(Of(usePv ? w.pv : w.fv));
    return usePv ? ref != Sign(z) : ref == Sign(z);
}

Num StartingRate(const FinTvmWork& w, const Num& z) {
    const Num n = Of(w.n);
    if (IsZero(Of(w.pmt))) {
        Num a = -Of(w.fv) / Of(w.pv);
        Num b = n;
        FinRoot(a.Real(), b.Real());
        return a - Int(1);
    }
    const Num k = IsZero(Of(w.fv)) ? Int(1) : Int(2);
    const Num d = (Of(w.pv) - Of(w.fv) + Int(2) * Of(w.pmt) * PaymentsAtStart(w)) * n;
    return -(k * z) / d;
}

Num SolveN(const FinTvmWork& w) {
    const Num i = Of(w.i);
    const Num one = Int(1);
    if (IsZero((one + i) - one)) return -(Of(w.pv) + Of(w.fv)) / Of(w.pmt);
    Num lg = i;
    FinLog10p1(lg.Real());
    Num q;
    if (IsZero(Of(w.pmt))) {
        q = -Of(w.fv) / Of(w.pv);
    } else {
        const Num a = Of(w.pmt) * (one + i * PaymentsAtStart(w));
        q = (a - Of(w.fv) * i) / (a + Of(w.pv) * i);
    }
    FinLog10(q.Real());
    return q / lg;
}

// The periodic rate of the balance, or an error value when there is none.
Num SolveRate(FinTvmWork& w) {
    Num none;
    FinMakeError(none.Real(), kFinRange);
    const int pv = Sign(Of(w.pv));
    const int pmt = Sign(Of(w.pmt));
    const int fv = Sign(Of(w.fv));
    const bool anyPositive = pv == kFinSignPositive || pmt == kFinSignPositive || fv == kFinSignPositive;
    const bool anyNegative = pv == kFinSignNegative || pmt == kFinSignNegative || fv == kFinSignNegative;
    if (Sign(Of(w.n)) == kFinSignNegative || !anyPositive || !anyNegative) return none;

    const Num z = ZeroRateBalance(w);
    if (IsZero(z)) return Int(0);
    const bool positive = PositiveRateExpected(w, z);
    w.formFlags = kFinFormRate | (positive ? 0 : kFinFormMultiplied);
    if (!RateFeasible(w)) return none;
    if (pv == kFinSignZero && w.paymentDate == 0 && FinCompare(w.n, Int(1).Real()) == 1) return none;

    const Num start = StartingRate(w, z);
    const int startSign = Sign(start);
    const bool accepted = IsFinite(start) && startSign == (positive ? kFinSignPositive : kFinSignNegative);
    w.i = accepted ? start.Real() : Int(0).Real();
    Evaluate(w);
    w.steps = 0;
    w.bestResidual = Abs(Of(w.balance)).Real();
    w.bestRate = w.i;

    BcdReal stepResult;
    for (;;) {
        const int r = FinNewtonStep(w, stepResult);
        if (r == 0) return Of(w.i);
        if (r != 1) return none;
        Evaluate(w);
    }
}

}  // namespace

void FinTvmPrepare(FinTvmWork& work, const BcdReal& n, const BcdReal& rate, const BcdReal& pv,
                   const BcdReal& pmt, const BcdReal& fv, const BcdReal& py, const BcdReal& cy) {
    work.n = n;
    work.pv = pv;
    work.pmt = pmt;
    work.fv = fv;
    const Num one = Int(1);
    const Num percent = Of(rate) / Int(100);
    if (FinCompare(py, one.Real()) == 1 && FinCompare(cy, one.Real()) == 1) {
        work.i = percent.Real();
        return;
    }
    const Num ratio = Of(cy) / Of(py);
    work.scratch = ratio.Real();
    const Num perCompounding = percent / Of(cy);
    work.i = (FinCompare(ratio.Real(), one.Real()) == 1 ? perCompounding : GrowthMinus1(perCompounding, ratio)).Real();
}

int FinNewtonStep(FinTvmWork& work, BcdReal& result) {
    const Num balance = Of(work.balance);
    if (FinCompare(Abs(balance).Real(), work.bestResidual) == 2) {
        work.bestResidual = Abs(balance).Real();
        work.bestRate = work.i;
    }
    Num answer = Of(work.i);
    if (!IsZero(balance)) {
        const Num i = Of(work.i);
        const Num candidate = i - balance / Of(work.slope);
        work.scratch = candidate.Real();
        // Relative change, or the plain change when the candidate is zero.
        const Num change = IsZero(candidate) ? Abs(i - candidate) : Abs((i - candidate) / candidate);
        Num tolerance;
        FinPowerOfTen(tolerance.Real(), -9);
        if (FinCompare(change.Real(), tolerance.Real()) == 4) {
            work.i = candidate.Real();
            if (++work.steps >= kFinNewtonStepLimit) {
                work.i = work.bestRate;
                FinMakeError(result, kFinRange);
                return kFinRange;
            }
            result = work.i;
            return 1;
        }
        answer = candidate;
    }
    if (FinCompare(answer.Real(), Int(-1).Real()) != 4) {
        FinMakeError(result, kFinRange);
        return kFinRange;
    }
    work.i = answer.Real();
    result = (answer * Int(100)).Real();
    return 0;
}

int FinCalcTvm(int code, BcdReal& result, const BcdReal& n, const BcdReal& rate, const BcdReal& pv,
               const BcdReal& pmt, const BcdReal& fv, const BcdReal& py, const BcdReal& cy,
               int paymentDate, int oddPeriod) {
    BcdBackendScope exact;
    FinTvmWork w;
    w.code = code;
    w.paymentDate = paymentDate == 1 ? 1 : 0;
    w.oddPeriod = oddPeriod;

    if (code == kFinTvmRate || code == kFinTvmBalance) {
        const int sp = FinSign(pv);
        if (FinSign(n) != kFinSignPositive ||
            (SameNonzeroSign(sp, FinSign(pmt)) && SameNonzeroSign(sp, FinSign(fv))))
            return Fail(result, kFinDomain);
    } else {
        BcdReal minusHundred;
        FinMinusHundred(minusHundred);
        if (FinCompare(rate, minusHundred) != 4) return Fail(result, kFinDomain);
    }
    for (const BcdReal* count : {&py, &cy})
        if (const int status = CheckCount(*count)) return Fail(result, status);

    FinTvmPrepare(w, n, rate, pv, pmt, fv, py, cy);
    const int iSign = FinSign(w.i);
    if (iSign == kFinSignZero)
        w.formFlags = 0;
    else if (SameNonzeroSign(iSign, FinSign(n)))
        w.formFlags = kFinFormRate;
    else
        w.formFlags = kFinFormRate | kFinFormMultiplied;

    FinMakeError(result, kFinRange);
    Num answer;
    switch (code) {
        case kFinTvmN:
            answer = SolveN(w);
            break;
        case kFinTvmRate: {
            const Num i = SolveRate(w);
            if (!IsFinite(i)) return 0;
            const Num ratio = Of(py) / Of(cy);
            const Num grown = FinCompare(ratio.Real(), Int(1).Real()) == 1 ? i : GrowthMinus1(i, ratio);
            answer = Int(100) * Of(cy) * grown;
            break;
        }
        case kFinTvmPv: {
            const Coefficients k = BalanceCoefficients(w);
            answer = -(Term(w.pmt, k.pmt) + Term(w.fv, k.fv)) / k.pv;
            break;
        }
        case kFinTvmPmt: {
            const Coefficients k = BalanceCoefficients(w);
            answer = -(Term(w.pv, k.pv) + Term(w.fv, k.fv)) / k.pmt;
            break;
        }
        case kFinTvmFv: {
            const Coefficients k = BalanceCoefficients(w);
            answer = -(Term(w.pv, k.pv) + Term(w.pmt, k.pmt)) / k.fv;
            break;
        }
        case kFinTvmBalance: {
            const Coefficients k = BalanceCoefficients(w);
            answer = Term(w.pv, k.pv) + Term(w.pmt, k.pmt) + Term(w.fv, k.fv);
            break;
        }
        default:
            return 0;
    }
    if (IsFinite(answer)) result = answer.Real();
    return 0;
}

}  // namespace tl
