// Roots, exponentials, logarithms, hyperbolic functions, powers, remainders
// and rounding: special values, domain errors and overflow, and the choice of
// back-end slot. Digits against an independent reference are in the table
// test.
#include <string>

#include <gtest/gtest.h>

#include "numbers/bcd_backend.h"
#include "numbers/bcd_elementary.h"
#include "numbers/bcd_fallback.h"
#include "numbers/bcd_real.h"
#include "numbers/bcd_rounding.h"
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

using Unary = int (*)(BcdReal&);

struct UnaryCase {
    const char* name;
    Unary fn;
    BcdReal in;
    BcdReal want;
    int code;
};

void CheckUnary(const UnaryCase& c) {
    BcdReal x = c.in;
    EXPECT_EQ(c.fn(x), c.code) << c.name << "(" << Describe(c.in) << ")";
    EXPECT_EQ(Describe(x), Describe(c.want)) << c.name << "(" << Describe(c.in) << ")";
}

const BcdReal kE17 = ErrorValue(17);
const BcdReal kE16 = ErrorValue(16);
const BcdReal kE8 = ErrorValue(8);

class BcdElementaryTest : public test::NumberTest {};

TEST_F(BcdElementaryTest, SpecialValuesAndDomainErrors) {
    const BcdReal half = Real(false, "5", -1);
    const UnaryCase cases[] = {
        {"sqrt", BcdSqrt, Int(-4), kE17, 17},
        {"sqrt", BcdSqrt, PosInf(), PosInf(), 0},
        {"sqrt", BcdSqrt, NegInf(), kE17, 17},
        {"sqrt", BcdSqrt, Int(0), Int(0), 0},
        {"sqrt", BcdSqrt, Int(81), Int(9), 0},
        {"exp", BcdExp, PosInf(), PosInf(), 0},
        {"exp", BcdExp, NegInf(), Int(0), 0},
        {"exp", BcdExp, Int(0), Int(1), 0},
        {"pow10", BcdPow10, NegInf(), Int(0), 0},
        {"pow10", BcdPow10, Int(3), Int(1000), 0},
        {"pow10m1", BcdPow10Minus1, NegInf(), Int(-1), 0},
        {"pow10m1", BcdPow10Minus1, PosInf(), PosInf(), 0},
        {"pow10m1", BcdPow10Minus1, Int(0), Int(0), 0},
        {"ln", BcdLn, Int(0), NegInf(), 0},
        {"ln", BcdLn, Int(-1), kE17, 17},
        {"ln", BcdLn, NegInf(), kE17, 17},
        {"ln", BcdLn, PosInf(), PosInf(), 0},
        {"ln", BcdLn, Int(1), Int(0), 0},
        {"log10", BcdLog10, Int(0), NegInf(), 0},
        {"log10", BcdLog10, Real(true, "1", -5), kE17, 17},
        {"log10", BcdLog10, Int(100), Int(2), 0},
        {"ln1p", BcdLn1p, Real(true, "15", 0), kE17, 17},
        {"ln1p", BcdLn1p, NegInf(), kE17, 17},
        {"ln1p", BcdLn1p, Int(0), Int(0), 0},
        {"log10p1", BcdLog10p1, Real(true, "10000001", 0), kE17, 17},
        {"log10p1", BcdLog10p1, Int(9), Int(1), 0},
        {"square", BcdSquare, NegInf(), PosInf(), 0},
        {"square", BcdSquare, Int(-12), Int(144), 0},
        {"reciprocal", BcdReciprocal, PosInf(), Int(0), 0},
        {"reciprocal", BcdReciprocal, NegInf(), Int(0), 0},
        {"reciprocal", BcdReciprocal, Int(-4), Real(true, "25", -1), 0},
        {"sinh", BcdSinh, NegInf(), NegInf(), 0},
        {"sinh", BcdSinh, Int(0), Int(0), 0},
        {"cosh", BcdCosh, NegInf(), PosInf(), 0},
        {"cosh", BcdCosh, Int(0), Int(1), 0},
        {"tanh", BcdTanh, NegInf(), Int(-1), 0},
        {"tanh", BcdTanh, PosInf(), Int(1), 0},
        {"asinh", BcdAsinh, Real(false, "5", 999), kE16, 16},
        {"asinh", BcdAsinh, Real(true, "5", 999), kE16, 16},
        {"asinh", BcdAsinh, NegInf(), NegInf(), 0},
        {"acosh", BcdAcosh, half, kE17, 17},
        {"acosh", BcdAcosh, Real(false, "5", 999), kE16, 16},
        {"acosh", BcdAcosh, NegInf(), kE17, 17},
        {"acosh", BcdAcosh, PosInf(), PosInf(), 0},
        {"acosh", BcdAcosh, Int(1), Int(0), 0},
        {"atanh", BcdAtanh, Int(-1), NegInf(), 0},
        {"atanh", BcdAtanh, Int(1), PosInf(), 0},
        {"atanh", BcdAtanh, Real(false, "15", 0), kE17, 17},
        {"atanh", BcdAtanh, PosInf(), kE17, 17},
    };
    for (const UnaryCase& c : cases) CheckUnary(c);
}

