#include "host/qt/host_commands.h"

#include <iterator>

#include "base/host_bridge.h"
#include "gui/gui_edit_keys.h"
#include "gui/gui_menu_table.h"
#include "gui/gui_message.h"
#include "gui/gui_message_queue.h"
#include "gui/gui_os_services.h"
#include "gui/gui_presentation_manager.h"
#include "gui/gui_state.h"
#include "host/qt/desktop_host.h"
#include "host/qt/host_char_map.h"
#include "host/qt/host_handheld_codes.h"
#include "host/qt/host_screen.h"
#include "host/qt/math_field_focus.h"
#include "host/qt/tallimor_document.h"
#include "numbers/bcd_chars.h"
#include "os/dialogs/keyboard/os_kbd_output.h"
#include "os/os_app_view.h"
#include "os/os_keyboard.h"
#include "os/os_state.h"

namespace tl {

namespace {

enum class Action : uint8_t { kKey, kType, kSignal, kFocusKey, kWindowType };

struct Entry {
    uint32_t id;
    Action action;
    uint32_t value;  // key code, message type or signal number
};

namespace EditKey = GuiEditKeys::Key;
namespace Char = HostHandheld::Char;
namespace Template = HostHandheld::Template;

// A command reaches the handheld as signal 8 of its id.
constexpr uint16_t CommandSignal(uint32_t command) {
    return GuiSignalType(uint16_t(command), 8);
}
constexpr uint16_t kSelectAllSignal = CommandSignal(GuiEditCommand::kSelectAll);
constexpr uint16_t kStyleToggleSignal = CommandSignal(HostHandheld::kStyleToggleCommand);

// The keypad's keys that post a plain key (the rest are handled in code).
constexpr Entry kKeypad[] = {
    {HostCmd::kKeyboard, Action::kType, GuiMsg::kSoftKeyboardCommand},
    {HostCmd::kNoKey, Action::kKey, 0},
    {HostCmd::kUp, Action::kKey, EditKey::kUp},
    {HostCmd::kDown, Action::kKey, EditKey::kDown},
    {HostCmd::kLeft, Action::kKey, EditKey::kLeft},
    {HostCmd::kRight, Action::kKey, EditKey::kRight},
    {HostCmd::kEquals, Action::kKey, '='},
    {HostCmd::kVariableX, Action::kKey, Char::kVariableX},
    {HostCmd::kVariableY, Action::kKey, Char::kVariableY},
    {HostCmd::kVariableZ, Action::kKey, Char::kVariableZ},
    {HostCmd::kPower, Action::kKey, '^'},
    {HostCmd::kDivide, Action::kKey, '/'},
    {HostCmd::kOpenParen, Action::kKey, '('},
    {HostCmd::kTimes, Action::kKey, Char::kTimes},
    {HostCmd::kCloseParen, Action::kKey, ')'},
    {HostCmd::kSubtract, Action::kKey, '-'},
    {HostCmd::kComma, Action::kKey, ','},
    {HostCmd::kAdd, Action::kKey, '+'},
    {HostCmd::kNegative, Action::kKey, kOsKbdNegativeSign},
    {HostCmd::kPoint, Action::kKey, '.'},
    {HostCmd::kExponent, Action::kKey, kBcdChExponentMarker},
    {HostCmd::kExe, Action::kKey, EditKey::kEnter},
    {HostCmd::kMinus, Action::kKey, '-'},
    {HostCmd::kAltMinus, Action::kKey, '-'},
};

// The handheld commands of the keyboard shortcuts.
constexpr Entry kShortcuts[] = {
    {HostCmd::kDelete, Action::kKey, EditKey::kDelete},
    {HostCmd::kCopy, Action::kType, GuiMsg::kCopy},
    {HostCmd::kCut, Action::kType, GuiMsg::kCut},
    {HostCmd::kPaste, Action::kType, GuiMsg::kPaste},
    {HostCmd::kUndo, Action::kFocusKey, 0},
    {HostCmd::kSelectAll, Action::kWindowType, kSelectAllSignal},
    {HostCmd::kStyleToggle, Action::kWindowType, kStyleToggleSignal},
    {HostCmd::kPi, Action::kKey, Char::kPi},
    {HostCmd::kImaginaryUnit, Action::kKey, kBcdChImaginaryUnit},
    {HostCmd::kTheta, Action::kKey, Char::kTheta},
    {HostCmd::kPageUp, Action::kKey, EditKey::kPageUp},
    {HostCmd::kPageDown, Action::kKey, EditKey::kPageDown},
    {HostCmd::kDegree, Action::kKey, Char::kDegree},
    {HostCmd::kInfinity, Action::kKey, kBcdChInfinitySign},
    {HostCmd::kHome, Action::kKey, EditKey::kHome},
    {HostCmd::kEnd, Action::kKey, EditKey::kEnd},
    {HostCmd::kConstantE, Action::kKey, kBcdChPolarE},
    {HostCmd::kPowerTemplate, Action::kSignal, Template::kPower},
    {HostCmd::kFractionTemplate, Action::kSignal, Template::kFraction},
    {HostCmd::kGreaterOrEqual, Action::kFocusKey, Char::kGreaterOrEqual},
    {HostCmd::kLessOrEqual, Action::kFocusKey, Char::kLessOrEqual},
    {HostCmd::kSquareRootTemplate, Action::kSignal, Template::kSquareRoot},
    {HostCmd::kDerivativeTemplate, Action::kSignal, Template::kDerivative},
    {HostCmd::kNthDerivativeTemplate, Action::kSignal, Template::kNthDerivative},
    {HostCmd::kLogBaseTemplate, Action::kSignal, Template::kLogBase},
    {HostCmd::kLimitTemplate, Action::kSignal, Template::kLimit},
    {HostCmd::kIntegralTemplate, Action::kSignal, Template::kIntegral},
    {HostCmd::kInverse, Action::kFocusKey, Char::kInverse},
    {HostCmd::kSumTemplate, Action::kSignal, Template::kSum},
    {HostCmd::kRootTemplate, Action::kSignal, Template::kRoot},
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
            // Undo runs the focus's input handler; the rest are keys to it.
            GuiMessage m = e.value ? Key(e.value, shift) : Type(OsMsg::kActivateInputHandler, shift);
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
            GuiMessage m = Type(CommandSignal(e.value), shift);
            m.data = uint16_t(e.value);
            m.target = FocusObject();
            Post(m);
            break;
        }
    }
}

bool KeypadCommand(uint32_t id, bool shift) {
    if (id >= HostCmd::kDigit0 && id <= HostCmd::kDigit0 + 9) {
        Post(Key('0' + (id - HostCmd::kDigit0), shift));
        return true;
    }
    switch (id) {
        case HostCmd::kOnOff:
            HostQuitHandheld();
            Post(Key(0, shift));
            return true;
        case HostCmd::kBackspace:
            HostSetKeyState(kHostKeyPause, 0);
            Post(Key(EditKey::kBackspace, shift));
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
        case HostCmd::kSettings: Post(Type(GuiMsg::kSettingsMenu, shift)); return true;
        case HostCmd::kMenu: RestartInto(0); return true;
        case HostCmd::kMain: RestartInto(1); return true;
        case HostCmd::kResize: Post(Type(GuiMsg::kToggleSplit, shift)); return true;
        case HostCmd::kSwap: Post(Type(GuiMsg::kSwapWindows, shift)); return true;
        case HostCmd::kCapture:
            HostCaptureScreen();
            return true;
        case HostCmd::kEscape: {
            GuiMessage m = Key(EditKey::kEscape, false);
            m.SetWord0(HostHandheld::kEscapeIconMark << 16);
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
