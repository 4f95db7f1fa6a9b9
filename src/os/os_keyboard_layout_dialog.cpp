#include "os/os_keyboard_layout_dialog.h"

#include "gui/gui_button.h"
#include "gui/gui_message_queue.h"
#include "gui/gui_state.h"
#include "gui/gui_text_box.h"
#include "gui/gui_toggle_button.h"
#include "os/os_dialog.h"
#include "os/os_messages.h"
#include "os/os_screen_halves.h"
#include "os/os_settings.h"

namespace tl {

namespace {

namespace Text {
constexpr int kTitle = 984;
constexpr int kExplanation = 977;
constexpr int kSet = 100;
constexpr int kCancel = 94;
}  // namespace Text

constexpr int kQwerty = 1;
constexpr int kAzerty = 2;
constexpr int kQwertz = 3;

}  // namespace

OsKeyboardLayoutDialog::OsKeyboardLayoutDialog(std::uint8_t sequence)
    : OsDialog(OsCentredDialogFrame(129, true), OsMessageText(Text::kTitle), nullptr,
               GuiBorder::kThin, OsKeyboardMode::kLeave),
      sequence_(sequence) {
    const GuiRect c = Client();
    const int width = c.right - c.left;
    const int height = c.bottom - c.top;
    auto* text = new GuiTextBox(OsClientRect(c, 2, 10, width - 2, 35), 0, 0,
                                OsMessageText(Text::kExplanation), GuiTextBox::kNoLimit);
    text->RemoveStatus(GuiStatus::kCanFocus);
    Add(text, false);

    // The radio buttons of one parent form one group.
    const GuiRect groupRect = OsClientRect(c, 15, 40, width - 15, height - 20);
    auto* group = new GuiObject(groupRect, 0, 0);
    Add(group, false);
    const struct {
        const char* text;
        int layout;
    } choices[] = {{"QWERTZ", kQwertz}, {"AZERTY", kAzerty}, {"QWERTY", kQwerty}};
    for (const auto& choice : choices) {
        // QWERTY on the first line, QWERTZ on the last.
        const int line = 3 - choice.layout;
        auto* button = GuiRadioButton::GuiRadioButtonAt(
            groupRect.left + 2, groupRect.top + 2 + line * 14, choice.text,
            std::uint16_t(choice.layout), GuiButtonStyle::kEnabled);
        group->Add(button, false);
        buttons_[choice.layout - 1] = button;
    }
    const std::int32_t current = OsGetKeyboardLayout();
    const int checked = current == kAzerty || current == kQwertz ? current : kQwerty;
    buttons_[checked - 1]->Select(true);

    Add(new GuiTextButton(OsClientRect(c, 30, height - 15, 69, height - 3),
                          OsMessageText(Text::kSet), GuiButtonId::kOk, GuiButtonStyle::kEnabled),
        false);
    Add(new GuiTextButton(OsClientRect(c, 76, height - 15, 115, height - 3),
                          OsMessageText(Text::kCancel), GuiButtonId::kCancel,
                          GuiButtonStyle::kEnabled),
        false);
}

GuiRadioButton* OsKeyboardLayoutDialog::Button(int layout) const {
    return layout >= kQwerty && layout <= kQwertz ? buttons_[layout - 1] : nullptr;
}

std::uint16_t OsKeyboardLayoutDialog::Message(GuiMessage& m) {
    const bool set = m.type == GuiSignalType(GuiButtonId::kOk, 8);
    const bool cancel = m.type == GuiSignalType(GuiButtonId::kCancel, 8);
    if (set) {
        OsSetKeyboardLayout(buttons_[kQwertz - 1]->IsSelected()   ? kQwertz
                            : buttons_[kAzerty - 1]->IsSelected() ? kAzerty
                                                                  : kQwerty);
    }
    const std::uint16_t answer = OsDialog::Message(m);
    if ((set || cancel) && sequence_) {
        // Untargeted, so that it reaches the sequence waiting in its loop
        // after this dialog is gone.
        if (GuiMessageQueue* q = GuiGetMessageQueue()) {
            GuiMessage next;
            next.type = GuiSignalType(kOsNextDialogId, 8);
            next.data = kOsNextDialogId;
            q->Push(next);
        }
    }
    return answer;
}

}  // namespace tl
