// The arithmetic entries of the handheld routines on work values: the working
// digits they keep, the cancellation rule of the exact pair, the range rules
// and the side effect of subtraction on its second operand.
#include <gtest/gtest.h>

#include "numbers/sh_arith.h"
#include "numbers/sh_convert.h"
#include "numbers/sh_round.h"
#include "support/bcd_build.h"

namespace tl {
namespace {

using test::Real;
using test::Work;

BcdWork W(bool neg, const char* digits, int e) { return Work(neg, digits, e); }

std::string Finished(BcdWork w) {
    ShFinish(&w);
    BcdReal r;
    ShPack(&w, &r);
    return test::Describe(r);
}

TEST(ShAdd, KeepsTwentyThreeDigitsAndDropsWhatFallsOutside) {
    BcdWork x = W(false, "1", 0), y = W(false, "1", -23);
    ShAdd(&x, &y);
    EXPECT_EQ(x, W(false, "1", 0));
    x = W(false, "1", 0);
    y = W(false, "1", -22);
    ShAdd(&x, &y);
    EXPECT_EQ(x, W(false, "1.0000000000000000000001", 0));
    // the shifted operand is cut at digit 23 before subtracting
    x = W(false, "1", 0);
    y = W(false, "1.5", -22);
    ShSub(&x, &y);
    EXPECT_EQ(x, W(false, "9.9999999999999999999990", -1));
    // a carry out of digit 1 raises the exponent; at 999 it overflows
    x = W(true, "9.5", 3);
    y = W(true, "5", 2);
    ShAdd(&x, &y);
    EXPECT_EQ(x, W(true, "1.0", 4));
    x = W(false, "9.5", 999);
    y = W(false, "5", 998);
    ShAdd(&x, &y);
    EXPECT_EQ(test::Describe(x), "+inf");
    // equal magnitudes cancel to the all-zero value
    x = W(true, "2.5", -7);
    y = W(false, "2.5", -7);
    ShAdd(&x, &y);
    EXPECT_EQ(x, BcdWork{});
    x = BcdWork{};
    y = W(true, "3", 0);
    ShAdd(&x, &y);
    EXPECT_EQ(x, y);
}

TEST(ShSub, FlipsAndKeepsTheSignOfItsSecondOperand) {
    BcdWork x = W(false, "5", 0), y = W(false, "2", 0);
    ShSub(&x, &y);
    EXPECT_EQ(x, W(false, "3", 0));
    EXPECT_EQ(y, W(true, "2", 0));
    ShSub(&x, &y);  // 3 - (-2)
    EXPECT_EQ(x, W(false, "5", 0));
    EXPECT_EQ(y, W(false, "2", 0));
    BcdWork zero{};
    ShSub(&x, &zero);
    EXPECT_EQ(zero, BcdWork{});
    // the same value as both operands still gives 0
    ShSub(&x, &x);
    EXPECT_EQ(x, BcdWork{});
}

TEST(ShExact, CancelsWhenDigitsOneToThirteenVanish) {
    BcdWork x = W(false, "3", -1), y = W(true, "2.99999999999999", -1);
    BcdWork plain = x;
    BcdWork y2 = y;
    ShAddExact(&x, &y);
    EXPECT_EQ(x, BcdWork{});
    ShAdd(&plain, &y2);
    EXPECT_EQ(Finished(plain), "1.00000000000000E-15");
    // digit 13 still set: kept
    x = W(false, "3", -1);
    y = W(false, "2.999999999999", -1);
    ShSubExact(&x, &y);
    EXPECT_EQ(Finished(x), "1.00000000000000E-13");
    EXPECT_EQ(y, W(true, "2.999999999999", -1));
    x = W(false, "3", -1);
    y = W(false, "2.9999999999999", -1);
    ShSubExact(&x, &y);
    EXPECT_EQ(x, BcdWork{});
    // same signs never cancel
    x = W(false, "1", -30);
    y = W(false, "1", -30);
    ShAddExact(&x, &y);
    EXPECT_EQ(x, W(false, "2", -30));
}

TEST(ShMul, TruncatesAndChecksTheExponentSumFirst) {
    BcdWork x = W(false, "3.3333333333333333333333", -1), y = W(false, "3", 0);
    ShMul(&x, &y);
    EXPECT_EQ(x, W(false, "9.9999999999999999999999", -1));
    x = W(true, "5", 0);
    y = W(false, "2", 0);
    ShMul(&x, &y);
    EXPECT_EQ(x, W(true, "1", 1));
    struct Case {
        BcdWork a, b;
        const char* want;
    } cases[] = {
        {W(false, "1", 500), W(false, "1", 500), "+inf"},
        {W(true, "2", 300), W(false, "3", 700), "-inf"},
        {W(false, "5", 499), W(false, "2", 500), "+inf"},  // 999, then the carry
        {W(false, "1", -600), W(false, "1", -600), "0"},
        {W(false, "5", -500), W(false, "5", -500), "0"},  // -1000 although 25 would carry
        {W(false, "5", -500), W(false, "5", -499), "2.50000000000000E-998"},
        {BcdWork{}, W(false, "1", 999), "0"},
    };
    for (Case& c : cases) {
        ShMul(&c.a, &c.b);
        EXPECT_EQ(Finished(c.a), c.want) << c.want;
    }
}

TEST(ShDiv, TruncatesAndLeavesUndefinedForAZeroDivisor) {
    BcdWork x = W(false, "2", 0), y = W(false, "3", 0);
    ShDiv(&x, &y);
    EXPECT_EQ(x, W(false, "6.6666666666666666666660", -1));
    EXPECT_EQ(Finished(x), "6.66666666666667E-1");
    x = W(false, "1", 0);
    ShDiv(&x, &y);
    EXPECT_EQ(Finished(x), "3.33333333333333E-1");
    x = W(true, "7", 3);
    BcdWork zero{};
    ShDiv(&x, &zero);
    EXPECT_EQ(test::Describe(x), "Undefined");
    x = BcdWork{};
    ShDiv(&x, &zero);
    EXPECT_EQ(test::Describe(x), "Undefined");
    x = BcdWork{};
    ShDiv(&x, &y);
    EXPECT_EQ(x, BcdWork{});
    // the range is judged after normalising: 10^1000 / 5 is in range
    x = W(false, "1", 500);
    y = W(true, "5", -500);
    ShDiv(&x, &y);
    EXPECT_EQ(Finished(x), "-2.00000000000000E999");
    x = W(false, "5", 500);
    y = W(false, "1", -500);
    ShDiv(&x, &y);
    EXPECT_EQ(Finished(x), "+inf");
    x = W(false, "1", -500);
    y = W(false, "2", 499);
    ShDiv(&x, &y);
    EXPECT_EQ(x, BcdWork{});
}

TEST(ShSqrt, HalvesTheExponentAndTruncates) {
    struct Case {
        BcdWork x;
        const char* want;
    } cases[] = {
        {W(false, "2", 0), "1.41421356237310E0"},
        {W(false, "4", 0), "2.00000000000000E0"},
        {W(false, "2", 1), "4.47213595499958E0"},
        {W(false, "9", -3), "9.48683298050514E-2"},
        {W(false, "1", -999), "3.16227766016838E-500"},
        {W(false, "9.99999999999999", 999), "9.99999999999999E499"},
        {BcdWork{}, "0"},
    };
    for (Case& c : cases) {
        ShSqrt(&c.x);
        EXPECT_EQ(Finished(c.x), c.want) << c.want;
    }
    BcdWork x = W(false, "2", 0);
    ShSqrt(&x);
    EXPECT_EQ(x, W(false, "1.4142135623730950488016", 0));
}

TEST(ShCombinatorial, FallingProductAndBinomial) {
    struct Case {
        int x, y;
        const char* falling;
        const char* binomial;
    } cases[] = {
        {5, 2, "2.00000000000000E1", "1.00000000000000E1"},
        {10, 3, "7.20000000000000E2", "1.20000000000000E2"},
        {52, 5, "3.11875200000000E8", "2.59896000000000E6"},
        {100, 50, "3.06851875625497E93", "1.00891344545564E29"},
        {7, 7, "5.04000000000000E3", "1.00000000000000E0"},
    };
    for (const Case& c : cases) {
        BcdWork x, y;
        BcdReal r;
        ShFromInt(c.x, &r);
        ShUnpack(&r, &x);
        ShFromInt(c.y, &r);
        ShUnpack(&r, &y);
        BcdWork x2 = x, y2 = y;
        ShFallingProduct(&x, &y);
        EXPECT_EQ(Finished(x), c.falling) << c.x << " " << c.y;
        EXPECT_EQ(y, BcdWork{});
        ShBinomial(&x2, &y2);
        EXPECT_EQ(Finished(x2), c.binomial) << c.x << " " << c.y;
    }
    // outside whole numbers 1 <= y <= x
    BcdWork pairs[][2] = {{W(false, "3", 0), W(false, "5", 0)},
                          {W(false, "5", 0), BcdWork{}},
                          {W(false, "5.5", 0), W(false, "2", 0)},
                          {W(false, "5", 0), W(true, "2", 0)}};
    for (auto& p : pairs) {
        ShFallingProduct(&p[0], &p[1]);
        EXPECT_EQ(test::Describe(p[0]), "Undefined");
    }
    // a huge count ends when the product overflows
    BcdWork x = W(false, "1", 30), y = W(false, "1", 30);
    ShFallingProduct(&x, &y);
    EXPECT_EQ(test::Describe(x), "+inf");
    x = W(false, "2", 40);
    y = W(false, "1", 40);
    ShBinomial(&x, &y);
    EXPECT_EQ(test::Describe(x), "+inf");
}

}  // namespace
}  // namespace tl
