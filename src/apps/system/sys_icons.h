// The System and Communication applications' pictures (drawn by
// tools/gen_sys_icons.py).
#pragma once

#include <cstdint>

#include "base/gui_bitmap.h"

namespace tl {

// The System tool bar's picture for ids 1100 to 1110; null for another id.
const GuiBitmap* SysToolPicture(std::uint16_t id);
// Transmit, Receive, Screen Receive and Variable Manager (0 to 3).
const GuiBitmap* CommToolPicture(int n);
// 16 x 16, shown by the warning dialogs.
const GuiBitmap* SysWarningPicture();
// The "Initialized" report's picture for each choice.
const GuiBitmap* SysInitializedPicture(bool keptAddIns);

}  // namespace tl
