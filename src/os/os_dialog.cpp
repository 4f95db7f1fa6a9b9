#include "os/os_dialog.h"

#include <algorithm>

#include "gui/gui_menu_bar.h"
#include "gui/gui_message_queue.h"
#include "gui/gui_object_watch.h"
#include "gui/gui_presentation_manager.h"
#include "gui/gui_screen.h"
#include "gui/gui_state.h"
#include "os/os_app_view.h"
#include "os/os_application.h"
#include "os/os_keyboard.h"
#include "os/os_screen_halves.h"
#include "os/os_state.h"

namespace tl {

namespace {

// The keyboard key in its two message forms.
constexpr std::uint16_t kKeyboardKey = GuiMsg::kSoftKeyboardCommand;
constexpr std::uint16_t kKeyboardKeyCommand = 872;
constexpr std::uint16_t kSplitMessage = 42;
constexpr std::uint16_t kSwapMessage = 43;

struct Geometry {
    int width;
    int left;  // from the centred area's left
    int height;
    int top;  // for placement 1, from the centred area's top
};
constexpr Geometry kGeometry[] = {
    {149, 5, 65, 65},
    {149, 5, 129, 50},
    {149, 5, 179, 25},
    {159, 0, 225, 0},
};
constexpr int kPlacementTwoMargin = 11;

void InvalidateOnScreen(const GuiRect& rect) {
    if (GuiScreen* screen = GuiGetScreen()) screen->Invalidate(rect);
}

bool IsKeyboardKey(std::uint16_t type) {
    return type == kKeyboardKey || type == kKeyboardKeyCommand;
}

bool IsPen(std::uint16_t type) {
    return type >= GuiMsg::kPenMove && type <= GuiMsg::kPenUp2;
}

int KeyboardTab() {
    OsKeyboardController* c = OsKeyboardControllerGet();
    return c ? c->Tab() : 0;
}

void SelectKeyboardTab(int tab) {
    if (OsKeyboardController* c = OsKeyboardControllerGet()) c->SelectTab(tab);
}

int ModalCount() {
    GuiPresentationManager* pm = GuiGetPresentationManager();
    return pm ? pm->ModalCount() : 0;
}

// The keyboard window goes in front of the presentation manager's children.
void BringKeyboardForward(GuiObject* keyboard) {
    GuiPresentationManager* pm = GuiGetPresentationManager();
    if (pm && keyboard->Parent() == pm) pm->Add(keyboard, false);
}

std::uint32_t gNoState = 0;

}  // namespace

GuiRect OsCentredDialogFrame(int bottom, bool vertically) {
    const int dx = OsLcdWidth() / 2 - 80;
    const int dy = vertically ? OsLcdHeight() / 2 - 120 : 0;
    return GuiRect(std::int16_t(5 + dx), std::int16_t(dy), std::int16_t(154 + dx),
                   std::int16_t(bottom + dy));
}

GuiRect OsClientRect(const GuiRect& client, int left, int top, int right, int bottom) {
    return GuiRect(std::int16_t(client.left + left), std::int16_t(client.top + top),
                   std::int16_t(client.left + right), std::int16_t(client.top + bottom));
}

GuiRect OsDialogFrame(int sizeCode, int placement) {
    int w = 160;
    int h = 240;
    int x = 0;
    int y = 0;
    // The screen is the manager's client area (the LCD), not its frame, which
    // on the desktop is the whole desktop-sized screen.
    if (GuiPresentationManager* pm = GuiGetPresentationManager()) {
        const GuiRect& c = pm->Client();
        w = c.Width();
        h = c.Height();
        x = c.left;
        y = c.top;
    }
    const int ox = x + (w - 160) / 2;
    const int oy = y + (h - 240) / 2;
    const Geometry& g = kGeometry[std::clamp(sizeCode, 0, 3)];
    int top = oy + g.top;
    if (placement == 0) top = oy;
    if (placement == 2) top = oy + h - g.height - kPlacementTwoMargin;
    const int left = ox + g.left;
    return GuiRect(int16_t(left), int16_t(top), int16_t(left + g.width), int16_t(top + g.height));
}

std::int32_t OsDialogNesting() {
    return OsGlobals().dialogNesting;
}

std::uint32_t OsDialogStateWord(std::int32_t level) {
    if (level < 0 || level >= OsDialogState::kLevels) return 0;
    return OsGlobals().dialogKeyboardState[level];
}

// ---- construction ----

OsDialog::OsDialog(int sizeCode, int placement, const char* title, std::uint16_t id,
                   std::uint16_t style, std::int32_t keyboardMode)
    : GuiDecoratedWindow(OsDialogFrame(sizeCode, placement), title, nullptr, style),
      mode_(keyboardMode) {
    id_ = id;
    Count();
}

OsDialog::OsDialog(const char* title, std::uint16_t id, std::uint16_t style,
                   std::int32_t keyboardMode)
    : GuiDecoratedWindow(title, nullptr, style), mode_(keyboardMode) {
    id_ = id;
    Count();
}

OsDialog::OsDialog(const GuiRect& rect, const char* title, const GuiMenuEntry* menu,
                   std::uint16_t style, std::int32_t keyboardMode)
    : GuiDecoratedWindow(rect, title, nullptr, style), mode_(keyboardMode) {
    if (menu) AddDecoration(new GuiMenuBar(menu, GuiType::kMenuBar2), false);
    Count();
}

void OsDialog::Count() {
    shownFlag_ = 0;
    OsState& s = OsGlobals();
    level_ = ++s.dialogNesting;
    if (level_ < OsDialogState::kLevels) s.dialogKeyboardState[level_] = 0;
    AttachKeyboard();
}

OsDialog::~OsDialog() {
    DetachKeyboard(true);
    --OsGlobals().dialogNesting;
}

// ---- the level's state word ----

std::uint32_t& OsDialog::StateWord() const {
    if (level_ < 0 || level_ >= OsDialogState::kLevels) {
        gNoState = 0;
        return gNoState;
    }
    return OsGlobals().dialogKeyboardState[level_];
}

std::uint8_t OsDialog::StateByte(int byte) const {
    return std::uint8_t(StateWord() >> (8 * byte));
}

void OsDialog::SetStateByte(int byte, std::uint8_t value) {
    std::uint32_t& word = StateWord();
    word = (word & ~(0xFFu << (8 * byte))) | (std::uint32_t(value) << (8 * byte));
    if (byte == 0) shownFlag_ = value != 0;
}

// ---- the keyboard ----

void OsDialog::AttachKeyboard() {
    SetStateByte(0, 0);
    SetStateByte(1, 0);
    SetStateByte(2, 0);
    GuiObject* keyboard = OsKeyboardWindow();
    if (!keyboard) return;
    const bool wasShown = OsKeyboardIsShown() != 0;
    SetStateByte(1, wasShown ? 1 : 0);
    SetStateByte(2, keyboard->HasStatus(GuiStatus::kTopmost) ? 1 : 0);
    const int current = KeyboardTab();
    openingTab_ = std::uint8_t(current);
    const bool ownTab = mode_ >= OsKeyboardMode::kFirstTab || mode_ < 0;
    const int target = ownTab ? mode_ - OsKeyboardMode::kFirstTab : current;

    if (mode_ > 0) {
        if (keyboard->IsShown()) BringKeyboardForward(keyboard);
        const int overlap = frame_.bottom - keyboard->Frame().top;
        if (overlap > 0) {
            // Up by the overlap, but never off the top of the screen.
            const int dy = std::min(overlap, std::max(0, int(frame_.top)));
            if (dy > 0) {
                GuiRect r = frame_;
                r.Shift(0, -dy);
                Resize(r);
            }
        }
    }
    if (mode_ == OsKeyboardMode::kLeave) return;

    GuiPresentationManager* pm = GuiGetPresentationManager();
    GuiDrawBracket bracket(pm);
    const bool tabChanged = target != current;
    if (tabChanged) {
        SelectKeyboardTab(target);
        InvalidateOnScreen(keyboard->Frame());
    }
    if (mode_ == OsKeyboardMode::kBeside) {
        keyboard->RemoveStatus(GuiStatus::kTopmost);
        return;
    }
    if (!wasShown) {
        SetStateByte(0, OsDialogState::kShownMark);
        OsKeyboardShow();
        InvalidateOnScreen(keyboard->Frame());
        if (pm) {
            InvalidateOnScreen(pm->Frame());
            pm->Draw();
        }
        return;
    }
    if (tabChanged && pm) pm->Draw();
}

void OsDialog::DetachKeyboard() {
    DetachKeyboard(false);
}

void OsDialog::DetachKeyboard(bool dying) {
    GuiObject* keyboard = OsKeyboardWindow();
    if (!keyboard) return;
    GuiPresentationManager* pm = GuiGetPresentationManager();
    if (StateByte(2)) {
        keyboard->AddStatus(GuiStatus::kTopmost);
        if (keyboard->Parent()) BringKeyboardForward(keyboard);
    } else {
        keyboard->RemoveStatus(GuiStatus::kTopmost);
    }
    SelectKeyboardTab(openingTab_);
    if (level_ >= OsDialogState::kLevels || StateByte(0) == 0) return;

    // The dialog's own deletion waits until the keyboard is back; a dialog
    // already being deleted has none left to wait for.
    GuiMessageQueue* queue = GuiGetMessageQueue();
    bool deletionTaken = false;
    if (queue && !dying) {
        GuiMessage taken;
        while (queue->Take(
            [this](const GuiMessage& m) {
                return m.type == GuiMsg::kDeleteObject && m.source == this;
            },
            taken))
            deletionTaken = true;
    }
    if (OsKeyboardIsShown() && StateByte(1) == 0) {
        GuiDrawBracket bracket(pm);
        OsKeyboardHide();
        if (pm) {
            pm->InvalidateClient();
            pm->Draw();
        }
    }
    SetStateByte(0, 0);
    if (deletionTaken && queue) {
        GuiMessage deletion;
        deletion.type = GuiMsg::kDeleteObject;
        deletion.target = pm;
        deletion.source = this;
        queue->Push(deletion);
    }
}

void OsDialog::KeyboardKey() {
    GuiObject* keyboard = OsKeyboardWindow();
    if (keyboard) keyboard->AddStatus(GuiStatus::kTopmost);
    if (ModalCount() == 0) {
        GuiPresentationManager* pm = GuiGetPresentationManager();
        if (OsKeyboardIsShown() && StateByte(1) == 0 && StateByte(0) != 0) {
            GuiDrawBracket bracket(pm);
            OsKeyboardHide();
            if (pm) {
                pm->InvalidateClient();
                pm->Draw();
            }
        } else if (OsApplication* app = OsCurrentApplication()) {
            GuiDrawBracket bracket(pm);
            GuiMessage key;
            key.type = kKeyboardKey;
            key.target = app;
            app->Message(key);
            Draw();
        }
    }
    SetStateByte(0, 0);
}

// ---- messages ----

std::uint16_t OsDialog::Message(GuiMessage& m) {
    if (IsKeyboardKey(m.type)) {
        KeyboardKey();
        return 0;
    }
    const std::uint16_t answer = GuiDecoratedWindow::Message(m);
    // A button id answered in the modal loop ends the dialog; other non-zero
    // answers (focus queries) do not.
    if (ModalLoopFlag() && answer >= GuiButtonId::kClose && answer <= GuiButtonId::kCopy)
        DetachKeyboard();
    return answer;
}

std::uint16_t OsDialog::ModalDispatch(GuiMessage& m) {
    GuiPresentationManager* pm = GuiGetPresentationManager();
    if (!pm) return GuiDecoratedWindow::ModalDispatch(m);
    if (IsPen(m.type)) {
        if (PointTest(m.Point())) {
            pm->DispatchMessage(pm, m);
        } else if (GuiObject* owner = pm->PointerOwner()) {
            const GuiRect& f = owner->Frame();
            const std::uint32_t centre =
                GuiPackPoint(int16_t((f.left + f.right) / 2), int16_t((f.top + f.bottom) / 2));
            if (PointTest(centre)) {
                GuiMessage leave;
                leave.type = GuiMsg::kPointerLeave;
                leave.target = owner;
                owner->Message(leave);
                GuiSetPointerOwner(nullptr);
            }
        }
        return 0;
    }
    if (m.type == kSplitMessage || m.type == kSwapMessage) return 0;
    if (m.type == GuiMsg::kCloseApplication && OsKeyboardWindow()) OsKeyboardHideTopmost(1);
    if (IsKeyboardKey(m.type) && mode_ == OsKeyboardMode::kBeside) {
        GuiObject* keyboard = OsKeyboardWindow();
        if (keyboard && !keyboard->HasStatus(GuiStatus::kTopmost) && pm->ModalCount() == 0) {
            const bool shown = OsKeyboardIsShown() != 0;
            if (shown) mode_ = OsKeyboardMode::kShow;
            keyboard->AddStatus(GuiStatus::kTopmost);
            if (shown && OsCurrentApplication()) {
                BringKeyboardForward(keyboard);
                GuiMessage state;
                state.type = OsMsg::kKeyboardState;
                state.data = 1;
                state.target = this;
                Message(state);
            }
            return 0;
        }
    }
    // A handler may delete the dialog under its own loop (a restart's close
    // served in a nested loop); its destructor has then let the keyboard go.
    const GuiWatch self(this);
    const std::uint16_t answer = GuiDecoratedWindow::ModalDispatch(m);
    if (answer && self) DetachKeyboard();
    return answer;
}

bool OsDialog::PointTest(std::uint32_t point) const {
    if (frame_.Contains(point)) return true;
    GuiPresentationManager* pm = GuiGetPresentationManager();
    if (pm && pm->ModalCount() > 0) return true;
    GuiObject* keyboard = OsKeyboardWindow();
    if (!pm || !keyboard || !keyboard->IsShown() || !OsKeyboardIsShown()) return false;
    if (!keyboard->Frame().Contains(point)) return false;
    GuiObject* under = GuiPresentationManager::ObjectAt(pm, point);
    return under == keyboard || GuiIsDescendant(keyboard, under);
}

}  // namespace tl
