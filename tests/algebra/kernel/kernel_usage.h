// What the kernel memory holds right now: the pool cells handed out and not
// returned, and the heap chunks in use (the pool blocks among them). Equal
// figures before and after some work mean the work freed all it took.
#pragma once

#include <cstdint>
#include <cstring>
#include <ostream>

#include "algebra/kernel/cas_state.h"

namespace tl::test {

inline std::size_t LivePoolCells(const CasPool& pool) {
    if (!pool.blockStart) return 0;
    const std::uint8_t* end = pool.fresh ? pool.fresh : pool.blockEnd;
    std::size_t live = static_cast<std::size_t>(end - pool.blockStart) / pool.cellSize;
    for (void* cell = pool.freeList; cell; std::memcpy(&cell, cell, sizeof cell)) --live;
    return live;
}

inline std::size_t HeapBytesInUse(const CasHeap& heap) {
    if (!heap.Exists()) return 0;
    std::size_t used = 0;
    for (std::uint32_t c = heap.FirstChunk(); c != heap.TopChunk();) {
        const std::uint32_t size = heap.WordAt(c) & ~1u;
        if (heap.WordAt(c + size) & 1u) used += size;
        c += size;
    }
    return used;
}

struct KernelUsage {
    std::size_t argCells;
    std::size_t nodeCells;
    std::size_t heapBytes;
    bool operator==(const KernelUsage&) const = default;
};

inline KernelUsage CurrentKernelUsage() {
    const CasState& s = CasGlobals();
    return {LivePoolCells(s.argPool), LivePoolCells(s.nodePool), HeapBytesInUse(s.heap)};
}

}  // namespace tl::test

namespace tl::test {
inline void PrintTo(const KernelUsage& u, std::ostream* os) {
    *os << u.argCells << " cells, " << u.nodeCells << " nodes, " << u.heapBytes << " heap bytes";
}
}  // namespace tl::test
