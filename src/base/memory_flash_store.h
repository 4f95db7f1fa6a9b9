// A flash store held in memory: folders of files with attributes, a fixed
// capacity, and positive handles. The tests and the headless host use it in
// place of the desktop's store.
#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "base/host_flash.h"

namespace tl {

class MemoryFlashStore : public HostFlashStore {
public:
    static constexpr std::uint32_t kDefaultCapacity = 4u << 20;

    explicit MemoryFlashStore(std::uint32_t capacity = kDefaultCapacity) : capacity_(capacity) {}

    std::int32_t Open(const char* path, int mode) override;
    std::int32_t Read(std::int32_t handle, void* buffer, std::int32_t n) override;
    // Writes what fits; -4 when nothing does.
    std::int32_t Write(std::int32_t handle, const void* buffer, std::int32_t n) override;
    std::int32_t Close(std::int32_t handle) override {
        return handles_.erase(handle) ? kFlashOk : kFlashErrBadPath;
    }
    std::int32_t HandleSize(std::int32_t handle) override;
    // Every file is of type 1.
    std::int32_t HandleType(std::int32_t handle) override;
    std::int32_t CreateFile(const char* path) override;
    std::int32_t CreateFolder(const char* folder) override;
    // A read-only file is not deleted (-1); a folder goes with all its files.
    std::int32_t Delete(const char* path) override;
    std::int32_t Rename(const char* oldPath, const char* newPath) override;
    std::int32_t GetInfo(const char* path, std::uint32_t* size, int* type,
                         std::uint16_t* attributes) override;
    std::int32_t SetAttributes(const char* path, std::uint16_t attributes) override;
    std::uint32_t FreeSpace() override;
    // Folders in name order, or the files of one; the top's files are not searched.
    std::int32_t FindFirst(const char* pattern, std::int32_t* search, char* name,
                           std::uint32_t* size, int* type, std::uint16_t* attributes) override;
    std::int32_t FindNext(std::int32_t search, char* name, std::uint32_t* size, int* type,
                          std::uint16_t* attributes) override;
    std::int32_t FindClose(std::int32_t search) override {
        return searches_.erase(search) ? kFlashOk : kFlashErrBadPath;
    }

    // For tests and the headless host.
    void SetCapacity(std::uint32_t capacity) { capacity_ = capacity; }
    bool HasFile(const char* path) const;
    bool HasFolder(const char* folder) const;
    // The file's bytes, empty when it does not exist.
    std::vector<std::uint8_t> FileBytes(const char* path) const;
    // Creates or replaces a file (its folder is created too); false for a bad path.
    bool PutFile(const char* path, const std::vector<std::uint8_t>& bytes);
    std::size_t OpenHandles() const { return handles_.size(); }

private:
    struct File {
        std::vector<std::uint8_t> bytes;
        std::uint16_t attributes = kFlashAttrNormal;
    };
    struct Path {
        std::string folder;  // "" for the top
        std::string name;    // "" when the path names a folder
    };
    struct Handle {
        Path path;
        int mode = 0;
        std::size_t position = 0;
    };
    struct Search {
        bool files = false;  // of one folder, else of the folders
        std::string folder;
        std::string pattern;
        std::string last;  // the name returned last
    };

    // Splits a path into folder and file name; false for a malformed path.
    // A path without separator names a folder when one of that name exists.
    bool Parse(const char* path, Path& out) const;
    File* Find(const Path& p);
    const File* Find(const Path& p) const;
    Handle* FindHandle(std::int32_t handle);
    std::uint64_t UsedBytes() const;

    std::map<std::string, std::map<std::string, File>> folders_{{"", {}}};
    std::map<std::int32_t, Handle> handles_;
    std::int32_t nextHandle_ = 1;
    std::map<std::int32_t, Search> searches_;
    std::int32_t nextSearch_ = 1;
    std::uint32_t capacity_;
};

}  // namespace tl
