// The working form: the same special-value tables without finishing or
// narrowing.
#include <cstring>
#include <string>

#include <gtest/gtest.h>

#include "numbers/bcd_backend.h"
#include "numbers/bcd_real.h"
#include "numbers/bcd_slots.h"
#include "numbers/bcd_work.h"
#include "support/bcd_build.h"
#include "support/number_fixture.h"

namespace tl {
namespace {

using test::Describe;
using test::Work;

class BcdWorkTest : public test::NumberTest {};

BcdWork WInt(int n) {
    BcdWork w{};
    EXPECT_EQ(BcdWorkFromSmallInt(n < 0 ? -n : n, w), 0);
    if (n < 0) BcdSlotNegateWord(&w.exp);
    return w;
}
BcdWork WPosInf() {
    BcdWork w{};
    BcdWorkMakePosInf(w);
    return w;
}
BcdWork WNegInf() {
    BcdWork w{};
    BcdWorkMakeNegInf(w);
    return w;
}
BcdWork WError(int code) {
    BcdWork w{};
    BcdWorkMakeError(code, w);
    return w;
}
BcdWork WUndef() {
    BcdWork w{};
    BcdSetUndefined(w);
    return w;
}

TEST_F(BcdWorkTest, FromSmallIntWritesTheWholeValueOrNothing) {
    BcdWork w = Work(false, "12345678901234567890123", 5);
    EXPECT_EQ(BcdWorkFromSmallInt(10, w), 0);
    EXPECT_EQ(w, Work(false, "1", 1));
    EXPECT_EQ(BcdWorkFromSmallInt(0, w), 0);
    EXPECT_EQ(w, BcdWork{});

    w = Work(false, "5", 0);
    EXPECT_EQ(BcdWorkFromSmallInt(11, w), kBcdErrDomain);
    EXPECT_EQ(w, Work(false, "5", 0));
}

TEST_F(BcdWorkTest, TwoOperandTables) {
    struct Case {
        const char* what;
        int (*op)(BcdWork&, const BcdWork&);
        BcdWork a, b;
        int code;
        std::string result;
    } cases[] = {
        {"2 + 3", BcdWorkAdd, WInt(2), WInt(3), 0, "5.0000000000000000000000E0"},
        {"+inf + -inf", BcdWorkAdd, WPosInf(), WNegInf(), 0, "Undefined"},
        {"-inf - 4", BcdWorkSub, WNegInf(), WInt(4), 0, "-inf"},
        {"4 - -inf", BcdWorkSub, WInt(4), WNegInf(), 0, "+inf"},
        {"-2 x +inf", BcdWorkMul, WInt(-2), WPosInf(), 0, "-inf"},
        {"0 x -inf", BcdWorkMul, WInt(0), WNegInf(), 0, "Undefined"},
        {"6 / 4", BcdWorkDiv, WInt(6), WInt(4), 0, "1.5000000000000000000000E0"},
        {"-inf / -3", BcdWorkDiv, WNegInf(), WInt(-3), 0, "+inf"},
        {"+inf / +inf", BcdWorkDiv, WPosInf(), WPosInf(), 0, "Undefined"},
        {"Undefined + 1", BcdWorkAdd, WUndef(), WInt(1), 0, "Undefined"},
        {"1 x error 17", BcdWorkMul, WInt(1), WError(17), 17, "error 17"},
        {"error 8 / 1", BcdWorkDiv, WError(8), WInt(1), 8, "error 8"},
    };
    for (const Case& c : cases) {
        BcdWork a = c.a;
        EXPECT_EQ(c.op(a, c.b), c.code) << c.what;
        EXPECT_EQ(Describe(a), c.result) << c.what;
    }
    // A finite value over an infinity is a whole zero.
    BcdWork a = Work(false, "12345678901234567890123", 5);
    BcdWorkDiv(a, WNegInf());
    EXPECT_EQ(a, BcdWork{});
}

TEST_F(BcdWorkTest, SquareRootSquareAndScaling) {
    BcdWork w = WInt(9);
    EXPECT_EQ(BcdWorkSqrt(w), 0);
    EXPECT_EQ(w, WInt(3));
    w = WInt(-4);
    EXPECT_EQ(BcdWorkSqrt(w), kBcdErrNonReal);
    EXPECT_EQ(Describe(w), "error 17");
    w = WNegInf();
    EXPECT_EQ(BcdWorkSqrt(w), kBcdErrNonReal);
    w = WPosInf();
    EXPECT_EQ(BcdWorkSqrt(w), 0);
    EXPECT_EQ(Describe(w), "+inf");
    w = WInt(0);
    EXPECT_EQ(BcdWorkSqrt(w), 0);
    EXPECT_EQ(w, BcdWork{});

    w = WInt(-7);
    EXPECT_EQ(BcdWorkSquare(w), 0);
    EXPECT_EQ(Describe(w), "4.9000000000000000000000E1");
    w = WNegInf();
    BcdWorkSquare(w);
    EXPECT_EQ(Describe(w), "+inf");

    struct Case {
        BcdWork x;
        std::int16_t n;
        int code;
        std::string result;
    } cases[] = {
        {WInt(5), -3, 0, "5.0000000000000000000000E-3"},
        {WInt(-5), 1999, 0, "-inf"},
        {WInt(5), -1999, 0, "0"},
        {WInt(5), 400, kBcdErrDoubleRange, "error 28"},
        {WPosInf(), 2, kBcdErrNotFinite, "error 8"},
        {WUndef(), 2, 0, "Undefined"},
    };
    for (const Case& c : cases) {
        BcdWork x = c.x;
        EXPECT_EQ(BcdWorkScalePow10(x, c.n), c.code) << Describe(c.x) << " x 10^" << c.n;
        EXPECT_EQ(Describe(x), c.result) << Describe(c.x) << " x 10^" << c.n;
    }
}

}  // namespace
}  // namespace tl

namespace tl {
namespace {

// The handheld's subtraction negates its second operand; the core must not let
// that reach the caller's value, which may be a true constant.
TEST_F(BcdWorkTest, SubtractionLeavesTheSubtrahendAsGiven) {
    BcdBackendScope handheld;
    static const BcdWork kThree = WInt(3);
    BcdWork a = WInt(5);
    EXPECT_EQ(BcdWorkSub(a, kThree), 0);
    EXPECT_EQ(Describe(a), Describe(WInt(2)));
    EXPECT_EQ(Describe(kThree), Describe(WInt(3)));
    BcdWork x = WInt(7);
    EXPECT_EQ(BcdWorkSub(x, x), 0);  // x - x, one object on both sides
    EXPECT_EQ(Describe(x), "0");
}

}  // namespace
}  // namespace tl
