#include "apps/main/var_manager_window.h"

#include <cstring>

#include "apps/main/var_pick_dialog.h"
#include "base/mcs_store.h"
#include "base/mcs_type_names.h"
#include "gui/gui_button.h"
#include "gui/gui_item_group.h"
#include "gui/gui_list_box.h"
#include "gui/gui_object_watch.h"
#include "gui/gui_presentation_manager.h"
#include "os/main_list_folders.h"
#include "os/os_messages.h"

namespace tl {

namespace {

constexpr int kFullScreenSize = 3;
constexpr int kListFoldersForData = 1;
constexpr int kButtonHeight = 13;
constexpr int kFolderBoxHeight = 60;

std::string ItemText(const VarManagerWindow::Variable& v) {
    return v.name + "  " + VarTypeText(v.type) + "  " + std::to_string(v.size);
}

}  // namespace

const char* VarTypeText(std::uint8_t type) {
    return McsTypeName(type);
}

VarManagerWindow::VarManagerWindow()
    : OsDialog(kFullScreenSize, 0, OsMessageText(kTitleText), 0, GuiBorder::kThin, 0) {
    // The caller's field, watched: it may go while the window is open.
    GuiPresentationManager* pm = GuiGetPresentationManager();
    field_ = std::make_unique<GuiWatch>(pm ? pm->GetFocusObject() : nullptr);

    const GuiRect c = Client();
    const int buttonTop = c.bottom - 3 - (kButtonHeight - 1);
    const int listTop = c.top + 4 + GuiListBox::kHeaderHeight;
    variableList_ = new GuiItemList(GuiRect(std::int16_t(c.left + 2), std::int16_t(listTop),
                                            std::int16_t(c.right - 2), std::int16_t(buttonTop - 3)),
                                    kVariableListId, GuiBorder::kThin);
    Add(variableList_, false);
    folderList_ = new GuiListBox(
        GuiRect(std::int16_t(c.left + 5), std::int16_t(c.top + 2), std::int16_t(c.right - 5),
                std::int16_t(c.top + 2 + kFolderBoxHeight)),
        kFolderListId, 0);
    Add(folderList_, false);
    VarAddCentredOk(*this, c, buttonTop);

    ListFolders();
    if (!folders_.empty()) {
        folderList_->SelectByIndex(0);
        ShowFolder(folders_.front());
    }
}

VarManagerWindow::~VarManagerWindow() = default;

void VarManagerWindow::ListFolders() {
    folders_ = MainFolderNames(kListFoldersForData);
    folderList_->SetItems(folders_);
}

void VarManagerWindow::ShowFolder(const std::string& folder) {
    folder_ = folder;
    variables_.clear();
    for (const McsVarRecord& r : MainFolderRecords(folder))
        variables_.push_back({std::string(r.name, strnlen(r.name, kMcsNameBytes)), r.type, r.size});
    std::vector<std::string> texts;
    for (const Variable& v : variables_) texts.push_back(ItemText(v));
    std::vector<const char*> pointers;
    for (const std::string& t : texts) pointers.push_back(t.c_str());
    pointers.push_back(nullptr);
    variableList_->RemoveAllItems();
    variableList_->SetItems(pointers.data());
}

void VarManagerWindow::SelectVariable(std::uint16_t item) {
    variableList_->SelectByIndex(std::uint16_t(item - 1));
}

bool VarManagerWindow::ChooseCurrent() {
    GuiObject* current = variableList_->CurrentItem();
    const std::uint16_t item = current ? current->Id() : 0;
    if (item < 1 || item > variables_.size()) return false;
    const std::string text = folder_ + "\\" + variables_[item - 1].name;
    if (GuiObject* field = field_->Get()) PasteText(field, text.c_str());
    return true;
}

std::uint16_t VarManagerWindow::Message(GuiMessage& m) {
    if (m.type == GuiSignalType(kFolderListId, 13)) {
        if (m.data >= 1 && m.data <= folders_.size()) ShowFolder(folders_[m.data - 1]);
        return 0;
    }
    // "OK" without a variable is no choice: the window stays open.
    if (m.type == GuiSignalType(GuiButtonId::kOk, 8) && !ChooseCurrent()) return 0;
    return OsDialog::Message(m);
}

}  // namespace tl
