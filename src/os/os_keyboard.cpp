#include "os/os_keyboard.h"

#include "gui/gui_presentation_manager.h"
#include "gui/gui_state.h"
#include "os/os_application.h"
#include "os/os_screen_halves.h"
#include "os/os_state.h"

namespace tl {

OsKeyboardController::OsKeyboardController(GuiObject* window) : window_(window) {}

OsKeyboardController::~OsKeyboardController() {
    // Forgotten first: the window's end asks whether it is still ours.
    GuiObject* window = window_;
    window_ = nullptr;
    delete window;
}

bool OsKeyboardController::IsShown() const {
    return window_ && window_->Parent();
}

void OsKeyboardController::Show() {
    if (!window_ || IsShown()) return;
    if (OsApplication* app = OsCurrentApplication()) app->KeyboardWillShow();
    if (GuiPresentationManager* pm = GuiGetPresentationManager()) pm->Add(window_, true);
}

void OsKeyboardController::Hide() {
    if (!IsShown()) return;
    if (OsApplication* app = OsCurrentApplication()) app->KeyboardWillHide();
    window_->Parent()->Remove(window_, true);
}

void OsKeyboardController::Toggle() {
    if (IsShown())
        Hide();
    else
        Show();
}

void OsKeyboardController::SetWindow(GuiObject* window) {
    if (window == window_) return;
    GuiObject* old = window_;
    window_ = window;
    if (old) {
        if (old->Parent()) old->Parent()->Remove(old, true);
        delete old;
    }
}

GuiObject* OsKeyboardController::ForgetWindow() {
    GuiObject* window = window_;
    window_ = nullptr;
    return window;
}

void OsReleaseKeyboardController() {
    OsState& s = OsGlobals();
    if (s.keyboardLocked) return;
    OsKeyboardController* c = s.keyboardController;
    s.keyboardController = nullptr;
    delete c;
}

void OsSetKeyboardFactory(OsKeyboardFactory* factory) {
    OsState& s = OsGlobals();
    if (factory == s.keyboardFactory) return;
    // The old factory's controller goes with it.
    OsKeyboardController* c = s.keyboardController;
    s.keyboardController = nullptr;
    delete c;
    delete s.keyboardFactory;
    s.keyboardFactory = factory;
}

void OsInstallKeyboardFactory() {
    OsKeyboardFactory* (*make)() = OsGlobals().defaultKeyboardFactory;
    if (make) OsSetKeyboardFactory(make());
}

void OsDeleteKeyboardFactory() {
    OsSetKeyboardFactory(nullptr);
}

OsKeyboardController* OsKeyboardControllerGet() {
    OsState& s = OsGlobals();
    if (!s.keyboardController) {
        if (!s.keyboardFactory) OsInstallKeyboardFactory();
        if (s.keyboardFactory) s.keyboardController = s.keyboardFactory->MakeController();
    }
    return s.keyboardController;
}

GuiObject* OsKeyboardWindow() {
    OsKeyboardController* c = OsKeyboardControllerGet();
    return c ? c->Window() : nullptr;
}

GuiRect OsKeyboardRect() {
    OsKeyboardControllerGet();
    const OsKeyboardFactory* f = OsGlobals().keyboardFactory;
    return f ? f->KeyboardRect() : OsLowerHalfRect();
}

GuiRect OsKeyboardAppRect() {
    OsKeyboardControllerGet();
    const OsKeyboardFactory* f = OsGlobals().keyboardFactory;
    return f ? f->AppRect() : OsFullAppRect();
}

int OsKeyboardIsShown() {
    OsKeyboardController* c = OsKeyboardControllerGet();
    return c && c->IsShown() ? 1 : 0;
}

void OsKeyboardShow() {
    if (OsKeyboardController* c = OsKeyboardControllerGet()) c->Show();
}

void OsKeyboardHide() {
    if (OsKeyboardController* c = OsKeyboardControllerGet()) c->Hide();
}

void OsKeyboardToggle() {
    if (OsKeyboardController* c = OsKeyboardControllerGet()) c->Toggle();
}

void OsKeyboardFlip() {
    OsKeyboardController* c = OsKeyboardControllerGet();
    if (!c) return;
    if (c->IsShown())
        c->Hide();
    else
        c->Show();
}

namespace {

void SetTopmost(int mode) {
    GuiObject* w = OsKeyboardWindow();
    if (!w) return;
    if (mode > 0) w->AddStatus(GuiStatus::kTopmost);
    if (mode < 0) w->RemoveStatus(GuiStatus::kTopmost);
}

}  // namespace

void OsKeyboardShowTopmost(int mode) {
    OsKeyboardShow();
    SetTopmost(mode);
}

void OsKeyboardHideTopmost(int mode) {
    OsKeyboardHide();
    SetTopmost(mode);
}

void OsKeyboardSetWindowWrap(GuiObject* window) {
    OsKeyboardController* c = OsKeyboardControllerGet();
    if (!c) return;
    // The old window's end may ask to release the controller meanwhile.
    OsState& s = OsGlobals();
    const uint8_t locked = s.keyboardLocked;
    s.keyboardLocked = 1;
    c->SetWindow(window);
    s.keyboardLocked = locked;
}

void OsKeyboardReleaseWrap() {
    if (OsKeyboardController* c = OsGlobals().keyboardController) c->ForgetWindow();
    OsReleaseKeyboardController();
}

}  // namespace tl
