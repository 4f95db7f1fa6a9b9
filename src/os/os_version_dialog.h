// The hardware version screen of the System and Communication applications.
#pragma once

#include <memory>

#include "os/os_dialog.h"

namespace tl {

class GuiPrompt;

// The name of a hardware type (3 is the virtual handheld); "No Entry" for an
// unknown type.
const char* OsHardwareTypeText(int type);

// "Version", a blank and the text, in a new buffer the caller owns.
std::unique_ptr<char[]> OsVersionText(const char* hardwareText);

class OsVersionDialog : public OsDialog {
public:
    OsVersionDialog();
    // The version line as shown.
    const char* VersionLine() const;

private:
    GuiPrompt* versionLine_ = nullptr;
};

}  // namespace tl
