#include "gui/gui_popup_holder.h"

#include "gui/gui_presentation_manager.h"

namespace tl {

GuiPopupHolder::~GuiPopupHolder() {
    if (shown_) Show(false);
    delete window_;
}

void GuiPopupHolder::Init(GuiObject* window) {
    if (window == window_) return;
    if (shown_) Show(false);
    delete window_;
    window_ = window;
}

void GuiPopupHolder::Show(bool on) {
    GuiPresentationManager* pm = GuiGetPresentationManager();
    if (!pm || !window_ || on == shown_) return;
    if (on) {
        if (!pm->Parent()) {
            GuiObject* focus = pm->GetFocusObject();
            pm->Add(window_, true);
            if (focus) GuiPostSetKeyOwner(focus);
        }
    } else if (window_->Parent()) {
        window_->Parent()->Remove(window_, true);
    }
    shown_ = on;
}

}  // namespace tl
