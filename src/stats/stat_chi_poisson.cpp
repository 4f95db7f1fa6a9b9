#include "stats/stat_chi_poisson.h"

#include <initializer_list>

#include "base/host_services.h"
#include "numbers/bcd_real.h"
#include "stats/stat_discrete_range.h"
#include "stats/stat_dist_checks.h"
#include "stats/stat_dist_num.h"
#include "stats/stat_gamma.h"
#include "stats/stat_search.h"

namespace tl {

namespace {

constexpr BcdReal kLn2 = StatLit("0.693147180559945");
constexpr BcdReal kChiTop = StatLit("1E16");
constexpr BcdReal kChiInfinity = StatLit("1E50");
constexpr BcdReal kPoissonTop = StatLit("1E10");
constexpr BcdReal kPoissonStart = StatLit("5E5");
constexpr BcdReal kSqrtTwoPi = StatLit("2.50662827463100");

StatNum LnGamma(const StatNum& x) {
    BcdReal r{};
    StatLnGamma(x.Real(), r);
    return StatV(r);
}

// P(k, x/2) or Q(k, x/2) for 0 < x < 1E16.
int Gamma(bool upper, const StatNum& k, const StatNum& x, StatNum& out) {
    BcdReal r{};
    const BcdReal half = (x / 2).Real();
    const int code = upper ? StatGammaQ(k.Real(), half, r) : StatGammaP(k.Real(), half, r);
    out = StatV(r);
    return code;
}

// The upper tail T(x) = ChiCD(x, +infinity, df) that the inverse searches.
int ChiUpperTail(const BcdReal& x, const BcdReal& df, BcdReal& out) {
    StatChiArgs args;
    args.lower = x;
    BcdMakePosInf(args.upper);
    args.df = df;
    const int code = StatChiCD(args);
    out = args.probability;
    return code;
}

int PoissonKernelAt(const StatNum& x, const BcdReal& lambda, BcdReal& out) {
    StatDiscreteArgs args;
    args.parameter = lambda;
    args.x = x.Real();
    const int code = StatPoissonCDKernel(args);
    out = args.result;
    return code;
}

}  // namespace

int StatChiPD(StatChiArgs& args) {
    if (int code = StatClassifyArg(args.x)) return code;
    if (int code = StatClassifyArg(args.df)) return code;
    if (int code = StatCheckPositiveInteger(args.df)) return code;
    const StatNum x = StatV(args.x);
    if (x <= 0) {
        BcdMakeZero(args.density);
        return 0;
    }
    const StatNum k = StatV(args.df) / 2;
    StatNum l = -k * StatV(kLn2);
    l = l + (k - 1) * BcdValLn(x);
    l = l - x / 2;
    l = l - LnGamma(k);
    args.density = BcdValExp(l).Real();
    return StatFinishDensity(args.density);
}

int StatChiCD(StatChiArgs& args) {
    if (int code = StatClassifyArg(args.df)) return code;
    if (int code = StatCheckPositiveInteger(args.df)) return code;
    const StatNum top = StatV(kChiTop);
    if (StatV(args.df) >= top) return kStatCalcError;
    BcdReal lowerReal = args.lower;
    BcdReal upperReal = args.upper;
    for (BcdReal* bound : {&lowerReal, &upperReal}) {
        const int kind = BcdClassify(*bound);
        if (kind == kBcdClassPosInf) *bound = kChiInfinity;
        if (kind == kBcdClassNegInf) *bound = (-StatV(kChiInfinity)).Real();
    }
    if (int code = StatCheckBounds(lowerReal, upperReal)) return code;
    StatNum lower = StatV(lowerReal);
    StatNum upper = StatV(upperReal);
    if (lower < 0) {
        if (upper < 0) {
            BcdMakeZero(args.probability);
            return 0;
        }
        lower = StatInt(0);
    }
    if (upper < 0) upper = StatInt(0);
    if (lower >= top && upper >= top) return kStatCalcError;
    if (lower == upper) {
        BcdMakeZero(args.probability);
        return 0;
    }
    const StatNum k = StatV(args.df) / 2;
    StatNum probability;
    if (lower / 2 >= k + 1) {
        // Both ends in the upper tail: the difference of the two upper tails
        // keeps the digits that 1 - Q would round away.
        StatNum ql = StatInt(0);
        StatNum qu = StatInt(0);
        if (int code = Gamma(true, k, lower, ql)) return code;
        if (upper < top) {
            if (int code = Gamma(true, k, upper, qu)) return code;
        }
        probability = ql - qu;
    } else {
        StatNum pu = StatInt(1);
        StatNum pl = StatInt(0);
        if (upper < top) {
            if (int code = Gamma(false, k, upper, pu)) return code;
        }
        if (lower > 0) {
            if (int code = Gamma(false, k, lower, pl)) return code;
        }
        probability = pu - pl;
    }
    args.probability = probability.Real();
    if (probability > 1) return kStatCalcError;
    if (int code = BcdCheck(args.probability)) return code;
    StatCheckResult(args.probability);
    return StatFlushTiny(args.probability);
}

int StatInvChiCD(const BcdReal& area, const BcdReal& df, BcdReal& out) {
    if (int code = StatCheckPositiveInteger(df)) return code;
    int error = 0;
    const int ends = StatInverseEnds(area, out, error);
    if (ends < 0) return error;
    if (ends == 0) return 0;
    return StatInverseSearch(
        area, out, [&df](const BcdReal& x, BcdReal& tail) { return ChiUpperTail(x, df, tail); });
}

int StatPoissonPD(StatDiscreteArgs& args) {
    if (int code = StatClassifyArg(args.parameter)) return code;
    if (int code = StatClassifyArg(args.x)) return code;
    const StatNum lambda = StatV(args.parameter);
    const StatNum x = StatV(args.x);
    if (lambda <= 0 || BcdHasFraction(args.x)) return kStatCalcError;
    if (x < 0) {
        BcdMakeZero(args.result);
        return 0;
    }
    if (x == 0) {
        args.result = BcdValExp(-lambda).Real();
    } else {
        if (BcdValLn(lambda) <= 1 && x >= 90) {
            BcdMakeZero(args.result);
            return 0;
        }
        StatNum l = -LnGamma(x + 1);
        l = l - lambda;
        l = l + x * BcdValLn(lambda);
        if (l == 0 && lambda >= StatV(kPoissonTop))
            args.result = (1 / (StatV(kSqrtTwoPi) * BcdValSqrt(x))).Real();
        else
            args.result = BcdValExp(l).Real();
    }
    if (int code = BcdCheck(args.result)) return code;
    if (int code = StatCheckResult(args.result)) return code;
    if (int code = StatCheckProbability(args.result)) return code;
    return StatFlushTiny(args.result);
}

int StatPoissonCDKernel(StatDiscreteArgs& args) {
    if (int code = StatClassifyArg(args.parameter)) return code;
    if (int code = StatClassifyArg(args.x)) return code;
    const StatNum lambda = StatV(args.parameter);
    const StatNum x = StatV(args.x);
    if (lambda <= 0 || BcdHasFraction(args.x)) return kStatCalcError;
    if (x < 0) {
        BcdMakeZero(args.result);
        return 0;
    }
    if (int code = StatGammaQ((x + 1).Real(), args.parameter, args.result)) return code;
    return StatFinishProbability(args.result);
}

int StatPoissonCDRange(const BcdReal& lowerReal, const BcdReal& upperReal, const BcdReal& lambda,
                       BcdReal& out) {
    const auto cdf = [&lambda](const StatNum& x, BcdReal& o) {
        return PoissonKernelAt(x, lambda, o);
    };
    return StatDiscreteCDRange(lowerReal, upperReal, cdf, out);
}

int StatPoissonCD(const BcdReal* lower, const BcdReal& upper, const BcdReal& lambda, BcdReal& out) {
    if (lower) return StatPoissonCDRange(*lower, upper, lambda, out);
    if (int code = StatCheckCount(upper)) return code;
    return PoissonKernelAt(StatV(upper), lambda, out);
}

int StatInvPoissonCD(const BcdReal& areaReal, const BcdReal& lambdaReal, BcdReal& out) {
    const int kind = BcdClassify(lambdaReal);
    if (kind != kBcdClassFinite && kind != kBcdClassPosInf) return kStatCalcError;
    if (!(StatV(lambdaReal) > 0)) return kStatCalcError;
    if (int code = StatCheckProbability(areaReal)) return code;
    const StatNum area = StatV(areaReal);
    if (area == 0) {
        BcdMakeZero(out);
        return 0;
    }
    if (area == 1) {
        BcdMakePosInf(out);
        return 0;
    }
    BcdReal c{};
    if (int code = PoissonKernelAt(StatInt(0), lambdaReal, c)) return code;
    if (area <= StatV(c)) {
        BcdMakeZero(out);
        return 0;
    }
    if (int code = PoissonKernelAt(StatV(kPoissonTop), lambdaReal, c)) return code;
    if (area > StatV(c)) return kStatCalcError;
    const auto cdf = [&lambdaReal](const StatNum& at, BcdReal& o) {
        return PoissonKernelAt(at, lambdaReal, o);
    };
    return StatDiscreteInverse(areaReal, StatInt(0), StatV(kPoissonTop), StatV(kPoissonStart), cdf,
                               out);
}

}  // namespace tl
