// The application area of the handheld screen and its two halves, from the
// LCD size the presentation manager shows (160 x 240 without one). Rows
// between the halves stay free for the frame that marks the active half.
#pragma once

#include "base/gui_rect.h"

namespace tl {

int OsLcdWidth();
int OsLcdHeight();

GuiRect OsFullAppRect();
GuiRect OsUpperHalfRect();
GuiRect OsLowerHalfRect();
GuiRect OsDefaultIconSize();

}  // namespace tl
