// The decimal real's format and the core's handling of special values, on the
// fallback back-end that a fresh process starts with.
#include <cstdint>
#include <string>

#include <gtest/gtest.h>

#include "numbers/bcd_constants.h"
#include "numbers/bcd_real.h"
#include "support/bcd_build.h"
#include "support/number_fixture.h"

namespace tl {
namespace {

using test::Describe;
using test::ErrorValue;
using test::FalseValue;
using test::Int;
using test::NegInf;
using test::PosInf;
using test::Real;
using test::TrueValue;
using test::Undef;

class BcdRealTest : public test::NumberTest {};

TEST_F(BcdRealTest, ExponentWordEncodesSignAndBiasedExponent) {
    struct Case {
        bool negative;
        int e;
        std::uint16_t word;
    } cases[] = {{false, 0, 0x1000},  {true, 0, 0x6000},    {false, -999, 0x0001},
                 {true, 999, 0x6999}, {false, 999, 0x1999}, {true, -999, 0x5001}};
    for (const Case& c : cases) {
        EXPECT_EQ(BcdEncodeExpWord(c.negative, c.e), c.word) << c.e;
        EXPECT_EQ(BcdDecodeExpWord(c.word), c.e) << std::hex << c.word;
        EXPECT_EQ(BcdExpWordIsNegative(c.word), c.negative) << std::hex << c.word;
    }
    BcdReal one{}, minusOne{};
    BcdFromSmallInt(1, one);
    BcdFromInt(-1, minusOne);
    EXPECT_EQ(one.exp, 0x1000);
    EXPECT_EQ(minusOne.exp, 0x6000);
}

// Every word, the non-decimal nibbles of damaged data included, reads as its
// four nibbles weighted 1000, 100, 10 and 1.
TEST_F(BcdRealTest, ExponentWordNumberWeighsEveryNibbleAsADigit) {
    for (unsigned w = 0; w <= 0xFFFF; ++w) {
        const int nibbles = static_cast<int>((w >> 12) * 1000 + ((w >> 8) & 15) * 100 +
                                             ((w >> 4) & 15) * 10 + (w & 15));
        ASSERT_EQ(BcdExpWordNumber(static_cast<std::uint16_t>(w)), nibbles) << std::hex << w;
    }
}

TEST_F(BcdRealTest, FromSmallIntAcceptsZeroToTen) {
    BcdReal r = PosInf();
    EXPECT_EQ(BcdFromSmallInt(0, r), 0);
    EXPECT_EQ(r, BcdReal{});

    EXPECT_EQ(BcdFromSmallInt(7, r), 0);
    EXPECT_EQ(r, Int(7));

    EXPECT_EQ(BcdFromSmallInt(10, r), 0);
    EXPECT_EQ(r.b[0], 0x01);
    EXPECT_EQ(r.exp, 0x1001);
    for (int i = 1; i < 10; ++i) EXPECT_EQ(r.b[i], 0) << i;

    for (int bad : {11, -1, 65536 + 11}) {
        EXPECT_EQ(BcdFromSmallInt(bad, r), kBcdErrDomain) << bad;
        EXPECT_EQ(Describe(r), "error 16") << bad;
    }
}

TEST_F(BcdRealTest, SpecialValuesClassify) {
    struct Case {
        BcdReal v;
        int cls;
    } cases[] = {{Int(3), kBcdClassFinite},
                 {BcdReal{}, kBcdClassFinite},
                 {PosInf(), kBcdClassPosInf},
                 {NegInf(), kBcdClassNegInf},
                 {test::Special(kBcdKindInfinity, 0x5001), kBcdClassNegInf},
                 {Undef(), kBcdClassUndefined},
                 {TrueValue(), kBcdClassTrue},
                 {FalseValue(), kBcdClassFalse},
                 {ErrorValue(17), kBcdClassError},
                 {test::Special(0x3), kBcdClassError}};
    for (const Case& c : cases) {
        EXPECT_EQ(BcdClassify(c.v), c.cls) << Describe(c.v);
        EXPECT_EQ(BcdClassifyRaw(c.v), c.cls) << Describe(c.v);
    }
    EXPECT_EQ(BcdGetErrorCode(ErrorValue(17)), 17);
    EXPECT_EQ(BcdGetErrorCode(test::Special(0x3)),
              0);  // an unknown kind is an error without a code
    EXPECT_EQ(BcdGetErrorCode(Int(17)), 0);
}

TEST_F(BcdRealTest, MakersWriteOnlyTheIdentifyingBytes) {
    BcdReal r = Real(false, "123456789012345", 3);
    BcdMakeError(28, r);
    EXPECT_EQ(r.b[0], 0xF0);
    EXPECT_EQ(r.exp & 0xFF, 28);
    EXPECT_EQ(r.b[1], 0x23);  // untouched

    r = Real(false, "123456789012345", 3);
    BcdMakeNegInf(r);
    EXPECT_EQ(Describe(r), "-inf");
    EXPECT_EQ(r.b[7], 0x45);
    BcdSetUndefined(r);
    EXPECT_EQ(r.b[0], 0x80);
    EXPECT_EQ(r.exp, kBcdExpNegInf);
    BcdMakeTrue(r);
    EXPECT_EQ(r.b[0], 0x90);
    BcdMakeFalse(r);
    EXPECT_EQ(r.b[0], 0xA0);
}

TEST_F(BcdRealTest, ConstantsAreStoredExactly) {
    BcdReal r{};
    BcdMakePi(r);
    EXPECT_EQ(Describe(r), "3.14159265358980E0");
    BcdMakeQuarterPi(r);
    EXPECT_EQ(Describe(r), "7.85398163397450E-1");
    BcdMakeConst2718(r);
    EXPECT_EQ(Describe(r), "2.71828182845905E0");
    BcdMakeHugeArgLimit(r);
    EXPECT_EQ(Describe(r), "5.00000000000000E999");
    BcdMake32767(r);
    EXPECT_EQ(r, Int(32767));
    BcdMakeTrigLimitRadians(r);
    EXPECT_EQ(Describe(r), "1.57079632679489E8");

    BcdWork w{};
    w.b[11] = 0xFF;
    BcdWorkMake200(w);
    EXPECT_EQ(w.b[0], 0x02);
    EXPECT_EQ(w.exp, 0x1002);
    for (int i = 1; i < 12; ++i) EXPECT_EQ(w.b[i], 0) << i;
    BcdWorkMakeRadiansPerGrad(w);
    EXPECT_EQ(Describe(w), "1.5707963267948966192313E-2");
}

// One row of a two-operand table: a op b, the code returned and a afterwards.
struct BinaryCase {
    const char* what;
    int (*op)(BcdReal&, const BcdReal&);
    BcdReal a, b;
    int code;
    std::string result;
};

void RunBinary(const BinaryCase& c) {
    BcdReal a = c.a;
    EXPECT_EQ(c.op(a, c.b), c.code) << c.what;
    EXPECT_EQ(Describe(a), c.result) << c.what;
}

TEST_F(BcdRealTest, ArithmeticOnSpecialValues) {
    const BinaryCase cases[] = {
        {"+inf + -inf", BcdAdd, PosInf(), NegInf(), 0, "Undefined"},
        {"+inf + +inf", BcdAdd, PosInf(), PosInf(), 0, "+inf"},
        {"5 + -inf", BcdAdd, Int(5), NegInf(), 0, "-inf"},
        {"-inf + 5", BcdAdd, NegInf(), Int(5), 0, "-inf"},
        {"TRUE + 1", BcdAdd, TrueValue(), Int(1), 0, "Undefined"},
        {"1 + Undefined", BcdAdd, Int(1), Undef(), 0, "Undefined"},
        {"+inf - +inf", BcdSub, PosInf(), PosInf(), 0, "Undefined"},
        {"+inf - -inf", BcdSub, PosInf(), NegInf(), 0, "+inf"},
        {"5 - +inf", BcdSub, Int(5), PosInf(), 0, "-inf"},
        {"5 - -inf", BcdSub, Int(5), NegInf(), 0, "+inf"},
        {"-inf - 5", BcdSub, NegInf(), Int(5), 0, "-inf"},
        {"0 x +inf", BcdMul, Int(0), PosInf(), 0, "Undefined"},
        {"+inf x 0", BcdMul, PosInf(), Int(0), 0, "Undefined"},
        {"-3 x +inf", BcdMul, Int(-3), PosInf(), 0, "-inf"},
        {"-3 x -inf", BcdMul, Int(-3), NegInf(), 0, "+inf"},
        {"-inf x -inf", BcdMul, NegInf(), NegInf(), 0, "+inf"},
        {"+inf x -inf", BcdMul, PosInf(), NegInf(), 0, "-inf"},
        {"-inf x 2", BcdMul, NegInf(), Int(2), 0, "-inf"},
        {"FALSE x 2", BcdMul, FalseValue(), Int(2), 0, "Undefined"},
        {"5 / -inf", BcdDiv, Int(5), NegInf(), 0, "0"},
        {"+inf / -2", BcdDiv, PosInf(), Int(-2), 0, "-inf"},
        {"-inf / -2", BcdDiv, NegInf(), Int(-2), 0, "+inf"},
        {"+inf / 0", BcdDiv, PosInf(), Int(0), 0, "Undefined"},
        {"+inf / -inf", BcdDiv, PosInf(), NegInf(), 0, "Undefined"},
        {"-inf / -inf", BcdDiv, NegInf(), NegInf(), 0, "Undefined"},
        {"3 + error 16", BcdAdd, Int(3), ErrorValue(16), 16, "error 16"},
        {"error 17 + error 16", BcdAdd, ErrorValue(17), ErrorValue(16), 17, "error 17"},
        {"error 17 x Undefined", BcdMul, ErrorValue(17), Undef(), 17, "error 17"},
        {"TRUE / error 32", BcdDiv, TrueValue(), ErrorValue(32), 32, "error 32"},
    };
    for (const BinaryCase& c : cases) RunBinary(c);

    // A zero result is all twelve bytes zero.
    BcdReal a = Int(5);
    BcdDiv(a, NegInf());
    EXPECT_EQ(a, BcdReal{});
}

TEST_F(BcdRealTest, ArithmeticOnFiniteValues) {
    const BinaryCase cases[] = {
        {"1.5 + 2.25", BcdAdd, Real(false, "15", 0), Real(false, "225", 0), 0,
         "3.75000000000000E0"},
        {"1 + -1", BcdAdd, Int(1), Int(-1), 0, "0"},
        {"2 - 3.5", BcdSub, Int(2), Real(false, "35", 0), 0, "-1.50000000000000E0"},
        {"-4 x 2.5", BcdMul, Int(-4), Real(false, "25", 0), 0, "-1.00000000000000E1"},
        {"1 / 3", BcdDiv, Int(1), Int(3), 0, "3.33333333333300E-1"},
        {"-2 / 3", BcdDiv, Int(-2), Int(3), 0, "-6.66666666666700E-1"},
        {"1 / 0", BcdDiv, Int(1), Int(0), 0, "Undefined"},
        {"9E300 x 1E10", BcdMul, Real(false, "9", 300), Real(false, "1", 10), 0, "+inf"},
        {"-2E400 + 1", BcdAdd, Real(true, "2", 400), Int(1), 0, "-inf"},
    };
    for (const BinaryCase& c : cases) RunBinary(c);

    BcdReal a = Int(6);
    BcdMul(a, a);  // the operands may be one value
    EXPECT_EQ(a, Int(36));
}

TEST_F(BcdRealTest, CompareAndEqualTestFollowTheTable) {
    struct Case {
        BcdReal a, b;
        int order, equal;
        std::string after;  // what a turns into; empty when unchanged
    } cases[] = {
        {Int(2), Int(3), kBcdLess, kBcdDifferent, ""},
        {Int(3), Int(2), kBcdGreater, kBcdDifferent, ""},
        {Int(-2), Int(-2), kBcdEqual, kBcdEqual, ""},
        {Int(5), PosInf(), kBcdLess, kBcdDifferent, ""},
        {Int(5), NegInf(), kBcdGreater, kBcdDifferent, ""},
        {PosInf(), Int(5), kBcdGreater, kBcdDifferent, ""},
        {NegInf(), Int(5), kBcdLess, kBcdDifferent, ""},
        {PosInf(), NegInf(), kBcdGreater, kBcdDifferent, ""},
        {NegInf(), PosInf(), kBcdLess, kBcdDifferent, ""},
        {PosInf(), PosInf(), kBcdNotComparable, kBcdNotComparable, "Undefined"},
        {NegInf(), NegInf(), kBcdNotComparable, kBcdNotComparable, "Undefined"},
        {TrueValue(), Int(5), kBcdNotComparable, kBcdNotComparable, "error 32"},
        {Int(5), FalseValue(), kBcdNotComparable, kBcdNotComparable, "error 32"},
        {TrueValue(), FalseValue(), kBcdNotComparable, kBcdNotComparable, "error 32"},
        {TrueValue(), Undef(), kBcdNotComparable, kBcdNotComparable, "Undefined"},
        {Undef(), TrueValue(), kBcdNotComparable, kBcdNotComparable, "Undefined"},
        {Int(1), Undef(), kBcdNotComparable, kBcdNotComparable, "Undefined"},
        {ErrorValue(16), Undef(), kBcdNotComparable, kBcdNotComparable, ""},
        {Int(1), ErrorValue(17), kBcdNotComparable, kBcdNotComparable, "error 17"},
    };
    for (const Case& c : cases) {
        BcdReal a = c.a;
        EXPECT_EQ(BcdCompare(a, c.b), c.order) << Describe(c.a) << " vs " << Describe(c.b);
        EXPECT_EQ(Describe(a), c.after.empty() ? Describe(c.a) : c.after)
            << Describe(c.a) << " vs " << Describe(c.b);
        a = c.a;
        EXPECT_EQ(BcdEqualTest(a, c.b), c.equal) << Describe(c.a) << " == " << Describe(c.b);
        EXPECT_EQ(Describe(a), c.after.empty() ? Describe(c.a) : c.after)
            << Describe(c.a) << " == " << Describe(c.b);
    }
}

TEST_F(BcdRealTest, SignFlagsAndZeroTest) {
    struct Case {
        BcdReal x;
        int sign, zero;
        std::string after;
    } cases[] = {
        {Int(0), kBcdSignZero, kBcdYes, ""},
        {Int(-7), kBcdSignNegative, kBcdNo, ""},
        {Real(false, "5", -3), kBcdSignPositive, kBcdNo, ""},
        {PosInf(), kBcdSignPositive, kBcdNo, ""},
        {NegInf(), kBcdSignNegative, kBcdNo, ""},
        {Undef(), kBcdNotComparable, kBcdNotComparable, ""},
        {ErrorValue(16), kBcdNotComparable, kBcdNotComparable, ""},
        {FalseValue(), kBcdNotComparable, kBcdNotComparable, "error 32"},
    };
    for (const Case& c : cases) {
        BcdReal x = c.x;
        EXPECT_EQ(BcdSignFlags(x), c.sign) << Describe(c.x);
        EXPECT_EQ(Describe(x), c.after.empty() ? Describe(c.x) : c.after);
        x = c.x;
        EXPECT_EQ(BcdIsZeroTest(x), c.zero) << Describe(c.x);
        EXPECT_EQ(Describe(x), c.after.empty() ? Describe(c.x) : c.after);
    }
}

TEST_F(BcdRealTest, OneOperandOperations) {
    struct Case {
        const char* what;
        int (*op)(BcdReal&);
        BcdReal x;
        int code;
        std::string result;
    } cases[] = {
        {"-(2.5)", BcdNegate, Real(false, "25", 0), 0, "-2.50000000000000E0"},
        {"-(-2.5)", BcdNegate, Real(true, "25", 0), 0, "2.50000000000000E0"},
        {"-(0)", BcdNegate, Int(0), 0, "0"},
        {"-(+inf)", BcdNegate, PosInf(), 0, "-inf"},
        {"-(-inf)", BcdNegate, NegInf(), 0, "+inf"},
        {"-(TRUE)", BcdNegate, TrueValue(), 0, "Undefined"},
        {"-(error 8)", BcdNegate, ErrorValue(8), 8, "error 8"},
        {"abs(-3E-5)", BcdAbs, Real(true, "3", -5), 0, "3.00000000000000E-5"},
        {"abs(-inf)", BcdAbs, NegInf(), 0, "+inf"},
        {"abs(Undefined)", BcdAbs, Undef(), 0, "Undefined"},
        {"sign(-0.5)", BcdSignInt, Real(true, "5", -1), 0, "-1.00000000000000E0"},
        {"sign(0)", BcdSignInt, Int(0), 0, "0"},
        {"sign(4E88)", BcdSignInt, Real(false, "4", 88), 0, "1.00000000000000E0"},
        {"sign(-inf)", BcdSignInt, NegInf(), 0, "-1.00000000000000E0"},
        {"sign(+inf)", BcdSignInt, PosInf(), 0, "1.00000000000000E0"},
        {"check(TRUE)", BcdCheck, TrueValue(), 0, "Undefined"},
        {"check(5)", BcdCheck, Int(5), 0, "5.00000000000000E0"},
        {"check(-inf)", BcdCheck, NegInf(), 0, "-inf"},
        {"check(error 16)", BcdCheck, ErrorValue(16), 16, "error 16"},
    };
    for (const Case& c : cases) {
        BcdReal x = c.x;
        EXPECT_EQ(c.op(x), c.code) << c.what;
        EXPECT_EQ(Describe(x), c.result) << c.what;
    }
}

TEST_F(BcdRealTest, GetExponentAndHasFraction) {
    EXPECT_EQ(BcdGetExponent(Int(0)), 0);
    EXPECT_EQ(BcdGetExponent(Real(true, "5", -2)), -2);
    EXPECT_EQ(BcdGetExponent(Real(false, "1", -300)), -300);
    EXPECT_EQ(BcdGetExponent(Real(true, "999", 999)), 999);
    EXPECT_EQ(BcdGetExponent(Int(123)), 2);
    EXPECT_EQ(BcdGetExponent(PosInf()), 5000);
    EXPECT_EQ(BcdGetExponent(TrueValue()), 5000);

    EXPECT_EQ(BcdHasFraction(Real(false, "25", 0)), 1);
    EXPECT_EQ(BcdHasFraction(Real(true, "25", -1)), 1);
    EXPECT_EQ(BcdHasFraction(Int(-3)), 0);
    EXPECT_EQ(BcdHasFraction(Real(false, "1", 20)), 0);
    EXPECT_EQ(BcdHasFraction(PosInf()), 0);
}

TEST_F(BcdRealTest, ScalePow10) {
    struct Case {
        BcdReal x;
        std::int16_t n;
        int code;
        std::string result;
    } cases[] = {
        {Int(5), 3, 0, "5.00000000000000E3"},
        {Int(5), 1999, 0, "+inf"},
        {Int(-5), 1999, 0, "-inf"},
        {Int(5), -1999, 0, "0"},
        {Int(0), 1999, 0, "0"},
        {Int(5), 400, kBcdErrDoubleRange, "error 28"},  // beyond the fallback's double range
        {PosInf(), 1, kBcdErrNotFinite, "error 8"},
        {NegInf(), -1, kBcdErrNotFinite, "error 8"},
        {FalseValue(), 1, 0, "Undefined"},
        {ErrorValue(17), 1, 17, "error 17"},
    };
    for (const Case& c : cases) {
        BcdReal x = c.x;
        EXPECT_EQ(BcdScalePow10(x, c.n), c.code) << Describe(c.x) << " x 10^" << c.n;
        EXPECT_EQ(Describe(x), c.result) << Describe(c.x) << " x 10^" << c.n;
    }
}

TEST_F(BcdRealTest, CheckedConversionToShort) {
    struct Case {
        BcdReal x;
        int code;
        std::int16_t value;  // written on success only
    } cases[] = {
        {Int(32767), 0, 32767},
        {Int(-32768), 0, -32768},
        {Real(true, "127", 1), 0, -12},
        {Real(false, "99", -1), 0, 0},
        {Real(false, "327675", 4), kBcdErrDomain, 0},
        {Real(true, "327685", 4), kBcdErrDomain, 0},
        {Real(false, "1", 20), kBcdErrDomain, 0},
        {PosInf(), kBcdErrNotFinite, 0},
        {TrueValue(), kBcdErrNotFinite, 0},
        {ErrorValue(17), 17, 0},
    };
    for (const Case& c : cases) {
        std::int16_t out = 1234;
        BcdReal x = c.x;
        EXPECT_EQ(BcdToShortChecked(x, out), c.code) << Describe(c.x);
        EXPECT_EQ(out, c.code == 0 ? c.value : 1234) << Describe(c.x);
        EXPECT_EQ(x, c.x) << "the value itself is not changed";
    }
}

TEST_F(BcdRealTest, CheckedConversionToInt) {
    struct Case {
        BcdReal x;
        int code;
        std::int32_t value;
    } cases[] = {
        {Int(2147483647), 0, 2147483647},       {Int(-2147483648LL), 0, -2147483647 - 1},
        {Real(true, "99999", 2), 0, -999},      {Real(false, "21474836475", 9), kBcdErrDomain, 0},
        {Int(-2147483649LL), kBcdErrDomain, 0}, {NegInf(), kBcdErrNotFinite, 0},
    };
    for (const Case& c : cases) {
        std::int32_t out = 1234;
        EXPECT_EQ(BcdToIntChecked(c.x, out), c.code) << Describe(c.x);
        EXPECT_EQ(out, c.code == 0 ? c.value : 1234) << Describe(c.x);
    }
}

TEST_F(BcdRealTest, IntegerConstructors) {
    struct Case {
        std::int32_t n;
        std::string result;
    } cases[] = {{0, "0"},
                 {-32768, "-3.27680000000000E4"},
                 {32767, "3.27670000000000E4"},
                 {-2147483647 - 1, "-2.14748364800000E9"},
                 {1000000, "1.00000000000000E6"}};
    for (const Case& c : cases) {
        BcdReal r = PosInf();
        BcdFromInt(c.n, r);
        EXPECT_EQ(Describe(r), c.result) << c.n;
        if (c.n >= -32768 && c.n <= 32767) {
            r = PosInf();
            BcdFromShort(static_cast<std::int16_t>(c.n), r);
            EXPECT_EQ(Describe(r), c.result) << c.n;
        }
    }
    BcdReal zero = Real(false, "5", 3);
    BcdFromInt(0, zero);
    EXPECT_EQ(zero, BcdReal{});
}

}  // namespace
}  // namespace tl