TEST_F(BcdElementaryTest, ErrorsPassAndNonNumbersBecomeUndefined) {
    const Unary all[] = {BcdSqrt,  BcdExp,     BcdPow10,    BcdPow10Minus1, BcdLn,
                         BcdLog10, BcdLn1p,    BcdLog10p1,  BcdSquare,      BcdReciprocal,
                         BcdSinh,  BcdCosh,    BcdTanh,     BcdAsinh,       BcdAcosh,
                         BcdAtanh, BcdIntPart, BcdFracPart, BcdIntFloor,    BcdRoundInt};
    for (Unary fn : all) {
        for (BcdReal in : {Undef(), TrueValue(), FalseValue()}) {
            BcdReal x = in;
            EXPECT_EQ(fn(x), 0);
            EXPECT_EQ(Describe(x), "Undefined");
        }
        BcdReal e = ErrorValue(18);
        EXPECT_EQ(fn(e), 18);
        EXPECT_EQ(Describe(e), "error 18");
    }
}

// Results beyond the decimal range never come back as finite numbers.
TEST_F(BcdElementaryTest, OverflowGivesInfinityAndUnderflowZero) {
    const BcdReal big = Int(2400);
    const UnaryCase cases[] = {
        {"exp", BcdExp, big, PosInf(), 0},
        {"exp", BcdExp, Int(-2400), Int(0), 0},
        {"pow10", BcdPow10, Int(1200), PosInf(), 0},
        {"pow10", BcdPow10, Int(-1200), Int(0), 0},
        {"sinh", BcdSinh, big, PosInf(), 0},
        {"sinh", BcdSinh, Int(-2400), NegInf(), 0},
        {"cosh", BcdCosh, Int(-2400), PosInf(), 0},
        {"square", BcdSquare, Real(false, "3", 600), PosInf(), 0},
    };
    for (int backend : {kBcdBackendFallback, kBcdBackendHandheld}) {
        BcdSetBackend(backend);
        for (const UnaryCase& c : cases) CheckUnary(c);
        BcdReal a = Int(10);
        EXPECT_EQ(BcdPower(a, Int(1200)), 0);
        EXPECT_EQ(Describe(a), "+inf");
        a = Int(10);
        EXPECT_EQ(BcdPower(a, Int(-1200)), 0);
        EXPECT_EQ(Describe(a), "0");
    }
}

// A spy table: the fallback with the hyperbolic and ln(1+x) entries counted.
struct SlotCalls {
    int general = 0, small = 0, lnOnePlus = 0;
    std::string lnOnePlusArg;
} g_calls;

void CountGeneral(BcdWork* w) {
    ++g_calls.general;
    BcdFallbackSinh(w);
}
void CountSmall(BcdWork* w) {
    ++g_calls.small;
    BcdFallbackSinhSmall(w);
}
void CountLnOnePlus(BcdWork* w) {
    ++g_calls.lnOnePlus;
    g_calls.lnOnePlusArg = test::Describe(*w);
    BcdFallbackLnOnePlus(w);
}

