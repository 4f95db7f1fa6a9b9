// GuiPopupHolder: keeps a floating window (a picker palette) and shows it as a
// top-level window of the presentation manager or hides it.
#pragma once

#include "gui/gui_object.h"

namespace tl {

class GuiPopupHolder {
public:
    GuiPopupHolder() = default;
    // Hides the window when it is shown and deletes it.
    ~GuiPopupHolder();
    GuiPopupHolder(const GuiPopupHolder&) = delete;
    GuiPopupHolder& operator=(const GuiPopupHolder&) = delete;

    // Takes the window (a window held before is deleted).
    void Init(GuiObject* window);
    // Nothing without a presentation manager, a window or a change.
    void Show(bool on);
    GuiObject* Window() const { return window_; }
    bool Shown() const { return shown_; }

private:
    GuiObject* window_ = nullptr;
    bool shown_ = false;
};

}  // namespace tl
