#include "os/os_busy.h"

#include "base/host_services.h"
#include "base/setup_state.h"
#include "gui/gui_screen.h"
#include "gui/gui_state.h"
#include "os/os_state.h"

namespace tl {

namespace {

OsSystemStatus& Status() {
    return OsGlobals().status;
}

OsClockTime Now() {
    if (const auto& clock = OsGlobals().clock) return clock();
    const HostUtcTime now = HostUtcNow();
    return {now.second, now.minute};
}

void Stamp(const OsClockTime& now) {
    Status().stampedSecond = now.second;
    Status().stampedMinute = now.minute;
}

}  // namespace

void OsInitState() {
    OsSystemStatus& s = Status();
    s.busyPhase = 1;
    OsSetupGlobals().busy = 0;
    s.busyMark = 0;
    s.tickCounter = kOsTicksPerRedraw;
    s.pausedFlag = 0;
    s.debugFlag = 0;
    s.captureFlag = 0;
}

void OsBusyBegin() {
    OsSystemStatus& s = Status();
    if (s.busyPhase != 0) return;
    s.busyPhase = 1;
    s.breakFlag = 0;
    OsBusyIndicatorRedraw(OsRedraw::kPhase);
    ++s.busyCount;
    Stamp(Now());
}

int OsBusyEnd() {
    OsSystemStatus& s = Status();
    OsSetupGlobals().busy = 0;
    if (s.busyPhase == 0) {
        OsBusyIndicatorRedraw(OsRedraw::kPhase);
        return 0;
    }
    s.breakFlag = 0;
    s.busyPhase = 0;
    s.tickCounter = 0;
    OsBusyIndicatorRedraw(s.busyMark ? OsRedraw::kEndWithMark : OsRedraw::kEnd);
    return 1;
}

void OsSetBusyByte(std::uint8_t value) {
    OsSetupGlobals().busy = value;
}

std::uint8_t OsGetBusyByte() {
    return OsSetupGlobals().busy;
}

std::uint8_t OsSwapBusyByte(std::uint8_t value) {
    const std::uint8_t old = OsSetupGlobals().busy;
    OsSetupGlobals().busy = value;
    return old;
}

void OsSetBusyMark(std::uint8_t mark) {
    Status().busyMark = mark;
    OsBusyIndicatorRedraw(OsRedraw::kMark);
}

std::uint8_t OsGetBusyMark() {
    return Status().busyMark;
}

int OsBusyTick(int flag) {
    OsSystemStatus& s = Status();
    ++s.busyCount;
    const OsClockTime now = Now();
    if (flag == 0) {
        Stamp(now);
        return 0;
    }
    if (s.busyPhase == 0) return 0;
    int code = 0;
    if (now.second != s.stampedSecond) {
        s.stampedSecond = now.second;
        s.busyPhase = s.busyPhase == 1 ? 2 : 1;
        code = 1;
    }
    if (now.minute != s.stampedMinute) {
        s.stampedMinute = now.minute;
        code += 2;
    }
    return code;
}

void OsBusyTimerTick() {
    OsSystemStatus& s = Status();
    if (++s.tickCounter > kOsTicksPerRedraw) {
        s.tickCounter = 0;
        OsBusyIndicatorRedraw(OsRedraw::kPeriodic);
    }
}

std::int32_t OsGetBusyCount() {
    return Status().busyCount;
}

std::uint8_t OsGetShiftIndicator() {
    return Status().shiftIndicator;
}

void OsSetShiftIndicator(std::uint8_t value) {
    if (Status().shiftIndicator == value) return;
    Status().shiftIndicator = value;
    OsBusyIndicatorRedraw(OsRedraw::kPeriodic);
}

int OsBusyIndicatorRedraw(int code) {
    OsState& os = OsGlobals();
    const int phase = os.status.busyPhase;
    if (code != OsRedraw::kPhase || phase != os.drawnPhase) {
        if (GuiScreen* screen = GuiGetScreen()) {
            screen->DrawStatusIndicator();
            os.drawnPhase = phase;
        }
    }
    return (code >> 1) & 1;
}

}  // namespace tl
