// The two records every expression tree is made of: the node and the cell
// that chains a node's arguments after the first. Both are plain structures
// allocated from the kernel's pools (cas_memory.h), which count in the host
// sizes of these records.
#pragma once

#include <cstdint>

#include "numbers/bcd_types.h"

namespace tl {

struct ExprNode;
struct BigInt;  // big_int.h

// Arguments 2 to argc of a function node.
struct ArgCell {
    ExprNode* node;
    ArgCell* next;
};

// A function node's arguments: the first, then the cell chain of the others
// (null when argc is 0 or 1).
struct ExprArgs {
    ExprNode* first;
    ArgCell* rest;
};

inline constexpr int kExprNameBytes = 8;

// Name leaf: zero padded, not terminated when all eight bytes are used.
struct ExprName {
    char text[kExprNameBytes];
    std::uint8_t assume;  // kExprAssume... bits
};

struct ExprNode {
    std::uint8_t kind;   // 0 is never valid; 1 to 4 leaves; 5 to 255 functions
    std::uint8_t flags;  // kExprFlag... bits
    // Number of arguments; an integer leaf mirrors its big integer's length
    // byte here, the other leaves keep 0.
    std::uint16_t argc;
    union {
        ExprArgs args;    // function nodes
        BigInt* integer;  // kExprInteger, owned by the node
        BcdReal real;     // kExprReal, the whole 12-byte value
        ExprName name;    // kExprName
        char* text;       // kExprString, owned; null for the empty text
    };
};

// Leaf kinds.
inline constexpr std::uint8_t kExprInteger = 1;
inline constexpr std::uint8_t kExprReal = 2;
inline constexpr std::uint8_t kExprName = 3;
inline constexpr std::uint8_t kExprString = 4;
// The node that carries result codes inside a tree.
inline constexpr std::uint8_t kExprError = 87;

// Flag bits.
inline constexpr std::uint8_t kExprFlagEvaluated = 0x01;
inline constexpr std::uint8_t kExprFlagTouched = 0x02;
inline constexpr std::uint8_t kExprFlagNumeric = 0x04;
inline constexpr std::uint8_t kExprFlagKeepOrder = 0x08;
// Bits 4 to 7: a field copies carry unchanged (the sign mark of limit markers).
inline constexpr std::uint8_t kExprFlagMarkField = 0xF0;

// Assumption bits of a name leaf.
inline constexpr std::uint8_t kExprAssumeReal = 0x01;
inline constexpr std::uint8_t kExprAssumePositive = 0x02;
inline constexpr std::uint8_t kExprAssumeNegative = 0x04;

// The pools hand out cells of exactly these sizes; pointer-holding records
// must stay 8-aligned wherever they are allocated.
static_assert(sizeof(ArgCell) == 16);
static_assert(sizeof(ExprNode) == 24);
static_assert(alignof(ExprNode) == 8 && alignof(ArgCell) == 8);

}  // namespace tl
