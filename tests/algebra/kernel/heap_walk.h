// Walks the kernel heap from its first chunk to its top and through every
// bin, and reports the first thing that does not agree: chunks must tile the
// block, in-use bits and size copies must match, no two free chunks may touch,
// and the bins (with the last remainder) must hold exactly the free chunks,
// each in its own bin and in size order.
#pragma once

#include <set>
#include <sstream>
#include <string>

#include "algebra/kernel/cas_heap.h"

namespace tl::test {

inline std::string HeapWalkProblem(const CasHeap& heap) {
    std::ostringstream why;
    const std::uint32_t top = heap.TopChunk();
    const std::uint32_t end = heap.BlockBytes();
    std::set<std::uint32_t> freeChunks;
    bool previousInUse = true;
    for (std::uint32_t c = heap.FirstChunk(); c != top;) {
        const std::uint32_t word = heap.WordAt(c);
        const std::uint32_t size = word & ~1u;
        if (size < CasHeap::kMinChunk || size % 8 != 0 || c + size > top) {
            why << "chunk " << c << " has size " << size;
            return why.str();
        }
        if (((word & 1u) != 0) != previousInUse) {
            why << "chunk " << c << " disagrees about the chunk before it";
            return why.str();
        }
        const bool inUse = heap.WordAt(c + size) & 1u;
        if (!inUse) {
            if (!previousInUse) {
                why << "free chunks touch at " << c;
                return why.str();
            }
            if (c + size == top) {
                why << "free chunk " << c << " was not merged into the top";
                return why.str();
            }
            if (heap.WordAt(c + size - 4) != size) {
                why << "free chunk " << c << " has a wrong size copy";
                return why.str();
            }
            freeChunks.insert(c);
        }
        previousInUse = inUse;
        c += size;
    }
    const std::uint32_t topWord = heap.WordAt(top);
    if ((topWord & 1u) == 0 || top + (topWord & ~1u) != end) {
        why << "the top at " << top << " does not end the block";
        return why.str();
    }

    std::set<std::uint32_t> binned;
    for (int head = 0; head <= CasHeap::kBinCount; ++head) {
        const std::uint32_t h = CasHeap::HeadOffset(head);
        std::uint32_t previousSize = 0xFFFFFFFF;
        int count = 0;
        for (std::uint32_t c = heap.Forward(h); c != h; c = heap.Forward(c)) {
            if (heap.Backward(heap.Forward(c)) != c) {
                why << "bin " << head << " is broken after " << c;
                return why.str();
            }
            if (!freeChunks.count(c) || !binned.insert(c).second) {
                why << "bin " << head << " holds " << c << ", which is not a free chunk";
                return why.str();
            }
            const std::uint32_t size = heap.WordAt(c) & ~1u;
            if (head < CasHeap::kBinCount) {
                const int bin = size < 128 ? static_cast<int>(size / 4) : CasHeap::BinOf(size);
                if (bin != head || size > previousSize ||
                    !(heap.BinMap() & (1u << (head / CasHeap::kGroupWidth)))) {
                    why << "chunk " << c << " of size " << size << " is misfiled in bin " << head;
                    return why.str();
                }
            }
            previousSize = size;
            ++count;
        }
        if (head == CasHeap::kLastRemainderHead && count > 1) return "two last remainders";
    }
    if (binned != freeChunks) return "a free chunk is in no bin";
    return "";
}

}  // namespace tl::test
