// Switching the handheld off: the ending picture is shown for a second over
// the saved screen, without counting as a change of the stored data.
#pragma once

#include <cstdint>

namespace tl {

// The power-off sequence that the presentation manager runs on message 45.
void OsPowerOff();
// Saves the whole screen into the OS's saved-screen buffer (OsGlobals().savedScreen).
void OsSaveWholeScreen();
// Draws the 160 x 240 one-bit picture (20 bytes a row) at the top-left corner
// over the presentation manager's client area, with the status indicator
// held back meanwhile; nothing without a presentation manager and a screen.
void OsDrawFullScreenPicture(const std::uint8_t* bits);
// Waits the time through the host, processing no message; answers 1.
int OsDelayMs(int ms);

}  // namespace tl
