// Integer-valued nodes as 16-bit integers, for arguments that count or select.
#pragma once

#include <cstdint>

#include "algebra/kernel/expr_node.h"

namespace tl {

// The value of an integer node, or of a decimal with an integral value, when
// it lies in -32768..32767; otherwise `code` is raised.
std::int16_t CasNodeToInt16(const ExprNode* node, int code);
// The same, raising 15 (Overflow).
int CasNodeToInt16Overflow(const ExprNode* node);
// The same, raising 16 (Domain).
int CasNodeToInt16Domain(const ExprNode* node);
// The same, raising 4 (Insufficient Memory): degrees that large cannot be held.
int CasNodeToInt16Memory(const ExprNode* node);
// An integer leaf of magnitude at most 32767: true with its value; nothing
// raised.
bool CasSmallIntegerValue(const ExprNode* node, int* value);

}  // namespace tl
