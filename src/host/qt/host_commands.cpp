#include "host/qt/host_commands.h"

#include "host/qt/tallimor_document.h"
#include "os/os_keyboard.h"
#include "os/os_state.h"

#include <iterator>

#include "base/host_bridge.h"
#include "gui/gui_message.h"
#include "gui/gui_message_queue.h"
#include "gui/gui_os_services.h"
#include "gui/gui_presentation_manager.h"
#include "gui/gui_state.h"
#include "host/qt/desktop_host.h"
#include "host/qt/host_char_map.h"
#include "host/qt/host_screen.h"
#include "host/qt/math_field_focus.h"
#include "host/qt/tallimor_document.h"

namespace tl {

namespace {

enum class Action : uint8_t { kKey, kType, kSignal, kFocusKey, kWindowType };

struct Entry {
    uint32_t id;
    Action action;
    uint32_t value;  // key code, message type or signal number
};

// The keypad's keys that post a plain key (the rest are handled in code).
constexpr Entry kKeypad[] = {
    {32781, Action::kType, GuiMsg::kSoftKeyboardCommand},
    {32782, Action::kKey, 0},
    {32783, Action::kKey, 606},
    {32784, Action::kKey, 607},
    {32785, Action::kKey, 608},
    {32786, Action::kKey, 609},
    {32790, Action::kKey, 61},
    {32791, Action::kKey, 0xEDB8},
    {32792, Action::kKey, 0xEDB9},
    {32793, Action::kKey, 0xEDBA},
    {32794, Action::kKey, 94},
    {32795, Action::kKey, 47},
    {32796, Action::kKey, 40},
    {32807, Action::kKey, 0xEE10},
    {32808, Action::kKey, 41},
    {32809, Action::kKey, 45},
    {32810, Action::kKey, 44},
    {32811, Action::kKey, 43},
    {32812, Action::kKey, 0xEE32},
    {32813, Action::kKey, 46},
    {32814, Action::kKey, 0xEE03},
    {32815, Action::kKey, 13},
    {33077, Action::kKey, 45},
    {33078, Action::kKey, 45},
};

// The handheld commands of the keyboard shortcuts.
constexpr Entry kShortcuts[] = {
    {32863, Action::kKey, 600},         {57634, Action::kType, GuiMsg::kCopy},
    {57635, Action::kType, GuiMsg::kCut}, {57637, Action::kType, GuiMsg::kPaste},
    {57643, Action::kFocusKey, 0},       {57642, Action::kWindowType, 16616},
    {33064, Action::kWindowType, 16728}, {33065, Action::kKey, 0xEE04},
    {33066, Action::kKey, 0xEE01},       {33067, Action::kKey, 0xED6E},
    {33069, Action::kKey, 604},          {33070, Action::kKey, 605},
    {33079, Action::kKey, 0xEE06},       {33080, Action::kKey, 0xEE05},
    {33085, Action::kKey, 602},          {33086, Action::kKey, 603},
    {33087, Action::kKey, 0xEE02},       {33106, Action::kSignal, 3871},
    {33107, Action::kSignal, 3863},      {33110, Action::kFocusKey, 0xEE13},
    {33111, Action::kFocusKey, 0xEE12},  {33113, Action::kSignal, 3875},
    {33114, Action::kSignal, 3864},      {33115, Action::kSignal, 3898},
    {33116, Action::kSignal, 3878},      {33117, Action::kSignal, 3866},
    {33118, Action::kSignal, 3865},      {33119, Action::kFocusKey, 0xEDFC},
    {33120, Action::kSignal, 3876},      {33121, Action::kSignal, 3873},
};

const Entry* Find(const Entry* first, const Entry* last, uint32_t id) {
    for (const Entry* e = first; e != last; ++e)
        if (e->id == id) return e;
    return nullptr;
}

void Post(GuiMessage m) {
    if (!HostIsHandheldActive()) return;
    if (GuiMessageQueue* queue = GuiGetMessageQueue()) queue->Push(m);
}

GuiMessage Key(uint32_t code, bool shift) {
    GuiMessage m;
    m.type = GuiMsg::kKey;
    m.data = uint16_t(code);
    m.SetWord0(shift ? kHostShiftBits : 0);
    return m;
}

GuiMessage Type(uint16_t type, bool shift) {
    GuiMessage m;
    m.type = type;
    m.SetWord0(shift ? kHostShiftBits : 0);
    return m;
}

GuiObject* FocusObject() {
    auto* pm = dynamic_cast<GuiPresentationManager*>(GuiGetPresentation());
    return pm ? pm->GetFocusObject() : nullptr;
}


void RestartInto(int application) {
    if (HostPostRestartMessage()) GuiOsSetCurrentAppNumber(application);
}

void Carry(const Entry& e, bool shift) {
    switch (e.action) {
        case Action::kKey: Post(Key(e.value, shift)); break;
        case Action::kType: Post(Type(uint16_t(e.value), shift)); break;
        case Action::kFocusKey: {
            // Undo is message 3846 to the focus; the rest are keys to it.
            GuiMessage m = e.value ? Key(e.value, shift) : Type(3846, shift);
            m.target = FocusObject();
            Post(m);
            break;
        }
        case Action::kWindowType: {
            GuiMessage m = Type(uint16_t(e.value), shift);
            m.target = HostActiveHandheldWindow();
            Post(m);
            break;
        }
        case Action::kSignal: {
            GuiMessage m = Type(uint16_t(e.value * 16 + 136), shift);
            m.data = uint16_t(e.value);
            m.target = FocusObject();
            Post(m);
            break;
        }
    }
}

bool KeypadCommand(uint32_t id, bool shift) {
    if (id >= HostCmd::kDigit0 && id <= HostCmd::kDigit0 + 9) {
        Post(Key(id - 32749, shift));
        return true;
    }
    switch (id) {
        case HostCmd::kOnOff:
            HostQuitHandheld();
            Post(Key(0, shift));
            return true;
        case HostCmd::kBackspace:
            HostSetKeyState(kHostKeyPause, 0);
            Post(Key(8, shift));
            return true;
        case HostCmd::kClear:
            HostSetKeyState(kHostKeyBreak, 0);
            Post(Type(GuiMsg::kKeypadCommand, shift));
            return true;
        default: break;
    }
    if (const Entry* e = Find(std::begin(kKeypad), std::end(kKeypad), id)) {
        Carry(*e, shift);
        return true;
    }
    return false;
}

bool IconCommand(uint32_t id, bool shift) {
    switch (id) {
        case HostCmd::kSettings: Post(Type(41, shift)); return true;
        case HostCmd::kMenu: RestartInto(0); return true;
        case HostCmd::kMain: RestartInto(1); return true;
        case HostCmd::kResize: Post(Type(42, shift)); return true;
        case HostCmd::kSwap: Post(Type(43, shift)); return true;
        case HostCmd::kCapture:
            HostCaptureScreen();
            return true;
        case HostCmd::kEscape: {
            GuiMessage m = Key(27, false);
            m.SetWord0(149u << 16);
            Post(m);
            return true;
        }
        default: return false;
    }
}

}  // namespace

bool HostCommand(uint32_t id, bool shift, int notifyCode) {
    if (CQTallimorDocument* document = HostGetDocument(); document && document->OnCommand(id))
        return true;
    if (id == kHostCmdMathFieldFocus) {
        if (HostIsHandheldActive()) HostMathFieldFocus();
        return true;
    }
    const bool keypad = (id >= HostCmd::kFirstKeypad && id <= HostCmd::kLastKeypad) ||
                        id == HostCmd::kMinus || id == HostCmd::kAltMinus;
    if (keypad && notifyCode == 5) {
        Post(Key(0, shift));
        return true;
    }
    if (keypad) return KeypadCommand(id, shift);
    if (IconCommand(id, shift)) return true;
    if (const Entry* e = Find(std::begin(kShortcuts), std::end(kShortcuts), id)) {
        Carry(*e, shift);
        return true;
    }
    return false;
}

void HostPostTypedChar(uint16_t code, bool shift) {
    if (!HostIsHandheldActive()) return;
    Post(Key(HostGetCharMap().ToHandheld(code), shift));
}

int HostPostRestartMessage() {
    if (HostGetRunMode() == 1 || HostBridgeGlobals().restartPosted) return 0;
    HostBridgeGlobals().restartPosted = 1;
    GuiMessage m;
    m.type = GuiMsg::kCloseApplication;
    if (GuiMessageQueue* queue = GuiGetMessageQueue()) queue->Push(m);
    return 1;
}

void HostClearRestartPosted() {
    HostBridgeGlobals().restartPosted = 0;
}

GuiObject* HostActiveHandheldWindow() {
    GuiObject* root = GuiGetPresentation();
    // The controller is looked at, not made: without one there is no keyboard.
    const OsKeyboardController* controller = OsGlobals().keyboardController;
    const GuiObject* keyboard = controller ? controller->Window() : nullptr;
    for (GuiObject* c = root ? root->FirstChild() : nullptr; c; c = c->NextSibling())
        if (c != keyboard) return c;
    return nullptr;
}

}  // namespace tl
