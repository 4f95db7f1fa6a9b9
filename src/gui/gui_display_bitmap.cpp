// Clipped bitmap drawing, tiling and moving screen areas.
#include "base/gui_point.h"
#include "gui/gui_bitmap_raster.h"
#include "gui/gui_display.h"

namespace tl {

GuiBitmap* GuiDisplay::CreateBitmap(int width, int height) {
    GuiBitmap* b = GuiNewBitmap(width, height, 8, 0xFF);
    if (b) b->colorKey = 255;
    return b;
}

void GuiDisplay::DestroyBitmap(GuiBitmap* bitmap) {
    GuiBitmapDelete(bitmap);
}

void GuiDisplay::DrawBitmap(GuiObject* object, int x, int y, const GuiBitmap* bitmap, int direct,
                            int mode) {
    if (!object || !bitmap) return;
    if (!IsRedirected() && !object->IsShown()) return;
    GuiRect area(GuiClamp16(x), GuiClamp16(y), GuiClamp16(int64_t{x} + bitmap->width - 1),
                 GuiClamp16(int64_t{y} + bitmap->height - 1));
    auto raw = [&](const GuiRect& clip) { BitmapRaw(x, y, *bitmap, clip, mode); };
    if (!direct) {
        DrawThroughViewports(object, area, true, raw);
        return;
    }
    if (!ClipToObject(area, object->Visible())) return;
    area.IntersectWith(object->Client());
    if (!area.IsEmpty()) raw(area);
}

void GuiDisplay::TileBitmap(GuiObject* object, GuiRect rect, const GuiBitmap* bitmap) {
    if (!object || !bitmap || bitmap->width == 0 || bitmap->height == 0) return;
    const GuiRect saved = object->Visible();
    GuiRect limited = saved;
    limited.IntersectWith(rect);
    object->SetVisible(limited);
    for (int y = rect.top; y <= rect.bottom; y += bitmap->height)
        for (int x = rect.left; x <= rect.right; x += bitmap->width)
            DrawBitmap(object, x, y, bitmap, 0, kGuiModeCopy);
    object->SetVisible(saved);
}

void GuiDisplay::DrawCapturedImage(GuiObject* object, const CapturedImage& capture, int direct) {
    if (capture.valid)
        DrawBitmap(object, capture.area.left, capture.area.top, &capture.image, direct,
                   kGuiModeCopy);
}

void GuiDisplay::MoveCaptured(GuiObject* object, const GuiRect& rect, int dx, int dy, int direct) {
    CapturedImage capture;
    GuiRect area = rect;
    CaptureRect(capture, area);
    if (capture.valid)
        DrawBitmap(object, area.left + dx, area.top + dy, &capture.image, direct, kGuiModeCopy);
}

void GuiDisplay::MoveRectRaw(GuiObject* object, const GuiRect& rect, int dx, int dy) {
    MoveCaptured(object, rect, dx, dy, 1);
}

void GuiDisplay::ScrollRect(GuiObject* object, GuiRect rect, int x, int y) {
    if (!object || (!IsRedirected() && !object->IsShown())) return;
    const int dx = x - rect.left, dy = y - rect.top;
    if (ClipToDrawArea(rect, object->Visible())) MoveRectRaw(object, rect, dx, dy);
}

void GuiDisplay::ScrollRectVisible(GuiObject* object, GuiRect rect, int x, int y) {
    if (!object || (!IsRedirected() && !object->IsShown())) return;
    const int dx = x - rect.left, dy = y - rect.top;
    if (!ClipToDrawArea(rect, object->Visible())) return;
    if (IsRedirected())
        MoveRectRaw(object, rect, dx, dy);
    else
        MoveCaptured(object, rect, dx, dy, 0);
}

}  // namespace tl
