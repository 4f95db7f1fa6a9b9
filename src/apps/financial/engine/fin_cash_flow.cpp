#include "apps/financial/engine/fin_cash_flow.h"

#include <algorithm>
#include <initializer_list>

#include "apps/financial/engine/fin_num.h"
#include "apps/financial/engine/fin_number.h"
#include "apps/financial/engine/fin_tvm.h"
#include "numbers/bcd_backend.h"

namespace tl {

using fin::Abs;
using fin::Growth;
using fin::Int;
using fin::IsZero;
using fin::Num;
using fin::Of;
using fin::Sign;

namespace {

int Fail(BcdReal& result, int status) {
    BcdMakeError(status, result);
    return status;
}

// What one pass over the flows at the work record's rate found.
struct CashPass {
    bool broke = false;
    bool signChange = false;
    bool paidBack = false;
    Num payback;
    Num sum;
    Num slope;  // d(sum)/di, for the rate iteration
};

CashPass RunPass(const FinTvmWork& w, int code, int count, const BcdReal* flows) {
    CashPass pass;
    // D(k + 1) = (1 + i)^-k: one logarithm per pass.
    Num lg = Of(w.i);
    FinLog10p1(lg.Real());
    Num discount = Int(1);
    pass.sum = Int(0);
    pass.slope = Int(0);
    int reference = 0;
    for (int k = 1; k <= count; ++k) {
        const Num cf = Of(flows[k - 1]);
        if (code == kFinCashIrr) {
            const int s = Sign(cf);
            if (s == kFinSignPositive || s == kFinSignNegative) {
                if (reference == 0)
                    reference = s;
                else if (s != reference)
                    pass.signChange = true;
            }
        }
        const Num previous = pass.sum;
        pass.sum = pass.sum + discount * cf;
        Num next = Int(-k) * lg;
        FinPow10(next.Real());
        FinCheck(next.Real());
        if (code == kFinCashPbp && Sign(pass.sum) != kFinSignNegative) {
            Num answer = Int(k - 1);
            if (!IsZero(pass.sum)) answer = answer - pass.sum / (Abs(previous) + pass.sum);
            pass.paidBack = true;
            pass.payback = Sign(answer) == kFinSignNegative ? Int(0) : answer;
            return pass;
        }
        if (code == kFinCashIrr) pass.slope = pass.slope - Int(k - 1) * cf * next;
        discount = next;
        if (FinBreakRequested()) {
            pass.broke = true;
            return pass;
        }
    }
    return pass;
}

bool AllShareTheFirstSign(int count, const BcdReal* flows) {
    Num first = Of(flows[0]);
    BcdSignInt(first.Real());
    for (int k = 1; k < count; ++k) {
        Num s = Of(flows[k]);
        BcdSignInt(s.Real());
        if (FinCompare(s.Real(), first.Real()) != 1) return false;
    }
    return true;
}

int SolveIrr(FinTvmWork& w, BcdReal& result, int count, const BcdReal* flows) {
    w.i = Int(0).Real();
    CashPass pass = RunPass(w, kFinCashIrr, count, flows);
    if (pass.broke) return FinMakeError(result, kFinBreak);
    if (!pass.signChange) return Fail(result, kFinCantSolve);
    w.balance = pass.sum.Real();
    w.slope = pass.slope.Real();
    w.steps = 0;
    w.bestResidual = Abs(pass.sum).Real();
    w.bestRate = w.i;
    for (;;) {
        const int r = FinNewtonStep(w, result);
        if (r == kFinRange) return Fail(result, kFinCantSolve);
        if (r == 0) break;
        pass = RunPass(w, kFinCashIrr, count, flows);
        if (pass.broke) return FinMakeError(result, kFinBreak);
        w.balance = pass.sum.Real();
        w.slope = pass.slope.Real();
    }
    // A rate below -50 percent is not reported as an answer.
    if (FinCompare(result, Int(-50).Real()) == 2) return Fail(result, kFinCantSolve);
    return 0;
}

}  // namespace

int FinCheckPeriodCount(const BcdReal& value, std::int32_t& out) {
    if (BcdHasFraction(value)) return kFinWrongType;
    return FinCheckIntRange(value, 1, 9999, out) != 0 ? kFinDomain : 0;
}

int FinCalcCashFlow(int code, BcdReal& result, const BcdReal& rate, int count, const BcdReal* flows) {
    BcdBackendScope exact;
    if (code != kFinCashIrr) {
        BcdReal minusHundred;
        FinMinusHundred(minusHundred);
        if (FinCompare(rate, minusHundred) != 4) return Fail(result, kFinDomain);
    }
    if (count <= 0 || flows == nullptr) return Fail(result, kFinDimension);
    count = std::min(count, kFinMaxCashFlows);
    if (code == kFinCashIrr && AllShareTheFirstSign(count, flows)) return Fail(result, kFinDomain);

    FinTvmWork w;
    w.code = code;
    const BcdReal one = Int(1).Real();
    FinTvmPrepare(w, one, rate, one, one, one, one, one);
    if (code == kFinCashIrr) return SolveIrr(w, result, count, flows);

    const CashPass pass = RunPass(w, code, count, flows);
    if (pass.broke) return FinMakeError(result, kFinBreak);
    switch (code) {
        case kFinCashNpv:
            result = pass.sum.Real();
            return 0;
        case kFinCashNfv:
            result = (pass.sum * Growth(Of(w.i), Int(count - 1))).Real();
            return 0;
        case kFinCashPbp:
            if (!pass.paidBack) return Fail(result, kFinCantSolve);
            result = pass.payback.Real();
            return 0;
        default:
            return Fail(result, kFinDomain);
    }
}

int FinCalcAmortization(int code, BcdReal& result, const BcdReal& pm1, const BcdReal& pm2,
                        const BcdReal& py, const BcdReal& cy, int paymentDate, const BcdReal& rate,
                        const BcdReal& pv, const BcdReal& pmt) {
    BcdBackendScope exact;
    if (code < kFinAmortBal || code > kFinAmortSumPrn) return Fail(result, kFinDomain);
    std::int32_t ignored = 0;
    for (const BcdReal* count : {&py, &cy})
        if (const int status = FinCheckPeriodCount(*count, ignored)) return Fail(result, status);

    FinTvmWork w;
    w.code = code;
    const bool sums = code == kFinAmortSumInt || code == kFinAmortSumPrn;
    if (sums) {
        if (FinCompare(pm2, pm1) != 4) return Fail(result, kFinDomain);
        if (const int status = FinCheckPeriodCount(pm1, w.startPeriod)) return Fail(result, status);
        if (const int status = FinCheckPeriodCount(pm2, w.endPeriod)) return Fail(result, status);
    } else {
        const BcdReal& period = code == kFinAmortBal ? pm2 : pm1;
        if (const int status = FinCheckPeriodCount(period, w.endPeriod)) return Fail(result, status);
        w.startPeriod = w.endPeriod;
    }

    const BcdReal zero = Int(0).Real();
    FinTvmPrepare(w, zero, rate, pv, pmt, zero, py, cy);
    const Num i = Of(w.i);
    const Num payment = Of(pmt);
    w.paymentSign = Sign(payment) == kFinSignNegative ? -1 : 1;
    const bool interest = code != kFinAmortPrn && code != kFinAmortSumPrn;
    Num balance = Of(pv);
    Num interestSum = Int(0);
    Num principalSum = Int(0);
    for (w.periodCounter = 1; w.periodCounter <= w.endPeriod; ++w.periodCounter) {
        const bool first = w.periodCounter == 1 && paymentDate == 1;
        const bool counted = w.periodCounter >= w.startPeriod;
        if (interest) {
            Num part = first ? Int(0) : Abs(balance * i);
            if (w.paymentSign < 0) part = -part;
            if (counted) interestSum = sums ? interestSum + part : part;
        }
        const Num principal = first ? payment : balance * i + payment;
        if (counted) principalSum = sums ? principalSum + principal : principal;
        balance = balance + principal;
        if (FinBreakRequested()) return FinMakeError(result, kFinBreak);
    }
    w.balance = balance.Real();
    if (code == kFinAmortBal)
        result = balance.Real();
    else
        result = (interest ? interestSum : principalSum).Real();
    return 0;
}

}  // namespace tl
