#include "apps/system/sys_shift_key_dialog.h"

#include <vector>

#include "apps/system/sys_dialog_parts.h"
#include "apps/system/sys_shift_keys.h"
#include "gui/gui_bottom_bar.h"
#include "gui/gui_button.h"
#include "gui/gui_edit_box.h"
#include "gui/gui_list_box.h"
#include "gui/gui_prompt.h"
#include "gui/gui_toggle_button.h"
#include "os/os_application.h"
#include "os/os_messages.h"

namespace tl {

namespace {

constexpr std::uint16_t kTextButtonStyle = 0x8080;
constexpr std::uint16_t kEditStyle = 258;

GuiRect Sized(int x, int y, int width, int height) {
    return GuiRect(std::int16_t(x), std::int16_t(y), std::int16_t(x + width - 1),
                   std::int16_t(y + height - 1));
}

}  // namespace

SysShiftKeyDialog::SysShiftKeyDialog()
    : OsDialog(2, 1, OsMessageText(2118), 0, GuiBorder::kThin, OsKeyboardMode::kLeave) {
    bar_ = new GuiBottomBar();
    bar_->AddField(100, 1, "");
    if (OsApplication* app = OsCurrentApplication()) {
        previousBar_ = app->BottomBar();
        if (previousBar_) app->Remove(previousBar_, false);
        app->AddDecoration(bar_, true);
    }

    const GuiRect c = Client();
    minus_ =
        GuiCheckBox::GuiCheckBoxAt(c.left + 5, c.top + 5, OsMessageText(2119), kMinusId, 0x8000);
    minus_->SetChecked(ShiftKeyMinusIsShift() == 1);
    Add(minus_, false);
    Add(GuiPrompt::GuiPromptAt(c.left + 5, c.top + 20, OsMessageText(2120), 0, 0x4041, nullptr),
        false);

    list_ = new GuiListBox(SysAt(*this, 46, 20, 81, 119), kListId, 2);
    std::vector<const char*> names;
    for (const ShiftKeyEntry& e : kShiftKeyTable) names.push_back(e.name);
    names.push_back(nullptr);
    // The items are numbered 1 to 25, clear of every button of the dialog.
    list_->SetItems(names.data());
    Add(list_, false);
    list_->SelectByIndex(0);
    Add(new GuiTextButton(Sized(c.left + 87, c.top + 19, 54, 13), OsMessageText(118), kClearId,
                          kTextButtonStyle),
        false);

    const GuiRect groupRect = SysAt(*this, 5, 34, -5, 98);
    auto* group = new GuiWindow(groupRect, 2);
    Add(group, false);
    const int g = groupRect.left;
    const int t = groupRect.top;
    group->Add(new GuiTextButton(Sized(g + 3, t + 4, 50, 13), OsMessageText(100), kSetId,
                                 kTextButtonStyle),
               false);
    const GuiRect editRect(std::int16_t(g + 3 + 50 + 3), std::int16_t(t + 3),
                          std::int16_t(groupRect.right - 3), std::int16_t(t + 17));
    edit_ = new GuiEditBox(editRect, 0, kEditStyle, "", std::uint16_t(kShiftKeyTextMax));
    group->Add(edit_, false);
    const int row = editRect.bottom + 3;
    group->Add(
        new GuiTextButton(Sized(g + 3, row, 130, 13), OsMessageText(44), kCutId, kTextButtonStyle),
        false);
    group->Add(new GuiTextButton(Sized(g + 3, row + 15, 64, 13), OsMessageText(45), kCopyId,
                                 kTextButtonStyle),
               false);
    group->Add(new GuiTextButton(Sized(g + 3 + 66, row + 15, 64, 13), OsMessageText(46), kPasteId,
                                 kTextButtonStyle),
               false);
    group->Add(new GuiTextButton(Sized(g + 3, row + 30, 130, 13), OsMessageText(52), kUndoId,
                                 kTextButtonStyle),
               false);

    SysAddOkCancel(*this);
    RefreshStatus();
}

SysShiftKeyDialog::~SysShiftKeyDialog() {
    OsApplication* app = OsCurrentApplication();
    if (app && bar_ && bar_->Parent() == app) {
        app->Remove(bar_, false);
        if (previousBar_) app->AddDecoration(previousBar_, true);
    }
    delete bar_;
}

void SysShiftKeyDialog::Store(const std::string& text) {
    ShiftKeySetText(key_, text);
    RefreshStatus();
}

void SysShiftKeyDialog::RefreshStatus() {
    const std::string text = ShiftKeyGetText(key_);
    status_ = OsMessageText(2123);
    if (!text.empty() && text[0] == 1) {
        if (const ShiftKeyCommand* command = ShiftKeyFindCommand(text))
            status_ = std::string(OsMessageText(2122)) + command->name;
    } else if (!text.empty()) {
        status_ = std::string(OsMessageText(2122)) + text;
    }
    if (edit_) {
        edit_->SetText("");
        edit_->Draw();
    }
    if (bar_) {
        bar_->SetFieldText(1, status_.c_str());
        bar_->Draw();
    }
}

std::uint16_t SysShiftKeyDialog::Message(GuiMessage& m) {
    std::uint16_t id = 0, n = 0;
    if (!GuiDecodeSignal(m.type, &id, &n)) return OsDialog::Message(m);
    if (id == kMinusId && (n == 9 || n == 10)) {
        ShiftKeySetMinusIsShift(n == 9 ? 1 : 0);
        return 0;
    }
    if (id == kListId && n == 13) {
        const int selected = int(list_->GetSelectedIndex()) - 1;
        if (selected >= 0 && selected < kShiftKeyCount) key_ = selected;
        RefreshStatus();
        return 0;
    }
    if (n != 8) return OsDialog::Message(m);
    switch (id) {
        case kSetId: {
            const char* text = edit_ ? edit_->Text() : nullptr;
            if (text && *text) Store(text);
            return 0;
        }
        case kCutId:
            Store(kShiftKeyCommands[0].stored);
            return 0;
        case kCopyId:
            Store(kShiftKeyCommands[2].stored);
            return 0;
        case kPasteId:
            Store(kShiftKeyCommands[1].stored);
            return 0;
        case kUndoId:
            Store(kShiftKeyCommands[3].stored);
            return 0;
        case kClearId:
            Store("");
            return 0;
        default:
            return OsDialog::Message(m);
    }
}

}  // namespace tl
