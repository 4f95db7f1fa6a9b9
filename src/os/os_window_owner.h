// A window that keeps another window alive while it stands in that window's
// place: it holds one counted reference, and a new reference replaces the old.
#pragma once

#include "os/os_window_ref.h"

namespace tl {

class OsWindowOwner {
public:
    virtual ~OsWindowOwner() = default;

    void SetWindowRef(OsAppView* window) { windowRef_ = window; }
    OsAppView* WindowRef() const { return windowRef_.Get(); }

private:
    OsWindowRef windowRef_;
};

}  // namespace tl
