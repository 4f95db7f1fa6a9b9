#include "base/memory_flash_store.h"

#include <algorithm>
#include <cstring>

#include "base/flash_names.h"
#include "base/flash_pattern.h"

namespace tl {

bool MemoryFlashStore::Parse(const char* path, Path& out) const {
    if (!path || !*path) return false;
    const char* sep = std::strchr(path, '\\');
    if (sep) {
        if (std::strchr(sep + 1, '\\')) return false;
        out.folder.assign(path, sep);
        out.name = sep + 1;
        if (out.folder.empty() || out.name.empty()) return false;
    } else if (folders_.count(path)) {
        out.folder = path;
        out.name.clear();
    } else {
        out.folder.clear();
        out.name = path;
    }
    return FlashNameIsPathSafe(out.folder.c_str()) && FlashNameIsPathSafe(out.name.c_str());
}

MemoryFlashStore::File* MemoryFlashStore::Find(const Path& p) {
    auto f = folders_.find(p.folder);
    if (f == folders_.end() || p.name.empty()) return nullptr;
    auto file = f->second.find(p.name);
    return file == f->second.end() ? nullptr : &file->second;
}

const MemoryFlashStore::File* MemoryFlashStore::Find(const Path& p) const {
    return const_cast<MemoryFlashStore*>(this)->Find(p);
}

MemoryFlashStore::Handle* MemoryFlashStore::FindHandle(std::int32_t handle) {
    auto h = handles_.find(handle);
    return h == handles_.end() ? nullptr : &h->second;
}

std::uint64_t MemoryFlashStore::UsedBytes() const {
    std::uint64_t used = 0;
    for (const auto& [folder, files] : folders_)
        for (const auto& [name, file] : files) used += file.bytes.size();
    return used;
}

std::uint32_t MemoryFlashStore::FreeSpace() {
    const std::uint64_t used = UsedBytes();
    return used >= capacity_ ? 0 : static_cast<std::uint32_t>(capacity_ - used);
}

std::int32_t MemoryFlashStore::Open(const char* path, int mode) {
    Path p;
    if (!Parse(path, p) || p.name.empty()) return kFlashErrBadName;
    File* file = Find(p);
    if (!file) return kFlashErrFailed;
    if (FlashOpenModeWrites(mode)) {
        if (file->attributes & kFlashAttrReadOnly) return kFlashErrReadOnly;
        if (mode == kFlashOpenWrite) file->bytes.clear();
    } else if (mode != kFlashOpenRead) {
        return kFlashErrFailed;
    }
    const std::int32_t handle = nextHandle_++;
    handles_[handle] = Handle{p, mode, 0};
    return handle;
}

std::int32_t MemoryFlashStore::Read(std::int32_t handle, void* buffer, std::int32_t n) {
    Handle* h = FindHandle(handle);
    File* file = h ? Find(h->path) : nullptr;
    if (!file || h->mode == kFlashOpenWrite) return kFlashErrBadHandle;
    if (n < 0 || (n > 0 && !buffer)) return kFlashErrFailed;
    const std::size_t size = file->bytes.size();
    const std::size_t count = std::min<std::size_t>(static_cast<std::size_t>(n),
                                                    h->position < size ? size - h->position : 0);
    if (count) std::memcpy(buffer, file->bytes.data() + h->position, count);
    h->position += count;
    return static_cast<std::int32_t>(count);
}

std::int32_t MemoryFlashStore::Write(std::int32_t handle, const void* buffer, std::int32_t n) {
    Handle* h = FindHandle(handle);
    File* file = h ? Find(h->path) : nullptr;
    if (!file || !FlashOpenModeWrites(h->mode)) return kFlashErrBadHandle;
    if (n < 0 || (n > 0 && !buffer)) return kFlashErrFailed;
    if (n == 0) return 0;
    const std::size_t size = file->bytes.size();
    const std::size_t end = h->position + static_cast<std::size_t>(n);
    const std::size_t growth = end > size ? end - size : 0;
    const std::size_t room = FreeSpace();
    std::size_t count = static_cast<std::size_t>(n);
    if (growth > room) count -= growth - room;
    if (count == 0) return kFlashErrNoRoom;
    if (h->position + count > size) file->bytes.resize(h->position + count);
    std::memcpy(file->bytes.data() + h->position, buffer, count);
    h->position += count;
    return static_cast<std::int32_t>(count);
}

std::int32_t MemoryFlashStore::HandleSize(std::int32_t handle) {
    Handle* h = FindHandle(handle);
    File* file = h ? Find(h->path) : nullptr;
    return file ? static_cast<std::int32_t>(file->bytes.size()) : 0;
}

std::int32_t MemoryFlashStore::HandleType(std::int32_t handle) {
    Handle* h = FindHandle(handle);
    return h && Find(h->path) ? kFlashTypeFile : kFlashErrBadPath;
}

std::int32_t MemoryFlashStore::CreateFile(const char* path) {
    Path p;
    if (!Parse(path, p) || p.name.empty()) return kFlashErrBadName;
    auto f = folders_.find(p.folder);
    if (f == folders_.end()) return kFlashErrFailed;
    if (f->second.count(p.name)) return kFlashErrExists;
    f->second[p.name] = File{};
    return kFlashOk;
}

std::int32_t MemoryFlashStore::CreateFolder(const char* folder) {
    if (!folder || !*folder || !FlashNameIsPathSafe(folder)) return kFlashErrBadName;
    if (folders_.count(folder)) return kFlashErrExists;
    if (folders_[""].count(folder)) return kFlashErrExists;  // a top file of that name
    folders_[folder];
    return kFlashOk;
}

std::int32_t MemoryFlashStore::Delete(const char* path) {
    Path p;
    if (!Parse(path, p)) return kFlashErrBadName;
    if (p.name.empty()) {
        folders_.erase(p.folder);
        return kFlashOk;
    }
    File* file = Find(p);
    if (!file || (file->attributes & kFlashAttrReadOnly)) return kFlashErrFailed;
    folders_[p.folder].erase(p.name);
    return kFlashOk;
}

std::int32_t MemoryFlashStore::Rename(const char* oldPath, const char* newPath) {
    Path from, to;
    if (!Parse(oldPath, from) || !Parse(newPath, to)) return kFlashErrBadName;
    if (from.name.empty()) {
        // A folder: the new path must name no existing folder or top file.
        if (to.folder.empty() && folders_[""].count(to.name)) return kFlashErrExists;
        if (!to.name.empty() && !to.folder.empty()) return kFlashErrBadName;
        const std::string newFolder = to.folder.empty() ? to.name : to.folder;
        if (folders_.count(newFolder)) return kFlashErrExists;
        auto node = folders_.extract(from.folder);
        node.key() = newFolder;
        folders_.insert(std::move(node));
        for (auto& [id, h] : handles_)
            if (h.path.folder == from.folder) h.path.folder = newFolder;
        return kFlashOk;
    }
    if (to.name.empty()) return kFlashErrExists;  // names an existing folder
    File* file = Find(from);
    if (!file) return kFlashErrFailed;
    auto dest = folders_.find(to.folder);
    if (dest == folders_.end()) return kFlashErrFailed;
    if (dest->second.count(to.name)) return kFlashErrExists;
    File moved = std::move(*file);
    folders_[from.folder].erase(from.name);
    dest->second[to.name] = std::move(moved);
    for (auto& [id, h] : handles_)
        if (h.path.folder == from.folder && h.path.name == from.name) h.path = to;
    return kFlashOk;
}

std::int32_t MemoryFlashStore::GetInfo(const char* path, std::uint32_t* size, int* type,
                                       std::uint16_t* attributes) {
    Path p;
    if (!Parse(path, p)) return kFlashErrFailed;
    if (p.name.empty()) {
        if (size) *size = 0;
        if (type) *type = kFlashTypeFolder;
        if (attributes) *attributes = kFlashAttrNormal;
        return kFlashOk;
    }
    const File* file = Find(p);
    if (!file) return kFlashErrFailed;
    if (size) *size = static_cast<std::uint32_t>(file->bytes.size());
    if (type) *type = kFlashTypeFile;
    if (attributes) *attributes = file->attributes;
    return kFlashOk;
}

std::int32_t MemoryFlashStore::SetAttributes(const char* path, std::uint16_t attributes) {
    Path p;
    if (!Parse(path, p)) return kFlashErrFailed;
    File* file = Find(p);
    if (!file) return kFlashErrFailed;
    file->attributes = attributes;
    return kFlashOk;
}

std::int32_t MemoryFlashStore::FindFirst(const char* pattern, std::int32_t* search, char* name,
                                         std::uint32_t* size, int* type,
                                         std::uint16_t* attributes) {
    if (!pattern || !search || !name || !size || !type || !attributes) return kFlashErrBadPath;
    Search s;
    if (const char* sep = std::strchr(pattern, '\\')) {
        s.files = true;
        s.folder.assign(pattern, sep);
        s.pattern = sep + 1;
    } else {
        s.pattern = pattern;
    }
    const std::int32_t id = nextSearch_++;
    searches_[id] = std::move(s);
    const std::int32_t r = FindNext(id, name, size, type, attributes);
    if (r != kFlashOk) {
        searches_.erase(id);
        return r;
    }
    *search = id;
    return kFlashOk;
}

std::int32_t MemoryFlashStore::FindNext(std::int32_t search, char* name, std::uint32_t* size,
                                        int* type, std::uint16_t* attributes) {
    auto it = searches_.find(search);
    if (it == searches_.end() || !name || !size || !type || !attributes) return kFlashErrBadPath;
    Search& s = it->second;
    auto found = [&](const std::string& n, std::uint32_t sz, int ty, std::uint16_t attr) {
        const std::size_t len = std::min(n.size(), kFlashFindNameBytes - 1);
        std::memcpy(name, n.data(), len);
        name[len] = 0;
        *size = sz;
        *type = ty;
        *attributes = attr;
        s.last = n;
        return kFlashOk;
    };
    if (!s.files) {
        for (auto f = folders_.upper_bound(s.last); f != folders_.end(); ++f)
            if (!f->first.empty() && FlashMatchPattern(s.pattern.c_str(), f->first.c_str()))
                return found(f->first, 0, kFlashTypeFoundFolder, 0);
        return kFlashErrBadPath;
    }
    auto folder = folders_.find(s.folder);
    if (folder == folders_.end()) return kFlashErrBadPath;
    for (auto f = folder->second.upper_bound(s.last); f != folder->second.end(); ++f)
        if (FlashMatchPattern(s.pattern.c_str(), f->first.c_str()))
            return found(f->first, static_cast<std::uint32_t>(f->second.bytes.size()),
                         kFlashTypeFile, f->second.attributes);
    return kFlashErrBadPath;
}

bool MemoryFlashStore::HasFile(const char* path) const {
    Path p;
    return Parse(path, p) && Find(p);
}

bool MemoryFlashStore::HasFolder(const char* folder) const {
    return folder && *folder && folders_.count(folder);
}

std::vector<std::uint8_t> MemoryFlashStore::FileBytes(const char* path) const {
    Path p;
    const File* file = Parse(path, p) ? Find(p) : nullptr;
    return file ? file->bytes : std::vector<std::uint8_t>{};
}

bool MemoryFlashStore::PutFile(const char* path, const std::vector<std::uint8_t>& bytes) {
    Path p;
    if (!Parse(path, p) || p.name.empty()) return false;
    folders_[p.folder][p.name] = File{bytes, kFlashAttrNormal};
    return true;
}

}  // namespace tl
