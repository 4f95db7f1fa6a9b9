#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "algebra/kernel/cas_angle_units.h"
#include "algebra/kernel/cas_constants.h"
#include "algebra/kernel/cas_evaluate.h"
#include "algebra/kernel/cas_modes.h"
#include "algebra/kernel/cas_node.h"
#include "algebra/kernel/cas_real.h"
#include "base/mcs_store.h"
#include "base/os_var_services.h"
#include "support/kernel_fixture.h"
#include "support/tree_text.h"

namespace tl {
namespace {

using test::Build;
using test::Write;

// The angle unit lives in the setup flags, in main memory.
class CasAngleUnitsTest : public test::KernelTest {
protected:
    void SetUp() override {
        KernelTest::SetUp();
        ASSERT_EQ(McsInit(), 0);
    }
};

std::string Apply(ExprNode* (*fn)(ExprNode*), const char* text) {
    return Write(fn(CasEvaluate(Build(text))));
}

TEST_F(CasAngleUnitsTest, AnglesToRadiansAndBack) {
    CasSetAngleMode(kCasAngleDegree);
    EXPECT_EQ(Apply(CasAngleToRadian, "30"), "times(rat(1,6),pi)");
    EXPECT_EQ(Apply(CasAngleToRadian, "plus(x,90)"),
              "plus(times(rat(1,2),pi),times(rat(1,180),pi,x))");
    EXPECT_EQ(Apply(CasRadianToAngle, "times(rat(1,6),pi)"), "30");
    EXPECT_EQ(Apply(CasRadianToAngle, "times(rat(1,180),pi,x)"), "x");
    EXPECT_EQ(Apply(CasAngleToRadian, "and(p,q)"), "err(43)");
    CasSetAngleMode(kCasAngleGrad);
    EXPECT_EQ(Apply(CasAngleToRadian, "100"), "times(rat(1,2),pi)");
    EXPECT_EQ(Apply(CasRadianToAngle, "pi"), "200");
}

TEST_F(CasAngleUnitsTest, TrigonometryIsRewrittenAroundEvaluation) {
    CasSetAngleMode(kCasAngleDegree);
    EXPECT_EQ(Write(CasTrigArgsToRadian(Build("plus(sin(30),asin(x))"))),
              "plus(sin(times(rat(1,6),pi)),times(180,pow(pi,-1),asin(x)))");
    EXPECT_EQ(Write(CasTrigTreeToAngleUnit(CasEvaluate(Build("sin(times(rat(1,6),pi))")))),
              "sin(30)");
    CasSetAngleMode(kCasAngleRadian);
    EXPECT_EQ(Write(CasTrigArgsToRadian(Build("sin(30)"))), "sin(30)");
}

BcdReal ReadNumber(const char* name) {
    std::uint8_t bytes[kOsRealBytes] = {};
    EXPECT_EQ(OsReadSystemNumber(name, bytes), 0);
    BcdReal r{};
    std::memcpy(r.b, bytes, sizeof r.b);
    r.exp = static_cast<std::uint16_t>(bytes[10] | bytes[11] << 8);
    return r;
}

void WriteNumber(const char* name, const BcdReal& r) {
    std::uint8_t bytes[kOsRealBytes] = {};
    std::memcpy(bytes, r.b, sizeof r.b);
    bytes[10] = static_cast<std::uint8_t>(r.exp);
    bytes[11] = static_cast<std::uint8_t>(r.exp >> 8);
    ASSERT_EQ(OsStoreSystemNumber(name, bytes), 0);
}

TEST_F(CasAngleUnitsTest, SettingsFollowAChangeOfUnit) {
    CasSetAngleMode(kCasAngleDegree);
    EXPECT_EQ(CasAngleUnitChanged(), 0);  // nothing stored: the unit is recorded
    EXPECT_EQ(CasAngleUnitChanged(), 0);
    const BcdReal step = CasRealFromText("7.5");
    WriteNumber("\xE4\x23", step);
    CasSetAngleMode(kCasAngleRadian);
    EXPECT_EQ(CasAngleUnitChanged(), 1);
    // The factor pi/180 is formed first, then the setting multiplied by it.
    ExprNode* pi = CasPi();
    int status = 0;
    const BcdReal factor = CasRealDiv(pi->args.first->real, CasRealFromText("180"), &status);
    CasFreeTree(pi);
    const BcdReal want = CasRealMul(step, factor, &status);
    EXPECT_TRUE(CasRealEqual(ReadNumber("\xE4\x23"), want));
    EXPECT_EQ(CasAngleUnitChanged(), 0);
}

}  // namespace
}  // namespace tl
