// The virtual flash store: files of the virtual handheld that the desktop host
// keeps (Notefolio documents and the like). The handheld side owns this
// interface; the host implements it, and tests use MemoryFlashStore.
//
// Paths are a folder, a backslash and a file name, a folder alone, or a file
// name alone (a file at the top). Results are 0 or a negative flash code;
// handles are positive.
#pragma once

#include <cstdint>

namespace tl {

inline constexpr std::int32_t kFlashOk = 0;
inline constexpr std::int32_t kFlashErrFailed = -1;   // not found, refused, or any other failure
inline constexpr std::int32_t kFlashErrBadName = -2;  // an invalid file or folder name
inline constexpr std::int32_t kFlashErrNoRoom = -4;   // the store is full
inline constexpr std::int32_t kFlashErrBadHandle = -12;
inline constexpr std::int32_t kFlashErrExists = -13;  // the file or folder exists already

inline constexpr int kFlashOpenRead = 1;
inline constexpr int kFlashOpenWrite = 2;  // truncates

// Info types.
inline constexpr int kFlashTypeFile = 1;
inline constexpr int kFlashTypeFolder = 2;

// Attribute words: the base value, with bit 0 set for read-only.
inline constexpr std::uint16_t kFlashAttrNormal = 0x8000;
inline constexpr std::uint16_t kFlashAttrReadOnly = 0x0001;

class HostFlashStore {
public:
    virtual ~HostFlashStore() = default;

    // Mode 1 reads, mode 2 writes (truncating); a handle or a negative code.
    virtual std::int32_t Open(const char* path, int mode) = 0;
    // Bytes read or written, or a negative code.
    virtual std::int32_t Read(std::int32_t handle, void* buffer, std::int32_t n) = 0;
    virtual std::int32_t Write(std::int32_t handle, const void* buffer, std::int32_t n) = 0;
    virtual void Close(std::int32_t handle) = 0;
    virtual std::int32_t HandleSize(std::int32_t handle) = 0;
    // -13 when the file exists.
    virtual std::int32_t CreateFile(const char* path) = 0;
    // -13 when the folder exists (callers go on).
    virtual std::int32_t CreateFolder(const char* folder) = 0;
    // A path naming a folder deletes the folder with its files.
    virtual std::int32_t Delete(const char* path) = 0;
    virtual std::int32_t Rename(const char* oldPath, const char* newPath) = 0;
    // 0 or -1.
    virtual std::int32_t GetInfo(const char* path, std::uint32_t* size, int* type,
                                 std::uint16_t* attributes) = 0;
    virtual std::int32_t SetAttributes(const char* path, std::uint16_t attributes) = 0;
    virtual std::uint32_t FreeSpace() = 0;
};

// The current store. Never null: with none installed, a store that holds
// nothing, has no room and fails every operation with -1.
HostFlashStore& HostFlashCurrent();
void HostFlashSetCurrent(HostFlashStore* store);
// Back to no store installed.
void HostFlashResetCurrent();

// The calls under the names the handheld code uses.
std::int32_t HostFlashOpen(const char* path, int mode);
std::int32_t HostFlashRead(std::int32_t handle, void* buffer, std::int32_t n);
std::int32_t HostFlashWrite(std::int32_t handle, const void* buffer, std::int32_t n);
void HostFlashClose(std::int32_t handle);
std::int32_t HostFlashHandleSize(std::int32_t handle);
std::int32_t HostFlashCreateFile(const char* path);
std::int32_t HostFlashCreateFolder(const char* folder);
std::int32_t HostFlashDelete(const char* path);
std::int32_t HostFlashRename(const char* oldPath, const char* newPath);
std::int32_t HostFlashGetInfo(const char* path, std::uint32_t* size, int* type,
                              std::uint16_t* attributes);
std::int32_t HostFlashSetAttributes(const char* path, std::uint16_t attributes);
std::uint32_t HostFlashFreeSpace();

}  // namespace tl
