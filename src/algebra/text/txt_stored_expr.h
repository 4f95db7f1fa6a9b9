// The stored form of an expression: a 16-bit length word (the whole block's
// size, padding included), then the tree's nodes in prefix order. Main memory
// keeps it in PC order (16-bit words little-endian); files exchanged with the
// handheld hold it in handheld order (words big-endian, integer flag bytes
// repacked). The kernel's swap switch (CasSetSwapBytes) selects the order of
// the writer and the reader, its flag-order switch (CasSetFlagOrder) which way
// integer flag bytes are repacked while swapping.
//
// Node record: kind (1 byte), argument count (16 bits), then by kind: an
// integer's flag byte, length n, n magnitude bytes and four zero bytes; a
// real's 12 bytes; a name's 8 bytes; a string's text and zero byte; a plain
// text node (213) its string argument's text and zero byte; any other node
// its arguments' records.
//
// Stored blocks come from files and are never trusted: the reader stays
// inside the length word and the storage it is given, checks every count
// against the bytes left, limits nesting, and raises 32 (Invalid Data Type)
// for a block that does not hold together.
#pragma once

#include <cstddef>
#include <cstdint>

#include "algebra/kernel/expr_node.h"

namespace tl {

// Nesting deeper than this is refused as malformed.
inline constexpr int kStoredMaxDepth = 512;
inline constexpr std::size_t kStoredMaxSize = 65532;

// Bytes of the tree's node stream; 0 for a null tree. Counts of function
// nodes are normalised on the way (see CasStreamWriteNode).
std::size_t CasStreamLength(ExprNode* tree);
// Stream length + 2 rounded up to a multiple of 4; 0 when that exceeds 65535.
std::size_t CasStoredSize(ExprNode* tree);

// Writes one record and its arguments' records into [out, end): the position
// after them, or null when they do not fit (what fits may have been written).
// Before a node of a kind above 4 with a count above 1 is written, its count
// becomes one more than its argument cells, in memory too. Polls the break key
// before each record.
std::uint8_t* CasStreamWriteNode(ExprNode* node, std::uint8_t* out, const std::uint8_t* end);
// Writes the low 16 bits of `size` as the length word and, when the size is
// above 2, the tree in *slot from offset 2 (a null tree writes no stream).
// Returns the block, or null when the stream does not fit `size` or the size
// exceeds 65535.
std::uint8_t* CasWriteStoredExpr(ExprNode** slot, std::uint8_t* block, std::size_t size);

// The block's tree, new in algebra memory; the block holds `available` bytes
// of storage. A length word of 2 or less gives a null tree. Zero padding
// where the root belongs reads as a kind-0 node without arguments. Raises 32
// for a malformed block, and what algebra memory or the break key raise.
ExprNode* CasReadStoredExpr(const std::uint8_t* block, std::size_t available);

// The length word in the order of the swap switch.
std::uint16_t CasStoredLength(const std::uint8_t* block);
// The root's kind byte; 0 when the length word taken as it stands (PC order)
// is 2 or less, or the storage holds no kind byte.
int CasStoredRootKind(const std::uint8_t* const* block, std::size_t available);

// Converts the block in place: direction 1 from handheld order to PC order, 0
// the other way. 0, or the code raised inside (32 for a malformed block);
// nothing is written unless the whole tree was read, and the write-back is
// not interrupted. With an error level active the code travels on to it.
int CasStoredSwapOrder(std::uint8_t* block, std::size_t available, int direction);

}  // namespace tl
