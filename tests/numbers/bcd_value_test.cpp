// The by-value interface: operands left unchanged, the members with rules of
// their own (thresholds, special values, display rounding, saturation, texts)
// and the operators. The arithmetic underneath is the engine's, tested with it.
#include <cstring>
#include <string>

#include <gtest/gtest.h>

#include "base/base_state.h"
#include "base/data_in_stream.h"
#include "base/data_out_stream.h"
#include "numbers/bcd_backend.h"
#include "numbers/bcd_chars.h"
#include "numbers/bcd_elementary.h"
#include "numbers/bcd_real.h"
#include "numbers/bcd_reciprocal_safe.h"
#include "numbers/bcd_registration.h"
#include "numbers/bcd_text_hooks.h"
#include "numbers/bcd_value.h"
#include "numbers/bcd_value_hooks.h"
#include "support/bcd_build.h"
#include "support/number_fixture.h"
#include "support/stream_test_support.h"

namespace tl {
namespace {

using test::Describe;
using test::ErrorValue;
using test::FalseValue;
using test::NegInf;
using test::ParseReal;
using test::PosInf;
using test::TrueValue;
using test::Undef;

BcdValue V(const std::string& s) {
    return BcdValue(ParseReal(s));
}
BcdValue V(const BcdReal& r) {
    return BcdValue(r);
}
std::string D(const BcdValue& v) {
    return Describe(v.Real());
}
std::string Text(const MbString& s) {
    return s.Text();
}

// pi and half pi as the interface keeps them, byte for byte.
constexpr BcdReal kPi{{0x03, 0x14, 0x15, 0x92, 0x65, 0x35, 0x89, 0x79}, 0x1000};
constexpr BcdReal kHalfPi{{0x01, 0x57, 0x07, 0x96, 0x32, 0x67, 0x94, 0x89, 0x66, 0x19}, 0x1000};

class BcdValueTest : public test::NumberTest {
protected:
    void SetUp() override {
        test::NumberTest::SetUp();
        BaseResetState();
        BcdRegisterServices();
    }
    void TearDown() override {
        BaseResetState();
        test::NumberTest::TearDown();
    }
};

TEST_F(BcdValueTest, UndefinedIsNeverEqualAndAlwaysNotEqualButNotDifferent) {
    const BcdValue u = V(Undef()), one = V("1E0");
    EXPECT_TRUE(BcdIsNotEqual(u, one));
    EXPECT_TRUE(u != one);
    EXPECT_FALSE(BcdValNotEqual(u, one));
    EXPECT_FALSE(BcdValNotEqual2(u, one));
    EXPECT_FALSE(BcdIsEqual(u, one));
    EXPECT_FALSE(BcdValEqual2(u, one));
    EXPECT_FALSE(BcdIsLess(u, one) || BcdIsGreaterEqual(u, one));
    EXPECT_TRUE(BcdIntNotEqual(1, u));
    EXPECT_FALSE(BcdValNotEqualInt(V("2E0"), 2));
}

TEST_F(BcdValueTest, ComparisonsLeaveTheCallersOperandsAlone) {
    // The engine's comparison overwrites its first operand with Undefined or
    // an error when the pair does not compare; the copy takes that.
    BcdValue five = V("5E0");
    const BcdValue u = V(Undef()), t = V(TrueValue());
    EXPECT_FALSE(five < u);
    EXPECT_FALSE(five == t);
    EXPECT_FALSE(BcdValTiny(five));
    EXPECT_EQ(D(five), "5.00000000000000E0");
    EXPECT_EQ(D(u), "Undefined");
    EXPECT_EQ(D(BcdValMax(five, u)), "5.00000000000000E0");
}

TEST_F(BcdValueTest, MulSpecialTreatsTinyFactorsNextToInfinitiesAsZero) {
    const struct {
        BcdReal a, b;
        std::string want;
    } cases[] = {
        {ParseReal("5E-11"), PosInf(), "Undefined"},
        {ParseReal("-3E0"), PosInf(), "-inf"},
        {PosInf(), ParseReal("-2E0"), "-inf"},
        {ParseReal("3E0"), NegInf(), "-inf"},
        {ParseReal("-3E0"), NegInf(), "+inf"},
        {NegInf(), NegInf(), "+inf"},
        {PosInf(), ParseReal("-5E-11"), "Undefined"},
        {PosInf(), Undef(), "Undefined"},
        {ParseReal("2E0"), ParseReal("3E0"), "6.00000000000000E0"},
        {ParseReal("2E0"), TrueValue(), "TRUE"},
        {ErrorValue(16), PosInf(), "error 16"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(D(BcdValMulSpecial(V(c.a), V(c.b))), c.want) << Describe(c.a) << " x " << Describe(c.b);
}

TEST_F(BcdValueTest, AddExactKeepsItsOwnRulesForInfinities) {
    const struct {
        BcdReal a, b;
        std::string want;
    } cases[] = {
        {PosInf(), NegInf(), "Undefined"},
        {NegInf(), PosInf(), "Undefined"},
        {PosInf(), Undef(), "Undefined"},
        {PosInf(), PosInf(), "+inf"},
        {NegInf(), ParseReal("5E0"), "-inf"},
        {ParseReal("5E0"), NegInf(), "-inf"},
        {ParseReal("5E0"), FalseValue(), "FALSE"},
        {TrueValue(), PosInf(), "TRUE"},
        {ParseReal("1E15"), ParseReal("1E0"), "1.00000000000000E15"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(D(BcdValAddExact(V(c.a), V(c.b))), c.want) << Describe(c.a) << " + " << Describe(c.b);
}

TEST_F(BcdValueTest, GuardedFunctionsSnapToTheirBoundaries) {
    const struct {
        const char* name;
        BcdValue (*fn)(BcdValue);
        BcdReal in;
        std::string want;
    } cases[] = {
        {"sqrt", BcdValSqrtSafe, ParseReal("-1E-16"), "0"},
        {"sqrt", BcdValSqrtSafe, ParseReal("-1E-15"), "Undefined"},
        {"sqrt", BcdValSqrtSafe, ParseReal("4E0"), "2.00000000000000E0"},
        {"sqrt", BcdValSqrtSafe, NegInf(), "-inf"},
        {"ln", BcdValLnSafe, ParseReal("-5E-11"), "-inf"},
        {"ln", BcdValLnSafe, ParseReal("-1E0"), "Undefined"},
        {"ln", BcdValLnSafe, ParseReal("1E0"), "0"},
        {"ln", BcdValLnSafe, TrueValue(), "TRUE"},
        {"acos", BcdValAcosSafe, ParseReal("1.00000000005E0"), "0"},
        {"acos", BcdValAcosSafe, ParseReal("1.0000001E0"), "Undefined"},
        {"acos", BcdValAcosSafe, ParseReal("-1.0000001E0"), "Undefined"},
        {"acos", BcdValAcosSafe, PosInf(), "Undefined"},
        {"acos", BcdValAcosSafe, ErrorValue(17), "error 17"},
        {"asin", BcdValAsinSafe, ParseReal("1.0000001E0"), "Undefined"},
        {"asin", BcdValAsinSafe, ParseReal("0E0"), "0"},
        {"atan", BcdValAtanRad, Undef(), "Undefined"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(D(c.fn(V(c.in))), c.want) << c.name << "(" << Describe(c.in) << ")";

    // The boundary values are the interface's own constants, bytes and all.
    const BcdValue pi = BcdValAcosSafe(V("-1E0"));
    EXPECT_EQ(std::memcmp(&pi.Real(), &kPi, sizeof kPi), 0) << D(pi);
    const BcdValue nearOne = BcdValAsinSafe(V("9.99999999995E-1"));
    EXPECT_EQ(std::memcmp(&nearOne.Real(), &kHalfPi, sizeof kHalfPi), 0) << D(nearOne);
    EXPECT_EQ(D(BcdValAsinSafe(V("-1E0"))), "-1.57079632679489E0");
    EXPECT_EQ(D(BcdValAtanRad(V(NegInf()))), "-1.57079632679489E0");
}

TEST_F(BcdValueTest, SaturatingConversionsClampAndPlainOnesGiveZero) {
    const struct {
        BcdReal in;
        int saturated, plain, shortSaturated;
    } cases[] = {
        {ParseReal("-5E20"), -2147483647, 0, -32768},
        {ParseReal("5E20"), 2147483647, 0, 32767},
        {ParseReal("-2.7E0"), -2, -2, -2},
        {ParseReal("4E4"), 40000, 40000, 32767},
        {NegInf(), -2147483647, 0, -32768},
        {Undef(), 2147483647, 0, 32767},
        {TrueValue(), 2147483647, 0, 32767},
    };
    for (const auto& c : cases) {
        const BcdValue v(c.in);
        EXPECT_EQ(v.BcdValToIntSaturated(), c.saturated) << Describe(c.in);
        EXPECT_EQ(BcdValToInt(v), c.plain) << Describe(c.in);
        EXPECT_EQ(v.BcdValToShortSaturated(), c.shortSaturated) << Describe(c.in);
    }
}

TEST_F(BcdValueTest, RoundDigitsRoundsTheFractionForDisplayOnly) {
    const struct {
        const char* in;
        int n;
        const char* want;
    } cases[] = {
        {"1.23456789E2", 4, "1.23500000000000E2"},
        {"1.23456E-2", 3, "1.23000000000000E-2"},
        {"1.2345678E4", 4, "1.23460000000000E4"},
        {"-1.23456789E2", 4, "-1.23500000000000E2"},
        {"4.2E1", 2, "4.20000000000000E1"},       // no fraction: as it is
        {"1.2345675E6", 4, "1.23456800000000E6"},  // fraction of a half: up
        {"1.2345674E6", 4, "1.23456700000000E6"},
        {"1.0004E2", 4, "1.00000000000000E2"},      // the digits left reach zero
        {"1.0000004E3", 4, "1.00000000000000E3"},  // a fraction past them is dropped
        {"-4.5E-1", 0, "0"},
        {"-5E-1", 0, "-1.00000000000000E0"},
        {"5E-1", 20, "error 16"},  // more digits than a real holds
    };
    for (const auto& c : cases)
        EXPECT_EQ(D(BcdValRoundDigits(V(c.in), c.n)), c.want) << c.in << " to " << c.n;
    EXPECT_EQ(D(BcdValRoundDigits(V(PosInf()), 3)), "+inf");
    BcdValue p = V("1.23456789E2");
    BcdValRoundDigitsInPlace(p, 4);
    EXPECT_EQ(D(p), "1.23500000000000E2");
}

TEST_F(BcdValueTest, FloorAndCeilStepOnlyOverAFraction) {
    const struct {
        const char* in;
        const char* floor;
        const char* ceil;
    } cases[] = {
        {"2.5E0", "2.00000000000000E0", "3.00000000000000E0"},
        {"-2.5E0", "-3.00000000000000E0", "-2.00000000000000E0"},
        {"3E0", "3.00000000000000E0", "3.00000000000000E0"},
        {"-3E0", "-3.00000000000000E0", "-3.00000000000000E0"},
        {"-5E-1", "-1.00000000000000E0", "0"},
        {"0", "0", "0"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(D(BcdValFloor(V(c.in))), c.floor) << c.in;
        EXPECT_EQ(D(BcdValCeil(V(c.in))), c.ceil) << c.in;
    }
    EXPECT_EQ(D(BcdValFloor(V(NegInf()))), "-inf");
}

TEST_F(BcdValueTest, IncrementsAndInPlaceOperations) {
    BcdValue p = V("5E0");
    EXPECT_EQ(D(BcdValPostIncrement(p)), "5.00000000000000E0");
    EXPECT_EQ(D(p), "6.00000000000000E0");
    EXPECT_EQ(D(p--), "6.00000000000000E0");
    EXPECT_EQ(D(--p), "4.00000000000000E0");
    EXPECT_EQ(BcdValAddTo(p, V("1E0")), 1);
    EXPECT_EQ(D(p), "5.00000000000000E0");
    p *= 3;
    p -= V("5E0");
    p /= 2;
    EXPECT_EQ(D(p), "5.00000000000000E0");
    EXPECT_EQ(&BcdValMulBy(p, V("2E0")), &p);
    EXPECT_EQ(D(p), "1.00000000000000E1");
    EXPECT_EQ(BcdValSubFrom(p, V("4E0")), 1);
    EXPECT_EQ(D(p), "6.00000000000000E0");
    EXPECT_EQ(&BcdDivInPlace(p, V("4E0")), &p);
    EXPECT_EQ(D(p), "1.50000000000000E0");
}

TEST_F(BcdValueTest, CheckTidiesAFiniteValueInPlaceAndLeavesOtherKinds) {
    const BcdBackendScope handheld;  // its tidy drops a stray last digit
    BcdValue v = V("1.00000000000001E0");
    EXPECT_EQ(v.BcdValCheck(), 0);
    EXPECT_EQ(D(v), "1.00000000000000E0");
    for (const BcdReal& r : {ErrorValue(16), PosInf(), Undef()}) {
        BcdValue other(r);
        EXPECT_EQ(other.BcdValCheck(), 0) << Describe(r);
        EXPECT_EQ(D(other), Describe(r));
    }
}

TEST_F(BcdValueTest, LogicCountsEveryNonZeroValueAsTrue) {
    EXPECT_TRUE(BcdValAnd(V(Undef()), V("1E0")));
    EXPECT_FALSE(BcdValAnd(V("0"), V("1E0")));
    EXPECT_TRUE(BcdValOr(V("0"), V(FalseValue())));
    EXPECT_TRUE(V(ErrorValue(16)) && V(NegInf()));
    EXPECT_FALSE(0 || V("0"));
    EXPECT_TRUE(BcdValAndInt(V("2E0"), 7));
    EXPECT_FALSE(BcdIntAndVal(0, V("2E0")));
    EXPECT_TRUE(BcdValIsZero(V("0")));
    EXPECT_FALSE(BcdValIsZero(V(Undef())));
    EXPECT_TRUE(BcdValOrInt(V("0"), 3));
    EXPECT_TRUE(BcdValOrInt(V(Undef()), 0));
    EXPECT_FALSE(BcdValOrInt(V("0"), 0));
}

// An integer on the left: n > p and n >= p, with values that do not compare
// answering false.
TEST_F(BcdValueTest, IntegerOnTheLeftComparesGreater) {
    const struct {
        std::int32_t n;
        BcdReal p;
        bool greater, greaterEq;
    } cases[] = {
        {3, ParseReal("2E0"), true, true},   {2, ParseReal("2E0"), false, true},
        {1, ParseReal("2E0"), false, false}, {-5, NegInf(), true, true},
        {5, Undef(), false, false},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(BcdIntGreater(c.n, V(c.p)), c.greater) << c.n << " " << Describe(c.p);
        EXPECT_EQ(BcdIntGreaterEq(c.n, V(c.p)), c.greaterEq) << c.n << " " << Describe(c.p);
    }
}

TEST_F(BcdValueTest, TextsOfValues) {
    const struct {
        BcdReal in;
        std::string want;
    } cases[] = {
        {ParseReal("5E-11"), "0"},
        {ParseReal("3.333333333333333E-1"), "0.3333333333"},
        {ParseReal("-2.5E0"), "-2.5"},
        {TrueValue(), "indeterminate"},
        {Undef(), "indeterminate"},
        {PosInf(), "\xEE\x05"},
        {NegInf(), "-\xEE\x05"},
    };
    for (const auto& c : cases) EXPECT_EQ(Text(BcdValue(c.in).BcdToMbString()), c.want) << Describe(c.in);

    int negative = 7;
    EXPECT_EQ(Text(V("-2.5E0").BcdToMbStringUnsigned(negative)), "2.5");
    EXPECT_EQ(negative, 1);
    EXPECT_EQ(Text(V(NegInf()).BcdToMbStringUnsigned(negative)), "\xEE\x05");
    EXPECT_EQ(negative, 1);
    EXPECT_EQ(Text(V(Undef()).BcdToMbStringUnsigned(negative)), "indeterminate");
    EXPECT_EQ(negative, 0);
    EXPECT_EQ(Text(V("-1.23456789E2").BcdValToMbStringUnsigned(negative, 4)), "123.5");
    EXPECT_EQ(negative, 1);
    EXPECT_EQ(Text(V("1.23456789E2").BcdValToMbString(4)), "123.5");
    EXPECT_EQ(Text(V("3.14159265358979E0").BcdValToMbStringFixed()), "3.141593");
    EXPECT_EQ(Text(V(FalseValue()).BcdValToMbStringFixed()), "indeterminate");
    EXPECT_EQ(Text(V("-5E-11").BcdValToTextChopped()), "0");
    // The chopped text follows the number-format setting (here Fix 2).
    BcdSetTextHooks({nullptr, [](int n) { return n == 0 ? 1 : 2; }, nullptr});
    EXPECT_EQ(Text(V("2.5E0").BcdValToTextChopped()), "2.50");
}

TEST_F(BcdValueTest, ClassificationByKindAndSign) {
    const struct {
        BcdReal in;
        int classify, quick, sign;
        bool negative, nonNumber;
    } cases[] = {
        {ParseReal("-2E0"), 4, 4, -1, true, false},
        {ParseReal("0"), 4, 4, 0, false, false},
        {PosInf(), 2, 2, 1, false, false},
        {NegInf(), 3, 3, -1, true, false},
        {Undef(), 5, 5, 1, false, true},
        {FalseValue(), 1, 5, 1, false, true},
        {TrueValue(), 0, 5, 1, false, true},
        {ErrorValue(16), 240, 5, 1, false, true},
    };
    for (const auto& c : cases) {
        const BcdValue v(c.in);
        EXPECT_EQ(BcdValClassify(v), c.classify) << Describe(c.in);
        EXPECT_EQ(BcdClassifyQuick(v), c.quick) << Describe(c.in);
        EXPECT_EQ(BcdValSign(v), c.sign) << Describe(c.in);
        EXPECT_EQ(v.BcdValIsNegative(), c.negative) << Describe(c.in);
        EXPECT_EQ(v.BcdValIsNonNumber(), c.nonNumber) << Describe(c.in);
    }
    EXPECT_TRUE(V("-9.9999999E6").BcdValIsBelowTenMillion());
    EXPECT_FALSE(V("1E7").BcdValIsBelowTenMillion());
    EXPECT_TRUE(BcdValTiny(V("-9.9E-11")));
    EXPECT_FALSE(BcdValTiny(V("1E-10")));
    EXPECT_EQ(V(ErrorValue(16)).BcdValErrorCode(), 16);
    EXPECT_EQ(V(ErrorValue(43)).BcdValErrorCode(), 43);
    EXPECT_EQ(V("-2E0").BcdValErrorCode(), 0);
}

TEST_F(BcdValueTest, SafeReciprocalTurnsTinyValuesIntoInfinities) {
    const struct {
        BcdReal in;
        std::string want;
    } cases[] = {
        {ParseReal("1E-11"), "+inf"},   {ParseReal("-1E-11"), "-inf"},
        {ParseReal("0"), "+inf"},       {ParseReal("2E0"), "5.00000000000000E-1"},
        {ParseReal("1E-10"), "1.00000000000000E10"},
        {Undef(), "Undefined"},         {ErrorValue(17), "error 17"},
    };
    for (const auto& c : cases) {
        BcdReal x = c.in;
        BcdReciprocalSafe(x);
        EXPECT_EQ(Describe(x), c.want) << Describe(c.in);
    }
    BcdReal inf = NegInf();
    BcdReciprocalSafe(inf);
    EXPECT_EQ(inf, BcdReal{});  // all twelve bytes zero

    // The dividing members go through it: a divisor below 1e-10 gives an infinity.
    EXPECT_EQ(D(BcdValDiv2(V("-3E0"), V("1E-12"))), "-inf");
    EXPECT_EQ(D(BcdValDivInto(V("3E0"), V("2E0"))), "1.50000000000000E0");
    EXPECT_EQ(D(BcdValReciprocal(V("0"))), "+inf");
}

TEST_F(BcdValueTest, RadianFunctionsSettleInfinitiesAndFiniteOnlyFunctionsPassOthers) {
    EXPECT_EQ(D(BcdValSinRad(V(PosInf()))), "Undefined");
    EXPECT_EQ(D(BcdValCosRad(V(TrueValue()))), "TRUE");
    EXPECT_EQ(D(BcdValSin(V(PosInf()))), "error 16");
    EXPECT_EQ(D(BcdValSinh(V(Undef()))), "Undefined");
    EXPECT_EQ(D(BcdValExpFinite(V(NegInf()))), "-inf");
    EXPECT_EQ(D(BcdValExp(V(NegInf()))), "0");
    EXPECT_EQ(D(BcdValPower(V("2E0"), V(PosInf()))), "2.00000000000000E0");
    EXPECT_EQ(D(BcdValPow(V("2E0"), V("1E1"))), "1.02400000000000E3");
    EXPECT_EQ(D(BcdValCosDeg(V("6E1"))), "5.00000000000000E-1");
}

// Sine, tangent and the inverses in degrees, the inverse sine in radians, and
// the tangent that settles an infinity, on values with exact answers.
TEST_F(BcdValueTest, DegreeAndInverseFunctions) {
    const BcdBackendScope handheld;  // 15 digits
    const struct {
        const char* name;
        BcdValue (*fn)(BcdValue);
        BcdReal in;
        std::string want;
    } cases[] = {
        {"SinDeg", BcdValSinDeg, ParseReal("3E1"), "5.00000000000000E-1"},
        {"SinDeg", BcdValSinDeg, ParseReal("-9E1"), "-1.00000000000000E0"},
        {"TanDeg", BcdValTanDeg, ParseReal("4.5E1"), "1.00000000000000E0"},
        {"AsinDeg", BcdValAsinDeg, ParseReal("5E-1"), "3.00000000000000E1"},
        {"AcosDeg", BcdValAcosDeg, ParseReal("-1E0"), "1.80000000000000E2"},
        {"AcosDeg", BcdValAcosDeg, ParseReal("5E-1"), "6.00000000000000E1"},
        {"Asin", BcdValAsin, ParseReal("1E0"), "1.57079632679490E0"},
        {"TanRad", BcdValTanRad, PosInf(), "Undefined"},
        {"TanRad", BcdValTanRad, TrueValue(), "TRUE"},
        {"TanRad", BcdValTanRad, Undef(), "Undefined"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(D(c.fn(V(c.in))), c.want) << c.name << " " << Describe(c.in);
    // On a finite value the radian tangent is the plain one.
    EXPECT_EQ(D(BcdValTanRad(V("1E0"))), D(BcdValTan(V("1E0"))));
    EXPECT_NE(D(BcdValTan(V("1E0"))), "1.00000000000000E0");
}

// The always-applied hyperbolic functions are the engine's on every kind; the
// finite-only inverse cosine leaves non-finite values alone.
TEST_F(BcdValueTest, AlwaysAppliedHyperbolicFunctionsAreTheEngines) {
    using Op = int (*)(BcdReal&);
    const struct {
        const char* name;
        BcdValue (*fn)(BcdValue);
        Op engine;
        const char* finite;
    } cases[] = {
        {"SinhRaw", BcdValSinhRaw, BcdSinh, "5E-1"},
        {"CoshRaw", BcdValCoshRaw, BcdCosh, "5E-1"},
        {"TanhRaw", BcdValTanhRaw, BcdTanh, "5E-1"},
        {"AsinhRaw", BcdValAsinhRaw, BcdAsinh, "5E-1"},
        {"AcoshRaw", BcdValAcoshRaw, BcdAcosh, "2E0"},
        {"AtanhRaw", BcdValAtanhRaw, BcdAtanh, "5E-1"},
    };
    for (const auto& c : cases) {
        for (const BcdReal& in : {ParseReal(c.finite), PosInf(), NegInf(), Undef()}) {
            BcdReal direct = in;
            c.engine(direct);
            const BcdValue operand(in);
            EXPECT_EQ(D(c.fn(operand)), Describe(direct)) << c.name << " " << Describe(in);
            EXPECT_EQ(operand.Real(), in) << c.name;
        }
        BcdReal direct = ParseReal(c.finite);
        c.engine(direct);
        EXPECT_NE(Describe(direct), c.finite) << c.name;
        EXPECT_NE(Describe(direct), "0") << c.name;
    }
    BcdReal acosh2 = ParseReal("2E0");
    BcdAcosh(acosh2);
    EXPECT_EQ(D(BcdValAcosh(V("2E0"))), Describe(acosh2));
    EXPECT_EQ(D(BcdValAcosh(V(PosInf()))), "+inf");
    EXPECT_EQ(D(BcdValAcosh(V(Undef()))), "Undefined");
}

TEST_F(BcdValueTest, AnglesAndUnitConversions) {
    const BcdBackendScope handheld;  // 15 digits
    // The point (0, 2) lies a quarter turn round; (2, 0) at 0.
    EXPECT_EQ(D(BcdValAngleOf(V("0"), V("2E0"))), "1.57079632679490E0");
    EXPECT_EQ(D(BcdValAngleRad2(V("0"), V("2E0"))), "0");
    EXPECT_EQ(D(BcdValAngleDeg(V("2E0"), V("0"))), "9.00000000000000E1");
    EXPECT_EQ(D(BcdValRadiansToDegrees(V(kPi))), "1.80000000000000E2");
    EXPECT_EQ(D(BcdValDegreesToRadians(V("1.8E2"))), Describe(kPi));
    EXPECT_EQ(D(BcdValRadiansToGrads(V(kPi))), "2.00000000000000E2");
    EXPECT_EQ(D(BcdValGradsToRadians(V("2E2"))), Describe(kPi));
}

TEST_F(BcdValueTest, OperatorsWithValuesAndIntegers) {
    const BcdValue a = V("7E0"), b = V("2E0");
    EXPECT_EQ(D(a + b), "9.00000000000000E0");
    EXPECT_EQ(D(a - 10), "-3.00000000000000E0");
    EXPECT_EQ(D(10 - a), "3.00000000000000E0");
    EXPECT_EQ(D(3 * a / b), "1.05000000000000E1");
    EXPECT_EQ(D(1 / V("0")), D(BcdIntDiv(1, V("0"))));
    EXPECT_EQ(D(-a), "-7.00000000000000E0");
    EXPECT_TRUE(a > b && b < a && a >= 7 && 7 <= a && a == 7 && 2 == b);
    EXPECT_FALSE(a <= 6 || 8 < a);
    EXPECT_EQ(D(BcdValMin(a, b)), "2.00000000000000E0");
    EXPECT_EQ(D(a), "7.00000000000000E0");
}

TEST_F(BcdValueTest, ConstructionKindsAndStoredBytes) {
    BcdValue v = BcdValue::BcdValFromInt(-12);
    EXPECT_EQ(D(v), "-1.20000000000000E1");
    const struct {
        int kind;
        std::string want;
    } kinds[] = {{2, "+inf"}, {3, "-inf"}, {4, "0"}, {0, "Undefined"}, {5, "Undefined"}};
    for (const auto& k : kinds) {
        v.BcdValSetKind(k.kind);
        EXPECT_EQ(D(v), k.want) << k.kind;
    }
    v.BcdValZero();
    EXPECT_EQ(v.Real(), BcdReal{});
    v.BcdValCopy(V(kPi));
    EXPECT_EQ(v.Real(), kPi);
    v.BcdValCopyB(V(NegInf()));
    EXPECT_EQ(D(v), "-inf");

    const BcdValue halfPi(kHalfPi);
    const test::TwoPassResult written =
        test::WriteTwoPass([&](DataOutStream& out) { halfPi.WriteTo(out); });
    ASSERT_EQ(written.error, 0);
    EXPECT_EQ(written.bytes, (std::vector<std::uint8_t>{0x01, 0x57, 0x07, 0x96, 0x32, 0x67, 0x94,
                                                         0x89, 0x66, 0x19, 0x10, 0x00}));
    DataInStream in;
    test::ReaderOver(in, written.bytes);
    BcdValue back;
    back.ReadFrom(in);
    EXPECT_EQ(back.Real(), kHalfPi);
}

TEST_F(BcdValueTest, ExpressionTextsHaveNoValueUntilTheExpressionLibraryAnswers) {
    EXPECT_EQ(D(BcdValue::BcdValFromExpr(MbString("1+1"))), "Undefined");
    BcdSetValueHooks({[](const MbString& text) {
        BcdReal r{};
        BcdFromInt(text.ByteLength(), r);
        return r;
    }});
    EXPECT_EQ(D(BcdValue::BcdValFromExpr(MbString("1+1"))), "3.00000000000000E0");
    BcdResetEngineState();
    EXPECT_EQ(D(BcdValue::BcdValFromExpr(MbString("1+1"))), "Undefined");
}

}  // namespace
}  // namespace tl
