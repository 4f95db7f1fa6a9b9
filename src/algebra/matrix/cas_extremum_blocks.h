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

// "MinValue" when isMin is nonzero, else "MaxValue" (a new name node).
ExprNode* CasExtremumValueName(int isMin);

// Tightens *lower and *upper (owned, replaced) by the condition (borrowed):
// x > c and c < x raise the lower bound, x < c and c > x lower the upper
// bound, `and` walks both sides; other shapes are ignored.
void CasExtremumConditionBounds(const ExprNode* cond, const ExprNode* var, ExprNode** lower,
                                ExprNode** upper);
// A first argument expression | condition of the fMin or fMax call in *node
// moves into the bounds (minus and plus infinity appended when the call had
// none), while the first argument is still a with-operator.
void CasExtremumApplyWith(ExprNode** node);

// Appends to `list` the expressions whose zeros bound the real domain of
// expr in var: arguments of logarithms, bases of fractional or negative
// powers, argument -+ 1 of the inverse functions with a bounded domain. Sets
// *abort for powers the search cannot bound (the variable in the exponent).
void CasExtremumDomainEdges(const ExprNode* expr, const ExprNode* var, const ExprNode* lower,
                            int complexSwitch, ExprNode* list, int* abort);

// The real equations of a solve result (consumed); an equation whose left
// side is a signum is solved again as a difference. A result that is not a
// non-empty list comes back as it is.
ExprNode* CasExtremumFilterSolutions(ExprNode* solved, const ExprNode* var);

// The candidate values of a filtered solution list (consumed): the list of
// values, with *status 0; or null with *status 1 when they cannot be had
// (the values give up), or the polynomial solver's error node with *status 1.
ExprNode* CasExtremumSolutionValues(ExprNode* solutions, const ExprNode* var, int* status);

// The value of expr at the point (both borrowed): substituted, or the limit
// there when the value is no finite number; Undefined (error 201) when
// neither gives one.
ExprNode* CasExtremumValueAt(const ExprNode* expr, const ExprNode* var, const ExprNode* point,
                             int complexSwitch, int isMin);
// The limit of expr at the point (both borrowed): at a finite point from both
// sides, the side towards the extreme infinity winning.
ExprNode* CasExtremumLimitAt(const ExprNode* expr, const ExprNode* var, const ExprNode* point,
                             int isMin);
// The value at the candidate *point (owned, may be replaced: by {} when it
// is dropped, by the even or odd half of a family) into *value: 0, or 1 when
// it cannot be decided (*value then null).
int CasExtremumCandidateValue(const ExprNode* expr, ExprNode** point, const ExprNode* var,
                              int isMin, int split, ExprNode** value);

// Pole classes.
inline constexpr int kCasPoleSolveError = 0;
inline constexpr int kCasPoleExtreme = 1;
inline constexpr int kCasPoleInside = 2;
inline constexpr int kCasPoleOutside = 3;
// The class of the pole *pole (owned); for kCasPoleExtreme *pole becomes the
// point or the list of the family's members that reach the extreme infinity.
int CasExtremumPoleCheck(const ExprNode* expr, const ExprNode* var, ExprNode** pole,
                         const ExprNode* lower, const ExprNode* upper, int isMin);

}  // namespace tl
