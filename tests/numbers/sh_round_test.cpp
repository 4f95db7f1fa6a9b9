// Finishing, tidying and the rounding and integer-part entries of the handheld
// routines.
#include <gtest/gtest.h>

#include "numbers/sh_convert.h"
#include "numbers/sh_round.h"
#include "support/bcd_build.h"

namespace tl {
namespace {

using test::Real;
using test::Work;

std::string Packed(const BcdWork& w) {
    BcdReal r;
    ShPack(&w, &r);
    return test::Describe(r);
}

TEST(ShFinish, RoundsHalfUpToFifteenDigits) {
    struct Case {
        BcdWork w;
        const char* want;
    } cases[] = {
        {Work(false, "1.234567890123455", 0), "1.23456789012346E0"},
        {Work(false, "1.234567890123454999", 0), "1.23456789012345E0"},
        {Work(false, "9.999999999999995", 0), "1.00000000000000E1"},
        {Work(false, "9.9999999999999949", 0), "9.99999999999999E0"},
        {Work(true, "9.999999999999995", -3), "-1.00000000000000E-2"},
        {Work(false, "9.999999999999995", 999), "+inf"},
        {Work(true, "9.999999999999995", 999), "-inf"},
        {BcdWork{}, "0"},
    };
    for (Case& c : cases) {
        ShFinish(&c.w);
        EXPECT_EQ(Packed(c.w), c.want) << c.want;
        EXPECT_EQ(c.w.b[8] | c.w.b[9] | c.w.b[10] | c.w.b[11], 0);
    }
    BcdWork undefined{};
    undefined.b[0] = 0x80;
    undefined.b[5] = 0x99;
    BcdWork before = undefined;
    ShFinish(&undefined);
    EXPECT_EQ(undefined, before);
}

TEST(ShTidy, SnapsNearElevenDigitValues) {
    struct Case {
        BcdReal x;
        BcdReal want;
    } cases[] = {
        {Real(false, "3.33333333339995", -1), Real(false, "3.3333333334", -1)},
        {Real(false, "9.99999999999999", -1), Real(false, "1", 0)},
        {Real(false, "3.33333333338995", -1), Real(false, "3.33333333338995", -1)},
        {Real(false, "3.33333333330005", -1), Real(false, "3.3333333333", -1)},
        {Real(true, "1.23456789019991", 5), Real(true, "1.2345678902", 5)},
        {Real(false, "1.23456789019990", 5), Real(false, "1.23456789019990", 5)},
        {Real(false, "9.99999999999999", 999), BcdReal{{0x40}, 0x1000}},
    };
    for (Case& c : cases) {
        ShTidy(&c.x);
        EXPECT_EQ(c.x, c.want);
    }
}

TEST(ShRound, DigitCountRounding) {
    struct Case {
        BcdWork w;
        int n;
        bool up;
        const char* want;
    } cases[] = {
        {Work(false, "1.2567", 0), 3, false, "1.30000000000000E0"},
        {Work(false, "1.2449", 0), 3, false, "1.20000000000000E0"},
        {Work(true, "9.96", 4), 3, false, "-1.00000000000000E5"},
        {Work(false, "1.2111", 0), 3, true, "1.30000000000000E0"},
        {Work(false, "1.2011", 0), 3, true, "1.20000000000000E0"},
        {Work(true, "1.2111", 0), 3, true, "-1.30000000000000E0"},
        {Work(false, "7", 2), 1, false, "1.00000000000000E3"},
        {Work(false, "3", 2), 1, false, "0"},
        {Work(false, "6.666666666666666666666", -1), 11, false, "6.66666666700000E-1"},
        {Work(false, "1.2567", 0), 0, false, "1.25670000000000E0"},
        {Work(false, "1.2567", 0), 40, false, "1.25670000000000E0"},
        {Work(false, "9.99", 999), 2, false, "+inf"},
    };
    for (Case& c : cases) {
        if (c.up) ShRoundUpDigits(&c.w, c.n);
        else ShRoundDigits(&c.w, c.n);
        EXPECT_EQ(Packed(c.w), c.want) << c.want;
    }
}

TEST(ShRound, IntegerAndFractionalParts) {
    struct Case {
        BcdWork x;
        const char *intPart, *fracPart, *floor, *nearest;
    } cases[] = {
        {Work(false, "1.23456", 2), "1.23000000000000E2", "4.56000000000000E-1", "1.23000000000000E2",
         "1.23000000000000E2"},
        {Work(true, "2.5", 0), "-2.00000000000000E0", "-5.00000000000000E-1", "-3.00000000000000E0",
         "-3.00000000000000E0"},
        {Work(false, "2.5", 0), "2.00000000000000E0", "5.00000000000000E-1", "2.00000000000000E0",
         "3.00000000000000E0"},
        {Work(true, "2.4", 0), "-2.00000000000000E0", "-4.00000000000000E-1", "-3.00000000000000E0",
         "-2.00000000000000E0"},
        {Work(true, "1", -30), "0", "-1.00000000000000E-30", "-1.00000000000000E0", "0"},
        {Work(true, "4", 0), "-4.00000000000000E0", "0", "-4.00000000000000E0", "-4.00000000000000E0"},
        {Work(false, "1.2345", 30), "1.23450000000000E30", "0", "1.23450000000000E30", "1.23450000000000E30"},
        {BcdWork{}, "0", "0", "0", "0"},
    };
    for (const Case& c : cases) {
        BcdWork a = c.x, b = c.x, f = c.x, n = c.x;
        ShIntPart(&a);
        ShFracPart(&b);
        ShFloor(&f);
        ShRoundInt(&n);
        EXPECT_EQ(Packed(a), c.intPart) << test::Describe(c.x);
        EXPECT_EQ(Packed(b), c.fracPart) << test::Describe(c.x);
        EXPECT_EQ(Packed(f), c.floor) << test::Describe(c.x);
        EXPECT_EQ(Packed(n), c.nearest) << test::Describe(c.x);
    }
}

}  // namespace
}  // namespace tl
