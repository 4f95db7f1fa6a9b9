// Trigonometry in three angle units: argument bounds, inverse functions and
// their unit conversion, quarter turns, the angle of a point and unit
// conversions.
#include <string>

#include <gtest/gtest.h>

#include "numbers/bcd_backend.h"
#include "numbers/bcd_constants.h"
#include "numbers/bcd_real.h"
#include "numbers/bcd_trig.h"
#include "numbers/bcd_work.h"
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

using Trig = int (*)(BcdReal&, int);

class BcdTrigTest : public test::NumberTest {};

struct TrigCase {
    const char* name;
    Trig fn;
    BcdReal in;
    int unit;
    std::string want;  // Describe text
    int code;
};

void Check(const TrigCase& c) {
    BcdReal x = c.in;
    EXPECT_EQ(c.fn(x, c.unit), c.code) << c.name << "(" << Describe(c.in) << ", " << c.unit << ")";
    EXPECT_EQ(Describe(x), c.want) << c.name << "(" << Describe(c.in) << ", " << c.unit << ")";
}

TEST_F(BcdTrigTest, ForwardFunctionsRefuseArgumentsPastTheUnitsBound) {
    const TrigCase cases[] = {
        {"sin", BcdSin, Real(false, "9", 9), kBcdDegrees, "error 16", 16},
        {"sin", BcdSin, Real(true, "9", 9), kBcdDegrees, "error 16", 16},
        {"cos", BcdCos, Real(false, "157079632679489", 8), kBcdRadians, "error 16", 16},
        {"tan", BcdTan, Real(true, "1", 10), kBcdGrads, "error 16", 16},
        {"sin", BcdSin, PosInf(), kBcdDegrees, "error 16", 16},
        {"cos", BcdCos, NegInf(), 7, "error 16", 16},
        {"sin", BcdSin, Int(1), 3, "Undefined", 0},
        {"tan", BcdTan, Int(1), -1, "Undefined", 0},
        {"sin", BcdSin, Undef(), kBcdDegrees, "Undefined", 0},
        {"cos", BcdCos, TrueValue(), kBcdDegrees, "Undefined", 0},
        {"tan", BcdTan, ErrorValue(31), kBcdRadians, "error 31", 31},
        {"sin", BcdSin, Int(30), kBcdDegrees, Describe(Real(false, "5", -1)), 0},
        {"cos", BcdCos, Int(0), kBcdRadians, Describe(Int(1)), 0},
        {"tan", BcdTan, Int(50), kBcdGrads, Describe(Int(1)), 0},
    };
    for (const TrigCase& c : cases) Check(c);
    // Just inside the bounds the slot computes a number.
    for (auto [x, unit] : {std::pair{Real(false, "89", 9), kBcdDegrees},
                           std::pair{Real(false, "157079632679488", 8), kBcdRadians},
                           std::pair{Real(true, "99", 9), kBcdGrads}}) {
        BcdReal v = x;
        EXPECT_EQ(BcdSin(v, unit), 0);
        EXPECT_EQ(BcdClassify(v), kBcdClassFinite) << Describe(x) << " unit " << unit;
    }
}

