#include "os/os_services.h"

#include "base/base_state.h"
#include "gui/gui_state.h"
#include "os/os_busy.h"
#include "os/os_messages.h"
#include "os/os_power_off.h"
#include "os/os_state.h"

namespace tl {

void OsRegisterServices() {
    BaseGlobals().os.getMessage = [](std::uint16_t id) { return OsGetMessage(id); };
    GuiOsHooks& gui = GuiGlobals().os;
    gui.busyEnd = [] { OsBusyEnd(); };
    gui.indicatorBytes = [] {
        const OsState& os = OsGlobals();
        GuiIndicatorBytes bytes;
        bytes.busy = os.status.busyPhase;
        bytes.shift = os.status.shiftIndicator;
        bytes.powerOffDrawing = os.drawingEndingPicture;
        return bytes;
    };
    gui.getShiftState = OsGetShiftIndicator;
    gui.setShiftState = OsSetShiftIndicator;
    gui.powerOff = OsPowerOff;
    gui.delayMs = [](uint32_t ms) { OsDelayMs(int(ms)); };
}

}  // namespace tl
