#include "stats/stat_fit_poly.h"

#include <cstddef>
#include <vector>

#include "base/busy_hooks.h"
#include "base/host_services.h"
#include "numbers/bcd_exact_sum.h"
#include "numbers/bcd_fallback_doubles.h"
#include "numbers/bcd_real.h"
#include "numbers/bcd_value.h"
#include "stats/stat_bcd.h"
#include "stats/stat_calc_util.h"
#include "stats/stat_element.h"
#include "stats/stat_fit_common.h"
#include "stats/stat_list_input.h"
#include "stats/stat_two_var.h"

namespace tl {

namespace {

using namespace stat_code;

// The weights: the frequencies (none without them); their sum in s0.
int Weights(const StatListRef& freq, int mode, int n, std::vector<BcdReal>& f, BcdReal& s0) {
    // Without frequencies the weights are never read.
    if (mode == 0) {
        f.clear();
        BcdFromInt(n, s0);
        return 0;
    }
    if (StatLoadReals(freq, n, f, false) != 0) return kMemory;
    BcdMakeZero(s0);
    for (const BcdReal& w : f) {
        BcdReal probe = w;
        if (BcdSignFlags(probe) == kBcdSignNegative) return kDomain;
        BcdAddExact(s0, w);
    }
    if (BcdGetErrorCode(s0) != 0 || BcdClassify(s0) != kBcdClassFinite) return kStatCalc;
    return StatIsZero(s0) ? kDimension : 0;
}

// StatReadListData's checks and walk over the elements of the list already
// read whole (read again where their count is not the list's).
// The walk runs on back-end 0's doubles of the values where given (one each).
int ListMinimum(const StatListRef& list, const std::vector<BcdReal>& values,
                const std::vector<double>& doubles, BcdReal& min, BcdReal& max) {
    int count = 0;
    if (StatListCount(list, count) != 0 || count == 0 || count > kStatMaxListCount ||
        count != static_cast<int>(values.size()))
        return StatReadListData(list, min, max);
    BaseBusyBegin();
    if (int code = StatCheckDataKinds(list)) {
        min = max = StatErrorValue(code);
        return code;
    }
    if (doubles.size() == values.size()) return StatListMinMax(values, doubles, min, max);
    return StatListMinMax(values, count, min, max);
}

// The shifted polynomial's coefficients c0..ck expanded into powers of x
// about m, with y0 added to the constant.
void Expand(int k, const std::vector<BcdValue>& c, const BcdValue& m, const BcdValue& y0,
            BcdReal values[7]) {
    const BcdValue m2 = m * m, m3 = m2 * m, m4 = m3 * m;
    std::vector<BcdValue> out;
    switch (k) {
        case 2:
            out = {c[2], c[1] - c[2] * m * 2, c[2] * m2 - c[1] * m + c[0] + y0};
            break;
        case 3:
            out = {c[3], c[2] - c[3] * m * 3, c[3] * m2 * 3 - c[2] * m * 2 + c[1],
                   BcdValNegate(c[3] * m3) + c[2] * m2 - c[1] * m + c[0] + y0};
            break;
        default:
            out = {c[4], c[3] - c[4] * m * 4, c[4] * m2 * 6 - c[3] * m * 3 + c[2],
                   BcdValNegate(c[4] * m3 * 4) + c[3] * m2 * 3 - c[2] * m * 2 + c[1],
                   c[4] * m4 - c[3] * m3 + c[2] * m2 - c[1] * m + c[0] + y0};
            break;
    }
    for (int i = 0; i < 7; ++i)
        values[i] = i <= k ? out[static_cast<std::size_t>(i)].Real() : StatSmallInt(0);
}

// A chain on doubles that did not settle: the digits take it again.
constexpr int kDeclined = -1;

// The terms of the power sums and right-hand sides of degree K over the
// shifted points (u, v), weighted by w where given, added in the points'
// order to S_1..S_2K and the sides 0..K: the steps of the digits' loop on
// back-end 0's doubles. False where a step does not settle.
template <int K>
bool PowerTermsOnDoubles(const std::vector<double>& u, const std::vector<double>& v,
                         const std::vector<double>* w, BcdExactSum* powerSums,
                         BcdExactSum* rhsSums) {
    const auto block = [&](auto lanes, std::size_t at) {
        constexpr std::size_t kN = decltype(lanes)::value;
        double p[kN][2 * K + 1] = {}, r[kN][K + 1] = {};
        bool ok = true;
        for (std::size_t l = 0; l < kN; ++l) {
            // The powers as StatPowersOf takes them: squares of squares,
            // the sixth the square of the cube.
            double* q = p[l];
            q[1] = u[at + l];
            ok &= StatRound(q[1] * q[1], &q[2]);
            ok &= StatRound(q[2] * q[1], &q[3]);
            ok &= StatRound(q[2] * q[2], &q[4]);
            if constexpr (K >= 3) {
                ok &= StatRound(q[4] * q[1], &q[5]);
                ok &= StatRound(q[3] * q[3], &q[6]);
            }
            if constexpr (K >= 4) {
                ok &= StatRound(q[6] * q[1], &q[7]);
                ok &= StatRound(q[4] * q[4], &q[8]);
            }
            r[l][0] = v[at + l];
            if (w) {
                const double weight = (*w)[at + l];
                ok &= StatRound(weight * r[l][0], &r[l][0]);
                for (int j = 1; j <= 2 * K; ++j) ok &= StatRound(q[j] * weight, &q[j]);
            }
            for (int j = 1; j <= K; ++j) ok &= StatRound(q[j] * v[at + l], &r[l][j]);
        }
        for (std::size_t l = 0; l < kN; ++l) {
            for (int j = 0; j <= K; ++j) ok &= rhsSums[j].AddRounding(r[l][j]);
            for (int j = 1; j <= 2 * K; ++j) ok &= powerSums[j].AddRounding(p[l][j]);
        }
        return ok;
    };
    return StatInBlocks(u.size(), block);
}

// The power sums S_1..S_2k and the right-hand sides of the shifted points
// (u, v) on back-end 0's doubles, weighted by f where given: the steps of
// the digits' loop, the exact add taking the rounded doubles. 0, the
// break's code, or kDeclined where a value does not read or a step does
// not settle. The break is polled once a point, as the digits' loop polls it.
int PowerSumsOnDoubles(int k, const std::vector<double>& u, const std::vector<double>& v,
                       const std::vector<BcdReal>* f, std::vector<BcdReal>& sums,
                       std::vector<BcdReal>& rhs) {
    std::vector<double> w;
    if (k < 2 || k > 4 || (f && !StatReadDoubles(*f, u.size(), w))) return kDeclined;
    const std::vector<double>* weights = f ? &w : nullptr;
    BcdExactSum powerSums[9], rhsSums[5];
    const bool settled = k == 2   ? PowerTermsOnDoubles<2>(u, v, weights, powerSums, rhsSums)
                         : k == 3 ? PowerTermsOnDoubles<3>(u, v, weights, powerSums, rhsSums)
                                  : PowerTermsOnDoubles<4>(u, v, weights, powerSums, rhsSums);
    if (!settled) return kDeclined;
    if (int code = StatPollBreakTimes(u.size())) return code;
    for (int j = 1; j <= 2 * k; ++j) sums[static_cast<std::size_t>(j)] = powerSums[j].Value();
    for (int j = 0; j <= k; ++j) rhs[static_cast<std::size_t>(j)] = rhsSums[j].Value();
    return 0;
}

}  // namespace

int StatFitPolyDegree(const StatListRef& xl, const StatListRef& yl, const StatListRef& freq,
                      int mode, int degree, BcdReal values[7]) {
    const int k = degree;
    int n = 0;
    if (StatListCount(xl, n) != 0) return kMemory;
    std::vector<BcdReal> x, y, f;
    int readX = n, readY = n;
    if (StatReadElementsAsReal(xl, n, x, &readX) != 0 ||
        StatReadElementsAsReal(yl, n, y, &readY) != 0)
        return kMemory;
    // The minima from the elements just read, as reading the lists again for
    // them would give.
    // The points as back-end 0's doubles where every value reads as one.
    const std::size_t count = x.size();
    std::vector<double> xd, yd, ud(count), vd(count);
    bool onDoubles =
        y.size() == count && StatReadDoubles(x, count, xd) && StatReadDoubles(y, count, yd);
    if (!onDoubles) {
        xd.clear();
        yd.clear();
    }
    BcdReal minX{}, minY{}, unused{};
    if (int code = ListMinimum(xl, x, xd, minX, unused)) return code;
    if (int code = ListMinimum(yl, y, yd, minY, unused)) return code;
    // The points shifted by the minima, on the doubles where every step
    // settles.
    double x0 = 0, y0 = 0;
    onDoubles = onDoubles && BcdFallbackReadDouble(minX, &x0) && BcdFallbackReadDouble(minY, &y0);
    for (std::size_t i = 0; i < count && onDoubles; ++i)
        onDoubles = StatRound(xd[i] - x0, &ud[i]) && StatRound(yd[i] - y0, &vd[i]);
    if (onDoubles)
        if (int code = StatPollBreakTimes(count)) return code;
    // The points on the digits where the doubles do not serve.
    std::vector<BcdReal> u, v;
    if (!onDoubles) {
        u.resize(x.size());
        v.resize(y.size());
    }
    for (std::size_t i = 0; i < x.size() && !onDoubles; ++i) {
        u[i] = x[i];
        StatSubPlain(u[i], minX);
        v[i] = y[i];
        StatSubPlain(v[i], minY);
        if (int code = HostPollBreak()) return code;
    }
    BcdReal s0{};
    if (int code = Weights(freq, mode, n, f, s0)) return code;
    if (int code = HostPollBreak()) return code;

    // Power sums S_0..S_2k and the right-hand sides.
    std::vector<BcdReal> sums(static_cast<std::size_t>(2 * k + 1)),
        rhs(static_cast<std::size_t>(k + 1));
    // Without frequencies every weight is 1, whose products change nothing.
    const bool weighted = mode != 0;
    const int got =
        onDoubles ? PowerSumsOnDoubles(k, ud, vd, weighted ? &f : nullptr, sums, rhs) : kDeclined;
    if (got > 0) return got;
    if (got == kDeclined && onDoubles) {
        // The shifted points as their digits, for the digits' loop.
        u.resize(count);
        v.resize(count);
        for (std::size_t i = 0; i < count; ++i) {
            StatStoreRounded(ud[i], &u[i]);
            StatStoreRounded(vd[i], &v[i]);
        }
    }
    BcdExactSum powerSums[9], rhsSums[5];
    for (std::size_t i = 0; i < u.size() && got == kDeclined; ++i) {
        if (weighted)
            rhsSums[0].AddProduct(f[i], v[i]);
        else
            rhsSums[0].Add(v[i]);
        BcdReal powers[9];
        StatPowersOf(u[i], 2 * k, powers);
        for (int j = 1; j <= 2 * k; ++j) {
            if (!weighted) {
                powerSums[j].Add(powers[j]);
                if (j <= k) rhsSums[j].AddProduct(powers[j], v[i]);
                continue;
            }
            BcdReal p = powers[j];
            StatMulPlain(p, f[i]);
            powerSums[j].Add(p);
            if (j <= k) rhsSums[j].AddProduct(p, v[i]);
        }
        if (int code = HostPollBreak()) return code;
    }
    if (got == kDeclined) {
        for (int j = 1; j <= 2 * k; ++j) sums[static_cast<std::size_t>(j)] = powerSums[j].Value();
        for (int j = 0; j <= k; ++j) rhs[static_cast<std::size_t>(j)] = rhsSums[j].Value();
    }
    sums[0] = s0;
    for (int j = 0; j <= 2 * k; ++j)
        if (int code = BcdGetErrorCode(sums[static_cast<std::size_t>(j)]))
            return j <= k ? kMemory : code;
    for (const BcdReal& r : rhs)
        if (int code = BcdGetErrorCode(r)) return code;

    // The Hankel matrix of the power sums.
    const int order = k + 1;
    std::vector<BcdReal> a(static_cast<std::size_t>(order * order));
    for (int r = 0; r < order; ++r)
        for (int c = 0; c < order; ++c)
            a[static_cast<std::size_t>(r * order + c)] = sums[static_cast<std::size_t>(r + c)];
    std::vector<BcdReal> coef;
    if (int code = StatFitSolve(order, a, rhs, coef)) return code;
    std::vector<BcdValue> c;
    for (const BcdReal& r : coef) {
        if (BcdClassify(r) != kBcdClassFinite) return kStatCalc;
        c.emplace_back(r);
    }
    Expand(k, c, BcdValue(minX), BcdValue(minY), values);
    return StatFitFinal(values, k + 1);
}

}  // namespace tl
