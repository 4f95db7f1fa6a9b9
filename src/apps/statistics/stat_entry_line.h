// StatEntryLine: the list editor's one-line edit field. The keys that end an
// entry (EXE, up, down) go to its owner first.
#pragma once

#include <cstdint>

#include "gui/gui_edit_line.h"

namespace tl {

class StatEntryLine : public GuiEditLine {
public:
    static constexpr std::uint16_t kStyle = 0x206 | kEditable;
    // True when the owner took the key.
    using KeyHook = bool (*)(GuiObject* owner, std::uint16_t code);

    StatEntryLine(const GuiRect& frame, std::uint16_t id, std::uint16_t style)
        : GuiEditLine(frame, "", id, style, kNoMaximum, true) {}

    void SetKeyHook(GuiObject* owner, KeyHook hook) {
        owner_ = owner;
        hook_ = hook;
    }
    int KeyPressed(std::uint16_t code) override {
        if (hook_ && hook_(owner_, code)) return 1;
        return GuiEditLine::KeyPressed(code);
    }

private:
    GuiObject* owner_ = nullptr;
    KeyHook hook_ = nullptr;
};

}  // namespace tl
