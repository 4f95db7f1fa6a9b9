#include "stats/stat_t_procs.h"

#include <utility>
#include <vector>

#include "base/host_services.h"
#include "numbers/bcd_real.h"
#include "stats/stat_calc_util.h"
#include "stats/stat_dist_checks.h"
#include "stats/stat_dist_num.h"
#include "stats/stat_dist_values.h"
#include "stats/stat_element.h"
#include "stats/stat_summaries.h"
#include "stats/stat_t.h"

namespace tl {

namespace {

StatNum Huge() {
    return StatV(StatTestHuge());
}

// P(lower <= T <= upper) with df degrees of freedom.
int TProb(const StatNum& lower, const StatNum& upper, const StatNum& df, StatNum& out) {
    BcdReal p{};
    const int code = StatTCDValue(lower.Real(), upper.Real(), df.Real(), p);
    out = StatV(p);
    return code;
}

// The p value of a t statistic, stored and finished.
int TPValue(TestCondition condition, const StatNum& t, const StatNum& df, BcdReal& field) {
    const StatNum h = Huge();
    StatNum p;
    int code = 0;
    if (condition == kTestLowerTail) {
        code = TProb(-h, t, df, p);
    } else if (condition == kTestUpperTail) {
        code = TProb(t, h, df, p);
    } else {
        code = TProb(-BcdValAbs(t), BcdValAbs(t), df, p);
        p = 1 - p;
    }
    if (code) return code;
    return StatStorePValue(p.Real(), field);
}

// t* of confidence level C for df.
int Critical(const BcdReal& level, const StatNum& df, StatNum& out) {
    StatTArgs args;
    args.level = level;
    args.df = df.Real();
    const int code = StatTCritical(args);
    out = StatV(args.tUp);
    return code;
}

// A statistic stored; one that is not a number fails the test with 53.
int StoreStatistic(const StatNum& t, BcdReal& field) {
    return StatStoreOutput(t.Real(), field) != 0 ? kStatCalcError : 0;
}

// A standard deviation output stored and checked; a negative one becomes the
// error value 53 without stopping.
void StoreDeviation(const StatNum& s, BcdReal& field) {
    if (StatStoreOutput(s.Real(), field) != 0 || StatV(field) < 0)
        field = StatErrorValue(kStatCalcError);
}

// x-bar / s - c / s for s >= 1 (no overflow of the difference), else
// (x-bar - c) / s.
StatNum Standardised(const StatNum& x, const StatNum& c, const StatNum& s) {
    return s >= 1 ? x / s - c / s : (x - c) / s;
}

// One sample as the procedures see it.
struct Sample {
    BcdReal xbar{};
    BcdReal sx{};
    BcdReal n{};
};

// The value form's n: finite, a positive integer.
int CheckValueN(const BcdReal& n) {
    if (int code = StatClassifyArg(n)) return code;
    return StatCheckPositiveInteger(n);
}

// n, x-bar and sx of a data list.
int ReadSample(const StatListRef& list, const StatListRef& freq, std::uint16_t freqIsList,
               Sample& s) {
    return StatListSummary(s.n, list, freq, freqIsList, s.xbar, s.sx);
}

// The two samples of the two-sample procedures. The data form writes the six
// sample outputs through the number check; both forms then check them as
// the procedures require.
struct TwoSamples {
    Sample one;
    Sample two;
};

struct SampleOutputs {
    BcdReal* xbar1;
    BcdReal* xbar2;
    BcdReal* sx1;
    BcdReal* sx2;
    BcdReal* n1;
    BcdReal* n2;
};

int GatherTwo(std::int16_t form, const StatListRef lists[4], const std::uint16_t freqIsList[2],
              const BcdReal values[6], const SampleOutputs& out, TwoSamples& s) {
    if (form == kStatDataForm) {
        if (int code = ReadSample(lists[0], lists[1], freqIsList[0], s.one)) return code;
        if (int code = ReadSample(lists[2], lists[3], freqIsList[1], s.two)) return code;
        const std::pair<BcdReal*, const BcdReal*> writes[] = {
            {out.xbar1, &s.one.xbar}, {out.xbar2, &s.two.xbar}, {out.sx1, &s.one.sx},
            {out.sx2, &s.two.sx},     {out.n1, &s.one.n},       {out.n2, &s.two.n}};
        for (const auto& w : writes) {
            *w.first = *w.second;
            if (BcdGetErrorCode(*w.first) == 0)
                if (int code = BcdCheck(*w.first)) return code;
        }
        return 0;
    }
    s.one = {values[0], values[2], values[4]};
    s.two = {values[1], values[3], values[5]};
    for (const BcdReal* v : {&s.one.xbar, &s.one.sx, &s.two.xbar, &s.two.sx})
        if (int code = StatClassifyArg(*v)) return code;
    if (int code = CheckValueN(s.one.n)) return code;
    return CheckValueN(s.two.n);
}

// The argument checks the two-sample procedures share.
int CheckTwo(std::int16_t form, const TwoSamples& s, const SampleOutputs& out) {
    if (int code = StatCheckNonNegative(s.one.sx)) return code;
    if (int code = StatCheckPositiveInteger(s.one.n)) return code;
    if (int code = StatCheckNonNegative(s.two.sx)) return code;
    if (int code = StatCheckPositiveInteger(s.two.n)) return code;
    if (StatV(s.one.n) == 1 || StatV(s.two.n) == 1) return kStatCalcError;
    if (StatV(s.one.sx) == 0 && StatV(s.two.sx) == 0) return kStatCalcError;
    if (form != kStatDataForm) return 0;
    for (BcdReal* f : {out.xbar1, out.xbar2, out.sx1, out.sx2})
        if (int code = StatCheckResult(*f)) return code;
    return 0;
}

// The Welch standard error of x-bar1 - x-bar2 and its Welch-Satterthwaite
// degrees of freedom.
int WelchSpread(const TwoSamples& s, StatNum& se, StatNum& df) {
    const StatNum h = Huge();
    const StatNum n1 = StatV(s.one.n);
    const StatNum n2 = StatV(s.two.n);
    const StatNum a = StatV(s.one.sx) / BcdValSqrt(n1);
    const StatNum b = StatV(s.two.sx) / BcdValSqrt(n2);
    StatNum l;
    StatNum r;
    StatHypotParts(a, b, l, r);
    if (l > h / r) return kStatCalcError;
    se = l * r;
    const StatNum q = a / se;
    const StatNum w = q * q;
    const StatNum d = w * w / (n1 - 1) + (1 - w) * (1 - w) / (n2 - 1);
    if (StatInt(1) > d * h) return kStatCalcError;
    df = 1 / d;
    return 0;
}

// The pooled standard deviation and its degrees of freedom n1 + n2 - 2.
int PooledSpread(const TwoSamples& s, StatNum& sp, StatNum& df) {
    const StatNum n1 = StatV(s.one.n);
    const StatNum n2 = StatV(s.two.n);
    df = n1 + n2 - 2;
    const StatNum u = BcdValSqrt((n1 - 1) / df) * StatV(s.one.sx);
    const StatNum v = BcdValSqrt((n2 - 1) / df) * StatV(s.two.sx);
    StatNum l;
    StatNum r;
    StatHypotParts(u, v, l, r);
    if (l > Huge() / r) return kStatCalcError;
    sp = l * r;
    return 0;
}

// The value form's inputs in the order GatherTwo takes them.
void SampleValues(const BcdReal& x1, const BcdReal& x2, const BcdReal& s1, const BcdReal& s2,
                  const BcdReal& n1, const BcdReal& n2, BcdReal out[6]) {
    out[0] = x1;
    out[1] = x2;
    out[2] = s1;
    out[3] = s2;
    out[4] = n1;
    out[5] = n2;
}

// An interval bound stored through the number check: its code, and an
// Undefined bound becomes the error value 53.
int StoreBound(const StatNum& v, BcdReal& field) {
    field = v.Real();
    if (int code = BcdCheck(field)) return code;
    if (BcdClassify(field) != kBcdClassFinite && !StatIsInfinity(field)) {
        field = StatErrorValue(kStatCalcError);
        return kStatCalcError;
    }
    return 0;
}

// The sum of f·(y - a - b·x)^2 over the points of the regression.
int ResidualSquares(const StatLinRegTTestArgs& args, const StatNum& a, const StatNum& b,
                    StatNum& out) {
    int n = 0;
    if (StatListCount(args.xList, n) != 0) return kStatMemory;
    std::vector<BcdReal> x;
    std::vector<BcdReal> y;
    std::vector<BcdReal> f;
    if (StatLoadReals(args.xList, n, x, false) != 0 || StatLoadReals(args.yList, n, y, false) != 0)
        return kStatMemory;
    if (args.freqIsList && StatLoadReals(args.freq, n, f, false) != 0) return kStatMemory;
    out = StatInt(0);
    for (std::size_t i = 0; i < x.size(); ++i) {
        if (int code = HostPollBreak()) return code;
        const StatNum e = StatV(y[i]) - (a + b * StatV(x[i]));
        out = args.freqIsList ? out + e * e * StatV(f[i]) : out + e * e;
    }
    return BcdGetErrorCode(out.Real());
}

}  // namespace

int StatOneSampleTTest(std::int16_t form, StatOneSampleTTestArgs& args) {
    Sample s{args.xbarIn, args.sxIn, args.nIn};
    if (form == kStatDataForm) {
        if (int code = ReadSample(args.list, args.freq, args.freqIsList, s)) return code;
        args.xbar = s.xbar;
        args.sx = s.sx;
        args.n = s.n;
    } else {
        if (int code = StatClassifyArg(s.xbar)) return code;
        if (int code = StatClassifyArg(s.sx)) return code;
        if (int code = StatClassifyArg(s.n)) return code;
    }
    if (int code = StatClassifyArg(args.mu0)) return code;
    if (int code = BcdGetErrorCode(s.sx)) return code;
    if (StatV(s.sx) <= 0) return kStatCalcError;
    if (int code = StatCheckPositiveInteger(s.n)) return code;
    if (StatV(s.n) == 1) return kStatCalcError;
    if (form == kStatDataForm) {
        if (int code = StatCheckResult(args.xbar)) return code;
        if (int code = StatCheckResult(args.sx)) return code;
    }
    const StatNum n = StatV(s.n);
    const StatNum se = StatV(s.sx) / BcdValSqrt(n);
    if (int code = StoreStatistic(Standardised(StatV(s.xbar), StatV(args.mu0), se), args.t))
        return code;
    return TPValue(args.condition, StatV(args.t), n - 1, args.p);
}

int StatTwoSampleTTest(std::int16_t form, StatTwoSampleTTestArgs& args) {
    const StatListRef lists[4] = {args.list1, args.freq1, args.list2, args.freq2};
    const std::uint16_t freqIsList[2] = {args.freq1IsList, args.freq2IsList};
    BcdReal values[6];
    SampleValues(args.xbar1In, args.xbar2In, args.sx1In, args.sx2In, args.n1In, args.n2In, values);
    const SampleOutputs out{&args.xbar1, &args.xbar2, &args.sx1, &args.sx2, &args.n1, &args.n2};
    TwoSamples s;
    if (int code = GatherTwo(form, lists, freqIsList, values, out, s)) return code;
    if (int code = CheckTwo(form, s, out)) return code;
    const StatNum x1 = StatV(s.one.xbar);
    const StatNum x2 = StatV(s.two.xbar);
    StatNum t;
    StatNum df;
    if (args.pooled == 0) {
        args.sp = StatInt(0).Real();
        StatNum se;
        if (int code = WelchSpread(s, se, df)) return code;
        t = Standardised(x1, x2, se);
        if (BcdClassify(t.Real()) != kBcdClassFinite) return kStatCalcError;
    } else {
        StatNum sp;
        if (int code = PooledSpread(s, sp, df)) return code;
        const StatNum t0 = Standardised(x1, x2, sp);
        if (BcdClassify(t0.Real()) != kBcdClassFinite) return kStatCalcError;
        const StatNum k = BcdValSqrt(1 / StatV(s.one.n) + 1 / StatV(s.two.n));
        // Only a large positive t0 is bounded.
        if (t0 > k * Huge()) return kStatCalcError;
        t = t0 / k;
        StoreDeviation(sp, args.sp);
    }
    if (int code = StatStoreOutput(t.Real(), args.t)) return code;
    if (int code = StatStoreOutput(df.Real(), args.df)) return code;
    return TPValue(args.condition, StatV(args.t), StatV(args.df), args.p);
}

int StatLinRegTTest(std::int16_t, StatLinRegTTestArgs& args) {
    Sample x;
    if (int code = ReadSample(args.xList, args.freq, args.freqIsList, x)) return code;
    const StatNum n = StatV(x.n);
    if (n <= 2) return kStatCalcError;
    Sample y;
    if (int code = ReadSample(args.yList, args.freq, args.freqIsList, y)) return code;
    if (StatV(y.n) != n) return kStatBadCount;
    const StatNum sx = StatV(x.sx);
    const StatNum sy = StatV(y.sx);
    const StatNum sxx = sx * sx * (n - 1);
    BcdReal sxyReal{};
    if (int code = StatSumCrossDev(args.xList, args.yList, args.freq, args.freqIsList, x.xbar,
                                   y.xbar, sxyReal))
        return code;
    const StatNum h = Huge();
    const StatNum sxy = StatV(sxyReal);
    if (sxx < 1 && BcdValAbs(sxy) > sxx * h) return kStatCalcError;
    const StatNum b = sxy / sxx;
    const StatNum a = StatV(y.xbar) - b * StatV(x.xbar);
    if (int code = StatStoreOutput(a.Real(), args.a)) return code;
    if (int code = StatStoreOutput(b.Real(), args.b)) return code;
    const StatNum r = sxy / ((n - 1) * sx * sy);
    if (int code = BcdGetErrorCode(r.Real())) return code;
    const StatNum df = n - 2;
    StatNum rss;
    if (int code = ResidualSquares(args, StatV(args.a), StatV(args.b), rss)) return code;
    const StatNum se = BcdValSqrt(rss / df);
    if (int code = StatStoreOutput(se.Real(), args.se)) return code;
    const StatNum r2 = r * r;
    if (int code = BcdGetErrorCode(r2.Real())) return code;
    // Taken from the residuals, not from 1 - r^2: close fits would lose
    // their digits to the cancellation.
    const StatNum seb = StatV(args.se) / BcdValSqrt(sxx);
    // A perfect fit has no finite t: H with the sign of r stands for it.
    const bool perfect = !(BcdValAbs(StatV(args.b)) < h * seb) || r2 == 1;
    const StatNum t = perfect ? h * BcdValSign(r) : StatV(args.b) / seb;
    args.t = t.Real();
    args.df = df.Real();
    args.r = r.Real();
    args.r2 = r2.Real();
    args.seb = seb.Real();
    if (int code = StatCheckResult(args.t)) return code;
    for (BcdReal* f : {&args.df, &args.r, &args.r2, &args.seb})
        if (int code = StatCheckResult(*f)) return code;
    if (int code = TPValue(args.condition, t, df, args.p)) return code;
    if (perfect) args.t = StatInfinity(r < 0);
    return 0;
}

int StatOneSampleTInt(std::int16_t form, StatOneSampleTIntArgs& args) {
    if (int code = StatCheckLevel(args.level)) return code;
    Sample s{args.xbarIn, args.sxIn, args.nIn};
    if (form == kStatDataForm) {
        if (int code = ReadSample(args.list, args.freq, args.freqIsList, s)) return code;
        args.sx = s.sx;
        args.xbar = s.xbar;
        args.n = s.n;
        if (int code = StatCheckResult(args.sx)) return code;
        if (int code = StatCheckResult(args.xbar)) return code;
    } else {
        if (int code = StatClassifyArg(s.xbar)) return code;
        if (int code = StatClassifyArg(s.sx)) return code;
        if (int code = StatClassifyArg(s.n)) return code;
    }
    if (int code = StatCheckNonNegative(s.sx)) return code;
    if (int code = StatCheckPositiveInteger(s.n)) return code;
    const StatNum n = StatV(s.n);
    if (n == 1) return kStatCalcError;
    StatNum ts;
    if (int code = Critical(args.level, n - 1, ts)) return code;
    const StatNum k = ts / BcdValSqrt(n);
    return StatStoreInterval(StatV(s.xbar), k, StatV(s.sx), args.lower, args.upper);
}

int StatTwoSampleTInt(std::int16_t form, StatTwoSampleTIntArgs& args) {
    if (int code = StatCheckLevel(args.level)) return code;
    const StatListRef lists[4] = {args.list1, args.freq1, args.list2, args.freq2};
    const std::uint16_t freqIsList[2] = {args.freq1IsList, args.freq2IsList};
    BcdReal values[6];
    SampleValues(args.xbar1In, args.xbar2In, args.sx1In, args.sx2In, args.n1In, args.n2In, values);
    const SampleOutputs out{&args.xbar1, &args.xbar2, &args.sx1, &args.sx2, &args.n1, &args.n2};
    TwoSamples s;
    if (int code = GatherTwo(form, lists, freqIsList, values, out, s)) return code;
    if (int code = CheckTwo(form, s, out)) return code;
    StatNum df;
    StatNum se;
    if (args.pooled == 0) {
        args.sp = StatInt(0).Real();
        if (int code = WelchSpread(s, se, df)) return code;
        if (int code = StatStoreOutput(df.Real(), args.df)) return code;
    } else {
        df = StatV(s.one.n) + StatV(s.two.n) - 2;
        if (int code = StatStoreOutput(df.Real(), args.df)) return code;
        StatNum sp;
        if (int code = PooledSpread(s, sp, df)) return code;
        StoreDeviation(sp, args.sp);
        se = sp * BcdValSqrt(1 / StatV(s.one.n) + 1 / StatV(s.two.n));
    }
    StatNum ts;
    if (int code = Critical(args.level, StatV(args.df), ts)) return code;
    const StatNum e = ts * se;
    const StatNum d = StatV(s.one.xbar) - StatV(s.two.xbar);
    if (int code = StoreBound(d - e, args.lower)) return code;
    return StoreBound(d + e, args.upper);
}

}  // namespace tl
