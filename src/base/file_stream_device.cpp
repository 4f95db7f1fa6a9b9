#include "base/file_stream_device.h"

#include <algorithm>
#include <vector>

#include "base/data_stream.h"
#include "base/flash_names.h"
#include "base/host_flash.h"
#include "base/stream_errors.h"
#include "base/stream_storage_state.h"
#include "base/var_stream_device.h"

namespace tl {

namespace {

constexpr std::int32_t kCopyShort = 225;

}  // namespace

FileStreamDevice::~FileStreamDevice() {
    FileStreamDevice::Close();
}

FileStreamDevice* FileStreamDevice::CreateReadDevice(DataStream& stream) {
    auto* device = new FileStreamDevice(true);
    stream.SetDevice(device);
    return device;
}

FileStreamDevice* FileStreamDevice::CreateWriteDevice(DataStream& stream) {
    auto* device = new FileStreamDevice(false);
    stream.SetDevice(device);
    return device;
}

std::string FileStreamDevice::BuildPath(const char* name, const char* folder) {
    return FlashBuildPath(name, folder);
}

bool FileStreamDevice::TargetPath(std::string& path) {
    if (!FlashNameIsPathSafe(NameText()) || !FlashNameIsPathSafe(FolderText())) {
        SetHandle(kFlashErrBadName);
        return false;
    }
    path = BuildPath(NameText(), FolderText());
    return true;
}

void FileStreamDevice::Open(int forWriting, std::uint32_t) {
    std::int32_t code = CheckName(NameText());
    if (code == 0) code = CheckFolderName(FolderText());
    SetHandle(code);
    if (code != 0) {
        SetOpenBit(false);
        return;
    }
    const std::string path = BuildPath(NameText(), FolderText());
    std::int32_t handle;
    if (forWriting) {
        std::int32_t created = HostFlashCreateFile(path.c_str());
        if (created == kFlashErrExists) {
            HostFlashDelete(path.c_str());
            created = HostFlashCreateFile(path.c_str());
        }
        handle = created == 0 ? HostFlashOpen(path.c_str(), kFlashOpenWrite) : created;
    } else {
        handle = HostFlashOpen(path.c_str(), kFlashOpenRead);
    }
    if (handle < 0) {
        handle_ = 0;
        SetHandle(handle);
        SetOpenBit(false);
        return;
    }
    handle_ = handle;
    SetOpenBit(true);
}

void FileStreamDevice::Close() {
    if (!IsOpen()) return;
    if (handle_ > 0) HostFlashClose(handle_);
    SetOpenBit(false);
    handle_ = 0;
}

int FileStreamDevice::Exists() {
    if (IsOpen()) return handle_ >= 0 ? 1 : 0;
    std::string path;
    if (!FlashNameIsPathSafe(NameText()) || !FlashNameIsPathSafe(FolderText())) return 0;
    path = BuildPath(NameText(), FolderText());
    const std::int32_t h = HostFlashOpen(path.c_str(), kFlashOpenRead);
    if (h < 0) return 0;
    HostFlashClose(h);
    return 1;
}

std::uint32_t FileStreamDevice::Size() {
    if (IsOpen()) {
        const std::int32_t size = handle_ > 0 ? HostFlashHandleSize(handle_) : 0;
        return size > 0 ? static_cast<std::uint32_t>(size) : 0;
    }
    if (!FlashNameIsPathSafe(NameText()) || !FlashNameIsPathSafe(FolderText())) return 0;
    const std::string path = BuildPath(NameText(), FolderText());
    const std::int32_t h = HostFlashOpen(path.c_str(), kFlashOpenRead);
    if (h < 0) return 0;
    const std::int32_t size = HostFlashHandleSize(h);
    HostFlashClose(h);
    return size > 0 ? static_cast<std::uint32_t>(size) : 0;
}

int FileStreamDevice::Read(void* buffer, std::uint32_t n) {
    if (n > 0x7FFFFFFFu) {
        SetHandle(kStreamErrShortRead);
    } else if (n > 0 && IsOpen() && !HasError()) {
        const std::int32_t got = HostFlashRead(handle_, buffer, static_cast<std::int32_t>(n));
        if (got < static_cast<std::int32_t>(n)) SetHandle(kStreamErrShortRead);
    }
    return IsOpen() && !HasError();
}

int FileStreamDevice::Write(const void* buffer, std::uint32_t n) {
    if (n > 0x7FFFFFFFu) {
        SetHandle(kStreamErrShortWrite);
    } else if (n > 0 && IsOpen() && !HasError()) {
        const std::int32_t put = HostFlashWrite(handle_, buffer, static_cast<std::int32_t>(n));
        if (put < 0)
            SetHandle(put);
        else if (put < static_cast<std::int32_t>(n))
            SetHandle(kStreamErrShortWrite);
    }
    return IsOpen() && !HasError();
}

std::int32_t FileStreamDevice::CopyTo(const char* name, const char* folder) {
    const std::string newName = name ? name : "";
    const std::string newFolder = folder ? folder : "";
    if (newName == NameText() && newFolder == FolderText()) return kFlashErrBadName;
    if (std::int32_t code = CheckFolderName(newFolder.c_str())) return code;
    if (std::int32_t code = CheckName(newName.c_str())) return code;
    if (!FlashNameIsPathSafe(NameText()) || !FlashNameIsPathSafe(FolderText()))
        return kFlashErrBadName;

    HostFlashCreateFolder(newFolder.c_str());  // an existing folder is fine
    const std::string from = BuildPath(NameText(), FolderText());
    const std::string to = BuildPath(newName.c_str(), newFolder.c_str());
    const std::int32_t source = HostFlashOpen(from.c_str(), kFlashOpenRead);
    if (source < 0) return source;
    const std::int32_t size = HostFlashHandleSize(source);
    if (size < 0 || static_cast<std::uint32_t>(size) >= HostFlashFreeSpace()) {
        HostFlashClose(source);
        return kFlashErrNoRoom;
    }
    std::int32_t target = HostFlashCreateFile(to.c_str());
    if (target == 0) target = HostFlashOpen(to.c_str(), kFlashOpenWrite);
    if (target < 0) {
        HostFlashClose(source);
        return target;
    }
    std::vector<std::uint8_t> block(
        std::min<std::uint32_t>(static_cast<std::uint32_t>(size), kCopyBlock));
    std::int32_t code = 0;
    for (std::int32_t left = size; left > 0 && code == 0;) {
        const std::int32_t n =
            std::min<std::int32_t>(left, static_cast<std::int32_t>(block.size()));
        if (HostFlashRead(source, block.data(), n) != n ||
            HostFlashWrite(target, block.data(), n) != n)
            code = kCopyShort;
        left -= n;
    }
    HostFlashClose(source);
    HostFlashClose(target);
    return code;
}

std::int32_t FileStreamDevice::MoveByCopy(const char* name, const char* folder) {
    int locked = 0;
    if (std::int32_t code = GetLock(&locked)) return code;
    if (std::int32_t code = CopyTo(name, folder)) return SetHandle(code);
    if (locked) SetLock(0);
    Delete();
    Rename(name, folder);
    return locked ? SetLock(1) : 0;
}

std::int32_t FileStreamDevice::MoveTo(const char* name, const char* folder) {
    SetHandle(0);
    const std::string newName = name ? name : "";
    const std::string newFolder = folder ? folder : "";
    const std::int32_t folderCode = CheckFolderName(newFolder.c_str());
    const bool folderChanges = newFolder != FolderText();
    if (folderChanges && !newName.empty()) {
        std::int32_t code = folderCode;
        if (code == 0) code = CheckName(newName.c_str());
        if (code != 0) {
            SetHandle(code);
            return 1;
        }
        return MoveByCopy(newName.c_str(), newFolder.c_str());
    }
    std::int32_t code = folderCode;
    if (!newName.empty()) {
        if (newName == NameText()) return 0;
        if (code == 0) code = CheckName(newName.c_str());
    } else if (!folderChanges) {
        return 0;
    }
    if (code != 0) return SetHandle(code);
    const std::string oldName = NameText();
    const std::string oldFolder = FolderText();
    if (!FlashNameIsPathSafe(oldName.c_str()) || !FlashNameIsPathSafe(oldFolder.c_str()))
        return SetHandle(kFlashErrBadName);
    Rename(newName.c_str(), newFolder.c_str());
    const std::string from =
        newName.empty() ? oldFolder : BuildPath(oldName.c_str(), oldFolder.c_str());
    const std::string to =
        newName.empty() ? newFolder : BuildPath(newName.c_str(), newFolder.c_str());
    return SetHandle(HostFlashRename(from.c_str(), to.c_str()));
}

std::int32_t FileStreamDevice::Delete() {
    if (IsOpen() && handle_ > 0) HostFlashClose(handle_);
    SetOpenBit(false);
    handle_ = 0;
    std::string path;
    if (!TargetPath(path)) return kFlashErrBadName;
    return SetHandle(HostFlashDelete(path.c_str()));
}

std::int32_t FileStreamDevice::CheckName(const char* text) {
    return FlashCheckName(text);
}

std::string& FileStreamDevice::GetErrorText(std::string& out) {
    return StreamDeviceErrorText(*this, StreamStorageGlobals().hooks.fileErrorMessage, out);
}

std::int32_t FileStreamDevice::SetLock(int on) {
    std::string path;
    if (!TargetPath(path)) return kFlashErrBadName;
    return SetHandle(HostFlashSetAttributes(
        path.c_str(), on ? kFlashAttrNormal | kFlashAttrReadOnly : kFlashAttrNormal));
}

std::int32_t FileStreamDevice::GetLock(int* locked) {
    if (locked) *locked = 0;
    std::string path;
    if (!TargetPath(path)) return kFlashErrBadName;
    std::uint16_t attributes = 0;
    const std::int32_t code =
        SetHandle(HostFlashGetInfo(path.c_str(), nullptr, nullptr, &attributes));
    if (code == 0 && locked) *locked = (attributes & kFlashAttrReadOnly) ? 1 : 0;
    return code;
}

}  // namespace tl