TEST_F(BcdTrigTest, InverseFunctionsConvertGradsIntoTheUnit) {
    const TrigCase cases[] = {
        {"asin", BcdAsin, Int(1), kBcdDegrees, Describe(Int(90)), 0},
        {"asin", BcdAsin, Int(1), kBcdGrads, Describe(Int(100)), 0},
        {"asin", BcdAsin, Int(-1), 9, Describe(Int(-100)), 0},
        {"acos", BcdAcos, Int(-1), kBcdDegrees, Describe(Int(180)), 0},
        {"acos", BcdAcos, Int(1), kBcdRadians, "0", 0},
        {"atan", BcdAtan, Int(-1), kBcdDegrees, Describe(Int(-45)), 0},
        {"asin", BcdAsin, Real(false, "10000001", 0), kBcdDegrees, "error 17", 17},
        {"acos", BcdAcos, Real(true, "10000001", 0), kBcdRadians, "error 17", 17},
        {"asin", BcdAsin, PosInf(), kBcdDegrees, "error 17", 17},
        {"acos", BcdAcos, NegInf(), kBcdDegrees, "error 17", 17},
        {"asin", BcdAsin, Undef(), kBcdDegrees, "Undefined", 0},
        {"atan", BcdAtan, ErrorValue(8), kBcdDegrees, "error 8", 8},
        // the quarter turn of an infinite tangent
        {"atan", BcdAtan, PosInf(), kBcdDegrees, Describe(Int(90)), 0},
        {"atan", BcdAtan, PosInf(), kBcdGrads, Describe(Int(100)), 0},
        {"atan", BcdAtan, PosInf(), kBcdRadians, "1.57079632679490E0", 0},
        {"atan", BcdAtan, PosInf(), 5, Describe(Int(100)), 0},
        {"atan", BcdAtan, NegInf(), kBcdDegrees, Describe(Int(-90)), 0},
        {"atan", BcdAtan, NegInf(), kBcdRadians, "-1.57079632679490E0", 0},
    };
    for (const TrigCase& c : cases) Check(c);
    // asin(1) in radians is a quarter turn to the back-end's precision.
    BcdReal x = Int(1);
    BcdAsin(x, kBcdRadians);
    BcdReal halfPi{};
    BcdMakeHalfPi(halfPi);
    BcdSub(x, halfPi);
    BcdAbs(x);
    BcdReal tolerance = Real(false, "1", -11);
    EXPECT_EQ(BcdCompare(x, tolerance), kBcdLess);
}

TEST_F(BcdTrigTest, WorkArctangentStaysUnfinished) {
    BcdWork w = test::Work(false, "1", 0);
    EXPECT_EQ(BcdWorkAtanToUnit(w, kBcdDegrees), 0);
    EXPECT_EQ(Describe(w), Describe(test::Work(false, "45", 1)));

    w = {};
    BcdWorkMakeNegInf(w);
    EXPECT_EQ(BcdWorkAtanToUnit(w, kBcdRadians), 0);
    EXPECT_EQ(Describe(w), Describe(test::Work(true, "157079632679490", 0)));

    BcdSetUndefined(w);
    EXPECT_EQ(BcdWorkAtanToUnit(w, kBcdDegrees), 0);
    EXPECT_EQ(Describe(w), "Undefined");
    BcdWorkMakeError(17, w);
    EXPECT_EQ(BcdWorkAtanToUnit(w, kBcdDegrees), 17);
}

TEST_F(BcdTrigTest, AngleOfAPoint) {
    struct Case {
        BcdReal x, y;
        int unit;
        std::string want;
        int code;
    } cases[] = {
        {Int(1), Int(1), kBcdDegrees, Describe(Int(45)), 0},
        {Int(-1), Int(0), kBcdDegrees, Describe(Int(180)), 0},
        {Int(2), Int(0), kBcdDegrees, "0", 0},
        {Int(0), Int(3), kBcdDegrees, Describe(Int(90)), 0},
        {Int(-1), Int(-1), kBcdDegrees, Describe(Int(-135)), 0},
        {Int(-1), Int(1), kBcdDegrees, Describe(Int(135)), 0},
        {Int(0), Int(0), kBcdDegrees, "Undefined", 0},
        {Int(-1), Int(0), kBcdGrads, Describe(Int(200)), 0},
        {Int(0), Int(-5), kBcdGrads, Describe(Int(-100)), 0},
        {Int(-1), Int(0), kBcdRadians, "3.14159265358980E0", 0},
        // in radians the diagonals use the 15-digit quarter and half turns
        {Int(3), Int(3), kBcdRadians, "7.85398163397450E-1", 0},
        {Int(2), Int(-2), kBcdRadians, "-7.85398163397450E-1", 0},
        // infinities count by their signs
        {PosInf(), Int(1), kBcdDegrees, "0", 0},
        {NegInf(), Int(1), kBcdDegrees, Describe(Int(180)), 0},
        {NegInf(), Int(-1), kBcdDegrees, Describe(Int(-180)), 0},
        {NegInf(), Int(0), kBcdDegrees, Describe(Int(180)), 0},
        {Int(1), NegInf(), kBcdDegrees, Describe(Int(-90)), 0},
        {Int(-1), PosInf(), kBcdDegrees, Describe(Int(90)), 0},
        {Int(0), PosInf(), kBcdDegrees, Describe(Int(90)), 0},
        {PosInf(), PosInf(), kBcdDegrees, "Undefined", 0},
        {Undef(), Int(1), kBcdDegrees, "Undefined", 0},
        {Int(1), TrueValue(), kBcdDegrees, "Undefined", 0},
        {ErrorValue(8), Int(1), kBcdDegrees, "error 8", 8},
        {Int(1), ErrorValue(16), kBcdDegrees, "error 16", 16},
    };
    for (const Case& c : cases) {
        BcdReal x = c.x, y = c.y;
        EXPECT_EQ(BcdAngleOf(x, y, c.unit), c.code)
            << Describe(c.x) << ", " << Describe(c.y) << " unit " << c.unit;
        EXPECT_EQ(Describe(x), c.want)
            << Describe(c.x) << ", " << Describe(c.y) << " unit " << c.unit;
    }
    // y serves as scratch: on the y axis it is left as its sign.
    BcdReal x = Int(0), y = Int(-2);
    EXPECT_EQ(BcdAngleOf(x, y, kBcdDegrees), 0);
    EXPECT_EQ(Describe(x), Describe(Int(-90)));
    EXPECT_EQ(Describe(y), Describe(Int(-1)));
}

