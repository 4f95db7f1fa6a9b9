#include "base/var_stream_device.h"

#include <cstring>
#include <string>

#include "base/base_state.h"
#include "base/mcs_vars.h"
#include "base/os_var_services.h"
#include "base/stream_errors.h"
#include "base/stream_storage_state.h"

namespace tl {

namespace {

bool IsGiven(const char* text) {
    return text && *text;
}

std::string CurrentFolderName() {
    char name[9] = {};
    McsGetCurrentFolder(name, nullptr, nullptr);
    return name;
}

}  // namespace

std::string& StreamDeviceErrorText(const StreamDevice& device, std::uint16_t (*map)(std::int32_t),
                                   std::string& out) {
    out.clear();
    const std::int32_t code = device.StatusCode();
    if (code == 0) return out;
    if (!device.ErrorText().empty()) return out = device.ErrorText();
    const std::int32_t id = device.IsMessageId() ? code : map(code);
    const BaseOsHooks& os = BaseGlobals().os;
    const char* text = os.getMessage && id >= 0 && id <= 0xFFFF
                           ? os.getMessage(static_cast<std::uint16_t>(id))
                           : nullptr;
    if (text) return out = text;
    return out = "Error " + std::to_string(id);
}

VarStreamDevice::VarStreamDevice(std::uint8_t type, bool reading)
    : StreamDevice(reading), type_(type ? type : kDefaultType) {}

VarStreamDevice::~VarStreamDevice() {
    VarStreamDevice::Close();
}

const char* VarStreamDevice::FolderText() {
    if (!IsGiven(GuiFileEntry::FolderText())) {
        // Filling in the name is no new target: the error state stays.
        const std::int32_t code = StatusCode();
        const bool latched = IsMessageId();
        SetFolder(CurrentFolderName().c_str());
        SetHandle(code);
        SetMessageIdBit(latched);
    }
    return GuiFileEntry::FolderText();
}

int VarStreamDevice::Locate() {
    std::uint8_t type = 0;
    std::uint32_t size = 0;
    McsAddr data = 0;
    const std::string name = NameText();
    const int code = McsFindVar(FolderText(), name.c_str(), &type, nullptr, &data, &size);
    data_ = code == 0 ? data : 0;
    remaining_ = code == 0 ? size : 0;
    if (code == 0 && type != type_) return kStreamErrWrongType;
    return code;
}

void VarStreamDevice::Open(int forWriting, std::uint32_t size) {
    std::int32_t code = CheckName(NameText());
    if (code == 0) code = CheckFolderName(FolderText());
    if (code != 0) {
        SetHandle(code);
        SetOpenBit(false);
        return;
    }
    const std::string folder = FolderText();
    const std::string name = NameText();
    position_ = 0;
    code = Locate();
    if (forWriting) {
        if ((code == 0 || code == kStreamErrWrongType) &&
            OsIsVarLocked(folder.c_str(), name.c_str())) {
            SetHandle(kStreamErrLocked);
            SetOpenBit(false);
            return;
        }
        if (size != 0) {
            const std::uint32_t rounded = (size + 3) & ~std::uint32_t{3};
            if (code == 0) {
                const std::uint32_t current = remaining_;
                if (rounded < current)
                    code = McsDeleteBytes(folder.c_str(), name.c_str(), rounded, current - rounded);
                else if (rounded > current)
                    code = McsInsertBytes(folder.c_str(), name.c_str(), current, rounded - current,
                                          nullptr);
            } else if (code != kStreamErrWrongType) {
                code = OsCreateZeroedVar(folder.c_str(), name.c_str(), type_, rounded, nullptr);
            }
            if (code == 0) code = Locate();
        }
    }
    SetHandle(code);
    SetOpenBit(code == 0);
}

void VarStreamDevice::Close() {
    SetOpenBit(false);
    data_ = 0;
    remaining_ = 0;
}

void VarStreamDevice::Reattach() {
    if (!IsOpen() || !Exists()) return;
    if (HasError()) return;
    McsAddr data = 0;
    std::uint32_t size = 0;
    const std::string name = NameText();
    if (McsFindVar(FolderText(), name.c_str(), nullptr, nullptr, &data, &size) != 0) return;
    if (size >= position_) {
        data_ = data + position_;
        remaining_ = size - position_;
    } else {
        remaining_ = 0;
        SetHandle(kMcsErrWritePosition);
    }
}

int VarStreamDevice::Exists() {
    const std::string name = NameText();
    return McsFindVar(FolderText(), name.c_str(), nullptr, nullptr, nullptr, nullptr) == 0 ? 1 : 0;
}

std::uint32_t VarStreamDevice::Size() {
    std::uint32_t size = 0;
    const std::string name = NameText();
    if (McsFindVar(FolderText(), name.c_str(), nullptr, nullptr, nullptr, &size) != 0) return 0;
    return size;
}

int VarStreamDevice::Read(void* buffer, std::uint32_t n) {
    if (IsOpen() && !HasError()) {
        if (data_ && remaining_ && n > 0) {
            const std::uint32_t k = n < remaining_ ? n : remaining_;
            const std::uint8_t* from = McsPtr(data_, k);
            if (!from) {
                SetHandle(kStreamErrShortRead);
            } else {
                std::memcpy(buffer, from, k);
                data_ += k;
                position_ += k;
                remaining_ -= k;
                if (k < n) SetHandle(kStreamErrShortRead);
            }
        } else {
            SetHandle(kStreamErrShortRead);
        }
    }
    return IsOpen() && !HasError();
}

int VarStreamDevice::Write(const void* buffer, std::uint32_t n) {
    if (IsOpen() && !HasError() && n > 0) {
        if (data_ && remaining_) {
            const std::uint32_t k = n < remaining_ ? n : remaining_;
            std::uint8_t* to = McsPtr(data_, k);
            if (!to) {
                SetHandle(kStreamErrShortWrite);
            } else {
                std::memcpy(to, buffer, k);
                data_ += k;
                position_ += k;
                remaining_ -= k;
                if (k < n) SetHandle(kStreamErrShortWrite);
            }
        } else {
            SetHandle(kStreamErrShortWrite);
        }
    }
    return IsOpen() && !HasError();
}

std::int32_t VarStreamDevice::MoveTo(const char* name, const char* folder) {
    const std::string oldName = NameText();
    const std::string oldFolder = FolderText();
    if (const std::int32_t code = GuiFileEntry::MoveTo(name, folder)) return code;
    const std::string newName = NameText();
    const std::string newFolder = FolderText();  // an empty one becomes the current folder
    std::int32_t code = 0;
    if (!oldName.empty() || !newName.empty()) {
        if (newFolder != oldFolder)
            code =
                McsMoveVar(oldFolder.c_str(), oldName.c_str(), newFolder.c_str(), newName.c_str());
        else if (newName != oldName)
            code = McsRenameVar(oldFolder.c_str(), oldName.c_str(), newName.c_str());
    } else if (newFolder != oldFolder) {
        std::string checked = newFolder;
        code = OsCheckVarName(checked.data());
        if (code == 0) code = McsRenameFolder(oldFolder.c_str(), newFolder.c_str());
    }
    if (code != 0) {
        Rename(oldName.c_str(), oldFolder.c_str());
        SetHandle(code);
    }
    return code;
}

std::int32_t VarStreamDevice::Delete() {
    const std::string name = NameText();
    const std::string folder = FolderText();
    Close();
    return name.empty() ? McsDeleteFolder(folder.c_str())
                        : McsDeleteVar(folder.c_str(), name.c_str());
}

std::int32_t VarStreamDevice::CheckName(const char* text) {
    // The check may rewrite a symbol name in place: it works on a copy.
    std::string name = text ? text : "";
    return OsCheckVarName(name.data());
}

std::string& VarStreamDevice::GetErrorText(std::string& out) {
    return StreamDeviceErrorText(*this, StreamStorageGlobals().hooks.memoryErrorMessage, out);
}

std::int32_t VarStreamDevice::SetLock(int on) {
    const std::string name = NameText();
    const std::string folder = FolderText();
    if (!name.empty())
        return on ? McsLockVar(folder.c_str(), name.c_str())
                  : McsUnlockVar(folder.c_str(), name.c_str());
    return on ? McsLockFolder(folder.c_str()) : McsUnlockFolder(folder.c_str());
}

std::int32_t VarStreamDevice::GetLock(int* locked) {
    if (locked) *locked = 0;
    const std::string name = NameText();
    const std::string folder = FolderText();
    std::uint8_t flags = 0;
    const int code = name.empty() ? McsGetFolderFlags(folder.c_str(), &flags)
                                  : McsGetVarFlags(folder.c_str(), name.c_str(), &flags);
    if (code == 0 && locked) *locked = (flags & kMcsFlagLocked) ? 1 : 0;
    return code;
}

}  // namespace tl
