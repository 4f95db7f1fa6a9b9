#include "stats/stat_z_procs.h"

#include "numbers/bcd_real.h"
#include "stats/stat_calc_util.h"
#include "stats/stat_dist_checks.h"
#include "stats/stat_dist_num.h"
#include "stats/stat_dist_values.h"
#include "stats/stat_normal.h"
#include "stats/stat_summaries.h"

namespace tl {

namespace {

constexpr BcdReal kHalf = StatLit("0.5");
constexpr BcdReal kFarLeft = StatLit("-1E11");

StatNum Huge() {
    return StatV(StatTestHuge());
}

// A count whose error 16 the proportion procedures report as 53.
int CheckCount53(const BcdReal& x) {
    const int code = StatCheckCount(x);
    return code == kStatDomain ? kStatCalcError : code;
}

int CheckSigma(const BcdReal& sigma) {
    if (int code = StatClassifyArg(sigma)) return code;
    return StatV(sigma) <= 0 ? kStatCalcError : 0;
}

// P(lower <= Z <= upper) of the standard normal.
int Norm(const StatNum& lower, const StatNum& upper, StatNum& out) {
    BcdReal p{};
    const int code =
        StatNormCDValue(lower.Real(), upper.Real(), StatInt(1).Real(), StatInt(0).Real(), p);
    out = StatV(p);
    return code;
}

// The p value of a one-sample or one-proportion statistic.
int OneSampleP(TestCondition condition, const StatNum& z, BcdReal& field) {
    const StatNum h = Huge();
    StatNum p;
    int code = 0;
    if (condition == kTestLowerTail) {
        code = Norm(-h, z, p);
    } else if (condition == kTestUpperTail) {
        code = Norm(z, h, p);
    } else {
        code = Norm(BcdValAbs(z), h, p);
        p = 2 * p;
    }
    if (code) return code;
    return StatStorePValue(p.Real(), field);
}

// The p value of a two-sample or two-proportion statistic.
int TwoSampleP(TestCondition condition, const StatNum& z, BcdReal& field) {
    StatNum p;
    int code = 0;
    if (condition == kTestLowerTail) {
        code = Norm(StatV(kFarLeft), z, p);
    } else if (condition == kTestUpperTail) {
        code = Norm(StatV(kFarLeft), z, p);
        p = 1 - p;
    } else {
        code = Norm(-BcdValAbs(z), BcdValAbs(z), p);
        p = 1 - p;
    }
    if (code) return code;
    return StatStorePValue(p.Real(), field);
}

// z stored; a statistic that is not a number fails the test with 53.
int StoreZ(const StatNum& z, BcdReal& field) {
    if (StatStoreOutput(z.Real(), field) != 0) return kStatCalcError;
    return 0;
}

// n, mean and sx of a data sample: n and sx written to their outputs (a
// negative or failed sx becomes the error value 53 and the procedure goes
// on), the mean returned through `mean`.
int DataSample(const StatListRef& list, const StatListRef& freq, std::uint16_t freqIsList,
               BcdReal& nOut, BcdReal& mean, BcdReal& sxOut) {
    BcdReal n{};
    BcdReal s{};
    if (int code = StatListSummary(n, list, freq, freqIsList, mean, s)) return code;
    if (StatStoreOutput(s, sxOut) != 0 || StatV(sxOut) < 0) sxOut = StatErrorValue(kStatCalcError);
    nOut = n;
    return 0;
}

// x-bar and n of the value form: finite, n a positive integer.
int ValueSample(const BcdReal& xbar, const BcdReal& n) {
    if (int code = StatClassifyArg(xbar)) return code;
    if (int code = StatClassifyArg(n)) return code;
    return StatCheckPositiveInteger(n);
}

// x and n of a proportion: finite, x a count, n a positive integer, x <= n.
int Proportion(const BcdReal& x, const BcdReal& n) {
    if (int code = CheckCount53(x)) return code;
    if (int code = StatCheckPositiveInteger(n)) return code;
    return StatV(x) > StatV(n) ? kStatCalcError : 0;
}

// x/n stored, checked and required to be a probability.
int StoreRatio(const BcdReal& x, const BcdReal& n, BcdReal& field) {
    if (int code = StatStoreOutput((StatV(x) / StatV(n)).Real(), field)) return code;
    return StatCheckProbability(field);
}

// z* with P(Z <= z*) = (1 + C)/2.
int Critical(const BcdReal& level, StatNum& out) {
    const StatNum area = StatV(level) * StatV(kHalf) + StatV(kHalf);
    BcdReal z{};
    const int code =
        StatInvNormCDValue(kStatTailLeft, area.Real(), StatInt(1).Real(), StatInt(0).Real(), z);
    out = StatV(z);
    return code;
}

int Unbounded(BcdReal& lower, BcdReal& upper) {
    lower = StatInfinity(true);
    upper = StatInfinity(false);
    return 0;
}

int PositiveSigmas(const BcdReal& s1, const BcdReal& s2) {
    if (int code = CheckSigma(s1)) return code;
    return CheckSigma(s2);
}

}  // namespace

void StatHypotParts(const StatNum& a, const StatNum& b, StatNum& l, StatNum& r) {
    l = a >= b ? a : b;
    const StatNum s = a >= b ? b : a;
    const StatNum q = s / l;
    r = BcdValSqrt(q * q + 1);
}

BcdReal StatTestHuge() {
    BcdReal h{};
    StatMakeGuardHuge(h);
    return h;
}

int StatStoreOutput(const BcdReal& value, BcdReal& field) {
    field = value;
    if (int code = BcdCheck(field)) return code;
    return StatCheckResult(field);
}

int StatStoreInterval(const StatNum& centre, const StatNum& k, const StatNum& spread,
                      BcdReal& lower, BcdReal& upper) {
    const StatNum h = Huge();
    const StatNum half = StatV(kHalf);
    if (spread >= 1 && k >= h / spread) return Unbounded(lower, upper);
    const StatNum e = k * spread;
    if (BcdValAbs(centre * half + e * half) >= h * half)
        upper = StatInfinity(false);
    else if (int code = StatStoreOutput((centre + e).Real(), upper))
        return code;
    if (BcdValAbs(centre * half - e * half) >= h * half) {
        lower = StatInfinity(true);
        return 0;
    }
    return StatStoreOutput((centre - e).Real(), lower);
}

int StatStorePValue(const BcdReal& value, BcdReal& field) {
    if (int code = StatStoreOutput(value, field)) return code;
    if (int code = StatCheckProbability(field)) return code;
    return StatFlushTiny(field);
}

int StatOneSampleZTest(std::int16_t form, StatOneSampleZTestArgs& args) {
    if (int code = CheckSigma(args.sigma)) return code;
    if (int code = StatClassifyArg(args.mu0)) return code;
    BcdReal xbar = args.xbarIn;
    BcdReal n = args.nIn;
    if (form == kStatDataForm) {
        if (int code = DataSample(args.list, args.freq, args.freqIsList, args.n, xbar, args.sx))
            return code;
        n = args.n;
    } else if (int code = ValueSample(xbar, n)) {
        return code;
    }
    if (int code = StatStoreOutput(xbar, args.xbar)) return code;
    const StatNum mu0 = StatV(args.mu0);
    const StatNum x = StatV(args.xbar);
    const StatNum s = StatV(args.sigma) / BcdValSqrt(StatV(n));
    const StatNum z = s >= 1 ? x / s - mu0 / s : (x - mu0) / s;
    if (int code = StoreZ(z, args.z)) return code;
    return OneSampleP(args.condition, StatV(args.z), args.p);
}

int StatTwoSampleZTest(std::int16_t form, StatTwoSampleZTestArgs& args) {
    if (int code = PositiveSigmas(args.sigma1, args.sigma2)) return code;
    BcdReal xbar1 = args.xbar1In;
    BcdReal xbar2 = args.xbar2In;
    BcdReal n1 = args.n1In;
    BcdReal n2 = args.n2In;
    if (form == kStatDataForm) {
        if (int code =
                DataSample(args.list1, args.freq1, args.freq1IsList, args.n1, xbar1, args.sx1))
            return code;
        if (int code =
                DataSample(args.list2, args.freq2, args.freq2IsList, args.n2, xbar2, args.sx2))
            return code;
        n1 = args.n1;
        n2 = args.n2;
    } else {
        for (const BcdReal* v : {&xbar1, &n1, &xbar2, &n2})
            if (int code = StatClassifyArg(*v)) return code;
        if (int code = StatCheckPositiveInteger(n1)) return code;
        if (int code = StatCheckPositiveInteger(n2)) return code;
    }
    if (int code = StatStoreOutput(xbar1, args.xbar1)) return code;
    if (int code = StatStoreOutput(xbar2, args.xbar2)) return code;
    const StatNum a = StatV(args.sigma1) / BcdValSqrt(StatV(n1));
    const StatNum b = StatV(args.sigma2) / BcdValSqrt(StatV(n2));
    StatNum l;
    StatNum r;
    StatHypotParts(a, b, l, r);
    if (l > Huge() / r) return kStatCalcError;
    const StatNum se = l * r;
    const StatNum x1 = StatV(args.xbar1);
    const StatNum x2 = StatV(args.xbar2);
    const StatNum z = se >= 1 ? x1 / se - x2 / se : (x1 - x2) / se;
    if (int code = StoreZ(z, args.z)) return code;
    return TwoSampleP(args.condition, StatV(args.z), args.p);
}

int StatOnePropZTest(std::int16_t, StatOnePropZTestArgs& args) {
    for (const BcdReal* v : {&args.p0, &args.x, &args.n})
        if (int code = StatClassifyArg(*v)) return code;
    const StatNum p0 = StatV(args.p0);
    if (p0 <= 0 || p0 >= 1) return kStatCalcError;
    if (int code = Proportion(args.x, args.n)) return code;
    if (int code = StoreRatio(args.x, args.n, args.phat)) return code;
    const StatNum h = Huge();
    const StatNum big = BcdValSqrt(StatV(args.n)) * (StatV(args.phat) - p0);
    if (BcdValAbs(big) >= BcdValSqrt(p0) * h) return kStatCalcError;
    const StatNum t = big / BcdValSqrt(p0);
    if (BcdValAbs(t) >= BcdValSqrt(1 - p0) * h) return kStatCalcError;
    if (int code = StatStoreOutput((t / BcdValSqrt(1 - p0)).Real(), args.z)) return code;
    return OneSampleP(args.condition, StatV(args.z), args.p);
}

int StatTwoPropZTest(std::int16_t, StatTwoPropZTestArgs& args) {
    for (const BcdReal* v : {&args.x1, &args.x2, &args.n1, &args.n2})
        if (int code = StatClassifyArg(*v)) return code;
    if (int code = Proportion(args.x1, args.n1)) return code;
    if (int code = Proportion(args.x2, args.n2)) return code;
    const BcdReal xs = (StatV(args.x1) + StatV(args.x2)).Real();
    const BcdReal ns = (StatV(args.n1) + StatV(args.n2)).Real();
    if (int code = StoreRatio(xs, ns, args.phat)) return code;
    if (int code = StoreRatio(args.x1, args.n1, args.phat1)) return code;
    if (int code = StoreRatio(args.x2, args.n2, args.phat2)) return code;
    const StatNum pooled = StatV(args.phat);
    const StatNum v = pooled * (1 - pooled);
    const StatNum w = 1 / StatV(args.n1) + 1 / StatV(args.n2);
    const StatNum se = BcdValSqrt(v * w);
    const StatNum z = (StatV(args.phat1) - StatV(args.phat2)) / se;
    if (int code = StatStoreOutput(z.Real(), args.z)) return code;
    return TwoSampleP(args.condition, StatV(args.z), args.p);
}

int StatOneSampleZInt(std::int16_t form, StatOneSampleZIntArgs& args) {
    if (int code = StatCheckLevel(args.level)) return code;
    if (int code = CheckSigma(args.sigma)) return code;
    BcdReal xbar = args.xbarIn;
    BcdReal n = args.nIn;
    if (form == kStatDataForm) {
        if (int code = DataSample(args.list, args.freq, args.freqIsList, args.n, xbar, args.sx))
            return code;
        if (int code = StatStoreOutput(xbar, args.xbar)) return code;
        n = args.n;
    } else {
        if (int code = StatClassifyArg(xbar)) return code;
        args.sx = StatInt(-1).Real();
    }
    if (int code = StatClassifyArg(n)) return code;
    if (int code = StatCheckPositiveInteger(n)) return code;
    StatNum zs;
    if (int code = Critical(args.level, zs)) return code;
    const StatNum k = zs / BcdValSqrt(StatV(n));
    return StatStoreInterval(StatV(xbar), k, StatV(args.sigma), args.lower, args.upper);
}

int StatTwoSampleZInt(std::int16_t form, StatTwoSampleZIntArgs& args) {
    if (int code = StatCheckLevel(args.level)) return code;
    if (int code = PositiveSigmas(args.sigma1, args.sigma2)) return code;
    BcdReal xbar1 = args.xbar1In;
    BcdReal xbar2 = args.xbar2In;
    BcdReal n1 = args.n1In;
    BcdReal n2 = args.n2In;
    if (form == kStatDataForm) {
        if (int code =
                DataSample(args.list1, args.freq1, args.freq1IsList, args.n1, xbar1, args.sx1))
            return code;
        if (int code = StatStoreOutput(xbar1, args.xbar1)) return code;
        if (int code =
                DataSample(args.list2, args.freq2, args.freq2IsList, args.n2, xbar2, args.sx2))
            return code;
        if (int code = StatStoreOutput(xbar2, args.xbar2)) return code;
        n1 = args.n1;
        n2 = args.n2;
    } else {
        args.sx1 = args.sx2 = StatInt(-1).Real();
        if (int code = StatClassifyArg(xbar1)) return code;
        if (int code = StatClassifyArg(xbar2)) return code;
    }
    for (const BcdReal* v : {&n1, &n2}) {
        if (int code = StatClassifyArg(*v)) return code;
        if (int code = StatCheckPositiveInteger(*v)) return code;
    }
    StatNum zs;
    if (int code = Critical(args.level, zs)) return code;
    const StatNum h = Huge();
    const StatNum half = StatV(kHalf);
    const StatNum a = StatV(args.sigma1) / BcdValSqrt(StatV(n1));
    const StatNum b = StatV(args.sigma2) / BcdValSqrt(StatV(n2));
    StatNum l;
    StatNum r;
    StatHypotParts(a, b, l, r);
    if (l >= h / r) return Unbounded(args.lower, args.upper);
    const StatNum se = l * r;
    if (se >= 1 && zs >= h / se) return Unbounded(args.lower, args.upper);
    const StatNum e = zs * se;
    const StatNum x1 = StatV(xbar1);
    const StatNum x2 = StatV(xbar2);
    const StatNum mid = x1 * half - x2 * half;
    if (BcdValAbs(mid) >= h * half) return kStatCalcError;
    const StatNum d = x1 - x2;
    if (mid + e * half >= h * half)
        args.upper = StatInfinity(false);
    else if (int code = StatStoreOutput((d + e).Real(), args.upper))
        return code;
    if (BcdValAbs(mid - e * half) >= h * half) {
        args.lower = StatInfinity(true);
        return 0;
    }
    return StatStoreOutput((d - e).Real(), args.lower);
}

int StatOnePropZInt(std::int16_t, StatOnePropZIntArgs& args) {
    if (int code = StatClassifyArg(args.x)) return code;
    if (int code = StatClassifyArg(args.n)) return code;
    if (int code = StatCheckLevel(args.level)) return code;
    if (int code = Proportion(args.x, args.n)) return code;
    StatNum zs;
    if (int code = Critical(args.level, zs)) return code;
    if (int code = StatStoreOutput((StatV(args.x) / StatV(args.n)).Real(), args.phat)) return code;
    const StatNum p = StatV(args.phat);
    const StatNum e = zs * (BcdValSqrt(p) * BcdValSqrt(1 - p) / BcdValSqrt(StatV(args.n)));
    if (int code = StatStoreOutput((p - e).Real(), args.lower)) return code;
    return StatStoreOutput((p + e).Real(), args.upper);
}

int StatTwoPropZInt(std::int16_t, StatTwoPropZIntArgs& args) {
    for (const BcdReal* v : {&args.x1, &args.x2, &args.n1, &args.n2})
        if (int code = StatClassifyArg(*v)) return code;
    if (int code = StatCheckLevel(args.level)) return code;
    if (int code = Proportion(args.x1, args.n1)) return code;
    if (int code = Proportion(args.x2, args.n2)) return code;
    StatNum zs;
    if (int code = Critical(args.level, zs)) return code;
    const StatNum n1 = StatV(args.n1);
    const StatNum n2 = StatV(args.n2);
    if (int code = StatStoreOutput((StatV(args.x1) / n1).Real(), args.phat1)) return code;
    if (int code = StatStoreOutput((StatV(args.x2) / n2).Real(), args.phat2)) return code;
    const StatNum p1 = StatV(args.phat1);
    const StatNum p2 = StatV(args.phat2);
    const StatNum u = (1 - p1) * p1;
    const StatNum v = (1 - p2) * p2;
    const StatNum se = n1 >= n2 ? BcdValSqrt(u + n1 * v / n2) / BcdValSqrt(n1)
                                : BcdValSqrt(n2 * u / n1 + v) / BcdValSqrt(n2);
    const StatNum e = zs * se;
    const StatNum d = p1 - p2;
    if (int code = StatStoreOutput((d - e).Real(), args.lower)) return code;
    return StatStoreOutput((d + e).Real(), args.upper);
}

}  // namespace tl
