#include "stats/stat_two_var.h"

#include <vector>

#include "base/busy_hooks.h"
#include "base/host_services.h"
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
    int n = 0;
    if (StatListCount(x, n) != 0) return FailFit(values, kMemory);
    if (n < 1 || n > kStatMaxListCount) return FailFit(values, kDimension);
    // The lists read whole once, for their minima and the sums; a point past
    // the first unreadable element fails.
    BcdReal xmin{}, ymin{}, unused{};
    Values xs, ys, ws;
    int readable = n, readableY = n, readableW = n;
    if (int code = StatReadListData(x, xmin, unused, xs, readable)) return FailFit(values, code);
    if (int code = StatReadListData(y, ymin, unused, ys, readableY)) return FailFit(values, code);
    if (readable > n) readable = n;
    if (readableY < readable) readable = readableY;
    if (weighted) StatReadElementsAsReal(freq, n, ws, &readableW);
    BcdReal W{};
    StatRoundedSum sumW, sumX, sumY, sumXY, sumXX, sumYY;
    const BcdReal one = StatSmallInt(1), noWeight = StatSmallInt(0);
    bool nonZero = false;
    for (int i = 0; i < n; ++i) {
        if (i >= readable) return FailFit(values, kMemory);
        const auto k = static_cast<std::size_t>(i);
        BcdReal u = xs[k], v = ys[k], w = one;
        if (weighted) {
            if (i >= readableW) return FailFit(values, kMemory);
            w = ws[k];
            if (StatCompare(w, noWeight) == kBcdLess) return FailFit(values, kDomain);
        }
        nonZero = nonZero || !StatIsZero(w);
        StatBcdSub(u, xmin);
        StatBcdSub(v, ymin);
        BcdReal wu = u, wv = v;
        // Weights of 1 are not multiplied in: the fallback arithmetic is dear.
        if (weighted) {
            StatBcdMul(wu, w);
            StatBcdMul(wv, w);
            sumW.Add(w);
        }
        sumX.Add(wu);
        sumY.Add(wv);
        sumXY.AddProduct(wu, v);
        sumXX.AddProduct(wu, u);
        sumYY.AddProduct(wv, v);
        if (int code = HostPollBreak()) return FailFit(values, code);
    }
    if (!nonZero) return FailFit(values, kDimension);
    W = weighted ? sumW.Value() : StatSmallInt(n);
    const BcdReal sx = sumX.Value(), sy = sumY.Value(), sxy = sumXY.Value(),
                  sxx = sumXX.Value(), syy = sumYY.Value();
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
    if (!next(2, 1, true) || !next(3, 2, false) || !next(4, 2, true) || !next(5, 4, false))
        return;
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

int StatFitStatistics(int type, const StatListRef& x, const StatListRef& y,
                      const StatListRef& freq, const BcdReal coefs[5], bool weighted,
                      BcdReal& mse, BcdReal& r2, const StatLogSides* logs) {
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
    for (int i = 0; i < n && (useWeights || polynomial); ++i) {
        const auto k = static_cast<std::size_t>(i);
        if (!useWeights) {
            sumYs.Add(ys[k]);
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
    const BcdReal ssRes = sumRes.Value(), ssTot = sumTot.Value();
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
