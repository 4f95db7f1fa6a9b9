// The soft keyboard as the OS sees it: a factory that makes the controller
// and says where the keyboard and the application go, and the controller that
// owns the keyboard window and shows it in the lower half of the screen. The
// keyboard itself registers its default factory when it is built; until then
// there is no keyboard window, it is never shown, and showing, hiding and
// toggling do nothing.
#pragma once

#include "base/gui_rect.h"

namespace tl {

class GuiObject;

class OsKeyboardController {
public:
    // Takes the keyboard window (made by the concrete controller).
    explicit OsKeyboardController(GuiObject* window);
    // Deletes the keyboard window.
    virtual ~OsKeyboardController();
    OsKeyboardController(const OsKeyboardController&) = delete;
    OsKeyboardController& operator=(const OsKeyboardController&) = delete;

    // The keyboard window has a parent.
    virtual bool IsShown() const;
    // The running application makes room first, then the window is added to
    // the presentation manager.
    virtual void Show();
    // The application takes its layout back, then the window is removed.
    virtual void Hide();
    virtual void Toggle();
    // The keyboard's tab (its page of keys); a keyboard of one page is on 0.
    virtual int Tab() const { return 0; }
    virtual void SelectTab(int tab) { (void)tab; }

    GuiObject* Window() const { return window_; }
    // The controller takes a new window; the old one leaves the presentation
    // manager and is deleted.
    void SetWindow(GuiObject* window);
    // The controller forgets its window without deleting it.
    GuiObject* ForgetWindow();

private:
    GuiObject* window_;
};

class OsKeyboardFactory {
public:
    virtual ~OsKeyboardFactory() = default;
    virtual OsKeyboardController* MakeController() = 0;
    virtual GuiRect KeyboardRect() const = 0;
    // The area the application keeps while the keyboard is shown.
    virtual GuiRect AppRect() const = 0;
};

// Installs the factory, deleting a different earlier one and releasing the
// controller that one made. Takes ownership.
void OsSetKeyboardFactory(OsKeyboardFactory* factory);
// Installs the default factory (the registered maker's; none when nothing
// registered one).
void OsInstallKeyboardFactory();
// Deletes the installed factory (and its controller) and forgets it.
void OsDeleteKeyboardFactory();
// The controller, made through the factory on first use (installing the
// default factory first when none is installed); null without a factory.
OsKeyboardController* OsKeyboardControllerGet();
// Deletes the controller unless a window replacement holds it, and forgets it.
void OsReleaseKeyboardController();

GuiObject* OsKeyboardWindow();
GuiRect OsKeyboardRect();
GuiRect OsKeyboardAppRect();
int OsKeyboardIsShown();
void OsKeyboardShow();
void OsKeyboardHide();
void OsKeyboardToggle();
// Hide when shown, else Show, through the controller's own Show and Hide (a
// controller whose Toggle does something else, as the host's does, still
// flips).
void OsKeyboardFlip();
// Show or hide; a positive mode then makes the window topmost, a negative one
// takes that away.
void OsKeyboardShowTopmost(int mode);
void OsKeyboardHideTopmost(int mode);

// The application base's names for the same services.
inline GuiRect OsKeyboardRectWrap() {
    return OsKeyboardRect();
}
inline GuiRect OsAppRectForKeyboard() {
    return OsKeyboardAppRect();
}
inline int OsKeyboardShownWrap() {
    return OsKeyboardIsShown();
}
inline void OsKeyboardShowWrap() {
    OsKeyboardShow();
}
inline void OsKeyboardHideWrap() {
    OsKeyboardHide();
}
inline void OsKeyboardToggleWrap() {
    OsKeyboardToggle();
}
inline GuiObject* OsKeyboardWindowWrap() {
    return OsKeyboardWindow();
}
// The controller takes a new keyboard window; the old one leaves the
// presentation manager and is deleted.
void OsKeyboardSetWindowWrap(GuiObject* window);
// The controller forgets its window and, unless a window replacement is in
// progress, is deleted.
void OsKeyboardReleaseWrap();

}  // namespace tl
