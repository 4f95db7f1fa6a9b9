#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "algebra/kernel/cas_break.h"
#include "algebra/kernel/cas_error_level.h"
#include "algebra/kernel/cas_services.h"
#include "algebra/kernel/cas_state.h"
#include "numbers/bcd_backend.h"
#include "support/kernel_fixture.h"

namespace tl {
namespace {

using CasErrorLevelTest = test::KernelTest;

TEST_F(CasErrorLevelTest, TheEleventhPushIsRefusedWithInsufficientMemory) {
    for (int i = 1; i <= kCasMaxErrorLevels; ++i) {
        EXPECT_EQ(CasErrorPush(), 0);
        EXPECT_EQ(CasErrorDepth(), i);
    }
    EXPECT_EQ(CasErrorPush(), kCasInsufficientMemory);
    EXPECT_EQ(CasErrorDepth(), kCasMaxErrorLevels);
    EXPECT_EQ(CasErrorPop(), kCasMaxErrorLevels - 1);
    CasErrorReset();
    EXPECT_EQ(CasErrorPop(), 0);
}

// A raise never returns: with no level to resume, the program stops. The few
// callers that also run without a level say so with CasRaiseIfActive.
TEST_F(CasErrorLevelTest, ARaiseWithNoLevelStopsTheProgram) {
    EXPECT_DEATH(CasRaise(43), "result code 43 raised with no error level active");
    BcdSetBackend(1);
    EXPECT_EQ(CasRaiseIfActive(43), 0);
    EXPECT_EQ(CasErrorDepth(), 0);
    EXPECT_EQ(BcdGetBackend(), 0);  // the back-end goes back as for a raise
    EXPECT_EQ(CasWithErrorLevel([] { CasRaiseIfActive(43); }), 43);
}

TEST_F(CasErrorLevelTest, ARaiseResumesTheInnermostLevelWithItsCode) {
    int after = 0;
    const int code = CasWithErrorLevel([&] {
        EXPECT_EQ(CasErrorDepth(), 1);
        CasRaise(43);
        after = 1;
    });
    EXPECT_EQ(code, 43);
    EXPECT_EQ(after, 0);
    EXPECT_EQ(CasErrorDepth(), 0);
    EXPECT_EQ(CasWithErrorLevel([] { CasRaise(0); }), kCasBreak);  // 0 arrives as 1
    EXPECT_EQ(CasWithErrorLevel([] {}), 0);
    EXPECT_EQ(CasWithErrorLevel([] { return 27; }), 27);  // a failure the work found itself
    EXPECT_EQ(CasErrorDepth(), 0);
}

TEST_F(CasErrorLevelTest, ARaiseRestoresTheBackEndOfTheFirstLevel) {
    ASSERT_EQ(BcdGetBackend(), 0);
    const int code = CasWithErrorLevel([] {
        CasWithErrorLevel([] {});  // an inner level saves nothing
        BcdSetBackend(1);
        CasWithErrorLevel([] { CasRaise(15); });
        EXPECT_EQ(BcdGetBackend(), 0);
        BcdSetBackend(1);
        CasRaise(16);
    });
    EXPECT_EQ(code, 16);
    EXPECT_EQ(BcdGetBackend(), 0);
}

TEST_F(CasErrorLevelTest, ARaiseResetsTheParsersInputPosition) {
    static int resets = 0;
    CasServices services{};
    services.resetInputPosition = [] { ++resets; };
    CasSetServices(services);
    CasRaiseIfActive(2);  // no level: nothing to unwind
    EXPECT_EQ(resets, 0);
    CasWithErrorLevel([] { CasRaise(2); });
    EXPECT_EQ(resets, 1);
}

TEST_F(CasErrorLevelTest, TryRestoresAndPassesTheCodeOutwardToTheOutermostLevel) {
    std::vector<std::string> trail;
    CasMemoryReset();
    void* block = nullptr;
    const int code = CasTry(
        [&] {
            block = CasAlloc(500);
            CasTry([&] { CasTry([] { CasRaise(9); }, [&] { trail.push_back("inner"); }); },
                   [&] { trail.push_back("middle"); });
            trail.push_back("not reached");
        },
        [&] { trail.push_back("outer"); });
    EXPECT_EQ(code, 9);
    EXPECT_EQ(trail, (std::vector<std::string>{"inner", "middle", "outer"}));
    EXPECT_EQ(CasErrorDepth(), 0);
    // The outermost level reset the memory: the block's place is given out again.
    EXPECT_EQ(CasAlloc(500), block);
}

TEST_F(CasErrorLevelTest, AContainedLevelKeepsTheFailureToItself) {
    const int code = CasTry([] {
        EXPECT_EQ(CasWithErrorLevel([] { CasRaise(17); }), 17);
        EXPECT_EQ(CasErrorDepth(), 1);
    });
    EXPECT_EQ(code, 0);
}

// Eleven nested calls: the eleventh cannot take a level and fails with 4,
// which travels out through the ten others.
int Nest(int depth, std::vector<int>& restored) {
    return CasTry([&] { Nest(depth + 1, restored); }, [&] { restored.push_back(depth); });
}

TEST_F(CasErrorLevelTest, ElevenNestedCallsFailWithInsufficientMemory) {
    std::vector<int> restored;
    EXPECT_EQ(Nest(1, restored), kCasInsufficientMemory);
    EXPECT_EQ(restored, (std::vector<int>{11, 10, 9, 8, 7, 6, 5, 4, 3, 2, 1}));
    EXPECT_EQ(CasErrorDepth(), 0);
}

TEST_F(CasErrorLevelTest, OtherExceptionsPassThroughAndLeaveTheLevel) {
    EXPECT_THROW(CasTry([] { throw std::runtime_error("host"); }), std::runtime_error);
    EXPECT_EQ(CasErrorDepth(), 0);
}

TEST_F(CasErrorLevelTest, TheMessageErrorKeepsNineteenCharacters) {
    EXPECT_EQ(CasWithErrorLevel([] { CasRaiseMessage("Out of stream space!!"); }),
              kCasMessageError);
    EXPECT_STREQ(CasMessageText(), "Out of stream space");
}

TEST_F(CasErrorLevelTest, TheBreakPollRaisesWhatTheHostAnswers) {
    static int answer = 0;
    CasServices services{};
    services.pollBreak = [] { return answer; };
    CasSetServices(services);
    EXPECT_EQ(CasWithErrorLevel([] { CasPollBreak(); }), 0);
    answer = kCasBreak;
    EXPECT_EQ(CasWithErrorLevel([] { CasPollBreak(); }), kCasBreak);
    answer = 7;
    EXPECT_EQ(CasWithErrorLevel([] { CasPollBreak(); }), 7);
    CasPollBreak();  // no level: the break is let go
    EXPECT_EQ(CasErrorDepth(), 0);
}

TEST_F(CasErrorLevelTest, ServicesFallBackToTheirDefaults) {
    CasServices services{};
    services.pollBreak = [] { return 5; };
    CasSetServices(services);
    EXPECT_EQ(CasGetServices().releaseBlock, CasDefaultServices().releaseBlock);
    EXPECT_EQ(CasGetServices().pollBreak(), 5);
    CasResetServices();
    EXPECT_EQ(CasGetServices().pollBreak, CasDefaultServices().pollBreak);
    EXPECT_EQ(CasGetServices().pollBreak(), 0);  // the host answers: no host, no break
}

using CasErrorLevelDeathTest = CasErrorLevelTest;

TEST_F(CasErrorLevelDeathTest, SitesThatCannotGoOnStopWithNoLevel) {
    EXPECT_DEATH(CasRaise(15), "result code 15 raised with no error level active");
    EXPECT_DEATH(CasRaiseMessage("Failed to allocate heap"),
                 "\"Failed to allocate heap\" with no error level active");
}

}  // namespace
}  // namespace tl