TEST_F(BcdElementaryTest, SmallArgumentsUseTheirOwnSlotsUpToTheBound) {
    BcdOps spy = BcdFallbackOps;
    spy.sinh = spy.tanh = spy.asinh = spy.atanh = CountGeneral;
    spy.sinhSmall = spy.tanhSmall = spy.asinhSmall = spy.atanhSmall = CountSmall;
    BcdInstallOps(&spy);
    struct Case {
        BcdReal x;
        bool small;
    } cases[] = {{Real(false, "1", -8), true}, {Real(false, "1", -7), true},
                 {Real(true, "1", -7), true},  {Real(false, "100000000000001", -7), false},
                 {Real(true, "2", -7), false}, {Int(0), true}};
    for (Unary fn : {BcdSinh, BcdTanh, BcdAsinh, BcdAtanh}) {
        for (const Case& c : cases) {
            g_calls = {};
            BcdReal x = c.x;
            fn(x);
            EXPECT_EQ(g_calls.small, c.small ? 1 : 0) << Describe(c.x);
            EXPECT_EQ(g_calls.general, c.small ? 0 : 1) << Describe(c.x);
        }
    }
}

TEST_F(BcdElementaryTest, LnOnePlusHandsMinusOneToTheBackEnd) {
    BcdOps spy = BcdFallbackOps;
    spy.lnOnePlus = CountLnOnePlus;
    BcdInstallOps(&spy);
    g_calls = {};
    BcdReal x = Int(-1);
    EXPECT_EQ(BcdLn1p(x), 0);
    EXPECT_EQ(g_calls.lnOnePlus, 1);
    EXPECT_EQ(g_calls.lnOnePlusArg, Describe(test::Work(true, "1", 0)));
    EXPECT_EQ(Describe(x), "-inf");
}

// --- power ---------------------------------------------------------------

TEST_F(BcdElementaryTest, PowerTable) {
    BcdReal third = Int(1);
    BcdDiv(third, Int(3));
    const BcdReal half = Real(false, "5", -1), minusHalf = Real(true, "5", -1);
    struct Case {
        BcdReal a, b, want;
        int code;
    } cases[] = {
        {Int(0), Int(0), Undef(), 0},
        {Int(0), Int(-1), Undef(), 0},
        {Int(0), Int(2), Int(0), 0},
        {Int(7), Int(0), Int(1), 0},
        {Int(-8), third, kE16, 16},
        {Int(-2), Int(3), Int(-8), 0},
        {Int(2), Int(10), Int(1024), 0},
        {Int(4), half, Int(2), 0},
        // finite to an infinity
        {Int(2), NegInf(), Int(0), 0},
        {half, NegInf(), PosInf(), 0},
        {Int(1), NegInf(), Int(1), 0},
        {minusHalf, NegInf(), Undef(), 0},
        {Int(-1), NegInf(), Undef(), 0},
        {Int(0), NegInf(), Undef(), 0},
        {Int(-2), NegInf(), Int(0), 0},
        {Int(2), PosInf(), PosInf(), 0},
        {Int(1), PosInf(), Int(1), 0},
        {minusHalf, PosInf(), Int(0), 0},
        {Int(-1), PosInf(), Undef(), 0},
        // an infinite base
        {PosInf(), Int(0), Int(1), 0},
        {PosInf(), half, PosInf(), 0},
        {PosInf(), Int(-2), Int(0), 0},
        {PosInf(), PosInf(), PosInf(), 0},
        {PosInf(), NegInf(), Int(0), 0},
        {NegInf(), Int(3), NegInf(), 0},
        {NegInf(), Int(2), PosInf(), 0},
        {NegInf(), half, kE16, 16},
        {NegInf(), Int(-3), Int(0), 0},
        {NegInf(), Int(0), Int(1), 0},
        {NegInf(), PosInf(), Undef(), 0},
        {NegInf(), NegInf(), Int(0), 0},
        // errors and non-numbers
        {Int(2), Undef(), Undef(), 0},
        {TrueValue(), Int(2), Undef(), 0},
        {Int(2), ErrorValue(31), ErrorValue(31), 31},
        {ErrorValue(8), Int(2), ErrorValue(8), 8},
    };
    for (const Case& c : cases) {
        BcdReal a = c.a;
        EXPECT_EQ(BcdPower(a, c.b), c.code) << Describe(c.a) << " ^ " << Describe(c.b);
        EXPECT_EQ(Describe(a), Describe(c.want)) << Describe(c.a) << " ^ " << Describe(c.b);
    }
}

// --- remainder -----------------------------------------------------------

