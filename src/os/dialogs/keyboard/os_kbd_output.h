// Where a soft-keyboard key's output goes: to the toolkit's key owner (the
// application's focused field; posted, as keys are) or straight to the key's
// parent. A key never takes the focus itself.
#pragma once

#include <cstdint>

namespace tl {

class GuiObject;

struct OsKbdOutput {
    GuiObject* key = nullptr;  // the source of what is sent
    bool toKeyOwner = true;
};

// The negative sign: sent as "-" with the modifier flags 3.
inline constexpr std::uint16_t kOsKbdNegativeSign = 0xEE32;

// One character as a key message; several as one paste through a clipboard
// that holds the text, the user's clipboard put back afterwards. Nothing
// without a key owner or for an empty text.
void OsKbdTypeText(const OsKbdOutput& out, const char* text);
// Key message 31 with the code.
void OsKbdSendKey(const OsKbdOutput& out, std::uint16_t code);
// The signal of the command (a template command of the math editor, say).
void OsKbdSendCommand(const OsKbdOutput& out, std::uint16_t command);

}  // namespace tl
