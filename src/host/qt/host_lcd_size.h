// The handheld's LCD size. The resizable LCD window lets the user give the
// handheld any LCD of at least 160 x 240 pixels; the handheld learns of a new
// size through a resize of its presentation manager.
#pragma once

#include "host/qt/frame_geometry.h"

namespace tl {

HostSize HostLcdSize();

// A new size clears the screen's frame buffer and posts the resize (message 4
// with the rectangle (0, 0, width - 1, height - 1)) to the presentation
// manager; in every case a redraw (message 14) follows.
void HostSetLcdSize(int width, int height);

// Asks the presentation manager, when there is one, to redraw the whole
// handheld screen (message 14).
void HostPostRedraw();

}  // namespace tl
