#include "stats/stat_normal.h"

#include <initializer_list>

#include "numbers/bcd_real.h"
#include "stats/stat_dist_checks.h"
#include "stats/stat_dist_num.h"
#include "stats/stat_erf.h"

namespace tl {

namespace {

constexpr BcdReal kSqrt2 = StatLit("1.41421356237310");
constexpr BcdReal kSqrtTwoPi = StatLit("2.50662827463100");
constexpr BcdReal kDensityLimit = StatLit("1E50");
constexpr BcdReal kHalf = StatLit("0.5");
constexpr BcdReal kSixteen = StatLit("16");

StatNum Erf(const StatNum& v, int mode) {
    BcdReal out{};
    StatErf(v.Real(), mode, out);
    return StatV(out);
}

// erfc(|v|) when |v| > 0.5, else erf(v): the smaller of the two, whose
// differences keep the digits of the tails.
StatNum Smaller(const StatNum& v) {
    return BcdValAbs(v) > StatV(kHalf) ? Erf(BcdValAbs(v), 1) : Erf(v, 0);
}

// Twice the probability of a <= Z/sqrt(2) <= b, for b >= -16 and a <= 16.
StatNum TwiceProbability(const StatNum& a, const StatNum& b) {
    const StatNum half = StatV(kHalf);
    const StatNum sixteen = StatV(kSixteen);
    const bool bTop = b >= sixteen;
    const bool bHigh = b > half;  // 0.5 < b
    const bool bLow = b < -half;  // b < -0.5
    const StatNum eb = bTop ? StatInt(0) : Smaller(b);
    if (a <= -sixteen) {
        if (bTop) return StatInt(2);
        if (bHigh) return 2 - eb;
        if (bLow) return eb;
        return 1 + eb;
    }
    const StatNum ea = Smaller(a);
    if (a < -half) {
        if (bTop) return 2 - ea;
        if (bHigh) return 2 - (eb + ea);
        if (bLow) return eb - ea;
        return 1 + (eb - ea);
    }
    if (a <= half) {
        if (bTop) return 1 - ea;
        if (bHigh) return 1 - (eb + ea);
        return eb - ea;
    }
    return bTop ? ea : ea - eb;
}

// mu + d, or the infinity of the sum's sign when the half-sum reaches the
// guard: a result out of the number range is an infinite bound to callers.
BcdReal Shifted(const StatNum& mu, const StatNum& d, const StatNum& halfGuard) {
    const StatNum halfSum = mu / 2 + d / 2;
    if (BcdValAbs(halfSum) >= halfGuard) return StatInfinity(halfSum < 0);
    return (mu + d).Real();
}

int CheckFinite(BcdReal& x) {
    if (StatIsInfinity(x)) return 0;
    if (int code = BcdCheck(x)) return code;
    return StatCheckResult(x);
}

}  // namespace

int StatNormPD(StatNormArgs& args) {
    for (const BcdReal* v : {&args.x, &args.sigma, &args.mu})
        if (int code = StatClassifyArg(*v)) return code;
    if (int code = StatCheckPositive(args.sigma)) return code;
    const StatNum x = StatV(args.x);
    const StatNum sigma = StatV(args.sigma);
    const StatNum mu = StatV(args.mu);
    const StatNum t = sigma >= 1 ? BcdValAbs(x / sigma - mu / sigma) : BcdValAbs(x / 2 - mu / 2);
    if (t > StatV(kDensityLimit)) {
        BcdMakeZero(args.density);
        return 0;
    }
    const StatNum u = (x - mu) / (sigma * StatV(kSqrt2));
    args.density = (BcdValExp(-BcdValPow(u, StatInt(2))) / (sigma * StatV(kSqrtTwoPi))).Real();
    return StatFinishDensity(args.density);
}

int StatNormCD(StatNormArgs& args) {
    for (const BcdReal* v : {&args.sigma, &args.mu})
        if (int code = StatClassifyArg(*v)) return code;
    if (int code = StatCheckPositive(args.sigma)) return code;
    BcdReal lower = args.lower;
    BcdReal upper = args.upper;
    for (BcdReal* bound : {&lower, &upper}) {
        const int kind = BcdClassify(*bound);
        if (kind == kBcdClassPosInf) StatPlusHuge(*bound);
        if (kind == kBcdClassNegInf) StatMinusHuge(*bound);
    }
    if (int code = StatCheckBounds(lower, upper)) return code;
    const StatNum sigma = StatV(args.sigma);
    const StatNum mu = StatV(args.mu);
    const StatNum l = StatV(lower);
    const StatNum u = StatV(upper);
    const bool wide = sigma >= 1;
    args.zLow = (wide ? l / sigma - mu / sigma : (l - mu) / sigma).Real();
    args.zUp = (wide ? u / sigma - mu / sigma : (u - mu) / sigma).Real();
    BcdMakeZero(args.probability);
    for (BcdReal* z : {&args.zLow, &args.zUp})
        if (int code = CheckFinite(*z)) return code;

    StatNum twice = StatInt(0);
    const StatNum zl = StatV(args.zLow);
    const StatNum zu = StatV(args.zUp);
    if (!(zl == zu)) {
        const StatNum a = zl / StatV(kSqrt2);
        const StatNum b = zu / StatV(kSqrt2);
        const StatNum sixteen = StatV(kSixteen);
        if (!(b < -sixteen || a > sixteen)) twice = TwiceProbability(a, b);
    }
    if (StatIsInfinity(args.lower) || StatIsInfinity(args.upper)) {
        BcdReal huge{};
        StatPlusHuge(huge);
        for (BcdReal* z : {&args.zLow, &args.zUp})
            if (BcdValAbs(StatV(*z)) >= StatV(huge)) *z = StatInfinity(StatV(*z) < 0);
    }
    const StatNum probability = twice / 2;
    if (int code = StatCheckProbability(BcdValAbs(probability).Real())) return code;
    args.probability = probability.Real();
    if (int code = BcdCheck(args.probability)) return code;
    StatCheckResult(args.probability);
    return StatFlushTiny(args.probability);
}

int StatInvNormCD(StatNormArgs& args) {
    BcdMakeZero(args.x1);
    BcdMakeZero(args.x2);
    for (const BcdReal* v : {&args.area, &args.sigma, &args.mu})
        if (int code = StatClassifyArg(*v)) return code;
    if (int code = StatCheckProbability(args.area)) return code;
    if (int code = StatCheckPositive(args.sigma)) return code;
    const std::int32_t tail = args.tail;
    const StatNum area = StatV(args.area);
    const StatNum y = tail == kStatTailCenter ? area : 2 * area - 1;
    if (y == 1) {
        args.x1 = StatInfinity(tail == kStatTailRight);
        if (tail == kStatTailCenter) args.x2 = StatInfinity(true);
        return 0;
    }
    if (y == -1) {
        args.x1 = StatInfinity(tail != kStatTailRight);
        return 0;
    }
    BcdReal wr{};
    StatErfInv(y.Real(), wr);
    const StatNum w = StatV(wr);
    const StatNum sigma = StatV(args.sigma);
    const StatNum mu = StatV(args.mu);
    BcdReal guardReal{};
    StatMakeGuardHuge(guardReal);
    const StatNum guard = StatV(guardReal);
    const StatNum g = guard / StatV(kSqrt2);
    const bool beyond = sigma >= 1 ? BcdValAbs(w) >= g / sigma : BcdValAbs(w * sigma) >= g;
    if (beyond) {
        // The left-tail quantile has the sign of w; the right tail the other.
        const bool negative = w < 0;
        args.x1 = StatInfinity(tail == kStatTailRight ? !negative : negative);
        if (tail == kStatTailCenter) args.x2 = StatInfinity(true);
        return 0;
    }
    const StatNum d = sigma * w * StatV(kSqrt2);
    const StatNum halfGuard = guard / 2;
    if (tail == kStatTailRight) {
        args.x1 = Shifted(mu, -d, halfGuard);
        return CheckFinite(args.x1);
    }
    args.x1 = Shifted(mu, d, halfGuard);
    if (int code = CheckFinite(args.x1)) return code;
    if (tail != kStatTailCenter) return 0;
    args.x2 = Shifted(mu, -d, halfGuard);
    return CheckFinite(args.x2);
}

}  // namespace tl
