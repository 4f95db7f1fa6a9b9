#include "apps/notefolio/nfo_file_dialog.h"

#include <algorithm>
#include <cstring>
#include <string>
#include <vector>

#include "base/host_flash.h"
#include "gui/gui_edit_line_ex.h"
#include "gui/gui_list_box.h"
#include "gui/gui_title_bar.h"
#include "os/dialogs/filedialog/os_file_texts.h"
#include "os/dialogs/kit/gui_check_tree.h"
#include "os/os_boxes.h"
#include "os/os_input_dialog.h"
#include "os/os_keyboard.h"
#include "os/var_folder_dialog.h"

namespace tl {

namespace {

constexpr int kInputBytes = 15360;
constexpr std::int32_t kMaxStoreEntries = 372;

bool EndsWith(const std::string& text, const char* suffix) {
    const std::size_t n = std::strlen(suffix);
    return text.size() > n && text.compare(text.size() - n, n, suffix) == 0;
}

std::string Stripped(const char* text, const char* suffix) {
    MbString s(text != nullptr ? text : "");
    NfoStripSuffix(s, suffix);
    return s.Text();
}

std::string Suffixed(const char* text, const char* suffix) {
    MbString s(text != nullptr ? text : "");
    NfoAddSuffix(s, suffix);
    return s.Text();
}

// Every storage folder's full name, in the store's order.
std::vector<std::string> StorageFolders() {
    std::vector<std::string> out;
    std::int32_t search = 0;
    char name[kFlashFindNameBytes] = {};
    std::uint32_t size = 0;
    int type = 0;
    if (HostFlashFindFirstBrief("*", &search, name, &size, &type) != 0) return out;
    do {
        if (EndsWith(name, kNfoFolderSuffix)) out.emplace_back(name);
    } while (HostFlashFindNextBrief(search, name, &size, &type) == 0);
    HostFlashFindClose(search);
    return out;
}

std::int32_t StoreEntryCount() {
    std::int32_t count = 0;
    for (const std::string& folder : StorageFolders()) {
        ++count;
        std::int32_t search = 0;
        char name[kFlashFindNameBytes] = {};
        std::uint32_t size = 0;
        int type = 0;
        const std::string pattern = folder + "\\*";
        if (HostFlashFindFirstBrief(pattern.c_str(), &search, name, &size, &type) != 0) continue;
        do {
            ++count;
        } while (HostFlashFindNextBrief(search, name, &size, &type) == 0);
        HostFlashFindClose(search);
    }
    return count;
}

}  // namespace

bool NfoStripSuffix(MbString& text, const char* suffix) {
    const std::string s = text.Text();
    if (!EndsWith(s, suffix)) return false;
    text = MbString(s.substr(0, s.size() - std::strlen(suffix)).c_str());
    return true;
}

void NfoAddSuffix(MbString& text, const char* suffix) {
    if (text.ByteLength() == 0 || text.CharCount() > kNfoSuffixedNameLimit) return;
    NfoStripSuffix(text, suffix);
    text = MbString((std::string(text.Text()) + suffix).c_str());
}

bool NfoHideResumeFiles(const char* folder, const char* name) {
    if (folder == nullptr || name == nullptr || std::strcmp(folder, kNfoMainFolder) != 0) return true;
    return std::strcmp(name, kNfoResumeSaveFile) != 0 && std::strcmp(name, kNfoResumeLoadFile) != 0;
}

// ---- the device ----

void NfoFileDevice::SetName(const char* text) {
    FileStreamDevice::SetName(Suffixed(text, kNfoFileSuffix).c_str());
}

void NfoFileDevice::SetFolder(const char* text) {
    FileStreamDevice::SetFolder(Suffixed(text, kNfoFolderSuffix).c_str());
}

std::int32_t NfoFileDevice::MoveTo(const char* name, const char* folder) {
    return FileStreamDevice::MoveTo(Suffixed(name, kNfoFileSuffix).c_str(),
                                    Suffixed(folder, kNfoFolderSuffix).c_str());
}

std::int32_t NfoFileDevice::CheckName(const char* text) {
    // The name field's limit, with room for the extension.
    if (text != nullptr && MbString(Stripped(text, kNfoFileSuffix).c_str()).CharCount() > kNfoSuffixedNameLimit)
        return kFlashErrBadName;
    return FileStreamDevice::CheckName(text);
}

// ---- the dialog ----

NfoFileDialog::NfoFileDialog(MbString* name, MbString* folder, std::int32_t mode)
    : OsFileDialog(name, folder, mode, 0), name_(name), folder_(folder) {
    if (auto* title = dynamic_cast<GuiTitleBar*>(TitleBar())) title->SetTitleText("Notefolio");
    SetDevice(new NfoFileDevice());
    // The base took "main" for an empty folder; the strings keep their
    // extension exactly once from here on.
    SetFolder(folder_ != nullptr ? folder_->Text() : "");
    if (GetFolder().ByteLength() == 0) SetFolder("main");
    SetName(name_ != nullptr ? name_->Text() : "");
    if (GuiEditLineEx* field = NameField()) {
        field->SetMaxLength(kNfoNameChars);
        field->SetText(GetName().Text());
    }
}

void NfoFileDialog::SetName(const char* text) {
    if (name_ != nullptr) *name_ = MbString(Suffixed(text, kNfoFileSuffix).c_str());
}

void NfoFileDialog::SetFolder(const char* text) {
    if (folder_ != nullptr) *folder_ = MbString(Suffixed(text, kNfoFolderSuffix).c_str());
}

MbString NfoFileDialog::GetName() const {
    return MbString(Stripped(name_ != nullptr ? name_->Text() : "", kNfoFileSuffix).c_str());
}

MbString NfoFileDialog::GetFolder() const {
    return MbString(Stripped(folder_ != nullptr ? folder_->Text() : "", kNfoFolderSuffix).c_str());
}

void NfoFileDialog::FillList(GuiCheckTree& list, const char* path, std::uint16_t& counter, int level) {
    const std::string folder = path != nullptr ? path : "";
    const std::string pattern = folder.empty() ? std::string("*") : folder + "\\*";
    std::int32_t search = 0;
    char name[kFlashFindNameBytes] = {};
    std::uint32_t size = 0;
    int type = 0;
    std::uint16_t attributes = 0;
    if (HostFlashFindFirst(pattern.c_str(), &search, name, &size, &type, &attributes) == 0) {
        do {
            const std::string full = name;
            const bool readOnly = (attributes & kFlashAttrReadOnly) != 0;
            if (folder.empty() && EndsWith(full, kNfoFolderSuffix)) {
                auto* item = new GuiCheckTreeEntry(Stripped(name, kNfoFolderSuffix).c_str(), counter++, kEntryStyle);
                item->SetLockMark(readOnly);
                item->SetDepth(level);
                list.AddToEnd(item, false);
                auto* sub = new GuiCheckTree(GuiRect(0, 0, 0, 0), this);
                FillList(*sub, full.c_str(), counter, level + 1);
                item->SetSubList(sub);
            } else if (!folder.empty() && EndsWith(full, kNfoFileSuffix) &&
                       NfoHideResumeFiles(folder.c_str(), full.c_str())) {
                auto* item = new GuiCheckTreeEntry(Stripped(name, kNfoFileSuffix).c_str(), counter++, kEntryStyle);
                item->SetLockMark(readOnly);
                item->SetDepth(level);
                list.AddToEnd(item, false);
            }
        } while (HostFlashFindNext(search, name, &size, &type, &attributes) == 0);
        HostFlashFindClose(search);
    }
    list.LayOutItems();
}

int NfoFileDialog::AskMoveTarget(MbString& target) {
    std::vector<std::string> shown;
    for (const std::string& folder : StorageFolders()) shown.push_back(Stripped(folder.c_str(), kNfoFolderSuffix));
    target = MbString("");
    if (shown.empty()) return 0;
    char chosen[VarFolderDialog::kNameBytes + 1] = {};
    auto* dialog = new VarFolderDialog("Move", "Move items to\ranother folder", chosen);
    dialog->SetFolders(shown);
    dialog->List()->SelectByIndex(0);
    std::memcpy(chosen, shown[0].data(), std::min<std::size_t>(shown[0].size(), VarFolderDialog::kNameBytes));
    if (dialog->RunModal() != GuiButtonId::kOk || chosen[0] == 0) return 0;
    // The list hands back the first bytes of the name: the first folder
    // that starts with them.
    const std::string picked(chosen, strnlen(chosen, VarFolderDialog::kNameBytes));
    for (const std::string& folder : shown)
        if (folder.compare(0, picked.size(), picked) == 0) {
            target = MbString(folder.c_str());
            return 1;
        }
    return 0;
}

int NfoFileDialog::CreateFolderInStore(const char* name) {
    if (name == nullptr || *name == 0) return kFlashErrBadPath;
    if (StoreEntryCount() > kMaxStoreEntries) return kFlashErrNoSpace;
    return HostFlashCreateFolder(Suffixed(name, kNfoFolderSuffix).c_str());
}

int NfoFileDialog::CreateFolder() {
    std::vector<char> buffer(kInputBytes, 0);
    auto* input = new OsInputDialog("Create Folder", "Folder:", buffer.data(), kNfoNameChars,
                                    OsKeyboardMode::kFirstTab + 1);
    if (input->RunModal() != GuiButtonId::kOk) return 1;
    const int code = CreateFolderInStore(buffer.data());
    if (code != 0) {
        std::string text;
        if (StreamDevice* device = Device()) {
            device->SetHandle(code);
            device->GetErrorText(text);
            device->SetHandle(0);
        }
        OsMessageBox("Can't Create", text.empty() ? "Can't Create" : text.c_str(), true);
        return code;
    }
    SetFolder(buffer.data());
    return 0;
}

}  // namespace tl
