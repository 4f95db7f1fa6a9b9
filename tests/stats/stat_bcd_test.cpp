// The number wrappers and the between test.
#include "stats/stat_bcd.h"

#include "base/setup_flags.h"
#include "numbers/bcd_real.h"
#include "stat_fixture.h"

namespace tl::test {
namespace {

class StatBcdTest : public StatBackendTest {};
TL_STAT_ON_BOTH_BACKENDS(StatBcdTest);

TEST_P(StatBcdTest, WrappersComputeAndCheck) {
    BcdReal a = Num("6");
    EXPECT_EQ(StatBcdAdd(a, Num("1.5")), 0);
    EXPECT_DOUBLE_EQ(ToDouble(a), 7.5);
    EXPECT_EQ(StatBcdSub(a, Num("0.5")), 0);
    EXPECT_EQ(StatBcdMul(a, Num("2")), 0);
    EXPECT_EQ(StatBcdDiv(a, Num("4")), 0);
    EXPECT_DOUBLE_EQ(ToDouble(a), 3.5);
    a = Num("2");
    EXPECT_EQ(StatBcdPower(a, Num("10")), 0);
    EXPECT_DOUBLE_EQ(ToDouble(a), 1024);
    a = Num("16");
    EXPECT_EQ(StatBcdSqrt(a), 0);
    EXPECT_DOUBLE_EQ(ToDouble(a), 4);
    a = Num("0");
    EXPECT_EQ(StatBcdExp(a), 0);
    EXPECT_EQ(StatBcdLn(a), 0);
    EXPECT_EQ(ToDouble(a), 0);
    // The angle unit of the set-up: sin 90 is 1 in degrees.
    OsSetSetupFlag(kFlagAngleUnit, 0);
    a = Num("90");
    EXPECT_EQ(StatBcdSin(a), 0);
    EXPECT_NEAR(ToDouble(a), 1, 1e-14);

    // Failures come back as the value's code; logical values as Undefined.
    a = Num("-4");
    EXPECT_EQ(StatBcdSqrt(a), 17);
    a = Num("1");
    EXPECT_EQ(StatBcdDiv(a, Num("0")), 0);
    EXPECT_NE(BcdClassify(a), kBcdClassFinite);
    BcdMakeTrue(a);
    EXPECT_EQ(StatBcdAdd(a, Num("1")), 0);
    EXPECT_EQ(BcdClassify(a), kBcdClassUndefined);
}

TEST_P(StatBcdTest, BetweenTakesTheBoundsInEitherOrder) {
    EXPECT_TRUE(StatBcdBetween(Num("5"), Num("1"), Num("3")));
    EXPECT_TRUE(StatBcdBetween(Num("1"), Num("5"), Num("3")));
    EXPECT_TRUE(StatBcdBetween(Num("1"), Num("5"), Num("5")));
    EXPECT_FALSE(StatBcdBetween(Num("1"), Num("5"), Num("6")));
    BcdReal undef{};
    BcdSetUndefined(undef);
    EXPECT_FALSE(StatBcdBetween(Num("1"), Num("5"), undef));
    EXPECT_FALSE(StatBcdBetween(undef, Num("5"), Num("3")));
}

}  // namespace
}  // namespace tl::test
