// The virtual flash store: files of the virtual handheld that the desktop host
// keeps (Notefolio documents and the like). The handheld side owns this
// interface; the host implements it (on the .vtl document), and tests use
// MemoryFlashStore.
//
// Paths are a folder, a backslash and a file name, or a folder alone (the
// in-memory store also takes a file name alone, a file at the top). Results
// are 0, a count or a positive handle, or a negative flash code.
#pragma once

#include <cstddef>
#include <cstdint>

namespace tl {

inline constexpr std::int32_t kFlashOk = 0;
inline constexpr std::int32_t kFlashErrFailed = -1;   // not found, refused, or any other failure
inline constexpr std::int32_t kFlashErrBadName = -2;  // an invalid path or name
inline constexpr std::int32_t kFlashErrNoRoom = -4;   // the store is full
inline constexpr std::int32_t kFlashErrBadHandle = -12;
inline constexpr std::int32_t kFlashErrExists = -13;  // the file or folder exists already

// The desktop store's codes; some share a value with those above.
inline constexpr std::int32_t kFlashErrNotFound = -1;
// A bad path, a file or folder missing for delete or rename, a handle that is
// not open, a read past the end, no further match, or another failure.
inline constexpr std::int32_t kFlashErrBadPath = -2;
inline constexpr std::int32_t kFlashErrBadFileName = -3;
inline constexpr std::int32_t kFlashErrAlreadyOpen = -8;
inline constexpr std::int32_t kFlashErrNoSpace = -12;  // not enough free space, or too many entries
inline constexpr std::int32_t kFlashErrReadOnly = -14;

inline constexpr int kFlashOpenRead = 1;
inline constexpr int kFlashOpenWrite = 2;  // truncates
// Writing in place, keeping the contents; the store treats both alike.
inline constexpr int kFlashOpenUpdate = 3;
inline constexpr int kFlashOpenUpdateAlt = 131;

inline constexpr bool FlashOpenModeWrites(int mode) {
    return mode == kFlashOpenWrite || mode == kFlashOpenUpdate || mode == kFlashOpenUpdateAlt;
}

// Info types.
inline constexpr int kFlashTypeFile = 1;
inline constexpr int kFlashTypeFolder = 2;
// The type a search reports for a folder.
inline constexpr int kFlashTypeFoundFolder = 5;

// Attribute words: the base value, with bit 0 set for read-only.
inline constexpr std::uint16_t kFlashAttrNormal = 0x8000;
inline constexpr std::uint16_t kFlashAttrReadOnly = 0x0001;

// A search writes a name of at most 255 bytes and its terminator.
inline constexpr std::size_t kFlashFindNameBytes = 256;

class HostFlashStore {
public:
    virtual ~HostFlashStore() = default;

    // Mode 1 reads, mode 2 writes (truncating), modes 3 and 131 write in
    // place; a handle or a negative code.
    virtual std::int32_t Open(const char* path, int mode) = 0;
    // Bytes read or written, or a negative code.
    virtual std::int32_t Read(std::int32_t handle, void* buffer, std::int32_t n) = 0;
    virtual std::int32_t Write(std::int32_t handle, const void* buffer, std::int32_t n) = 0;
    // 0, or -2 when the handle was not open.
    virtual std::int32_t Close(std::int32_t handle) = 0;
    virtual std::int32_t HandleSize(std::int32_t handle) = 0;
    // The open file's type byte, or -2.
    virtual std::int32_t HandleType(std::int32_t handle) = 0;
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

    // A wildcard search ('*' and '?', letter case ignored): a pattern of a
    // folder, a backslash and a file pattern searches that folder's files, any
    // other pattern the folders. name gets kFlashFindNameBytes at most. 0 with
    // a search that FindNext continues and FindClose ends, or -2 (no match, or
    // a null output; no search is left open then).
    virtual std::int32_t FindFirst(const char* pattern, std::int32_t* search, char* name,
                                   std::uint32_t* size, int* type, std::uint16_t* attributes) = 0;
    virtual std::int32_t FindNext(std::int32_t search, char* name, std::uint32_t* size, int* type,
                                  std::uint16_t* attributes) = 0;
    // 0, or -2 for a search that is not open.
    virtual std::int32_t FindClose(std::int32_t search) = 0;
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
std::int32_t HostFlashClose(std::int32_t handle);
std::int32_t HostFlashHandleSize(std::int32_t handle);
std::int32_t HostFlashHandleType(std::int32_t handle);
std::int32_t HostFlashCreateFile(const char* path);
std::int32_t HostFlashCreateFolder(const char* folder);
std::int32_t HostFlashDelete(const char* path);
std::int32_t HostFlashRename(const char* oldPath, const char* newPath);
std::int32_t HostFlashGetInfo(const char* path, std::uint32_t* size, int* type,
                              std::uint16_t* attributes);
std::int32_t HostFlashSetAttributes(const char* path, std::uint16_t attributes);
std::uint32_t HostFlashFreeSpace();
std::int32_t HostFlashFindFirst(const char* pattern, std::int32_t* search, char* name,
                                std::uint32_t* size, int* type, std::uint16_t* attributes);
std::int32_t HostFlashFindNext(std::int32_t search, char* name, std::uint32_t* size, int* type,
                               std::uint16_t* attributes);
std::int32_t HostFlashFindClose(std::int32_t search);
// The same without the attributes.
std::int32_t HostFlashFindFirstBrief(const char* pattern, std::int32_t* search, char* name,
                                     std::uint32_t* size, int* type);
std::int32_t HostFlashFindNextBrief(std::int32_t search, char* name, std::uint32_t* size,
                                    int* type);

}  // namespace tl
