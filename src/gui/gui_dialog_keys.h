// GuiDialogKeys: lets EXE press a dialog's default button and ESC its cancel
// button. The buttons are chosen by their ids; a latch keeps a held or
// repeated key from pressing twice until the dialog is the key owner again.
#pragma once

#include <cstdint>
#include <memory>

#include "gui/gui_edit_keys.h"
#include "gui/gui_object_watch.h"

namespace tl {

class GuiObject;
struct GuiMessage;

// How strongly a button id claims EXE (positive) or ESC (negative); 0 for
// every id that claims neither.
int GuiDialogButtonPriority(uint16_t id);

class GuiDialogKeys {
public:
    static constexpr uint16_t kExeCode = GuiEditKeys::Key::kEnter;
    static constexpr uint16_t kEscCode = GuiEditKeys::Key::kEscape;
    static constexpr uint8_t kExeLatch = 0x0F;
    static constexpr uint8_t kEscLatch = 0xF0;
    // Between the simulated pen down and pen up of a press.
    static constexpr uint32_t kPressMs = 100;

    // Fills in the buttons still missing from the subtree of root (root
    // included, depth first, children front to back).
    void FindButtons(GuiObject* root);
    // EXE or ESC: presses the button and answers 1; anything else, a latched
    // key, or a missing or hidden button answers 0.
    int HandleKey(GuiMessage& message);
    // Re-arms both keys.
    void ClearState() { state_ = 0; }

    uint8_t State() const { return state_; }
    GuiObject* DefaultButton() const { return default_ ? default_->Get() : nullptr; }
    GuiObject* CancelButton() const { return cancel_ ? cancel_->Get() : nullptr; }

private:
    uint8_t state_ = 0;
    // Watched: a button deleted while the dialog runs is simply gone.
    std::unique_ptr<GuiWatch> default_;
    std::unique_ptr<GuiWatch> cancel_;
};

}  // namespace tl
