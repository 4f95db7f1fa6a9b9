// Complex numbers: the four operations, modulus, argument, square root,
// exponential and logarithm with the real-mode and complex-format rules, and
// the tests. Errors must always reach the real part.
#include <string>

#include <gtest/gtest.h>

#include "numbers/bcd_backend.h"
#include "numbers/bcd_complex.h"
#include "numbers/bcd_complex_mode.h"
#include "numbers/bcd_constants.h"
#include "numbers/bcd_elementary.h"
#include "numbers/bcd_real.h"
#include "numbers/bcd_types.h"
#include "support/bcd_build.h"
#include "support/number_fixture.h"

namespace tl {
namespace {

using test::Describe;
using test::ErrorValue;
using test::Int;
using test::NegInf;
using test::PosInf;
using test::Real;
using test::TrueValue;
using test::Undef;

BcdComplex C(BcdReal re, BcdReal im) {
    return BcdComplex{re, im};
}
BcdComplex C(long long re, long long im) {
    return BcdComplex{Int(re), Int(im)};
}
std::string Show(const BcdComplex& z) {
    return Describe(z.re) + " " + Describe(z.im);
}

class BcdComplexTest : public test::NumberTest {};

using Binary = int (*)(BcdComplex&, const BcdComplex&);

struct BinaryCase {
    const char* op;
    Binary fn;
    BcdComplex z, w;
    BcdComplex want;
    int code;
};

void Check(const BinaryCase& c) {
    BcdComplex z = c.z;
    EXPECT_EQ(c.fn(z, c.w), c.code) << Show(c.z) << " " << c.op << " " << Show(c.w);
    EXPECT_EQ(Describe(z.re), Describe(c.want.re)) << Show(c.z) << " " << c.op << " " << Show(c.w);
    if (c.code == 0) {
        EXPECT_EQ(Describe(z.im), Describe(c.want.im))
            << Show(c.z) << " " << c.op << " " << Show(c.w);
    }
}

const BcdReal kE16 = ErrorValue(16);

TEST_F(BcdComplexTest, FourOperations) {
    const BcdReal half = Real(false, "5", -1);
    const BinaryCase cases[] = {
        {"+", BcdComplexAdd, C(1, 2), C(3, 4), C(4, 6), 0},
        {"-", BcdComplexSub, C(1, 2), C(3, 4), C(-2, -2), 0},
        {"+", BcdComplexAdd, C(1, 2), C(Int(3), kE16), C(kE16, kE16), 16},
        {"-", BcdComplexSub, C(ErrorValue(17), Int(2)), C(3, 4), C(ErrorValue(17), Int(2)), 17},
        {"*", BcdComplexMul, C(1, 2), C(3, 4), C(-5, 10), 0},
        {"*", BcdComplexMul, C(2, 0), C(3, 0), C(6, 0), 0},
        {"*", BcdComplexMul, C(0, 1), C(0, 1), C(-1, 0), 0},
        {"*", BcdComplexMul, C(Int(1), kE16), C(3, 4), C(kE16, kE16), 16},
        {"*", BcdComplexMul, C(1, 2), C(ErrorValue(8), Int(1)), C(ErrorValue(8), Int(0)), 8},
        {"*", BcdComplexMul, C(PosInf(), Int(1)), C(2, 1), C(PosInf(), PosInf()), 0},
        {"/", BcdComplexDiv, C(1, 2), C(3, 4), C(Real(false, "44", -1), Real(false, "8", -2)), 0},
        {"/", BcdComplexDiv, C(1, 2), C(0, 2), C(Int(1), Real(true, "5", -1)), 0},
        {"/", BcdComplexDiv, C(4, 2), C(2, 0), C(2, 1), 0},
        {"/", BcdComplexDiv, C(6, 0), C(4, 0), C(Real(false, "15", 0), Int(0)), 0},
        {"/", BcdComplexDiv, C(1, 1), C(1, -1), C(0, 1), 0},
        {"/", BcdComplexDiv, C(5, 0), C(0, 0), C(Undef(), Int(0)), 0},
        {"/", BcdComplexDiv, C(PosInf(), Int(1)), C(1, 1), C(ErrorValue(8), Int(0)), 8},
        {"/", BcdComplexDiv, C(1, 1), C(Int(1), NegInf()), C(ErrorValue(8), Int(0)), 8},
        {"/", BcdComplexDiv, C(1, 1), C(Int(1), Undef()), C(Undef(), Int(0)), 0},
        {"/", BcdComplexDiv, C(1, 1), C(Int(1), ErrorValue(31)), C(ErrorValue(31), Int(0)), 31},
        {"/", BcdComplexDiv, C(Int(1), ErrorValue(17)), C(1, 1), C(ErrorValue(17), Int(0)), 17},
        {"/", BcdComplexDiv, C(Int(3), half), C(Int(0), half), C(Int(1), Int(-6)), 0},
    };
    for (const BinaryCase& c : cases) Check(c);
}

// Parts far apart in size: the scaled division keeps both parts of the
// quotient where the plain formula would square its way out of range.
TEST_F(BcdComplexTest, DivisionScalesPartsOfVeryDifferentSize) {
    BcdComplex z = C(Real(false, "2", 150), Real(false, "4", 150));
    BcdComplex w = C(Real(false, "1", 200), Real(false, "1", 200));
    EXPECT_EQ(BcdComplexDiv(z, w), 0);
    EXPECT_EQ(Show(z), Describe(Real(false, "3", -50)) + " " + Describe(Real(false, "1", -50)));

    z = C(Real(false, "1", -200), Real(false, "1", -200));
    w = C(Real(false, "1", -150), Real(true, "1", -150));
    EXPECT_EQ(BcdComplexDiv(z, w), 0);
    EXPECT_EQ(Show(z), "0 " + Describe(Real(false, "1", -50)));
}

TEST_F(BcdComplexTest, CommonOpeningMovesErrorsIntoTheRealPart) {
    using Unary = int (*)(BcdComplex&);
    Unary negate = BcdComplexNegate, square = BcdComplexSquare;
    Unary exp = [](BcdComplex& z) { return BcdComplexExp(z, 1); };
    Unary ln = [](BcdComplex& z) { return BcdComplexLn(z, 1, 0); };
    for (Unary fn : {negate, square, exp, ln}) {
        BcdComplex z = C(Int(1), ErrorValue(17));
        EXPECT_EQ(fn(z), 17);
        EXPECT_EQ(Show(z), "error 17 0");
        z = C(ErrorValue(8), Int(3));
        EXPECT_EQ(fn(z), 8);
        EXPECT_EQ(Show(z), "error 8 0");
        z = C(Int(1), TrueValue());
        EXPECT_EQ(fn(z), 0);
        EXPECT_EQ(Show(z), "Undefined 0");
    }
    BcdComplex z = C(1, -2);
    EXPECT_EQ(BcdComplexNegate(z), 0);
    EXPECT_EQ(Show(z), Show(C(-1, 2)));
    z = C(1, 2);
    EXPECT_EQ(BcdComplexSquare(z), 0);
    EXPECT_EQ(Show(z), Show(C(-3, 4)));
    z = C(-3, 0);
    EXPECT_EQ(BcdComplexSquare(z), 0);
    EXPECT_EQ(Show(z), Show(C(9, 0)));
}

TEST_F(BcdComplexTest, ModulusAndArgument) {
    struct Case {
        BcdComplex z;
        std::string want;
        int code;
    } cases[] = {
        {C(3, 4), Describe(Int(5)), 0},
        {C(0, -7), Describe(Int(7)), 0},
        {C(-6, 0), Describe(Int(6)), 0},
        {C(PosInf(), Int(1)), "+inf", 0},
        {C(Int(1), NegInf()), "+inf", 0},
        {C(Int(1), Undef()), "Undefined", 0},
        {C(Int(1), ErrorValue(18)), "error 18", 18},
        {C(Real(true, "3", 200), Real(false, "4", 200)), Describe(Real(false, "5", 200)), 0},
        {C(Real(false, "3", -200), Real(false, "4", -200)), Describe(Real(false, "5", -200)), 0},
    };
    for (const Case& c : cases) {
        BcdComplex z = c.z;
        EXPECT_EQ(BcdComplexAbs(z), c.code) << Show(c.z);
        EXPECT_EQ(Describe(z.re), c.want) << Show(c.z);
        if (c.code == 0) {
            EXPECT_EQ(Describe(z.im), "0") << Show(c.z);
        }
    }
    BcdComplex z = C(-1, 0);
    EXPECT_EQ(BcdComplexArg(z, kBcdDegrees), 0);
    EXPECT_EQ(Show(z), Show(C(180, 0)));
    z = C(0, -2);
    EXPECT_EQ(BcdComplexArg(z, kBcdGrads), 0);
    EXPECT_EQ(Show(z), Show(C(-100, 0)));
    z = C(0, 0);
    EXPECT_EQ(BcdComplexArg(z, kBcdDegrees), 0);
    EXPECT_EQ(Show(z), "Undefined 0");
}

TEST_F(BcdComplexTest, SquareRoot) {
    struct Case {
        BcdComplex z;
        int realMode;
        BcdComplex want;
        int code;
    } cases[] = {
        {C(-4, 0), 0, C(0, 2), 0},
        {C(9, 0), 0, C(3, 0), 0},
        {C(0, 2), 0, C(1, 1), 0},
        {C(0, -2), 0, C(1, -1), 0},
        {C(-3, 4), 0, C(1, 2), 0},
        {C(-3, -4), 0, C(1, -2), 0},
        {C(3, -4), 0, C(2, -1), 0},
        {C(Real(false, "3", 200), Real(false, "4", 200)), 0,
         C(Real(false, "2", 100), Real(false, "1", 100)), 0},
        {C(Real(true, "3", -200), Real(false, "4", -200)), 0,
         C(Real(false, "1", -100), Real(false, "2", -100)), 0},
        {C(PosInf(), Int(1)), 0, C(ErrorValue(8), Int(0)), 8},
        {C(Int(1), Undef()), 0, C(Undef(), Int(0)), 0},
        {C(Int(1), ErrorValue(31)), 0, C(ErrorValue(31), Int(0)), 31},
        // real mode: only real roots
        {C(-4, 0), 1, C(ErrorValue(17), Int(0)), 17},
        {C(1, 1), 1, C(ErrorValue(17), Int(1)), 17},
        {C(16, 0), 1, C(4, 0), 0},
        {C(Int(4), ErrorValue(16)), 1, C(kE16, Int(0)), 16},
    };
    for (const Case& c : cases) {
        BcdComplex z = c.z;
        EXPECT_EQ(BcdComplexSqrt(z, c.realMode), c.code)
            << Show(c.z) << " real mode " << c.realMode;
        EXPECT_EQ(Describe(z.re), Describe(c.want.re)) << Show(c.z) << " real mode " << c.realMode;
        if (c.code == 0) {
            EXPECT_EQ(Describe(z.im), Describe(c.want.im)) << Show(c.z);
        }
    }
}

TEST_F(BcdComplexTest, ExponentialOfAnImaginaryHalfTurn) {
    BcdReal pi{};
    BcdMakePi(pi);
    BcdComplex z = C(Int(0), pi);
    EXPECT_EQ(BcdComplexExp(z, 1), 0);
    EXPECT_EQ(Describe(z.re), Describe(Int(-1)));
    BcdReal im = z.im;
    BcdAbs(im);
    EXPECT_EQ(BcdCompare(im, Real(false, "1", -13)), kBcdLess) << Describe(z.im);

    z = C(Int(0), pi);
    EXPECT_EQ(BcdComplexExp(z, 0), 16);
    EXPECT_EQ(Describe(z.re), "error 16");

    z = C(Int(0), Real(false, "2", 9));  // cos of b is out of range
    EXPECT_EQ(BcdComplexExp(z, 1), 16);
    EXPECT_EQ(Describe(z.re), "error 16");

    z = C(2, 0);  // a real value needs no complex results
    EXPECT_EQ(BcdComplexExp(z, 0), 0);
    BcdReal e = Int(2);
    BcdExp(e);
    EXPECT_EQ(Show(z), Describe(e) + " 0");
}

TEST_F(BcdComplexTest, LogarithmFollowsTheModes) {
    BcdComplex z = C(-1, 0);
    EXPECT_EQ(BcdComplexLn(z, 1, 0), 0);
    EXPECT_EQ(Show(z), "0 3.14159265358980E0");

    z = C(-1, 0);
    EXPECT_EQ(BcdComplexLn(z, 1, 1), 17);
    EXPECT_EQ(Describe(z.re), "error 17");

    z = C(-1, 0);
    EXPECT_EQ(BcdComplexLn(z, 0, 0), 16);
    EXPECT_EQ(Describe(z.re), "error 16");

    z = C(1, 1);
    EXPECT_EQ(BcdComplexLn(z, 0, 1), 16);
    EXPECT_EQ(Describe(z.re), "error 16");

    z = C(0, 0);
    EXPECT_EQ(BcdComplexLn(z, 0, 1), 0);
    EXPECT_EQ(Describe(z.re), "-inf");

    // ln(3 + 4i) = ln 5 + i atan(4/3)
    z = C(3, 4);
    EXPECT_EQ(BcdComplexLn(z, 1, 0), 0);
    BcdReal reErr = z.re, imErr = z.im;
    BcdSub(reErr, Real(false, "160943791243410", 0));
    BcdSub(imErr, Real(false, "927295218001612", -1));
    BcdAbs(reErr);
    BcdAbs(imErr);
    EXPECT_EQ(BcdCompare(reErr, Real(false, "1", -11)), kBcdLess) << Show(z);
    EXPECT_EQ(BcdCompare(imErr, Real(false, "1", -11)), kBcdLess) << Show(z);

    z = C(PosInf(), PosInf());
    EXPECT_EQ(BcdComplexLn(z, 1, 0), 0);
    EXPECT_EQ(Describe(z.re), "Undefined");
}

// The complex format comes from a hook until the setup flags provide it;
// without one the start-up format, real, applies.
int g_format = kBcdComplexFormatComplex;
int FormatFromTest() {
    return g_format;
}

TEST_F(BcdComplexTest, FormatHookDecidesWhatTheOperationsMayReturn) {
    BcdComplex z = C(1, 1);
    EXPECT_EQ(BcdComplexSqrt(z), 17);
    z = C(-1, 0);
    EXPECT_EQ(BcdComplexLn(z), 17);

    BcdSetComplexFormatHook(FormatFromTest);
    g_format = kBcdComplexFormatComplex;
    z = C(-4, 0);
    EXPECT_EQ(BcdComplexSqrt(z), 0);
    EXPECT_EQ(Show(z), Show(C(0, 2)));
    z = C(-1, 0);
    EXPECT_EQ(BcdComplexLn(z), 0);
    EXPECT_EQ(Describe(z.im), "3.14159265358980E0");
    z = C(0, 0);
    EXPECT_EQ(BcdComplexExp(z), 0);
    EXPECT_EQ(Describe(z.re), Describe(Int(1)));

    g_format = kBcdComplexFormatReal;
    z = C(1, 1);
    EXPECT_EQ(BcdComplexExp(z), 16);

    BcdResetComplexMode();
    EXPECT_EQ(BcdComplexFormat(), kBcdComplexFormatReal);
    EXPECT_EQ(BcdComplexRealModeFlag(), 1);
    EXPECT_EQ(BcdComplexAllowedFlag(), 0);
}

TEST_F(BcdComplexTest, Tests) {
    EXPECT_EQ(BcdComplexIsReal(C(3, 0)), 1);
    EXPECT_EQ(BcdComplexIsReal(C(3, 1)), 2);
    EXPECT_EQ(BcdComplexIsReal(C(Int(3), PosInf())), 2);
    EXPECT_EQ(BcdComplexIsReal(C(ErrorValue(8), Int(0))), 240);
    EXPECT_EQ(BcdComplexIsReal(C(Int(0), ErrorValue(8))), 240);

    BcdComplex z = C(0, 0);
    EXPECT_EQ(BcdComplexIsZero(z), 1);
    z = C(0, 2);
    EXPECT_EQ(BcdComplexIsZero(z), 6);
    z = C(Int(0), TrueValue());
    EXPECT_EQ(BcdComplexIsZero(z), 32);
    EXPECT_EQ(Describe(z.re), "error 32");
    z = C(Int(0), Undef());
    EXPECT_EQ(BcdComplexIsZero(z), 0);
    EXPECT_EQ(Describe(z.re), "Undefined");

    z = C(3, 4);
    EXPECT_EQ(BcdComplexCompareAbs(z, C(0, -5)), 1);
    EXPECT_EQ(BcdComplexCompareAbs(z, C(6, 0)), 2);
    EXPECT_EQ(BcdComplexCompareAbs(z, C(1, 1)), 4);
    EXPECT_EQ(Show(z), Show(C(3, 4)));
    EXPECT_EQ(BcdComplexCompareAbs(z, C(Int(1), Undef())), 240);
    EXPECT_EQ(Describe(z.re), "Undefined");
    z = C(PosInf(), Int(0));
    EXPECT_EQ(BcdComplexCompareAbs(z, C(Int(0), NegInf())), 240);
}

}  // namespace
}  // namespace tl
