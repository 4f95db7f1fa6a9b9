#include "stats/stat_binomial.h"

#include "base/host_services.h"
#include "numbers/bcd_real.h"
#include "stats/stat_discrete_range.h"
#include "stats/stat_dist_checks.h"
#include "stats/stat_dist_num.h"
#include "stats/stat_gamma.h"
#include "stats/stat_incbeta.h"

namespace tl {

namespace {

constexpr BcdReal kSmallestP = StatLit("1E-15");
constexpr BcdReal kSeriesLimit = StatLit("0.1");
constexpr BcdReal kLargestN = StatLit("1E297");
constexpr BcdReal kHalf = StatLit("0.5");
constexpr int kSeriesTerms = 13;
constexpr int kLargestTable = 999;

// The checks the point and cumulative probabilities share, up to the integer
// tests.
int CheckFiniteAndP(const StatBinomialArgs& args) {
    for (const BcdReal* v : {&args.n, &args.x, &args.p})
        if (int code = StatClassifyArg(*v)) return code;
    if (int code = StatCheckProbability(args.p)) return code;
    const StatNum p = StatV(args.p);
    if (p > 0 && p < StatV(kSmallestP)) return kStatCalcError;
    return 0;
}

// ln(1 - p) for 0 < p < 1; the series keeps the digits that 1 - p loses.
StatNum LnOneMinus(const StatNum& p) {
    if (p <= StatV(kSmallestP)) return -p;
    if (p <= StatV(kSeriesLimit)) {
        StatNum s = p / kSeriesTerms;
        for (int k = kSeriesTerms - 1; k >= 2; --k) s = (1 / StatInt(k) + s) * p;
        s = (1 + s) * p;
        return -s;
    }
    return BcdValLn(1 - p);
}

int Finish(BcdReal& result) {
    if (int code = StatCheckResult(result)) return code;
    if (int code = StatCheckProbability(result)) return code;
    return StatFlushTiny(result);
}

int KernelAt(const StatNum& x, const BcdReal& n, const BcdReal& p, BcdReal& out) {
    StatBinomialArgs args;
    args.n = n;
    args.p = p;
    args.x = x.Real();
    const int code = StatBinomialCDKernel(args);
    out = args.result;
    return code;
}

int PointAt(int i, const BcdReal& n, const BcdReal& p, BcdReal& out) {
    StatBinomialArgs args;
    args.n = n;
    args.p = p;
    args.x = StatInt(i).Real();
    const int code = StatBinomialPD(args);
    out = args.result;
    return code;
}

int Table(const BcdReal& nReal, const BcdReal& p, bool cumulative, std::vector<BcdReal>& out) {
    out.clear();
    if (int code = StatCheckCount(nReal)) return code;
    const StatNum m = BcdValCeil(StatV(nReal));
    if (m > kLargestTable) return kStatDomain;
    const int count = BcdValToInt(m);
    out.resize(static_cast<std::size_t>(count) + 1);
    for (int i = 0; i <= count; ++i) {
        auto& element = out[static_cast<std::size_t>(i)];
        if (int code = PointAt(i, nReal, p, element)) return code;
        if (cumulative && i > 0) BcdAddExact(element, out[static_cast<std::size_t>(i) - 1]);
    }
    return 0;
}

}  // namespace

int StatBinomialPD(StatBinomialArgs& args) {
    if (int code = CheckFiniteAndP(args)) return code;
    if (BcdHasFraction(args.x)) return kStatCalcError;
    if (int code = StatCheckPositiveInteger(args.n)) return code;
    const StatNum n = StatV(args.n);
    const StatNum x = StatV(args.x);
    const StatNum p = StatV(args.p);
    if (n > StatV(kLargestN)) return kStatCalcError;
    auto exact = [&args](bool one) {
        args.result = StatInt(one ? 1 : 0).Real();
        return 0;
    };
    if (p == 0) return exact(x == 0);
    if (p == 1) return exact(x == n);
    if (x < 0 || x > n) return exact(false);
    BcdReal lnBeta{};
    if (int code = StatLnBeta((x + 1).Real(), (n + 1 - x).Real(), lnBeta)) return code;
    StatNum l = -BcdValLn(n + 1);
    l = l + x * BcdValLn(p);
    l = l + (n - x) * LnOneMinus(p);
    l = l - StatV(lnBeta);
    args.result = BcdValExp(l).Real();
    return Finish(args.result);
}

int StatBinomialCDKernel(StatBinomialArgs& args) {
    if (int code = CheckFiniteAndP(args)) return code;
    if (BcdHasFraction(args.x)) return kStatCalcError;
    if (int code = StatCheckPositiveInteger(args.n)) return code;
    const StatNum n = StatV(args.n);
    const StatNum x = StatV(args.x);
    const StatNum p = StatV(args.p);
    if (x < 0 || (x == 0 && p == 1)) {
        BcdMakeZero(args.result);
        return 0;
    }
    if (x >= n || (x == 0 && p == 0)) {
        args.result = StatInt(1).Real();
        return 0;
    }
    const StatNum q = 1 - p;
    BcdReal j{};
    if (int code = StatIncompleteBeta((n - x).Real(), (x + 1).Real(), q.Real(), (1 - q).Real(),
                                      args.result, j))
        return code;
    return Finish(args.result);
}

int StatBinomialCDRange(const BcdReal& lowerReal, const BcdReal& upperReal, const BcdReal& n,
                        const BcdReal& p, BcdReal& out) {
    const auto cdf = [&n, &p](const StatNum& x, BcdReal& o) { return KernelAt(x, n, p, o); };
    return StatDiscreteCDRange(lowerReal, upperReal, cdf, out);
}

int StatBinomialCD(const BcdReal* lower, const BcdReal& upper, const BcdReal& n, const BcdReal& p,
                   BcdReal& out) {
    if (lower) return StatBinomialCDRange(*lower, upper, n, p, out);
    if (int code = StatCheckCount(upper)) return code;
    return KernelAt(StatV(upper), n, p, out);
}

int StatInvBinomialCD(const BcdReal& areaReal, const BcdReal& nReal, const BcdReal& pReal,
                      BcdReal& out) {
    if (int code = StatCheckProbability(areaReal)) return code;
    if (int code = StatCheckProbability(pReal)) return code;
    if (int code = StatCheckPositiveInteger(nReal)) return code;
    const StatNum area = StatV(areaReal);
    if (area == 1) {
        out = nReal;
        return 0;
    }
    if (area == 0) {
        if (StatV(pReal) == 1) return kStatCalcError;
        BcdMakeZero(out);
        return 0;
    }
    BcdReal c{};
    if (int code = KernelAt(StatInt(0), nReal, pReal, c)) return code;
    if (area <= StatV(c)) {
        BcdMakeZero(out);
        return 0;
    }
    StatNum lo = StatInt(0);
    StatNum hi = StatV(nReal);
    StatNum mid = BcdValFloor(hi * StatV(kHalf));
    for (;;) {
        if (int code = HostPollBreak()) return code;
        if (int code = KernelAt(mid, nReal, pReal, c)) return code;
        BcdReal d = c;
        BcdSubExact(d, areaReal);
        const StatNum diff = StatV(d);
        if (diff == 0) return StatStore(mid, out);
        if (diff < 0)
            lo = mid;
        else
            hi = mid;
        mid = BcdValFloor((lo + hi) * StatV(kHalf));
        if (mid == lo) return StatStore(hi, out);
    }
}

int StatBinomialPDValue(const BcdReal& x, const BcdReal& n, const BcdReal& p, BcdReal& out) {
    StatBinomialArgs args;
    args.n = n;
    args.p = p;
    args.x = x;
    const int code = StatBinomialPD(args);
    out = args.result;
    return code;
}

int StatBinomialPDTable(const BcdReal& n, const BcdReal& p, std::vector<BcdReal>& out) {
    return Table(n, p, false, out);
}

int StatBinomialCDTable(const BcdReal& n, const BcdReal& p, std::vector<BcdReal>& out) {
    return Table(n, p, true, out);
}

}  // namespace tl
