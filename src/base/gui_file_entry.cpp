#include "base/gui_file_entry.h"

#include <cstring>

#include "base/base_state.h"

namespace tl {

namespace {

const char* OrEmpty(const char* text) {
    return text ? text : "";
}
bool IsGiven(const char* text) {
    return text && *text;
}

// Byte comparison of handheld texts; a null text sorts first.
bool SameText(const char* a, const char* b) {
    if (!a || !b) return a == b;
    return std::strcmp(a, b) == 0;
}

}  // namespace

std::string& GuiFileEntry::GetName(std::string& out) const {
    return out = name_;
}
std::string& GuiFileEntry::GetFolder(std::string& out) const {
    return out = folder_;
}

void GuiFileEntry::SetName(const char* text) {
    name_ = OrEmpty(text);
    status_ = 0;
    messageId_ = false;
}

void GuiFileEntry::SetFolder(const char* text) {
    folder_ = OrEmpty(text);
    status_ = 0;
    messageId_ = false;
}

void GuiFileEntry::Open(int, uint32_t) {}
int GuiFileEntry::Read(void*, uint32_t) {
    return 0;
}
int GuiFileEntry::Write(const void*, uint32_t) {
    return 0;
}
int32_t GuiFileEntry::CheckName(const char*) {
    return 0;
}
int32_t GuiFileEntry::CheckFolderName(const char*) {
    return 0;
}
int32_t GuiFileEntry::SetLock(int) {
    return 0;
}

int32_t GuiFileEntry::GetLock(int* locked) {
    if (locked) *locked = 0;
    return 0;
}

std::string& GuiFileEntry::GetErrorText(std::string& out) {
    return out = errorText_;
}

int32_t GuiFileEntry::MoveTo(const char* name, const char* folder) {
    if (IsGiven(name)) {
        if (const int32_t code = CheckName(name)) return SetHandle(code);
        // With a name, an empty folder is taken without a check.
        if (IsGiven(folder)) {
            if (const int32_t code = CheckFolderName(folder)) return SetHandle(code);
        }
    } else {
        // No name: the folder itself is the target and is always checked.
        if (const int32_t code = CheckFolderName(OrEmpty(folder))) return SetHandle(code);
    }
    if (open_) Close();
    SetName(name);
    SetFolder(folder);
    return 0;
}

int32_t GuiFileEntry::MoveToFolder(const char* folder) {
    if (SameText(FolderText(), folder)) return 0;
    // A copy: a device's MoveTo replaces the name while it still reads it.
    const std::string name = NameText();
    return MoveTo(name.c_str(), folder);
}

void GuiFileEntry::Rename(const char* name, const char* folder) {
    if (open_) Close();
    SetName(name);
    SetFolder(folder);
}

int32_t GuiFileEntry::CompareNames() {
    if (const int32_t code = CheckName(NameText())) return code;
    return CheckFolderName(FolderText());
}

int32_t GuiFileEntry::SetHandle(int32_t code) {
    status_ = code;
    if (code == 0) messageId_ = false;
    return code;
}

void GuiFileEntry::SetErrorText(const char* text) {
    status_ = -1;
    errorText_ = OrEmpty(text);
}

void GuiFileEntry::ShowError() {
    std::string text;
    GetErrorText(text);
    const BaseOsHooks& os = BaseGlobals().os;
    const char* title = os.getMessage ? os.getMessage(kErrorTitleMessage) : nullptr;
    if (os.messageBox) os.messageBox(OrEmpty(title), text.c_str(), 1);
}

int32_t GuiFileEntry::SetLockIfExtended(int on) {
    return extended_ ? SetLock(on) : 0;
}

}  // namespace tl
