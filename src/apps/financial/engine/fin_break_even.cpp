#include "apps/financial/engine/fin_break_even.h"

#include "apps/financial/engine/fin_num.h"
#include "apps/financial/engine/fin_number.h"
#include "numbers/bcd_backend.h"

namespace tl {

using namespace fin;

namespace {

Num One() {
    return Int(1);
}
Num Fraction(const BcdReal& percent) {
    return Of(percent) / Int(100);
}

}  // namespace

void FinCalcBevPrice(BcdReal& prc, const BcdReal& fc, const BcdReal& prf, const BcdReal& qbe,
                     const BcdReal& ratio, const BcdReal& sbe, const BcdReal& vcu, int value,
                     int profit) {
    BcdBackendScope exact;
    const Num r = Fraction(ratio);
    if (value == kFinBevQuantity) {
        prc = profit == kFinProfitAmount ? ((Of(fc) + Of(prf)) / Of(qbe) + Of(vcu)).Real()
                                         : ((Of(fc) / Of(qbe) + Of(vcu)) / (One() - r)).Real();
    } else {
        prc = profit == kFinProfitAmount ? (Of(vcu) / (One() - (Of(fc) + Of(prf)) / Of(sbe))).Real()
                                         : (Of(vcu) / (One() - r - Of(fc) / Of(sbe))).Real();
    }
}

void FinCalcBevUnitCost(BcdReal& vcu, const BcdReal& fc, const BcdReal& prc, const BcdReal& prf,
                        const BcdReal& qbe, const BcdReal& ratio, const BcdReal& sbe, int value,
                        int profit) {
    const Num r = Fraction(ratio);
    if (value == kFinBevQuantity) {
        vcu = profit == kFinProfitAmount ? (Of(prc) - (Of(fc) + Of(prf)) / Of(qbe)).Real()
                                         : (Of(prc) * (One() - r) - Of(fc) / Of(qbe)).Real();
    } else {
        vcu = profit == kFinProfitAmount ? (Of(prc) - (Of(fc) + Of(prf)) * Of(prc) / Of(sbe)).Real()
                                         : (Of(prc) * (One() - r - Of(fc) / Of(sbe))).Real();
    }
}

void FinCalcBevFixedCost(BcdReal& fc, const BcdReal& prc, const BcdReal& prf, const BcdReal& qbe,
                         const BcdReal& ratio, const BcdReal& sbe, const BcdReal& vcu, int value,
                         int profit) {
    const Num r = Fraction(ratio);
    if (value == kFinBevQuantity) {
        fc = profit == kFinProfitAmount ? ((Of(prc) - Of(vcu)) * Of(qbe) - Of(prf)).Real()
                                        : ((Of(prc) * (One() - r) - Of(vcu)) * Of(qbe)).Real();
    } else {
        fc = profit == kFinProfitAmount ? (Of(sbe) - Of(prf) - Of(vcu) * Of(sbe) / Of(prc)).Real()
                                        : (Of(sbe) * (One() - r - Of(vcu) / Of(prc))).Real();
    }
}

void FinCalcBevProfit(BcdReal& prf, const BcdReal& fc, const BcdReal& prc, const BcdReal& qbe,
                      const BcdReal& sbe, const BcdReal& vcu, int value) {
    prf = value == kFinBevQuantity ? ((Of(prc) - Of(vcu)) * Of(qbe) - Of(fc)).Real()
                                   : (Of(sbe) - Of(fc) - Of(vcu) * Of(sbe) / Of(prc)).Real();
}

void FinCalcBevQuantity(BcdReal& qbe, const BcdReal& fc, const BcdReal& prc, const BcdReal& prf,
                        const BcdReal& ratio, const BcdReal& vcu, int profit) {
    qbe = profit == kFinProfitAmount ? ((Of(fc) + Of(prf)) / (Of(prc) - Of(vcu))).Real()
                                     : (Of(fc) / (Of(prc) * (One() - Fraction(ratio)) - Of(vcu))).Real();
}

void FinCalcBevSales(BcdReal& sbe, const BcdReal& fc, const BcdReal& prc, const BcdReal& prf,
                     const BcdReal& ratio, const BcdReal& vcu, int profit) {
    BcdBackendScope exact;
    sbe = profit == kFinProfitAmount ? ((Of(fc) + Of(prf)) / (One() - Of(vcu) / Of(prc))).Real()
                                     : (Of(fc) / (One() - Fraction(ratio) - Of(vcu) / Of(prc))).Real();
}

void FinCalcBevRatio(BcdReal& ratio, const BcdReal& fc, const BcdReal& prc, const BcdReal& qbe,
                     const BcdReal& sbe, const BcdReal& vcu, int value) {
    ratio = value == kFinBevQuantity
                ? ((One() - (Of(fc) / Of(qbe) + Of(vcu)) / Of(prc)) * Int(100)).Real()
                : ((One() - Of(vcu) / Of(prc) - Of(fc) / Of(sbe)) * Int(100)).Real();
}

void FinCalcMosSales(BcdReal& sal, const BcdReal& mos, const BcdReal& sbe) {
    BcdBackendScope exact;
    sal = (Of(sbe) / (One() - Of(mos))).Real();
}

void FinCalcMosBreakEven(BcdReal& sbe, const BcdReal& sal, const BcdReal& mos) {
    BcdBackendScope exact;
    sbe = (Of(sal) * (One() - Of(mos))).Real();
}

void FinCalcMos(BcdReal& mos, const BcdReal& sal, const BcdReal& sbe) {
    BcdBackendScope exact;
    mos = ((Of(sal) - Of(sbe)) / Of(sal)).Real();
}

void FinCalcDolSales(BcdReal& sal, const BcdReal& dol, const BcdReal& fc, const BcdReal& vc) {
    BcdBackendScope exact;
    sal = (Of(fc) / (One() - One() / Of(dol)) + Of(vc)).Real();
}

void FinCalcDolVariableCost(BcdReal& vc, const BcdReal& dol, const BcdReal& fc,
                            const BcdReal& sal) {
    BcdBackendScope exact;
    vc = (Of(sal) - Of(fc) / (One() - One() / Of(dol))).Real();
}

void FinCalcDolFixedCost(BcdReal& fc, const BcdReal& dol, const BcdReal& vc, const BcdReal& sal) {
    BcdBackendScope exact;
    const Num margin = Of(sal) - Of(vc);
    fc = (margin - margin / Of(dol)).Real();
}

void FinCalcDol(BcdReal& dol, const BcdReal& fc, const BcdReal& vc, const BcdReal& sal) {
    BcdBackendScope exact;
    const Num margin = Of(sal) - Of(vc);
    dol = (margin / (margin - Of(fc))).Real();
}

void FinCalcDflEbit(BcdReal& eit, const BcdReal& dfl, const BcdReal& itr) {
    BcdBackendScope exact;
    eit = (Of(dfl) * Of(itr) / (Of(dfl) - One())).Real();
}

void FinCalcDflInterest(BcdReal& itr, const BcdReal& dfl, const BcdReal& eit) {
    BcdBackendScope exact;
    itr = ((Of(dfl) - One()) * Of(eit) / Of(dfl)).Real();
}

void FinCalcDfl(BcdReal& dfl, const BcdReal& itr, const BcdReal& eit) {
    BcdBackendScope exact;
    dfl = (Of(eit) / (Of(eit) - Of(itr))).Real();
}

void FinCalcDclSales(BcdReal& sal, const BcdReal& dcl, const BcdReal& fc, const BcdReal& itr,
                     const BcdReal& vc) {
    sal = ((Of(dcl) * (Of(fc) + Of(itr) + Of(vc)) - Of(vc)) / (Of(dcl) - One())).Real();
}

void FinCalcDclVariableCost(BcdReal& vc, const BcdReal& dcl, const BcdReal& fc, const BcdReal& itr,
                            const BcdReal& sal) {
    vc = ((Of(dcl) * (Of(sal) - Of(fc) - Of(itr)) - Of(sal)) / (Of(dcl) - One())).Real();
}

void FinCalcDclFixedCost(BcdReal& fc, const BcdReal& dcl, const BcdReal& itr, const BcdReal& sal,
                         const BcdReal& vc) {
    const Num margin = Of(sal) - Of(vc);
    fc = (margin - Of(itr) - margin / Of(dcl)).Real();
}

void FinCalcDclInterest(BcdReal& itr, const BcdReal& dcl, const BcdReal& fc, const BcdReal& vc,
                        const BcdReal& sal) {
    const Num margin = Of(sal) - Of(vc);
    itr = (margin - Of(fc) - margin / Of(dcl)).Real();
}

void FinCalcDcl(BcdReal& dcl, const BcdReal& sal, const BcdReal& fc, const BcdReal& itr,
                const BcdReal& vc) {
    BcdBackendScope exact;
    const Num margin = Of(sal) - Of(vc);
    dcl = (margin / (margin - Of(fc) - Of(itr))).Real();
}

void FinCalcQuantityConversion(int code, BcdReal& result, const BcdReal& prc, const BcdReal& qty,
                               const BcdReal& sal, const BcdReal& vc, const BcdReal& vcu) {
    FinMakeError(result, kFinRange);
    switch (code) {
        case kFinQtySales:
            result = (Of(prc) * Of(qty)).Real();
            break;
        case kFinQtyPrice:
            result = (Of(sal) / Of(qty)).Real();
            break;
        case kFinQtyVariableCost:
            result = (Of(vcu) * Of(qty)).Real();
            break;
        case kFinQtyUnitCost:
            result = (Of(vc) / Of(qty)).Real();
            break;
        case kFinQtyQuantityFromSales:
            result = (Of(sal) / Of(prc)).Real();
            break;
        default:
            result = (Of(vc) / Of(vcu)).Real();
    }
}

}  // namespace tl
