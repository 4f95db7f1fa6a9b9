#include "os/var_folder_dialog.h"

#include <cstring>

#include "gui/gui_button.h"
#include "gui/gui_list_box.h"
#include "gui/gui_text_box.h"
#include "os/main_list_folders.h"
#include "os/os_messages.h"

namespace tl {

namespace {

namespace Text {
constexpr int kOk = 93;
constexpr int kCancel = 94;
}  // namespace Text

constexpr int kSizeCode = 1;
constexpr std::uint16_t kTextBoxStyle = 1089;
constexpr std::uint16_t kTextBoxId = 0;
constexpr int kButtonWidth = 40;
constexpr int kButtonHeight = 13;
constexpr int kTextHeight = 24;

}  // namespace

VarFolderDialog::VarFolderDialog(const char* title, const char* text, char* result)
    : OsDialog(kSizeCode, 1, title, 0, GuiBorder::kThin, 0), result_(result) {
    const GuiRect c = Client();
    Add(new GuiTextBox(GuiRect(std::int16_t(c.left + 2), std::int16_t(c.top + 2),
                               std::int16_t(c.right - 2), std::int16_t(c.top + 1 + kTextHeight)),
                       kTextBoxId, kTextBoxStyle, text ? text : "", 0),
        false);
    const int listTop = c.top + 4 + kTextHeight;
    list_ = new GuiListBox(GuiRect(std::int16_t(c.left + 5), std::int16_t(listTop),
                                   std::int16_t(c.right - 5), std::int16_t(c.bottom - 20)),
                           kListId, 0);
    Add(list_, false);

    const int top = c.bottom - 3 - (kButtonHeight - 1);
    const struct {
        int left;
        int text;
        std::uint16_t id;
    } buttons[] = {
        {c.left + 8, Text::kOk, GuiButtonId::kOk},
        {c.right - 8 - (kButtonWidth - 1), Text::kCancel, GuiButtonId::kCancel},
    };
    for (const auto& b : buttons)
        Add(new GuiTextButton(
                GuiRect(std::int16_t(b.left), std::int16_t(top),
                        std::int16_t(b.left + kButtonWidth - 1), std::int16_t(c.bottom - 3)),
                OsMessageText(b.text), b.id, GuiButtonStyle::kDialog),
            false);
}

void VarFolderDialog::SetFolders(const std::vector<std::string>& names) {
    folders_.clear();
    for (const std::string& n : names) folders_.push_back(n.substr(0, kNameBytes));
    std::vector<const char*> pointers;
    for (const std::string& n : folders_) pointers.push_back(n.c_str());
    pointers.push_back(nullptr);
    list_->RemoveAllItems();
    list_->SetItems(pointers.data());
}

void VarFolderDialog::SetFolderRecords(const std::uint8_t* records, int count) {
    std::vector<std::string> names;
    for (int i = 0; i < count; ++i) {
        const char* name = reinterpret_cast<const char*>(records + i * kMainFolderRecordBytes);
        names.emplace_back(name, strnlen(name, kNameBytes));
    }
    SetFolders(names);
}

void VarFolderDialog::Choose(std::uint16_t item) {
    if (!result_ || item < 1 || item > folders_.size()) return;
    char name[kNameBytes] = {};
    std::memcpy(name, folders_[item - 1].data(), folders_[item - 1].size());
    std::memcpy(result_, name, kNameBytes);
}

std::uint16_t VarFolderDialog::Message(GuiMessage& m) {
    if (m.type == GuiSignalType(kListId, 13)) {
        Choose(m.data);
        return 0;
    }
    return OsDialog::Message(m);
}

}  // namespace tl
