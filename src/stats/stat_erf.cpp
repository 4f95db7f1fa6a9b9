#include "stats/stat_erf.h"

#include "numbers/bcd_real.h"
#include "stats/stat_dist_num.h"

namespace tl {

namespace {

// W. J. Cody's rational Chebyshev approximations for erf and erfc ("Rational
// Chebyshev approximations for the error function", Math. Comp. 23 (1969),
// 631-637; the coefficient arrays A, B, C, D, P and Q of his routine CALERF in
// the SPECFUN package, ACM TOMS Algorithm 715, 1993), each rounded to 15
// significant digits.
constexpr BcdReal kA[5] = {StatLit("3.16112374387057"), StatLit("113.864154151050"),
                           StatLit("377.485237685302"), StatLit("3209.37758913847"),
                           StatLit("0.185777706184603")};
constexpr BcdReal kB[4] = {StatLit("23.6012909523441"), StatLit("244.024637934444"),
                           StatLit("1282.61652607737"), StatLit("2844.23683343917")};
constexpr BcdReal kC[9] = {
    StatLit("0.564188496988670"), StatLit("8.88314979438838"), StatLit("66.1191906371416"),
    StatLit("298.635138197400"),  StatLit("881.952221241769"), StatLit("1712.04761263407"),
    StatLit("2051.07837782607"),  StatLit("1230.33935479800"), StatLit("2.15311535474404E-8")};
constexpr BcdReal kD[8] = {StatLit("15.7449261107098"), StatLit("117.693950891312"),
                           StatLit("537.181101862010"), StatLit("1621.38957456669"),
                           StatLit("3290.79923573346"), StatLit("4362.61909014325"),
                           StatLit("3439.36767414372"), StatLit("1230.33935480375")};
constexpr BcdReal kP[6] = {StatLit("0.305326634961232"),    StatLit("0.360344899949804"),
                           StatLit("0.125781726111229"),    StatLit("0.0160837851487423"),
                           StatLit("0.000658749161529838"), StatLit("0.0163153871373021")};
constexpr BcdReal kQ[5] = {StatLit("2.56852019228982"), StatLit("1.87295284992347"),
                           StatLit("0.527905102951428"), StatLit("0.0605183413124413"),
                           StatLit("0.00233520497626869")};

constexpr BcdReal kInvSqrtPi = StatLit("0.564189583547756");
constexpr BcdReal kTwoOverSqrtPi = StatLit("1.12837916709551");
constexpr BcdReal kHalf = StatLit("0.5");
constexpr BcdReal kFour = StatLit("4");
constexpr BcdReal kSixteen = StatLit("16");
constexpr BcdReal kSevenTenths = StatLit("0.7");

// The start of the inverse: a classic low-order rational approximation.
constexpr BcdReal kInvA[4] = {StatLit("0.886226899"), StatLit("-1.645349621"),
                              StatLit("0.914624893"), StatLit("-0.140543331")};
constexpr BcdReal kInvB[4] = {StatLit("-2.118377725"), StatLit("1.442710462"),
                              StatLit("-0.329097515"), StatLit("0.012229801")};
constexpr BcdReal kInvC[4] = {StatLit("-1.970840454"), StatLit("-1.624906493"),
                              StatLit("3.429567803"), StatLit("1.641345311")};
constexpr BcdReal kInvD[2] = {StatLit("3.5438892"), StatLit("1.6370678")};

}  // namespace

int StatErf(const BcdReal& xr, int mode, BcdReal& out) {
    const StatNum x = StatV(xr);
    const StatNum y = BcdValAbs(x);
    if (y < StatV(kHalf)) {
        const StatNum z = x * x;
        StatNum num = StatV(kA[4]) * z;
        StatNum den = z;
        for (int i = 0; i < 3; ++i) {
            num = (num + StatV(kA[i])) * z;
            den = (den + StatV(kB[i])) * z;
        }
        const StatNum r = x * (num + StatV(kA[3])) / (den + StatV(kB[3]));
        return StatStore(mode == 0 ? r : 1 - r, out);
    }
    StatNum e;
    if (y < StatV(kFour)) {
        StatNum num = StatV(kC[8]) * y;
        StatNum den = y;
        for (int i = 0; i < 7; ++i) {
            num = (num + StatV(kC[i])) * y;
            den = (den + StatV(kD[i])) * y;
        }
        e = BcdValExp(-(y * y)) * (num + StatV(kC[7])) / (den + StatV(kD[7]));
    } else if (y < StatV(kSixteen)) {
        const StatNum z = 1 / (y * y);
        StatNum num = StatV(kP[5]) * z;
        StatNum den = z;
        for (int i = 0; i < 4; ++i) {
            num = (num + StatV(kP[i])) * z;
            den = (den + StatV(kQ[i])) * z;
        }
        const StatNum r = z * (num + StatV(kP[4])) / (den + StatV(kQ[4]));
        e = BcdValExp(-(y * y)) * (StatV(kInvSqrtPi) - r) / y;
    } else {
        e = StatInt(0);
    }
    const bool negative = x < 0;
    if (mode == 1) return StatStore(negative ? 2 - e : e, out);
    return StatStore(negative ? e - 1 : 1 - e, out);
}

int StatErfInv(const BcdReal& yr, BcdReal& out) {
    const StatNum y = StatV(yr);
    StatNum x;
    if (BcdValAbs(y) < StatV(kSevenTenths)) {
        const StatNum z = y * y;
        const StatNum num =
            ((StatV(kInvA[3]) * z + StatV(kInvA[2])) * z + StatV(kInvA[1])) * z + StatV(kInvA[0]);
        const StatNum den = (((StatV(kInvB[3]) * z + StatV(kInvB[2])) * z + StatV(kInvB[1])) * z +
                             StatV(kInvB[0])) *
                                z +
                            1;
        x = y * num / den;
    } else {
        const bool positive = y > 0;
        const StatNum z = BcdValSqrt(-BcdValLn((positive ? 1 - y : 1 + y) / 2));
        const StatNum q = (((StatV(kInvC[3]) * z + StatV(kInvC[2])) * z + StatV(kInvC[1])) * z +
                           StatV(kInvC[0])) /
                          ((StatV(kInvD[1]) * z + StatV(kInvD[0])) * z + 1);
        x = positive ? q : -q;
    }
    for (int step = 0; step < 2; ++step) {
        BcdReal erf{};
        StatErf(x.Real(), 0, erf);
        x = x - (StatV(erf) - y) / (StatV(kTwoOverSqrtPi) * BcdValExp(-(x * x)));
    }
    return StatStore(x, out);
}

}  // namespace tl
