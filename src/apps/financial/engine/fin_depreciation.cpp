#include "apps/financial/engine/fin_depreciation.h"

#include "apps/financial/engine/fin_num.h"
#include "apps/financial/engine/fin_number.h"
#include "numbers/bcd_backend.h"

namespace tl {

using namespace fin;

namespace {

bool IsWholeIn(const BcdReal& x, std::int32_t lo, std::int32_t hi, std::int32_t& out) {
    if (!IsFinite(Of(x))) return false;
    Num frac = Of(x);
    FinFracPart(frac.Real());
    if (!IsZero(frac)) return false;
    return FinCheckIntRange(x, lo, hi, out) == 0;
}

bool IsNegative(const BcdReal& x) {
    return FinSign(x) != kFinSignZero && FinSign(x) != kFinSignPositive;
}

}  // namespace

int FinCheckDepreciationInput(std::int32_t& years, const BcdReal& yr1, const BcdReal& n,
                              const BcdReal& rate, const BcdReal& cost, const BcdReal& salvage) {
    std::int32_t months = 0;
    std::int32_t life = 0;
    if (!IsWholeIn(yr1, 1, 12, months)) return kFinRange;
    if (!IsWholeIn(n, 1, months == 12 ? 255 : 254, life)) return kFinRange;
    if (IsNegative(rate) || IsNegative(cost) || IsNegative(salvage)) return kFinRange;
    years = months == 12 ? life : life + 1;
    return kFinOk;
}

int FinCalcDepreciation(int code, BcdReal& depreciation, BcdReal& remaining, BcdReal& year,
                        const BcdReal& n, const BcdReal& rate, const BcdReal& cost,
                        const BcdReal& salvage, const BcdReal& j, const BcdReal& yr1) {
    BcdBackendScope exact;
    FinCopy(year, j);
    std::int32_t years = 0;
    std::int32_t wanted = 0;
    if (FinCheckDepreciationInput(years, yr1, n, rate, cost, salvage) != 0 ||
        !IsWholeIn(j, 1, years, wanted) || FinCompare(cost, salvage) == 2) {
        FinMakeError(depreciation, kFinRange);
        return kFinRange;
    }
    const Num total = Of(cost) - Of(salvage);
    if (years == 1) {
        depreciation = total.Real();
        FinFromInt(0, remaining);
        return kFinOk;
    }
    const Num life = Of(n);
    const Num q = Of(yr1) / Int(12);
    const Num hundred = Int(100);
    // Sum of the years' digits over the life that remains after the first year.
    Num sydRest;
    Num sydSum;
    Num afterFirst;
    if (code == kFinDepSyd) {
        sydRest = life - q;
        Num whole = sydRest;
        FinIntPart(whole.Real());
        const Num frac = sydRest - whole;
        sydSum = (whole + Int(1)) * (whole + Int(2) * frac) / Int(2);
    }
    Num rest = total;
    bool exhausted = false;
    for (std::int32_t k = 1; k <= wanted; ++k) {
        Num d;
        if (exhausted) {
            d = Int(0);
        } else if (k == years) {
            d = rest;
        } else if (k == 1) {
            switch (code) {
                case kFinDepSl:
                    d = total / life * q;
                    break;
                case kFinDepFp:
                    d = Of(cost) * (Of(rate) / hundred) * q;
                    break;
                case kFinDepSyd: {
                    const Num s = life * (life + Int(1)) / Int(2);
                    d = life / s * q * total;
                    break;
                }
                default:
                    d = Of(cost) * (Of(rate) / (hundred * life)) * q;
            }
            if ((code == kFinDepFp || code == kFinDepDb) && FinCompare(total.Real(), d.Real()) == 2)
                d = total;
        } else {
            switch (code) {
                case kFinDepSl:
                    d = total / life;
                    break;
                case kFinDepFp:
                    d = (rest + Of(salvage)) * (Of(rate) / hundred);
                    break;
                case kFinDepSyd:
                    d = (sydRest - Int(k) + Int(2)) / sydSum * afterFirst;
                    break;
                default:
                    d = (rest + Of(salvage)) * (Of(rate) / (hundred * life));
            }
        }
        Num next = rest - d;
        if (!exhausted && Sign(next) == kFinSignNegative) {
            d = rest;
            next = Int(0);
            exhausted = true;
        }
        rest = next;
        if (IsZero(rest)) exhausted = true;
        if (k == 1) afterFirst = total - d;
        if (k == wanted) {
            depreciation = d.Real();
            remaining = rest.Real();
        }
        if (FinBreakRequested()) {
            FinMakeError(depreciation, kFinBreak);
            FinMakeError(remaining, kFinBreak);
            FinMakeError(year, kFinBreak);
            return kFinBreak;
        }
    }
    return kFinOk;
}

}  // namespace tl
