// The transcendental entries of back-end 1 on the handheld's own known
// results: each value is unpacked, computed, finished and packed as the core
// does it.
#include <gtest/gtest.h>

#include <string>

#include "numbers/sh_convert.h"
#include "numbers/sh_round.h"
#include "numbers/sh_transcendental.h"
#include "support/bcd_build.h"

namespace tl {
namespace {

using test::Real;

BcdReal Finish(BcdWork w) {
    ShFinish(&w);
    BcdReal r;
    ShPack(&w, &r);
    return r;
}

BcdWork Widen(const BcdReal& r) {
    BcdWork w;
    ShUnpack(&r, &w);
    return w;
}

BcdReal One(void (*fn)(BcdWork*), const BcdReal& x) {
    BcdWork w = Widen(x);
    fn(&w);
    return Finish(w);
}

BcdReal Two(void (*fn)(BcdWork*, const BcdWork*), const BcdReal& x, const BcdReal& y) {
    BcdWork a = Widen(x), b = Widen(y);
    fn(&a, &b);
    return Finish(a);
}

BcdReal Angle(void (*fn)(BcdWork*, int), const BcdReal& x, int unit) {
    BcdWork w = Widen(x);
    fn(&w, unit);
    return Finish(w);
}

BcdReal R(const char* digits, int e) {
    return Real(digits[0] == '-', digits[0] == '-' ? digits + 1 : digits, e);
}

BcdReal Inf(bool negative) {
    BcdReal r{};
    r.b[0] = kBcdKindInfinity << 4;
    r.exp = negative ? kBcdExpNegInf : kBcdExpPosInf;
    return r;
}

int Kind(const BcdReal& r) {
    return r.b[0] >> 4;
}

TEST(ShLogExp, KnownResults) {
    EXPECT_EQ(One(ShExp, R("1", 0)), R("271828182845905", 0));
    EXPECT_EQ(One(ShExp, R("-1", 0)), R("367879441171442", -1));
    EXPECT_EQ(One(ShExp, BcdReal{}), R("1", 0));
    EXPECT_EQ(One(ShLn, R("2", 0)), R("693147180559945", -1));
    EXPECT_EQ(One(ShLn, R("1", 1)), R("230258509299405", 0));
    EXPECT_EQ(One(ShLog10, R("1", 3)), R("3", 0));
    EXPECT_EQ(One(ShLog10, R("1", -50)), R("-5", 1));
    EXPECT_EQ(One(ShLog10, R("1", 0)), BcdReal{});
    EXPECT_EQ(One(ShLog10OnePlus, R("1", -10)), R("434294481881537", -11));
    EXPECT_EQ(One(ShPow10, R("5", -1)), R("316227766016838", 0));
    EXPECT_EQ(One(ShPow10, R("3", 0)), R("1", 3));
    EXPECT_EQ(One(ShPow10, R("1", 3)), Inf(false));
    EXPECT_EQ(One(ShPow10, R("-1", 3)), BcdReal{});
    EXPECT_EQ(One(ShPow10MinusOne, R("1", -20)), R("230258509299405", -20));
}

TEST(ShLogExp, OnePlusMinusOneIsMinusInfinity) {
    EXPECT_EQ(One(ShLog10OnePlus, R("-1", 0)), Inf(true));
    EXPECT_EQ(One(ShLnOnePlus, R("-1", 0)), Inf(true));
}

TEST(ShPower, NegativeBases) {
    EXPECT_EQ(Two(ShPower, R("-27", 1), R("3", 0)), R("-19683", 4));
    EXPECT_EQ(Two(ShPower, R("-2", 0), R("1", 1)), R("1024", 3));
    EXPECT_EQ(Kind(Two(ShPower, R("-8", 0), R("5", -1))), kBcdKindUndefined);
    // an odd power that overflows keeps the sign
    EXPECT_EQ(Two(ShPower, R("-1", 1), R("1001", 3)), Inf(true));
    EXPECT_EQ(Two(ShPower, R("-1", 1), R("-1001", 3)), BcdReal{});
    EXPECT_EQ(Two(ShPower, R("-1", 0), R("7", 0)), R("-1", 0));
    EXPECT_EQ(Two(ShRoot, R("27", 1), R("3", 0)), R("3", 0));
    EXPECT_EQ(Two(ShRoot, R("-27", 1), R("3", 0)), R("-3", 0));
}

struct TrigCase {
    void (*fn)(BcdWork*, int);
    const char* name;
    const char* x;
    int e;
    int unit;
    const char* want;  // digits, "0" or "undef"
    int wantE;
};

TEST(ShTrig, HandheldResults) {
    const TrigCase cases[] = {
        {ShSin, "sin", "1", 0, kBcdRadians, "841470984807895", -1},
        {ShSin, "sin", "5", -1, kBcdRadians, "479425538604202", -1},
        {ShTan, "tan", "1", 0, kBcdRadians, "155740772465489", 0},
        {ShCos, "cos", "1", 0, kBcdRadians, "540302305868142", -1},
        {ShSin, "sin", "314159265358979", 0, kBcdRadians, "0", 0},
        {ShSin, "sin", "314159265358980", 0, kBcdRadians, "0", 0},
        {ShSin, "sin", "3141592653589", 0, kBcdRadians, "0", 0},
        {ShSin, "sin", "123456789", 8, kBcdDegrees, "-156434465040231", -1},
        {ShSin, "sin", "1", -8, kBcdDegrees, "174532925199433", -10},
        {ShSin, "sin", "2000000000001", 2, kBcdGrads, "-15707963267949", -12},
        {ShSin, "sin", "20000000000005", 2, kBcdGrads, "0", 0},
        {ShSin, "sin", "17999999999999", 2, kBcdDegrees, "0", 0},
        {ShSin, "sin", "-3", 1, kBcdDegrees, "-5", -1},
        {ShCos, "cos", "2", 2, kBcdGrads, "-1", 0},
        {ShCos, "cos", "-6", 1, kBcdDegrees, "5", -1},
        {ShTan, "tan", "9", 1, kBcdDegrees, "undef", 0},
        {ShTan, "tan", "1", 2, kBcdGrads, "undef", 0},
        {ShTan, "tan", "15707963267949", 0, kBcdRadians, "undef", 0},
        {ShTan, "tan", "-5", 1, kBcdGrads, "-1", 0},
        {ShTan, "tan", "45", 1, kBcdDegrees, "1", 0},
        {ShCos, "cos", "0", 0, kBcdRadians, "1", 0},
        {ShTan, "tan", "0", 0, kBcdDegrees, "0", 0},
        {ShSin, "sin", "0", 0, kBcdGrads, "0", 0},
    };
    for (const TrigCase& c : cases) {
        BcdReal got = Angle(c.fn, R(c.x, c.e), c.unit);
        std::string want = c.want;
        SCOPED_TRACE(std::string(c.name) + " " + c.x + "E" + std::to_string(c.e) + " unit " +
                     std::to_string(c.unit));
        if (want == "undef")
            EXPECT_EQ(Kind(got), kBcdKindUndefined) << test::Describe(got);
        else if (want == "0")
            EXPECT_EQ(got, BcdReal{});
        else
            EXPECT_EQ(got, R(c.want, c.wantE));
    }
}

TEST(ShTrig, InversesInGrads) {
    EXPECT_EQ(One(ShAsin, R("5", -1)), R("333333333333333", 1));
    EXPECT_EQ(One(ShAsin, R("1", 0)), R("1", 2));
    EXPECT_EQ(One(ShAsin, R("-1", 0)), R("-1", 2));
    EXPECT_EQ(One(ShAcos, R("-1", 0)), R("2", 2));
    EXPECT_EQ(One(ShAcos, R("1", 0)), BcdReal{});
    EXPECT_EQ(One(ShAcos, BcdReal{}), R("1", 2));
    EXPECT_EQ(One(ShAtan, R("1", 0)), R("5", 1));
    EXPECT_EQ(One(ShAtan, R("1", 20)), R("1", 2));
    EXPECT_EQ(One(ShAtan, R("-1", 20)), R("-1", 2));
}

TEST(ShHyperbolic, EdgesOfTheRanges) {
    EXPECT_EQ(One(ShSinh, R("1", 4)), Inf(false));
    EXPECT_EQ(One(ShSinh, R("-1", 4)), Inf(true));
    EXPECT_EQ(One(ShCosh, R("-1", 4)), Inf(false));
    EXPECT_EQ(One(ShCosh, BcdReal{}), R("1", 0));
    EXPECT_EQ(One(ShTanh, R("-1", 3)), R("-1", 0));
    EXPECT_EQ(One(ShAsinh, R("4999", 999)), R("230258489297404", 3));
    EXPECT_EQ(One(ShAcosh, R("1", 0)), BcdReal{});
    EXPECT_EQ(One(ShAtanh, R("5", -1)), R("549306144334055", -1));
    EXPECT_EQ(One(ShSinhSmall, R("1", -7)), R("1", -7));
    EXPECT_EQ(One(ShAtanhSmall, R("-123456789012345", -8)), R("-123456789012345", -8));
}

}  // namespace
}  // namespace tl
