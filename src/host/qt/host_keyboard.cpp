#include "host/qt/host_keyboard.h"

#include "gui/gui_presentation_manager.h"
#include "host/qt/popup_keypad.h"
#include "os/os_screen_halves.h"
#include "os/os_state.h"

namespace tl {

namespace {

constexpr int kKeyboardRows = 97;
constexpr int kKeyboardWidth = 160;

}  // namespace

HostKeyboardController::HostKeyboardController(GuiObject* window) : OsKeyboardController(window) {
    if (GuiPresentationManager* pm = GuiGetPresentationManager(); pm && window)
        pm->Add(window, true);
}

HostKeyboardController::~HostKeyboardController() {
    GuiObject* window = Window();
    if (window && window->Parent())
        if (GuiPresentationManager* pm = GuiGetPresentationManager()) pm->Remove(window, true);
}

void HostKeyboardController::Toggle() {
    HostKeyboardFactory factory;
    CPopupKeypadFrame* keypad = HostGetPopupKeypad(factory.KeyboardRect());
    if (!keypad) return;
    if (keypad->Visible())
        keypad->HideKeypad();
    else
        keypad->ShowKeypad();
}

OsKeyboardController* HostKeyboardFactory::MakeController() {
    // The soft keyboard registers the window maker (OsState); without it the
    // controller has no window.
    const OsKeyboardWindowMaker make = OsGlobals().keyboardWindowMaker;
    return new HostKeyboardController(make ? make(KeyboardRect()) : nullptr);
}

GuiRect HostKeyboardFactory::KeyboardRect() const {
    const GuiPresentationManager* pm = GuiGetPresentationManager();
    const int bottom = pm ? pm->Frame().bottom : 0;
    return GuiRect(0, int16_t(bottom - kKeyboardRows), kKeyboardWidth, int16_t(bottom));
}

GuiRect HostKeyboardFactory::AppRect() const {
    return OsFullAppRect();
}

}  // namespace tl
