#include "apps/statistics/stat_redefine_list_dialog.h"

#include "base/gui_rect_of.h"
#include "gui/gui_button.h"
#include "gui/gui_text_box.h"
#include "os/os_messages.h"

namespace tl {

namespace {

constexpr int kTitleMessage = 123;
constexpr int kQuestionMessage = 659;
constexpr int kOkMessage = 93;
constexpr int kCancelMessage = 94;
constexpr std::uint16_t kTextBoxStyle = GuiTextBoxStyle::kWordWrap;

}  // namespace

StatRedefineListDialog::StatRedefineListDialog()
    : OsDialog(1, 1, OsMessageText(kTitleMessage), 0, GuiBorder::kThin, 0) {
    const GuiRect c = Client();
    Add(new GuiTextBox(GuiRectOf(c.left + 3, c.top + 3, c.right - 3, c.bottom - 30), 0, kTextBoxStyle,
                       OsMessageText(kQuestionMessage), 0),
        false);
    // The buttons of the editor's dialogs: 40 wide, 15 to 3 above the bottom.
    Add(new GuiTextButton(GuiRectOf(c.left + 30, c.bottom - 15, c.left + 69, c.bottom - 3),
                          OsMessageText(kOkMessage), GuiButtonId::kOk, GuiButtonStyle::kDialog),
        false);
    Add(new GuiTextButton(GuiRectOf(c.left + 76, c.bottom - 15, c.left + 115, c.bottom - 3),
                          OsMessageText(kCancelMessage), GuiButtonId::kCancel,
                          GuiButtonStyle::kDialog),
        false);
}

bool StatAskRedefineList() {
    auto* dialog = new StatRedefineListDialog();
    return dialog->RunModal() == GuiButtonId::kOk;
}

}  // namespace tl
