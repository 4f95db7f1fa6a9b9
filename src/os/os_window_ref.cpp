#include "os/os_window_ref.h"

#include "os/os_app_view.h"

namespace tl {

void OsWindowRef::Take(OsAppView* window) {
    window_ = window;
    if (window_) window_->AddUse();
}

OsWindowRef& OsWindowRef::operator=(OsAppView* window) {
    if (window == window_) return *this;
    OsAppView* old = window_;
    Take(window);
    if (old && !old->DropUse()) GuiDestroyObject(nullptr, old);
    return *this;
}

void OsWindowRef::Release() {
    OsAppView* old = window_;
    window_ = nullptr;
    if (old && !old->DropUse()) GuiDestroyObject(nullptr, old);
}

}  // namespace tl
