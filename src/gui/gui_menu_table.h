// The constant tables menus are built from. Both kinds are read up to an entry
// whose command and flags are both 0 and list their entries in reverse display
// order: the last entry before the terminator is the top of a pop-up or the
// left end of a bar.
#pragma once

#include <cstdint>

#include "gui/gui_text_ids.h"

namespace tl {

namespace GuiType {
constexpr uint8_t kMenu = 3;
constexpr uint8_t kMenuBar = 9;
constexpr uint8_t kMenuItem = 10;
constexpr uint8_t kCompactMenuBar = 32;
constexpr uint8_t kDeferredMenuItem = 33;
}  // namespace GuiType

// Entry flags; they become the entry's style word.
namespace GuiMenuFlag {
constexpr uint16_t kSeparator = 0x0100;
constexpr uint16_t kCheck = 0x0200;
constexpr uint16_t kChecked = 0x0400;
constexpr uint16_t kSelect = 0x0800;
constexpr uint16_t kSelected = 0x1000;
constexpr uint16_t kOwnText = 0x2000;
constexpr uint16_t kEnabled = 0x8000;
}  // namespace GuiMenuFlag

// Commands with a meaning of their own in a bar: an entry whose pop-up is
// built only while it is open, and the icon entry at the bar's right end
// (never reached by the cursor keys).
inline constexpr uint16_t kGuiMenuDeferredCommand = 1;
inline constexpr uint16_t kGuiMenuIconCommand = 55;

struct GuiMenuEntry {
    const char* text;  // used when the message id is -1 or has no text
    int32_t messageId;
    uint16_t command;  // the entry's id; 0 for an entry that only opens a submenu
    uint16_t flags;
    const GuiMenuEntry* submenu;

    bool IsTerminator() const { return command == 0 && flags == 0; }
};

// An enabled entry of the message's text, a separator line, and the
// entry that ends a menu.
constexpr GuiMenuEntry GuiMenuMessageEntry(int32_t messageId, uint16_t command) {
    return GuiMenuEntry{nullptr, messageId, command, GuiMenuFlag::kEnabled, nullptr};
}
inline constexpr GuiMenuEntry kGuiMenuSeparator{nullptr, -1, 0, GuiMenuFlag::kSeparator, nullptr};
inline constexpr GuiMenuEntry kGuiMenuEnd{nullptr, -1, 0, 0, nullptr};

// The edit commands most windows share, and their menu entries.
namespace GuiEditCommand {
constexpr uint16_t kCut = 1026;
constexpr uint16_t kCopy = 1027;
constexpr uint16_t kPaste = 1028;
constexpr uint16_t kDelete = 1029;
constexpr uint16_t kSelectAll = 1030;
}  // namespace GuiEditCommand

inline constexpr GuiMenuEntry kGuiMenuCut{"Cut", GuiText::kCut, GuiEditCommand::kCut, GuiMenuFlag::kEnabled, nullptr};
inline constexpr GuiMenuEntry kGuiMenuCopy{"Copy", GuiText::kCopy, GuiEditCommand::kCopy, GuiMenuFlag::kEnabled, nullptr};
inline constexpr GuiMenuEntry kGuiMenuPaste{"Paste", GuiText::kPaste, GuiEditCommand::kPaste, GuiMenuFlag::kEnabled, nullptr};
inline constexpr GuiMenuEntry kGuiMenuDelete{"Delete", GuiText::kDelete, GuiEditCommand::kDelete, GuiMenuFlag::kEnabled,
                                             nullptr};
inline constexpr GuiMenuEntry kGuiMenuSelectAll{"Select All", GuiText::kSelectAll, GuiEditCommand::kSelectAll,
                                                GuiMenuFlag::kEnabled, nullptr};

// The older form: the text is always the given string.
struct GuiMenuTextEntry {
    const char* text;
    uint16_t command;
    uint16_t flags;
    const GuiMenuTextEntry* submenu;

    bool IsTerminator() const { return command == 0 && flags == 0; }
};

// The entry's text: the message of its id when the OS has one, else its text.
const char* GuiMenuEntryText(const GuiMenuEntry& entry);

}  // namespace tl
