// The simplifier's passes on products: factorials whose arguments differ by
// integers grouped through the largest of them ((n + 2)!/n! as
// (n + 1)(n + 2)), and nested products flattened. Each consumes its tree.
#pragma once

#include <vector>

#include "algebra/kernel/expr_node.h"

namespace tl {

inline constexpr std::uint8_t kExprFactorial = 33;

// One factorial of a group: (n + offset)!^power; the offset is an integer
// node the group owns.
struct CasFactorialPower {
    ExprNode* offset;
    int power;
};
// Ordered by ascending offset.
using CasFactorialGroup = std::vector<CasFactorialPower>;

// Bottom up, in every product of two or more factors, the factorials of one
// base n grouped by CasFactorialRun.
ExprNode* CasSimplifyFactorials(ExprNode* expr);
// The factor in the slot read as (n + k)!^p with an integer k (0 when the
// argument has no integer first term) and |p| at most 32767: true with *base
// (new) and the group {k, p}; the slot becomes 1.
bool CasTakeFactorialBase(ExprNode** slot, ExprNode** base, CasFactorialGroup* group);
// m! or m!^p (|p| at most 32767) with m equal to n or an integer plus n.
bool CasIsFactorialOfShift(const ExprNode* factor, const ExprNode* n);
CasFactorialPower CasTakeFactorialShift(ExprNode** slot);
// m! or m!^p (|p| at most 32767) with m - n an integer.
bool CasIsFactorialOffset(const ExprNode* factor, const ExprNode* n);
CasFactorialPower CasTakeFactorialOffset(ExprNode** slot, const ExprNode* n);
// The group (consumed) as one tree: the factors between each offset and the
// largest divided out, times (n + K)! to the summed power. An empty group
// gives 1.
ExprNode* CasFactorialRun(const ExprNode* n, CasFactorialGroup* group);
void CasFreeFactorialGroup(CasFactorialGroup* group);

// Bottom up: a factor of a product that is a product itself is replaced by
// its first factor, its other factors going to the end of the outer product.
ExprNode* CasFlattenProducts(ExprNode* expr);

}  // namespace tl
