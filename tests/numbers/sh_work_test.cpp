// The packed-BCD mantissa helpers and the load/normalise/store cycle that every
// routine of the handheld arithmetic builds on.
#include <gtest/gtest.h>

#include <random>

#include "numbers/sh_work.h"
#include "support/bcd_build.h"

namespace tl {
namespace {

using U128 = unsigned __int128;

U128 RandomBelow(std::mt19937_64& rng, U128 bound) {
    U128 v = (static_cast<U128>(rng()) << 64) | rng();
    return v % bound;
}

constexpr U128 kE24 = static_cast<U128>(1000000000000ULL) * 1000000000000ULL;

bool AllDecimal(ShMant m) {
    for (int k = 0; k < kShMantDigits; ++k) {
        if (ShMantDigit(m, k) > 9) return false;
    }
    return true;
}

TEST(ShMant, BinaryRoundTripAndDecimalArithmeticAgreeWithIntegers) {
    std::mt19937_64 rng(7);
    for (int i = 0; i < 20000; ++i) {
        U128 a = RandomBelow(rng, kE24 / 2), b = RandomBelow(rng, kE24 / 2);
        if (i % 4 == 0) b = a - RandomBelow(rng, 1000) % (a + 1);  // long borrow chains
        ShMant ma = ShMantFromBinary(a), mb = ShMantFromBinary(b);
        ASSERT_TRUE(AllDecimal(ma));
        ASSERT_TRUE(ShMantToBinary(ma) == a);
        ASSERT_TRUE(ShMantAdd(ma, mb) == ShMantFromBinary(a + b));
        if (a >= b) {
            ASSERT_TRUE(ShMantSub(ma, mb) == ShMantFromBinary(a - b));
        }
    }
    // A carry out of the carry digit lands above the 24 digits.
    ShMant nines = ShMantFromWords(0x99999999, 0x99999999, 0x99999999);
    EXPECT_TRUE(ShMantAdd(nines, 1) == (static_cast<ShMant>(1) << 96));
}

TEST(ShMant, ShiftsDigitsAndLeadingZeros) {
    ShMant m = ShMantFromWords(0x01234567, 0x89012345, 0x67890123);
    EXPECT_EQ(ShMantDigit(m, 1), 1);
    EXPECT_EQ(ShMantDigit(m, 23), 3);
    EXPECT_EQ(ShMantLeadingZeros(m), 1);
    EXPECT_TRUE(ShMantShr(m, 8) == ShMantFromWords(0, 0x01234567, 0x89012345));
    EXPECT_TRUE(ShMantShl(m, 1) == ShMantFromWords(0x12345678, 0x90123456, 0x78901230));
    EXPECT_TRUE(ShMantShr(m, 24) == 0);
    EXPECT_TRUE(ShMantShr(m, 400) == 0);
    EXPECT_TRUE(ShMantShl(m, 24) == 0);
    EXPECT_TRUE(ShMantKeepDigits(m, 3) == ShMantFromWords(0x01230000, 0, 0));
    EXPECT_EQ(ShMantLeadingZeros(0), 24);
    EXPECT_EQ(ShMantLeadingZeros(1), 23);
    EXPECT_TRUE(ShMantSetDigit(0, 16, 5) == ShMantFromWords(0, 0, 0x50000000));
}

TEST(ShMant, TruncatingMultiplyDivideAndRoot) {
    ShMant third = ShMantFromWords(0x03333333, 0x33333333, 0x33333333);
    ShMant three = ShMantFromWords(0x03000000, 0, 0);
    // 3.33...3 x 3 = 9.99...9: the product is cut, not rounded
    EXPECT_TRUE(ShMantMulTrunc(third, three) == ShMantFromWords(0x09999999, 0x99999999, 0x99999999));
    // 9 x 9 = 81 carries into the carry digit
    ShMant nine = ShMantFromWords(0x09000000, 0, 0);
    EXPECT_TRUE(ShMantMulTrunc(nine, nine) == ShMantFromWords(0x81000000, 0, 0));
    // 2 / 3: the units digit of the quotient is 0, so 22 digits follow it
    ShMant two = ShMantFromWords(0x02000000, 0, 0);
    EXPECT_TRUE(ShMantDivTrunc(two, three) == ShMantFromWords(0x00666666, 0x66666666, 0x66666666));
    // sqrt 2 and sqrt 20, 23 digits each, truncated
    EXPECT_TRUE(ShMantSqrtTrunc(two, false) == ShMantFromWords(0x01414213, 0x56237309, 0x50488016));
    EXPECT_TRUE(ShMantSqrtTrunc(two, true) == ShMantFromWords(0x04472135, 0x95499957, 0x93928183));
    EXPECT_TRUE(ShMantSqrtTrunc(ShMantFromWords(0x04000000, 0, 0), false) == two);
}

TEST(ShExpWord, EncodesSignAndExponent) {
    struct Case {
        int exp;
        bool neg;
        std::uint16_t word;
    } cases[] = {{0, false, 0x1000}, {0, true, 0x6000}, {-999, false, 0x0001}, {999, true, 0x6999}, {-2, true, 0x5998}};
    for (const Case& c : cases) {
        EXPECT_EQ(ShEncodeExpWord(c.exp, c.neg), c.word);
        ShExpInfo e = ShDecodeExpWord(c.word);
        EXPECT_EQ(e.exp, c.exp);
        EXPECT_EQ(e.neg, c.neg);
        EXPECT_FALSE(e.zero);
    }
    EXPECT_TRUE(ShDecodeExpWord(0).zero);
    EXPECT_TRUE(ShDecodeExpWord(0x5000).zero);
}

TEST(ShStore, NormalisesAndAppliesTheRange) {
    BcdWork w{};
    // a carry moves the digits right; digit 23 is lost
    ShStore(ShNum{ShMantFromWords(0x12345678, 0x90123456, 0x78901234), 5, true}, &w);
    EXPECT_EQ(w, test::Work(true, "1.2345678901234567890123", 6));
    // leading zeros move them left
    ShStore(ShNum{ShMantFromWords(0x00001234, 0, 0), 0, false}, &w);
    EXPECT_EQ(w, test::Work(false, "1.234", -3));
    ShStore(ShNum{ShMantShl(kShMantOne, 1), 999, true}, &w);
    EXPECT_EQ(test::Describe(w), "-inf");
    EXPECT_EQ(w.b[0], 0x40);
    EXPECT_EQ(w.exp, 0x6000);
    ShStore(ShNum{ShMantFromWords(0x00100000, 0, 0), -999, false}, &w);
    EXPECT_EQ(w, BcdWork{});
    ShStore(ShNum{0, 12, true}, &w);
    EXPECT_EQ(w, BcdWork{});
    // load reads back what store wrote
    BcdWork v = test::Work(true, "9.8765432109876543210987", -42);
    ShNum n = ShLoad(v);
    EXPECT_EQ(n.exp, -42);
    EXPECT_TRUE(n.neg);
    ShStore(n, &w);
    EXPECT_EQ(w, v);
}

}  // namespace
}  // namespace tl
