// The credits window that no menu opens, and the matcher that follows the
// three access words typed one after the other into the Program Loader.
#pragma once

#include <cstdint>

#include "os/os_dialog.h"

namespace tl {

class GuiTextBox;

class OsCreditsDialog : public OsDialog {
public:
    static constexpr int kBufferBytes = 2000;

    OsCreditsDialog();
    const char* Text() const { return text_; }
    GuiTextBox* TextBox() const { return box_; }

private:
    char text_[kBufferBytes] = {};
    GuiTextBox* box_ = nullptr;
};

// One submitted text against the access-word state (0 nothing matched, 1 the
// first word, 2 the first two): the state moves on when the text is the next
// word (byte for byte), else starts again. True when the third word ends
// the sequence: the caller opens the credits window.
bool OsAccessWordStep(std::uint16_t& state, const char* text);

}  // namespace tl
