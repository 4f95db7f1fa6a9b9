// The soft keyboard on the toolkit's loop: the keyboard shown on the 160 x
// 240 screen, and a focused field that records what reaches it (keys,
// pastes with the clipboard's text at that moment, commands and edit
// messages). Taps go through the presentation manager as the pen would.
#pragma once

#include <string>
#include <vector>

#include "base/gui_point.h"
#include "gui/gui_message_queue.h"
#include "gui/gui_tab_panel.h"
#include "kit_fixture.h"
#include "os/dialogs/keyboard/os_kbd_keys.h"
#include "os/os_keyboard.h"

namespace tl {

struct Received {
    uint16_t type = 0;
    uint16_t data = 0;
    uint32_t word0 = 0;
    std::string text;  // the clipboard's text for a paste
    bool operator==(const Received&) const = default;
};

class RecordingField : public GuiObject {
public:
    explicit RecordingField(const GuiRect& frame) : GuiObject(frame, 0, 0) {}
    uint16_t Message(GuiMessage& m) override {
        switch (m.type) {
            case GuiMsg::kKey:
            case GuiMsg::kCut:
            case GuiMsg::kCopy:
                received.push_back({m.type, m.data, m.Word0(), {}});
                return 1;
            case GuiMsg::kPaste: {
                MbString text;
                GuiGetPresentationManager()->GetClipboardText(text);
                received.push_back({m.type, 0, 0, text.Text() ? text.Text() : ""});
                return 1;
            }
            default:
                if (m.type >= GuiSignalType(3000, 0)) {
                    received.push_back({m.type, m.data, 0, {}});
                    return 1;
                }
                return GuiObject::Message(m);
        }
    }
    std::vector<Received> received;
};

class KeyboardFixture : public KitFixture {
protected:
    KeyboardFixture() {
        field = new RecordingField(GuiRect(0, 0, 159, 30));
        pm->Add(field, false);
        pm->SetKeyOwner(field);
    }

    GuiTabPanel* Keyboard() const { return dynamic_cast<GuiTabPanel*>(OsKeyboardWindow()); }
    void ShowOn(int tab) {
        OsKeyboardShow();
        Keyboard()->SelectTab(tab);
        Drain();
    }

    void Pen(uint16_t type, int x, int y) {
        GuiMessage m;
        m.type = type;
        m.SetWord0(GuiPackPoint(int16_t(x), int16_t(y)));
        pm->DispatchMessage(pm, m);
    }
    void Drain() { GuiRunModalLoop(GuiGetMessageQueue()); }
    void Tap(int x, int y) {
        Pen(GuiMsg::kPenDown, x, y);
        Pen(GuiMsg::kPenUp, x, y);
        Drain();
    }
    void TapRect(const GuiRect& r) { Tap((r.left + r.right) / 2, (r.top + r.bottom) / 2); }
    void TapKey(const OsKbdKeyGrid* grid, int index) { TapRect(grid->KeyRect(index)); }
    void TapObject(const GuiObject* o) { TapRect(o->Frame()); }

    // What the field got since the last call.
    std::vector<Received> Take() {
        std::vector<Received> out;
        out.swap(field->received);
        return out;
    }
    static Received KeyOf(uint16_t code, uint16_t modifiers = 0) {
        return {GuiMsg::kKey, code, uint32_t(modifiers) | uint32_t(code) << 16, {}};
    }
    static Received PasteOf(const std::string& text) { return {GuiMsg::kPaste, 0, 0, text}; }

    RecordingField* field = nullptr;
};

}  // namespace tl
