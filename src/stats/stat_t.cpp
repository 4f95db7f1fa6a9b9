#include "stats/stat_t.h"

#include <initializer_list>

#include "base/host_services.h"
#include "numbers/bcd_real.h"
#include "stats/stat_dist_checks.h"
#include "stats/stat_dist_num.h"
#include "stats/stat_erf.h"
#include "stats/stat_gamma.h"
#include "stats/stat_incbeta.h"
#include "stats/stat_search.h"

namespace tl {

namespace {

constexpr BcdReal kSqrt2 = StatLit("1.41421356237310");
constexpr BcdReal kPi = StatLit("3.14159265358979");
constexpr BcdReal kHalf = StatLit("0.5");
constexpr BcdReal kSeriesLimit = StatLit("500");
constexpr BcdReal kNormalLimit = StatLit("2E6");
constexpr BcdReal kFarTail = StatLit("1E-6");
constexpr BcdReal kNewtonStop = StatLit("5E-13");
constexpr BcdReal kDensityLimit = StatLit("227.0085");
constexpr int kNewtonSteps = 13;

StatNum EighthRoot(const StatNum& v) {
    return BcdValSqrt(BcdValSqrt(BcdValSqrt(v)));
}

int ClosedSeriesTail(const StatNum& y, const StatNum& df, BcdReal& out) {
    const StatNum pi = StatV(kPi);
    const StatNum theta = BcdValAtan(y / BcdValSqrt(df));
    const StatNum c = BcdValCos(theta);
    const StatNum g = c * c;
    StatNum o = df - 1;
    StatNum m = df;
    StatNum s = StatInt(1);
    while (o > 2) {
        o = o - 2;
        m = m - 2;
        s = 1 + o * s / m * g;
        if (int code = HostPollBreak()) return BcdMakeError(code, out);
    }
    StatNum h;
    if (o == 0)
        h = theta / pi;
    else if (o == 1)
        h = BcdValSin(theta) * s * StatV(kHalf);
    else
        h = (theta + BcdValSin(theta) * c * s) / pi;
    return StatStore(StatV(kHalf) - h, out);
}

int BetaTail(const StatNum& y, const StatNum& df, BcdReal& out) {
    const StatNum root = BcdValSqrt(df);
    // u = df/(df + y^2) and its complement, each as a quotient of its own so
    // that neither is 1 minus the other.
    StatNum u;
    StatNum rest;
    if (root <= y) {
        const StatNum r = root / y;
        const StatNum f = r * r;
        u = f / (1 + f);
        rest = 1 / (1 + f);
    } else {
        const StatNum r = y / root;
        const StatNum f = r * r;
        u = 1 / (1 + f);
        rest = f / (1 + f);
    }
    BcdReal i{};
    BcdReal j{};
    if (int code = StatIncompleteBeta((df / 2).Real(), StatLit("0.5"), u.Real(), rest.Real(), i, j))
        return BcdMakeError(code, out);
    return StatStore(StatV(kHalf) * StatV(i), out);
}

int NormalTail(const StatNum& y, const StatNum& df, BcdReal& out) {
    const StatNum sqrt2 = StatV(kSqrt2);
    const StatNum k = 1 / BcdValSqrt(df);
    const StatNum quarter = StatV(kHalf) * k;
    const StatNum c4 = quarter * quarter;
    const StatNum v = y * (1 - c4);
    const StatNum w = sqrt2 * BcdValSqrt(df);
    StatNum z;
    if (w <= y) {
        const StatNum r = w / y;
        z = v * r / BcdValSqrt(1 + r * r);
    } else {
        const StatNum r = y / w;
        z = v / BcdValSqrt(1 + r * r);
    }
    BcdReal e{};
    StatErf((z / sqrt2).Real(), 1, e);
    return StatStore(StatV(kHalf) * StatV(e), out);
}

// The upper tail S(x) = TCD(x, +infinity, df) that the inverse searches.
int SearchTail(const BcdReal& x, const BcdReal& df, BcdReal& out) {
    StatTArgs args;
    args.lower = x;
    BcdMakePosInf(args.upper);
    args.df = df;
    const int code = StatTCD(args);
    out = args.probability;
    return code;
}

int FinishBound(BcdReal& x) {
    if (int code = BcdCheck(x)) return code;
    return StatCheckResult(x);
}

}  // namespace

int StatTUpperTail(const BcdReal& x, const BcdReal& dfReal, BcdReal& out) {
    const StatNum y = BcdValAbs(StatV(x));
    const StatNum df = StatV(dfReal);
    if (!BcdHasFraction(dfReal) && df < StatV(kSeriesLimit)) {
        const int code = ClosedSeriesTail(y, df, out);
        // 0.5 - h keeps its digits only absolutely: a far tail comes from the
        // incomplete beta, whose direct form keeps them relatively.
        if (code != 0 || !(StatV(out) < StatV(kFarTail))) return code;
        return BetaTail(y, df, out);
    }
    if (df < StatV(kNormalLimit)) return BetaTail(y, df, out);
    return NormalTail(y, df, out);
}

int StatTUpperQuantile(const BcdReal& pReal, const BcdReal& dfReal, BcdReal& out) {
    const StatNum p = StatV(pReal);
    const StatNum df = StatV(dfReal);
    const StatNum half = StatV(kHalf);
    const StatNum sqrt2 = StatV(kSqrt2);
    if (p == half) return StatStore(StatInt(0), out);
    const bool lowerHalf = p > half;
    const StatNum q = lowerHalf ? 1 - p : p;
    BcdReal w{};
    StatErfInv((1 - 2 * q).Real(), w);
    const StatNum z = sqrt2 * StatV(w);
    const StatNum d = sqrt2 * BcdValSqrt(df);
    StatNum t = z;
    if (z < d) {
        const StatNum shrink = 1 - 1 / (4 * df);
        const StatNum r = z / d;
        t = z / BcdValSqrt(shrink * shrink - r * r);
    }
    auto finish = [&](const StatNum& v) { return StatStore(lowerHalf ? -v : v, out); };
    if (df >= StatV(kNormalLimit)) return finish(t);
    if (df < 10 || z >= d) {
        const StatNum c1 = BcdValTan((1 - 2 * q) * StatV(kPi) * half);
        if (df == 1) return finish(c1);
        const StatNum c2 = sqrt2 * (half - q) / BcdValSqrt(q) / BcdValSqrt(1 - q);
        if (df == 2) return finish(c2);
        const StatNum r1 = EighthRoot(c1);
        const StatNum r2 = EighthRoot(c2);
        const StatNum rz = EighthRoot(z);
        const StatNum big = (r2 - rz) / (r1 - r2);
        t = BcdValPow((big * r1 - rz + df * rz) / (big - 1 + df), StatInt(8));
    }
    BcdReal lnBeta{};
    if (int code = StatLnBetaHalf((df / 2).Real(), lnBeta)) return BcdMakeError(code, out);
    for (int step = 0; step < kNewtonSteps; ++step) {
        BcdReal tail{};
        BcdReal kernel{};
        if (int code = StatTUpperTail(t.Real(), dfReal, tail)) return BcdMakeError(code, out);
        if (int code = StatTLogKernel(t.Real(), dfReal, kernel)) return BcdMakeError(code, out);
        const StatNum ld = StatV(kernel) - StatV(lnBeta);
        if (ld >= StatV(kDensityLimit)) return BcdMakeError(kStatCalcError, out);
        const StatNum v = (q - StatV(tail)) / BcdValExp(ld);
        t = t - v;
        if (int code = HostPollBreak()) return BcdMakeError(code, out);
        if (BcdValAbs(v) < StatV(kNewtonStop) * t) break;
    }
    if (int code = BcdGetErrorCode(t.Real())) return BcdMakeError(code, out);
    return finish(t);
}

int StatTPD(StatTArgs& args) {
    if (int code = StatClassifyArg(args.x)) return code;
    if (int code = StatClassifyArg(args.df)) return code;
    if (int code = StatCheckPositive(args.df)) return code;
    BcdReal lnBeta{};
    StatLnBetaHalf((StatV(args.df) / 2).Real(), lnBeta);
    BcdReal kernel{};
    if (int code = StatTLogKernel(args.x, args.df, kernel)) return code;
    args.density = BcdValExp(StatV(kernel) - StatV(lnBeta)).Real();
    return StatFinishDensity(args.density);
}

int StatTCD(StatTArgs& args) {
    if (int code = StatClassifyArg(args.df)) return code;
    BcdReal lowerReal = args.lower;
    BcdReal upperReal = args.upper;
    for (BcdReal* bound : {&lowerReal, &upperReal}) {
        const int kind = BcdClassify(*bound);
        if (kind == kBcdClassPosInf) StatPlusHuge(*bound);
        if (kind == kBcdClassNegInf) StatMinusHuge(*bound);
    }
    if (int code = StatCheckBounds(lowerReal, upperReal)) return code;
    if (int code = StatCheckPositive(args.df)) return code;
    args.tLow = args.lower;
    args.tUp = args.upper;
    const StatNum lower = StatV(lowerReal);
    const StatNum upper = StatV(upperReal);
    if (lower == upper) {
        BcdMakeZero(args.probability);
        return 0;
    }
    BcdReal tu{};
    if (int code = StatTUpperTail(upperReal, args.df, tu)) return code;
    if (-lower == upper) {
        args.probability = (1 - 2 * StatV(tu)).Real();
        return FinishBound(args.probability);
    }
    BcdReal tl{};
    if (int code = StatTUpperTail(lowerReal, args.df, tl)) return code;
    StatNum p;
    if (upper <= 0)
        p = StatV(tu) - StatV(tl);
    else if (lower <= 0)
        p = 1 - StatV(tl) - StatV(tu);
    else
        p = StatV(tl) - StatV(tu);
    if (BcdValAbs(p) > 1) return kStatCalcError;
    args.probability = p.Real();
    if (int code = BcdCheck(args.probability)) return code;
    StatCheckResult(args.probability);
    return StatFlushTiny(args.probability);
}

int StatTCritical(StatTArgs& args) {
    if (int code = BcdGetErrorCode(args.df)) return code;
    if (StatV(args.df) <= 0) return kStatCalcError;
    if (int code = StatCheckProbability(args.level)) return code;
    const StatNum a = StatV(kHalf) * (1 - StatV(args.level));
    BcdReal t{};
    StatTUpperQuantile(a.Real(), args.df, t);
    if (int code = StatCheckNonNegative(t)) return code;
    args.tUp = t;
    if (int code = FinishBound(args.tUp)) return code;
    args.tLow = (-StatV(t)).Real();
    return FinishBound(args.tLow);
}

int StatInvTUpper(const BcdReal& area, const BcdReal& df, BcdReal& out) {
    return StatInverseSearch(
        area, out, [&df](const BcdReal& x, BcdReal& tail) { return SearchTail(x, df, tail); });
}

int StatInvTCD(const BcdReal& areaReal, const BcdReal& df, BcdReal& out) {
    if (int code = StatCheckProbability(areaReal)) return code;
    if (int code = BcdGetErrorCode(df)) return code;
    if (StatV(df) <= 0) return kStatCalcError;
    const StatNum area = StatV(areaReal);
    if (area == 0) {
        out = StatInfinity(false);
        return 0;
    }
    if (area == 1) {
        out = StatInfinity(true);
        return 0;
    }
    if (area == StatV(kHalf)) {
        BcdMakeZero(out);
        return 0;
    }
    if (area > StatV(kHalf)) {
        const int code = StatInvTUpper((1 - area).Real(), df, out);
        out = (-StatV(out)).Real();
        return code;
    }
    return StatInvTUpper(areaReal, df, out);
}

}  // namespace tl
