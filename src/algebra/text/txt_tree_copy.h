// Trees leave the algebra memory, which every failure and every computation
// empties, as deep copies made with an allocator the caller supplies, or
// packed into one contiguous block (a spreadsheet cell keeps its formula so).
//
// A copy or a packed block holds this build's own node and cell records
// (sizeof(ExprNode), sizeof(ArgCell)), each item aligned for them.
#pragma once

#include <cstddef>
#include <cstdint>

#include "algebra/kernel/big_int.h"
#include "algebra/kernel/expr_node.h"

namespace tl {

using CasAllocFn = void* (*)(std::size_t bytes);
using CasFreeFn = void (*)(void* block);

// A deep copy whose every node, cell, big integer and text comes from
// `allocate`; null for a null tree. Names keep their assumption byte; an
// empty text is copied as a null pointer. When an allocation fails, what was
// copied is freed with `release`, null is returned and *status (when given)
// becomes 4; otherwise *status is 0.
ExprNode* CasCopyTreeWith(const ExprNode* tree, CasAllocFn allocate, CasFreeFn release,
                          int* status = nullptr);
// 2 + n bytes from `allocate` holding flags, length and magnitude; null when
// the allocation fails.
BigInt* CasCopyBigWith(const BigInt* big, CasAllocFn allocate);
// Frees a copy made by CasCopyTreeWith with the matching deallocator (a null
// text pointer is passed to it as it is). Returns 0.
int CasFreeTreeWith(ExprNode* tree, CasFreeFn release);

// Bytes of the packed block of the tree; 0 for a null tree.
std::size_t CasTreeBlockSize(const ExprNode* tree);
// Packs the tree at *cursor, which points into a zero-filled block of at least
// CasTreeBlockSize bytes, aligned as malloc aligns; *cursor moves past what
// was written. Returns the packed root (null for a null tree). Names lose
// their assumption byte.
ExprNode* CasPackTree(const ExprNode* tree, std::uint8_t** cursor);

}  // namespace tl
