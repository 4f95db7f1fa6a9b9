#include "os/os_status.h"

#include "os/os_state.h"

namespace tl {

namespace {
OsSystemStatus& Status() {
    return OsGlobals().status;
}
}  // namespace

bool OsIsDebugMode() {
    return Status().debugFlag != 0;
}

void OsSetDebugMode(std::uint8_t value) {
    Status().debugFlag = value;
}

void OsSetPendingSaveError(std::uint32_t code) {
    Status().pendingSaveError = code;
}

std::uint32_t OsGetPendingSaveError() {
    return Status().pendingSaveError;
}

void OsClearPendingSaveError() {
    Status().pendingSaveError = 0;
}

bool OsNoPendingSaveError() {
    return Status().pendingSaveError == 0;
}

int OsComPortMode(int mode) {
    if (mode == 255) return Status().portMode;
    Status().portMode = std::uint8_t(mode);
    return 255;
}

int OsCaptureFlag(int value) {
    const int old = Status().captureFlag;
    if (value == 0 || value == 1) Status().captureFlag = std::uint8_t(value);
    return old;
}

std::int32_t OsGetPowerOffDelay() {
    return Status().powerOffDelay;
}

void OsSetPowerOffDelay(std::int32_t seconds) {
    Status().powerOffDelay = seconds;
}

std::int32_t OsProgramWaitLimit() {
    switch (Status().powerOffDelay) {
        case 120:
            return 60;
        case 360:
            return 180;
        case 7200:
            return 3600;
        default:
            return 360;
    }
}

}  // namespace tl
