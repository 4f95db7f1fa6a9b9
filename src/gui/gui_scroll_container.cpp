#include "gui/gui_scroll_container.h"

#include "gui/gui_window.h"

namespace tl {

GuiScrollContainer::GuiScrollContainer(const GuiRect& frame, uint16_t style)
    : GuiContainer(frame, style) {}

GuiScrollContainer::GuiScrollContainer(uint16_t style) : GuiContainer(style) {}

uint16_t GuiScrollContainer::HandleMessage(GuiMessage& message) {
    if (message.type == GuiMsg::kScrollChildIntoView) {
        GuiObject* child = message.source;
        if (child != nullptr && child->Parent() == this) ScrollIntoView(child->Frame());
        return GuiButtonId::kClose;
    }
    return GuiContainer::Message(message);
}

void GuiScrollContainer::AddChild(GuiObject* child, bool focusable) {
    if (child == nullptr) return;
    if (focusable) {
        child->AddStatus(GuiStatus::kCanFocus);
    } else {
        child->RemoveStatus(GuiStatus::kCanFocus);
    }
    Add(child, false);
    if (focusable) ScrollIntoView(child->Frame());
}

bool GuiScrollContainer::ScrollIntoView(const GuiRect& rect) {
    int dy = 0;
    // A rectangle taller than the client shows its top.
    if (rect.top < client_.top || rect.bottom - rect.top > client_.bottom - client_.top)
        dy = client_.top - rect.top;
    else if (rect.bottom > client_.bottom)
        dy = client_.bottom - rect.bottom;
    if (dy == 0) return false;
    for (GuiObject* c = firstChild_; c != nullptr; c = c->NextSibling()) {
        if (c->HasStatus(GuiStatus::kNonClient)) continue;
        GuiRect moved = c->Frame();
        moved.Shift(0, dy);
        c->Resize(moved);
    }
    if (IsShown()) InvalidateClient();
    return true;
}

}  // namespace tl
