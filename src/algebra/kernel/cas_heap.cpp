#include "algebra/kernel/cas_heap.h"

#include <cstdint>
#include <cstring>

#include "algebra/kernel/cas_error_level.h"
#include "algebra/kernel/cas_memory.h"
#include "algebra/kernel/cas_services.h"
#include "algebra/kernel/cas_state.h"

namespace tl {

namespace {

// Chunk sizes below this have a bin of their own (bins 4 to 31).
constexpr std::uint32_t kSmallChunkLimit = 128;
// Requests whose chunk is below this look only at their exact bin and the next.
constexpr std::uint32_t kSmallRequestLimit = 124;
constexpr std::uint32_t kAlign = 8;

}  // namespace

// --- layout ---------------------------------------------------------------

std::uint32_t CasHeap::ChunkSizeFor(std::size_t n) {
    if (n > kMaxBytes) return 0;
    if (n < 12) return kMinChunk;
    // The size word and the request, rounded up so that chunks stay aligned.
    return static_cast<std::uint32_t>((n + 4 + kAlign - 1) & ~std::size_t{kAlign - 1});
}

int CasHeap::BinOf(std::uint32_t size) {
    const std::uint32_t t = size >> 7;
    if (t == 0) return static_cast<int>(size >> 2);
    if (t <= 2) return static_cast<int>((size >> 5) + 28);
    if (t <= 10) return static_cast<int>(t + 37);
    if (t <= 26) return static_cast<int>((size >> 9) + 46);
    if (t <= 58) return static_cast<int>((size >> 12) + 53);
    return 62;
}

std::uint32_t CasHeap::WordAt(std::uint32_t offset) const {
    std::uint32_t w;
    std::memcpy(&w, base_ + offset, sizeof w);
    return w;
}

void CasHeap::SetWord(std::uint32_t offset, std::uint32_t value) {
    std::memcpy(base_ + offset, &value, sizeof value);
}

void CasHeap::SetHeadSize(std::uint32_t c, std::uint32_t size) {
    SetWord(c, (WordAt(c) & kPrevInUse) | size);
}

void CasHeap::MarkInUse(std::uint32_t c, std::uint32_t size) {
    SetWord(c + size, WordAt(c + size) | kPrevInUse);
}

void CasHeap::ClearInUse(std::uint32_t c, std::uint32_t size) {
    SetWord(c + size, WordAt(c + size) & ~kPrevInUse);
}

std::uint32_t CasHeap::HeadOffset(int head) {
    return kHeadTag + static_cast<std::uint32_t>(head);
}

std::uint32_t CasHeap::Forward(std::uint32_t link) const {
    return IsHead(link) ? headForward_[link - kHeadTag] : WordAt(link + 4);
}

std::uint32_t CasHeap::Backward(std::uint32_t link) const {
    return IsHead(link) ? headBackward_[link - kHeadTag] : WordAt(link + 8);
}

void CasHeap::SetForward(std::uint32_t link, std::uint32_t to) {
    if (IsHead(link))
        headForward_[link - kHeadTag] = to;
    else
        SetWord(link + 4, to);
}

void CasHeap::SetBackward(std::uint32_t link, std::uint32_t to) {
    if (IsHead(link))
        headBackward_[link - kHeadTag] = to;
    else
        SetWord(link + 8, to);
}

std::uint32_t CasHeap::OffsetOf(const void* p) const {
    return static_cast<std::uint32_t>(static_cast<const std::uint8_t*>(p) - base_) - 4;
}

bool CasHeap::Contains(const void* p) const {
    if (!base_) return false;
    const auto a = reinterpret_cast<std::uintptr_t>(p);
    const auto b = reinterpret_cast<std::uintptr_t>(base_);
    return a >= b + first_ + 4 && a < b + end_;
}

std::uint32_t CasHeap::UsableSize(const void* p) const {
    return Size(OffsetOf(p)) - 4;
}

// --- lists ----------------------------------------------------------------

void CasHeap::Unlink(std::uint32_t c) {
    const std::uint32_t fd = Forward(c);
    const std::uint32_t bk = Backward(c);
    SetBackward(fd, bk);
    SetForward(bk, fd);
}

// Small sizes go to the head of their one-size bin (taken from the back, so
// first in, first out); larger ones into size order, largest first.
void CasHeap::FileIntoBin(std::uint32_t c, std::uint32_t size) {
    int bin;
    std::uint32_t bk, fd;
    if (size < kSmallChunkLimit) {
        bin = static_cast<int>(size >> 2);
        bk = HeadOffset(bin);
        fd = Forward(bk);
    } else {
        bin = BinOf(size);
        bk = HeadOffset(bin);
        fd = Forward(bk);
        while (fd != bk && size < Size(fd)) fd = Forward(fd);
        bk = Backward(fd);
    }
    MarkGroup(bin);
    SetBackward(c, bk);
    SetForward(c, fd);
    SetBackward(fd, c);
    SetForward(bk, c);
}

std::uint32_t CasHeap::LastRemainder() const {
    const std::uint32_t c = headForward_[kLastRemainderHead];
    return c == HeadOffset(kLastRemainderHead) ? 0 : c;
}

void CasHeap::SetLastRemainder(std::uint32_t c) {
    const std::uint32_t head = HeadOffset(kLastRemainderHead);
    headForward_[kLastRemainderHead] = headBackward_[kLastRemainderHead] = c;
    SetForward(c, head);
    SetBackward(c, head);
}

void CasHeap::ClearLastRemainder() {
    const std::uint32_t head = HeadOffset(kLastRemainderHead);
    headForward_[kLastRemainderHead] = headBackward_[kLastRemainderHead] = head;
}

// --- life -----------------------------------------------------------------

void CasHeap::Attach(void* block, std::uint32_t bytes) {
    base_ = static_cast<std::uint8_t*>(block);
    end_ = bytes;
    // The first chunk starts 4 bytes into the 8-aligned block, so that the
    // memory after its size word is 8-aligned.
    first_ = 4;
    Reset();
}

void* CasHeap::Detach() {
    void* block = base_;
    *this = CasHeap{};
    return block;
}

void CasHeap::Reset() {
    for (int i = 0; i <= kBinCount; ++i) headForward_[i] = headBackward_[i] = HeadOffset(i);
    binMap_ = 0;
    top_ = first_;
    SetHead(top_, (end_ - first_) | kPrevInUse);
}

// --- allocation -----------------------------------------------------------

void* CasHeap::UseWhole(std::uint32_t c) {
    MarkInUse(c, Size(c));
    return Memory(c);
}

void* CasHeap::UseFront(std::uint32_t c, std::uint32_t b) {
    const std::uint32_t size = Size(c);
    const std::uint32_t rest = c + b;
    SetLastRemainder(rest);
    SetHead(c, b | kPrevInUse);
    SetHead(rest, (size - b) | kPrevInUse);
    SetFoot(rest, size - b);
    return Memory(c);
}

void* CasHeap::TakeFromBin(std::uint32_t c, std::uint32_t b) {
    Unlink(c);
    return Size(c) >= b + kMinChunk ? UseFront(c, b) : UseWhole(c);
}

// Scans the bins from `bin` up, a group of four at a time, skipping groups
// whose bit is clear; a group found empty has its bit cleared.
void* CasHeap::SearchBins(int bin, std::uint32_t b) {
    std::uint32_t group = 1u << (bin / kGroupWidth);
    if (group > binMap_) return nullptr;
    if (!(group & binMap_)) {
        bin = (bin & ~(kGroupWidth - 1)) + kGroupWidth;
        group <<= 1;
        while (!(group & binMap_)) {
            bin += kGroupWidth;
            group <<= 1;
        }
    }
    for (;;) {
        int start = bin;
        do {
            const std::uint32_t head = HeadOffset(bin);
            for (std::uint32_t c = Backward(head); c != head; c = Backward(c))
                if (Size(c) >= b) return TakeFromBin(c, b);
            ++bin;
        } while (bin % kGroupWidth != 0);
        // Nothing from `start` on fits; the group is empty when the bins
        // before `start` are.
        for (;;) {
            if (start % kGroupWidth == 0) {
                binMap_ &= ~group;
                break;
            }
            --start;
            if (Forward(HeadOffset(start)) != HeadOffset(start)) break;
        }
        group <<= 1;
        if (group == 0 || group > binMap_) return nullptr;
        while (!(group & binMap_)) {
            bin += kGroupWidth;
            group <<= 1;
        }
    }
}

void* CasHeap::TakeFromTop(std::uint32_t b) {
    const std::uint32_t size = Size(top_);
    if (size == 0 || size < b + kMinChunk) return nullptr;
    const std::uint32_t c = top_;
    SetHead(c, b | kPrevInUse);
    top_ = c + b;
    SetHead(top_, (size - b) | kPrevInUse);
    return Memory(c);
}

void* CasHeap::Allocate(std::size_t n) {
    const std::uint32_t b = ChunkSizeFor(n);
    if (b == 0) return nullptr;
    int bin;
    if (b < kSmallRequestLimit) {
        // The exact bin, then the next: a chunk there is taken whole, as
        // what would be left could never make a chunk.
        bin = static_cast<int>(b >> 2);
        std::uint32_t head = HeadOffset(bin);
        std::uint32_t c = Backward(head);
        if (c == head) {
            head = HeadOffset(bin + 1);
            c = Backward(head);
        }
        if (c != head) {
            Unlink(c);
            return UseWhole(c);
        }
        bin += 2;
    } else {
        bin = BinOf(b);
        const std::uint32_t head = HeadOffset(bin);
        for (std::uint32_t c = Backward(head); c != head; c = Backward(c)) {
            const std::uint32_t size = Size(c);
            if (size >= b + kMinChunk) {
                --bin;  // to be split below, when the bins are searched
                break;
            }
            if (size >= b) {
                Unlink(c);
                return UseWhole(c);
            }
        }
        ++bin;
    }

    if (const std::uint32_t c = LastRemainder()) {
        const std::uint32_t size = Size(c);
        if (size >= b + kMinChunk) return UseFront(c, b);  // the rest stays the last remainder
        ClearLastRemainder();
        if (size >= b) return UseWhole(c);
        FileIntoBin(c, size);
    }

    if (void* p = SearchBins(bin, b)) return p;
    return TakeFromTop(b);
}

void CasHeap::Free(void* p) {
    std::uint32_t c = OffsetOf(p);
    std::uint32_t size = Size(c);
    const std::uint32_t next = c + size;

    if (next == top_) {
        size += Size(top_);
        if (!PrevInUse(c)) {
            const std::uint32_t prevSize = WordAt(c - 4);
            c -= prevSize;
            size += prevSize;
            Unlink(c);
        }
        SetHead(c, size | kPrevInUse);
        top_ = c;
        return;
    }

    const std::uint32_t nextSize = Size(next);
    ClearInUse(c, size);
    bool lastRemainder = false;
    if (!PrevInUse(c)) {
        const std::uint32_t prevSize = WordAt(c - 4);
        c -= prevSize;
        size += prevSize;
        if (Forward(c) == HeadOffset(kLastRemainderHead))
            lastRemainder = true;  // the merged chunk stays the last remainder
        else
            Unlink(c);
    }
    if (!InUse(next)) {
        size += nextSize;
        if (!lastRemainder && Forward(next) == HeadOffset(kLastRemainderHead)) {
            lastRemainder = true;
            SetLastRemainder(c);
        } else {
            Unlink(next);
        }
    }
    SetHead(c, size | kPrevInUse);
    SetFoot(c, size);
    if (!lastRemainder) FileIntoBin(c, size);
}

void* CasHeap::Split(std::uint32_t c, std::uint32_t total, std::uint32_t keep) {
    if (total >= keep + kMinChunk) {
        const std::uint32_t rest = c + keep;
        SetHeadSize(c, keep);
        SetHead(rest, (total - keep) | kPrevInUse);
        MarkInUse(rest, total - keep);
        Free(Memory(rest));
    } else {
        SetHeadSize(c, total);
        MarkInUse(c, total);
    }
    return Memory(c);
}

void* CasHeap::ResizeInPlace(void* p, std::size_t n) {
    const std::uint32_t b = ChunkSizeFor(n);
    if (b == 0) return nullptr;
    const std::uint32_t c = OffsetOf(p);
    const std::uint32_t size = Size(c);
    if (b <= size) return Split(c, size, b);

    // Forward, into the top (which must keep a chunk's worth) or a free chunk.
    const std::uint32_t next = c + size;
    std::uint32_t nextSize = 0;
    const bool nextFree = next == top_ || !InUse(next);
    if (nextFree) {
        nextSize = Size(next);
        if (next == top_) {
            if (size + nextSize >= b + kMinChunk) {
                top_ = c + b;
                SetHead(top_, (size + nextSize - b) | kPrevInUse);
                SetHeadSize(c, b);
                return p;
            }
        } else if (size + nextSize >= b) {
            Unlink(next);
            return Split(c, size + nextSize, b);
        }
    }

    // Backward: the data moves down into the free chunk before, together
    // with the free chunk or top after it when that helps.
    if (!PrevInUse(c)) {
        const std::uint32_t prevSize = WordAt(c - 4);
        const std::uint32_t prev = c - prevSize;
        if (nextFree) {
            const std::uint32_t all = size + prevSize + nextSize;
            if (next == top_) {
                if (all >= b + kMinChunk) {
                    Unlink(prev);
                    std::memmove(Memory(prev), p, size - 4);
                    top_ = prev + b;
                    SetHead(top_, (all - b) | kPrevInUse);
                    SetHeadSize(prev, b);
                    return Memory(prev);
                }
            } else if (all >= b) {
                Unlink(next);
                Unlink(prev);
                std::memmove(Memory(prev), p, size - 4);
                return Split(prev, all, b);
            }
        }
        if (size + prevSize >= b) {
            Unlink(prev);
            std::memmove(Memory(prev), p, size - 4);
            return Split(prev, size + prevSize, b);
        }
    }
    return nullptr;
}

// --- the kernel's heap ----------------------------------------------------

std::uint32_t CasGetHeapSize() {
    return CasGlobals().heapUnits;
}

void CasSetHeapSize(std::uint32_t units) {
    CasGlobals().heapUnits = units;
}

void CasHeapCreate() {
    CasState& s = CasGlobals();
    if (s.heap.Exists()) return;
    const std::uint64_t bytes = std::uint64_t{CasGetHeapSize()} * kCasHeapUnit;
    void* block = nullptr;
    if (bytes != 0 && bytes <= CasHeap::kMaxBytes) {
        block = CasGetServices().allocateBlock(static_cast<std::size_t>(bytes));
        if (block && reinterpret_cast<std::uintptr_t>(block) % kAlign != 0) {
            CasGetServices().releaseBlock(block);
            block = nullptr;
        }
    }
    if (!block) CasRaiseMessage("Failed to allocate heap");
    s.heap.Attach(block, static_cast<std::uint32_t>(bytes));
}

void CasHeapDestroy() {
    CasState& s = CasGlobals();
    if (!s.heap.Exists()) return;
    CasGetServices().releaseBlock(s.heap.Detach());
    // The pools lived in the block: the next allocation sets them up afresh.
    s.argPool = CasPool{};
    s.nodePool = CasPool{};
}

void* CasHeapAlloc(std::size_t n) {
    CasState& s = CasGlobals();
    if (!s.heap.Exists()) CasHeapCreate();
    void* p = s.heap.Allocate(n);
    if (!p) CasRaise(kCasInsufficientMemory);
    return p;
}

void CasHeapFree(void* p) {
    if (!p) return;
    CasState& s = CasGlobals();
    if (!s.heap.Contains(p)) CasFatalStop("a block freed that the kernel heap did not give");
    s.heap.Free(p);
}

void* CasHeapRealloc(void* p, std::size_t n) {
    if (!p) return CasAlloc(n);
    CasState& s = CasGlobals();
    if (!s.heap.Contains(p)) CasFatalStop("a block resized that the kernel heap did not give");
    if (void* q = s.heap.ResizeInPlace(p, n)) return q;
    const std::uint32_t keep = s.heap.UsableSize(p);
    void* q = CasAlloc(n);
    std::memcpy(q, p, keep);
    CasFree(p);
    return q;
}

void CasHeapReset() {
    CasState& s = CasGlobals();
    if (s.heap.Exists()) s.heap.Reset();
}

}  // namespace tl
