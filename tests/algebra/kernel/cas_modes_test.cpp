#include <gtest/gtest.h>

#include <string>

#include "algebra/kernel/cas_modes.h"
#include "algebra/kernel/cas_names.h"
#include "algebra/kernel/cas_state.h"
#include "base/mcs_store.h"
#include "base/setup_flags.h"
#include "support/kernel_fixture.h"

namespace tl {
namespace {

class CasModesTest : public test::KernelTest {
protected:
    void SetUp() override {
        test::KernelTest::SetUp();
        ASSERT_EQ(McsInit(), 0);  // the setup flags live in main memory
    }
};

TEST_F(CasModesTest, SetupFlagModesReadAndWriteTheirFlags) {
    CasSetAngleMode(2);
    CasSetComplexMode(2);
    CasSetDecimalMode(1);
    EXPECT_EQ(OsGetSetupFlag(kFlagAngleUnit), 2);
    EXPECT_EQ(OsGetSetupFlag(kFlagComplex), 2);
    EXPECT_EQ(OsGetSetupFlag(kFlagDecimal), 1);
    OsSetSetupFlag(kFlagAngleUnit, 1);
    OsSetSetupFlag(kFlagComplex, 1);
    OsSetSetupFlag(kFlagDecimal, 0);
    EXPECT_EQ(CasGetAngleMode(), 1);
    EXPECT_EQ(CasGetComplexMode(), 1);
    EXPECT_EQ(CasGetDecimalMode(), 0);
}

TEST_F(CasModesTest, AssistantModeNeedsToBeAllowed) {
    OsSetSetupFlag(kFlagAssistant, 0);
    EXPECT_EQ(CasSetAssistantMode(1), 1);
    EXPECT_EQ(OsGetSetupFlag(kFlagAssistant), 0);  // not allowed: nothing written
    OsSetSetupFlag(kFlagAssistant, 1);
    EXPECT_EQ(CasGetAssistantMode(), 0);
    EXPECT_EQ(CasAssistantOff(), 0);  // reads flag 5 alone

    CasAllowAssistant();
    EXPECT_EQ(CasGetAssistantMode(), 1);
    EXPECT_EQ(CasSetAssistantMode(0), 1);
    EXPECT_EQ(OsGetSetupFlag(kFlagAssistant), 0);
    EXPECT_EQ(CasAssistantOff(), 1);
    CasForbidAssistant();
    EXPECT_EQ(CasSetAssistantMode(1), 1);
    EXPECT_EQ(OsGetSetupFlag(kFlagAssistant), 0);
}

TEST_F(CasModesTest, TheModeCode) {
    const struct {
        int angle, complex, decimal, assistant;
        int code;
    } cases[] = {
        {1, 0, 0, 0, 0 + 4}, {0, 0, 0, 0, 1 + 4}, {2, 0, 0, 0, 12 + 4},     {1, 2, 0, 0, 0 + 2 + 4},
        {0, 0, 0, 1, 1 + 8}, {0, 0, 1, 1, 1},     {2, 1, 0, 1, 12 + 2 + 8},
    };
    for (const auto& c : cases) {
        OsSetSetupFlag(kFlagAngleUnit, c.angle);
        OsSetSetupFlag(kFlagComplex, c.complex);
        OsSetSetupFlag(kFlagDecimal, c.decimal);
        OsSetSetupFlag(kFlagAssistant, c.assistant);
        EXPECT_EQ(CasModeCode(), c.code) << c.angle << c.complex << c.decimal << c.assistant;
        EXPECT_EQ(CasGlobals().modeCode, c.code);
        EXPECT_EQ(OsGetSetupFlag(kFlagAssistant), c.assistant);
    }
}

TEST_F(CasModesTest, AComputationStartsFromTheSetupAndClearedMarks) {
    CasComputationModes& m = CasGlobals().modes;
    m.inLogArg = m.inSolve = m.inSolveArgs = m.inIterArgs = m.inWithArgs = true;
    m.piecewiseKeep = m.keepSignumZero = true;
    CasSetAbsAsSignum(1);
    CasSetDiffAtZero(1);
    CasSetIntegrateMark();
    CasSetAssistantOutput(1);
    CasSetAssistantParsing(1);
    EXPECT_EQ(CasSetNumberOrderMode(3), 0);
    EXPECT_EQ(CasSetNumberOrderMode(2), 3);
    OsSetSetupFlag(kFlagTermOrder, 1);
    OsSetSetupFlag(kFlagVarsReal, 1);
    CasSetApplyActive(1);
    CasSetFactorMode(2);
    CasSetPartialFracMode(1);
    CasSetCancelSwitch(0);

    CasResetComputationModes();
    EXPECT_EQ(CasFactorMode() + CasPartialFracMode(), 0);
    EXPECT_EQ(CasCancelSwitch(), 1);
    EXPECT_EQ(m.termOrder, 1);
    EXPECT_EQ(CasGetVarsReal(), 1);
    EXPECT_EQ(m.numberOrder, 0);
    EXPECT_EQ(CasInLogArg() + CasInSolve() + CasInSolveArgs() + CasInIterArgs() + CasInWithArgs(),
              0);
    EXPECT_EQ(CasIntegrateMark() + CasAssistantOutput() + CasAssistantParsing(), 0);
    EXPECT_FALSE(m.piecewiseKeep || m.keepSignumZero);
    EXPECT_EQ(CasAbsAsSignum() + CasDiffAtZero(), 0);
    EXPECT_EQ(CasApplyActive(), 1);  // not a start-of-computation word

    OsSetSetupFlag(kFlagVarsReal, 0);
    CasResetComputationModes();
    EXPECT_EQ(CasGetVarsReal(), 0);
    EXPECT_EQ(CasSetVarsReal(1), 1);
    EXPECT_EQ(CasGetVarsReal(), 1);
}

TEST_F(CasModesTest, WordsSetAroundComputations) {
    EXPECT_EQ(CasComplexCalc(), 1);
    EXPECT_EQ(CasImplicitAns(), 1);
    CasGlobals().modes.piecewiseKeep = true;
    CasSetVarTouched();
    CasBeginAppCall();
    EXPECT_EQ(CasInAppCall(), 1);
    EXPECT_FALSE(CasGlobals().modes.piecewiseKeep);
    EXPECT_EQ(CasVarTouched(), 0);  // an application reads it after its call
    CasEndAppCall();
    EXPECT_EQ(CasInAppCall(), 0);

    CasSetNoSymbolicMode(1);
    EXPECT_EQ(CasSymbolicBlocked(), 1);
    CasSetCallContext(-2);
    EXPECT_EQ(CasGetCallContext(), -2);
    EXPECT_EQ(CasSymbolicBlocked(), 0);

    CasGlobals().modes.expandMode = 2;
    CasClearExpandMode();
    EXPECT_EQ(CasGlobals().modes.expandMode, 0);
}

TEST_F(CasModesTest, TheResultNote) {
    char buffer[kCasResultNoteBytes];
    EXPECT_EQ(CasGetResultNote(buffer, sizeof buffer), 0);
    CasSetResultNote(" prob = 0.9\rxInv = 1.28");
    EXPECT_EQ(CasGetResultNote(buffer, sizeof buffer), 1);
    EXPECT_STREQ(buffer, " prob = 0.9\rxInv = 1.28");
    char small[5];
    CasGetResultNote(small, sizeof small);
    EXPECT_STREQ(small, " pro");
    CasResetResultNote(1);
    EXPECT_EQ(CasResultNoteValue(), 1);
    EXPECT_EQ(CasGetResultNote(buffer, sizeof buffer), 0);
    EXPECT_STREQ(buffer, "");

    // A note longer than the text keeps whole characters only.
    std::string longNote(kCasResultNoteBytes - 2, 'a');
    longNote += "\xEC\xA1tail";
    CasSetResultNote(longNote.c_str());
    CasGetResultNote(buffer, sizeof buffer);
    EXPECT_EQ(std::string(buffer), std::string(kCasResultNoteBytes - 2, 'a'));
}

}  // namespace
}  // namespace tl
