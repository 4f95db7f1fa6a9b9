#include "base/headless_host.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <vector>

#include "base/host_services.h"

namespace tl {
namespace {

class HostTest : public ::testing::Test {
protected:
    HostTest() { HostSetCurrent(&host); }
    ~HostTest() override { HostResetCurrent(); }
    HeadlessHost host;
};

TEST_F(HostTest, BreaksFollowTheScriptThenAnswerZero) {
    host.QueueBreaks({0, 0, 1});
    std::vector<int> answers;
    for (int i = 0; i < 5; ++i) answers.push_back(HostPollBreak());
    EXPECT_EQ(answers, (std::vector<int>{0, 0, 1, 0, 0}));
    EXPECT_EQ(host.PollCount(), 5u);
}

TEST_F(HostTest, EachPumpRunsOneScriptedEventInOrder) {
    std::vector<int> ran;
    host.QueueEvent([&] { ran.push_back(1); });
    host.QueueEvent([&] {
        ran.push_back(2);
        host.QueueEvent([&] { ran.push_back(3); });  // an event may script another
    });
    HostPumpMessage();
    EXPECT_EQ(ran, (std::vector<int>{1}));
    HostPumpMessage();
    HostPumpMessage();
    EXPECT_EQ(ran, (std::vector<int>{1, 2, 3}));
    EXPECT_EQ(host.PendingEvents(), 0u);
}

TEST_F(HostTest, PumpingNothingWithoutAClockHandlerFailsLoudly) {
    EXPECT_THROW(HostPumpMessage(), std::logic_error);
}

TEST_F(HostTest, AnIdlePumpWaitsForTheNextTick) {
    int ticks = 0;
    host.SetTickHandler([&] { ++ticks; });
    host.AdvanceClock(20);
    HostPumpMessage();
    EXPECT_EQ(ticks, 1);
    EXPECT_EQ(HostTickCount(), 55u);
    HostPumpMessage();
    EXPECT_EQ(HostTickCount(), 110u);
}

TEST_F(HostTest, AnIdlePumpGivesUpEventually) {
    host.SetTickHandler([] {});
    EXPECT_THROW(
        {
            for (size_t i = 0; i <= HeadlessHost::kMaxIdlePumps; ++i) host.PumpMessage();
        },
        std::logic_error);
}

TEST_F(HostTest, ClockTicksEvery55Milliseconds) {
    std::vector<uint32_t> at;
    host.SetTickHandler([&] { at.push_back(host.TickCount()); });
    host.AdvanceClock(54);
    EXPECT_TRUE(at.empty());
    host.AdvanceClock(1);
    host.AdvanceClock(120);
    EXPECT_EQ(at, (std::vector<uint32_t>{55, 110, 165}));
    EXPECT_EQ(HostTickCount(), 175u);
    EXPECT_EQ(host.TicksFired(), 3u);
    // The clock wraps in 32 bits like the desktop's tick count.
    host.SetClock(0xFFFFFFF0u);
    host.AdvanceClock(0x20);
    EXPECT_EQ(HostTickCount(), 0x10u);
}

TEST_F(HostTest, MessageWaitRunsAnEventOrLetsTheTimePass) {
    int ran = 0;
    host.QueueEvent([&] { ++ran; });
    EXPECT_TRUE(HostWaitMessage(1000));
    EXPECT_EQ(ran, 1);
    EXPECT_EQ(HostTickCount(), 0u);
    EXPECT_FALSE(HostWaitMessage(250));
    EXPECT_EQ(HostTickCount(), 250u);
}

TEST_F(HostTest, ClipboardCloseAndModesAreRecorded) {
    auto* clip = reinterpret_cast<OsClipData*>(0x1000);
    HostPutClipboard(clip, 0);
    ASSERT_EQ(host.ClipboardPuts().size(), 1u);
    EXPECT_EQ(host.ClipboardPuts()[0].clip, clip);
    EXPECT_EQ(host.ClipboardPuts()[0].flags, 0);
    HostCancelClose();
    HostCancelClose();
    EXPECT_EQ(host.CancelCloseCount(), 2u);
    EXPECT_EQ(HostIsResizableMode(), 0);
    host.SetResizableMode(true);
    EXPECT_EQ(HostIsResizableMode(), 1);
    EXPECT_EQ(HostPauseByte(), 0);
    host.SetPauseByte(1);
    EXPECT_EQ(HostPauseByte(), 1);
}

TEST(HostCurrent, WithoutAHostEverythingIsQuietButPumping) {
    HostResetCurrent();
    EXPECT_EQ(HostPollBreak(), 0);
    EXPECT_EQ(HostIsResizableMode(), 0);
    EXPECT_EQ(HostPauseByte(), 0);
    EXPECT_FALSE(HostWaitMessage(10));
    HostPutClipboard(nullptr, 0);
    HostCancelClose();
    EXPECT_THROW(HostPumpMessage(), std::logic_error);

    HeadlessHost a;
    HostSetCurrent(&a);
    EXPECT_EQ(&HostCurrent(), &a);
    HostResetCurrent();
    EXPECT_NE(&HostCurrent(), &a);
}

}  // namespace
}  // namespace tl
