// The OS status values outside the busy indicator: the debug flag, the
// pending save error, the port mode, the capture flag and the power-off delay.
#pragma once

#include <cstdint>

namespace tl {

// Nothing in this system sets the debug flag; every feature that asks keeps
// its normal form.
bool OsIsDebugMode();
void OsSetDebugMode(std::uint8_t value);

// A window that fails to save while it closes records the code; the
// application's close shows it afterwards.
void OsSetPendingSaveError(std::uint32_t code);
std::uint32_t OsGetPendingSaveError();
void OsClearPendingSaveError();
bool OsNoPendingSaveError();

// 255 asks for the current mode; any other value is stored and 255 answered.
int OsComPortMode(int mode);
// Answers the old flag; stores the value only when it is 0 or 1 (-1 asks).
int OsCaptureFlag(int value);

std::int32_t OsGetPowerOffDelay();
void OsSetPowerOffDelay(std::int32_t seconds);
// The wait of the program command that pauses: limited by the power-off delay
// the power dialog chose.
std::int32_t OsProgramWaitLimit();

}  // namespace tl
