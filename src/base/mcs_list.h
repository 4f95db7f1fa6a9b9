// Lists (type 10) and matrices (type 12) in main-memory variables.
//
// The data is a 16-bit count (or 16-bit rows and columns), one 32-bit element
// word per element (bits 0-23 the element's offset from the start of the
// element area, bits 24-31 its kind mask), then the element area: the
// elements' bytes in order with no gaps. An element runs to the next one's
// offset, the last to the end of the variable. Everything is changed through
// the main memory's byte primitives so that the rest of the block follows.
//
// Element sizes are byte counts, nonzero multiples of 4; a real element is 12
// bytes and a complex one 24 (97 otherwise). Indexes start at 0.
// Results are main-memory status bytes.
#pragma once

#include <cstdint>

#include "base/mcs_store.h"

namespace tl {

inline constexpr std::uint8_t kMcsTypeList = 10;
inline constexpr std::uint8_t kMcsTypeMatrix = 12;
inline constexpr int kMcsMaxListCount = 9999;
inline constexpr std::uint32_t kMcsElemOffsetMask = 0x00FFFFFF;

enum McsListStatus : int {
    kMcsErrElemKind = 96,
    kMcsErrElemSize = 97,
    kMcsErrNotContainer = 98,
    kMcsErrElemRange = 99,
};

// Element kinds are variable type codes; the word holds a mask per kind.
inline constexpr std::uint8_t kMcsKindReal = 1;
inline constexpr std::uint8_t kMcsKindComplex = 2;
inline constexpr std::uint8_t kMcsKindString = 5;
inline constexpr std::uint8_t kMcsKindBytes = 6;
inline constexpr std::uint8_t kMcsKindStoredExpr = 18;
inline constexpr std::uint8_t kMcsMaskReal = 0x01;
inline constexpr std::uint8_t kMcsMaskComplex = 0x02;
inline constexpr std::uint8_t kMcsMaskString = 0x04;
inline constexpr std::uint8_t kMcsMaskBytes = 0x08;
inline constexpr std::uint8_t kMcsMaskStoredExpr = 0x10;

// The mask of a kind shifted into bits 24-31 of a word; 0 for another kind.
std::uint32_t OsKindToMask(int kind);
// The kind of a word's mask; 0 for a mask not in the table.
int OsMaskToKind(std::uint32_t word);

int OsGetListCount(const char* folder, const char* name, std::uint32_t* size, McsAddr* data,
                   McsAddr* record, int* count);
int OsGetMatrixSize(const char* folder, const char* name, std::uint32_t* size, McsAddr* data,
                    McsAddr* record, int* rows, int* columns);

// The folder buffer (9 bytes) is resolved for storing.
int OsCreateList(char folder[9], char name[9], std::uint32_t elementSize, int count, int kind);
int OsCreateMatrix(char folder[9], char name[9], std::uint32_t elementSize, int rows, int columns,
                   int kind);

int OsGetListElement(const char* folder, const char* name, int index, std::uint32_t* size,
                     McsAddr* address, int* kind);
int OsGetMatrixElement(const char* folder, const char* name, int row, int column,
                       std::uint32_t* size, McsAddr* address, int* kind);
// Copies the first length bytes of the element; 25 when it is shorter.
int OsReadListElement(const char* folder, const char* name, std::uint32_t length, int index,
                      int* kind, std::uint8_t* destination);
int OsSetListElement(const char* folder, const char* name, std::uint32_t length, int index,
                     int kind, const std::uint8_t* source);
int OsSetMatrixElement(const char* folder, const char* name, std::uint32_t length, int row,
                       int column, int kind, const std::uint8_t* source);
// New bytes are zero; removed bytes come off the end of the element.
int OsResizeListElement(const char* folder, const char* name, std::uint32_t length, int index,
                        int kind);
int OsResizeMatrixElement(const char* folder, const char* name, std::uint32_t length, int row,
                          int column, int kind);
// index = count appends.
int OsInsertListElement(const char* folder, const char* name, std::uint32_t elementSize, int index,
                        int kind);
int OsDeleteListElement(const char* folder, const char* name, int index);
// row = rows appends.
int OsInsertMatrixRow(const char* folder, const char* name, std::uint32_t elementSize, int row,
                      int kind);
int OsDeleteMatrixRow(const char* folder, const char* name, int row);
// The OR of all elements' kind masks.
int OsGetListKinds(const char* folder, const char* name, std::uint8_t* masks);
int OsGetMatrixKinds(const char* folder, const char* name, std::uint8_t* masks);

// One list variable found once for a run of element reads and writes, as a
// numeric routine makes over its work list: each call answers as the call of
// the same name on the folder and name does, lock and size rules included. A
// write that changes an element's size follows the list itself; anything else
// that changes main memory in between (a variable stored or deleted, a
// resizing write through another of these) leaves it pointing at old places,
// so keep one only while nothing else writes, and never across calls.
class OsListPass {
public:
    OsListPass(const char* folder, const char* name);

    int GetElement(int index, std::uint32_t* size, McsAddr* address, int* kind) const;
    int ReadElement(std::uint32_t length, int index, int* kind, std::uint8_t* destination) const;
    int SetElement(std::uint32_t length, int index, int kind, const std::uint8_t* source);

private:
    const char* folder_;
    const char* name_;
    int opened_ = 0;  // the status of finding the list
    bool locked_ = false;
    McsAddr record_ = 0;
    McsAddr data_ = 0;
    std::uint32_t size_ = 0;
    std::uint8_t type_ = 0;
    std::uint32_t rows_ = 0;
    std::uint32_t words_ = 0;
    std::uint8_t* bytes_ = nullptr;
};

}  // namespace tl
