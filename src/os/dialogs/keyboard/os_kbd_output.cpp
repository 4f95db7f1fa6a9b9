#include "os/dialogs/keyboard/os_kbd_output.h"

#include <cstring>
#include <memory>

#include "gui/gui_message_queue.h"
#include "gui/gui_presentation_manager.h"
#include "gui/gui_state.h"
#include "os/dialogs/kit/gui_shared_methods.h"

namespace tl {

namespace {

GuiObject* KeyOwner() {
    GuiPresentationManager* pm = GuiGetPresentationManager();
    return pm ? pm->KeyOwner() : nullptr;
}

// Posted for the key owner, or handed to the key's parent at once.
void Deliver(const OsKbdOutput& out, GuiMessage& m) {
    m.source = out.key;
    if (out.toKeyOwner) {
        if (!KeyOwner()) return;
        if (GuiMessageQueue* q = GuiGetMessageQueue()) q->Push(m);
        return;
    }
    if (out.key && out.key->Parent()) out.key->Parent()->Message(m);
}

bool IsLeadByte(unsigned char c) {
    return c >= 0xEC && c <= 0xEE;
}

}  // namespace

void OsKbdSendKey(const OsKbdOutput& out, std::uint16_t code) {
    GuiMessage m;
    m.type = GuiMsg::kKey;
    if (code == kOsKbdNegativeSign)
        m.SetKey(GuiPresentationManager::kShiftOn, GuiPresentationManager::kMinusCharacter);
    else
        m.SetKeyCode(code);
    Deliver(out, m);
}

void OsKbdSendCommand(const OsKbdOutput& out, std::uint16_t command) {
    GuiMessage m;
    m.type = GuiSignalType(command, 8);
    m.data = command;
    m.SetWord0(command);
    Deliver(out, m);
}

void OsKbdTypeText(const OsKbdOutput& out, const char* text) {
    if (!text || !*text) return;
    GuiObject* owner = KeyOwner();
    if (!owner) return;
    const auto* bytes = reinterpret_cast<const unsigned char*>(text);
    const std::size_t length = std::strlen(text);
    if (length == 1) {
        OsKbdSendKey(out, bytes[0]);
        return;
    }
    if (length == 2 && IsLeadByte(bytes[0])) {
        OsKbdSendKey(out, std::uint16_t(bytes[0] << 8 | bytes[1]));
        return;
    }
    // A text of several characters is one paste; the user's clipboard is
    // kept aside meanwhile.
    std::unique_ptr<OsClipData> holder = std::make_unique<OsClipKeyText>(text);
    GuiSwapClipboard(holder);
    GuiMessage m;
    m.type = GuiMsg::kPaste;
    m.source = out.key;
    GuiObject* target = out.toKeyOwner ? owner : (out.key ? out.key->Parent() : nullptr);
    if (target) {
        m.target = target;
        target->Message(m);
    }
    GuiSwapClipboard(holder);
}

}  // namespace tl