TEST_F(BcdElementaryTest, RemainderTakesTheSignOfTheDividend) {
    BcdReal tenTo23 = Int(1);
    BcdScalePow10(tenTo23, 23);
    struct Case {
        BcdReal a, b, want;
        int code;
    } cases[] = {
        {Int(7), Int(-2), Int(1), 0},
        {Int(-7), Int(2), Int(-1), 0},
        {Int(-7), Int(-2), Int(-1), 0},
        {Int(123456789), Int(1000), Int(789), 0},
        {Int(12), Int(4), Int(0), 0},
        {Int(0), Int(5), Int(0), 0},
        {Real(false, "75", 0), Int(2), kE16, 16},
        {Int(7), Real(false, "25", 0), kE16, 16},
        {Int(7), Int(0), Undef(), 0},
        {tenTo23, Int(3), kE16, 16},
        {Int(3), tenTo23, kE16, 16},
        {Int(999999999999), Int(1000), Int(999), 0},
        {PosInf(), Int(3), Undef(), 0},
        {Int(3), NegInf(), Undef(), 0},
        {Int(3), ErrorValue(17), kE17, 17},
    };
    for (const Case& c : cases) {
        BcdReal a = c.a;
        EXPECT_EQ(BcdRemainder(a, c.b), c.code) << Describe(c.a) << " rem " << Describe(c.b);
        EXPECT_EQ(Describe(a), Describe(c.want)) << Describe(c.a) << " rem " << Describe(c.b);
    }
}

// --- rounding ------------------------------------------------------------

TEST_F(BcdElementaryTest, RoundingFamily) {
    const UnaryCase cases[] = {
        {"intpart", BcdIntPart, Real(true, "275", 0), Int(-2), 0},
        {"intpart", BcdIntPart, PosInf(), Undef(), 0},
        {"fracpart", BcdFracPart, Real(true, "275", 0), Real(true, "75", -1), 0},
        {"fracpart", BcdFracPart, NegInf(), Undef(), 0},
        {"floor", BcdIntFloor, Real(true, "25", 0), Int(-3), 0},
        {"floor", BcdIntFloor, Real(false, "25", 0), Int(2), 0},
        {"floor", BcdIntFloor, Int(-4), Int(-4), 0},
        {"roundint", BcdRoundInt, Real(true, "25", 0), Int(-3), 0},
        {"roundint", BcdRoundInt, Real(true, "24", 0), Int(-2), 0},
        {"roundint", BcdRoundInt, Int(0), Int(0), 0},
        {"roundint", BcdRoundInt, PosInf(), kE8, 8},
    };
    for (const UnaryCase& c : cases) CheckUnary(c);

    struct DigitsCase {
        int (*fn)(BcdReal&, std::uint16_t);
        BcdReal in;
        int n;
        BcdReal want;
        int code;
    } digits[] = {
        {BcdRoundSignificant, Real(false, "123456", 2), 4, Int(123), 0},
        {BcdRoundSignificant, Real(false, "1235", 2), 4, Int(124), 0},
        {BcdRoundSignificant, Real(true, "1235", 2), 4, Int(-124), 0},
        {BcdRoundSignificant, Int(5), 16, kE16, 16},
        {BcdRoundSignificant, Int(5), 0, kE16, 16},
        {BcdRoundSignificant, Int(0), 16, Int(0), 0},
        {BcdRoundSignificant, Int(0), 0, Int(0), 0},
        {BcdRoundSignificant, NegInf(), 4, kE8, 8},
        {BcdRoundSignificant, NegInf(), 16, kE8, 8},
        {BcdRoundUpDigits, Real(false, "12111", 0), 3, Real(false, "13", 0), 0},
        {BcdRoundUpDigits, Real(false, "12011", 0), 3, Real(false, "12", 0), 0},
        {BcdRoundUpDigits, Real(true, "12111", 0), 3, Real(true, "13", 0), 0},
        {BcdRoundUpDigits, Int(7), 16, kE16, 16},
        {BcdRoundUpDigits, PosInf(), 3, kE8, 8},
        {BcdRoundUpDigits, Int(0), 0, Int(0), 0},
    };
    for (const DigitsCase& c : digits) {
        BcdReal x = c.in;
        EXPECT_EQ(c.fn(x, static_cast<std::uint16_t>(c.n)), c.code)
            << Describe(c.in) << " n=" << c.n;
        EXPECT_EQ(Describe(x), Describe(c.want)) << Describe(c.in) << " n=" << c.n;
    }
}

}  // namespace
}  // namespace tl
