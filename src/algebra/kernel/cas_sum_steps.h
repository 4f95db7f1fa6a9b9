// The steps of the sum handler: flattening, the operand check, decimal
// contagion, the fold of the leading numbers and the merge of like terms.
// They take and give ownership of nodes and cells as stated.
#pragma once

#include "algebra/kernel/expr_node.h"

namespace tl {

// Splices the terms of sum arguments into the sum, one level deep; a sum
// argument without terms is dropped.
void CasFlattenSum(ExprNode* node);
// The operand left when a zero term is dropped: a matrix gives the error
// node 2, a string or an empty list 43 (after the whole-tree check).
ExprNode* CasCheckSumOperand(ExprNode* term);
// An argument is a decimal real, or a complex number with a decimal real part.
int CasHasDecimalArg(const ExprNode* node);
// Every argument carrying the numeric bit is approximated, in place.
void CasApproximateNumericArgs(ExprNode* node);

using CasFoldStep = ExprNode* (*)(ExprNode* a, ExprNode* b);
// When `first` is a number, complex number, infinity or error node, it is
// combined by `step` with each following argument of those kinds, whose cells
// are freed. Returns a new cell {value, the cells left}.
ArgCell* CasFoldLeadingNumbers(ExprNode* first, ArgCell* rest, CasFoldStep step);
// The fold step of sums (both consumed): numbers add; an infinity absorbs a
// finite number; infinities of one direction give that infinity, opposite
// ones (or an unsigned one) the error node 201, and infinities whose
// directions have a complex ratio stay an evaluated sum of the two.
ExprNode* CasSumCombineNumbers(ExprNode* a, ExprNode* b);
// No tree of the chain holds a node of this kind.
int CasNoArgContains(const ArgCell* cells, int kind);
// Merges neighbouring like terms of a sorted chain (the term order finds
// them equal with numbers unordered); cancelled terms are removed. Returns
// the chain, null when nothing remains.
ArgCell* CasMergeLikeTerms(ArgCell* cells);
// Two like terms as one (both consumed): the coefficients added; null when
// they cancel.
ExprNode* CasCombineLikeTerms(ExprNode* a, ExprNode* b);

}  // namespace tl