// Quarter and three-quarter turns in radians are built from the 15-digit half
// turn; they keep all its digits where the handheld's arithmetic computes.
TEST_F(BcdTrigTest, AngleOfInRadiansKeepsTheFifteenDigitHalfTurn) {
    BcdBackendScope handheld;
    struct Case {
        BcdReal x, y;
        std::string want;
    } cases[] = {
        {Int(0), Int(1), "1.57079632679490E0"},
        {Int(0), Real(true, "2", -500), "-1.57079632679490E0"},
        {Int(-1), Int(-1), "-2.35619449019235E0"},
        {Int(-4), Int(4), "2.35619449019235E0"},
    };
    for (const Case& c : cases) {
        BcdReal x = c.x, y = c.y;
        EXPECT_EQ(BcdAngleOf(x, y, kBcdRadians), 0);
        EXPECT_EQ(Describe(x), c.want) << Describe(c.x) << ", " << Describe(c.y);
    }
}

TEST_F(BcdTrigTest, UnitConversions) {
    const TrigCase cases[] = {
        {"deg", BcdDegreesToUnit, Int(180), kBcdGrads, Describe(Int(200)), 0},
        {"deg", BcdDegreesToUnit, Int(-45), kBcdDegrees, Describe(Int(-45)), 0},
        {"deg", BcdDegreesToUnit, Int(45), 3, "Undefined", 0},
        {"deg", BcdDegreesToUnit, PosInf(), kBcdRadians, "+inf", 0},
        {"rad", BcdRadiansToUnit, NegInf(), kBcdDegrees, "-inf", 0},
        {"rad", BcdRadiansToUnit, NegInf(), 9, "-inf", 0},
        {"rad", BcdRadiansToUnit, Int(2), kBcdRadians, Describe(Int(2)), 0},
        {"rad", BcdRadiansToUnit, TrueValue(), kBcdDegrees, "Undefined", 0},
        {"rad", BcdRadiansToUnit, ErrorValue(17), kBcdDegrees, "error 17", 17},
    };
    for (const TrigCase& c : cases) Check(c);
    // Degrees to radians and back land on the start to the back-end's precision.
    BcdReal x = Int(123);
    BcdDegreesToUnit(x, kBcdRadians);
    BcdRadiansToUnit(x, kBcdGrads);
    BcdSub(x, Real(false, "136666666666667", 2));
    BcdAbs(x);
    EXPECT_EQ(BcdCompare(x, Real(false, "1", -9)), kBcdLess);
}

}  // namespace
}  // namespace tl
