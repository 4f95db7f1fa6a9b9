// The file dialog's store commands: Create Folder, Rename, Delete, Move,
// Lock, Unlock, Search and Next.
#include <cstring>
#include <string>
#include <vector>

#include "base/mcs_vars.h"
#include "base/os_var_services.h"
#include "base/stream_device.h"
#include "gui/gui_edit_line_ex.h"
#include "gui/gui_list_box.h"
#include "gui/gui_message_window.h"
#include "gui/gui_os_services.h"
#include "gui/gui_presentation_manager.h"
#include "os/dialogs/filedialog/os_file_dialog.h"
#include "os/dialogs/filedialog/os_file_store_dialogs.h"
#include "os/dialogs/filedialog/os_file_texts.h"
#include "os/dialogs/kit/gui_check_tree.h"
#include "os/os_boxes.h"
#include "os/os_input_dialog.h"
#include "os/os_window_holder.h"
#include "os/var_folder_dialog.h"

namespace tl {

namespace {

constexpr std::uint16_t kBoxStyle = GuiBorder::kThin | GuiMessageStyle::kOk;  // 34
constexpr int kInputBytes = 15360;
constexpr int kLayoutSubtitle = 1;

// A message window with a second text under its title.
void ShowBox(const char* title, const char* subText, const char* text) {
    OsWindowHolder holder(new GuiMessageWindow(title, subText, text, kBoxStyle, 0, nullptr, 0, kLayoutSubtitle));
    holder.Execute();
}

void NoItemsSelected() {
    OsMessageBox(OsFileMessage(OsFileText::kError), OsFileMessage(OsFileText::kNoItems), true);
}

// The fixed folders, and the notebook's in any case.
bool IsFixedFolderName(const char* name) {
    for (const char* fixed : {"main", "system", "library", "Nofo"})
        if (std::strncmp(name, fixed, kMcsNameBytes) == 0) return true;
    std::string lower(name);
    for (char& c : lower)
        if (c >= 'A' && c <= 'Z') c = char(c - 'A' + 'a');
    return lower == "nofo";
}

template <typename Visit>
void ForEach(GuiCheckTree& list, Visit visit) {
    for (GuiObject* o = list.FirstChild(); o != nullptr; o = o->NextSibling()) {
        if (o->TypeCode() != GuiType::kCheckTreeEntry) continue;
        auto& e = static_cast<GuiCheckTreeEntry&>(*o);
        visit(e);
        if (e.SubList() != nullptr) ForEach(*e.SubList(), visit);
    }
}

}  // namespace

const char* OsFileMessage(int id) {
    return GuiOsMessageText(std::uint32_t(id));
}

bool OsFileDialog::HasSelection() const {
    GuiCheckTreeCount count(*tree_);
    return count.AnyChecked() || tree_->RootCurrent() != nullptr;
}

bool OsFileDialog::HasFileSelection() const {
    GuiCheckTreeCount count(*tree_);
    if (count.AnyChecked()) return count.CheckedItem();
    GuiCheckTreeEntry* current = tree_->RootCurrent();
    return current != nullptr && !current->IsFolder();
}

template <typename Visit>
void OsFileDialog::VisitSelectedFiles(Visit visit) {
    GuiCheckTreeCount count(*tree_);
    const bool checked = count.AnyChecked();
    std::vector<GuiCheckTreeEntry*> chosen;
    ForEach(*tree_, [&](GuiCheckTreeEntry& e) {
        if (e.IsFolder()) return;
        if (checked ? e.IsChecked() : e.IsCurrent()) chosen.push_back(&e);
    });
    for (GuiCheckTreeEntry* e : chosen) {
        GuiCheckTreeEntry* folder = e->OwningFolder();
        visit(*e, folder != nullptr ? folder->Name() : root_.Text());
    }
}

// ---- Create Folder ----

int OsFileDialog::CreateFolderInStore(const char* name) {
    return McsCreateFolder(name, nullptr);
}

int OsFileDialog::CreateFolder() {
    std::vector<char> buffer(kInputBytes, 0);
    auto* input = new OsInputDialog(OsFileMessage(OsFileText::kCreateFolder), OsFileMessage(OsFileText::kFolderPrompt),
                                    buffer.data(), kNameBytes, OsKeyboardMode::kFirstTab + 1);
    if (input->RunModal() != GuiButtonId::kOk) {
        SetFolder(buffer.data());
        return 0;
    }
    const std::string name(buffer.data());
    int reason = 0;
    int code = 0;
    std::string checked = name;
    switch (OsCheckVarName(checked.data())) {
        case 0:
            break;
        case 38:
            reason = OsFileText::kInvalidName;
            break;
        case 39:
            reason = OsFileText::kNameTooLong;
            break;
        default:
            reason = OsFileText::kReserved;
            break;
    }
    if (reason == 0 && IsFixedFolderName(name.c_str())) reason = OsFileText::kReserved;
    if (reason != 0) {
        code = OsFileText::kReserved;
    } else {
        code = McsCreateFolder(name.c_str(), nullptr);
        if (code == 0) {
            SetFolder(name.c_str());
            return 0;
        }
        if (code == 66)
            reason = OsFileText::kNameExists;
        else if (code == 67)
            reason = OsFileText::kTooManyFolders;
        else
            OsExceptionBox(std::uint32_t(code));
    }
    if (reason != 0) ShowBox(OsFileMessage(OsFileText::kCantCreate), name.c_str(), OsFileMessage(reason));
    return code;
}

int OsFileDialog::AddNewFolder() {
    const int code = CreateFolder();
    if (code != 0 || GetShownFolder().ByteLength() == 0) return code;
    auto* entry = new GuiCheckTreeEntry(GetShownFolder().Text(), ++counter_, kEntryStyle);
    tree_->AddToEnd(entry, false);
    auto* sub = new GuiCheckTree(GuiRect(0, 0, 0, 0), this);
    sub->LayOutItems();
    entry->SetSubList(sub);
    tree_->LayOutItems();
    tree_->Repaint();
    ShowNames();
    return code;
}

// ---- Rename ----

void OsFileDialog::RenameItem() {
    GuiCheckTreeEntry* entry = tree_->RootCurrent();
    if (entry == nullptr) return;
    SelectEntry(entry);
    const bool folder = entry->IsFolder();
    std::string typed;
    auto* dialog = new OsFileRenameDialog(OsFileMessage(folder ? OsFileText::kRenameFolder : OsFileText::kRename),
                                          entry->Name(), NameLimit(), &typed);
    if (dialog->RunModal() != GuiButtonId::kOk) return;
    const MbString oldFolder = GetFolder();
    const MbString oldName = GetName();
    std::int32_t code = 0;
    if (folder) {
        SetFolder(typed.c_str());
        SetName("");
        const MbString newFolder = GetFolder();
        device_->SetName("");
        device_->SetFolder(oldFolder.Text());
        code = device_->MoveTo("", newFolder.Text());
        if (code != 0) SetFolder(oldFolder.Text());
        SetName(oldName.Text());
        if (code == 0) SetName("");
    } else {
        SetName(typed.c_str());
        const MbString newName = GetName();
        device_->SetName(oldName.Text());
        device_->SetFolder(oldFolder.Text());
        code = device_->MoveTo(newName.Text(), oldFolder.Text());
        if (code != 0) SetName(oldName.Text());
    }
    if (code != 0) {
        std::string text;
        device_->GetErrorText(text);
        OsMessageBox(OsFileMessage(OsFileText::kCantRename), text.c_str(), true);
        return;
    }
    if (folder)
        SetFolder(typed.c_str());
    else
        SetName(typed.c_str());
    entry->SetText(typed.c_str());
    UpdateNames();
}

// ---- Delete ----

void OsFileDialog::DeleteItems() {
    GuiCheckTreeCount count(*tree_);
    const bool checked = count.AnyChecked();
    if (!checked && tree_->RootCurrent() == nullptr) {
        NoItemsSelected();
        return;
    }
    if (OsConfirmBox(OsFileMessage(OsFileText::kDelete), OsFileMessage(OsFileText::kDeleteQuestion)) !=
        GuiButtonId::kOk)
        return;
    std::int32_t kept = 0;
    GuiCheckTreeDelete remove(
        [&](const std::string& name, const std::string& folder) {
            device_->SetName(name.c_str());
            device_->SetFolder(folder.c_str());
            const std::int32_t code = device_->Delete();
            if (code != 0) kept = code;
            return code == 0;
        },
        !checked);
    remove.Walk(*tree_);
    if (kept != 0) {
        device_->SetHandle(kept);
        ShowDeviceError(OsFileMessage(OsFileText::kError));
    }
    tree_->LayOutItems();
    UpdateNames();
    RedrawAll();
}

// ---- Move ----

int OsFileDialog::AskMoveTarget(MbString& folder) {
    char chosen[VarFolderDialog::kNameBytes + 1] = {};
    auto* dialog = new VarFolderDialog(OsFileMessage(OsFileText::kMove), OsFileMessage(OsFileText::kMoveText),
                                       chosen);
    dialog->SetFolders(OsMoveTargetFolders());
    const std::vector<std::string>& folders = dialog->Folders();
    const std::string start = OsMoveTargetStart();
    for (std::size_t i = 0; i < folders.size(); ++i)
        if (folders[i] == start) {
            dialog->List()->SelectByIndex(std::uint16_t(i));
            std::memcpy(chosen, start.data(), start.size());
        }
    if (dialog->RunModal() != GuiButtonId::kOk || chosen[0] == 0) {
        folder = MbString("");
        return 0;
    }
    folder = MbString(chosen);
    return 1;
}

void OsFileDialog::MoveItems() {
    if (!HasFileSelection()) {
        NoItemsSelected();
        return;
    }
    MbString chosen;
    if (!AskMoveTarget(chosen)) return;
    SetFolder(chosen.Text());
    const MbString target = GetFolder();
    std::int32_t kept = 0;
    VisitSelectedFiles([&](GuiCheckTreeEntry& e, const char* folder) {
        device_->SetName(e.Name());
        device_->SetFolder(folder);
        if (const std::int32_t code = device_->MoveToFolder(target.Text())) kept = code;
    });
    if (kept != 0) {
        device_->SetHandle(kept);
        ShowDeviceError(OsFileMessage(OsFileText::kError));
    }
    SetFolder(chosen.Text());
    Refill();
    FocusName();
    RedrawAll();
    UpdateNames();
}

// ---- Lock and Unlock ----

void OsFileDialog::LockItems(bool lock) {
    if (!HasSelection()) {
        NoItemsSelected();
        return;
    }
    std::int32_t kept = 0;
    VisitSelectedFiles([&](GuiCheckTreeEntry& e, const char* folder) {
        e.SetLockMark(lock);
        device_->SetName(e.Name());
        device_->SetFolder(folder);
        if (const std::int32_t code = device_->SetLock(lock ? 1 : 0)) kept = code;
    });
    if (kept != 0) {
        device_->SetHandle(kept);
        ShowDeviceError(OsFileMessage(OsFileText::kError));
    }
    UpdateNames();
    RedrawAll();
}

// ---- Search ----

void OsFileDialog::Search() {
    std::string typed;
    auto* dialog = new OsFileSearchDialog(searchText_.Text(), &typed);
    const std::uint16_t answer = dialog->RunModal();
    if (answer != GuiButtonId::kYes && answer != GuiButtonId::kNo) return;
    searchText_ = MbString(typed.c_str());
    FindNext(answer == GuiButtonId::kYes);
}

void OsFileDialog::SearchNext() {
    if (searchText_.ByteLength() == 0) {
        Search();
        return;
    }
    FindNext(wrap_ != 0);
}

void OsFileDialog::FindNext(bool fromTop) {
    GuiCheckTreeEntry* start = fromTop ? nullptr : tree_->RootCurrent();
    GuiCheckTreeSearch search(*tree_, start, searchText_.Text());
    if (GuiCheckTreeEntry* found = search.Found()) {
        FocusEntry(found);
        if (GuiPresentationManager* pm = GuiGetPresentationManager(); pm != nullptr && IsShown())
            pm->MoveFocusTo(found);
        tree_->Repaint();
        UpdateNames();
        wrap_ = 0;
        return;
    }
    ShowBox(OsFileMessage(OsFileText::kSearch), searchText_.Text(), OsFileMessage(OsFileText::kNotFound));
    if (!fromTop) wrap_ = 1;
}

}  // namespace tl
