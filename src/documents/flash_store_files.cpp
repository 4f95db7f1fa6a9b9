// The handheld's flash-file functions on the store's folders and files.
#include <algorithm>
#include <cstring>
#include <new>

#include "base/flash_pattern.h"
#include "documents/flash_paths.h"
#include "documents/flash_store.h"

namespace tl {

namespace {

std::int32_t NextId(std::int32_t& next) {
    const std::int32_t id = next;
    next = next == INT32_MAX ? 1 : next + 1;
    return id;
}

}  // namespace

bool CFlashStore::Lookup(const char* path, CFlashFolder** folder, CFlashFile** file) const {
    std::string folderName, fileName;
    *folder = nullptr;
    *file = nullptr;
    if (!HostFlashSplitPath(path, folderName, fileName)) return false;
    *folder = FindFolder(folderName);
    if (*folder) *file = (*folder)->FindFile(fileName);
    return true;
}

CFlashHandle* CFlashStore::FindHandle(std::int32_t handle) {
    auto it = handles_.find(handle);
    return it == handles_.end() ? nullptr : it->second.get();
}

void CFlashStore::DropHandlesOf(const CFlashFile* file) {
    std::erase_if(handles_, [file](const auto& h) { return h.second->file == file; });
}

std::uint32_t CFlashStore::FreeSpace() {
    const std::uint64_t used = UsedBytes();
    return used >= kFlashCapacity ? 0 : static_cast<std::uint32_t>(kFlashCapacity - used);
}

std::int32_t CFlashStore::Open(const char* path, int mode) {
    std::string folderName, fileName;
    if (!HostFlashSplitPath(path, folderName, fileName)) return kFlashErrBadPath;
    if (!HostFlashNameIsValid(fileName.c_str())) return kFlashErrBadFileName;
    CFlashFolder* folder = FindFolder(folderName);
    CFlashFile* file = folder ? folder->FindFile(fileName) : nullptr;
    if (!file) return kFlashErrNotFound;
    const bool writing = FlashOpenModeWrites(mode);
    if (writing && file->ReadOnly()) return kFlashErrReadOnly;
    if (file->open) return kFlashErrAlreadyOpen;
    auto handle = std::make_unique<CFlashHandle>();
    handle->file = file;
    handle->truncating = mode == kFlashOpenWrite;
    handle->writing = writing;
    if (handle->truncating) file->data.clear();
    file->open = true;
    const std::int32_t id = NextId(nextHandle_);
    handles_[id] = std::move(handle);
    return id;
}

std::int32_t CFlashStore::Close(std::int32_t handle) {
    auto it = handles_.find(handle);
    if (it == handles_.end()) return kFlashErrBadPath;
    const std::unique_ptr<CFlashHandle> h = std::move(it->second);
    handles_.erase(it);
    if (h->written) changed_ = true;
    const bool wasOpen = h->file->open;
    h->file->open = false;
    if (h->truncating && changed_ && writeListener_) writeListener_();
    return wasOpen ? kFlashOk : kFlashErrBadPath;
}

std::int32_t CFlashStore::Read(std::int32_t handle, void* buffer, std::int32_t n) {
    CFlashHandle* h = FindHandle(handle);
    if (!h || n < 0 || (n > 0 && !buffer)) return kFlashErrBadPath;
    const std::uint32_t size = h->file->Size();
    if (h->position > size || size - h->position < static_cast<std::uint32_t>(n))
        return kFlashErrBadPath;
    if (n > 0) std::memcpy(buffer, h->file->data.data() + h->position, static_cast<std::size_t>(n));
    h->position += static_cast<std::uint32_t>(n);
    return n;
}

std::int32_t CFlashStore::Write(std::int32_t handle, const void* buffer, std::int32_t n) {
    CFlashHandle* h = FindHandle(handle);
    if (!h || n < 0 || (n > 0 && !buffer)) return kFlashErrBadPath;
    // A handle opened for reading does not get around the read-only bit.
    if (!h->writing && h->file->ReadOnly()) return kFlashErrReadOnly;
    if (FreeSpace() < static_cast<std::uint32_t>(n)) return kFlashErrNoSpace;
    CFlashFile& file = *h->file;
    const std::uint64_t end = std::uint64_t{h->position} + static_cast<std::uint32_t>(n);
    if (end > file.data.size()) {
        try {
            file.data.resize(static_cast<std::size_t>(end));
        } catch (const std::bad_alloc&) {
            return kFlashErrBadPath;
        }
    }
    if (n > 0) std::memcpy(file.data.data() + h->position, buffer, static_cast<std::size_t>(n));
    h->position += static_cast<std::uint32_t>(n);
    h->written = true;
    return n;
}

std::int32_t CFlashStore::HandleSize(std::int32_t handle) {
    CFlashHandle* h = FindHandle(handle);
    return h ? static_cast<std::int32_t>(h->file->Size()) : 0;
}

std::int32_t CFlashStore::HandleType(std::int32_t handle) {
    CFlashHandle* h = FindHandle(handle);
    return h ? h->file->type : kFlashErrBadPath;
}

std::int32_t CFlashStore::CreateFile(const char* path) {
    if (EntryCount() > kFlashEntryLimit) return kFlashErrNoSpace;
    std::string folderName, fileName;
    if (!HostFlashSplitPath(path, folderName, fileName)) return kFlashErrBadPath;
    if (!HostFlashNameIsValid(fileName.c_str())) return kFlashErrBadFileName;
    CFlashFolder* folder = FindFolder(folderName);
    auto file = std::make_unique<CFlashFile>();
    file->name = fileName;
    if (!folder || !folder->InsertFile(file)) return kFlashErrExists;
    changed_ = true;
    NotifyChange(kFlashNoticeFileCreated, path);
    return kFlashOk;
}

std::int32_t CFlashStore::CreateFolder(const char* name) {
    if (!HostFlashNameIsValid(name)) return kFlashErrBadPath;
    if (EntryCount() > kFlashEntryLimit) return kFlashErrNoSpace;
    auto folder = std::make_unique<CFlashFolder>();
    folder->name = name;
    if (!FlashInsertByName(folders_, folder)) return kFlashErrExists;
    changed_ = true;
    NotifyChange(kFlashNoticeFolderCreated, name);
    return kFlashOk;
}

std::int32_t CFlashStore::Delete(const char* path) {
    if (!path) return kFlashErrBadPath;
    CFlashFolder* folder = nullptr;
    CFlashFile* file = nullptr;
    if (Lookup(path, &folder, &file)) {
        if (!file) return kFlashErrBadPath;
        DropHandlesOf(file);
        folder->RemoveFile(file);
        NotifyChange(kFlashNoticeFileDeleted, path);
    } else {
        auto it = std::find_if(folders_.begin(), folders_.end(),
                               [path](const auto& f) { return f->name == path; });
        if (it == folders_.end()) return kFlashErrBadPath;
        for (const auto& f : (*it)->files) DropHandlesOf(f.get());
        folders_.erase(it);
        NotifyChange(kFlashNoticeFolderDeleted, path);
    }
    changed_ = true;
    return kFlashOk;
}

std::int32_t CFlashStore::Rename(const char* oldPath, const char* newPath) {
    if (!oldPath || !newPath) return kFlashErrBadPath;
    if (std::strcmp(oldPath, newPath) == 0) return kFlashOk;
    std::string oldFolder, oldFile, newFolder, newFile;
    const bool oldIsFile = HostFlashSplitPath(oldPath, oldFolder, oldFile);
    const bool newIsFile = HostFlashSplitPath(newPath, newFolder, newFile);
    if (!oldIsFile && !newIsFile) {
        auto it = std::find_if(folders_.begin(), folders_.end(),
                               [oldPath](const auto& f) { return f->name == oldPath; });
        if (it == folders_.end() || !HostFlashNameIsValid(newPath)) return kFlashErrBadPath;
        if (FindFolder(newPath)) return kFlashErrExists;
        std::unique_ptr<CFlashFolder> folder = std::move(*it);
        folders_.erase(it);
        folder->name = newPath;
        FlashInsertByName(folders_, folder);
        changed_ = true;
        NotifyChange(kFlashNoticeFolderRenamed, oldPath, newPath);
        return kFlashOk;
    }
    if (!oldIsFile || !newIsFile || !HostFlashNameIsValid(newFile.c_str())) return kFlashErrBadPath;
    CFlashFolder* from = FindFolder(oldFolder);
    CFlashFolder* to = oldFolder == newFolder ? from : FindFolder(newFolder);
    if (!from || !to) return kFlashErrBadPath;
    if (to->FindFile(newFile)) return kFlashErrExists;
    CFlashFile* file = from->FindFile(oldFile);
    if (!file) return kFlashErrBadPath;
    std::unique_ptr<CFlashFile> moved = from->RemoveFile(file);
    moved->name = newFile;
    to->InsertFile(moved);
    changed_ = true;
    NotifyChange(kFlashNoticeFileRenamed, oldPath, newPath);
    return kFlashOk;
}

std::int32_t CFlashStore::SetAttributes(const char* path, std::uint16_t attributes) {
    CFlashFolder* folder = nullptr;
    CFlashFile* file = nullptr;
    if (folders_.empty() || !Lookup(path, &folder, &file) || !file) return kFlashErrNotFound;
    file->attributes = static_cast<std::uint8_t>(attributes);
    NotifyChange(kFlashNoticeAttributes, path);
    return kFlashOk;
}

std::int32_t CFlashStore::GetInfo(const char* path, std::uint32_t* size, int* type,
                                  std::uint16_t* attributes) {
    CFlashFolder* folder = nullptr;
    CFlashFile* file = nullptr;
    if (folders_.empty() || !Lookup(path, &folder, &file) || !file) return kFlashErrNotFound;
    if (size) *size = file->Size();
    if (type) *type = file->type;
    if (attributes) *attributes = file->attributes;
    return kFlashOk;
}

std::int32_t CFlashStore::FindFirst(const char* pattern, std::int32_t* search, char* name,
                                    std::uint32_t* size, int* type, std::uint16_t* attributes) {
    if (!pattern || !search || !name || !size || !type || !attributes) return kFlashErrBadPath;
    Search s;
    s.files = HostFlashSplitPath(pattern, s.folder, s.pattern);
    if (!s.files) s.pattern = pattern;
    const std::int32_t id = NextId(nextSearch_);
    searches_[id] = std::move(s);
    if (FindNext(id, name, size, type, attributes) != kFlashOk) {
        searches_.erase(id);
        return kFlashErrBadPath;
    }
    *search = id;
    return kFlashOk;
}

std::int32_t CFlashStore::FindNext(std::int32_t search, char* name, std::uint32_t* size,
                                   int* type, std::uint16_t* attributes) {
    auto it = searches_.find(search);
    if (it == searches_.end() || !name || !size || !type || !attributes) return kFlashErrBadPath;
    Search& s = it->second;
    // From the element after the one returned last, or from the start when it
    // has gone meanwhile.
    auto next = [&s](const auto& items) {
        std::size_t from = 0;
        if (s.hasLast)
            for (std::size_t i = 0; i < items.size(); ++i)
                if (items[i]->name == s.last) {
                    from = i + 1;
                    break;
                }
        for (std::size_t i = from; i < items.size(); ++i)
            if (FlashMatchPattern(s.pattern.c_str(), items[i]->name.c_str())) return i;
        return items.size();
    };
    auto found = [&](const std::string& n) {
        const std::size_t len = std::min(std::strlen(n.c_str()), kFlashFindNameBytes - 1);
        std::memcpy(name, n.data(), len);
        name[len] = 0;
        s.hasLast = true;
        s.last = n;
        return kFlashOk;
    };
    if (!s.files) {
        const std::size_t i = next(folders_);
        if (i == folders_.size()) return kFlashErrBadPath;
        *size = 0;
        *type = kFlashTypeFoundFolder;
        *attributes = 0;
        return found(folders_[i]->name);
    }
    const CFlashFolder* folder = FindFolder(s.folder);
    if (!folder) return kFlashErrBadPath;
    const std::size_t i = next(folder->files);
    if (i == folder->files.size()) return kFlashErrBadPath;
    const CFlashFile& f = *folder->files[i];
    *size = f.Size();
    *type = f.type;
    *attributes = f.attributes;
    return found(f.name);
}

std::int32_t CFlashStore::FindClose(std::int32_t search) {
    return searches_.erase(search) ? kFlashOk : kFlashErrBadPath;
}

}  // namespace tl
