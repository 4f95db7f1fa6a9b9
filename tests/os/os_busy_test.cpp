// The busy state, its animation on wall-clock seconds, the periodic redraw,
// the busy byte and the shift indicator, seen on the status indicator.
#include <gtest/gtest.h>

#include <array>
#include <string>

#include "base/headless_host.h"
#include "base/host_services.h"
#include "base/os_busy_guard.h"
#include "base/setup_state.h"
#include "gui/gui_message.h"
#include "gui/gui_message_queue.h"
#include "gui/gui_os_services.h"
#include "gui/gui_status_indicator.h"
#include "os/os_busy.h"
#include "os_fixture.h"

namespace tl {
namespace {

// The indicator as the screen draws it for these bytes.
std::string Expected(uint8_t busy, uint8_t shift) {
    GuiIndicatorBytes bytes;
    bytes.busy = busy;
    bytes.shift = shift;
    const std::array<uint32_t, 8> rows = GuiIndicatorRows(bytes, 0);
    std::string s;
    for (uint32_t row : rows)
        for (int b = 31; b > 31 - 29; --b) s += (row >> b) & 1 ? '#' : '.';
    return s;
}

using OsBusyTest = OsFixture;

TEST_F(OsBusyTest, TheHandheldStartsBusyAndTheFirstTickRedraws) {
    OsSetupGlobals().busy = 1;
    OsInitState();
    EXPECT_EQ(OsGlobals().status.busyPhase, 1);
    EXPECT_EQ(OsGetBusyByte(), 0);
    EXPECT_EQ(Blits(), 0u);

    OsBusyTimerTick();
    EXPECT_EQ(Blits(), 1u);
    EXPECT_EQ(Indicator(), Expected(1, 0));
    // Then once every 121 ticks.
    for (int i = 0; i < 120; ++i) OsBusyTimerTick();
    EXPECT_EQ(Blits(), 1u);
    OsBusyTimerTick();
    EXPECT_EQ(Blits(), 2u);
}

TEST_F(OsBusyTest, ASecondBeginChangesNothing) {
    now = {10, 5};
    OsBusyBegin();
    EXPECT_EQ(OsGlobals().status.busyPhase, 1);
    EXPECT_EQ(OsGetBusyCount(), 1);
    EXPECT_EQ(Blits(), 1u);
    EXPECT_EQ(Indicator(), Expected(1, 0));

    now = {11, 5};
    OsBusyBegin();
    EXPECT_EQ(OsGetBusyCount(), 1);
    EXPECT_EQ(OsGlobals().status.stampedSecond, 10);
    EXPECT_EQ(Blits(), 1u);
}

// Without an injected clock the busy state stamps the installed host's wall
// clock.
TEST_F(OsBusyTest, WithoutAnInjectedClockTheHostsClockIsStamped) {
    OsGlobals().clock = nullptr;
    HeadlessHost host;
    host.SetClock((3 * 3600 + 10 * 60 + 5) * 1000);  // 03:10:05
    HostSetCurrent(&host);
    OsBusyBegin();
    EXPECT_EQ(OsGlobals().status.stampedSecond, 5);
    EXPECT_EQ(OsGlobals().status.stampedMinute, 10);
    OsBusyEnd();
    HostResetCurrent();
}

TEST_F(OsBusyTest, EndingWhenIdleAnswersZeroAndRedrawsOnlyAChangedPhase) {
    EXPECT_EQ(OsBusyEnd(), 0);
    EXPECT_EQ(Blits(), 1u);  // nothing drawn yet: the phase differs from -1
    EXPECT_EQ(OsBusyEnd(), 0);
    EXPECT_EQ(Blits(), 1u);

    OsGlobals().status.breakFlag = 1;
    OsBusyBegin();
    OsSetBusyByte(1);
    OsGlobals().status.tickCounter = 50;
    EXPECT_EQ(OsGlobals().status.breakFlag, 0);
    EXPECT_EQ(OsBusyEnd(), 1);
    EXPECT_EQ(OsGlobals().status.busyPhase, 0);
    EXPECT_EQ(OsGlobals().status.tickCounter, 0);
    EXPECT_EQ(OsGetBusyByte(), 0);
    EXPECT_EQ(Blits(), 3u);
    EXPECT_EQ(Indicator(), Expected(0, 0));
}

TEST_F(OsBusyTest, ThePhaseFlipsOnceAWallClockSecond) {
    now = {58, 7};
    OsBusyBegin();
    for (int i = 0; i < 1000; ++i) ASSERT_EQ(OsBusyTick(1), 0);
    EXPECT_EQ(OsGlobals().status.busyPhase, 1);
    EXPECT_EQ(OsGetBusyCount(), 1001);

    now = {59, 7};
    EXPECT_EQ(OsBusyTick(1), 1);
    EXPECT_EQ(OsGlobals().status.busyPhase, 2);
    EXPECT_EQ(OsBusyTick(1), 0);
    OsBusyIndicatorRedraw(1);
    EXPECT_EQ(Indicator(), Expected(2, 0));

    now = {0, 8};
    EXPECT_EQ(OsBusyTick(1), 3);
    EXPECT_EQ(OsGlobals().status.busyPhase, 1);

    // Flag 0 only stamps; idle, flag 1 answers 0.
    now = {30, 9};
    EXPECT_EQ(OsBusyTick(0), 0);
    EXPECT_EQ(OsGlobals().status.stampedSecond, 30);
    EXPECT_EQ(OsGlobals().status.stampedMinute, 9);
    OsBusyEnd();
    now = {31, 10};
    EXPECT_EQ(OsBusyTick(1), 0);
    EXPECT_EQ(OsGlobals().status.busyPhase, 0);
}

TEST_F(OsBusyTest, RedrawCodesOtherThanOneAlwaysDraw) {
    OsBusyIndicatorRedraw(1);
    EXPECT_EQ(Blits(), 1u);
    OsBusyIndicatorRedraw(1);
    EXPECT_EQ(Blits(), 1u);
    for (int code : {2, 3, 8, 10, 13}) OsBusyIndicatorRedraw(code);
    EXPECT_EQ(Blits(), 6u);
    EXPECT_EQ(OsBusyIndicatorRedraw(2), 1);
    EXPECT_EQ(OsBusyIndicatorRedraw(13), 0);

    OsSetBusyMark(1);
    EXPECT_EQ(OsGetBusyMark(), 1);
    EXPECT_EQ(Blits(), 9u);

    // Without a screen nothing is drawn and the drawn phase stays.
    GuiSetScreen(nullptr);
    OsBusyBegin();
    EXPECT_EQ(OsGlobals().drawnPhase, 0);
    GuiSetScreen(screen.get());
}

TEST_F(OsBusyTest, TheBusyByteIsTheOneTheGuardSwaps) {
    EXPECT_EQ(OsSwapBusyByte(1), 0);
    EXPECT_EQ(OsSwapBusyByte(0), 1);
    {
        OsBusyGuard guard;
        EXPECT_EQ(OsGetBusyByte(), 1);
        OsSetBusyByte(0);
    }
    EXPECT_EQ(OsGetBusyByte(), 0);
}

TEST_F(OsBusyTest, TheShiftIndicatorRedrawsOnChangeOnly) {
    GuiOsSetShiftState(3);
    EXPECT_EQ(OsGetShiftIndicator(), 3);
    EXPECT_EQ(GuiOsShiftState(), 3);
    EXPECT_EQ(Blits(), 1u);
    EXPECT_EQ(Indicator(), Expected(0, 3));
    OsSetShiftIndicator(3);
    EXPECT_EQ(Blits(), 1u);
    OsSetShiftIndicator(0);
    EXPECT_EQ(Blits(), 2u);
    EXPECT_EQ(Indicator(), Expected(0, 0));
}

TEST_F(OsBusyTest, TheQueueEndsTheBusyStateWhenItRunsDry) {
    OsBusyBegin();
    host.QueueEvent([] {
        GuiMessage m;
        m.type = 100;
        GuiGetMessageQueue()->Push(m);
    });
    GuiMessage out;
    queue->Wait(out);
    EXPECT_EQ(out.type, 100);
    EXPECT_EQ(OsGlobals().status.busyPhase, 0);
    EXPECT_EQ(Indicator(), Expected(0, 0));
}

}  // namespace
}  // namespace tl
