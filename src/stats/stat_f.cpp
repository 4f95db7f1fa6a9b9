#include "stats/stat_f.h"

#include "numbers/bcd_real.h"
#include "stats/stat_dist_checks.h"
#include "stats/stat_dist_num.h"
#include "stats/stat_gamma.h"
#include "stats/stat_incbeta.h"
#include "stats/stat_search.h"

namespace tl {

namespace {

constexpr BcdReal kDensityLimit = StatLit("1E10");
constexpr BcdReal kProbabilityDfLimit = StatLit("2E6");
constexpr BcdReal kHalf = StatLit("0.5");

int CheckDf(const BcdReal& df) {
    if (int code = StatClassifyArg(df)) return code;
    return StatCheckPositiveInteger(df);
}

// (x, y) = (1/(1 + r·B), r·B/(1 + r·B)), each a quotient of its own; (0, 1)
// where r·B would pass the huge bound.
void BoundPair(const StatNum& r, const StatNum& bound, const StatNum& huge, StatNum& x,
               StatNum& y) {
    if (bound > 1 && r > huge / bound) {
        x = StatInt(0);
        y = StatInt(1);
        return;
    }
    const StatNum t = r * bound;
    const StatNum s = 1 + t;
    x = 1 / s;
    y = t / s;
}

int UpperTail(const BcdReal& x, const BcdReal& df1, const BcdReal& df2, BcdReal& out) {
    StatFArgs args;
    args.lower = x;
    BcdMakePosInf(args.upper);
    args.df1 = df1;
    args.df2 = df2;
    const int code = StatFCD(args);
    out = args.probability;
    return code;
}

}  // namespace

int StatFPD(StatFArgs& args) {
    for (const BcdReal* v : {&args.x, &args.df1, &args.df2})
        if (int code = StatClassifyArg(*v)) return code;
    for (const BcdReal* v : {&args.df1, &args.df2}) {
        if (int code = StatCheckPositiveInteger(*v)) return code;
        if (StatV(*v) >= StatV(kDensityLimit)) return kStatCalcError;
    }
    const StatNum x = StatV(args.x);
    if (x <= 0 || x >= StatV(kDensityLimit)) {
        BcdMakeZero(args.density);
        return 0;
    }
    const StatNum d1 = StatV(args.df1);
    const StatNum d2 = StatV(args.df2);
    const StatNum a = d1 / 2;
    const StatNum b = d2 / 2;
    BcdReal lnBeta{};
    if (int code = StatLnBeta(a.Real(), b.Real(), lnBeta)) return code;
    StatNum l = a * BcdValLn(d1);
    l = l + b * BcdValLn(d2);
    l = l - StatV(lnBeta);
    l = l + (a - 1) * BcdValLn(x);
    l = l - (a + b) * BcdValLn(d1 * x + d2);
    args.density = BcdValExp(l).Real();
    if (int code = StatCheckResult(args.density)) return code;
    if (int code = StatCheckNonNegative(args.density)) return code;
    return StatFlushTiny(args.density);
}

int StatFCD(StatFArgs& args) {
    BcdMakeZero(args.probability);
    for (const BcdReal* v : {&args.df1, &args.df2}) {
        if (int code = CheckDf(*v)) return code;
        if (StatV(*v) > StatV(kProbabilityDfLimit)) return kStatCalcError;
    }
    BcdReal lowerReal = args.lower;
    BcdReal upperReal = args.upper;
    if (BcdClassify(upperReal) == kBcdClassPosInf) StatPlusHuge(upperReal);
    if (BcdClassify(lowerReal) == kBcdClassNegInf) StatMinusHuge(lowerReal);
    if (int code = StatCheckBounds(lowerReal, upperReal)) return code;
    StatNum lower = StatV(lowerReal);
    const StatNum upper = StatV(upperReal);
    if (lower == upper || upper <= 0) return 0;
    if (lower < 0) lower = StatInt(0);
    BcdReal huge{};
    StatMakeGuardHuge(huge);
    const StatNum d1 = StatV(args.df1);
    const StatNum d2 = StatV(args.df2);
    const StatNum r = d1 / d2;
    const BcdReal a = (d2 / 2).Real();
    const BcdReal b = (d1 / 2).Real();
    // I = P(F > B), J = P(F <= B) at each bound.
    BcdReal i[2]{};
    BcdReal j[2]{};
    const StatNum bounds[2] = {lower, upper};
    for (int k = 0; k < 2; ++k) {
        StatNum x;
        StatNum y;
        BoundPair(r, bounds[k], StatV(huge), x, y);
        if (int code = StatIncompleteBeta(a, b, x.Real(), y.Real(), i[k], j[k])) return code;
    }
    // The difference of the smaller tails keeps the digits.
    const StatNum p =
        StatV(i[0]) <= StatV(kHalf) ? StatV(i[0]) - StatV(i[1]) : StatV(j[1]) - StatV(j[0]);
    BcdReal probability = p.Real();
    if (int code = StatCheckProbability(probability)) return code;
    args.probability = probability;
    if (int code = StatCheckResult(args.probability)) return code;
    return StatFlushTiny(args.probability);
}

int StatFPDValue(const BcdReal& x, const BcdReal& df1, const BcdReal& df2, BcdReal& density) {
    StatFArgs args;
    args.x = x;
    args.df1 = df1;
    args.df2 = df2;
    const int status = StatFPD(args);
    density = args.density;
    return status;
}

int StatFCDValue(const BcdReal& lower, const BcdReal& upper, const BcdReal& df1, const BcdReal& df2,
                 BcdReal& probability) {
    StatFArgs args;
    args.lower = lower;
    args.upper = upper;
    args.df1 = df1;
    args.df2 = df2;
    const int status = StatFCD(args);
    probability = args.probability;
    return status;
}

int StatInvFCD(const BcdReal& area, const BcdReal& df1, const BcdReal& df2, BcdReal& out) {
    if (int code = StatCheckPositiveInteger(df1)) return code;
    if (int code = StatCheckPositiveInteger(df2)) return code;
    int error = 0;
    const int ends = StatInverseEnds(area, out, error);
    if (ends < 0) return error;
    if (ends == 0) return 0;
    return StatInverseSearch(area, out, [&df1, &df2](const BcdReal& x, BcdReal& tail) {
        return UpperTail(x, df1, df2, tail);
    });
}

}  // namespace tl
