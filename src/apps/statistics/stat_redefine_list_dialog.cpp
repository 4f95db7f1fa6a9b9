#include "apps/statistics/stat_redefine_list_dialog.h"

#include "apps/statistics/stat_list_choice.h"
#include "base/gui_rect_of.h"
#include "gui/gui_button.h"
#include "gui/gui_text_box.h"
#include "os/os_messages.h"

namespace tl {

namespace {

constexpr int kTitleMessage = 123;
constexpr int kQuestionMessage = 659;
constexpr std::uint16_t kTextBoxStyle = GuiTextBoxStyle::kWordWrap;

}  // namespace

StatRedefineListDialog::StatRedefineListDialog()
    : OsDialog(1, 1, OsMessageText(kTitleMessage), 0, GuiBorder::kThin, 0) {
    const GuiRect c = Client();
    Add(new GuiTextBox(GuiRectOf(c.left + 3, c.top + 3, c.right - 3, c.bottom - 30), 0, kTextBoxStyle,
                       OsMessageText(kQuestionMessage), 0),
        false);
    StatAddDialogButtons(*this);
}

bool StatAskRedefineList() {
    auto* dialog = new StatRedefineListDialog();
    return dialog->RunModal() == GuiButtonId::kOk;
}

}  // namespace tl
