// The generated constant tables (tools/gen_sh_constants.py) recomputed from
// first principles with the wide arithmetic: logarithms from their series,
// pi from Machin's formula. A stale or mistyped table shows here.
#include <gtest/gtest.h>

#include "numbers/sh_constants_table.h"
#include "numbers/sh_transcendental.h"
#include "numbers/sh_wide.h"

namespace tl {
namespace {

ShWide Int(std::int64_t n) {
    return ShWideFromInt(n);
}

// sum over n >= 1 of sign^(n+1) u^n / n
ShWide LogSeries(const ShWide& u, bool alternate) {
    ShWide sum, power = u;
    for (int n = 1; n < 400 && !ShWideIsZero(power) && power.exp > u.exp - 42; ++n) {
        ShWide term = ShWideDiv(power, Int(n));
        sum = (alternate && n % 2 == 0) ? ShWideSub(sum, term) : ShWideAdd(sum, term);
        power = ShWideMul(power, u);
    }
    return sum;
}

// arctan u for |u| < 1
ShWide AtanSeries(const ShWide& u) {
    ShWide sum, power = u, u2 = ShWideMul(u, u);
    for (int n = 0; n < 400 && !ShWideIsZero(power) && power.exp > u.exp - 42; ++n) {
        ShWide term = ShWideDiv(power, Int(2 * n + 1));
        sum = n % 2 ? ShWideSub(sum, term) : ShWideAdd(sum, term);
        power = ShWideMul(power, u2);
    }
    return sum;
}

ShWide Ln2() {
    return LogSeries(ShWideDiv(Int(1), Int(2)), false);
}  // -ln(1 - 1/2)
ShWide Ln10() {
    return ShWideAdd(ShWideMul(Int(3), Ln2()), LogSeries(ShWideDiv(Int(1), Int(5)), false));
}
ShWide Pi() {
    ShWide a = ShWideMul(Int(16), AtanSeries(ShWideDiv(Int(1), Int(5))));
    return ShWideSub(a, ShWideMul(Int(4), AtanSeries(ShWideDiv(Int(1), Int(239)))));
}

// 0.d1..d23 from the 24 stored nibbles (the first is 0).
ShWide FromTableBytes(const std::uint8_t (&b)[12]) {
    std::int64_t hi = 0, lo = 0;
    for (int i = 1; i < 24; ++i) {
        int d = (i % 2 == 0) ? b[i / 2] >> 4 : b[i / 2] & 0x0F;
        if (i <= 12)
            hi = hi * 10 + d;
        else
            lo = lo * 10 + d;
    }
    EXPECT_EQ(b[0] >> 4, 0);
    return ShWideAdd(ShWideScale(Int(hi), -12), ShWideScale(Int(lo), -23));
}

void ExpectNear(const ShWide& got, const ShWide& want, int tolExp, const char* what, int k) {
    ShWide diff = ShWideAbs(ShWideSub(got, want));
    EXPECT_TRUE(ShWideIsZero(diff) || diff.exp < tolExp)
        << what << " entry " << k << " off by 1e" << diff.exp;
}

TEST(ShConstants, LogarithmTableFromSeries) {
    ShWide ln10 = Ln10();
    ExpectNear(ShWideFromConstant(kShWideLn10), ln10, -33, "ln 10", 0);
    ExpectNear(ShWideFromConstant(kShWideLog10E), ShWideDiv(Int(1), ln10), -33, "log10 e", 0);
    for (int k = 0; k <= 30; ++k) {
        ShWide u = ShWidePow10(-k);
        ShWide ln = k == 0 ? Ln2() : LogSeries(u, true);
        ShWide exact = ShWideScale(ShWideDiv(ln, ln10), k);
        ExpectNear(ShWideFromEntry(kShLogWide[k], 0), exact, -33, "wide log", k);
        // the 23-digit entry is the exact value rounded to 23 places
        ShWide halfUnit = ShWideScale(Int(5), -24);
        EXPECT_LE(ShWideCompareAbs(ShWideSub(FromTableBytes(kShLogTable[k]), exact), halfUnit), 0)
            << k;
    }
}

TEST(ShConstants, ArctangentTableFromMachin) {
    ShWide pi = Pi();
    ExpectNear(ShWideFromConstant(kShWideHalfPi), ShWideHalf(pi), -33, "pi/2", 0);
    ShWide twoOverPi = ShWideDiv(Int(2), pi);
    ExpectNear(ShWideFromConstant(kShWideTwoOverPi), twoOverPi, -33, "2/pi", 0);
    for (int k = 0; k <= 30; ++k) {
        ShWide atan = k == 0 ? ShWideDiv(pi, Int(4)) : AtanSeries(ShWidePow10(-k));
        ShWide exact = ShWideScale(ShWideMul(atan, twoOverPi), k);
        ExpectNear(ShWideFromEntry(kShAtanWide[k], 0), exact, -33, "wide atan", k);
        if (k < 24) {
            ShWide halfUnit = ShWideScale(Int(5), -24);
            EXPECT_LE(ShWideCompareAbs(ShWideSub(FromTableBytes(kShAtanTable[k]), exact), halfUnit),
                      0)
                << k;
        }
    }
}

TEST(ShConstants, WorkConstantsFromPi) {
    ShWide pi = Pi();
    auto rounded23 = [](const ShWide& v) {
        BcdWork w;
        // round half up at digit 24, then cut to 23 digits
        ShWide half = ShWideScale(Int(5), v.exp - 23);
        ShWideToWork(ShWideAdd(v, half), &w);
        return w;
    };
    auto same = [](const BcdWork& a, const BcdWork& b) {
        return std::equal(a.b, a.b + 12, b.b) && a.exp == b.exp;
    };
    EXPECT_TRUE(same(kShWorkTwoHundredOverPi, rounded23(ShWideDiv(Int(200), pi))));
    EXPECT_TRUE(same(kShWorkPiOver200, rounded23(ShWideDiv(pi, Int(200)))));
    ShWide radiansPerGrad15 = ShWideFromWork(kShWorkRadiansPerGrad15);
    EXPECT_TRUE(same(kShWorkGradsPerRadian, rounded23(ShWideDiv(Int(1), radiansPerGrad15))));
    EXPECT_TRUE(same(kShWorkGradsPerDegree, rounded23(ShWideDiv(Int(10), Int(9)))));
    // the 15-digit factors are pi/200 and pi/180 rounded to 15 digits
    ExpectNear(radiansPerGrad15, ShWideDiv(pi, Int(200)), -16, "pi/200", 0);
    ExpectNear(ShWideFromWork(kShWorkRadiansPerDegree15), ShWideDiv(pi, Int(180)), -17, "pi/180",
               0);
}

}  // namespace
}  // namespace tl
