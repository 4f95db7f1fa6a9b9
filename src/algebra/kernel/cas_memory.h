// Algebra memory: every node, argument cell, big integer, text and work
// buffer of the kernel comes from here. Two pools serve the node and cell
// sizes; everything else, and those sizes once their pool is exhausted, comes
// from the heap (cas_heap.h). A failed computation frees nothing piece by
// piece: CasMemoryReset empties the whole memory in one step.
#pragma once

#include <cstddef>
#include <cstdint>

#include "algebra/kernel/expr_node.h"

namespace tl {

inline constexpr std::uint32_t kCasHeapUnit = 65536;
inline constexpr std::uint32_t kCasDefaultHeapUnits = 4;
inline constexpr int kCasArgCellCount = 1536;
inline constexpr int kCasNodeCellCount = 2560;
inline constexpr std::size_t kCasArgCellSize = sizeof(ArgCell);
inline constexpr std::size_t kCasNodeCellSize = sizeof(ExprNode);
inline constexpr std::size_t kCasArgPoolBytes = kCasArgCellCount * kCasArgCellSize;
inline constexpr std::size_t kCasNodePoolBytes = kCasNodeCellCount * kCasNodeCellSize;
inline constexpr int kCasTextBufferSize = 15360;

// Up to an argument cell's size from that pool, up to a node's from the
// other; a pool that is exhausted, and larger requests, go to the heap. Sets
// the pools up on first use. Raises 4 when the heap cannot serve.
void* CasAlloc(std::size_t n);
// By address: back into the pool that owns p, else to the heap. Null is ignored.
void CasFree(void* p);
// A pool cell stays put while n fits it; otherwise the contents move to a new
// block of n bytes. Heap blocks resize in the heap. A null p allocates.
void* CasRealloc(void* p, std::size_t n);

// Both pools cleared and given fresh blocks from the heap (the argument
// cells' first). Only on a heap with no pool blocks in it: at first use and
// after CasHeapReset.
void CasPoolsInit();
// The heap emptied (created when there is none), new pool blocks, and the
// in-application-call mark cleared. Every node, cell and text is gone after it.
void CasMemoryReset();

// The 15360-byte text buffer, counted: the first open allocates it and resets
// the output counter; every open resets the output-state word, sets the
// text-buffer state to 1, clears the plain-number-text switch, sets the
// implicit-ans word and removes both evaluation hooks. Returns the open count,
// 0 when the buffer could not be allocated.
int CasTextBufferOpen();
// The last close frees the buffer and destroys the heap. Returns the count left.
int CasTextBufferClose();
// Null while the buffer is closed.
char* CasTextBuffer();

// Byte copies (returning the end of the destination, or the destination) and fills.
void* CasMemCopy(void* dst, const void* src, std::size_t n);
void* CasMemCopyRet(void* dst, const void* src, std::size_t n);
void CasMemFill(void* dst, std::uint8_t byte, std::size_t n);
void CasMemZero(void* dst, std::size_t n);

// When *slot holds a block, hands it to `release` and empties the slot.
void CasReleaseSlot(void** slot, void (*release)(void*));

}  // namespace tl
