#include "stats/stat_geo_hypergeo.h"

#include <algorithm>
#include <cstdint>
#include <optional>
#include <unordered_map>
#include <vector>

#include "base/host_services.h"
#include "numbers/bcd_real.h"
#include "stats/stat_combination.h"
#include "stats/stat_discrete_range.h"
#include "stats/stat_dist_checks.h"
#include "stats/stat_dist_num.h"

namespace tl {

namespace {

constexpr BcdReal kUnderflowP = StatLit("0.63");
constexpr BcdReal kUnderflowLn = StatLit("-230");
constexpr BcdReal kInverseTop = StatLit("1E10");
constexpr BcdReal kInverseStart = StatLit("5E5");
constexpr int kExactPopulation = 20;

int Zero(BcdReal& out) {
    BcdMakeZero(out);
    return 0;
}

int One(BcdReal& out) {
    out = StatInt(1).Real();
    return 0;
}

int GeoKernelAt(const StatNum& x, const BcdReal& p, BcdReal& out) {
    StatDiscreteArgs args;
    args.parameter = p;
    args.x = x.Real();
    const int code = StatGeoCDKernel(args);
    out = args.result;
    return code;
}

int CheckGeoArgs(const StatDiscreteArgs& args) {
    if (int code = StatClassifyArg(args.parameter)) return code;
    if (int code = StatClassifyArg(args.x)) return code;
    if (int code = StatCheckProbability(args.parameter)) return code;
    if (BcdHasFraction(args.x)) return kStatCalcError;
    return 0;
}

// Number check and StatCheckResult with its status, then the flush.
int FinishFirst(BcdReal& x) {
    if (int code = BcdCheck(x)) return code;
    if (int code = StatCheckResult(x)) return code;
    return StatFlushTiny(x);
}

// n, M and N counts with n <= N and M <= N.
int CheckPopulation(const BcdReal& n, const BcdReal& m, const BcdReal& total) {
    for (const BcdReal* v : {&n, &m, &total})
        if (int code = StatCheckCount(*v)) return code;
    if (StatV(n) > StatV(total) || StatV(m) > StatV(total)) return kStatDomain;
    return 0;
}

// The last x of the support, min(n, M), as a 32-bit count.
int SupportTop(const BcdReal& n, const BcdReal& m, std::int32_t& top) {
    std::int32_t ni = 0;
    std::int32_t mi = 0;
    if (int code = BcdToIntChecked(n, ni)) return code;
    if (int code = BcdToIntChecked(m, mi)) return code;
    top = std::min(ni, mi);
    return 0;
}

// d = n - x when it is a count not above N - M; false otherwise.
bool SampleFailures(const BcdReal& x, const BcdReal& n, const BcdReal& m, const BcdReal& total,
                    BcdReal& d) {
    d = (StatV(n) - StatV(x)).Real();
    if (StatCheckCount(d) != 0) return false;
    return !(StatV(d) > StatV(total) - StatV(m));
}

// At most this many logarithms or partial sums are kept by one sum over the
// support; past that the memory is not worth it.
constexpr std::size_t kMostKept = std::size_t{1} << 22;

// ln j of integers j, each computed once: the coefficients of M, N - M and N
// take the logarithms of largely the same integers.
class LnIntegers {
public:
    BcdReal At(std::int32_t j) {
        const auto found = values_.find(j);
        if (found != values_.end()) return found->second;
        const BcdReal v = BcdValLn(StatInt(j)).Real();
        if (values_.size() < kMostKept) values_.emplace(j, v);
        return v;
    }

private:
    std::unordered_map<std::int32_t, BcdReal> values_;
};

// ln C(n, k) for the k of one n, equal to StatLnCombination(n, k): its sum
// runs over i = 1 .. min(k, n - k) in a fixed order, so the sum for a smaller
// count is a prefix of the sum for a larger one. Keeping the prefixes makes
// a sum over the support linear in logarithms instead of quadratic, with
// every coefficient rounded as before.
class LnCombinations {
public:
    LnCombinations(std::int32_t n, LnIntegers& ln) : n_(n), ln_(ln) {
        sums_.emplace_back();
        BcdMakeZero(sums_.back());
    }

