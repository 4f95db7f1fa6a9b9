// The process-wide state of the setup flags, the byte-order converters and the
// few services they borrow from the OS and dialog layers, in one place with one
// reset. The main-memory block itself is McsState's.
#pragma once

#include <cstdint>

namespace tl {

inline constexpr int kOsSetupFlagCount = 52;

// Converts one stored expression in place between this system's order and the
// handheld's; 0 or an error status. The stored-expression format installs it.
using McsStoredExprSwapFn = int (*)(std::uint8_t* data, std::uint32_t size, int direction);
// Decodes a geometry number-format code (1-22) into the mode and detail of
// setup flags 0 and 1; 1 when the code lies outside 1-22, else 0.
using GuiDecodeNumberFormatFn = int (*)(int code, int* mode, int* detail);

// The defaults of the hooks below: nothing rebuilt, stored or checked, 0.
inline int OsNoAppDataRebuild() {
    return 0;
}
inline int OsNoAnswerStore(const char*) {
    return 0;
}
inline int OsNoVersionCheck() {
    return 0;
}

struct OsSetupState {
    std::uint8_t cache[kOsSetupFlagCount] = {};
    // The OS busy state that long conversions hold at 1.
    std::uint8_t busy = 0;
    // Told after every change of a setup flag (nothing listens in this system).
    void (*settingsChanged)() = nullptr;
    GuiDecodeNumberFormatFn decodeNumberFormat = nullptr;
    McsStoredExprSwapFn storedExprSwap = nullptr;
    // Rebuild the application-data registry and its dependent data in an
    // emptied "system" folder; the OS layer installs them.
    int (*registerAppData)() = OsNoAppDataRebuild;
    int (*rebuildAppData)() = OsNoAppDataRebuild;
    // Checks the stored OS version of a main memory just loaded from a file
    // (the current block) and migrates older settings; the OS layer installs it.
    int (*checkOsVersion)() = OsNoVersionCheck;
    // Replaces the "Answer" variable by a text; the main memory's code. The
    // algebra kernel's answer store installs it.
    int (*setAnswerText)(const char* text) = OsNoAnswerStore;
};

OsSetupState& OsSetupGlobals();

// Zeroes the cache and the busy state and restores every default hook. The
// variable services reload this cache whenever they replace "system".
void OsResetSetupState();

}  // namespace tl
