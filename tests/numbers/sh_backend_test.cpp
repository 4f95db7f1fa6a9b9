// Back-end 1 behind the arithmetic core: the handheld's results through the
// public operations once the table is selected, and the exact operations that
// use it whatever back-end is current.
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
using test::Real;
using test::Work;

class ShBackendTest : public test::NumberTest {};

std::string Op(int (*op)(BcdReal&, const BcdReal&), BcdReal a, const BcdReal& b) {
    op(a, b);
    return Describe(a);
}

TEST_F(ShBackendTest, EveryExactSlotIsTheHandheldRoutine) {
    ASSERT_EQ(BcdSetBackend(kBcdBackendHandheld), kBcdBackendFallback);
    ASSERT_EQ(BcdInstalledOps(), &ShBackendTable);
    // slot 27 does nothing on the fallback, so finishing shows which one ran
    BcdWork w = Work(false, "9.999999999999995", 0);
    BcdSlotFinish(&w);
    EXPECT_EQ(w, Work(false, "1", 1));
    w = Work(false, "9.9999999999999949", 0);
    BcdSlotFinish(&w);
    EXPECT_EQ(w, Work(false, "9.99999999999999", 0));
    w = Work(false, "1.2567", 0);
    BcdSlotRoundDigits(&w, 3);
    EXPECT_EQ(w, Work(false, "1.3", 0));
    // slot 8 leaves its second operand negated
    BcdWork a = Work(false, "5", 0), b = Work(false, "2", 0);
    BcdSlotSub(&a, &b);
    EXPECT_EQ(a, Work(false, "3", 0));
    EXPECT_EQ(b, Work(true, "2", 0));
    // slot 65 cancels where slot 7 keeps the last digit
    a = Work(false, "3", -1);
    b = Work(true, "2.99999999999999", -1);
    BcdWork plain = a, b2 = b;
    BcdSlotAddExact(&a, &b);
    BcdSlotAdd(&plain, &b2);
    EXPECT_EQ(a, BcdWork{});
    EXPECT_EQ(plain, Work(false, "1", -15));
}

TEST_F(ShBackendTest, OperationsGiveTheHandheldDigits) {
    BcdBackendScope handheld;
    EXPECT_EQ(Op(BcdDiv, Real(false, "2", 0), Real(false, "3", 0)), "6.66666666666667E-1");
    EXPECT_EQ(Op(BcdDiv, Real(false, "1", 0), Real(false, "3", 0)), "3.33333333333333E-1");
    EXPECT_EQ(Op(BcdDiv, Real(true, "7", 2), BcdReal{}), "Undefined");
    EXPECT_EQ(Op(BcdAdd, Real(false, "1", 0), Real(false, "1", -23)), "1.00000000000000E0");
    EXPECT_EQ(Op(BcdAdd, Real(false, "1", 0), Real(false, "5", -15)), "1.00000000000001E0");
    EXPECT_EQ(Op(BcdSub, Real(false, "3", -1), Real(false, "2.99999999999999", -1)), "1.00000000000000E-15");
    EXPECT_EQ(Op(BcdMul, Real(false, "1", 500), Real(false, "1", 500)), "+inf");
    EXPECT_EQ(Op(BcdMul, Real(true, "2", 600), Real(false, "1", 400)), "-inf");
    EXPECT_EQ(Op(BcdMul, Real(false, "1", -600), Real(false, "1", -600)), "0");
    EXPECT_EQ(Op(BcdMul, Real(false, "1.23456789012345", 0), Real(false, "9.87654321098765", 0)),
              "1.21932631137021E1");
    BcdWork w = Work(false, "2", 0);
    EXPECT_EQ(BcdWorkSqrt(w), 0);
    BcdSlotFinish(&w);
    BcdReal root;
    BcdSlotPack(&w, &root);
    EXPECT_EQ(Describe(root), "1.41421356237310E0");
    // the value check tidies with slot 2
    BcdReal x = Real(false, "3.33333333339995", -1);
    EXPECT_EQ(BcdCheck(x), 0);
    EXPECT_EQ(x, Real(false, "3.3333333334", -1));
    x = Real(false, "3.33333333338995", -1);
    BcdCheck(x);
    EXPECT_EQ(x, Real(false, "3.33333333338995", -1));
    // integers both ways and comparison
    BcdFromInt(-2147483647 - 1, x);
    EXPECT_EQ(x, Real(true, "2.147483648", 9));
    std::int32_t n = 0;
    EXPECT_EQ(BcdToIntChecked(Real(true, "1.27", 1), n), 0);
    EXPECT_EQ(n, -12);
    x = Real(true, "1", 5);
    EXPECT_EQ(BcdCompare(x, Real(true, "9.99999999999999", 4)), kBcdLess);
}

// The exact operations switch to back-end 1 only for the digits: finishing and
// narrowing run on the back-end current again. Under back-end 0 the finishing
// step does nothing and narrowing keeps the first 15 of the 23 digits, so the
// sum is truncated rather than rounded.
TEST_F(ShBackendTest, ExactAdditionUnderTheFallbackTruncates) {
    ASSERT_EQ(BcdGetBackend(), kBcdBackendFallback);
    BcdReal one = Real(false, "1", 0), tail = Real(false, "5.55555555555555", -15);
    EXPECT_EQ(Op(BcdAddExact, one, tail), "1.00000000000000E0");
    EXPECT_EQ(Op(BcdSubExact, Real(false, "2", 0), Real(false, "3.33333333333333", -15)),
              "1.99999999999999E0");
    EXPECT_EQ(BcdGetBackend(), kBcdBackendFallback);
    EXPECT_EQ(BcdInstalledOps(), nullptr);
    // the cancellation rule is the handheld's in both cases
    EXPECT_EQ(Op(BcdAddExact, Real(false, "3", -1), Real(true, "2.99999999999999", -1)), "0");
    {
        BcdBackendScope handheld;
        EXPECT_EQ(Op(BcdAddExact, one, tail), "1.00000000000001E0");
        EXPECT_EQ(Op(BcdSubExact, Real(false, "2", 0), Real(false, "3.33333333333333", -15)),
                  "2.00000000000000E0");
        EXPECT_EQ(Op(BcdSubExact, Real(false, "3", -1), Real(false, "2.99999999999999", -1)), "0");
    }
    EXPECT_EQ(BcdGetBackend(), kBcdBackendFallback);
}

}  // namespace
}  // namespace tl
