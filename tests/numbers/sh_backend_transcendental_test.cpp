// The transcendental slots reached through the core's slot functions with
// back-end 1 selected: the handheld's own results, finished and packed by the
// back-end's slots 27 and 1.
#include <gtest/gtest.h>

#include "numbers/bcd_backend.h"
#include "numbers/bcd_slots.h"
#include "support/bcd_build.h"
#include "support/number_fixture.h"

namespace tl {
namespace {

using test::Real;

class ShBackendTranscendental : public test::NumberTest {};

BcdReal R(const char* digits, int e) {
    return Real(digits[0] == '-', digits[0] == '-' ? digits + 1 : digits, e);
}

template <typename F>
BcdReal Compute(const BcdReal& x, F&& slot) {
    BcdBackendScope scope;
    BcdWork w;
    BcdSlotUnpack(&x, &w);
    slot(&w);
    BcdSlotFinish(&w);
    BcdReal r;
    BcdSlotPack(&w, &r);
    return r;
}

BcdReal Unary(void (*slot)(BcdWork*), const BcdReal& x) {
    return Compute(x, [slot](BcdWork* w) { slot(w); });
}

BcdReal Angle(void (*slot)(BcdWork*, int), const BcdReal& x, int unit) {
    return Compute(x, [slot, unit](BcdWork* w) { slot(w, unit); });
}

BcdReal Power(const BcdReal& a, const BcdReal& b) {
    return Compute(a, [&b](BcdWork* w) {
        BcdWork y;
        BcdSlotUnpack(&b, &y);
        BcdSlotPow(w, &y);
    });
}

int Kind(const BcdReal& r) {
    return r.b[0] >> 4;
}

TEST_F(ShBackendTranscendental, LogarithmsAndPowersOfTen) {
    EXPECT_EQ(Unary(BcdSlotExp, R("1", 0)), R("271828182845905", 0));
    EXPECT_EQ(Unary(BcdSlotLn, R("2", 0)), R("693147180559945", -1));
    EXPECT_EQ(Unary(BcdSlotLog10OnePlus, R("1", -10)), R("434294481881537", -11));
    BcdReal inf = Unary(BcdSlotPow10, R("1", 3));
    EXPECT_EQ(Kind(inf), kBcdKindInfinity);
    EXPECT_EQ(inf.exp, kBcdExpPosInf);
    EXPECT_EQ(Unary(BcdSlotPow10, R("-1", 3)), BcdReal{});
    EXPECT_EQ(BcdGetBackend(), 0);
}

TEST_F(ShBackendTranscendental, TrigonometryInThreeUnits) {
    EXPECT_EQ(Angle(BcdSlotSin, R("1", 0), kBcdRadians), R("841470984807895", -1));
    EXPECT_EQ(Angle(BcdSlotSin, R("314159265358979", 0), kBcdRadians), BcdReal{});
    EXPECT_EQ(Angle(BcdSlotSin, R("123456789", 8), kBcdDegrees), R("-156434465040231", -1));
    EXPECT_EQ(Angle(BcdSlotSin, R("2000000000001", 2), kBcdGrads), R("-15707963267949", -12));
    EXPECT_EQ(Kind(Angle(BcdSlotTan, R("9", 1), kBcdDegrees)), kBcdKindUndefined);
    EXPECT_EQ(Angle(BcdSlotTan, R("-5", 1), kBcdGrads), R("-1", 0));
    EXPECT_EQ(Unary(BcdSlotAsin, R("5", -1)), R("333333333333333", 1));
}

TEST_F(ShBackendTranscendental, PowersOfNegativeBases) {
    EXPECT_EQ(Power(R("-27", 1), R("3", 0)), R("-19683", 4));
    EXPECT_EQ(Kind(Power(R("-8", 0), R("5", -1))), kBcdKindUndefined);
}

}  // namespace
}  // namespace tl
