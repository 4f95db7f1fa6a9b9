// Building blocks of the extremum search and of keeping solutions in a range:
// the helpers that take apart the constn families of periodic solutions.
#pragma once

#include "algebra/kernel/expr_node.h"

namespace tl {

// Replaces the first constn node met (depth first, first argument before the
// others) by a copy of `replacement`; 1 when one was replaced. The replaced
// node is freed.
int CasReplaceFirstConstn(ExprNode** slot, const ExprNode* replacement);
// The same, handing the replaced node back in *taken (null when none).
int CasTakeFirstConstn(ExprNode** slot, ExprNode** taken, const ExprNode* replacement);
// 1 when the tree holds constn nodes and all of them are equal.
int CasConstnAllSame(const ExprNode* tree);

// Status of a restriction: decided, undecidable, or a solve that failed.
inline constexpr int kCasClipDecided = 0;
inline constexpr int kCasClipUndecided = 1;
inline constexpr int kCasClipSolveError = -2;

// The work name that stands for a family's integer parameter (a new node).
ExprNode* CasFamilyWorkName();
// The family (borrowed, its parameter the work name `n`) at the integer k
// (borrowed), evaluated.
ExprNode* CasFamilyAt(const ExprNode* family, const ExprNode* n, const ExprNode* k);

// A candidate point (consumed) restricted to [lower, upper] or to the open
// interval (lower, upper); the bounds are borrowed and may be infinities.
// Returns the point kept as it is, the list of the members of a periodic
// family that lie in the interval (fewer than 101 of them, in increasing
// order of the parameter), a single member, or null when nothing lies in it
// or *status is not kCasClipDecided.
ExprNode* CasExtremumClipClosed(ExprNode* point, const ExprNode* lower, const ExprNode* upper,
                                int* status);
ExprNode* CasExtremumClipOpen(ExprNode* point, const ExprNode* lower, const ExprNode* upper,
                              int* status);

}  // namespace tl
