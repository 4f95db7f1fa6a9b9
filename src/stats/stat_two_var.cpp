#include "stats/stat_two_var.h"

#include <cmath>
#include <cstddef>
#include <vector>

#include "base/busy_hooks.h"
#include "base/host_services.h"
#include "base/setup_flags.h"
#include "numbers/bcd_elementary.h"
#include "numbers/bcd_func_support.h"
#include "numbers/bcd_real.h"
#include "numbers/bcd_text.h"
#include "stats/stat_bcd.h"
#include "stats/stat_calc_setup.h"
#include "stats/stat_calc_util.h"
#include "stats/stat_element.h"
#include "stats/stat_list_input.h"
#include "stats/stat_one_var.h"

namespace tl {

namespace {

using namespace stat_code;
using Values = std::vector<BcdReal>;

int FailSum(BcdReal& sum, int code) {
    sum = StatErrorValue(code);
    return 1;
}

int SumProducts(const Values& xs, const Values& ys, const Values* w, BcdReal& sum) {
    BcdMakeZero(sum);
    for (std::size_t i = 0; i < xs.size(); ++i) {
        BcdReal term = xs[i];
        StatBcdMul(term, ys[i]);
        if (w) StatBcdMul(term, (*w)[i]);
        if (int code = StatBcdAdd(sum, term)) return FailSum(sum, code);
        if (int code = HostPollBreak()) return FailSum(sum, code);
    }
    return StatCheckResult(sum) ? 1 : 0;
}

BcdReal Limit() {
    BcdReal r{};
    BcdFromText("1.0000000004", r);
    return r;
}

bool AboveLimit(const BcdReal& v) {
    BcdReal a = v;
    BcdAbs(a);
    return StatCompare(a, Limit()) == kBcdGreater;
}

void Clamp(BcdReal& v, bool lower) {
    const BcdReal one = StatSmallInt(1);
    if (StatCompare(v, one) == kBcdGreater) v = one;
    if (!lower) return;
    BcdReal minusOne = one;
    BcdNegate(minusOne);
    if (StatCompare(v, minusOne) == kBcdLess) v = minusOne;
}

int FailFit(BcdReal values[7], int code) {
    for (int i = 0; i < 7; ++i) values[i] = StatErrorValue(code);
    return code;
}

// ln of a value, false when it is not a finite number.
bool FiniteLn(BcdReal& v) {
    StatBcdLn(v);
    return BcdClassify(v) == kBcdClassFinite;
}

// The sums of the line's points shifted by their minima: of the weights,
// the weighted u and v, and the products wu·v, wu·u and wv·v.
struct LineSums {
    BcdReal w{}, x{}, y{}, xy{}, xx{}, yy{};
    bool nonZero = false;
};

// A chain on doubles that did not settle: the digits take it again.
constexpr int kDeclined = -1;

// The sums on the digits: 0 or the fit's failure code. Elements from
// `readable` (weights from `readableW`) on could not be read.
int LineSumsOnDigits(const Values& xs, const Values& ys, const Values* ws, const BcdReal& xmin,
                     const BcdReal& ymin, int n, int readable, int readableW, LineSums& out) {
    StatRoundedSum sumW, sumX, sumY, sumXY, sumXX, sumYY;
    const BcdReal one = StatSmallInt(1), noWeight = StatSmallInt(0);
    bool nonZero = false;
    for (int i = 0; i < n; ++i) {
        if (i >= readable) return kMemory;
        const auto k = static_cast<std::size_t>(i);
        BcdReal u = xs[k], v = ys[k], w = one;
        if (ws) {
            if (i >= readableW) return kMemory;
            w = (*ws)[k];
            if (StatCompare(w, noWeight) == kBcdLess) return kDomain;
        }
        nonZero = nonZero || !StatIsZero(w);
        StatBcdSub(u, xmin);
        StatBcdSub(v, ymin);
        BcdReal wu = u, wv = v;
        // Weights of 1 are not multiplied in: the fallback arithmetic is dear.
        if (ws) {
            StatBcdMul(wu, w);
            StatBcdMul(wv, w);
            sumW.Add(w);
        }
        sumX.Add(wu);
        sumY.Add(wv);
        sumXY.AddProduct(wu, v);
        sumXX.AddProduct(wu, u);
        sumYY.AddProduct(wv, v);
        if (int code = HostPollBreak()) return code;
    }
    out = {sumW.Value(),  sumX.Value(),  sumY.Value(), sumXY.Value(),
           sumXX.Value(), sumYY.Value(), nonZero};
    return 0;
}

// The break polled `times` times, then `code`: what the digits' loop gives
// when it fails after that many points.
int PollThen(std::size_t times, int code) {
    if (int breakCode = StatPollBreakTimes(times)) return breakCode;
    return code;
}

// The same sums on back-end 0's doubles, every element read: 0, the fit's
// failure code, or kDeclined where a value does not read or a step does
// not settle. The break is polled as often as the digits' loop polls it.
int LineSumsOnDoubles(const std::vector<double>& x, const std::vector<double>& y, const Values* ws,
                      const BcdReal& xmin, const BcdReal& ymin, int n, LineSums& out) {
    const auto count = static_cast<std::size_t>(n);
    std::vector<double> w;
    double x0 = 0, y0 = 0;
    if (x.size() < count || y.size() < count || (ws && !StatReadDoubles(*ws, count, w)) ||
        !BcdFallbackReadDouble(xmin, &x0) || !BcdFallbackReadDouble(ymin, &y0))
        return kDeclined;
    // A negative weight ends the digits' loop at its point, after a poll
    // at each point before it, whatever the points before give.
    bool nonZero = !ws;
    for (std::size_t k = 0; k < w.size(); ++k) {
        if (w[k] < 0) return PollThen(k, kDomain);
        nonZero = nonZero || w[k] != 0;
    }
    double sw = 0, sx = 0, sy = 0, sxy = 0, sxx = 0, syy = 0;
    // Four points at a time: their products are independent of each other
    // and interleave; the sums then add them in the points' order.
    const auto block = [&](auto lanes, std::size_t at) {
        constexpr std::size_t kN = decltype(lanes)::value;
        double u[kN] = {}, v[kN] = {}, wu[kN] = {}, wv[kN] = {}, pxy[kN] = {}, pxx[kN] = {},
               pyy[kN] = {};
        bool ok = true;
        for (std::size_t l = 0; l < kN; ++l) {
            ok &= StatRound(x[at + l] - x0, &u[l]);
            ok &= StatRound(y[at + l] - y0, &v[l]);
            wu[l] = u[l];
            wv[l] = v[l];
            if (ws) {
                ok &= StatRound(u[l] * w[at + l], &wu[l]);
                ok &= StatRound(v[l] * w[at + l], &wv[l]);
            }
            ok &= StatRound(wu[l] * v[l], &pxy[l]);
            ok &= StatRound(wu[l] * u[l], &pxx[l]);
            ok &= StatRound(wv[l] * v[l], &pyy[l]);
        }
        for (std::size_t l = 0; l < kN; ++l) {
            if (ws) ok &= StatRound(sw + w[at + l], &sw);
            ok &= StatRound(sx + wu[l], &sx);
            ok &= StatRound(sy + wv[l], &sy);
            ok &= StatRound(sxy + pxy[l], &sxy);
            ok &= StatRound(sxx + pxx[l], &sxx);
            ok &= StatRound(syy + pyy[l], &syy);
        }
        return ok;
    };
    if (!StatInBlocks(count, block)) return kDeclined;
    if (int code = StatPollBreakTimes(count)) return code;
    const double sums[6] = {sw, sx, sy, sxy, sxx, syy};
    BcdReal* const into[6] = {&out.w, &out.x, &out.y, &out.xy, &out.xx, &out.yy};
    for (int i = 0; i < 6; ++i) StatStoreRounded(sums[i], into[i]);
    out.nonZero = nonZero;
    return 0;
}

// The inputs of the residual figures' chains on back-end 0's doubles.
struct ResidualInputs {
    int type = 0;
    const Values* xs = nullptr;
    const Values* ys = nullptr;
    const Values* ws = nullptr;
    const std::vector<BcdReal>* lnXs = nullptr;
    const std::vector<BcdReal>* lnYs = nullptr;
    // Back-end 0's doubles of ys where every one reads, and of the taken
    // logarithms where the fit took them on doubles (else null).
    const std::vector<double>* yd = nullptr;
    const std::vector<double>* lnXd = nullptr;
    const std::vector<double>* lnYd = nullptr;
    const BcdReal* coefs = nullptr;
    BcdReal lnA{}, lnB{}, meanY{};
    bool polynomial = false;
    int n = 0;
};

// The residual sums over the points (u, v) of a model on back-end 0's
// doubles: model(StatLanes<N>{}, x, m) gives the model's values at N points;
// with `total`, the squared deviations of y from meanY too. Each square is
// rounded, times the weight where there is one, and added in the points'
// order. False where a step does not settle.
template <typename Model>
bool SquaresOnDoubles(const std::vector<double>& u, const std::vector<double>& v,
                      const std::vector<double>& y, const std::vector<double>* w, bool total,
                      double meanY, Model model, double& sumRes, double& sumTot) {
    const auto block = [&](auto lanes, std::size_t at) {
        constexpr std::size_t kN = decltype(lanes)::value;
        double m[kN] = {}, res[kN] = {}, dev[kN] = {};
        bool ok = model(lanes, &u[at], m);
        for (std::size_t l = 0; l < kN; ++l) {
            ok &= StatRound(v[at + l] - m[l], &res[l]);
            ok &= StatRound(res[l] * res[l], &res[l]);
            if (w) ok &= StatRound(res[l] * (*w)[at + l], &res[l]);
        }
        if (total)
            for (std::size_t l = 0; l < kN; ++l) {
                ok &= StatRound(y[at + l] - meanY, &dev[l]);
                ok &= StatRound(dev[l] * dev[l], &dev[l]);
                if (w) ok &= StatRound(dev[l] * (*w)[at + l], &dev[l]);
            }
        for (std::size_t l = 0; l < kN; ++l) {
            ok &= StatRound(sumRes + res[l], &sumRes);
            if (total) ok &= StatRound(sumTot + dev[l], &sumTot);
        }
        return ok;
    };
    return StatInBlocks(u.size(), block);
}

// A side of the points as back-end 0's doubles: the logarithms the fit
// took where given, else the values or (ln) their logarithms; false where
// a value does not read or a logarithm does not settle.
bool SideOnDoubles(const Values& values, const std::vector<BcdReal>* taken,
                   const std::vector<double>* takenDoubles, bool ln, std::size_t count,
                   std::vector<double>& out) {
    if (ln && takenDoubles) {
        out = *takenDoubles;
        return true;
    }
    if (ln && taken) return StatReadDoubles(*taken, count, out);
    if (!StatReadDoubles(values, count, out)) return false;
    for (std::size_t k = 0; k < count && ln; ++k)
        if (!(out[k] > 0 && StatRound(std::log(out[k]), &out[k]))) return false;
    return true;
}

// The sums of the squared residuals (and, for the polynomials, of the
// squared deviations from the mean) on back-end 0's doubles, the chains of
// the digits' loop step for step: 0 or kDeclined where a value does not
// read or a step does not settle. The break is the caller's to poll.
int ResidualsOnDoubles(const ResidualInputs& in, BcdReal& ssRes, BcdReal& ssTot) {
    const auto count = static_cast<std::size_t>(in.n);
    const int type = in.type;
    const bool logModel = type >= kStatModelLog && type <= kStatModelPower;
    // The model's argument u and the value v compared with it.
    const bool lnX = type == kStatModelLog || type == kStatModelPower;
    const bool lnY = logModel && type != kStatModelLog;
    std::vector<double> u, v, w;
    if (!lnY && in.yd)
        v = *in.yd;
    else if (!SideOnDoubles(*in.ys, in.lnYs, in.lnYd, lnY, count, v))
        return kDeclined;
    if (!SideOnDoubles(*in.xs, in.lnXs, in.lnXd, lnX, count, u) ||
        (in.ws && !StatReadDoubles(*in.ws, count, w)))
        return kDeclined;
    // The polynomials' deviations from the mean are of y itself.
    const std::vector<double>& y = v;
    double c[5] = {}, lnA = 0, lnB = 0, meanY = 0;
    for (int i = 0; i < 5; ++i)
        if (!BcdFallbackReadDouble(in.coefs[i], &c[i])) return kDeclined;
    if ((logModel && type != kStatModelLog && !BcdFallbackReadDouble(in.lnA, &lnA)) ||
        (type == kStatModelAbExp && !BcdFallbackReadDouble(in.lnB, &lnB)) ||
        (in.polynomial && !BcdFallbackReadDouble(in.meanY, &meanY)))
        return kDeclined;
    // The sine's angles in radians only, below the bound past which the
    // digits refuse them.
    if (type == kStatModelSin && OsGetSetupFlag(kFlagAngleUnit) != kBcdRadians) return kDeclined;
    constexpr double kSineBound = 1.5e8;
    double sumRes = 0, sumTot = 0;
    const std::vector<double>* weights = in.ws ? &w : nullptr;
    const auto squares = [&](auto model) {
        return SquaresOnDoubles(u, v, y, weights, in.polynomial, meanY, model, sumRes, sumTot);
    };
    // Horner's rule from the highest power down; the lines through
    // logarithms; the sine; the logistic curve.
    const auto line = [](double slope, double intercept) {
        return [slope, intercept](auto lanes, const double* x, double* m) {
            bool ok = true;
            for (std::size_t l = 0; l < lanes; ++l) ok &= StatRound(slope * x[l], &m[l]);
            for (std::size_t l = 0; l < lanes; ++l) ok &= StatRound(m[l] + intercept, &m[l]);
            return ok;
        };
    };
    const auto horner = [&c, type](auto lanes, const double* x, double* m) {
        bool ok = true;
        for (std::size_t l = 0; l < lanes; ++l) m[l] = c[0];
        for (int j = 1; j <= type; ++j) {
            for (std::size_t l = 0; l < lanes; ++l) ok &= StatRound(m[l] * x[l], &m[l]);
            for (std::size_t l = 0; l < lanes; ++l) ok &= StatRound(m[l] + c[j], &m[l]);
        }
        return ok;
    };
    bool settled = false;
    switch (type) {
        case kStatModelLinear:
            settled = squares(line(c[0], c[1]));
            break;
        case kStatModelQuad:
        case kStatModelCubic:
        case kStatModelQuart:
            settled = squares(horner);
            break;
        case kStatModelLog:
            settled = squares(line(c[1], c[0]));
            break;
        case kStatModelExp:
        case kStatModelPower:
            settled = squares(line(c[1], lnA));
            break;
        case kStatModelAbExp:
            settled = squares(line(lnB, lnA));
            break;
        case kStatModelSin:
            settled = squares([&c](auto lanes, const double* x, double* m) {
                bool ok = true;
                for (std::size_t l = 0; l < lanes; ++l)
                    ok = ok && StatRound(c[1] * x[l], &m[l]) && StatRound(m[l] + c[2], &m[l]) &&
                         std::fabs(m[l]) < kSineBound && StatRound(std::sin(m[l]), &m[l]) &&
                         StatRound(m[l] * c[0], &m[l]) && StatRound(m[l] + c[3], &m[l]);
                return ok;
            });
            break;
        default: {
            const double negated = -c[1];
            settled = squares([&c, negated](auto lanes, const double* x, double* m) {
                bool ok = true;
                for (std::size_t l = 0; l < lanes; ++l) {
                    double e = 0;
                    ok = ok && StatRound(negated * x[l], &e) && StatRound(std::exp(e), &e) &&
                         StatRound(e * c[0], &e) && StatRound(e + 1, &e) && e != 0 &&
                         StatRound(c[2] / e, &m[l]);
                }
                return ok;
            });
            break;
        }
    }
    if (!settled) return kDeclined;
    StatStoreRounded(sumRes, &ssRes);
    StatStoreRounded(sumTot, &ssTot);
    return 0;
}

}  // namespace

int StatSumXY(const StatListRef& x, const StatListRef& y, BcdReal& sum) {
    BaseBusyBegin();
    Values xs, ys;
    if (int code = StatLoadListPair(x, y, xs, ys)) return FailSum(sum, code);
    return SumProducts(xs, ys, nullptr, sum);
}

int StatSumXYFreq(const StatListRef& x, const StatListRef& y, const StatListRef& freq,
                  BcdReal& sum) {
    BaseBusyBegin();
    Values xs, ys, ws;
    if (int code = StatLoadListPair(x, y, xs, ys)) return FailSum(sum, code);
    BcdReal total{};
    if (StatListSumChecked(freq, total) != 0) return FailSum(sum, BcdGetErrorCode(total));
    if (StatIsZero(total)) return FailSum(sum, kStatCalc);
    if (int code = StatLoadReals(freq, static_cast<int>(xs.size()), ws, false))
        return FailSum(sum, code);
    return SumProducts(xs, ys, &ws, sum);
}

int StatLinearFit(const StatListRef& x, const StatListRef& y, const StatListRef& freq,
                  bool weighted, BcdReal values[7]) {
    return StatLinearFit(x, y, freq, weighted, values, StatLogSides{});
}

int StatLinearFit(const StatListRef& x, const StatListRef& y, const StatListRef& freq,
                  bool weighted, BcdReal values[7], const StatLogSides& written) {
    int n = 0;
    if (StatListCount(x, n) != 0) return FailFit(values, kMemory);
    if (n < 1 || n > kStatMaxListCount) return FailFit(values, kDimension);
    // The lists read whole once, for their minima and the sums; a point past
    // the first unreadable element fails.
    BcdReal xmin{}, ymin{}, unused{};
    Values xs, ys, ws;
    std::vector<double> xd, yd;
    int readable = n, readableY = n, readableW = n;
    // A side just written: its elements (all reals, n of them) and their
    // doubles as the list holds them, walked for the minimum as read.
    const auto side = [n, &unused](const StatListRef& list, const std::vector<BcdReal>& elements,
                                   const std::vector<double>& doubles, BcdReal& min, Values& out,
                                   std::vector<double>& outDoubles, int& count) {
        const auto size = static_cast<std::size_t>(n);
        if (elements.size() != size || doubles.size() != size)
            return StatReadListData(list, min, unused, out, count, &outDoubles);
        BaseBusyBegin();
        out = elements;
        outDoubles = doubles;
        count = n;
        return StatListMinMax(out, outDoubles, min, unused);
    };
    if (int code = side(x, written.x, written.xd, xmin, xs, xd, readable))
        return FailFit(values, code);
    if (int code = side(y, written.y, written.yd, ymin, ys, yd, readableY))
        return FailFit(values, code);
    if (readable > n) readable = n;
    if (readableY < readable) readable = readableY;
    if (weighted) StatReadElementsAsReal(freq, n, ws, &readableW);
    const bool allRead = readable >= n && (!weighted || readableW >= n);
    const Values* weights = weighted ? &ws : nullptr;
    LineSums sums;
    int got = allRead ? LineSumsOnDoubles(xd, yd, weights, xmin, ymin, n, sums) : kDeclined;
    if (got == kDeclined)
        got = LineSumsOnDigits(xs, ys, weights, xmin, ymin, n, readable, readableW, sums);
    if (got != 0) return FailFit(values, got);
    if (!sums.nonZero) return FailFit(values, kDimension);
    const BcdReal W = weighted ? sums.w : StatSmallInt(n);
    const BcdReal sx = sums.x, sy = sums.y, sxy = sums.xy, sxx = sums.xx, syy = sums.yy;
    // W·S - product of the plain sums, for each pair.
    auto spread = [&W](const BcdReal& s2, const BcdReal& a, const BcdReal& b) {
        BcdReal p = W, q = a;
        StatBcdMul(p, s2);
        StatBcdMul(q, b);
        StatBcdSub(p, q);
        return p;
    };
    const BcdReal pxy = spread(sxy, sx, sy), pxx = spread(sxx, sx, sx), pyy = spread(syy, sy, sy);
    BcdReal slope = pxy;
    if (int code = StatBcdDiv(slope, pxx)) return FailFit(values, code);
    // The intercept subtracts two nearly equal sums: it is worked out in the
    // engine's 23-digit form from the unrounded slope, and rounded once.
    using detail::BcdWiden;
    BcdWork wideSlope = BcdWiden(pxy);
    BcdWorkDiv(wideSlope, BcdWiden(pxx));
    BcdWork product = wideSlope, shift = wideSlope, rest = BcdWiden(sy);
    BcdWorkMul(product, BcdWiden(sx));
    BcdWorkSub(rest, product);
    BcdWorkDiv(rest, BcdWiden(W));
    BcdWorkMul(shift, BcdWiden(xmin));
    BcdWorkSub(rest, shift);
    BcdWorkAdd(rest, BcdWiden(ymin));
    BcdReal intercept{};
    detail::BcdFinishInto(rest, intercept);
    if (int code = BcdCheck(intercept)) return FailFit(values, code);
    BcdReal root = pxx, r = pxy;
    StatBcdMul(root, pyy);
    StatBcdSqrt(root);
    if (StatBcdDiv(r, root) != 0 || BcdClassify(r) != kBcdClassFinite)
        return FailFit(values, kStatCalc);
    if (n == 2) Clamp(r, true);
    if (AboveLimit(r)) return FailFit(values, kStatCalc);
    BcdReal r2 = r;
    if (StatBcdMul(r2, r) != 0) return FailFit(values, kStatCalc);
    if (n == 2) Clamp(r2, false);
    if (AboveLimit(r2)) return FailFit(values, kStatCalc);
    const BcdReal zero{};
    const BcdReal out[7] = {slope, intercept, zero, zero, zero, r, r2};
    for (int i = 0; i < 7; ++i) values[i] = out[i];
    return 0;
}

void StatPowersOf(const BcdReal& x, int upTo, BcdReal out[9]) {
    auto next = [&](int j, int from, bool square) {
        if (j > upTo) return false;
        out[j] = out[from];
        if (square)
            StatSquarePlain(out[j]);
        else
            StatMulPlain(out[j], x);
        return true;
    };
    out[1] = x;
    if (!next(2, 1, true) || !next(3, 2, false) || !next(4, 2, true) || !next(5, 4, false)) return;
    if (upTo >= 6) {
        // The sixth and seventh square a cube multiplied out.
        BcdReal cube = x;
        StatMulPlain(cube, x);
        StatMulPlain(cube, x);
        out[6] = cube;
        StatSquarePlain(out[6]);
    }
    if (next(7, 6, false)) next(8, 4, true);
}

int StatPowerOf(const BcdReal& x, int k, BcdReal& out) {
    out = x;
    if (k < 1 || k > 8) return kStatCalc;
    auto square = [](BcdReal& v) { BcdSquare(v); };
    BcdReal cube = x;
    switch (k) {
        case 1:
            break;
        case 2:
            square(out);
            break;
        case 3:
            square(out);
            BcdMul(out, x);
            break;
        case 4:
            square(out);
            square(out);
            break;
        case 5:
            square(out);
            square(out);
            BcdMul(out, x);
            break;
        case 6:
        case 7:
            BcdMul(cube, x);
            BcdMul(cube, x);
            out = cube;
            square(out);
            if (k == 7) BcdMul(out, x);
            break;
        default:
            square(out);
            square(out);
            square(out);
            break;
    }
    return 0;
}

int StatFitStatistics(int type, const StatListRef& x, const StatListRef& y, const StatListRef& freq,
                      const BcdReal coefs[5], bool weighted, BcdReal& mse, BcdReal& r2,
                      const StatLogSides* logs) {
    BcdMakeZero(r2);
    auto fail = [&](int code) {
        mse = r2 = StatErrorValue(code);
        return code;
    };
    if (int code = StatCheckDataKinds(x)) return fail(code);
    if (int code = StatCheckDataKinds(y)) return fail(code);
    if (weighted)
        if (int code = StatCheckDataKinds(freq)) return fail(code);
    int nx = 0, n = 0;
    if (int code = StatCheckedCount(x, nx)) return fail(code);
    if (StatListCount(y, n) != 0) return fail(kMemory);
    if (n == 0) return fail(kDimension);
    const bool unweightedType = type == kStatModelSin || type == kStatModelLogistic;
    const bool useWeights = weighted && !unweightedType;
    Values xs, ys, ws;
    if (StatLoadReals(x, n, xs, false) != 0 || StatLoadReals(y, n, ys, false) != 0)
        return fail(kMemory);
    if (useWeights && StatLoadReals(freq, n, ws, false) != 0) return fail(kMemory);
    // Only the polynomials' r squared needs the mean of y.
    const bool polynomial = type >= kStatModelQuad && type <= kStatModelQuart;
    const BcdReal zero = StatSmallInt(0);
    bool negative = false, nonZero = false;
    BcdReal W{};
    StatRoundedSum sumW, sumYs;
    // The doubles of y, read once for the mean and the residuals.
    std::vector<double> yd;
    const bool yRead = polynomial && StatReadDoubles(ys, static_cast<std::size_t>(n), yd);
    for (int i = 0; i < n && (useWeights || polynomial); ++i) {
        const auto k = static_cast<std::size_t>(i);
        if (!useWeights) {
            if (!(yRead && sumYs.OnDoubles() && sumYs.AddRounded(yd[k]))) sumYs.Add(ys[k]);
            continue;
        }
        const BcdReal& w = ws[k];
        if (StatCompare(w, zero) == kBcdLess) negative = true;
        nonZero = nonZero || !StatIsZero(w);
        sumW.Add(w);
        if (!polynomial) continue;
        sumYs.AddProduct(w, ys[k]);
    }
    W = sumW.Value();
    const BcdReal sumY = sumYs.Value();
    if (!useWeights) {
        W = StatSmallInt(n);
        nonZero = true;
    }
    if (!nonZero) return fail(kDimension);
    BcdReal meanY = sumY;
    if (polynomial) StatBcdDiv(meanY, W);
    const bool logModel = type >= kStatModelLog && type <= kStatModelPower;
    // The logarithms the fit took, where they cover the lists.
    const auto taken = [&logs, n](bool xSide) -> const std::vector<BcdReal>* {
        if (!logs) return nullptr;
        const std::vector<BcdReal>& side = xSide ? logs->x : logs->y;
        return side.size() == static_cast<std::size_t>(n) ? &side : nullptr;
    };
    // Their doubles, where the fit took them on doubles.
    const auto tookDoubles = [&logs, n](bool xSide) -> const std::vector<double>* {
        const std::vector<double>& side = xSide ? logs->xd : logs->yd;
        return side.size() == static_cast<std::size_t>(n) ? &side : nullptr;
    };
    const std::vector<BcdReal>* lnXs = taken(true);
    const std::vector<BcdReal>* lnYs = taken(false);
    // ln of element k of a side: the fit's, or taken here; false when it is
    // not a finite number.
    const auto ln = [](const std::vector<BcdReal>* side, std::size_t k, BcdReal& v) {
        if (!side) return FiniteLn(v);
        v = (*side)[k];
        return true;
    };
    BcdReal lnA = coefs[0], lnB = coefs[1];
    if (type >= kStatModelExp && type <= kStatModelPower && !FiniteLn(lnA)) {
        mse = r2 = StatErrorValue(kStatCalc);
        return 0;
    }
    if (type == kStatModelAbExp && !FiniteLn(lnB)) {
        mse = r2 = StatErrorValue(kStatCalc);
        return 0;
    }
    const ResidualInputs in{.type = type,
                            .xs = &xs,
                            .ys = &ys,
                            .ws = useWeights ? &ws : nullptr,
                            .lnXs = lnXs,
                            .lnYs = lnYs,
                            .yd = yRead ? &yd : nullptr,
                            .lnXd = lnXs ? tookDoubles(true) : nullptr,
                            .lnYd = lnYs ? tookDoubles(false) : nullptr,
                            .coefs = coefs,
                            .lnA = lnA,
                            .lnB = lnB,
                            .meanY = meanY,
                            .polynomial = polynomial,
                            .n = n};
    BcdReal ssRes{}, ssTot{};
    // The doubles' chains do not poll: the break is polled as often as the
    // digits' loop polls it, once a point.
    const bool onDoubles = ResidualsOnDoubles(in, ssRes, ssTot) == 0;
    if (onDoubles)
        if (int code = StatPollBreakTimes(static_cast<std::size_t>(n))) return fail(code);
    if (!onDoubles) {
        StatRoundedSum sumRes, sumTot;
        for (int i = 0; i < n; ++i) {
            const auto k = static_cast<std::size_t>(i);
            BcdReal u = xs[k], v = ys[k], model{};
            if (type >= kStatModelLinear && type <= kStatModelQuart) {
                // Horner's rule from the highest power down.
                model = coefs[0];
                for (int c = 1; c <= type; ++c) {
                    StatBcdMul(model, u);
                    StatBcdAdd(model, coefs[c]);
                }
            } else if (type == kStatModelLog) {
                if (!ln(lnXs, k, u)) {
                    mse = r2 = StatErrorValue(kStatCalc);
                    return 0;
                }
                model = coefs[1];
                StatBcdMul(model, u);
                StatBcdAdd(model, coefs[0]);
            } else if (logModel) {
                // Compared on the logarithmic scale the fit was made on.
                if (!ln(lnYs, k, v) || (type == kStatModelPower && !ln(lnXs, k, u))) {
                    mse = r2 = StatErrorValue(kStatCalc);
                    return 0;
                }
                model = type == kStatModelAbExp ? lnB : coefs[1];
                StatBcdMul(model, u);
                StatBcdAdd(model, lnA);
            } else if (type == kStatModelSin) {
                model = coefs[1];
                StatBcdMul(model, u);
                StatBcdAdd(model, coefs[2]);
                StatBcdSin(model);
                StatBcdMul(model, coefs[0]);
                StatBcdAdd(model, coefs[3]);
            } else {
                model = coefs[1];
                BcdNegate(model);
                StatBcdMul(model, u);
                StatBcdExp(model);
                StatBcdMul(model, coefs[0]);
                StatBcdAdd(model, StatSmallInt(1));
                BcdReal c = coefs[2];
                StatBcdDiv(c, model);
                model = c;
            }
            BcdReal res = v;
            StatBcdSub(res, model);
            // The square, times the weight where there is one, added.
            const auto addSquare = [&](StatRoundedSum& sum, const BcdReal& d) {
                if (!useWeights) return sum.AddProduct(d, d);
                BcdReal sq = d;
                StatBcdMul(sq, d);
                sum.AddProduct(sq, ws[k]);
            };
            addSquare(sumRes, res);
            if (polynomial) {
                BcdReal d = ys[k];
                StatBcdSub(d, meanY);
                addSquare(sumTot, d);
            }
            if (int code = HostPollBreak()) return fail(code);
        }
        ssRes = sumRes.Value();
        ssTot = sumTot.Value();
    }
    // Degrees of freedom: the points less the coefficients.
    const int coefCount = type >= kStatModelQuad && type <= kStatModelQuart ? type + 1 : 2;
    BcdReal dof = unweightedType ? StatSmallInt(n) : W;
    StatBcdSub(dof, StatSmallInt(coefCount));
    if (!unweightedType && StatCompare(dof, StatSmallInt(0)) != kBcdGreater) {
        mse = StatErrorValue(kStatCalc);
    } else {
        mse = ssRes;
        StatBcdDiv(mse, dof);
        StatFinal(mse);
    }
    if (type >= kStatModelQuad && type <= kStatModelQuart) {
        BcdReal ratio = ssRes;
        StatBcdDiv(ratio, ssTot);
        r2 = StatSmallInt(1);
        StatBcdSub(r2, ratio);
        StatFinal(r2);
    }
    if (negative) {
        mse = StatErrorValue(kDomain);
        if (type >= kStatModelQuad && type <= kStatModelQuart) r2 = mse;
    }
    return 0;
}

int StatCalcSetup::RunTwoVariable() {
    kind = kStatKindTwoVar;
    const bool weighted = Weighted();
    auto end = [this](int code) {
        if (code != 0) valid = 0;
        return code;
    };
    StatOneVarRecord rx, ry;
    if (weighted) {
        if (StatOneVarSumsFreq(xRef, freqRef, rx)) return end(BcdGetErrorCode(rx.n()));
        if (StatOneVarSumsFreq(yRef, freqRef, ry)) return end(BcdGetErrorCode(ry.n()));
    } else {
        if (StatOneVarSums(xRef, rx)) return end(BcdGetErrorCode(rx.n()));
        if (StatOneVarSums(yRef, ry)) return end(BcdGetErrorCode(ry.n()));
    }
    if (StatCompare(rx.n(), ry.n()) != kBcdEqual) return end(kDimension);
    BcdReal sxy{};
    if (weighted ? StatSumXYFreq(xRef, yRef, freqRef, sxy) : StatSumXY(xRef, yRef, sxy)) {
        int code = 0;
        if (StatCalcSetup::IsFatalError(sxy, code)) return end(code);
    }
    BcdReal ext[4] = {};
    for (int k = 0; k < 2; ++k) {
        const StatListRef& list = k == 0 ? xRef : yRef;
        const int code = weighted ? StatReadListWithFreq(list, freqRef, ext[2 * k], ext[2 * k + 1])
                                  : StatReadListData(list, ext[2 * k], ext[2 * k + 1]);
        if (code == kBreak || code == kMemory) return end(code);
    }
    for (int i = 0; i < 6; ++i) values.Set(i, rx.v[static_cast<std::size_t>(i)]);
    for (int i = 1; i < 6; ++i) values.Set(5 + i, ry.v[static_cast<std::size_t>(i)]);
    values.Set(11, sxy);
    for (int i = 0; i < 4; ++i) values.Set(12 + i, ext[i]);
    valid = 1;
    return 0;
}

}  // namespace tl