    // The status as StatLnCombination gives it.
    int Get(std::int32_t k, BcdReal& out) {
        const std::int64_t m = std::min<std::int64_t>(k, std::int64_t{n_} - k);
        if (m <= 0) {
            out = sums_.front();
            return 0;
        }
        if (static_cast<std::uint64_t>(m) >= kMostKept) {
            int status = 0;
            out = StatLnCombination(StatInt(n_).Real(), StatInt(k).Real(), status);
            return status;
        }
        while (static_cast<std::int64_t>(sums_.size()) <= m) {
            if (int code = HostPollBreak()) return code;
            const auto i = static_cast<std::int64_t>(sums_.size());
            BcdReal s = sums_.back();
            BcdAddExact(s, ln_.At(static_cast<std::int32_t>(n_ + 1 - i)));
            BcdSubExact(s, ln_.At(static_cast<std::int32_t>(i)));
            sums_.push_back(s);
        }
        out = sums_[static_cast<std::size_t>(m)];
        return 0;
    }

private:
    std::int32_t n_;
    LnIntegers& ln_;
    std::vector<BcdReal> sums_;
};

// StatHypergeoPDKernel for successive x of one n, M and N: the same results,
// with the coefficients of M, N - M and N shared between the terms.
class HypergeoTerms {
public:
    HypergeoTerms(const BcdReal& n, const BcdReal& m, const BcdReal& total)
        : n_(n), m_(m), total_(total) {
        std::int32_t ti = 0;
        std::int32_t mi = 0;
        // Only where every count fits and the route is by logarithms; the
        // kernel itself answers the rest, with its own statuses.
        shared_ = StatV(total) >= kExactPopulation && BcdToIntChecked(total, ti) == 0 &&
                  BcdToIntChecked(m, mi) == 0 && BcdToIntChecked(n, sample_) == 0;
        if (shared_) {
            successes_.emplace(mi, ln_);
            failures_.emplace(ti - mi, ln_);
            all_.emplace(ti, ln_);
        }
    }

    HypergeoTerms(const HypergeoTerms&) = delete;
    HypergeoTerms& operator=(const HypergeoTerms&) = delete;

