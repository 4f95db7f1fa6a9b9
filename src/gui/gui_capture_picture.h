// The screen copied into a picture variable, as Presentation stores its pages,
// and the command that the desktop's screen capture runs before it copies the
// LCD to the clipboard.
#pragma once

#include <functional>

namespace tl {

// Copies the screen rectangle (0, 0)-(LCD width - 1, LCD height - 12),
// clipped to the screen and widened to whole bytes, into a new one-bit
// picture. With blank 1 the whole copy is cleared to paper; with blank 0 and
// set-up flag 41 set, the rows from LCD height / 2 + 10 down; otherwise it
// stays as the screen showed it. The copy is written packed into the picture
// variable (type 77) of the folder. Answers the stream's error code (0 on
// success), and 0 without writing when the rectangle gives no image.
int GuiCaptureScreenToPicture(const char* folder, const char* name, int blank);

// What the desktop's capture command runs first; unset it does nothing.
// Presentation fills it with its capture into the current file.
std::function<int()>& GuiScreenCaptureCommand();
// Runs the command when one is set; its result, else 0.
int GuiRunScreenCaptureCommand();

}  // namespace tl
