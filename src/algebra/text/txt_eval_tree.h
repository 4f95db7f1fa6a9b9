// The fast numeric path: a tree walked once and computed directly on decimal
// reals, with up to three named variables from a small slot table. It knows
// only the numeric operations; anything else gives the error value 4 and the
// caller falls back to the full algebra. It allocates nothing and only reads
// the tree, which makes it usable for every point of a mesh.
#pragma once

#include <cstdint>

#include "algebra/kernel/expr_node.h"
#include "numbers/bcd_types.h"

namespace tl {

// The evaluator's own error codes inside its error values.
inline constexpr int kEvalBreak = 1;
inline constexpr int kEvalCannot = 4;

// Every slot's name begins with "0", which ends lookups at slot 0.
void BcdEvalClearVars();
// The slot's name becomes empty (passed over by lookups).
void BcdEvalFreeVar(int slot);
// The name (up to 8 bytes, zero padded, as in a name leaf) and value into the
// slot; a null or empty name empties it. Slots outside 0-2 are ignored.
void BcdEvalSetVar(int slot, const char* name, const BcdReal& value);
// 1 with the value of the first slot holding the name (compared over up to 8
// bytes, a shorter name's zero byte included), else 0; a slot whose name
// begins with "0" ends the search.
int BcdEvalLookupVar(const char* name, BcdReal* value);

// The tree's value, or an error value: 1 for a break, 4 for what cannot be
// computed here, the number engine's own codes otherwise.
BcdReal BcdEvalTree(const ExprNode* tree);

// The prime at index n of the kernel's table (0 gives 2, 3511 gives 32749);
// 0 for a negative index or one past the table.
int CasNthPrime(std::int16_t n);

}  // namespace tl
