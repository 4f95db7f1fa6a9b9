#include "gui/gui_display.h"

namespace tl {

GuiDisplay::GuiDisplay(const GuiRect& rect)
    : width_(int16_t(rect.right - rect.left + 1)),
      height_(int16_t(rect.bottom - rect.top + 1)),
      screenRect_(0, 0, rect.right, rect.bottom) {
    GrowViewportPool();
}

GuiDisplay::~GuiDisplay() {
    for (GuiObject* window : borrowers_) window->SetViewports(nullptr, nullptr);
}

void GuiDisplay::Invalidate(const GuiRect& rect) {
    if (rect.IsEmpty() || !GuiRect::Overlaps(rect, screenRect_)) return;
    if (invalidations_ != 0)
        invalid_.UnionWith(rect);
    else
        invalid_ = rect;
    ++invalidations_;
}

bool GuiDisplay::ClipToDrawArea(GuiRect& rect, const GuiRect& visible) const {
    if (IsRedirected()) {
        rect.IntersectWith(bitmapTarget_);
    } else {
        // Outside a sequence, or with nothing invalid, nothing may be drawn.
        if (invalidations_ == 0 || nesting_ == 0) return false;
        rect.IntersectWith(invalid_);
        rect.IntersectWith(visible);
    }
    return !rect.IsEmpty();
}

bool GuiDisplay::ClipToObject(GuiRect& rect, const GuiRect& visible) const {
    rect.IntersectWith(IsRedirected() ? bitmapTarget_ : visible);
    return !rect.IsEmpty();
}

GuiObject* GuiDisplay::ViewportOwner(GuiObject* object) {
    while (object && !object->HasStatus(GuiStatus::kHasViewports)) object = object->Parent();
    return object;
}

namespace {

bool InSomeRecord(GuiViewport* records, int x, int y) {
    for (GuiViewport* v = records; v; v = v->next)
        if (v->rect.ContainsXY(x, y)) return true;
    return false;
}

}  // namespace

void GuiDisplay::PutPixelClipped(GuiObject* object, int x, int y, int colour, int mode) {
    if (!object || !(IsRedirected() || object->IsShown())) return;
    // The invalid rectangle counts as empty once it has been blitted.
    if (!object->Visible().ContainsXY(x, y) || invalidations_ == 0 || !invalid_.ContainsXY(x, y))
        return;
    if (IsRedirected() ? bitmapTarget_.ContainsXY(x, y) : InSomeRecord(RecordsOf(object), x, y))
        PutPixel(x, y, colour, mode);
}

int GuiDisplay::GetPixelClipped(GuiObject* object, int x, int y) {
    if (!object || !(IsRedirected() || object->IsShown())) return 0;
    if (!object->Visible().ContainsXY(x, y)) return 0;
    if (IsRedirected() ? bitmapTarget_.ContainsXY(x, y) : InSomeRecord(RecordsOf(object), x, y))
        return GetPixel(x, y);
    return 0;
}

}  // namespace tl