    int At(std::int32_t x, BcdReal& out) {
        const BcdReal xReal = StatInt(x).Real();
        if (!shared_) return StatHypergeoPDKernel(xReal, n_, m_, total_, out);
        BcdMakeZero(out);
        if (x < 0 || StatV(xReal) > StatV(m_)) return 0;
        BcdReal a{};
        if (int code = successes_->Get(x, a)) return code;
        BcdReal d{};
        if (!SampleFailures(xReal, n_, m_, total_, d)) return 0;
        BcdReal b{};
        if (int code = failures_->Get(BcdValToInt(StatV(d)), b)) return code;
        BcdReal c{};
        if (int code = all_->Get(sample_, c)) return code;
        return StatStore(BcdValExp(StatV(a) + StatV(b) - StatV(c)), out);
    }

private:
    BcdReal n_, m_, total_;
    std::int32_t sample_ = 0;
    bool shared_ = false;
    LnIntegers ln_;
    std::optional<LnCombinations> successes_, failures_, all_;
};

}  // namespace

int StatGeoPD(StatDiscreteArgs& args) {
    if (int code = CheckGeoArgs(args)) return code;
    const StatNum p = StatV(args.parameter);
    const StatNum x = StatV(args.x);
    if (x <= 0 || p == 0) return Zero(args.result);
    if (x == 1) {
        if (p == 1) return One(args.result);
        args.result = args.parameter;
        return FinishFirst(args.result);
    }
    if (p == 1) return Zero(args.result);
    const StatNum q = BcdValLn(1 - p);
    if (p > StatV(kUnderflowP) && x - 1 > StatV(kUnderflowLn) / q) return Zero(args.result);
    args.result = (p * BcdValExp((x - 1) * q)).Real();
    if (int code = BcdCheck(args.result)) return code;
    StatCheckResult(args.result);
    if (int code = StatCheckProbability(args.result)) return code;
    return StatFlushTiny(args.result);
}

int StatGeoCDKernel(StatDiscreteArgs& args) {
    if (int code = CheckGeoArgs(args)) return code;
    const StatNum p = StatV(args.parameter);
    const StatNum x = StatV(args.x);
    if (x <= 0 || p == 0) return Zero(args.result);
    if (p == 1) return One(args.result);
    if (x == 1) {
        args.result = args.parameter;
        return FinishFirst(args.result);
    }
    const StatNum q = BcdValLn(1 - p);
    if (p > StatV(kUnderflowP) && x > StatV(kUnderflowLn) / q) return One(args.result);
    args.result = (1 - BcdValExp(x * q)).Real();
    if (int code = BcdCheck(args.result)) return code;
    StatCheckResult(args.result);
    if (int code = StatCheckProbability(args.result)) return code;
    return StatFlushTiny(args.result);
}

int StatGeoCDRange(const BcdReal& lowerReal, const BcdReal& upperReal, const BcdReal& p,
                   BcdReal& out) {
    const auto cdf = [&p](const StatNum& x, BcdReal& o) { return GeoKernelAt(x, p, o); };
    return StatDiscreteCDRange(lowerReal, upperReal, cdf, out);
}

int StatGeoCD(const BcdReal* lower, const BcdReal& upper, const BcdReal& p, BcdReal& out) {
    if (lower) return StatGeoCDRange(*lower, upper, p, out);
    if (int code = StatCheckCount(upper)) return code;
    return GeoKernelAt(StatV(upper), p, out);
}

int StatInvGeoCD(const BcdReal& areaReal, const BcdReal& pReal, BcdReal& out) {
    if (int code = StatCheckProbability(pReal)) return code;
    if (int code = StatCheckProbability(areaReal)) return code;
    const StatNum area = StatV(areaReal);
    const StatNum p = StatV(pReal);
    if (area == 0) return Zero(out);
    if (area == 1) {
        if (p == 1) return One(out);
        BcdMakePosInf(out);
        return 0;
    }
    if (area <= p) return One(out);
    BcdReal c{};
    if (int code = GeoKernelAt(StatV(kInverseTop), pReal, c)) return code;
    if (area > StatV(c)) return kStatCalcError;
    const auto cdf = [&pReal](const StatNum& at, BcdReal& o) { return GeoKernelAt(at, pReal, o); };
    return StatDiscreteInverse(areaReal, StatInt(1), StatV(kInverseTop), StatV(kInverseStart), cdf,
                               out);
}

int StatGeoPDValue(const BcdReal& x, const BcdReal& p, BcdReal& out) {
    StatDiscreteArgs args;
    args.parameter = p;
    args.x = x;
    const int code = StatGeoPD(args);
    out = args.result;
    return code;
}

int StatHypergeoPD(const BcdReal& x, const BcdReal& n, const BcdReal& m, const BcdReal& total,
                   BcdReal& out) {
    if (int code = StatCheckInteger(x)) return code;
    if (int code = CheckPopulation(n, m, total)) return code;
    return StatHypergeoPDKernel(x, n, m, total, out);
}

int StatHypergeoPDKernel(const BcdReal& x, const BcdReal& n, const BcdReal& m, const BcdReal& total,
                         BcdReal& out) {
    BcdMakeZero(out);
    if (StatCheckCount(x) != 0 || StatV(x) > StatV(m)) return 0;
    if (StatV(total) < kExactPopulation) return StatHypergeoPDExact(x, n, m, total, out);
    int status = 0;
    const StatNum a = StatV(StatLnCombination(m, x, status));
    if (status) return status;
    BcdReal d{};
    if (!SampleFailures(x, n, m, total, d)) return 0;
    const BcdReal rest = (StatV(total) - StatV(m)).Real();
    const StatNum b = StatV(StatLnCombination(rest, d, status));
    if (status) return status;
    const StatNum c = StatV(StatLnCombination(total, n, status));
    if (status) return status;
    return StatStore(BcdValExp(a + b - c), out);
}

int StatHypergeoPDExact(const BcdReal& x, const BcdReal& n, const BcdReal& m, const BcdReal& total,
                        BcdReal& out) {
    BcdMakeZero(out);
    int status = 0;
    const StatNum a = StatV(StatCombination(m, x, status));
    if (status) return status;
    BcdReal d{};
    if (!SampleFailures(x, n, m, total, d)) return 0;
    const BcdReal rest = (StatV(total) - StatV(m)).Real();
    const StatNum b = StatV(StatCombination(rest, d, status));
    if (status) return status;
    const StatNum c = StatV(StatCombination(total, n, status));
    if (status) return status;
    return StatStore(a * b / c, out);
}

int StatHypergeoCD(const BcdReal* lower, const BcdReal& upper, const BcdReal& n, const BcdReal& m,
                   const BcdReal& total, BcdReal& out) {
    std::int32_t from = 0;
    if (lower) {
        if (int code = StatCheckInteger(*lower)) return code;
        if (int code = BcdToIntChecked(*lower, from)) return code;
    }
    if (int code = StatCheckInteger(upper)) return code;
    if (int code = CheckPopulation(n, m, total)) return code;
    std::int32_t to = 0;
    if (int code = BcdToIntChecked(upper, to)) return code;
    BcdMakeZero(out);
    if (to < from) return kStatDomain;
    from = std::max(from, 0);
    // Past the top of the support every term is 0: stop there rather than
    // add zeros up to a huge upper bound.
    std::int32_t top = 0;
    if (int code = SupportTop(n, m, top)) return code;
    to = std::min(to, top);
    HypergeoTerms terms(n, m, total);
    for (std::int32_t i = from; i <= to; ++i) {
        if (int code = HostPollBreak()) return code;
        BcdReal term{};
        if (int code = terms.At(i, term)) return code;
        BcdAddExact(out, term);
    }
    return 0;
}

int StatInvHypergeoCD(const BcdReal& area, const BcdReal& n, const BcdReal& m, const BcdReal& total,
                      BcdReal& out) {
    if (int code = StatCheckProbability(area)) return code;
    if (int code = CheckPopulation(n, m, total)) return code;
    if (StatV(area) == 1) {
        out = n;
        return 0;
    }
    std::int32_t top = 0;
    if (int code = SupportTop(n, m, top)) return code;
    BcdReal sum{};
    BcdMakeZero(sum);
    std::int32_t x = 0;
    HypergeoTerms terms(n, m, total);
    for (; x < top; ++x) {
        if (int code = HostPollBreak()) return code;
        BcdReal term{};
        if (int code = terms.At(x, term)) return code;
        BcdAddExact(sum, term);
        BcdReal d = sum;
        BcdSubExact(d, area);
        if (!(StatV(d) < 0)) break;
    }
    out = StatInt(x).Real();
    return 0;
}

}  // namespace tl
