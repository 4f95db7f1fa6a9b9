#include <gtest/gtest.h>

#include "algebra/solve/cas_num_settings.h"
#include "base/mcs_store.h"
#include "base/setup_flags.h"
#include "support/kernel_fixture.h"

namespace tl {
namespace {

class CasNumSettingsTest : public test::KernelTest {
protected:
    void SetUp() override {
        test::KernelTest::SetUp();
        ASSERT_EQ(McsInit(), 0);  // the setup flags live in main memory
    }
};

TEST_F(CasNumSettingsTest, BothNamesWriteTheAngleUnitAndComplexFlags) {
    CasNumRestoreSettings(1, 2);
    EXPECT_EQ(OsGetSetupFlag(kFlagAngleUnit), 1);
    EXPECT_EQ(OsGetSetupFlag(kFlagComplex), 2);
    CasNumSetModes(2, 0);
    EXPECT_EQ(OsGetSetupFlag(kFlagAngleUnit), 2);
    EXPECT_EQ(OsGetSetupFlag(kFlagComplex), 0);
}

}  // namespace
}  // namespace tl
