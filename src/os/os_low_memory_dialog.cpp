#include "os/os_low_memory_dialog.h"

#include "gui/gui_button.h"
#include "gui/gui_text_box.h"
#include "os/os_messages.h"
#include "os/os_screen_halves.h"

namespace tl {

namespace {

constexpr GuiRect kFrame(5, 65, 154, 130);
constexpr int kButtonWidth = 39;

}  // namespace

OsLowMemoryDialog::OsLowMemoryDialog()
    : GuiDecoratedWindow(kFrame, OsMessageText(kTitleMessage), nullptr,
                         uint16_t{GuiBorder::kThin}) {
    const GuiRect c = Client();
    auto* text = new GuiTextBox(
        GuiRect(int16_t(c.left + 2), int16_t(c.top + 5), int16_t(c.right - 2), int16_t(c.top + 35)),
        0, 0, OsMessageText(kTextMessage), GuiTextBox::kNoLimit);
    text->RemoveStatus(GuiStatus::kCanFocus);
    Add(text, false);
    const int left = (c.left + c.right + 1 - kButtonWidth) / 2;
    Add(new GuiTextButton(GuiRect(int16_t(left), int16_t(c.bottom - 15),
                                  int16_t(left + kButtonWidth - 1), int16_t(c.bottom - 3)),
                          OsMessageText(kOkMessage), GuiButtonId::kOk, GuiButtonStyle::kEnabled),
        false);
}

uint16_t OsLowMemoryDialog::Execute(bool drainFirst, bool deleteAfter) {
    const int dx = (OsLcdWidth() - 160) / 2;
    const int dy = (OsLcdHeight() - 240) / 2;
    const GuiRect target(int16_t(kFrame.left + dx), int16_t(kFrame.top + dy),
                         int16_t(kFrame.right + dx), int16_t(kFrame.bottom + dy));
    if (Frame() != target) ShiftAll(target.left - Frame().left, target.top - Frame().top);
    return GuiDecoratedWindow::Execute(drainFirst, deleteAfter);
}

}  // namespace tl
