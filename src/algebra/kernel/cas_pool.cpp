#include "algebra/kernel/cas_pool.h"

#include <cstring>

namespace tl {

void CasPoolInit(CasPool& pool, std::size_t cellSize) {
    pool = CasPool{};
    pool.cellSize = cellSize;
}

std::size_t CasPoolAttach(CasPool& pool, std::size_t bytes, void* (*allocate)(std::size_t)) {
    if (pool.blockStart || pool.cellSize == 0 || bytes < pool.cellSize) return 0;
    auto* block = static_cast<std::uint8_t*>(allocate(bytes));
    if (!block) return 0;
    pool.blockStart = block;
    pool.blockEnd = block + bytes;
    pool.lastCell = pool.blockEnd - pool.cellSize;
    pool.fresh = block;
    pool.freeList = nullptr;
    return pool.cellSize;
}

void* CasPoolAlloc(CasPool& pool) {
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

void CasPoolFree(CasPool& pool, void* cell) {
    std::memcpy(cell, &pool.freeList, sizeof(void*));
    pool.freeList = cell;
}

bool CasPoolOwns(const CasPool& pool, const void* p) {
    const auto a = reinterpret_cast<std::uintptr_t>(p);
    return pool.blockStart && a >= reinterpret_cast<std::uintptr_t>(pool.blockStart) &&
           a < reinterpret_cast<std::uintptr_t>(pool.blockEnd);
}

}  // namespace tl
