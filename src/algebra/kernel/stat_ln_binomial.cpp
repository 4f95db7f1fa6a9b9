#include "algebra/kernel/stat_ln_binomial.h"

#include "algebra/kernel/cas_break.h"
#include "algebra/kernel/cas_real.h"
#include "numbers/bcd_real.h"

namespace tl {

BcdReal StatLnBinomial(const BcdReal* n, const BcdReal* k, int* status) {
    *status = 0;
    BcdReal sum{};
    CasRealZero(sum);
    if (CasRealGreater(*k, *n)) {
        BcdMakeNegInf(sum);
        return sum;
    }
    BcdReal one{};
    CasRealOne(one);
    BcdReal rest = CasRealSub(*n, *k, status);
    if (*status != 0) return sum;
    const BcdReal steps = CasRealLess(rest, *k) ? rest : *k;
    // i and n + 1 - i advance together.
    BcdReal i = one;
    BcdReal top = *n;
    while (!CasRealGreater(i, steps)) {
        CasPollBreak();
        const BcdReal lnTop = CasRealLn(top, status);
        if (*status != 0) return sum;
        const BcdReal lnI = CasRealLn(i, status);
        if (*status != 0) return sum;
        const BcdReal term = CasRealSub(lnTop, lnI, status);
        if (*status != 0) return sum;
        sum = CasRealAdd(sum, term, status);
        if (*status != 0) return sum;
        i = CasRealAdd(i, one, status);
        if (*status != 0) return sum;
        top = CasRealSub(top, one, status);
        if (*status != 0) return sum;
    }
    return sum;
}

}  // namespace tl
