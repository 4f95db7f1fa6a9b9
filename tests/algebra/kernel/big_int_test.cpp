#include <gtest/gtest.h>

#include <string>

#include "algebra/kernel/big_int.h"
#include "algebra/kernel/big_int_arith.h"
#include "algebra/kernel/big_int_bytes.h"
#include "algebra/kernel/big_int_compare.h"
#include "algebra/kernel/big_int_power.h"
#include "algebra/kernel/big_int_real.h"
#include "algebra/kernel/big_int_text.h"
#include "algebra/kernel/cas_error_level.h"
#include "algebra/kernel/cas_output.h"
#include "big_int_support.h"
#include "numbers/bcd_backend.h"
#include "support/bcd_build.h"
#include "support/kernel_fixture.h"

namespace tl {
namespace {

using test::Big;
using test::BigFromHex;
using test::Decimal;
using test::Hex;
using test::Take;

using BigIntTest = test::KernelTest;

// The record's bytes: flags, length, magnitude, in hexadecimal.
std::string Bytes(const BigInt* b) {
    std::string text;
    char byte[4];
    for (int i = 0; i < CasBigRecordBytes(b->length); ++i) {
        std::snprintf(byte, sizeof byte, "%02x", reinterpret_cast<const std::uint8_t*>(b)[i]);
        text += (i ? " " : "") + std::string(byte);
    }
    return text;
}

std::string TakeBytes(BigInt* b) {
    std::string text = Bytes(b);
    CasBigFree(b);
    return text;
}

BigInt* Dec(const char* digits) {
    return CasBigFromText(digits);
}

std::string TakeDecimal(BigInt* b) {
    std::string text = CasBigIsSpecial(b) ? Hex(b) : Decimal(b);
    CasBigFree(b);
    return text;
}

// The code a computation raised, or 0.
template <typename Op>
int Raised(Op op) {
    return CasWithErrorLevel([&] { op(); });
}

const std::string kAllOnes254(2 * kBigMaxBytes, 'f');  // 2^2032 - 1

TEST_F(BigIntTest, RecordsHoldTheMagnitudeLeastSignificantByteFirst) {
    EXPECT_EQ(TakeBytes(CasBigMul(Big(255), Big(255))), "00 02 01 fe");
    EXPECT_EQ(TakeBytes(CasBigAdd(Big(255), Big(1))), "00 02 00 01");
    EXPECT_EQ(TakeBytes(CasBigFromByte(0)), "00 01 00");
    EXPECT_EQ(TakeBytes(CasBigFromShort(-32768)), "01 02 00 80");
    EXPECT_EQ(TakeBytes(CasBigFromShort(-1)), "01 01 01");
    EXPECT_EQ(TakeBytes(CasBigFromLong(0x123456)), "00 03 56 34 12");
    EXPECT_EQ(TakeBytes(CasBigFromLong(INT32_MIN)), "01 04 00 00 00 80");
    EXPECT_EQ(TakeBytes(CasBigFromLong(0)), "00 01 00");
}

TEST_F(BigIntTest, ValuesBeyond254BytesTakeTheOverflowClass) {
    BigInt* largest = BigFromHex(kAllOnes254);
    EXPECT_EQ(Hex(largest), kAllOnes254);
    EXPECT_EQ(Take(CasBigAdd(CasBigCopy(largest), Big(1))), "OVF");
    EXPECT_EQ(Take(CasBigAddByte(CasBigCopy(largest), 1)), "OVF");
    EXPECT_EQ(Take(CasBigSub(CasBigCopy(largest), Big(-1))), "OVF");
    EXPECT_EQ(Take(CasBigDouble(CasBigCopy(largest))), "OVF");
    EXPECT_EQ(Take(CasBigTimesByte(CasBigCopy(largest), 2)), "OVF");
    EXPECT_EQ(Take(CasBigMul(CasBigCopy(largest), Big(1))), kAllOnes254);
    EXPECT_EQ(Take(CasBigMul(largest, Big(2))), "OVF");
    // Growing moves the carry into a new top byte.
    EXPECT_EQ(Take(CasBigDouble(Big(0x80))), "100");
    EXPECT_EQ(Take(CasBigTimesByte(Big(-0x1ff), 0x80)), "-ff80");
}

TEST_F(BigIntTest, ZeroIsNeverNegative) {
    EXPECT_EQ(TakeBytes(CasBigSub(Big(0), Big(0))), "00 01 00");
    EXPECT_EQ(TakeBytes(CasBigSub(Big(5), Big(5))), "00 01 00");
    EXPECT_EQ(TakeBytes(CasBigAdd(Big(-300), Big(300))), "00 01 00");
    EXPECT_EQ(TakeBytes(CasBigMul(Big(-3), Big(0))), "00 01 00");
    EXPECT_EQ(TakeBytes(CasBigNegate(Big(0))), "00 01 00");
    EXPECT_EQ(TakeBytes(CasBigSubByte(Big(5), 5)), "00 01 00");
    EXPECT_EQ(TakeBytes(CasBigAddByte(Big(-5), 5)), "00 01 00");
    EXPECT_EQ(TakeBytes(CasBigHalve(Big(-1))), "00 01 00");
    EXPECT_EQ(TakeBytes(CasBigTimesByte(Big(-7), 0)), "00 01 00");
    std::uint8_t rest = 0;
    EXPECT_EQ(TakeBytes(CasBigDivByte(Big(-1), 2, &rest)), "00 01 00");
    EXPECT_EQ(rest, 1);
}

TEST_F(BigIntTest, SpecialOperandsAreReturnedUnchanged) {
    auto special = [](int cls) {
        BigInt* b = Big(-7);
        CasBigSetClass(b, cls);
        return b;
    };
    BigInt* s = special(kBigClassOverflow);
    EXPECT_EQ(CasBigAdd(Big(1), s), s);
    EXPECT_EQ(CasBigSub(s, Big(1)), s);
    EXPECT_EQ(CasBigMul(Big(0), s), s);
    EXPECT_EQ(CasBigMul(s, s), s);
    EXPECT_EQ(CasBigTimesByteChecked(s, 3), s);
    EXPECT_EQ(CasBigAddByte(s, 3), s);
    EXPECT_EQ(Bytes(s), "09 01 07");
    BigInt* other = special(2);
    EXPECT_EQ(CasBigAdd(s, other), s);  // the first when both are special

    BigInt* divisor = Big(3);
    BigInt* rest = nullptr;
    EXPECT_EQ(CasBigDivMod(s, divisor, &rest), s);
    EXPECT_EQ(rest, divisor);
    BigInt* dividend = Big(3);
    EXPECT_EQ(CasBigDivMod(dividend, s, &rest), s);
    EXPECT_EQ(rest, dividend);
    CasBigFree(dividend);
    CasBigFree(s);
}

TEST_F(BigIntTest, RemainderTakesTheDividendsSignSoThatAEqualsQTimesBPlusR) {
    const struct {
        long long a, b, q, r;
    } cases[] = {
        {7, 2, 3, 1},
        {7, -2, -3, 1},
        {-7, 2, -3, -1},
        {-7, -2, 3, -1},
        {6, -3, -2, 0},
        {-6, 4, -1, -2},
        {3, 700, 0, 3},
        {-3, 700, 0, -3},
        {0, -9, 0, 0},
        {-70000, 256, -273, -112},
        {1000000, -999, -1001, 1},
        {-123456789012LL, 4294967297LL, -28, -3197704696LL},
    };
    for (const auto& c : cases) {
        BigInt* r = nullptr;
        const std::string q = Take(CasBigDivMod(Big(c.a), Big(c.b), &r));
        EXPECT_EQ(q + " " + Take(r), Take(Big(c.q)) + " " + Take(Big(c.r))) << c.a << " / " << c.b;
    }
}

TEST_F(BigIntTest, DivisionByZeroRaises) {
    BigInt* rest = nullptr;
    EXPECT_EQ(Raised([&] { CasBigDivMod(Big(0), Big(0), &rest); }), kCasUndefined);
    EXPECT_EQ(Raised([&] { CasBigDivMod(Big(5), Big(0), &rest); }), kCasInfinity);
    EXPECT_EQ(Raised([&] { CasBigDivMod(Big(-5), Big(0), &rest); }), kCasInfinity);
    EXPECT_EQ(Raised([] { CasBigDivByte(Big(5), 0, nullptr); }), kCasInfinity);
}

TEST_F(BigIntTest, ByteAndBitSteps) {
    EXPECT_EQ(Take(CasBigAddByte(Big(-3), 5)), "2");
    EXPECT_EQ(Take(CasBigAddByte(Big(0xffff), 1)), "10000");
    EXPECT_EQ(Take(CasBigSubByte(Big(3), 5)), "-2");
    EXPECT_EQ(Take(CasBigSubByte(Big(-0xff), 1)), "-100");
    EXPECT_EQ(Take(CasBigSubByte(Big(0x100), 1)), "ff");
    std::uint8_t rest = 0;
    EXPECT_EQ(Take(CasBigDivByte(Big(-1000), 7, &rest)), "-8e");
    EXPECT_EQ(rest, 6);
    EXPECT_EQ(Take(CasBigHalve(Big(-0x301))), "-180");
    EXPECT_EQ(Take(CasBigDouble(Big(-0x7f))), "-fe");

    // The one-bit shift keeps the length: the carry enters at the top.
    BigInt* b = Big(0x0103);
    std::uint8_t carry = 1;
    CasBigShiftRight1(b, &carry);
    EXPECT_EQ(Bytes(b), "00 02 81 80");
    EXPECT_EQ(carry, 1);
    carry = 0;
    CasBigShiftRight1(b, &carry);
    EXPECT_EQ(Bytes(b), "00 02 40 40");
    EXPECT_EQ(carry, 1);
    CasBigFree(b);

    BigInt* bits = Big(0x8001);
    EXPECT_EQ(CasBigTestBit(bits, 0), 1);
    EXPECT_EQ(CasBigTestBit(bits, 1), 0);
    EXPECT_EQ(CasBigTestBit(bits, 15), 1);
    EXPECT_EQ(CasBigTestBit(bits, 16), 0);
    CasBigFree(bits);
}

TEST_F(BigIntTest, ComparisonsAnswerZeroOneOrTwo) {
    BigInt* ovf = Big(1);
    CasBigSetClass(ovf, kBigClassOverflow);
    BigInt* undefined = Big(1);
    CasBigSetClass(undefined, 1);
    BigInt* m5 = Big(-5);
    BigInt* m3 = Big(-3);
    BigInt* p2 = Big(2);
    BigInt* zero = Big(0);
    BigInt* big = Big(50000);
    EXPECT_EQ(CasBigCompare(m5, m3), 2);
    EXPECT_EQ(CasBigCompare(m3, m5), 1);
    EXPECT_EQ(CasBigCompare(zero, m3), 1);
    EXPECT_EQ(CasBigCompare(m3, p2), 2);
    EXPECT_EQ(CasBigCompare(p2, p2), 0);
    EXPECT_EQ(CasBigCompare(ovf, big), 1);
    EXPECT_EQ(CasBigCompare(big, ovf), 2);
    EXPECT_EQ(CasBigCompare(ovf, undefined), 1);
    EXPECT_EQ(CasBigCompare(undefined, ovf), 2);
    EXPECT_EQ(CasBigCompare(ovf, ovf), 0);
    EXPECT_EQ(CasBigCompareMagnitude(m5, m3), 1);
    EXPECT_EQ(CasBigCompareMagnitude(p2, big), 2);
    EXPECT_EQ(CasBigCompareByte(big, 255), 1);
    EXPECT_EQ(CasBigCompareByte(m5, 5), 0);
    EXPECT_EQ(CasBigCompareWord(big, 32767), 1);
    EXPECT_EQ(CasBigCompareWord(m5, 6), 2);
    EXPECT_EQ(CasBigCompareSmall(m5, 0), 2);
    EXPECT_EQ(CasBigCompareSmall(ovf, 255), 1);
    EXPECT_EQ(CasBigCompareSmall(p2, 2), 0);
    EXPECT_EQ(CasBigCompareShort(m5, -5), 0);
    EXPECT_EQ(CasBigCompareShort(m5, -6), 1);
    EXPECT_EQ(CasBigCompareShort(zero, -1), 1);
    EXPECT_EQ(CasBigCompareShort(undefined, 32767), 1);
    EXPECT_EQ(CasBigCompareLongMag(big, 40000), 1);
    EXPECT_EQ(CasBigCompareLongMag(big, 16777216), 2);
    EXPECT_EQ(CasBigCompareLongMag(m5, 5), 0);
    EXPECT_EQ(CasBigCompareLong(m5, INT32_MIN), 1);
    EXPECT_EQ(CasBigCompareLong(big, 50001), 2);
    EXPECT_EQ(CasBigCompareLong(m3, -3), 0);
    for (BigInt* b : {ovf, undefined, m5, m3, p2, zero, big}) CasBigFree(b);
}

TEST_F(BigIntTest, ToShortRaisesForMagnitudesFrom32768AndToInt32KeepsLow32Bits) {
    BigInt* top = Big(32767);
    BigInt* bottom = Big(-32767);
    BigInt* beyond = Big(32768);
    BigInt* beyondNegative = Big(-32768);
    EXPECT_EQ(CasBigToShort(top), 32767);
    EXPECT_EQ(CasBigToShort(bottom), -32767);
    EXPECT_EQ(Raised([&] { CasBigToShort(beyond); }), kCasInsufficientMemory);
    EXPECT_EQ(Raised([&] { CasBigToShort(beyondNegative); }), kCasInsufficientMemory);
    BigInt* wide = BigFromHex("-1234567890");
    EXPECT_EQ(CasBigToInt32(wide), -0x34567890);
    EXPECT_EQ(CasBigToInt32(bottom), -32767);
    for (BigInt* b : {top, bottom, beyond, beyondNegative, wide}) CasBigFree(b);
}

TEST_F(BigIntTest, Powers) {
    EXPECT_EQ(Take(CasBigPowByte(Big(-3), 5)), "-f3");
    EXPECT_EQ(Take(CasBigPowByte(Big(0), 0)), "1");
    EXPECT_EQ(Take(CasBigPowByte(Big(7), 1)), "7");
    EXPECT_EQ(Take(CasBigPow(Big(2), Big(10))), "400");
    // Exponents of two bytes and more.
    EXPECT_EQ(Take(CasBigPow(Big(1), Big(100000))), "1");
    EXPECT_EQ(Take(CasBigPow(Big(-1), Big(1001))), "-1");
    EXPECT_EQ(Take(CasBigPow(Big(-1), Big(1000))), "1");
    EXPECT_EQ(Take(CasBigPow(Big(0), Big(256))), "0");
    EXPECT_EQ(Take(CasBigPow(Big(2), Big(2031))), "8" + std::string(507, '0'));
    EXPECT_EQ(Take(CasBigPow(Big(2), Big(2032))), "OVF");
    EXPECT_EQ(Take(CasBigPow(Big(3), BigFromHex("-7d0"))), "OVF");  // read as a magnitude
}

TEST_F(BigIntTest, FactorialsAndTheirLimits) {
    EXPECT_EQ(TakeDecimal(CasBigFactorialByte(0)), "1");
    EXPECT_EQ(TakeDecimal(CasBigFactorialByte(5)), "120");
    BigInt* f298 = CasBigFactorialSmall(Big(298));
    EXPECT_EQ(f298->length, 254);
    const std::string digits = Decimal(f298);
    EXPECT_EQ(digits.size(), 610u);
    EXPECT_EQ(digits.substr(0, 12), "341201239929");  // 298! = 3.41201239929...E609
    CasBigFree(f298);
    EXPECT_EQ(Take(CasBigFactorialSmall(Big(299))), "OVF");
    BigInt* f255 = CasBigFactorialByte(255);
    EXPECT_EQ(f255->length, 210);
    CasBigFree(f255);
    EXPECT_EQ(Take(CasBigFactorial(Big(32767))), "OVF");
    EXPECT_EQ(Take(CasBigFactorialSmall(Big(70000))), "OVF");
    EXPECT_EQ(Raised([] { CasBigFactorialSmall(Big(40000)); }), kCasInsufficientMemory);
}

TEST_F(BigIntTest, BinomialsAndTheirLimits) {
    const struct {
        long long n, k;
        const char* value;
    } cases[] = {
        {10, 3, "120"},
        {3, 10, "0"},
        {0, 0, "1"},
        {255, 0, "1"},
        {30000, 29998, "449985000"},
        {300, 2, "44850"},
        {1000, 3, "166167000"},
        {255, 127, "2884329411724603169044874178931143443870105850987581016304218283632259375395"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(TakeDecimal(CasBigBinomial(Big(c.n), Big(c.k))), c.value) << c.n << " C " << c.k;
        if (c.n < 256 && c.k < 256) {
            EXPECT_EQ(TakeDecimal(CasBigBinomialByte(static_cast<std::uint8_t>(c.n),
                                                     static_cast<std::uint8_t>(c.k))),
                      c.value);
        }
    }
    EXPECT_EQ(Take(CasBigBinomial(Big(70000), Big(0))), "OVF");
    EXPECT_EQ(Take(CasBigBinomial(Big(20000), Big(10000))), "OVF");
    EXPECT_EQ(Raised([] { CasBigBinomial(Big(40000), Big(1)); }), kCasInsufficientMemory);
}

TEST_F(BigIntTest, TextInSkipsLeadingZerosAndStopsAtTheFirstNonDigit) {
    EXPECT_EQ(Take(Dec("000")), "0");
    EXPECT_EQ(Take(Dec("0012")), "c");
    EXPECT_EQ(Take(Dec("")), "0");
    EXPECT_EQ(Take(Dec("255x9")), "ff");
    EXPECT_EQ(Take(Dec("18446744073709551616")), "10000000000000000");
    EXPECT_EQ(Take(Dec(std::string(612, '9').c_str())), "OVF");
    EXPECT_EQ(Take(Dec(std::string(613, '1').c_str())), "OVF");
    EXPECT_EQ(Take(Dec(("0000" + Decimal(BigFromHex(kAllOnes254))).c_str())), kAllOnes254);
}

TEST_F(BigIntTest, TextOutGoesThroughTheOutputWriter) {
    BigInt* b = Big(-1234567);
    EXPECT_EQ(CasBigDigitCount(b), 8);
    BigInt* zero = Big(0);
    EXPECT_EQ(CasBigDigitCount(zero), 1);
    EXPECT_EQ(Decimal(zero), "0");

    char buffer[32] = {};
    CasSetOutCount(100);
    char* end = CasBigToTextPlain(b, buffer);
    EXPECT_STREQ(buffer, "-1234567");
    EXPECT_EQ(end, buffer + 8);
    EXPECT_EQ(CasOutCount(), 108);
    end = CasBigToTextOwnCount(b, buffer);
    EXPECT_EQ(end, buffer + 8);
    EXPECT_EQ(CasOutCount(), 108);  // restored

    // The running output is full: one more character raises 4.
    CasSetOutCount(kCasOutLastIndex - 3);
    EXPECT_EQ(Raised([&] { CasBigToTextPlain(b, buffer); }), kCasInsufficientMemory);
    EXPECT_STREQ(buffer, "-123");
    CasBigFree(b);
    CasBigFree(zero);
}

TEST_F(BigIntTest, ToRealSumsTheDigitsWithTheEngine) {
    int status = -1;
    EXPECT_EQ(CasBigToReal(Big(32768), &status), test::Int(32768));
    EXPECT_EQ(status, 0);
    EXPECT_EQ(CasBigToReal(Big(-99), &status), test::Int(-99));
    {
        BcdBackendScope handheld;  // rounds its exact sums to 15 digits
        EXPECT_EQ(CasBigToReal(Dec("1234567890123456789012345678901234567890"), &status),
                  test::Real(false, "123456789012346", 39));
        EXPECT_EQ(status, 0);
    }
    BigInt* ovf = Big(1);
    CasBigSetClass(ovf, kBigClassOverflow);
    CasBigToReal(ovf, &status);
    EXPECT_EQ(status, kCasOverflow);
    // The double-precision back-end runs out of range near 1E308.
    CasBigToReal(Dec(("1" + std::string(400, '0')).c_str()), &status);
    EXPECT_EQ(status, kCasOverflow);
}

TEST_F(BigIntTest, FromRealTakesTheExactIntegerPart) {
    const struct {
        BcdReal x;
        const char* value;
    } cases[] = {
        {test::Real(false, "3007", 2), "300"},
        {test::Real(true, "5", -1), "0"},
        {test::Int(-256), "-256"},
        {test::Int(0), "0"},
        {test::Real(true, "999999999999999", 14), "-999999999999999"},
        {test::Real(false, "100000000000007", 14), "100000000000007"},
        {test::Real(false, "123456789012345", 14), "123456789012345"},
        {test::Real(false, "123456789012345", 20), "123456789012345000000"},
        {test::Real(false, "999999999999999", 13), "99999999999999"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(TakeDecimal(CasBigFromReal(c.x)), c.value) << test::Describe(c.x);
    EXPECT_EQ(TakeBytes(CasBigFromReal(test::Real(false, "3007", 2))), "00 02 2c 01");
    EXPECT_EQ(TakeBytes(CasBigFromReal(test::Real(true, "5", -1))), "00 01 00");
    // 2^2032 is about 4.9E611.
    EXPECT_EQ(TakeDecimal(CasBigFromReal(test::Real(false, "49", 611))),
              "49" + std::string(610, '0'));
    EXPECT_EQ(Take(CasBigFromReal(test::Real(false, "5", 611))), "OVF");
    EXPECT_EQ(Take(CasBigFromReal(test::Real(true, "9", 999))), "OVF");
    EXPECT_EQ(Raised([] { CasBigFromReal(test::PosInf()); }), kCasOverflow);
    EXPECT_EQ(Raised([] { CasBigFromReal(test::Undef()); }), kCasOverflow);
}

}  // namespace
}  // namespace tl
