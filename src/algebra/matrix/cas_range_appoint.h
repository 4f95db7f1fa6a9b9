// rangeAppoint: the values, or the solutions of one variable, that lie in a
// closed interval, sorted and without duplicates; periodic solutions become
// their members in the interval.
#pragma once

#include <cstdint>

#include "algebra/kernel/expr_node.h"

namespace tl {

inline constexpr std::uint8_t kExprRangeAppoint = 214;

// rangeAppoint(values, lower, upper): the list kept, or an error node.
ExprNode* CasFnRangeAppoint(ExprNode* node);
// The integers between the values of two solutions {n = a} and {n = b}
// (both borrowed): a new list (possibly empty), the integer 0 when their
// order cannot be decided, or null when there are more than 99 of them or
// their count is not an integer.
ExprNode* CasRangeIntegers(const ExprNode* lower, const ExprNode* upper);

}  // namespace tl
