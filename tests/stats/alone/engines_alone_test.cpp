// The algebra, statistics and financial engines registered on their own,
// without the OS layer above them: they compute, and where they would show
// the busy indicator or read a setting they go through hooks that stay unset.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>

#include "algebra/calculus/cas_calculus_register.h"
#include "algebra/kernel/cas_services.h"
#include "algebra/kernel/cas_state.h"
#include "algebra/matrix/cas_matrix_register.h"
#include "algebra/solve/cas_solve_register.h"
#include "algebra/solve/cas_solve_state.h"
#include "algebra/text/txt_services.h"
#include "algebra/text/txt_state.h"
#include "apps/financial/engine/fin_cas_calc.h"
#include "apps/financial/engine/fin_number.h"
#include "base/base_state.h"
#include "base/busy_hooks.h"
#include "base/mcs_store.h"
#include "numbers/bcd_backend.h"
#include "numbers/bcd_registration.h"
#include "numbers/bcd_text.h"
#include "stats/stat_calc_setup.h"
#include "stats/stat_services.h"
#include "support/expect_eval.h"

namespace tl::test {
namespace {

void ResetEngines() {
    FinResetEngineState();
    StatResetCalcState();
    CasMatrixResetState();
    CasCalculusResetState();
    CasResetSolveState();
    TxtResetState();
    CasResetKernelState();
    BcdResetEngineState();
    BaseResetAll();
}

class EnginesAloneTest : public ::testing::Test {
protected:
    void SetUp() override {
        ResetEngines();
        ASSERT_EQ(McsInit(), 0);  // the setup flags live in main memory
        BcdRegisterServices();
        TxtRegisterServices();
        CasSolveRegister();
        CasCalculusRegister();
        CasMatrixRegister();
        StatRegisterServices();
        FinRegisterServices();
    }
    void TearDown() override { ResetEngines(); }
};

int g_busyStarts = 0;

TEST_F(EnginesAloneTest, TheAlgebraAndStatisticsComputeWithoutTheOs) {
    ExpectEval("1/3+1/6", "1/2");
    ExpectEval("expand((x+1)*(x-1))", "x^2-1");
    ExpectEval("mean({1,2,3,6})", "3");
    // The statistics engine answers the algebra's inverse normal.
    BcdReal area{}, sigma{}, mean{}, x{};
    ASSERT_EQ(BcdFromText("0.975", area), 1);
    ASSERT_EQ(BcdFromText("2", sigma), 1);
    ASSERT_EQ(BcdFromText("1", mean), 1);
    ASSERT_EQ(CasGetServices().stat.invNormCDValue(-1, &area, &sigma, &mean, &x), 0);
    char text[32] = {};
    BcdToTextNormalZ(x, text);
    EXPECT_EQ(std::string(text).substr(0, 10), "4.91992796");  // 1 + 2 * 1.959963984540054
}

TEST_F(EnginesAloneTest, ALongComputationStartsTheBusyIndicatorThroughItsHook) {
    EXPECT_EQ(BaseBusyEnd(), 0);  // nothing to end without an indicator
    ExpectEval("fMin(x^2,x,-1,2,4)", "{MinValue=0,x=0}");
    g_busyStarts = 0;
    BaseGlobals().os.busyBegin = [] { ++g_busyStarts; };
    ExpectEval("fMin(x^2,x,-1,2,4)", "{MinValue=0,x=0}");
    EXPECT_GE(g_busyStarts, 1);
}

TEST_F(EnginesAloneTest, FinancialCallsWaitForTheSettingsTheApplicationKeeps) {
    // Without the stored settings neither call can be answered.
    ExpectEval("getFinVal(0)", "getFinVal(0)");
    FinState().readSetting = [](int position) { return position == 1 ? 1 : 0; };
    FinState().writeSetting = [](int, int) { return 1; };
    ExpectEval("getFinVal(1)", "1");
}

}  // namespace
}  // namespace tl::test
