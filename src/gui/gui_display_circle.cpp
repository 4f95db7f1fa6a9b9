// Disks, rings and filled circles, raw and through the clip records.
#include <algorithm>
#include <cstdint>

#include "gui/gui_circle_geometry.h"
#include "gui/gui_display.h"

namespace tl {

namespace {

// Calls row(y, dy) for each row of the circle that lies in the clip.
template <typename Row>
void ForCircleRows(const GuiRect& clip, int y, int r, Row&& row) {
    const int64_t first = std::max<int64_t>(clip.top, int64_t(y) - r);
    const int64_t last = std::min<int64_t>(clip.bottom, int64_t(y) + r);
    for (int64_t yy = first; yy <= last; ++yy) row(int(yy), int(yy - y));
}

void ClippedPixels(GuiDisplay& d, const GuiRect& clip, int x, int from, int to, int y, int colour,
                   int mode) {
    const int64_t x1 = std::max<int64_t>(clip.left, int64_t(x) + from);
    const int64_t x2 = std::min<int64_t>(clip.right, int64_t(x) + to);
    for (int64_t xx = x1; xx <= x2; ++xx) d.PutPixel(int(xx), y, colour, mode);
}

}  // namespace

GuiRect GuiDisplay::TargetRect() const {
    return IsRedirected() ? bitmapTarget_ : GuiRect(0, 0, int16_t(width_ - 1), int16_t(height_ - 1));
}

void GuiDisplay::SpanWithin(const GuiRect& clip, int64_t x1, int64_t x2, int y, int colour,
                            int mode) {
    x1 = std::max<int64_t>(x1, clip.left);
    x2 = std::min<int64_t>(x2, clip.right);
    if (x1 <= x2) HorizontalLineRaw(int(x1), int(x2), y, colour, 1, mode);
}

void GuiDisplay::FillDisk(int x, int y, int r, int colour, int mode) {
    FillDiskClipped(TargetRect(), x, y, r, colour, mode);
}

void GuiDisplay::FillDiskClipped(const GuiRect& clip, int x, int y, int r, int colour, int mode) {
    if (r < 1) return;
    ForCircleRows(clip, y, r, [&](int row, int dy) {
        const int hw = GuiDiskHalfWidth(r, dy);
        if (hw >= 0) SpanWithin(clip, int64_t(x) - hw, int64_t(x) + hw, row, colour, mode);
    });
}

void GuiDisplay::DrawRing(int x, int y, int r, int colour, int width, int mode) {
    DrawRingClipped(TargetRect(), x, y, r, colour, width, mode);
}

void GuiDisplay::DrawRingClipped(const GuiRect& clip, int x, int y, int r, int colour, int width,
                                 int mode) {
    if (r < 1 || width < 1) return;
    ForCircleRows(clip, y, r, [&](int row, int dy) {
        const int hw = GuiDiskHalfWidth(r, dy);
        if (hw < 0) return;
        const int gap = GuiRingGap(r, dy, width);
        if (gap < 0) {
            ClippedPixels(*this, clip, x, -hw, hw, row, colour, mode);
        } else {
            ClippedPixels(*this, clip, x, -hw, -gap - 1, row, colour, mode);
            ClippedPixels(*this, clip, x, gap + 1, hw, row, colour, mode);
        }
    });
}

void GuiDisplay::FillRingInterior(int x, int y, int r, const GuiPen& pen, int width, int mode) {
    FillRingInteriorClipped(TargetRect(), x, y, r, pen, width, mode);
}

void GuiDisplay::FillRingInteriorClipped(const GuiRect& clip, int x, int y, int r,
                                         const GuiPen& pen, int width, int mode) {
    if (r < 1 || width >= r) return;
    width = std::max(width, 0);
    ForCircleRows(clip, y, r, [&](int row, int dy) {
        const int gap = GuiRingGap(r, dy, width);
        if (gap >= 0) SpanWithin(clip, int64_t(x) - gap, int64_t(x) + gap, row, pen.fill, mode);
    });
}

void GuiDisplay::DrawFilledCircle(int x, int y, int r, const GuiPen& pen, int width, int mode) {
    DrawFilledCircleClipped(TargetRect(), x, y, r, pen, width, mode);
}

void GuiDisplay::DrawFilledCircleClipped(const GuiRect& clip, int x, int y, int r,
                                         const GuiPen& pen, int width, int mode) {
    // The interior rather than the whole disk under the ring, so that an
    // inverting mode does not undo the ring.
    FillRingInteriorClipped(clip, x, y, r, pen, width, mode);
    DrawRingClipped(clip, x, y, r, pen.outline, width, mode);
}

void GuiDisplay::DrawCircleStyledRaw(int x, int y, int r, const GuiPen& pen, int width, int mode) {
    DrawCircleStyled(TargetRect(), x, y, r, pen, width, mode);
}

void GuiDisplay::DrawCircleStyled(const GuiRect& clip, int x, int y, int r, const GuiPen& pen,
                                  int width, int mode) {
    if (r < 1) return;
    if (!pen.Filled())
        DrawRingClipped(clip, x, y, r, pen.outline, width, mode);
    else if (width != 0 && pen.outline != pen.fill)
        DrawFilledCircleClipped(clip, x, y, r, pen, width, mode);
    else
        FillDiskClipped(clip, x, y, r, pen.fill, mode);
}

void GuiDisplay::DrawCircle(GuiObject* object, int x, int y, int r, const GuiPen& pen, int width,
                            int mode) {
    if (r < 1) return;
    auto edge = [](int64_t v) { return int32_t(std::clamp<int64_t>(v, INT32_MIN, INT32_MAX)); };
    GuiRect box;
    box.SetSaturated(edge(int64_t(x) - r), edge(int64_t(y) - r), edge(int64_t(x) + r),
                     edge(int64_t(y) + r));
    DrawThroughViewports(object, box, true, [&](const GuiRect& piece) {
        if (piece.ContainsRect(box))
            DrawCircleStyledRaw(x, y, r, pen, width, mode);
        else
            DrawCircleStyled(piece, x, y, r, pen, width, mode);
    });
}

}  // namespace tl
