// Helpers shared by the main-memory sources: field access on the current block
// by offset from its start, name keys, lookups and the fix-ups after data moves.
// Not for use outside the main memory and the variable services.
#pragma once

#include <cstdint>

#include "base/mcs_store.h"

namespace tl::mcs {

McsStore& Cur();

inline constexpr std::uint32_t EntryOff(int index) {
    return kMcsRegionsOffset - kMcsEntryBytes * static_cast<std::uint32_t>(index);
}
inline bool ValidIndex(int index) {
    return index >= 1 && index <= kMcsFolderCount;
}

// Offsets from the block start of the addresses held in the block. A stored
// address outside the block gives an offset past its end, which every accessor
// ignores.
std::uint32_t ToOff(McsAddr addr);
McsAddr ToAddr(std::uint32_t off);

std::uint32_t RegionOff(int index);
void SetRegionOff(int index, std::uint32_t off);
std::uint32_t Count(int index);
void SetCount(int index, std::uint32_t count);
std::uint8_t FolderFlags(int index);
void SetFolderFlags(int index, std::uint8_t flags);
bool FolderNamed(int index);
std::uint32_t UsedEndOff();
void SetUsedEndOff(std::uint32_t off);
std::uint32_t FreeBytes();
// The current folder's index; a header word that names no entry counts as "main".
int CurrentIndex();
std::uint8_t LocalDepth();
void SetLocalDepth(std::uint8_t depth);

// Record fields of record pos of a region.
inline std::uint32_t RecOff(std::uint32_t region, std::uint32_t pos) {
    return region + kMcsRecordBytes * pos;
}
std::uint32_t RecDataOffset(std::uint32_t region, std::uint32_t pos);
std::uint32_t RecSize(std::uint32_t region, std::uint32_t pos);
std::uint8_t RecFlags(std::uint32_t region, std::uint32_t pos);
void SetRecFlags(std::uint32_t region, std::uint32_t pos, std::uint8_t flags);
std::uint8_t RecType(std::uint32_t region, std::uint32_t pos);

// An 8-byte, NUL-padded name key.
struct Key {
    char b[kMcsNameBytes];
};
// 240 for a null or empty name.
int MakeKey(const char* name, Key& key);
// Copies the 8-byte name stored at an offset of the block into a 9-byte
// buffer, terminated. The offset may come from the block itself: bytes outside
// the block read as 0.
void NameToBuffer(std::uint32_t off, char out[9]);

// Folder index 1 to 134, or 0 when no entry has the name.
int FindFolderIndex(const Key& key);
int FindFolderIndex(const char* name, int& index);  // 240, 64 or 0

// Binary search of a folder's records: true when found; pos is the record or
// the insertion index.
bool Search(int folder, const Key& key, std::uint32_t& pos);

// Where a variable lives, as offsets from the block start.
struct VarLoc {
    int folder = 0;
    std::uint32_t region = 0;
    std::uint32_t count = 0;
    std::uint32_t pos = 0;
    std::uint32_t data = 0;
    std::uint32_t size = 0;
    std::uint8_t type = 0;
    std::uint8_t flags = 0;
};
// McsFindVar's codes: 240 bad variable name, 240 bad folder name, 64, 48.
int Locate(const char* folder, const char* name, VarLoc& loc);
int LocateIn(int folder, const Key& key, VarLoc& loc);  // 0 or 48

bool Guarded(std::uint8_t flags);  // protected or in use

// Bytes from off up to the used end (0 when the used end lies below off).
std::uint32_t BytesAbove(std::uint32_t off);
// Host pointer to n bytes at an offset, null when they leave the block.
std::uint8_t* Span(std::uint32_t off, std::uint32_t n);

// A tracked-address-aware move of count bytes between offsets.
void Move(std::uint32_t src, std::uint32_t dst, std::uint32_t count);
// Adds delta to the region of every folder below index and to the used end.
void ShiftBelow(int index, std::int64_t delta);
// Adds delta to the data offsets of records [from, to) of a region.
void ShiftOffsets(std::uint32_t region, std::uint32_t from, std::uint32_t to, std::int64_t delta);

// Removes the record and data of a located variable (no checks).
int RemoveVar(const VarLoc& loc);
// Creates a variable in a folder at insertion index pos (no checks); a null
// source gives zero bytes.
void InsertVar(int folder, std::uint32_t pos, const Key& key, std::uint8_t type, std::uint32_t size,
               const std::uint8_t* source);

// Checks a folder region held in host memory: count records followed by their
// data, length bytes in all, of which readable bytes may be read. Gives the
// folder check's codes and the region bytes that the records account for;
// *failedRecord (when given) is the index of the record a record check stopped at.
int CheckRegionRecords(const std::uint8_t* region, std::uint64_t readable, std::int64_t length,
                       std::uint32_t count, std::uint64_t& bytes,
                       std::uint32_t* failedRecord = nullptr);

}  // namespace tl::mcs
