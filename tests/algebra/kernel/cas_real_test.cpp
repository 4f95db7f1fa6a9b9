#include <gtest/gtest.h>

#include <string>

#include "algebra/kernel/cas_error_level.h"
#include "algebra/kernel/cas_modes.h"
#include "algebra/kernel/cas_output.h"
#include "algebra/kernel/cas_real.h"
#include "base/mcs_store.h"
#include "base/setup_flags.h"
#include "numbers/bcd_backend.h"
#include "support/bcd_build.h"
#include "support/kernel_fixture.h"

namespace tl {
namespace {

using test::ErrorValue;
using test::Int;
using test::NegInf;
using test::PosInf;
using test::Real;
using test::TrueValue;
using test::Undef;

using CasRealTest = test::KernelTest;

// The code a raising operation raised, or 0.
template <typename Op>
int Raised(Op op) {
    return CasWithErrorLevel([&] { op(); });
}

TEST_F(CasRealTest, StatusOperationsTurnValueKindsIntoResultCodes) {
    int status = -1;
    EXPECT_EQ(CasRealAdd(Int(2), Int(3), &status), Int(5));
    EXPECT_EQ(status, 0);

    const struct {
        BcdReal value;
        int status;
    } cases[] = {
        {CasRealMul(PosInf(), Int(2), &status), 15},
        {CasRealSub(NegInf(), Int(2), &status), 15},
        {CasRealMul(Undef(), Int(2), &status), 201},
        // The engine's table: TRUE + TRUE is Undefined.
        {CasRealAdd(TrueValue(), TrueValue(), &status), 201},
        {CasRealPower(Int(-2), Real(false, "5", -1), &status), 16},
        {CasRealSqrt(Int(-4), &status), 17},
        {CasRealAdd(ErrorValue(3), Int(1), &status), 15},
        {CasRealAdd(ErrorValue(0), Int(1), &status), 33},
        {CasRealDiv(Int(1), Int(4), &status), 0},
    };
    for (const auto& c : cases)
        EXPECT_EQ(CasRealStatus(c.value), c.status) << test::Describe(c.value);
    CasRealLn(Int(-1), &status);
    EXPECT_EQ(status, 17);
    CasRealSin(Int(0), nullptr);  // the status may be left out
}

TEST_F(CasRealTest, FunctionsWorkInRadians) {
    int status = -1;
    const BcdReal halfPi = CasRealAtan(PosInf(), &status);
    EXPECT_EQ(status, 0);
    EXPECT_EQ(CasRealSin(halfPi, &status), Int(1));
    EXPECT_EQ(CasRealExp(Int(0), &status), Int(1));
    EXPECT_EQ(CasRealInverse(Int(4), &status), Real(false, "25", -1));
}

TEST_F(CasRealTest, Factorials) {
    EXPECT_EQ(CasRealFactorial(Int(5)), Int(120));
    EXPECT_EQ(CasRealFactorial(Real(false, "37", 0)), Int(6));  // 3.7 truncates to 3
    EXPECT_EQ(CasRealFactorial(Int(1)), Int(1));
    EXPECT_EQ(CasRealFactorial(Int(0)), Int(1));
    EXPECT_EQ(CasRealFactorial(Int(-3)), Int(1));
    EXPECT_EQ(Raised([] { CasRealFactorial(Int(500)); }), kCasOverflow);
    BcdBackendScope handheld;  // its range reaches 9.99E999
    EXPECT_EQ(Raised([] { CasRealFactorial(Int(449)); }), 0);
    EXPECT_EQ(Raised([] { CasRealFactorial(Int(450)); }), kCasOverflow);
}

TEST_F(CasRealTest, FloorGoesDown) {
    const struct {
        BcdReal in, out;
    } cases[] = {
        {Real(true, "25", 0), Int(-3)}, {Int(-2), Int(-2)},
        {Real(false, "25", 0), Int(2)}, {Int(0), Int(0)},
        {Real(true, "1", -3), Int(-1)},
    };
    for (const auto& c : cases) EXPECT_EQ(CasRealFloor(c.in), c.out) << test::Describe(c.in);
    EXPECT_EQ(Raised([] { CasRealFloor(PosInf()); }), kCasOverflow);
}

TEST_F(CasRealTest, ConversionsRaiseWhatCannotBeHad) {
    EXPECT_EQ(CasRealToShort(Real(true, "27", 0)), -2);
    EXPECT_EQ(CasRealToShort(Int(32767)), 32767);
    EXPECT_EQ(Raised([] { CasRealToShort(Int(40000)); }), kCasOverflow);
    EXPECT_EQ(Raised([] { CasRealToShort(Undef()); }), kCasOverflow);
    EXPECT_EQ(Raised([] { CasRealToShort(ErrorValue(16)); }), kCasDomain);
    EXPECT_EQ(CasRealSignShort(NegInf()), -1);
    EXPECT_EQ(CasRealSignShort(Real(false, "3", -9)), 1);
    EXPECT_EQ(Raised([] { CasRealSignShort(Undef()); }), kCasOverflow);

    EXPECT_EQ(CasRealFromText("2.5"), Real(false, "25", 0));
    EXPECT_EQ(Raised([] { CasRealFromText("2x"); }), kCasDomain);
    EXPECT_EQ(CasRealAbs(Int(-7)), Int(7));
    EXPECT_EQ(Raised([] { CasRealAbs(NegInf()); }), kCasOverflow);
    EXPECT_EQ(CasRealFracPart(Real(true, "125", 0)), Real(true, "25", -1));
    BcdReal out{};
    CasRealFromShort(-300, out);
    EXPECT_EQ(out, Int(-300));
}

TEST_F(CasRealTest, TestsAndComparisons) {
    EXPECT_EQ(CasRealTiny6(Real(true, "1", -7)), 1);
    EXPECT_EQ(CasRealTiny6(Real(false, "1", -6)), 0);
    EXPECT_EQ(CasRealTiny10(Real(false, "99", -11)), 1);
    EXPECT_EQ(CasRealTiny14(Real(false, "1", -14)), 0);
    EXPECT_EQ(CasRealTiny18(Int(0)), 1);
    EXPECT_EQ(CasRealTiny18(Undef()), 0);

    BcdReal near = Real(false, "999999999999", -1);
    EXPECT_EQ(CasRealSnapToOne(near), 1);
    EXPECT_EQ(near, Int(1));
    BcdReal far = Real(false, "9999", -1);
    EXPECT_EQ(CasRealSnapToOne(far), 0);
    EXPECT_EQ(far, Real(false, "9999", -1));

    EXPECT_EQ(CasRealLess(Int(1), Int(2)), 1);
    EXPECT_EQ(CasRealGreater(Int(1), Int(2)), 0);
    EXPECT_EQ(CasRealNotLess(Int(2), Int(2)), 1);
    EXPECT_EQ(CasRealLess(Undef(), Int(2)), 0);  // not comparable
    EXPECT_EQ(CasRealNotLess(Undef(), Int(2)), 0);
    EXPECT_EQ(CasRealEqual(Int(3), Int(3)), 1);
    EXPECT_EQ(CasRealIsZero(Int(0)), 1);
    EXPECT_EQ(CasRealIsOne(Int(1)), 1);
    EXPECT_EQ(CasRealIsMinusOne(Int(-1)), 1);
    EXPECT_EQ(CasRealIsMinusOne(Int(1)), 0);
    EXPECT_EQ(CasRealIsInteger(Int(-12)), 1);
    EXPECT_EQ(CasRealIsInteger(Real(false, "15", 0)), 0);
    EXPECT_EQ(CasRealIsInteger(PosInf()), 0);
    EXPECT_EQ(CasRealNegated(Int(4)), Int(-4));
}

TEST_F(CasRealTest, Constants) {
    BcdReal r{};
    CasRealOne(r);
    EXPECT_EQ(r, Int(1));
    CasRealZero(r);
    EXPECT_EQ(r, BcdReal{});
    CasRealHuge(r);
    EXPECT_EQ(r, Real(false, "9", 999));
    CasRealMinusHuge(r);
    EXPECT_EQ(r, Real(true, "9", 999));
    EXPECT_EQ(CasReal32768(), Int(32768));
    EXPECT_EQ(CasRealPowerOfTen(-6), Real(false, "1", -6));
    EXPECT_EQ(CasRealPi(), Real(false, "314159265358979", 0));
    EXPECT_EQ(CasRealEuler(), Real(false, "271828182845904", 0));
}

std::string ToText(const BcdReal& x) {
    char buffer[128];
    CasSetOutCount(0);
    CasRealToText(x, buffer);
    return buffer;
}

TEST_F(CasRealTest, TextFollowsTheNumberFormatSetting) {
    ASSERT_EQ(McsInit(), 0);  // the setup flags live in main memory
    const BcdReal third = Real(false, "333333333333333", -1);
    const BcdReal small = Real(false, "25", -4);
    EXPECT_EQ(ToText(third), "0.3333333333");
    EXPECT_EQ(ToText(small),
              "2.5\xEE\x03\xEC\xEB"
              "4");
    OsSetSetupFlag(kFlagNumberDetail, 2);  // Normal 2
    EXPECT_EQ(ToText(small), "0.00025");
    OsSetSetupFlag(kFlagNumberMode, 1);  // Fix 2
    EXPECT_EQ(ToText(third), "0.33");
    OsSetSetupFlag(kFlagNumberMode, 2);  // Sci 2
    EXPECT_EQ(ToText(third),
              "3.3\xEE\x03\xEC\xEB"
              "1");
    CasSetPlainNumberText(1);
    EXPECT_EQ(ToText(third), "0.333333333333333");
    EXPECT_EQ(Raised([] { ToText(PosInf()); }), kCasOverflow);
}

}  // namespace
}  // namespace tl
