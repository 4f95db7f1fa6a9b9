#include "gui/gui_object_watch.h"

#include "gui/gui_state.h"

namespace tl {

GuiWatch::GuiWatch(GuiObject* object) : object_(object) {
    GuiWatch*& head = GuiGlobals().watches;
    next_ = head;
    if (head) head->prev_ = this;
    head = this;
}

GuiWatch::~GuiWatch() {
    GuiWatch*& head = GuiGlobals().watches;
    if (prev_) {
        prev_->next_ = next_;
    } else if (head == this) {
        head = next_;
    }
    if (next_) next_->prev_ = prev_;
}

void GuiWatch::ObjectDeleted(const GuiObject* object) {
    for (GuiWatch* w = GuiGlobals().watches; w; w = w->next_) {
        if (w->object_ == object) w->object_ = nullptr;
    }
}

}  // namespace tl
