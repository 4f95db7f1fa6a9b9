// The host keyboard: the soft-keyboard factory and controller installed in
// the handheld while the resizable LCD window is in use. The handheld's
// keyboard lies in the 97 rows below the LCD that window shows, so its
// toggle shows or hides the pop-up keypad instead, and its own show and
// hide requests change nothing.
#pragma once

#include "base/gui_rect.h"
#include "os/os_keyboard.h"

namespace tl {

class GuiObject;

class HostKeyboardController final : public OsKeyboardController {
public:
    // Adds the window (if any) to the presentation manager at once.
    explicit HostKeyboardController(GuiObject* window);
    // Takes the window out of the presentation manager before it goes.
    ~HostKeyboardController() override;

    bool IsShown() const override { return true; }
    void Show() override {}
    void Hide() override {}
    // Shows the pop-up keypad when hidden, else hides it.
    void Toggle() override;
};

class HostKeyboardFactory final : public OsKeyboardFactory {
public:
    OsKeyboardController* MakeController() override;
    // (0, B - 97, 160, B), B the bottom of the presentation manager (0
    // without one).
    GuiRect KeyboardRect() const override;
    // The application keeps its whole area.
    GuiRect AppRect() const override;
};

}  // namespace tl
