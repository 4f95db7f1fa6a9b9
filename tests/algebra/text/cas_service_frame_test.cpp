// The service frame: levels, break polls, the two failure policies, the
// resets and the text session.
#include <cstdlib>
#include <functional>
#include <string>
#include <vector>

#include "algebra/kernel/cas_bound_names.h"
#include "algebra/kernel/cas_decimal_mode.h"
#include "algebra/kernel/cas_dispatch.h"
#include "algebra/kernel/cas_error_level.h"
#include "algebra/kernel/cas_expand.h"
#include "algebra/kernel/cas_modes.h"
#include "algebra/kernel/cas_real.h"
#include "algebra/solve/cas_constn.h"
#include "algebra/text/cas_eval_at.h"
#include "algebra/text/cas_solve_prep.h"
#include "algebra/text/cas_stored_services.h"
#include "base/setup_flags.h"
#include "numbers/bcd_real.h"
#include "service_fixture.h"

namespace tl::test {
namespace {

using FrameTest = ServiceTest;

// A contained service whose work runs `inner`.
int ContainedService(const std::function<void()>& inner) {
    return CasContained(CasRunFrame({.resetModes = true}, inner));
}
int PropagatingService(const std::function<void()>& inner) {
    return CasPropagating(CasRunFrame({.resetModes = true}, inner));
}

TEST_F(FrameTest, EleventhNestedServiceFailsWithInsufficientMemoryAndOuterLevelsFinish) {
    int innermost = -1, depthSeen = 0, finished = 0;
    std::function<int(int)> nest = [&](int n) -> int {
        return ContainedService([&, n] {
            depthSeen = CasErrorDepth();
            if (n == 10)
                innermost = ContainedService([] { FAIL() << "the eleventh work ran"; });
            else
                EXPECT_EQ(nest(n + 1), 0);
            ++finished;
        });
    };
    EXPECT_EQ(nest(1), 0);
    EXPECT_EQ(innermost, 4);
    EXPECT_EQ(depthSeen, 10);
    EXPECT_EQ(finished, 10);  // every outer level ran to its end
    EXPECT_EQ(CasErrorDepth(), 0);
}

TEST_F(FrameTest, BreakHeldAtStartFailsWithOneAndEmptiesTheMemory) {
    HoldBigBlock();
    host.QueueBreak(1);
    bool ran = false;
    EXPECT_EQ(ContainedService([&] { ran = true; }), 1);
    EXPECT_FALSE(ran);
    EXPECT_TRUE(MemoryWasEmptied());
}

TEST_F(FrameTest, PollFirstBreakFailsOnceTheLevelIsTaken) {
    host.QueueBreak(1);
    bool ran = false;
    const int code = CasContained(CasRunFrame({.pollFirst = true}, [&] { ran = true; }));
    EXPECT_EQ(code, 1);
    EXPECT_FALSE(ran);
    EXPECT_EQ(host.PollCount(), 2u);  // the early poll, then the contained policy's last one
}

TEST_F(FrameTest, PropagatingFailureUnwindsTheEnclosingServiceOrReturnsAtDepthZero) {
    // Inside another service: the outer one fails with the inner code and the
    // rest of its work never runs.
    int innerReturned = -1;
    bool outerGoesOn = false;
    const int outer = ContainedService([&] {
        innerReturned = PropagatingService([] { CasRaise(27); });
        outerGoesOn = true;
    });
    EXPECT_EQ(outer, 27);
    EXPECT_EQ(innerReturned, -1);
    EXPECT_FALSE(outerGoesOn);

    // A break held when the inner one starts: polls answer 0 (outer start),
    // then 1 (inner start).
    host.QueueBreaks({0, 1});
    EXPECT_EQ(ContainedService([] { PropagatingService([] {}); }), 1);

    // At depth zero the propagating policy returns the code itself.
    HoldBigBlock();
    EXPECT_EQ(PropagatingService([] { CasRaise(27); }), 27);
    EXPECT_TRUE(MemoryWasEmptied());
    EXPECT_EQ(CasErrorDepth(), 0);
}

TEST_F(FrameTest, CheckFailureFoundByTheWorkIsAFailureOfThePolicy) {
    EXPECT_EQ(CasContained(CasRunFrame({}, [] { return 43; })), 43);
    int outer = ContainedService([] {
        CasPropagating(CasRunFrame({}, [] { return 43; }));
        ADD_FAILURE() << "the enclosing work went on";
    });
    EXPECT_EQ(outer, 43);
}

TEST_F(FrameTest, BreakAtTheFinalPollFailsTheCallBeforeAnythingIsHandedOut) {
    // Polls: the start (0), then the last one while the level is held (1).
    host.QueueBreaks({0, 1});
    int handedOut = 0;
    int result = 0;
    const int code = CasRunFrame({}, [&] { result = 5; });
    if (code == 0) handedOut = result;
    EXPECT_EQ(CasContained(code), 1);
    EXPECT_EQ(handedOut, 0);
}

TEST_F(FrameTest, NextCallStartsFreshAfterAFailedOne) {
    OsSetSetupFlag(kFlagTermOrder, 1);
    OsSetSetupFlag(kFlagVarsReal, 1);
    HoldBigBlock();
    EXPECT_EQ(ContainedService([] {
                  CasSetDefineFlag(1);
                  CasSetConstnCounter(7);
                  CasRaise(65);
              }),
              65);
    EXPECT_TRUE(MemoryWasEmptied());

    // The Setup dialog changed in between: the next call reads it afresh.
    OsSetSetupFlag(kFlagTermOrder, 0);
    int termOrder = -1, varsReal = -1, define = -1, constn = -1;
    EXPECT_EQ(ContainedService([&] {
                  termOrder = CasGetTermOrder();
                  varsReal = CasGetVarsReal();
                  define = CasGetDefineFlag();
                  constn = CasGetConstnCounter();
              }),
              0);
    EXPECT_EQ(termOrder, 0);
    EXPECT_EQ(varsReal, 1);
    EXPECT_EQ(define, 0);
    EXPECT_EQ(constn, 1);
}

TEST_F(FrameTest, ResetsAndEndOfCallCleanup) {
    CasSetApproximatedMark(1);
    CasSetDisplayHeld(1);
    CasBeginAppCall();
    CasSetLetterMissing('a');
    CasEndCall();
    EXPECT_EQ(CasGetApproximatedMark(), 0);
    EXPECT_EQ(CasGetDisplayHeld(), 0);
    EXPECT_EQ(CasInAppCall(), 0);

    CasSetConstnCounter(5);
    CasSetIntegrationConstCounter(6);
    CasSetDefineFlag(1);
    CasSetExpandMode(2);
    CasResetCounters();
    EXPECT_EQ(CasGetExpandMode(), 0);
    EXPECT_EQ(CasGetConstnCounter(), 1);
    EXPECT_EQ(CasGetIntegrationConstCounter(), 1);
    EXPECT_EQ(CasGetDefineFlag(), 1);  // only the counters

    CasAllowAssistant();
    CasResetModesAssist();
    EXPECT_EQ(CasGetParseOrigin(), 1);
    EXPECT_EQ(CasAssistantOutput(), 1);
    EXPECT_EQ(CasGetAssistantMode(), 1);
    EXPECT_EQ(CasGetDefineFlag(), 0);

    CasSetProgramCall(1);
    CasSetTextBufferState(0);
    CasSetEvalHook([](ExprNode*) -> ExprNode* { return nullptr; });
    HoldBigBlock();
    CasResetAll();
    EXPECT_TRUE(MemoryWasEmptied());
    EXPECT_EQ(CasGetTextBufferState(), 1);
    EXPECT_EQ(CasGetEvalHook(), nullptr);
    EXPECT_EQ(CasGetProgramCall(), 1);
    CasResetAllIdle();
    EXPECT_EQ(CasGetProgramCall(), 0);
}

TEST_F(FrameTest, TextSessionCountsAndReleaseAtZeroDoesNothing) {
    // The fixture holds the program's session, as start-up does.
    ASSERT_NE(CasTextBuffer(), nullptr);
    CasTextSession idle;
    idle.Release();
    EXPECT_EQ(idle.Count(), 0);
    EXPECT_NE(CasTextBuffer(), nullptr);

    CasTextSession& program = CasProgramTextSession();
    program.Release();
    ASSERT_EQ(CasTextBuffer(), nullptr);  // the last holder closed it
    program.Acquire().Acquire();
    EXPECT_EQ(program.Count(), 2);
    program.Release();
    EXPECT_NE(CasTextBuffer(), nullptr);
    program.Release();
    EXPECT_EQ(CasTextBuffer(), nullptr);
    program.Release();
    EXPECT_EQ(program.Count(), 0);
    program.Acquire();  // for the fixture's release
}

TEST_F(FrameTest, ApplicationAndSafeWrappers) {
    int decimalInside = -1, programSwitchInside = -1, contextInside = -1, inAppInside = -1;
    std::string converted;
    const int ok = CasAppCall([&] {
        decimalInside = CasApproxRequested();
        programSwitchInside = CasGetDecimalResult();
        contextInside = CasGetCallContext();
        inAppInside = CasInAppCall();
        // Exact conversion leaves reals alone while decimals are wanted.
        ExprNode* real = CasConvertForMode(Build("0.5"), 0);
        converted = Write(real);
        CasFreeTree(real);
        return 0;
    });
    EXPECT_EQ(ok, 0);
    EXPECT_EQ(decimalInside, 1);
    EXPECT_EQ(programSwitchInside, 0);
    EXPECT_EQ(converted, "0.5");
    EXPECT_EQ(contextInside, 1);
    EXPECT_EQ(inAppInside, 1);
    EXPECT_EQ(CasApproxRequested(), 0);
    EXPECT_EQ(CasGetCallContext(), 0);

    // A switch that was on stays on; a failure empties the memory.
    CasSetApproxRequested(1);
    HoldBigBlock();
    EXPECT_EQ(CasAppCall([] { return 8; }), 8);
    EXPECT_EQ(CasApproxRequested(), 1);
    EXPECT_TRUE(MemoryWasEmptied());
    CasSetApproxRequested(0);

    HoldBigBlock();
    EXPECT_EQ(CasSafe(true, []() -> char* { return nullptr; }), nullptr);
    EXPECT_TRUE(MemoryWasEmptied());
    HoldBigBlock();
    static char text[] = "kept";
    EXPECT_EQ(CasSafe(true, [] { return text; }), text);
    EXPECT_FALSE(MemoryWasEmptied());
}

// The entries applications call evaluate with the decimal-evaluation switch
// on, which the evaluator and the exact conversions read, and turn it off
// again; the program interpreter's decimal-result switch is not theirs.
std::vector<int> gSwitchSeen;
ExprNode* NoteSwitch(ExprNode*) {
    gSwitchSeen.push_back(CasApproxRequested() * 10 + CasGetDecimalResult());
    return nullptr;
}

TEST_F(FrameTest, ApplicationEntriesEvaluateWithTheDecimalEvaluationSwitch) {
    const std::string sum = Tokens("x+1");
    const std::string equation = Tokens("x+1=2");
    const std::function<void()> entries[] = {
        [&] {
            BcdComplex value{};
            std::uint8_t* stored = nullptr;
            int status = 0;
            // The stored result stays in algebra memory.
            CasEvalTextToNumberSafe(sum.c_str(), &value, &stored, &status, 1);
        },
        [&] {
            BcdComplex value{};
            value.re = CasRealFromText("2");
            CasEvalAtComplex(Stored("x+1", false), Stored("x", false), &value, 0);
        },
        [&] {
            std::uint8_t *left = nullptr, *right = nullptr, *name = nullptr;
            int code = 0;
            CasEquationSidesSafe(equation.c_str(), "x", &left, &right, &name, &code);
            std::free(left);
            std::free(right);
            std::free(name);
        },
    };
    for (std::size_t i = 0; i < std::size(entries); ++i) {
        SCOPED_TRACE(i);
        gSwitchSeen.clear();
        CasSetEvaluateHook(NoteSwitch);
        entries[i]();
        CasClearEvalHooks();
        ASSERT_FALSE(gSwitchSeen.empty());
        for (int seen : gSwitchSeen) EXPECT_EQ(seen, 10);
        EXPECT_EQ(CasApproxRequested(), 0);
    }
}

}  // namespace
}  // namespace tl::test
