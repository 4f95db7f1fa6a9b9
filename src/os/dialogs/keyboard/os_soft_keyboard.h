// The soft keyboard window: a tab panel over the lower part of the screen
// with the pages "mth", "abc", "cat" and "2D" and the cut, copy and paste
// buttons in its tab strip; the default factory that places it on the
// handheld screen and the controller that shows it there. Nothing on it
// takes the focus: keys go to the application's focused field.
#pragma once

#include "gui/gui_tab_panel.h"
#include "os/os_keyboard.h"

namespace tl {

class OsSoftKeyboard : public GuiTabPanel {
public:
    static constexpr uint16_t kStyle = 0x401;
    static constexpr int kTabs = 4;
    static constexpr uint8_t kExtraTabWidth = 7;
    enum Tab { kMath = 0, kAbc = 1, kCatalog = 2, k2D = 3 };

    explicit OsSoftKeyboard(const GuiRect& rect);
    // Tells the controller that its window is gone.
    ~OsSoftKeyboard() override;

    uint16_t Message(GuiMessage& message) override;
};

class OsDefaultKeyboardController : public OsKeyboardController {
public:
    explicit OsDefaultKeyboardController(const GuiRect& rect);
    int Tab() const override;
    void SelectTab(int tab) override;
};

class OsDefaultKeyboardFactory : public OsKeyboardFactory {
public:
    OsKeyboardController* MakeController() override;
    // The lower half grown by one pixel on every side.
    GuiRect KeyboardRect() const override;
    GuiRect AppRect() const override;
};

// The keyboard's services for the OS: its default factory and the window
// maker of a host's own controller.
void OsSoftKeyboardRegister();
void OsSoftKeyboardReset();

}  // namespace tl
