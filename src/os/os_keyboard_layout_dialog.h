// The keyboard-layout choice of the System application: "QWERTY", "AZERTY" or
// "QWERTZ" for the soft keyboard's letters, stored in "softkey".
#pragma once

#include <cstdint>

#include "os/os_dialog.h"

namespace tl {

class GuiRadioButton;

// The signal a parent sequence of dialogs waits for before it opens the next.
inline constexpr std::uint16_t kOsNextDialogId = 2000;

class OsKeyboardLayoutDialog : public OsDialog {
public:
    // With the sequence flag set, closing the dialog posts the "next" signal.
    explicit OsKeyboardLayoutDialog(std::uint8_t sequence);

    std::uint16_t Message(GuiMessage& message) override;

    // The radio button of a layout (1 QWERTY, 2 AZERTY, 3 QWERTZ); null for
    // another number.
    GuiRadioButton* Button(int layout) const;

private:
    GuiRadioButton* buttons_[3] = {};
    std::uint8_t sequence_;
};

}  // namespace tl
