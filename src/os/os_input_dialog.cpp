#include "os/os_input_dialog.h"

#include <cstring>

#include "gui/gui_button.h"
#include "gui/gui_edit_line.h"
#include "gui/gui_message_window.h"
#include "gui/gui_os_services.h"
#include "gui/gui_presentation_manager.h"
#include "gui/gui_prompt.h"

namespace tl {

namespace {

constexpr int kOkText = 93;
constexpr int kCancelText = 94;
constexpr unsigned kExecuteSignal = 13;
constexpr unsigned kPressSignal = 8;
// The input dialogs are small: the frame of size code 0 in the middle.
constexpr int kSizeCode = 0;
constexpr int kPlacement = 1;

}  // namespace

OsInputDialog::OsInputDialog(const char* title, const char* prompt, char* result, int maxLength,
                             std::int32_t keyboardMode)
    : OsDialog(kSizeCode, kPlacement, title, 0, GuiBorder::kThin, keyboardMode),
      result_(result),
      maxLength_(maxLength) {
    const GuiRect c = Client();
    GuiPrompt* label = GuiPrompt::GuiPromptAt(c.left + 5, c.top + 14, prompt, 0, 0, nullptr);
    GuiObject::Add(label, false);
    const GuiRect line(int16_t(label->Frame().right + 2), int16_t(c.top + 11), int16_t(c.right - 5),
                       int16_t(c.top + 24));
    edit_ = new GuiEditLine(line, "", kEditId, GuiEditLine::kEditable, maxLength, true);
    Add(new GuiTextButton(GuiRect(int16_t(c.left + 30), int16_t(c.bottom - 15),
                                  int16_t(c.left + 69), int16_t(c.bottom - 3)),
                          GuiOsMessageText(kOkText), GuiButtonId::kOk,
                          GuiMessageWindow::kButtonStyle),
        false);
    Add(new GuiTextButton(GuiRect(int16_t(c.left + 76), int16_t(c.bottom - 15),
                                  int16_t(c.left + 115), int16_t(c.bottom - 3)),
                          GuiOsMessageText(kCancelText), GuiButtonId::kCancel,
                          GuiMessageWindow::kButtonStyle),
        false);
    // Added last, so that it has the focus.
    Add(edit_, false);
}

bool OsInputDialog::LineEmpty() const {
    const char* text = edit_->Text();
    return !text || !*text;
}

std::uint16_t OsInputDialog::Message(GuiMessage& m) {
    if (m.type == GuiSignalType(GuiButtonId::kOk, kPressSignal)) {
        // OK with nothing entered is ignored: the dialog stays open.
        if (LineEmpty()) return 0;
        if (result_ && maxLength_ >= 0) {
            std::strncpy(result_, edit_->Text(), std::size_t(maxLength_));
            result_[maxLength_] = 0;
        }
        return OsDialog::Message(m);
    }
    if (m.type == GuiSignalType(kEditId, kExecuteSignal)) {
        if (!LineEmpty())
            if (GuiPresentationManager* pm = GuiGetPresentationManager()) pm->MoveFocusTo(this);
        return 0;
    }
    return OsDialog::Message(m);
}

}  // namespace tl
