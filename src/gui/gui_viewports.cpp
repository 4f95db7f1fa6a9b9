// Clip records of windows: a pool of records owned by the display, and the
// recursive build that splits each window's area around whatever is in front.
#include <algorithm>
#include <new>

#include "gui/gui_display.h"
#include "gui/gui_state.h"

namespace tl {

bool GuiDisplay::GrowViewportPool() {
    if (!GuiTakeAllocation()) return false;
    auto block = std::unique_ptr<std::array<GuiViewport, kViewportsPerBlock>>(
        new (std::nothrow) std::array<GuiViewport, kViewportsPerBlock>());
    if (!block) return false;
    for (int i = 0; i + 1 < kViewportsPerBlock; ++i) (*block)[i].next = &(*block)[i + 1];
    (*block)[kViewportsPerBlock - 1].next = nullptr;
    freeHead_ = &block->front();
    freeTail_ = &block->back();
    blocks_.push_back(std::move(block));
    viewportCount_ = uint16_t(viewportCount_ + kViewportsPerBlock);
    return true;
}

size_t GuiDisplay::FreeViewportCount() const {
    size_t n = 0;
    for (GuiViewport* v = freeHead_; v; v = v->next) ++n;
    return n;
}

GuiViewport* GuiDisplay::TakeViewport() {
    if (!freeHead_ && !GrowViewportPool()) return nullptr;
    GuiViewport* v = freeHead_;
    freeHead_ = v->next;
    if (!freeHead_) freeTail_ = nullptr;
    v->next = nullptr;
    return v;
}

void GuiDisplay::Lend(GuiObject* window) {
    GuiDisplay* source = window->ViewportSource();
    if (source == this) return;
    if (source) source->TakeBack(window);
    window->SetViewports(nullptr, this);
    borrowers_.push_back(window);
}

void GuiDisplay::TakeBack(GuiObject* window) {
    if (GuiViewport* list = window->Viewports()) {
        GuiViewport* last = list;
        while (last->next) last = last->next;
        if (freeHead_)
            freeTail_->next = list;
        else
            freeHead_ = list;
        freeTail_ = last;
    }
    window->SetViewports(nullptr, nullptr);
    std::erase(borrowers_, window);
}

void GuiDisplay::ReleaseViewports(GuiObject* object) {
    if (!object) return;
    if (GuiDisplay* source = object->ViewportSource()) source->TakeBack(object);
    // Windows are children of windows: other children hold no records.
    for (GuiObject* c = object->FirstChild(); c; c = c->NextSibling())
        if (c->HasStatus(GuiStatus::kHasViewports)) ReleaseViewports(c);
}

void GuiDisplay::RebuildViewports(GuiObject* object) {
    GuiObject* owner = ViewportOwner(object);
    if (!owner) return;
    ReleaseViewports(owner);
    BuildViewports(owner, owner->Frame());
}

GuiViewport* GuiDisplay::RecordsOf(GuiObject* object) {
    GuiObject* owner = ViewportOwner(object);
    if (!owner) return nullptr;
    if (owner->ViewportSource() != this) {
        if (!owner->IsShown()) return nullptr;
        RebuildViewports(owner);
    }
    return owner->Viewports();
}

void GuiDisplay::BuildViewports(GuiObject* window, const GuiRect& rect) {
    Lend(window);
    // Windows in front of the window or of any of its ancestors hide or split it.
    for (GuiObject *c = window, *q = window->Parent(); q; c = q, q = q->Parent()) {
        for (GuiObject* s = q->FirstChild(); s && s != c; s = s->NextSibling()) {
            if (!s->HasStatus(GuiStatus::kHasViewports)) continue;
            if (s->Frame().ContainsRect(rect)) return;
            if (GuiRect::Overlaps(s->Frame(), rect)) {
                BuildViewportsAround(window, s->Frame(), rect);
                return;
            }
        }
    }
    // Child windows take their part of the area.
    for (GuiObject* r = window->FirstChild(); r; r = r->NextSibling()) {
        if (r->HasStatus(GuiStatus::kHasViewports) && GuiRect::Overlaps(r->Visible(), rect)) {
            BuildViewportsAround(window, r->Visible(), rect);
            BuildViewports(r, GuiRect::Intersection(rect, r->Visible()));
            return;
        }
    }
    // With the pool exhausted the window keeps fewer records than pieces.
    GuiViewport* v = TakeViewport();
    if (!v) return;
    v->rect = rect;
    v->next = window->Viewports();
    window->SetViewports(v, this);
}

void GuiDisplay::BuildViewportsAround(GuiObject* window, const GuiRect& o, const GuiRect& r) {
    if (r.top < o.top) BuildViewports(window, GuiRect(r.left, r.top, r.right, int16_t(o.top - 1)));
    if (o.bottom < r.bottom)
        BuildViewports(window, GuiRect(r.left, int16_t(o.bottom + 1), r.right, r.bottom));
    const int16_t top = std::max(o.top, r.top);
    const int16_t bottom = std::min(o.bottom, r.bottom);
    if (o.right < r.right)
        BuildViewports(window, GuiRect(int16_t(o.right + 1), top, r.right, bottom));
    if (r.left < o.left) BuildViewports(window, GuiRect(r.left, top, int16_t(o.left - 1), bottom));
}

}  // namespace tl
