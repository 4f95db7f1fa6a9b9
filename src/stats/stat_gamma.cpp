#include "stats/stat_gamma.h"

#include "base/host_services.h"
#include "numbers/bcd_real.h"
#include "stats/stat_dist_checks.h"
#include "stats/stat_dist_num.h"

namespace tl {

namespace {

constexpr BcdReal kSqrtTwoPi = StatLit("2.50662827463100");
constexpr BcdReal kLnSqrtPi = StatLit("0.572364942924700");
constexpr BcdReal kHalf = StatLit("0.5");
constexpr BcdReal kNineHalf = StatLit("9.5");
constexpr BcdReal kTolerance = StatLit("5E-16");
constexpr BcdReal kTinyTwice = StatLit("1E-15");
constexpr BcdReal kTenth = StatLit("0.1");
constexpr BcdReal kNegativeArgument = StatLit("-2147483648");

// Lanczos coefficients c1..c10 (c0 = 1).
constexpr BcdReal kLanczos[10] = {StatLit("5716.40018827434"), StatLit("-14815.3042676841"),
                                  StatLit("14291.4927765748"), StatLit("-6348.16021764148"),
                                  StatLit("1301.60828605840"), StatLit("-108.176705351664"),
                                  StatLit("2.60569650598251"), StatLit("-0.00742345286729904"),
                                  StatLit("5.402844018E-8"),   StatLit("-4.064632E-9")};

int Fail(int code, BcdReal& out) {
    return BcdMakeError(code, out);
}

StatNum LnGamma(const StatNum& x) {
    BcdReal r{};
    StatLnGamma(x.Real(), r);
    return StatV(r);
}

// exp(-x + a ln x - ln Gamma(g)), the front factor of P and Q.
StatNum Front(const StatNum& a, const StatNum& x, const StatNum& g) {
    return BcdValExp(-x + a * BcdValLn(x) - LnGamma(g));
}

}  // namespace

int StatLnGamma(const BcdReal& xr, BcdReal& out) {
    const StatNum x = StatV(xr);
    if (x < 0) return StatStore(StatV(kNegativeArgument), out);
    if (BcdClassify(xr) == kBcdClassUndefined) return StatStore(x, out);
    const StatNum shifted = x + StatV(kNineHalf);
    const StatNum q = (x + StatV(kHalf)) * BcdValLn(shifted) - shifted;
    StatNum s = StatInt(1);
    for (int i = 0; i < 10; ++i) s = s + StatV(kLanczos[i]) / (x + (i + 1));
    StatNum result = BcdValLn(StatV(kSqrtTwoPi) * s / x) + q;
    if (BcdClassify(result.Real()) == kBcdClassUndefined) BcdMakePosInf(result.Real());
    return StatStore(result, out);
}

int StatGammaSeries(const BcdReal& ar, const BcdReal& xr, BcdReal& out) {
    const StatNum a = StatV(ar);
    const StatNum x = StatV(xr);
    const StatNum tolerance = StatV(kTolerance);
    StatNum t = StatInt(1);
    StatNum s = StatInt(1);
    StatNum e = tolerance;
    for (int n = 1; n <= kStatSeriesMaxSteps; ++n) {
        if (int code = HostPollBreak()) return Fail(code, out);
        const StatNum p = t;
        const StatNum f = x / (a + n);
        t = t * f;
        s = s + t;
        e = e * (1 - f);
        if (p < e) return StatStore(s, out);
        if (n < kStatSeriesUsualSteps) continue;
        // Past the usual count the sum is complete once the rest, at most a
        // geometric series of ratio f' below the last term, is negligible.
        const StatNum next = x / (a + (n + 1));
        if (next < 1 && t * next / (1 - next) < tolerance * s) return StatStore(s, out);
    }
    return Fail(kStatCalcError, out);
}

int StatGammaContFrac(const BcdReal& ar, const BcdReal& xr, BcdReal& out) {
    const StatNum a = StatV(ar);
    const StatNum x = StatV(xr);
    const StatNum tolerance = StatV(kTolerance);
    StatNum u = (x - a - 1) * (x - a + 1);
    StatNum v = 4 * (x - a + 1);
    StatNum w = 1 - a;
    StatNum c = StatInt(0);
    StatNum r = StatInt(0);
    StatNum t = StatInt(1);
    StatNum sum = StatInt(1);
    for (int i = 1; i <= kStatContFracMaxSteps; ++i) {
        if (i > kStatContFracUsualSteps) {
            if (int code = HostPollBreak()) return Fail(code, out);
        }
        const StatNum old = t;
        c = c + w;
        u = u + v;
        v = v + 8;
        w = w + 2;
        const StatNum cr = c * (1 + r);
        r = cr / (u - cr);
        t = t * r;
        sum = sum + t;
        // The usual test, taken on the size of the last term so that it also
        // ends a run of negative terms: the rest is at most a geometric series
        // of ratio r below it. A zero term ends the fraction.
        if (t == 0 || (r > 0 && BcdValAbs(old) < tolerance * (1 - r)))
            return StatStore(sum / (x - a + 1), out);
    }
    return Fail(kStatCalcError, out);
}

int StatGammaP(const BcdReal& ar, const BcdReal& xr, BcdReal& out) {
    const StatNum a = StatV(ar);
    const StatNum x = StatV(xr);
    BcdReal factor{};
    if (x < a + 1) {
        if (int code = StatGammaSeries(ar, xr, factor)) return Fail(code, out);
        return StatStore(Front(a, x, a + 1) * StatV(factor), out);
    }
    if (int code = StatGammaContFrac(ar, xr, factor)) return Fail(code, out);
    return StatStore(1 - Front(a, x, a) * StatV(factor), out);
}

int StatGammaQ(const BcdReal& ar, const BcdReal& xr, BcdReal& out) {
    const StatNum a = StatV(ar);
    const StatNum x = StatV(xr);
    BcdReal factor{};
    if (x < a + 1) {
        if (int code = StatGammaSeries(ar, xr, factor)) return Fail(code, out);
        return StatStore(1 - Front(a, x, a + 1) * StatV(factor), out);
    }
    if (int code = StatGammaContFrac(ar, xr, factor)) return Fail(code, out);
    return StatStore(Front(a, x, a) * StatV(factor), out);
}

int StatLnBetaHalf(const BcdReal& xr, BcdReal& out) {
    const StatNum x = StatV(xr);
    const StatNum s = 2 * x;
    if (s <= StatV(kTinyTwice)) return StatStore(-BcdValLn(x), out);
    if (s <= 30) return StatStore(LnGamma(x) - LnGamma(x + StatV(kHalf)) + StatV(kLnSqrtPi), out);
    const StatNum r = 1 / s;
    const StatNum r2 = r * r;
    const StatNum h = ((((-4340 * r2 + 765) * r2 - 252) * r2 + 210) * r2 - 1260) * r;
    return StatStore(StatV(kLnSqrtPi) + (h + 2520 * BcdValLn(x)) / -5040, out);
}

int StatLnBeta(const BcdReal& ar, const BcdReal& br, BcdReal& out) {
    const StatNum a = StatV(ar);
    const StatNum b = StatV(br);
    const StatNum half = StatV(kHalf);
    if (a == half) return StatLnBetaHalf(br, out);
    if (b == half) return StatLnBetaHalf(ar, out);
    return StatStore(LnGamma(a) + LnGamma(b) - LnGamma(a + b), out);
}

int StatTLogKernel(const BcdReal& xr, const BcdReal& nr, BcdReal& out) {
    const StatNum x = StatV(xr);
    const StatNum n = StatV(nr);
    const StatNum m = BcdValSqrt(n);
    const StatNum y = BcdValAbs(x);
    if (y > m) {
        const StatNum u = m / y;
        const StatNum w = BcdValSqrt(1 + u * u);
        return StatStore(n * BcdValLn(u / w) - BcdValLn(w * y), out);
    }
    const StatNum u = y / m;
    const StatNum w = BcdValSqrt(1 + u * u);
    StatNum head;
    if (u >= StatV(kTenth)) {
        head = -n * BcdValLn(w);
    } else {
        const StatNum z = u * u;
        const StatNum s =
            (((((z / 7 - StatInt(1) / 6) * z + StatInt(1) / 5) * z - StatInt(1) / 4) * z +
              StatInt(1) / 3) *
                 z -
             StatInt(1) / 2) *
                z +
            1;
        head = -(x * x / 2) * s;
    }
    return StatStore(head - BcdValLn(m * w), out);
}

}  // namespace tl
