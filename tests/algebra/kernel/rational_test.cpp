#include <gtest/gtest.h>

#include <string>

#include "algebra/kernel/big_gcd.h"
#include "algebra/kernel/big_int_arith.h"
#include "algebra/kernel/big_int_power.h"
#include "algebra/kernel/big_int_text.h"
#include "algebra/kernel/cas_result_codes.h"
#include "algebra/kernel/rational.h"
#include "big_int_support.h"
#include "support/bcd_build.h"
#include "support/kernel_fixture.h"

namespace tl {
namespace {

using test::Big;
using test::Take;

using RationalTest = test::KernelTest;

BigInt* PowerOfTwo(int k) {
    return CasBigPowByte(Big(2), static_cast<std::uint8_t>(k));
}

BigInt* TenTo(int k) {
    return CasBigFromText(("1" + std::string(k, '0')).c_str());
}

// "num/den" in decimal, both records freed.
std::string Fraction(BigInt* num, BigInt* den) {
    std::string text = test::Decimal(num) + "/" + test::Decimal(den);
    CasBigFree(num);
    CasBigFree(den);
    return text;
}

TEST_F(RationalTest, ByteGcd) {
    EXPECT_EQ(CasByteGcd(12, 18), 6);
    EXPECT_EQ(CasByteGcd(7, 0), 7);
    EXPECT_EQ(CasByteGcd(0, 9), 9);
    EXPECT_EQ(CasByteGcd(255, 85), 85);
    EXPECT_EQ(CasByteGcd(0, 0), 0);
}

TEST_F(RationalTest, GcdOfMagnitudes) {
    EXPECT_EQ(Take(CasBigGcd(Big(0), Big(12))), "c");
    EXPECT_EQ(Take(CasBigGcd(Big(12), Big(18))), "6");
    EXPECT_EQ(Take(CasBigGcd(Big(-12), Big(18))), "6");
    EXPECT_EQ(Take(CasBigGcd(Big(-12), Big(-18))), "6");
    EXPECT_EQ(Take(CasBigGcd(Big(1), TenTo(50))), "1");
    EXPECT_EQ(Take(CasBigGcd(PowerOfTwo(100), CasBigMul(PowerOfTwo(60), Big(3)))),
              Take(PowerOfTwo(60)));
    BigInt* same = Big(-42);
    EXPECT_EQ(Take(CasBigGcd(same, same)), "2a");
}

TEST_F(RationalTest, ExtendedGcdGivesBezoutCoefficients) {
    const struct {
        long long u, v, g, x, y;
    } cases[] = {
        {240, 46, 2, 14, -73},                     // 240 * 14 - 46 * 73 = 2
        {3, 7, 1, 5, -2},      {-3, 7, 1, 5, -2},  // on magnitudes
        {0, 5, 0, 0, 0},       {5, 0, 0, 0, 0},   {1, 9, 1, 1, 0}, {9, 1, 1, 0, 1}, {2, 4, 2, 1, 0},
    };
    for (const auto& c : cases) {
        BigInt* x = nullptr;
        BigInt* y = nullptr;
        const std::string g = Take(CasBigExtGcd(Big(c.u), Big(c.v), &x, &y));
        EXPECT_EQ(g + " " + Take(x) + " " + Take(y),
                  Take(Big(c.g)) + " " + Take(Big(c.x)) + " " + Take(Big(c.y)))
            << c.u << ", " << c.v;
        if (c.u != 0 && c.v != 0) {
            const long long u = c.u < 0 ? -c.u : c.u;
            EXPECT_EQ(c.x * u + c.y * c.v, c.g);
        }
    }
}

TEST_F(RationalTest, ReduceGivesLowestTermsAndAPositiveDenominator) {
    BigInt* num = nullptr;
    BigInt* den = nullptr;
    CasRationalReduce(Big(6), Big(-4), &num, &den);
    EXPECT_EQ(Fraction(num, den), "-3/2");
    CasRationalReduce(Big(-6), Big(-4), &num, &den);
    EXPECT_EQ(Fraction(num, den), "3/2");
    CasRationalReduce(Big(0), Big(5), &num, &den);
    EXPECT_EQ(Fraction(num, den), "0/1");
    CasRationalReduce(Big(0), Big(0), &num, &den);
    EXPECT_EQ(Fraction(num, den), "0/0");
    CasRationalReduce(CasBigMul(TenTo(40), Big(7)), TenTo(41), &num, &den);
    EXPECT_EQ(Fraction(num, den), "7/10");

    BigInt* ovf = Big(6);
    CasBigSetClass(ovf, kBigClassOverflow);
    BigInt* four = Big(4);
    CasRationalReduce(ovf, four, &num, &den);
    EXPECT_EQ(num, ovf);
    EXPECT_EQ(den, four);
    CasBigFree(ovf);
    CasBigFree(four);
}

TEST_F(RationalTest, AddMultiplyAndCompare) {
    BigInt* num = nullptr;
    BigInt* den = nullptr;
    CasRationalAdd(Big(1), Big(2), Big(1), Big(3), &num, &den);
    EXPECT_EQ(Fraction(num, den), "5/6");
    CasRationalAdd(Big(1), Big(6), Big(1), Big(3), &num, &den);
    EXPECT_EQ(Fraction(num, den), "1/2");
    CasRationalAdd(Big(3), Big(1), Big(1), Big(2), &num, &den);
    EXPECT_EQ(Fraction(num, den), "7/2");
    CasRationalAdd(Big(-1), Big(2), Big(3), Big(1), &num, &den);
    EXPECT_EQ(Fraction(num, den), "5/2");
    CasRationalAdd(Big(1), Big(4), Big(3), Big(4), &num, &den);
    EXPECT_EQ(Fraction(num, den), "1/1");
    CasRationalAdd(Big(1), Big(3), Big(-1), Big(3), &num, &den);
    EXPECT_EQ(Fraction(num, den), "0/1");

    CasRationalAddInteger(Big(1), Big(2), Big(-3), &num, &den);
    EXPECT_EQ(Fraction(num, den), "-5/2");
    CasRationalMulPair(Big(2), Big(3), Big(9), Big(-4), &num, &den);
    EXPECT_EQ(Fraction(num, den), "-3/2");

    BigInt* values[] = {Big(1), Big(3), Big(2), Big(7), Big(-1)};
    EXPECT_EQ(CasRationalCompare(values[0], values[1], values[2], values[3]), 1);
    EXPECT_EQ(CasRationalCompare(values[2], values[3], values[0], values[1]), 2);
    EXPECT_EQ(CasRationalCompare(values[4], values[1], values[0], values[1]), 2);
    EXPECT_EQ(CasRationalCompare(values[0], values[1], values[0], values[1]), 0);
    for (BigInt* b : values) CasBigFree(b);
}

TEST_F(RationalTest, ToRealDividesAndTreatsASmallNumeratorOverAHugeDenominatorAsZero) {
    int status = -1;
    EXPECT_EQ(CasRationalToReal(Big(-1), Big(4), &status), test::Real(true, "25", -1));
    EXPECT_EQ(status, 0);
    // On the double-precision back-end 10^400 does not convert.
    EXPECT_EQ(CasRationalToReal(Big(1), TenTo(400), &status), test::Int(0));
    EXPECT_EQ(status, 0);
    EXPECT_EQ(CasRationalToReal(Big(-9), TenTo(400), &status), test::Int(0));
    EXPECT_EQ(status, 0);
    CasRationalToReal(Big(100), TenTo(400), &status);
    EXPECT_EQ(status, kCasOverflow);
    CasRationalToReal(TenTo(400), Big(3), &status);
    EXPECT_EQ(status, kCasOverflow);
}

}  // namespace
}  // namespace tl
