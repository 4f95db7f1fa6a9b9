// Presentation's process-wide state: the boxes it asks and shows, replaceable
// so that tests can answer them, and the name check of its file slots, which
// the program library fills at start-up.
#pragma once

#include <cstdint>
#include <functional>

namespace tl {

struct PresState {
    // The OS error box of a code; unset: OsErrorBox.
    std::function<std::uint16_t(int code)> errorBox;
    // An OK / Cancel question; unset: OsConfirmBox.
    std::function<std::uint16_t(const char* title, const char* text)> confirm;
    // A message with OK; unset: OsMessageBox.
    std::function<std::uint16_t(const char* text)> message;
    // Whether a slot's text parses as a folder reference; unset: every
    // nonempty name does.
    std::function<bool(const char* name)> folderNameParses;
};

PresState& PresGlobals();
// No box answers, no name check.
void PresResetState();
// Fills the desktop's screen capture command with the capture into the
// current file, and registers the application and its window.
void PresRegisterServices();

// The box of the code through the hook, or the OS error box.
std::uint16_t PresErrorBox(int code);
std::uint16_t PresConfirm(const char* title, const char* text);
std::uint16_t PresMessage(const char* text);
bool PresFolderNameParses(const char* name);

}  // namespace tl
