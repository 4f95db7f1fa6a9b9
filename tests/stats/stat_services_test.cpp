// The statistics registrations: the OS's resets of the statistics variables
// reach the library (through the application's hooks, which the fixture's
// start-up registers), and the algebra reaches its inverse normal.
#include "stats/stat_services.h"

#include "algebra/kernel/cas_services.h"
#include "base/mcs_vars.h"
#include "base/setup_flags.h"
#include "os/os_app_data.h"
#include "os/os_state.h"
#include "stat_fixture.h"
#include "stats/stat_dist_num.h"
#include "stats/stat_list_columns.h"
#include "stats/stat_sys_vars.h"

namespace tl::test {
namespace {

class StatServicesTest : public StatTest {
protected:
    void SetUp() override {
        StatTest::SetUp();
        StatRegisterServices();
        std::uint8_t flags[kOsSetupFlagCount] = {};
        ASSERT_EQ(OsStoreSetupFlags(flags), 0);
        ASSERT_EQ(OsRegisterAppData(), 0);
    }
    static std::uint32_t Size(const char* name) {
        std::uint32_t size = 0;
        return McsFindVar("system", name, nullptr, nullptr, nullptr, &size) == 0 ? size : 0;
    }
};

TEST_F(StatServicesTest, SetupResetMakesTheSettingsVariables) {
    McsDeleteVar("system", "STATSYS");
    McsDeleteVar("system", "LISTSYS");
    OsAppDataList::Load("Setup");
    EXPECT_EQ(Size("STATSYS"), 604u);
    EXPECT_EQ(Size("LISTSYS"), 1588u);
    StatGraphSetting first;
    ASSERT_EQ(first.Read(1), 0);
    EXPECT_EQ(first.on, 1);
}

TEST_F(StatServicesTest, ResultResetClearsAnswerAndCalculation) {
    ASSERT_TRUE(StatWriteAnswer(Num("2")));
    ASSERT_TRUE(StatWriteCalcState(5, 3));
    // Both variables count with their records.
    EXPECT_EQ(OsGlobals().appData.statAnswerSize(), (12u + 20) + (8 + 20));
    EXPECT_GE(OsAppDataSize("Stat Result"), 60u);
    OsAppDataList::Load("Stat Result");
    EXPECT_EQ(Size("STATANS"), 0u);
    EXPECT_EQ(StatReadCalcKind(), 0);
    EXPECT_EQ(StatReadCalcFlags(), 0u);
    EXPECT_EQ(OsGlobals().appData.statAnswerSize(), 8u + 20);
}

TEST_F(StatServicesTest, TheAlgebraReachesTheInverseNormal) {
    const BcdReal area = StatLit("0.975");
    const BcdReal sigma = StatLit("2");
    const BcdReal mean = StatLit("1");
    BcdReal x{};
    EXPECT_EQ(CasGetServices().stat.invNormCDValue(-1, &area, &sigma, &mean, &x), 0);
    EXPECT_NEAR(ToDouble(x), 1 + 2 * 1.959963984540054, 5e-12);
}

}  // namespace
}  // namespace tl::test
