#include "stats/stat_incbeta.h"

#include "base/host_services.h"
#include "numbers/bcd_real.h"
#include "stats/stat_dist_checks.h"
#include "stats/stat_dist_num.h"
#include "stats/stat_gamma.h"

namespace tl {

namespace {

constexpr BcdReal kSumSlack = StatLit("1.5E-11");
constexpr BcdReal kOverflow = StatLit("9.99E99");
constexpr BcdReal kSettled = StatLit("7.5E-10");
constexpr int kMaxIterations = 500;

}  // namespace

int StatIncompleteBeta(const BcdReal& ar, const BcdReal& br, const BcdReal& xr, const BcdReal& yr,
                       BcdReal& iOut, BcdReal& jOut) {
    const StatNum a = StatV(ar);
    const StatNum b = StatV(br);
    const StatNum x = StatV(xr);
    const StatNum y = StatV(yr);
    if (a <= 0 || b <= 0 || x < 0 || x > 1 || y < 0 || y > 1 ||
        BcdValAbs(x + y - 1) > StatV(kSumSlack))
        return BcdMakeError(kStatCalcError, iOut);
    if (x == 0) {
        BcdMakeZero(iOut);
        jOut = StatInt(1).Real();
        return 0;
    }
    if (y == 0) {
        iOut = StatInt(1).Real();
        BcdMakeZero(jOut);
        return 0;
    }
    const bool direct = x < (a + 1) / (a + b + 2);
    const StatNum p = direct ? a : b;
    const StatNum q = direct ? b : a;
    const StatNum u = direct ? x : y;
    const StatNum v = direct ? y : x;

    const StatNum qab = p + q;
    const StatNum qap = p + 1;
    const StatNum qam = p - 1;
    StatNum am = StatInt(1);
    StatNum bm = StatInt(1);
    StatNum az = StatInt(1);
    StatNum bz = 1 - qab * u / qap;
    for (int m = 1; m <= kMaxIterations; ++m) {
        const StatNum twoM = StatInt(2 * m);
        StatNum d = StatInt(m) * (q - m) / (qam + twoM) / (p + twoM) * u;
        const StatNum ap = az + d * am;
        const StatNum bp = bz + d * bm;
        d = -((p + m) / (p + twoM) * (qab + m)) / (p + twoM + 1) * u;
        const StatNum app = ap + d * az;
        const StatNum bpp = bp + d * bz;
        if (bpp < 1 && BcdValAbs(app) > StatV(kOverflow) * bpp)
            return BcdMakeError(kStatCalcError, iOut);
        const StatNum old = az;
        am = ap / bpp;
        bm = bp / bpp;
        az = app / bpp;
        bz = StatInt(1);
        if (int code = HostPollBreak()) return BcdMakeError(code, iOut);
        if (BcdValAbs(az - old) <= StatV(kSettled)) break;
    }
    BcdReal lnBeta{};
    StatLnBeta(p.Real(), q.Real(), lnBeta);
    StatNum exponent = p * BcdValLn(u);
    exponent = exponent + q * BcdValLn(v);
    exponent = exponent - BcdValLn(p);
    exponent = exponent - StatV(lnBeta);
    const StatNum part = BcdValExp(exponent) * az;
    iOut = (direct ? part : 1 - part).Real();
    if (int code = BcdGetErrorCode(iOut)) return code;
    jOut = (direct ? 1 - part : part).Real();
    return 0;
}

}  // namespace tl
