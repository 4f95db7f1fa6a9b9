// Window geometry of the host frames as pure functions over rectangles
// (left and top inclusive, right and bottom exclusive): keeping a stored
// position on a screen, the resizable window's sizing limits and the frame
// size a zoom asks for.
#pragma once

#include <cstdint>
#include <span>
#include <vector>

#include "documents/settings_store.h"

namespace tl {

struct HostSize {
    std::int32_t width = 0;
    std::int32_t height = 0;
    bool operator==(const HostSize&) const = default;
};

inline std::int32_t Width(const HostRect& r) {
    return r.right - r.left;
}
inline std::int32_t Height(const HostRect& r) {
    return r.bottom - r.top;
}

// The work area of the screen nearest to the rectangle: the one it overlaps
// most, else the closest. An empty list gives an empty rectangle.
HostRect HostNearestWorkArea(const HostRect& window, std::span<const HostRect> workAreas);

// Moves (x, y) so that a window of that size lying wholly beyond an edge of
// the nearest work area comes back 10 pixels inside it; a window overlapping
// the area in a direction keeps its place in that direction. CW_USEDEFAULT
// positions stay as they are.
void HostFitRectOnScreen(std::int32_t& x, std::int32_t& y, std::int32_t width, std::int32_t height,
                         std::span<const HostRect> workAreas);

// Where a window of the size goes beside another's frame without covering
// it: to its right, else to its left, else below it, else above it, the
// first that fits in the work area (at the top or left of the other frame);
// right of it when none fits.
HostRect HostPlaceBeside(const HostRect& other, HostSize size, const HostRect& workArea);

// The edge being dragged, numbered as the system numbers them.
enum class HostSizingEdge {
    kLeft = 1,
    kRight = 2,
    kTop = 3,
    kTopLeft = 4,
    kTopRight = 5,
    kBottom = 6,
    kBottomLeft = 7,
    kBottomRight = 8,
};

// The LCD size (handheld pixels) a window rectangle gives: its size without
// the overhead, divided by the zoom.
HostSize HostLcdSizeOf(const HostRect& window, HostSize overhead, int zoom);

// The resizable window's sizing rule. The window may not be smaller than an
// LCD of z x 160 by z x 240 pixels plus the overhead, nor larger than the
// work area. True when the proposed rectangle is accepted as it is; else the
// dragged edges are moved to the limit and false comes back.
bool HostApplySizingRule(HostSizingEdge edge, HostRect& proposed, HostSize overhead,
                         const HostRect& workArea, int zoom);

// The frame rectangle (at (0, 0)) for a zoom of the resizable window: the
// LCD of that size at the zoom plus the overhead. Where it is larger than
// the work area it is cut to it and the LCD shrinks to what fits.
struct HostZoomedFrame {
    HostRect rect;
    HostSize lcd;
};
HostZoomedFrame HostZoomedFrameRect(int zoom, HostSize lcd, HostSize overhead,
                                    const HostRect& workArea);

// The normal-position rectangle of a maximized resizable window after its
// zoom changed from oldZoom to newZoom: the rectangle without the overhead
// scaled (each coordinate rounded), the overhead added back at the right and
// bottom, and cut to the work area in a direction where it is larger.
HostRect HostRescaleNormalRect(const HostRect& normal, HostSize overhead, int newZoom, int oldZoom,
                               const HostRect& workArea);

// Keeps a zoom read from the settings within 1 to 4.
int HostClampZoom(std::int32_t zoom);

}  // namespace tl
