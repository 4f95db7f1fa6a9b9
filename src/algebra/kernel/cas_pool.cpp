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

}  // namespace tl
