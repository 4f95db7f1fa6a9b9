// The main memory: one fixed block of folders and typed variables.
//
// Everything lives inside the block: a header, a table of 134 folder entries,
// then the folder regions (each a name-sorted array of 20-byte variable records
// followed by the variables' data) growing upward, free space, and an (always
// empty) top area. The block is kept in this system's byte order and every
// field is read and written one by one. Addresses stored inside the block are
// 32-bit handheld addresses based at the block's virtual base; the host side
// reaches bytes through McsPtr().
//
// Every operation works on the current block (McsGetStoreBlock). Addresses
// handed out by lookups stay valid only until the next operation that moves
// data.
#pragma once

#include <cstdint>
#include <memory>

#include "base/mcs_status.h"

namespace tl {

using McsAddr = std::uint32_t;  // handheld address inside a block

inline constexpr std::uint32_t kMcsBlockSize = 0x80000;
inline constexpr McsAddr kMcsDefaultBase = 0x00400000;
inline constexpr int kMcsFolderCount = 134;
inline constexpr int kMcsNameBytes = 8;
inline constexpr std::uint32_t kMcsRecordBytes = 20;
inline constexpr std::uint32_t kMcsEntryBytes = 16;
inline constexpr std::uint32_t kMcsTopSlotBytes = 8;
inline constexpr std::uint32_t kMcsMaxRecords = 65535;
inline constexpr int kMcsChangeBits = 128;

// Header offsets.
inline constexpr std::uint32_t kMcsHdrUsedEnd = 0;
inline constexpr std::uint32_t kMcsHdrCurrentFolder = 4;
inline constexpr std::uint32_t kMcsHdrFreeLimit = 8;
inline constexpr std::uint32_t kMcsHdrTopStart = 12;
inline constexpr std::uint32_t kMcsHdrTracked = 16;
inline constexpr std::uint32_t kMcsHdrLocalDepth = 20;
inline constexpr std::uint32_t kMcsHdrChangeBits = 24;
inline constexpr std::uint32_t kMcsHdrLocalOnly = 40;
inline constexpr std::uint32_t kMcsFolderTableOffset = 256;
inline constexpr std::uint32_t kMcsRegionsOffset = 2400;

// Folder entry fields.
inline constexpr std::uint32_t kMcsEntName = 0;
inline constexpr std::uint32_t kMcsEntRegion = 8;
inline constexpr std::uint32_t kMcsEntCount = 12;
inline constexpr std::uint32_t kMcsEntFlags = 14;
inline constexpr std::uint32_t kMcsEntSpare = 15;

// Variable record fields.
inline constexpr std::uint32_t kMcsRecName = 0;
inline constexpr std::uint32_t kMcsRecOffset = 8;
inline constexpr std::uint32_t kMcsRecSize = 12;
inline constexpr std::uint32_t kMcsRecType = 16;
inline constexpr std::uint32_t kMcsRecFlags = 17;
inline constexpr std::uint32_t kMcsRecZero = 18;
inline constexpr std::uint32_t kMcsRecFolder = 19;

// Flag bits of variables and folders.
inline constexpr std::uint8_t kMcsFlagLocked = 0x01;
inline constexpr std::uint8_t kMcsFlagProtected = 0x02;
inline constexpr std::uint8_t kMcsFlagInUse = 0x04;
inline constexpr std::uint8_t kMcsFlagPicked = 0x40;
inline constexpr std::uint8_t kMcsFlagMarked = 0x80;
// A variable of a type with this bit cannot be replaced in place.
inline constexpr std::uint8_t kMcsTypeNotReplaceable = 0x40;

// Well-known folder indexes of a formatted block.
inline constexpr int kMcsFolderAplWork = 1;
inline constexpr int kMcsFolderMain = 2;
inline constexpr int kMcsFirstUserFolder = 3;
inline constexpr int kMcsLastUserFolder = 89;
inline constexpr int kMcsFolderLocalBase = 89;  // level n lives at index 89 + n
inline constexpr int kMcsFolderRev1 = 130;
inline constexpr int kMcsFolderRev2 = 131;
inline constexpr int kMcsFolderRev3 = 132;
inline constexpr int kMcsFolderLibrary = 133;
inline constexpr int kMcsFolderSystem = 134;

// One main-memory block: 0x80000 bytes and the virtual base address at which
// its stored addresses are based. Field accessors use this system's byte order
// and ignore anything outside the block.
class McsStore {
public:
    explicit McsStore(McsAddr base = kMcsDefaultBase);

    std::uint8_t* Bytes() { return bytes_.get(); }
    const std::uint8_t* Bytes() const { return bytes_.get(); }
    McsAddr Base() const { return base_; }
    // Changes the base only; the stored addresses must be rebased by the caller.
    void SetBase(McsAddr base);

    // True when [addr, addr + n) lies inside the block.
    bool Contains(McsAddr addr, std::uint32_t n) const;
    std::uint8_t* Ptr(McsAddr addr) {
        return Contains(addr, 0) ? bytes_.get() + (addr - base_) : nullptr;
    }

