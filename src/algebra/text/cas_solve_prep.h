// What the numeric-solve application asks of the algebra before it iterates:
// the names an equation uses (one input row each) and the two sides of the
// equation as stored expressions.
#pragma once

#include <cstdint>

#include "algebra/kernel/expr_node.h"

namespace tl {

// The names of the equation text, each once, stored as the list variable
// folder\name of 8-byte strings: 0, or 2, 4, 39 or the parser's code.
// Propagating.
int CasEquationVarList(const char* text, const char* folder, const char* name);
// The same; after a failure the algebra memory is emptied; cleanup always.
int CasEquationVarListSafe(const char* text, const char* folder, const char* name);

// The sides of the equation (token text) with `variable` named, as three
// stored expressions from the C allocator that the caller frees: 1, or 3
// with the code in *code. Propagating.
int CasEquationSides(const char* text, const char* variable, std::uint8_t** left,
                     std::uint8_t** right, std::uint8_t** var, int* code);
// The same with decimal evaluation on during the call, the memory emptied
// after a failure and the end-of-call cleanup.
int CasEquationSidesSafe(const char* text, const char* variable, std::uint8_t** left,
                         std::uint8_t** right, std::uint8_t** var, int* code);

// The names of the tree (consumed) appended to `list` unless listed already,
// equal to `exclude` (may be null) or reserved; names bound by diff, the
// integral, lim, sum and their kin stay out of their own bodies.
ExprNode* CasCollectVarNames(ExprNode* tree, ExprNode* list, const ExprNode* exclude);

// The first equation met depth first turned into a sum of its sides, so
// that both are searched alike; *found tells whether there was one.
ExprNode* CasFirstEquationToSum(ExprNode* tree, int* found);

}  // namespace tl
