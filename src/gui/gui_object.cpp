#include "gui/gui_object.h"

#include <memory>
#include <optional>

#include "gui/gui_dispatcher.h"
#include "gui/gui_message_queue.h"
#include "gui/gui_object_watch.h"
#include "gui/gui_screen.h"
#include "gui/gui_state.h"

namespace tl {

namespace {

void InvalidateRect(const GuiRect& r) {
    if (GuiScreen* s = GuiGetScreen()) s->Invalidate(r);
}

void DrawInSequence(GuiObject* object) {
    GuiDrawBracket bracket(object);
    object->Draw();
}

// Rebuilds the clip records of the object's window on the installed screen;
// with none installed they are dropped, and the screen that draws next builds
// them again.
void RebuildRecords(GuiObject* object) {
    if (GuiScreen* s = GuiGetScreen()) {
        s->RebuildViewports(object);
    } else {
        GuiDisplay::ReleaseViewports(GuiDisplay::ViewportOwner(object));
    }
}

void DestroyImpl(GuiObject* caller, GuiObject* object, bool redraw) {
    if (!object) return;
    if (GuiObject* parent = object->Parent()) parent->Remove(object, redraw);
    GuiMessageQueue* queue = GuiGetMessageQueue();
    if (queue) {
        queue->KillTimer(object, 0);
        queue->PurgeTarget(object);
    }
    if (object != caller) {
        delete object;
        return;
    }
    // Still running its own handler: deleted when the presentation manager gets this.
    if (queue) {
        GuiMessage m;
        m.type = GuiMsg::kDeleteObject;
        m.target = GuiGetPresentation();
        m.source = object;
        queue->Push(m);
    }
}

}  // namespace

GuiObject::GuiObject(const GuiRect& frame, uint16_t id, uint16_t style)
    : frame_(frame), client_(frame), visible_(frame), style_(style), id_(id) {}

GuiObject::~GuiObject() {
    // Leaving the parent as Remove does keeps its records whole; the
    // presentation manager forgets the subtree while it can still be walked.
    if (parent_) parent_->Remove(this, false);
    GuiForgetObject(this);
    if (GuiGetPresentation() == this) GuiGlobals().presentation = nullptr;
    while (GuiObject* child = firstChild_) {
        Unlink(child);
        delete child;
    }
    GuiDisplay::ReleaseViewports(this);
    if (GuiMessageQueue* queue = GuiGetMessageQueue()) {
        queue->KillTimer(this, 0);
        queue->PurgeObject(this);
    }
    GuiWatch::ObjectDeleted(this);
}

void GuiObject::Reset(uint16_t id, uint16_t style) {
    frame_ = client_ = visible_ = GuiRect();
    id_ = id;
    style_ = style;
    type_ = GuiType::kPlain;
    status_ = GuiStatus::kInitial;
    signalMask_ = 0;
    colors_[0] = 0;
    colors_[1] = 1;
    colors_[2] = 1;
    colors_[3] = 0;
}

// ---- list links ----

void GuiObject::Unlink(GuiObject* child) {
    if (child->prev_) {
        child->prev_->next_ = child->next_;
    } else if (firstChild_ == child) {
        firstChild_ = child->next_;
    }
    if (child->next_) child->next_->prev_ = child->prev_;
    child->parent_ = nullptr;
    child->next_ = nullptr;
    child->prev_ = nullptr;
}

// Before null means at the back.
void GuiObject::InsertBefore(GuiObject* child, GuiObject* before) {
    child->parent_ = this;
    if (!before) {
        GuiObject* last = LastChild();
        child->prev_ = last;
        child->next_ = nullptr;
        if (last) {
            last->next_ = child;
        } else {
            firstChild_ = child;
        }
        return;
    }
    child->next_ = before;
    child->prev_ = before->prev_;
    if (before->prev_) {
        before->prev_->next_ = child;
    } else {
        firstChild_ = child;
    }
    before->prev_ = child;
}

void GuiObject::InsertAfter(GuiObject* child, GuiObject* after) {
    InsertBefore(child, after->next_);
}

GuiObject* GuiObject::LastChild() const {
    GuiObject* c = firstChild_;
    while (c && c->next_) c = c->next_;
    return c;
}

// ---- adding and removing ----

GuiRect GuiObject::ComputeVisible() const {
    if (!parent_) return frame_;
    GuiRect r = GuiRect::Intersection(frame_, parent_->visible_);
    if (!HasStatus(GuiStatus::kNonClient)) r.IntersectWith(parent_->client_);
    return r;
}

void GuiObject::ShowAddedChild(GuiObject* child, bool redraw, bool clipSelf) {
    if (!child->IsShown()) {
        child->visible_.MakeEmpty();
        GuiMessage show;
        show.type = GuiMsg::kShow;
        show.target = child;
        child->Message(show);
        child->visible_ = child->ComputeVisible();
        if (clipSelf) {
            ClipChildren();
        } else {
            child->ClipChildren();
        }
    }
    if (child->HasStatus(GuiStatus::kHasViewports)) RebuildRecords(this);
    if (redraw) {
        InvalidateRect(child->visible_);
        child->Draw();
    }
}

void GuiObject::Add(GuiObject* child, bool redraw) {
    if (!child || child == this) return;
    if (child->parent_ == this) {
        if (firstChild_ == child) return;
        Unlink(child);
    } else if (child->parent_) {
        // Linking a child still held by another parent would corrupt that parent's list.
        child->parent_->Remove(child, false);
    }
    GuiObject* first = firstChild_;
    // Topmost children stay in front of all others; windows in front of plain children.
    uint16_t group = 0;
    if (first && first->HasStatus(GuiStatus::kTopmost) && !child->HasStatus(GuiStatus::kTopmost)) {
        group = GuiStatus::kTopmost;
    } else if (first && first->HasStatus(GuiStatus::kHasViewports) &&
               !child->HasStatus(GuiStatus::kHasViewports)) {
        group = GuiStatus::kHasViewports;
    }
    if (group) {
        GuiObject* last = first;
        while (last->next_ && last->next_->HasStatus(group)) last = last->next_;
        InsertAfter(child, last);
    } else {
        InsertBefore(child, first);
    }
    if (IsShown()) ShowAddedChild(child, redraw, false);
}

void GuiObject::AddToEnd(GuiObject* child, bool redraw) {
    if (!child || child == this || child->parent_ == this) return;
    if (child->parent_) child->parent_->Remove(child, false);
    GuiObject* before = nullptr;
    if (child->HasStatus(GuiStatus::kHasViewports)) {
        before = firstChild_;
        while (before && before->HasStatus(GuiStatus::kHasViewports)) before = before->next_;
    }
    InsertBefore(child, before);
    if (IsShown()) ShowAddedChild(child, redraw, true);
}

void GuiObject::ChildRemoved(GuiObject* child) {
    if (parent_) parent_->ChildRemoved(child);
}

GuiObject* GuiObject::Remove(GuiObject* child, bool redraw) {
    if (!child) return nullptr;
    if (child->parent_ != this)
        return child->parent_ ? child->parent_->Remove(child, redraw) : nullptr;
    const bool wasShown = child->IsShown();
    Unlink(child);
    if (wasShown) {
        ChildRemoved(child);
        GuiForgetObject(child);
        child->status_ &= uint16_t(~GuiStatus::kShown);
        if (child->HasStatus(GuiStatus::kHasViewports)) {
            GuiDisplay::ReleaseViewports(child);
            RebuildRecords(this);
        }
        GuiMessage hide;
        hide.type = GuiMsg::kHide;
        hide.target = child;
        child->Message(hide);
        InvalidateRect(child->visible_);
        if (redraw) Draw();
    }
    return child;
}

void GuiObject::Detach(GuiObject* object) {
    if (!object) return;
    if (object->parent_) object->parent_->Remove(object, false);
    if (GuiMessageQueue* queue = GuiGetMessageQueue()) {
        queue->KillTimer(object, 0);
        queue->PurgeTarget(object);
    }
}

void GuiObject::Destroy(GuiObject* object, bool redraw) {
    DestroyImpl(this, object, redraw);
}

void GuiDestroyObject(GuiObject* caller, GuiObject* object) {
    DestroyImpl(caller, object, true);
}

// ---- geometry ----

void GuiObject::InitClient() {
    client_ = frame_;
    const uint16_t border = style_ & GuiBorder::kMask;
    if (border == GuiBorder::kThin) {
        client_.DeflateOne();
    } else if (border == GuiBorder::kThick) {
        client_.Deflate(5);
    }
}

void GuiObject::ShiftAll(int dx, int dy) {
    frame_.Shift(dx, dy);
    client_.Shift(dx, dy);
    visible_.Shift(dx, dy);
    for (GuiObject* c = firstChild_; c; c = c->next_) c->ShiftAll(dx, dy);
}

void GuiObject::Resize(const GuiRect& frame) {
    if (IsShown()) InvalidateRect(visible_);
    const int dx = frame.left - frame_.left;
    const int dy = frame.top - frame_.top;
    const int dw = (frame.right - frame.left) - (frame_.right - frame_.left);
    const int dh = (frame.bottom - frame.top) - (frame_.bottom - frame_.top);
    frame_.Shift(dx, dy);
    client_.Shift(dx, dy);
    // The size change goes to right and bottom only, so the client keeps its insets.
    frame_.right = int16_t(uint16_t(frame_.right + dw));
    frame_.bottom = int16_t(uint16_t(frame_.bottom + dh));
    client_.right = int16_t(uint16_t(client_.right + dw));
    client_.bottom = int16_t(uint16_t(client_.bottom + dh));
    if (dx != 0 || dy != 0) {
        for (GuiObject* c = firstChild_; c; c = c->next_) c->ShiftAll(dx, dy);
    }
    if (IsShown()) {
        visible_ = ComputeVisible();
        ClipChildren();
        // A window without a parent (the root) needs its own records rebuilt.
        if (HasStatus(GuiStatus::kHasViewports)) RebuildRecords(parent_ ? parent_ : this);
        InvalidateRect(visible_);
    }
}

void GuiObject::ClipChildren() {
    for (GuiObject* c = firstChild_; c; c = c->next_) {
        c->visible_ = c->ComputeVisible();
        c->ClipChildren();
    }
}

void GuiObject::CenterChild(GuiObject* child) {
    if (!child) return;
    const int left = client_.left + (client_.Width() - child->frame_.Width()) / 2;
    const int top = client_.top + (client_.Height() - child->frame_.Height()) / 2;
    GuiRect r = child->frame_;
    r.MoveTo(left, top);
    child->Resize(r);
}

void GuiObject::CenterOnPoint(uint32_t packedPoint, int axes, bool keepInside) {
    GuiRect r = frame_;
    r.CenterOn(packedPoint, 3);
    if (keepInside && parent_) {
        const GuiRect& p = parent_->frame_;
        if (axes & 1) {
            if (r.right > p.right) r.Shift(p.right - r.right, 0);
            if (r.left < p.left) r.Shift(p.left - r.left, 0);
        }
        if (axes & 2) {
            if (r.bottom > p.bottom) r.Shift(0, p.bottom - r.bottom);
            if (r.top < p.top) r.Shift(0, p.top - r.top);
        }
    }
    Resize(r);
}

void GuiObject::CenterAt(const GuiRect& rect, int axes, bool keepInside) {
    CenterOnPoint(rect.Center(), axes, keepInside);
}

void GuiObject::SetColor(unsigned index, uint8_t value) {
    if (index > 3) return;
    colors_[index] = value;
    InvalidateRect(frame_);
}

uint32_t GuiObject::ScreenToClient(const GuiMessage& message) const {
    const uint32_t p = message.Point();
    return GuiPackPoint(int16_t(GuiPackedX(p) - client_.left),
                        int16_t(GuiPackedY(p) - client_.top));
}

void GuiObject::InvalidateClient() const {
    InvalidateRect(client_);
}

void GuiObject::InvalidateRelative(const GuiRect& rect) const {
    GuiRect r = rect;
    r.Shift(client_.left, client_.top);
    InvalidateRect(r);
}

GuiRect GuiObject::ChildrenExtent() const {
    GuiRect r(frame_.left, frame_.top, frame_.left, frame_.top);
    for (const GuiObject* c = firstChild_; c; c = c->next_) r.UnionWith(c->frame_);
    return r;
}

// ---- drawing ----

void GuiObject::DrawRectRelative(const GuiRect& rect, const GuiPen& pen, int width, int mode) {
    GuiScreen* s = GuiGetScreen();
    if (!s) return;
    GuiRect r = rect;
    r.Shift(client_.left, client_.top);
    s->DrawRectangle(this, r, pen, width, mode);
}

void GuiObject::DrawLineRelative(int x1, int y1, int x2, int y2, const GuiPen& pen, int width,
                                 int mode) {
    GuiScreen* s = GuiGetScreen();
    if (!s) return;
    s->DrawLine(this, x1 + client_.left, y1 + client_.top, x2 + client_.left, y2 + client_.top, pen,
                width, mode);
}

void GuiObject::DrawCircleRelative(int x, int y, int r, const GuiPen& pen, int width, int mode) {
    GuiScreen* s = GuiGetScreen();
    if (!s) return;
    s->DrawCircle(this, x + client_.left, y + client_.top, r, pen, width, mode);
}

void GuiObject::DrawTextRelative(int x, int y, const char* text, const GuiPen& pen,
                                 const GuiFont* font, int count) {
    GuiScreen* s = GuiGetScreen();
    if (!s) return;
    s->DrawText(this, x + client_.left, y + client_.top, text, pen, font, count);
}

void GuiObject::DrawBorder() {
    GuiScreen* s = GuiGetScreen();
    if (!s) return;
    const GuiPen pen{colors_[0], colors_[0], GuiPen::kFilled};
    s->DrawRectangle(this, client_, pen, 1, kGuiModeCopy);
}

void GuiObject::DrawFrameRect(uint8_t colour) {
    GuiScreen* s = GuiGetScreen();
    if (!s) return;
    const GuiPen pen{1, colour, GuiPen::kFilled};
    switch (style_ & GuiBorder::kMask) {
        case GuiBorder::kPlainFrame:
            s->DrawRectangle(this, frame_, pen, 0, kGuiModeCopy);
            break;
        case GuiBorder::kThin:
            s->DrawRectangle(this, frame_, pen, 1, kGuiModeCopy);
            break;
        default:
            break;
    }
}

void GuiObject::Draw() {
    GuiScreen* s = GuiGetScreen();
    if (!IsShown() || !s) return;
    s->BeginDraw(this);
    DrawSelf(*s);
    DrawChildren();
    s->EndDraw();
}

void GuiObject::DrawChildren() {
    GuiScreen* s = GuiGetScreen();
    if (!s) return;
    for (GuiObject* c = LastChild(); c && s->InvalidationCount() != 0; c = c->prev_) {
        if (GuiRect::Overlaps(c->visible_, s->InvalidRect())) c->Draw();
    }
}

// ---- searches ----

GuiObject* GuiObject::Find(uint16_t id, bool deep) {
    for (GuiObject* c = firstChild_; c; c = c->next_) {
        if (c->id_ == id) return c;
        if (deep) {
            if (GuiObject* found = c->Find(id, true)) return found;
        }
    }
    return nullptr;
}

GuiObject* GuiObject::FindByType(uint8_t type) {
    if (type_ == type) return this;
    for (GuiObject* c = firstChild_; c; c = c->next_) {
        if (c->type_ == type) return c;
    }
    return nullptr;
}

GuiObject* GuiObject::FindTypeNearby(uint8_t type) {
    for (GuiObject* o = this; o; o = o->parent_) {
        if (GuiObject* found = o->FindByType(type)) return found;
    }
    return nullptr;
}

bool GuiObject::IsWithinType(uint8_t type) const {
    for (const GuiObject* o = this; o; o = o->parent_) {
        if (o->type_ == type) return true;
    }
    return false;
}

bool GuiObject::Contains(const GuiObject* object) const {
    for (const GuiObject* o = object; o; o = o->parent_) {
        if (o == this) return true;
    }
    return false;
}

bool GuiObject::IsCovered() const {
    for (const GuiObject* o = this; o; o = o->parent_) {
        for (const GuiObject* front = o->prev_; front; front = front->prev_) {
            if (GuiRect::Overlaps(front->frame_, frame_)) return true;
        }
    }
    return false;
}

GuiObject* GuiObject::NextFocusBelow(int y) const {
    GuiObject* best = nullptr;
    for (GuiObject* c = firstChild_; c; c = c->next_) {
        if (!c->HasStatus(GuiStatus::kCanFocus) || c->HasStatus(GuiStatus::kNonClient)) continue;
        if (c->frame_.top > y && (!best || c->frame_.top < best->frame_.top)) best = c;
    }
    return best;
}

GuiObject* GuiObject::NextFocusDownByBottom(int y) const {
    GuiObject* best = nullptr;
    for (GuiObject* c = firstChild_; c; c = c->next_) {
        if (!c->HasStatus(GuiStatus::kCanFocus) || c->HasStatus(GuiStatus::kNonClient)) continue;
        if (c->frame_.bottom > y && (!best || c->frame_.bottom < best->frame_.bottom)) best = c;
    }
    return best;
}

GuiObject* GuiObject::NextFocusAbove(int y) const {
    GuiObject* best = nullptr;
    for (GuiObject* c = firstChild_; c; c = c->next_) {
        if (!c->HasStatus(GuiStatus::kCanFocus) || c->HasStatus(GuiStatus::kNonClient)) continue;
        if (c->frame_.top < y && (!best || c->frame_.top > best->frame_.top)) best = c;
    }
    return best;
}

// ---- messages and signals ----

uint16_t GuiObject::BroadcastMessage(GuiMessage& message) {
    // The children as the broadcast starts, watched: a handler may remove or
    // delete any of them (its next sibling too), and the others still hear it.
    // Show and hide reach every object, so a few children take no allocation.
    constexpr int kOnStack = 16;
    int count = 0;
    for (GuiObject* c = firstChild_; c; c = c->next_) ++count;
    if (count == 0) return 0;
    std::optional<GuiWatch> onStack[kOnStack];
    std::unique_ptr<std::optional<GuiWatch>[]> onHeap;
    std::optional<GuiWatch>* children = onStack;
    if (count > kOnStack) {
        onHeap = std::make_unique<std::optional<GuiWatch>[]>(std::size_t(count));
        children = onHeap.get();
    }
    int n = 0;
    for (GuiObject* c = firstChild_; c; c = c->next_) children[n++].emplace(c);
    uint16_t result = 0;
    for (int i = 0; i < count; ++i) {
        GuiObject* const c = children[i]->Get();
        if (c == nullptr || c->parent_ != this) continue;
        result = c->Message(message);
    }
    return result;
}

void GuiObject::SendSignal(unsigned n) {
    GuiMessageQueue* queue = GuiGetMessageQueue();
    if (!queue) return;
    GuiMessage m;
    m.type = GuiSignalType(id_, n);
    m.data = id_;
    m.target = parent_;
    m.source = this;
    queue->Push(m);
}

int GuiObject::SignalIfEnabled(unsigned n) {
    if (!parent_ || id_ == 0 || n > 15 || !(signalMask_ & (1u << n)) || !parent_->IsShown())
        return 0;
    SendSignal(n);
    return 1;
}

uint16_t GuiObject::Message(GuiMessage& message) {
    GuiObject* const root = GuiGetPresentation();
    switch (message.type) {
        case GuiMsg::kAddChild:
            if (message.target == this && message.source) Add(message.source, true);
            return 0;
        case GuiMsg::kRemoveChild:
            if (message.target == this && message.source) Remove(message.source, true);
            return 0;
        case GuiMsg::kDeleteObject:
            if (message.source) {
                if (GuiMessageQueue* queue = GuiGetMessageQueue())
                    queue->PurgeTarget(message.source);
                delete message.source;
            }
            return 0;
        case GuiMsg::kResize:
            Resize(message.PayloadRect());
            SignalIfEnabled(0);
            return 0;
        case GuiMsg::kHide:
            if (HasStatus(GuiStatus::kInFocusChain)) GuiForgetObject(this);
            status_ &= uint16_t(~(GuiStatus::kShown | GuiStatus::kInFocusChain));
            BroadcastMessage(message);
            return 0;
        case GuiMsg::kShow:
            status_ |= GuiStatus::kShown;
            BroadcastMessage(message);
            return 0;
        case GuiMsg::kPenMove:
        case GuiMsg::kPointerEnter:
        case GuiMsg::kPointerLeave:
        case GuiMsg::kParentResized:
        case 61:
            return 0;
        case GuiMsg::kPenDown:
            if (!SignalIfEnabled(8) && parent_) return parent_->Message(message);
            return 0;
        case GuiMsg::kRedraw:
            InvalidateRect(frame_);
            DrawInSequence(this);
            return 0;
        case GuiMsg::kDrawNow:
            DrawInSequence(this);
            return 0;
        case GuiMsg::kGainFocus:
            if (!HasStatus(GuiStatus::kInFocusChain)) {
                status_ |= GuiStatus::kInFocusChain;
                if (parent_ && !parent_->HasStatus(GuiStatus::kInFocusChain))
                    parent_->Message(message);
            }
            return 0;
        case GuiMsg::kLoseFocus:
            if (HasStatus(GuiStatus::kInFocusChain)) {
                status_ &= uint16_t(~GuiStatus::kInFocusChain);
                for (GuiObject* c = firstChild_; c; c = c->next_) {
                    if (c->HasStatus(GuiStatus::kInFocusChain)) {
                        c->Message(message);
                        break;
                    }
                }
            }
            return 0;
        case kGuiCutSignal:
        case kGuiCopySignal:
        case kGuiPasteSignal: {
            GuiDispatcher* d = GuiGetDispatcher();
            GuiObject* keyOwner = d ? d->KeyOwner() : nullptr;
            if (parent_ && parent_ != root && keyOwner) {
                GuiMessage edit = message;
                edit.type = GuiTranslateEditSignal(message.type);
                return keyOwner->Message(edit);
            }
            return 0;
        }
        default:
            if (parent_ && parent_ != root) return parent_->Message(message);
            return 0;
    }
}

// ---- free functions ----

int GuiIsDescendant(const GuiObject* ancestor, const GuiObject* object) {
    const GuiObject* root = GuiGetPresentation();
    for (const GuiObject* o = object; o; o = o->Parent()) {
        if (o == ancestor) return 1;
        if (o == root) return 0;
    }
    return 0;
}

GuiObject* GuiFindChildKind158(const GuiObject* object) {
    if (!object) return nullptr;
    for (GuiObject* c = object->FirstChild(); c; c = c->NextSibling()) {
        if (c->TypeCode() == GuiType::kTabPanel) return c;
    }
    return nullptr;
}

uint16_t GuiSendResize(GuiObject* object, const GuiRect& rect) {
    if (!object) return 0;
    GuiMessage m;
    m.type = GuiMsg::kResize;
    m.target = object;
    m.SetPayloadRect(rect);
    return object->Message(m);
}

uint16_t GuiSendLoseFocus(GuiObject* object) {
    if (!object) return 0;
    GuiMessage m;
    m.type = GuiMsg::kLoseFocus;
    m.target = object;
    return object->Message(m);
}

}  // namespace tl
