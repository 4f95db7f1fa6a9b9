// The order machinery of the list functions: sort keys (each element's
// approximated value), the stable co-sorts that carry a parallel list along,
// and the sortA and sortD handlers.
#pragma once

#include <vector>

#include "algebra/kernel/expr_node.h"

namespace tl {

inline constexpr std::uint8_t kExprSortA = 111;
inline constexpr std::uint8_t kExprSortD = 112;

// A data element no list statistic takes: a relation (also No Solution and
// Identity) or a list.
int CasIsBadListElement(const ExprNode* x);
// A nonempty list without string elements whose elements are all good.
int CasIsDataList(const ExprNode* x);

// The arguments of a node in order (still the node's).
std::vector<ExprNode*> CasListArgs(ExprNode* list);

// The list of the elements' approximated values (reals and signed
// infinities) on the handheld routines; the list is kept. An element that
// approximates to the unsigned infinity, Undefined or an error gives the
// Undefined leaf, any other non-real the error node 16; the list is then
// freed.
ExprNode* CasSortKeys(ExprNode* list);
// The list sorted in place, ascending or descending, stably; the first
// element is chosen by exact comparison, the rest by the keys. The key list
// (parallel, from CasSortKeys) is freed. Polls the break key.
ExprNode* CasCoSortAscending(ExprNode* list, ExprNode* keys);
ExprNode* CasCoSortDescending(ExprNode* list, ExprNode* keys);
// Keys are made from *first; *first and `third` (of the same length) are
// sorted ascending together by those keys alone. Answers 1; when the keys
// fail, *first becomes the Undefined or error node, `third` stays as it was
// and the answer is 0.
int CasCoSortByKeys(ExprNode** first, ExprNode* third);

// sortA (111) and sortD (112).
ExprNode* CasFnSortA(ExprNode* node);
ExprNode* CasFnSortD(ExprNode* node);

}  // namespace tl
