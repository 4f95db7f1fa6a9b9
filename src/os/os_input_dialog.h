// OsInputDialog: a one-line input dialog with a prompt, an edit line, OK and
// Cancel. Run modally it answers 1002 with the entered text in the caller's
// buffer, or 1003 with the buffer untouched.
#pragma once

#include <cstdint>

#include "os/os_dialog.h"

namespace tl {

class GuiEditLine;

class OsInputDialog : public OsDialog {
public:
    static constexpr std::uint16_t kEditId = 3002;

    // result holds maxLength bytes and a terminating zero; the dialog does not
    // own it.
    OsInputDialog(const char* title, const char* prompt, char* result, int maxLength,
                  std::int32_t keyboardMode);

    std::uint16_t Message(GuiMessage& message) override;
    GuiEditLine* EditLine() const { return edit_; }

private:
    bool LineEmpty() const;

    GuiEditLine* edit_ = nullptr;  // a child
    char* result_;
    int maxLength_;
};

}  // namespace tl
