// Break-even, margin of safety and the degrees of operating, financial and
// combined leverage: each operation solves one quantity of its relation from
// the others. Division by zero leaves the engine's error or infinite value.
//
// Settings: `value` 0 uses the break-even quantity QBE, 1 the break-even sales
// SBE; `profit` 0 takes the profit as the amount PRF, 1 as r% of sales.
#pragma once

#include "numbers/bcd_types.h"

namespace tl {

inline constexpr int kFinBevQuantity = 0;
inline constexpr int kFinBevSales = 1;
inline constexpr int kFinProfitAmount = 0;
inline constexpr int kFinProfitRatio = 1;

enum FinQuantityCode : int {
    kFinQtySales = 241,
    kFinQtyPrice = 242,
    kFinQtyVariableCost = 243,
    kFinQtyUnitCost = 244,
    kFinQtyQuantityFromSales = 245,
    kFinQtyQuantityFromCost = 246,
};

void FinCalcBevPrice(BcdReal& prc, const BcdReal& fc, const BcdReal& prf, const BcdReal& qbe,
                     const BcdReal& ratio, const BcdReal& sbe, const BcdReal& vcu, int value,
                     int profit);
void FinCalcBevUnitCost(BcdReal& vcu, const BcdReal& fc, const BcdReal& prc, const BcdReal& prf,
                        const BcdReal& qbe, const BcdReal& ratio, const BcdReal& sbe, int value,
                        int profit);
void FinCalcBevFixedCost(BcdReal& fc, const BcdReal& prc, const BcdReal& prf, const BcdReal& qbe,
                         const BcdReal& ratio, const BcdReal& sbe, const BcdReal& vcu, int value,
                         int profit);
void FinCalcBevProfit(BcdReal& prf, const BcdReal& fc, const BcdReal& prc, const BcdReal& qbe,
                      const BcdReal& sbe, const BcdReal& vcu, int value);
void FinCalcBevQuantity(BcdReal& qbe, const BcdReal& fc, const BcdReal& prc, const BcdReal& prf,
                        const BcdReal& ratio, const BcdReal& vcu, int profit);
void FinCalcBevSales(BcdReal& sbe, const BcdReal& fc, const BcdReal& prc, const BcdReal& prf,
                     const BcdReal& ratio, const BcdReal& vcu, int profit);
void FinCalcBevRatio(BcdReal& ratio, const BcdReal& fc, const BcdReal& prc, const BcdReal& qbe,
                     const BcdReal& sbe, const BcdReal& vcu, int value);

void FinCalcMosSales(BcdReal& sal, const BcdReal& mos, const BcdReal& sbe);
void FinCalcMosBreakEven(BcdReal& sbe, const BcdReal& sal, const BcdReal& mos);
void FinCalcMos(BcdReal& mos, const BcdReal& sal, const BcdReal& sbe);

void FinCalcDolSales(BcdReal& sal, const BcdReal& dol, const BcdReal& fc, const BcdReal& vc);
void FinCalcDolVariableCost(BcdReal& vc, const BcdReal& dol, const BcdReal& fc, const BcdReal& sal);
void FinCalcDolFixedCost(BcdReal& fc, const BcdReal& dol, const BcdReal& vc, const BcdReal& sal);
void FinCalcDol(BcdReal& dol, const BcdReal& fc, const BcdReal& vc, const BcdReal& sal);

void FinCalcDflEbit(BcdReal& eit, const BcdReal& dfl, const BcdReal& itr);
void FinCalcDflInterest(BcdReal& itr, const BcdReal& dfl, const BcdReal& eit);
void FinCalcDfl(BcdReal& dfl, const BcdReal& itr, const BcdReal& eit);

void FinCalcDclSales(BcdReal& sal, const BcdReal& dcl, const BcdReal& fc, const BcdReal& itr,
                     const BcdReal& vc);
void FinCalcDclVariableCost(BcdReal& vc, const BcdReal& dcl, const BcdReal& fc, const BcdReal& itr,
                            const BcdReal& sal);
void FinCalcDclFixedCost(BcdReal& fc, const BcdReal& dcl, const BcdReal& itr, const BcdReal& sal,
                         const BcdReal& vc);
void FinCalcDclInterest(BcdReal& itr, const BcdReal& dcl, const BcdReal& fc, const BcdReal& vc,
                        const BcdReal& sal);
void FinCalcDcl(BcdReal& dcl, const BcdReal& sal, const BcdReal& fc, const BcdReal& itr,
                const BcdReal& vc);

// 241 SAL = PRC x QTY, 242 PRC = SAL / QTY, 243 VC = VCU x QTY,
// 244 VCU = VC / QTY, 245 QTY = SAL / PRC, any other code QTY = VC / VCU.
void FinCalcQuantityConversion(int code, BcdReal& result, const BcdReal& prc, const BcdReal& qty,
                               const BcdReal& sal, const BcdReal& vc, const BcdReal& vcu);

}  // namespace tl
