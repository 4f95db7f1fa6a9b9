#include "apps/financial/fin_page_rules.h"

#include "algebra/kernel/cas_result_codes.h"
#include "apps/financial/engine/fin_bond.h"
#include "apps/financial/engine/fin_break_even.h"
#include "apps/financial/engine/fin_cash_flow.h"
#include "apps/financial/engine/fin_depreciation.h"
#include "apps/financial/engine/fin_number.h"
#include "apps/financial/engine/fin_simple.h"
#include "apps/financial/engine/fin_tvm.h"
#include "os/os_fin_settings.h"
#include "os/os_messages.h"

namespace tl {

namespace {

// Page rule messages.
constexpr std::int32_t kMsgAmortOrder = 2117;
constexpr std::int32_t kMsgDays360 = 2136;
constexpr std::int32_t kMsgRateLow = 2142;
constexpr std::int32_t kMsgSameSign = 2143;
constexpr std::int32_t kMsgNForRate = 2144;
constexpr std::int32_t kMsgRateResult = 2145;
constexpr std::int32_t kMsgCashSameSign = 2147;
constexpr std::int32_t kMsgDepPositive = 2148;
constexpr std::int32_t kMsgDepN = 2149;
constexpr std::int32_t kMsgDepJ = 2150;
constexpr std::int32_t kMsgBondRdv = 2151;
constexpr std::int32_t kMsgBondCpn = 2152;
constexpr std::int32_t kMsgYieldCoupon = 2153;
constexpr std::int32_t kMsgYieldZero = 2154;
constexpr std::int32_t kMsgDepJ12 = 2155;
constexpr std::int32_t kMsgDayShift = 2172;
constexpr std::int32_t kMsgDepInput = 2174;
constexpr std::int32_t kMsgDepPositiveNoRate = 2278;

// Gathering stops at a refused text; a missing value is only noted, so that
// every field's text is committed and checked in order.
class Gather {
public:
    Gather(FinPageInputs& in, FinSolveStatus& status) : in_(in), status_(status) {}
    const BcdReal* operator()(std::int32_t id) {
        if (!status_.ok) return nullptr;
        return in_.GetValues(status_, id);
    }
    bool Refused() const { return !status_.ok; }

private:
    FinPageInputs& in_;
    FinSolveStatus& status_;
};

int Fail(FinSolveStatus& status, std::int32_t message) {
    status.message = message;
    return 0;
}

// An engine status, or a result that holds an error value, is the engine's
// message; the field keeps what it had.
int Finish(FinSolveStatus& status, int code, const BcdReal& result) {
    if (code == 0) code = BcdGetErrorCode(result);
    if (code != 0) return Fail(status, OsErrorMessageId(code));
    status.ok = false;
    return 1;
}

int Sign(const BcdReal& x) {
    const int s = FinSign(x);
    return s == kFinSignNegative ? -1 : s == kFinSignZero ? 0 : 1;
}

bool Negative(const BcdReal& x) {
    return FinSign(x) == kFinSignNegative;
}

std::int32_t ToInt(const BcdReal& x) {
    std::int32_t out = 0;
    FinToInt(x, out);
    return out;
}

bool Date(Gather& get, std::int32_t monthId, FinDate& date) {
    const BcdReal* m = get(monthId);
    const BcdReal* d = get(monthId + 1);
    const BcdReal* y = get(monthId + 2);
    if (m == nullptr || d == nullptr || y == nullptr) return false;
    date = {ToInt(*y), ToInt(*m), ToInt(*d)};
    return true;
}

int SimpleInterest(FinPageInputs& in, FinSolveStatus& status, std::int32_t field,
                   BcdReal& result) {
    Gather get(in, status);
    const BcdReal* days = get(kFinFieldDays);
    const BcdReal* rate = get(kFinFieldRate);
    const BcdReal* pv = get(kFinFieldPv);
    if (days == nullptr || rate == nullptr || pv == nullptr) return 0;
    const int basis = in.Setting(kFinDaysInYear);
    if (field == kFinFieldSi)
        FinCalcSimpleInterest(result, *days, *rate, *pv, basis);
    else if (field == kFinFieldSfv)
        FinCalcSimpleFutureValue(result, *days, *rate, *pv, basis);
    else
        return 0;
    return Finish(status, 0, result);
}

int CompoundInterest(FinPageInputs& in, FinSolveStatus& status, std::int32_t field,
                     BcdReal& result) {
    static constexpr std::int32_t kTvmFields[] = {kFinFieldN, kFinFieldRate, kFinFieldPv,
                                                  kFinFieldPmt, kFinFieldFv};
    int target = -1;
    for (int i = 0; i < 5; ++i)
        if (kTvmFields[i] == field) target = i;
    if (target < 0) return 0;
    Gather get(in, status);
    const BcdReal* v[5] = {};
    for (int i = 0; i < 5; ++i)
        if (i != target) v[i] = get(kTvmFields[i]);
    const BcdReal* py = get(kFinFieldPy);
    const BcdReal* cy = get(kFinFieldCy);
    if (get.Refused() || py == nullptr || cy == nullptr) return 0;
    BcdReal minus100{};
    FinMinusHundred(minus100);
    if (field != kFinFieldRate && v[1] != nullptr && FinCompare(*v[1], minus100) != 4)
        return Fail(status, kMsgRateLow);
    for (int i = 0; i < 5; ++i)
        if (i != target && v[i] == nullptr) return 0;
    if (field == kFinFieldRate) {
        if (Sign(*v[2]) == Sign(*v[3]) && Sign(*v[3]) == Sign(*v[4]))
            return Fail(status, kMsgSameSign);
        if (FinSign(*v[0]) != kFinSignPositive) return Fail(status, kMsgNForRate);
    }
    // The solved quantity's own slot is not read by the engine.
    const BcdReal zero{};
    const auto at = [&](int i) -> const BcdReal& { return v[i] != nullptr ? *v[i] : zero; };
    const int code = FinCalcTvm(kFinTvmN + target, result, at(0), at(1), at(2), at(3), at(4), *py,
                                *cy, in.Setting(kFinPaymentDate), in.Setting(kFinOddPeriod));
    if (code == 0 && BcdGetErrorCode(result) == 0 && field == kFinFieldRate &&
        FinCompare(result, minus100) != 4)
        return Fail(status, kMsgRateResult);
    return Finish(status, code, result);
}

int Amortization(FinPageInputs& in, FinSolveStatus& status, std::int32_t field, BcdReal& result) {
    if (field < kFinFieldBal || field > kFinFieldSumPrn) return 0;
    Gather get(in, status);
    const BcdReal* pm1 = get(kFinFieldPm1);
    const BcdReal* pm2 = get(kFinFieldPm2);
    const BcdReal* rate = get(kFinFieldRate);
    const BcdReal* pv = get(kFinFieldPv);
    const BcdReal* pmt = get(kFinFieldPmt);
    const BcdReal* py = get(kFinFieldPy);
    const BcdReal* cy = get(kFinFieldCy);
    if (!pm1 || !pm2 || !rate || !pv || !pmt || !py || !cy) return 0;
    if (FinCompare(*pm2, *pm1) == 2) return Fail(status, kMsgAmortOrder);
    const int code = FinCalcAmortization(field + 48, result, *pm1, *pm2, *py, *cy,
                                         in.Setting(kFinPaymentDate), *rate, *pv, *pmt);
    return Finish(status, code, result);
}

int InterestConversion(FinPageInputs& in, FinSolveStatus& status, std::int32_t field,
                       BcdReal& result) {
    Gather get(in, status);
    const BcdReal* n = get(kFinFieldN);
    if (n == nullptr) return 0;
    if (field == kFinFieldEff) {
        const BcdReal* apr = get(kFinFieldApr);
        if (apr == nullptr) return 0;
        FinCalcEffectiveRate(result, *apr, *n);
    } else if (field == kFinFieldApr) {
        const BcdReal* eff = get(kFinFieldEff);
        if (eff == nullptr) return 0;
        FinCalcNominalRate(result, *eff, *n);
    } else {
        return 0;
    }
    return Finish(status, 0, result);
}

int DayCount(FinPageInputs& in, FinSolveStatus& status, std::int32_t field, BcdReal& result) {
    Gather get(in, status);
    const int basis = in.Setting(kFinDaysInYear);
    FinDate d1;
    FinDate d2;
    if (field == kFinFieldDays) {
        const bool have1 = Date(get, kFinFieldMonth1, d1);
        const bool have2 = Date(get, kFinFieldMonth2, d2);
        if (!have1 || !have2) return 0;
        FinCalcDayCount(result, d1.y, d1.m, d1.d, d2.y, d2.m, d2.d, basis);
        return Finish(status, 0, result);
    }
    if (field != kFinFieldShiftForward && field != kFinFieldShiftBack) return 0;
    if (basis == kFinCalendar360) return Fail(status, kMsgDays360);
    const bool forward = field == kFinFieldShiftForward;
    const bool haveDate = Date(get, forward ? kFinFieldMonth1 : kFinFieldMonth2, forward ? d1 : d2);
    const BcdReal* days = get(kFinFieldDays);
    if (!haveDate || days == nullptr) return 0;
    if (FinCalcDateShift(forward ? 'r' : 's', basis, d1, d2, *days) == 15)
        return Fail(status, kMsgDayShift);
    const FinDate& out = forward ? d2 : d1;
    const std::int32_t first = forward ? kFinFieldMonth2 : kFinFieldMonth1;
    const std::int32_t parts[3] = {out.m, out.d, out.y};
    for (int i = 0; i < 3; ++i) {
        BcdReal v{};
        FinFromInt(parts[i], v);
        in.SetFieldValue(first + i, v);
    }
    status.ok = false;
    return 1;
}

int Depreciation(FinPageInputs& in, FinSolveStatus& status, std::int32_t field,
                 BcdReal& result) {
    static constexpr int kCodes[] = {kFinDepSl, kFinDepFp, kFinDepSyd, kFinDepDb};
    if (field < kFinFieldSl || field > kFinFieldDb) return 0;
    const bool usesRate = field == kFinFieldFp || field == kFinFieldDb;
    Gather get(in, status);
    const BcdReal* n = get(kFinFieldN);
    const BcdReal* rate = usesRate ? get(kFinFieldRate) : nullptr;
    const BcdReal* pv = get(kFinFieldPv);
    const BcdReal* fv = get(kFinFieldFv);
    const BcdReal* j = get(kFinFieldJ);
    const BcdReal* yr1 = get(kFinFieldYr1);
    if (get.Refused()) return 0;
    if ((rate && Negative(*rate)) || (pv && Negative(*pv)) || (fv && Negative(*fv)))
        return Fail(status, usesRate ? kMsgDepPositive : kMsgDepPositiveNoRate);
    if (!n || !pv || !fv || !j || !yr1 || (usesRate && !rate)) return 0;
    BcdReal limit{};
    FinFromInt(255, limit);
    if (FinCompare(*n, limit) == 4) return Fail(status, kMsgDepN);
    BcdReal twelve{};
    FinTwelve(twelve);
    const bool fullFirstYear = FinCompare(*yr1, twelve) == 1;
    BcdReal lastYear = *n;
    if (!fullFirstYear) {
        BcdReal one{};
        FinSmallInt(1, one);
        FinAdd(lastYear, one);
    }
    if (FinCompare(*j, lastYear) == 4) return Fail(status, fullFirstYear ? kMsgDepJ12 : kMsgDepJ);
    const BcdReal zero{};
    BcdReal remaining{};
    BcdReal year{};
    const int code = FinCalcDepreciation(kCodes[field - kFinFieldSl], result, remaining, year, *n,
                                         usesRate ? *rate : zero, *pv, *fv, *j, *yr1);
    if ((code & 0xFFFF) != 0) return Fail(status, kMsgDepInput);
    in.SetFieldValue(kFinFieldRdv, remaining);
    status.ok = false;
    return 1;
}

int Bond(FinPageInputs& in, FinSolveStatus& status, std::int32_t field, BcdReal& result) {
    if (field != kFinFieldPrc && field != kFinFieldYld) return 0;
    Gather get(in, status);
    const BcdReal* cpn = get(kFinFieldCpn);
    const BcdReal* rdv = get(kFinFieldRdv);
    const bool term = in.Setting(kFinBondInterval) == 1;
    const BcdReal zero{};
    const BcdReal* n = &zero;
    FinDate d1;
    FinDate d2;
    if (term) {
        n = get(kFinFieldN);
        if (n == nullptr) return 0;
    } else {
        const bool have1 = Date(get, kFinFieldMonth1, d1);
        const bool have2 = Date(get, kFinFieldMonth2, d2);
        if (!have1 || !have2) return 0;
    }
    if (cpn == nullptr || rdv == nullptr) return 0;
    const int frequency = in.Setting(kFinCompounding);
    const int interval = in.Setting(kFinBondInterval);
    const int basis = in.Setting(kFinDaysInYear);
    if (field == kFinFieldPrc) {
        const BcdReal* yld = get(kFinFieldYld);
        if (yld == nullptr) return 0;
        if (Negative(*rdv)) return Fail(status, kMsgBondRdv);
        if (Negative(*cpn)) return Fail(status, kMsgBondCpn);
        BcdReal accrued{};
        BcdReal total{};
        const int code = FinCalcBondPrice(result, accrued, total, *rdv, *cpn, *yld, *n, d1, d2,
                                          frequency, interval, basis);
        if (Finish(status, code, result) == 0) return 0;
        in.SetFieldValue(kFinFieldInt, accrued);
        in.SetFieldValue(kFinFieldCost, total);
        return 1;
    }
    const BcdReal* prc = get(kFinFieldPrc);
    if (prc == nullptr) return 0;
    if (FinSign(*cpn) == kFinSignPositive) {
        if (Negative(*rdv) || FinSign(*prc) == kFinSignPositive)
            return Fail(status, kMsgYieldCoupon);
    } else if (FinSign(*cpn) == kFinSignZero) {
        if (FinSign(*rdv) != kFinSignPositive || !Negative(*prc))
            return Fail(status, kMsgYieldZero);
    }
    const int code = FinCalcBondYield(result, *rdv, *cpn, *prc, *n, d1, d2, frequency, interval,
                                      basis);
    return Finish(status, code, result);
}


int CashFlow(FinPageInputs& in, FinSolveStatus& status, std::int32_t field, BcdReal& result) {
    if (field < kFinFieldNpv || field > kFinFieldNfv) return 0;
    Gather get(in, status);
    const BcdReal* rate = get(kFinFieldRate);
    const std::vector<BcdReal>* cash = in.AllValues(kFinFieldCash);
    if (get.Refused() || rate == nullptr || cash == nullptr || cash->empty()) return 0;
    BcdReal minus100{};
    FinMinusHundred(minus100);
    if (field == kFinFieldNpv && FinCompare(*rate, minus100) != 4) return Fail(status, kMsgRateLow);
    if (field == kFinFieldIrr) {
        bool differs = false;
        for (const BcdReal& v : *cash) differs = differs || Sign(v) != Sign(cash->front());
        if (!differs) return Fail(status, kMsgCashSameSign);
    }
    const int count = static_cast<int>(cash->size());
    const int code = FinCalcCashFlow(field + 38, result, *rate, count, cash->data());
    if (code == 0 && BcdGetErrorCode(result) == 0 && field == kFinFieldIrr) {
        BcdReal minus50{};
        FinFromInt(-50, minus50);
        // A rate at or below -50% is no answer the page shows.
        if (FinCompare(result, minus50) != 4) return Fail(status, OsErrorMessageId(kCasCantSolve));
    }
    return Finish(status, code, result);
}

// The page's other rows, gathered in table order while no text is refused.
struct Rows {
    const BcdReal* v[kFinMaxFieldId + 1] = {};
    const BcdReal& operator[](std::int32_t id) const {
        static const BcdReal zero{};
        return v[id] != nullptr ? *v[id] : zero;
    }
    bool Has(std::int32_t id) const { return v[id] != nullptr; }
};

bool GatherRows(std::int32_t page, FinPageInputs& in, FinSolveStatus& status, std::int32_t field,
                Rows& rows) {
    const FinPageLayout* layout = FinPageLayoutOf(page);
    bool target = false;
    Gather get(in, status);
    for (const FinFieldSpec* f = layout->fields; f->id != -1; ++f) {
        if (f->id == field) {
            target = true;
            continue;
        }
        rows.v[f->id] = get(f->id);
    }
    return target;
}

bool HasAll(const Rows& rows, std::initializer_list<std::int32_t> ids) {
    for (std::int32_t id : ids)
        if (!rows.Has(id)) return false;
    return true;
}

int CostSellMargin(FinPageInputs& in, FinSolveStatus& status, std::int32_t field,
                   BcdReal& result) {
    Rows r;
    if (!GatherRows(kFinPageCostSellMargin, in, status, field, r) || !status.ok) return 0;
    if (field == kFinFieldCost) {
        if (!HasAll(r, {kFinFieldSell, kFinFieldMargin})) return 0;
        FinCalcCost(result, r[kFinFieldMargin], r[kFinFieldSell]);
    } else if (field == kFinFieldSell) {
        if (!HasAll(r, {kFinFieldCost, kFinFieldMargin})) return 0;
        FinCalcSell(result, r[kFinFieldCost], r[kFinFieldMargin]);
    } else {
        if (!HasAll(r, {kFinFieldCost, kFinFieldSell})) return 0;
        FinCalcMargin(result, r[kFinFieldCost], r[kFinFieldSell]);
    }
    return Finish(status, 0, result);
}

// Whatever gathering left, a failed solve on these pages shows the missing
// input message.
int Missing(FinSolveStatus& status) {
    status.ok = true;
    return Fail(status, kFinMsgMissingInput);
}

int BreakEven(FinPageInputs& in, FinSolveStatus& status, std::int32_t field, BcdReal& result) {
    Rows r;
    if (!GatherRows(kFinPageBreakEven, in, status, field, r)) return 0;
    const int profit = in.Setting(kFinProfitKind);
    const int value = in.Setting(kFinBreakEvenValue);
    const bool byRatio = profit == kFinProfitRatio;
    const bool bySales = value == kFinBevSales;
    // The three costs, then the chosen profit and break-even inputs.
    std::vector<std::int32_t> needs;
    for (std::int32_t id : {kFinFieldUnitPrice, kFinFieldVcu, kFinFieldFc})
        if (id != field) needs.push_back(id);
    const std::int32_t profitInput = byRatio ? kFinFieldRatio : kFinFieldPrf;
    const std::int32_t breakInput = bySales ? kFinFieldSbe : kFinFieldQbe;
    if (field != profitInput) needs.push_back(profitInput);
    if (field != breakInput) needs.push_back(breakInput);
    for (std::int32_t id : needs)
        if (!r.Has(id)) return Missing(status);
    status.ok = true;
    const BcdReal zero{};
    const BcdReal& prc = r[kFinFieldUnitPrice];
    const BcdReal& vcu = r[kFinFieldVcu];
    const BcdReal& fc = r[kFinFieldFc];
    const BcdReal& prf = byRatio ? zero : r[kFinFieldPrf];
    const BcdReal& ratio = byRatio ? r[kFinFieldRatio] : zero;
    const BcdReal& qbe = bySales ? zero : r[kFinFieldQbe];
    const BcdReal& sbe = bySales ? r[kFinFieldSbe] : zero;
    switch (field) {
        case kFinFieldUnitPrice:
            FinCalcBevPrice(result, fc, prf, qbe, ratio, sbe, vcu, value, profit);
            break;
        case kFinFieldVcu:
            FinCalcBevUnitCost(result, fc, prc, prf, qbe, ratio, sbe, value, profit);
            break;
        case kFinFieldFc:
            FinCalcBevFixedCost(result, prc, prf, qbe, ratio, sbe, vcu, value, profit);
            break;
        case kFinFieldPrf: FinCalcBevProfit(result, fc, prc, qbe, sbe, vcu, value); break;
        case kFinFieldQbe: FinCalcBevQuantity(result, fc, prc, prf, ratio, vcu, profit); break;
        case kFinFieldSbe: FinCalcBevSales(result, fc, prc, prf, ratio, vcu, profit); break;
        case kFinFieldRatio: FinCalcBevRatio(result, fc, prc, qbe, sbe, vcu, value); break;
        default: return 0;
    }
    return Finish(status, 0, result);
}

constexpr int Key(int page, int field) {
    return page * 100 + field;
}

// Margin of safety and the three leverages: every other row is an input.
int Leverage(std::int32_t page, FinPageInputs& in, FinSolveStatus& status, std::int32_t field,
             BcdReal& result) {
    Rows r;
    if (!GatherRows(page, in, status, field, r)) return 0;
    const FinPageLayout* layout = FinPageLayoutOf(page);
    for (const FinFieldSpec* f = layout->fields; f->id != -1; ++f)
        if (f->id != field && !r.Has(f->id)) return Missing(status);
    status.ok = true;
    const BcdReal& sal = r[kFinFieldSal];
    const BcdReal& vc = r[kFinFieldVc];
    const BcdReal& fc = r[kFinFieldFc];
    const BcdReal& itr = r[kFinFieldInterest];
    switch (Key(page, field)) {
        case Key(kFinPageMarginOfSafety, kFinFieldSal):
            FinCalcMosSales(result, r[kFinFieldMos], r[kFinFieldMosSbe]);
            break;
        case Key(kFinPageMarginOfSafety, kFinFieldMosSbe):
            FinCalcMosBreakEven(result, sal, r[kFinFieldMos]);
            break;
        case Key(kFinPageMarginOfSafety, kFinFieldMos):
            FinCalcMos(result, sal, r[kFinFieldMosSbe]);
            break;
        case Key(kFinPageOperatingLeverage, kFinFieldSal):
            FinCalcDolSales(result, r[kFinFieldDol], fc, vc);
            break;
        case Key(kFinPageOperatingLeverage, kFinFieldVc):
            FinCalcDolVariableCost(result, r[kFinFieldDol], fc, sal);
            break;
        case Key(kFinPageOperatingLeverage, kFinFieldFc):
            FinCalcDolFixedCost(result, r[kFinFieldDol], vc, sal);
            break;
        case Key(kFinPageOperatingLeverage, kFinFieldDol): FinCalcDol(result, fc, vc, sal); break;
        case Key(kFinPageFinancialLeverage, kFinFieldEbit):
            FinCalcDflEbit(result, r[kFinFieldDfl], itr);
            break;
        case Key(kFinPageFinancialLeverage, kFinFieldInterest):
            FinCalcDflInterest(result, r[kFinFieldDfl], r[kFinFieldEbit]);
            break;
        case Key(kFinPageFinancialLeverage, kFinFieldDfl):
            FinCalcDfl(result, itr, r[kFinFieldEbit]);
            break;
        case Key(kFinPageCombinedLeverage, kFinFieldSal):
            FinCalcDclSales(result, r[kFinFieldDcl], fc, itr, vc);
            break;
        case Key(kFinPageCombinedLeverage, kFinFieldVc):
            FinCalcDclVariableCost(result, r[kFinFieldDcl], fc, itr, sal);
            break;
        case Key(kFinPageCombinedLeverage, kFinFieldFc):
            FinCalcDclFixedCost(result, r[kFinFieldDcl], itr, sal, vc);
            break;
        case Key(kFinPageCombinedLeverage, kFinFieldInterest):
            FinCalcDclInterest(result, r[kFinFieldDcl], fc, vc, sal);
            break;
        case Key(kFinPageCombinedLeverage, kFinFieldDcl): FinCalcDcl(result, sal, fc, itr, vc); break;
        default: return 0;
    }
    return Finish(status, 0, result);
}

int QuantityConversion(FinPageInputs& in, FinSolveStatus& status, std::int32_t field,
                       BcdReal& result) {
    struct Target {
        std::int32_t field;
        std::int32_t a;
        std::int32_t b;
        int code;
    };
    static constexpr Target kTargets[] = {
        {kFinFieldSal, kFinFieldUnitPrice, kFinFieldSalesQty, kFinQtySales},
        {kFinFieldUnitPrice, kFinFieldSal, kFinFieldSalesQty, kFinQtyPrice},
        {kFinFieldVc, kFinFieldVcu, kFinFieldMadeQty, kFinQtyVariableCost},
        {kFinFieldVcu, kFinFieldVc, kFinFieldMadeQty, kFinQtyUnitCost},
        {kFinFieldSalesQty, kFinFieldSal, kFinFieldUnitPrice, kFinQtyQuantityFromSales},
        {kFinFieldMadeQty, kFinFieldVc, kFinFieldVcu, kFinQtyQuantityFromCost},
    };
    for (const Target& t : kTargets) {
        if (t.field != field) continue;
        // Only the two inputs of the target are read: the other half of the
        // page does not matter.
        Gather get(in, status);
        const BcdReal* a = get(t.a);
        const BcdReal* b = get(t.b);
        if (a == nullptr || b == nullptr) return 0;
        const BcdReal zero{};
        const auto pick = [&](std::int32_t id) -> const BcdReal& {
            return id == t.a ? *a : id == t.b ? *b : zero;
        };
        const bool made = t.code >= kFinQtyVariableCost && t.code != kFinQtyQuantityFromSales;
        const BcdReal& qty = made ? pick(kFinFieldMadeQty) : pick(kFinFieldSalesQty);
        FinCalcQuantityConversion(t.code, result, pick(kFinFieldUnitPrice), qty,
                                  pick(kFinFieldSal), pick(kFinFieldVc), pick(kFinFieldVcu));
        return Finish(status, 0, result);
    }
    return 0;
}

}  // namespace

int FinComputePage(std::int32_t page, FinPageInputs& inputs, FinSolveStatus& status,
                   std::int32_t field, BcdReal& result) {
    switch (page) {
        case kFinPageSimpleInterest: return SimpleInterest(inputs, status, field, result);
        case kFinPageCompoundInterest: return CompoundInterest(inputs, status, field, result);
        case kFinPageAmortization: return Amortization(inputs, status, field, result);
        case kFinPageInterestConversion: return InterestConversion(inputs, status, field, result);
        case kFinPageDayCount: return DayCount(inputs, status, field, result);
        case kFinPageDepreciation: return Depreciation(inputs, status, field, result);
        case kFinPageBond: return Bond(inputs, status, field, result);
        case kFinPageCashFlow: return CashFlow(inputs, status, field, result);
        case kFinPageCostSellMargin: return CostSellMargin(inputs, status, field, result);
        case kFinPageBreakEven: return BreakEven(inputs, status, field, result);
        case kFinPageMarginOfSafety:
        case kFinPageOperatingLeverage:
        case kFinPageFinancialLeverage:
        case kFinPageCombinedLeverage: return Leverage(page, inputs, status, field, result);
        case kFinPageQuantityConversion: return QuantityConversion(inputs, status, field, result);
        default: return 0;
    }
}

const BcdReal* FinRecordInputs::GetValues(FinSolveStatus&, std::int32_t id) {
    return record_.FirstValue(id);
}

void FinRecordInputs::SetFieldValue(std::int32_t id, const BcdReal& value) {
    record_.SetValues(id, &value, 1);
}

std::int32_t FinRecordInputs::Setting(std::int32_t position) const {
    return record_.Setting(position);
}

const std::vector<BcdReal>* FinRecordInputs::AllValues(std::int32_t id) {
    const FinPageData::Field* f = record_.FindField(id);
    return f != nullptr && !f->values.empty() ? &f->values : nullptr;
}

FinSolveStatus FinSolve(std::int32_t page, FinPageInputs& inputs, std::int32_t field) {
    FinSolveStatus status;
    BcdReal result{};
    // The date-shift buttons store their dates themselves.
    if (FinComputePage(page, inputs, status, field, result) == 1 &&
        field != kFinFieldShiftForward && field != kFinFieldShiftBack)
        inputs.SetFieldValue(field, result);
    return status;
}

}  // namespace tl
