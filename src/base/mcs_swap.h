// Conversion of main-memory data between this system's byte order and the
// handheld's big-endian order, in place: per variable type, per list or matrix
// element kind, for a few named records, per folder and for the whole block.
//
// Direction 0 converts from this system's order to the handheld's, 1 back.
// Either way the bytes are swapped; the direction only decides whether a
// count or length the converter needs is read before the swap or after it.
//
// The data may come from a stored image and is not trusted: every converter
// is given the bytes it may touch, checks every size, count and offset before
// use, and gives kMcsErrSwapCorrupt rather than reach outside them. The
// public converters leave the data as it was when they fail.
#pragma once

#include <cstdint>

#include "base/mcs_status.h"
#include "base/mcs_store.h"

namespace tl {

inline constexpr int kMcsSwapToHandheld = 0;
inline constexpr int kMcsSwapToSystem = 1;
inline constexpr int kMcsErrSwapCorrupt = kMcsErrBookkeeping;

// Swap one word in place; value (may be null) gets it in this system's order.
void McsSwap16(std::uint8_t* word, std::uint16_t* value, int direction);
void McsSwap32(std::uint8_t* word, std::uint32_t* value, int direction);
// The exponent words of one real (12 bytes), a complex (24 bytes), 11 or 3
// consecutive reals; the last gives the address after them.
void McsSwapReal(std::uint8_t* data);
void McsSwapComplex(std::uint8_t* data);
void McsSwapReals11(std::uint8_t* data);
std::uint8_t* McsSwapReals3(std::uint8_t* data);

// A converter of size bytes at data: 0 or kMcsErrSwapCorrupt.
using McsSwapFn = int (*)(std::uint8_t* data, std::uint32_t size, int direction);
struct McsSwapEntry {
    int code;
    McsSwapFn fn;  // null ends a table
};
// By variable type code, and by element kind mask.
extern const McsSwapEntry McsSwapTable[];
extern const McsSwapEntry McsSwapKindTable[];

// Runs the table's converter for code: 1 when the table has one, else 0 (the
// data is then left alone). status (may be null) gets the converter's result.
int McsSwapLookup(const McsSwapEntry* table, std::uint8_t* data, std::uint32_t size, int code,
                  int direction, int* status);
int McsSwapByType(std::uint8_t* data, std::uint32_t size, int type, int direction);
int McsSwapByTypeB(std::uint8_t* data, std::uint32_t size, int kindMask, int direction);

// Application data converted by name ("LISTSYS", "STATCALC", "STATSYS");
// any other name is left alone. Names compare over at most 8 bytes.
int McsSwapSystemData(const char* name, std::uint8_t* data, std::uint32_t size, int direction);
int McsSwapStatCalc(std::uint8_t* data, std::uint32_t size, int direction);
int McsSwapStatSys(std::uint8_t* data, std::uint32_t size, int direction);

// One variable's data: "summary" in "system" is left alone, application data
// goes by name, a container (the "system" folder image) record by record,
// anything else by type.
int McsSwapVarData(const char* folder, const char* name, std::uint8_t* data, std::uint32_t size,
                   int type, int direction);
// One folder of a block: its record count, each record's offset and size, and
// each variable's data. The entry's region address (and the used end, or the
// region of the folder below) must already be in this system's order and
// based at the block's base.
int McsSwapFolder(McsStore& block, McsAddr entry, int direction);
// Every folder from index 134 down to 1. The header and the folder table's
// region addresses are the document code's to swap and rebase.
int McsSwapStore(McsStore& block, int direction);

}  // namespace tl
