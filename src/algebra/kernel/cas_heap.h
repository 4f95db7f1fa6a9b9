// The kernel's heap: one block from the system allocator, carved into chunks
// with boundary tags and kept in size bins.
//
// A chunk starts with its size word (bit 0 set when the chunk before it is in
// use); the caller's memory follows the word. A free chunk holds two links
// (32-bit offsets from the block start) after its size word and a copy of its
// size in its last word. Whether a chunk is in use shows only in the next
// chunk's bit 0. Sizes are multiples of 8 and at least 16, and chunks start 4
// bytes before an 8-aligned address, so every block handed out is aligned for
// the pointer-holding records (nodes, argument cells) that spill into it. The
// last chunk, the top, lies in no bin and is cut from its front when the bins
// have nothing.
#pragma once

#include <cstddef>
#include <cstdint>

namespace tl {

class CasHeap {
public:
    static constexpr std::uint32_t kMinChunk = 16;
    static constexpr int kBinCount = 64;
    // The list head after the 64 bins holds the last remainder (at most one chunk).
    static constexpr int kLastRemainderHead = kBinCount;
    static constexpr int kGroupWidth = 4;  // bins per bit of the bin map
    // Largest block accepted, so that every offset and size fits 31 bits.
    static constexpr std::uint32_t kMaxBytes = 0x7FFF0000;

    // The chunk size that serves a request of n bytes (the size word included).
    static std::uint32_t ChunkSizeFor(std::size_t n);
    // The bin a free chunk of that size is filed into.
    static int BinOf(std::uint32_t size);

    bool Exists() const { return base_ != nullptr; }
    // Takes `bytes` at `block` (8-aligned, at most kMaxBytes) as an empty heap.
    void Attach(void* block, std::uint32_t bytes);
    // Forgets the block and returns it to the caller.
    void* Detach();
    // Every bin and the last remainder emptied; the whole block one top chunk.
    void Reset();

    // Null when no chunk and not the top can serve n bytes; the heap is unchanged then.
    void* Allocate(std::size_t n);
    void Free(void* p);
    // Shrinks, or grows into free neighbours (moving the data down into a free
    // chunk before it when that is needed). Null when the block must move
    // elsewhere; then nothing has changed.
    void* ResizeInPlace(void* p, std::size_t n);

    bool Contains(const void* p) const;
    // Bytes the caller may use in the block at p.
    std::uint32_t UsableSize(const void* p) const;

    // The layout, read by consistency checks. Chunks are named by their
    // offsets from the block start; list heads by HeadOffset.
    std::uint32_t BlockBytes() const { return end_; }
    std::uint32_t FirstChunk() const { return first_; }
    std::uint32_t TopChunk() const { return top_; }
    std::uint32_t WordAt(std::uint32_t offset) const;
    std::uint32_t BinMap() const { return binMap_; }
    static std::uint32_t HeadOffset(int head);
    std::uint32_t Forward(std::uint32_t link) const;
    std::uint32_t Backward(std::uint32_t link) const;
    std::uint32_t OffsetOf(const void* p) const;  // of the chunk holding block p

private:
    static constexpr std::uint32_t kPrevInUse = 1;
    static constexpr std::uint32_t kHeadTag = 0xFFFFFF00;

    static bool IsHead(std::uint32_t link) { return link >= kHeadTag; }
    void SetWord(std::uint32_t offset, std::uint32_t value);
    std::uint32_t Size(std::uint32_t c) const { return WordAt(c) & ~kPrevInUse; }
    bool PrevInUse(std::uint32_t c) const { return WordAt(c) & kPrevInUse; }
    bool InUse(std::uint32_t c) const { return PrevInUse(c + Size(c)); }
    void SetHead(std::uint32_t c, std::uint32_t word) { SetWord(c, word); }
    void SetHeadSize(std::uint32_t c, std::uint32_t size);  // keeps bit 0
    void SetFoot(std::uint32_t c, std::uint32_t size) { SetWord(c + size - 4, size); }
    void MarkInUse(std::uint32_t c, std::uint32_t size);  // bit 0 of the chunk after
    void ClearInUse(std::uint32_t c, std::uint32_t size);
    void SetForward(std::uint32_t link, std::uint32_t to);
    void SetBackward(std::uint32_t link, std::uint32_t to);
    void* Memory(std::uint32_t c) { return base_ + c + 4; }

    void Unlink(std::uint32_t c);
    void FileIntoBin(std::uint32_t c, std::uint32_t size);
    void SetLastRemainder(std::uint32_t c);
    void ClearLastRemainder();
    std::uint32_t LastRemainder() const;
    void MarkGroup(int bin) { binMap_ |= 1u << (bin / kGroupWidth); }
    // Hand out a free chunk that is in no list: whole, or its front b bytes
    // with the rest becoming the last remainder.
    void* UseWhole(std::uint32_t c);
    void* UseFront(std::uint32_t c, std::uint32_t b);
    // Unlinks chunk c from its bin and uses it whole or, when what is left
    // makes a chunk, its front.
    void* TakeFromBin(std::uint32_t c, std::uint32_t b);
    void* SearchBins(int bin, std::uint32_t b);
    void* TakeFromTop(std::uint32_t b);
    // Frees the tail of an in-use chunk beyond `keep` bytes when it is 16 or more.
    void* Split(std::uint32_t c, std::uint32_t total, std::uint32_t keep);

    std::uint8_t* base_ = nullptr;
    std::uint32_t end_ = 0;
    std::uint32_t first_ = 0;
    std::uint32_t top_ = 0;
    std::uint32_t binMap_ = 0;
    std::uint32_t headForward_[kBinCount + 1] = {};
    std::uint32_t headBackward_[kBinCount + 1] = {};
};

// The heap size setting in 64 KB units (default 4); a change takes effect when
// the heap is next created.
std::uint32_t CasGetHeapSize();
void CasSetHeapSize(std::uint32_t units);

// The kernel heap. Creation failure raises the message error "Failed to
// allocate heap"; exhaustion raises 4 (Insufficient Memory). With no error
// level active both stop the program with a diagnostic instead.
void CasHeapCreate();
void CasHeapDestroy();
void* CasHeapAlloc(std::size_t n);  // creates the heap on first use
void CasHeapFree(void* p);          // null is ignored
void* CasHeapRealloc(void* p, std::size_t n);
void CasHeapReset();  // when a heap exists

}  // namespace tl
