// The store of one virtual handheld: the flash folders and files in host
// memory and the 512 KB main-memory block as its image. It reads and writes
// the .vtl document (and old .fls flash images) and serves the handheld's
// flash-file functions.
#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "base/host_flash.h"
#include "base/mcs_store.h"
#include "documents/flash_folder.h"

namespace tl {

inline constexpr std::uint32_t kFlashCapacity = 5495000;
// Creating a folder or file is refused while folders and files together
// number more than this.
inline constexpr std::size_t kFlashEntryLimit = 372;
inline constexpr std::uint16_t kVtlVersionFlash = 1;  // an old .fls flash image
inline constexpr std::uint16_t kVtlVersionDocument = 2;

// Change notices.
inline constexpr std::int32_t kFlashNoticeFileCreated = 0;
inline constexpr std::int32_t kFlashNoticeFolderCreated = 1;
inline constexpr std::int32_t kFlashNoticeAttributes = 2;
inline constexpr std::int32_t kFlashNoticeFileRenamed = 3;  // old path, new path
inline constexpr std::int32_t kFlashNoticeFolderRenamed = 4;
inline constexpr std::int32_t kFlashNoticeFileDeleted = 5;
inline constexpr std::int32_t kFlashNoticeFolderDeleted = 6;

// An open flash file.
struct CFlashHandle {
    CFlashFile* file = nullptr;
    std::uint32_t position = 0;
    bool written = false;
    bool truncating = false;  // opened in mode 2
    bool writing = false;     // opened in a write mode
};

// What the main memory held after the last load, reset or save.
struct CFlashSnapshot {
    std::uint32_t used = 0;
    std::uint32_t foldersInUse = 0;
    std::uint16_t counts[kMcsFolderCount] = {};
    std::uint32_t bytes[kMcsFolderCount] = {};
    bool operator==(const CFlashSnapshot&) const = default;
};

class CFlashStore final : public HostFlashStore {
public:
    // Called when a file opened for truncating write is closed after a change
    // (the document saves itself).
    using WriteListener = std::function<void()>;
    using ChangeListener =
        std::function<void(std::int32_t code, const char* path, const char* secondPath)>;

    CFlashStore() = default;
    // Leaves no dangling current block or current flash store behind.
    ~CFlashStore() override;
    CFlashStore(const CFlashStore&) = delete;
    CFlashStore& operator=(const CFlashStore&) = delete;

    // A .vtl (version 2) or .fls (version 1) file; 1, or 0 with the store reset.
    int Load(const char* path);
    // A version-2 .vtl file, written whole or not at all; 1 on success.
    int Save(const char* path);
    // Why the last Save failed: the system's error number, 0 when it
    // succeeded or failed for want of a main memory.
    int SaveError() const { return saveError_; }
    // No folders, no image.
    void Clear();
    // No folders, and the changed flag cleared.
    void ClearFolders();
    // A fresh main memory (made current) with the folder "main.NFQ"; changed.
    void Reset();
    // A fresh main memory (made current); folders and changed flag stay.
    void ResetMemory();
    void ActivateImage();
    // 1 when the changed flag is set or the image differs from the snapshot.
    int IsChanged();
    void SetWriteListener(WriteListener listener) { writeListener_ = std::move(listener); }
    void SetChangeListener(ChangeListener listener) { changeListener_ = std::move(listener); }
    void NotifyChange(std::int32_t code, const char* path, const char* secondPath = "");

    McsStore* Image() { return image_.get(); }
    const std::vector<std::unique_ptr<CFlashFolder>>& Folders() const { return folders_; }
    CFlashFolder* FindFolder(const std::string& name) const;
    std::size_t EntryCount() const;
    std::uint64_t UsedBytes() const;

    // The handheld's flash-file functions.
    std::int32_t Open(const char* path, int mode) override;
    std::int32_t Read(std::int32_t handle, void* buffer, std::int32_t n) override;
    std::int32_t Write(std::int32_t handle, const void* buffer, std::int32_t n) override;
    std::int32_t Close(std::int32_t handle) override;
    std::int32_t HandleSize(std::int32_t handle) override;
    std::int32_t HandleType(std::int32_t handle) override;
    std::int32_t CreateFile(const char* path) override;
    std::int32_t CreateFolder(const char* folder) override;
    std::int32_t Delete(const char* path) override;
    std::int32_t Rename(const char* oldPath, const char* newPath) override;
    std::int32_t GetInfo(const char* path, std::uint32_t* size, int* type,
                         std::uint16_t* attributes) override;
    std::int32_t SetAttributes(const char* path, std::uint16_t attributes) override;
    std::uint32_t FreeSpace() override;
    std::int32_t FindFirst(const char* pattern, std::int32_t* search, char* name,
                           std::uint32_t* size, int* type, std::uint16_t* attributes) override;
    std::int32_t FindNext(std::int32_t search, char* name, std::uint32_t* size, int* type,
                          std::uint16_t* attributes) override;
    std::int32_t FindClose(std::int32_t search) override;

private:
    struct Search {
        bool files = false;
        std::string folder;
        std::string pattern;
        bool hasLast = false;
        std::string last;  // the name returned last
    };

    void NewImage();
    void DeleteFolders();
    void DropHandlesOf(const CFlashFile* file);
    void TakeSnapshot();
    CFlashSnapshot Measure();
    bool LoadRecords(CHexRecordFile& file, std::uint16_t version);
    bool LoadImage(CHexRecordFile& file);
    bool SaveImage(CHexRecordFile& file);
    CFlashHandle* FindHandle(std::int32_t handle);
    // Folder and file of a path with ".NFQ\"; either may come back null.
    bool Lookup(const char* path, CFlashFolder** folder, CFlashFile** file) const;

    CFlashSnapshot snapshot_;
    WriteListener writeListener_;
    ChangeListener changeListener_;
    std::vector<std::unique_ptr<CFlashFolder>> folders_;
    bool changed_ = false;
    int saveError_ = 0;
    std::unique_ptr<McsStore> image_;

    std::map<std::int32_t, std::unique_ptr<CFlashHandle>> handles_;
    std::int32_t nextHandle_ = 1;
    std::map<std::int32_t, Search> searches_;
    std::int32_t nextSearch_ = 1;
};

}  // namespace tl
