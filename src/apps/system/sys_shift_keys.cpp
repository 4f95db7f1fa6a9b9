#include "apps/system/sys_shift_keys.h"

#include <cstring>

#include "apps/system/sys_state.h"
#include "base/mb_char.h"
#include "base/mcs_list.h"
#include "base/os_var_services.h"
#include "gui/gui_menu_table.h"
#include "gui/gui_message.h"
#include "gui/gui_object.h"
#include "os/os_app_view.h"

namespace tl {

namespace {

constexpr char kListName[] = "shiftK";

const char* Folder() {
    return kOsWellKnownNames[kOsNameSystem];
}

// The element's bytes up to its NUL, when it reads as a string.
bool ReadElement(int n, std::string& out) {
    out.clear();
    std::uint8_t buffer[kShiftKeyElementBytes] = {};
    int kind = 0;
    if (OsReadListElement(Folder(), kListName, kShiftKeyElementBytes, n, &kind, buffer) != 0)
        return false;
    if (kind != kShiftKeyStringKind) return false;
    out.assign(reinterpret_cast<const char*>(buffer), strnlen(reinterpret_cast<const char*>(buffer),
                                                              kShiftKeyElementBytes));
    return true;
}

int WriteElement(int n, const std::string& text) {
    std::uint8_t buffer[kShiftKeyElementBytes] = {};
    std::memcpy(buffer, text.data(), std::min(text.size(), std::size_t(kShiftKeyElementBytes - 1)));
    return OsSetListElement(Folder(), kListName, kShiftKeyElementBytes, n, kShiftKeyStringKind, buffer);
}

}  // namespace

const ShiftKeyEntry kShiftKeyTable[kShiftKeyCount] = {
    {0x003D, "="},    {0xEDB8, "x"},      {0xEDB9, "y"},       {0xEDBA, "z"},
    {0x005E, "^"},    {0x002F, "\xEE\x15"}, {0x0028, "("},     {0x0029, ")"},
    {0x002C, ","},    {0x0031, "1"},      {0x0032, "2"},       {0x0033, "3"},
    {0x0034, "4"},    {0x0035, "5"},      {0x0036, "6"},       {0x0037, "7"},
    {0x0038, "8"},    {0x0039, "9"},      {0x0030, "0"},       {0x002E, "."},
    {0xEE03, "EXP"},  {0xEE10, "\xEE\x10"}, {0x002D, "-"},     {0x002B, "+"},
    {0x000D, "EXE"},
};

const ShiftKeyCommand kShiftKeyCommands[kShiftKeyCommandCount] = {
    {{1, ' ', 'X', 0}, "Cut", GuiEditCommand::kCut},
    {{1, ' ', 'V', 0}, "Paste", GuiEditCommand::kPaste},
    {{1, ' ', 'C', 0}, "Copy", GuiEditCommand::kCopy},
    {{1, ' ', 'Z', 0}, "Undo", OsMsg::kActivateInputHandler},
};

const ShiftKeyCommand* ShiftKeyFindCommand(const std::string& text) {
    for (const ShiftKeyCommand& c : kShiftKeyCommands)
        if (text == c.stored) return &c;
    return nullptr;
}

std::string ShiftKeyCut(const std::string& text, std::size_t max) {
    std::size_t end = 0;
    while (end < text.size() && text[end] != '\0') {
        const std::size_t width =
            GuiIsLeadByte(std::uint8_t(text[end])) && end + 1 < text.size() ? 2 : 1;
        if (end + width > max) break;
        end += width;
    }
    return text.substr(0, end);
}

std::string ShiftKeyGetText(int n) {
    std::string text;
    if (n < 0 || n >= kShiftKeyCount || !ReadElement(n, text)) return {};
    return text;
}

int ShiftKeySetText(int n, const std::string& text) {
    if (n < 0 || n >= kShiftKeyCount) return 0;
    return WriteElement(n, ShiftKeyCut(text.substr(0, std::min(text.size(), std::size_t(16)))));
}

int ShiftKeyMinusIsShift() {
    std::string text;
    return ReadElement(kShiftKeyMinusElement, text) && !text.empty() && text[0] == 1 ? 1 : 0;
}

int ShiftKeySetMinusIsShift(int on) {
    return WriteElement(kShiftKeyMinusElement, on ? std::string(1, '\x01') : std::string());
}

void ShiftKeyCache::Load() {
    for (std::string& t : texts_) t.clear();
    int count = 0;
    if (OsGetListCount(Folder(), kListName, nullptr, nullptr, nullptr, &count) != 0) {
        char folder[9] = {};
        char name[9] = {};
        std::strncpy(folder, Folder(), 8);
        std::strncpy(name, kListName, 8);
        OsCreateList(folder, name, kShiftKeyElementBytes, kShiftKeyElements, kShiftKeyStringKind);
    }
    for (int n = 0; n < kShiftKeyCount; ++n) {
        std::string text;
        if (ReadElement(n, text) && !text.empty()) texts_[std::size_t(n)] = text;
    }
}

int ShiftKeyCache::Apply(const GuiMessage& key, GuiObject* target) const {
    if (!target) return 0;
    int index = -1;
    for (int n = 0; n < kShiftKeyCount; ++n)
        if (kShiftKeyTable[n].code == key.data) index = n;
    if (index < 0) return 0;
    const std::string text = texts_[std::size_t(index)];
    if (text.empty()) return 0;
    GuiMessage copy = key;
    copy.link = nullptr;
    if (text[0] == 1) {
        const ShiftKeyCommand* command = ShiftKeyFindCommand(text);
        if (!command) return 0;
        copy.type = GuiSignalType(command->command, 8);
        copy.data = command->command;
        target->Message(copy);
        return 1;
    }
    for (std::size_t i = 0; i < text.size();) {
        std::uint16_t code = std::uint8_t(text[i]);
        if (GuiIsLeadByte(std::uint8_t(text[i])) && i + 1 < text.size()) {
            code = std::uint16_t(code << 8 | std::uint8_t(text[i + 1]));
            i += 2;
        } else {
            ++i;
        }
        GuiMessage typed = copy;
        typed.SetKeyCode(code);
        target->Message(typed);
    }
    return 1;
}

ShiftKeyCache& ShiftKeyGlobalCache() {
    return SysGlobals().shiftKeys;
}

void ShiftKeyCacheLoad() {
    ShiftKeyGlobalCache().Load();
}

int ShiftKeyCacheApply(GuiMessage& key, GuiObject* target) {
    return ShiftKeyGlobalCache().Apply(key, target);
}

}  // namespace tl