    std::uint8_t Get8(std::uint32_t off) const { return off < kMcsBlockSize ? bytes_[off] : 0; }
    std::uint16_t Get16(std::uint32_t off) const {
        if (off > kMcsBlockSize - 2) return 0;
        return static_cast<std::uint16_t>(bytes_[off] | (bytes_[off + 1] << 8));
    }
    std::uint32_t Get32(std::uint32_t off) const {
        if (off > kMcsBlockSize - 4) return 0;
        return static_cast<std::uint32_t>(bytes_[off]) |
               (static_cast<std::uint32_t>(bytes_[off + 1]) << 8) |
               (static_cast<std::uint32_t>(bytes_[off + 2]) << 16) |
               (static_cast<std::uint32_t>(bytes_[off + 3]) << 24);
    }
    void Put8(std::uint32_t off, std::uint8_t v) {
        if (off < kMcsBlockSize) bytes_[off] = v;
    }
    void Put16(std::uint32_t off, std::uint16_t v) {
        if (off > kMcsBlockSize - 2) return;
        bytes_[off] = static_cast<std::uint8_t>(v);
        bytes_[off + 1] = static_cast<std::uint8_t>(v >> 8);
    }
    void Put32(std::uint32_t off, std::uint32_t v) {
        if (off > kMcsBlockSize - 4) return;
        for (std::uint32_t i = 0; i < 4; ++i)
            bytes_[off + i] = static_cast<std::uint8_t>(v >> (8 * i));
    }

private:
    std::unique_ptr<std::uint8_t[]> bytes_;
    McsAddr base_;
};

// A folder entry and a variable record as values, read and written field by
// field at a handheld address of the current block.
struct McsFolderEntry {
    char name[kMcsNameBytes];
    McsAddr region;
    std::uint16_t count;
    std::uint8_t flags;
    std::uint8_t spare;
};

struct McsVarRecord {
    char name[kMcsNameBytes];
    std::uint32_t dataOffset;
    std::uint32_t size;
    std::uint8_t type;
    std::uint8_t flags;
    std::uint8_t zero;
    std::uint8_t folderIndex;
};

McsFolderEntry McsReadFolderEntry(McsAddr entry);
void McsWriteFolderEntry(McsAddr entry, const McsFolderEntry& e);
McsVarRecord McsReadVarRecord(McsAddr record);

// The current block. McsInit makes a block that the main memory owns itself
// (freed by McsResetState or the next McsInit); a block set by the host stays
// the host's.
McsStore* McsGetStoreBlock();
void McsSetStoreBlock(McsStore* block);
// Host pointer to n bytes at a handheld address of the current block; null when
// they do not lie inside it.
std::uint8_t* McsPtr(McsAddr addr, std::uint32_t n = 0);

// Formatting and lookups.
int McsInit();
void McsFormatStore(McsStore& block);
int McsGetFolderTable(McsAddr* address);
std::uint32_t McsGetDataArea(McsAddr* usedEnd);
int McsFolderByIndex(int index, McsAddr* entry);
int McsFolderDataEnd(int index, McsAddr* address);
int McsFindFolder(const char* name, McsAddr* entry, int* index);
int McsBinarySearch(const char key[kMcsNameBytes], McsAddr entry, std::uint16_t* position);
int McsFindVar(const char* folder, const char* name, std::uint8_t* type, McsAddr* record,
               McsAddr* data, std::uint32_t* size);

// Change bitmap: one bit per observer, all set by every change of data.
void McsMarkAllChanged();
void McsClearChanged();
int McsTestAndClearChanged(int bit);
// Sets one bit of the change bitmap; -1 for a bit out of range.
int McsMarkChanged(int bit);
void McsGetChangeBits(std::uint8_t out[16]);
void McsSetChangeBits(const std::uint8_t in[16]);

// Data primitives: the only code that moves bytes inside the block. Sources and
// destinations are host buffers.
int McsInsertFill(const char* folder, const char* name, std::uint32_t position, std::uint32_t count,
                  std::uint8_t fill);
int McsInsertBytes(const char* folder, const char* name, std::uint32_t position,
                   std::uint32_t count, const std::uint8_t* source);
int McsDeleteBytes(const char* folder, const char* name, std::uint32_t position,
                   std::uint32_t count);
int McsWriteBytes(const char* folder, const char* name, std::uint32_t position, std::uint32_t count,
                  const std::uint8_t* source);
int McsReadBytes(const char* folder, const char* name, std::uint32_t position, std::uint32_t count,
                 std::uint8_t* destination);

int McsGetMemoryStatus(std::uint32_t* total, std::uint32_t* used, std::uint32_t* free);
void McsResetTopArea();

// The address that every data move keeps pointing at the same byte (the program
// interpreter's position), 0 for none.
McsAddr McsGetTrackedAddress();
void McsSetTrackedAddress(McsAddr address);

// Consistency checks; position tells where a failing check stopped: the
// folder index for folder errors (the record's block address for a record
// without a name), the slot number for top-area errors.
int McsCheckFolder(int index, std::uint16_t* recordCount, std::uint32_t* regionBytes);
int McsCheckStore(std::uint32_t* position);

}  // namespace tl
