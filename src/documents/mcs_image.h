// Old main-memory images (.mcs) and the relocation of a block read from a
// file: the header words and the folder table's region pointers are absolute
// addresses of the block that saved it.
#pragma once

#include <cstdint>

#include "base/mcs_store.h"

namespace tl {

inline constexpr char kMcsImageMagic[16] = "TL MCSIMAGEFILE";  // with its zero byte
inline constexpr std::uint32_t kMcsImageHeaderBytes = 24;
inline constexpr int kMcsHeaderWords = 5;

// Reads an .mcs file into the current block; 1 on success. The file is read
// into a block of its own, and the current block takes it only once it is
// relocated, converted and checked; a failure leaves the current block as it was.
int HostImportMcsImage(const char* path);

// Relocates the current block from the address old to its own base: every
// header word (a zero tracked address stays zero) and every folder pointer.
void HostRelocateMcsImage(McsAddr old);
// The same for a block whose header and folder pointers may still be in the
// handheld's order: they are when header word 3 is not old + 0x80000.
void HostRelocateSwapMcsImage(McsAddr old);
// Byte-swap the five header words, or each folder entry's region pointer,
// of the current block.
void HostSwapMcsHeader();
void HostSwapMcsFolderTable();

}  // namespace tl
