// Small pixel helpers of the toolkit that the plot code needs: comparing two
// screen points and drawing a square selection mark.
#pragma once

#include "base/gui_point.h"

namespace tl {

class GuiContainer;

// 1 when both coordinates agree.
inline int GuiPointEqual(GuiPoint p, GuiPoint q) {
    return p == q ? 1 : 0;
}

// The square outline from half pixels left of and above the point to half
// right of and below it; with inPass 0 in a drawing pass of its own over an
// invalidated square.
void GuiDrawSquareMark(GuiContainer* target, GuiPoint point, int inPass, int half);

}  // namespace tl
