// Lists kept in CasTreeCompare order, as solution sets are: membership,
// common elements, cutting at a bound and ordered insertion.
#pragma once

#include "algebra/kernel/expr_node.h"

namespace tl {

// 1 when the ordered list holds an element equal to x (the search stops at
// the first greater element).
int CasArgsContain(const ExprNode* list, const ExprNode* x);
// A copy of the first argument of a that the ordered list b contains; null
// when there is none.
ExprNode* CasCommonArg(const ExprNode* a, const ExprNode* b);
// Takes over both lists: a new list of copies of a's arguments that b
// contains. An empty a (or b) is returned and the other freed.
ExprNode* CasIntersectArgs(ExprNode* a, ExprNode* b);
// Keeps the arguments not greater than `bound` and frees the rest (an empty
// list of the same kind replaces a list whose first element is greater);
// frees bound. Returns the list.
ExprNode* CasKeepArgsUpTo(ExprNode* list, ExprNode* bound);
// Inserts x into the ordered list before the first greater element, or
// appends it. A duplicate is freed instead: an element equal to x, or, for an
// equation x, a less-or-equal or greater-or-equal element with the same two
// sides. Equations with equal left sides order by their right sides: real
// before complex, then by the term order. Returns the list.
ExprNode* CasMergeSortedArgs(ExprNode* list, ExprNode* x);

}  // namespace tl
