// Fixed-size cell pools: a block taken once from the heap, handed out by a
// pointer bump while it lasts and by a free list after that. Nodes and
// argument cells, by far the most frequent requests, come from two of these.
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstring>

namespace tl {

struct CasPool {
    std::uint8_t* blockStart = nullptr;
    std::uint8_t* blockEnd = nullptr;
    std::uint8_t* lastCell = nullptr;  // blockEnd less one cell
    std::uint8_t* fresh = nullptr;     // the next cell never handed out; null once used up
    void* freeList = nullptr;          // a free cell's first word links to the next
    std::size_t cellSize = 0;
};

// Clears the descriptor and sets its cell size.
void CasPoolInit(CasPool& pool, std::size_t cellSize);
// When the pool has no block yet, takes `bytes` from `allocate` for it.
// Returns the cell size, or 0 when the pool had a block or got none.
std::size_t CasPoolAttach(CasPool& pool, std::size_t bytes, void* (*allocate)(std::size_t));

// The cell operations run for every node made and freed, so they are inline.

// Null when the block is used up and the free list empty.
inline void* CasPoolAlloc(CasPool& pool) {
    if (std::uint8_t* cell = pool.fresh) {
        const auto next = reinterpret_cast<std::uintptr_t>(cell) + pool.cellSize;
        pool.fresh = next <= reinterpret_cast<std::uintptr_t>(pool.lastCell) ? cell + pool.cellSize
                                                                             : nullptr;
        return cell;
    }
    void* cell = pool.freeList;
    if (cell) std::memcpy(&pool.freeList, cell, sizeof(void*));
    return cell;
}

inline void CasPoolFree(CasPool& pool, void* cell) {
    std::memcpy(cell, &pool.freeList, sizeof(void*));
    pool.freeList = cell;
}

inline bool CasPoolOwns(const CasPool& pool, const void* p) {
    const auto a = reinterpret_cast<std::uintptr_t>(p);
    return pool.blockStart && a >= reinterpret_cast<std::uintptr_t>(pool.blockStart) &&
           a < reinterpret_cast<std::uintptr_t>(pool.blockEnd);
}

}  // namespace tl
