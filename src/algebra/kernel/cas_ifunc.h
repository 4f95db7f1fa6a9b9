// The algebra function iFunc (kind 235): seven integer and random-number
// functions behind one selector. Its node is iFunc(selector, {arguments}).
//
//   0 remainder (a mod node, dispatched)   4 normal random values
//   1 gcd of 2 to 10 integers              5 binomial random values
//   2 lcm of 2 to 10 integers              6 ln(n choose k)
//   3 primality test below 10^10
#pragma once

#include <cstdint>

#include "algebra/kernel/expr_node.h"
#include "numbers/bcd_types.h"

namespace tl {

// The handler of kind 235: selector and count checks, then the selected
// function, mapped element by element over list arguments.
ExprNode* CasFnIFunc(ExprNode* node);
// The selected function on plain (non-list) arguments; consumes the node.
ExprNode* CasIFuncApply(ExprNode* node, int selector);
// One normal random value: the inverse normal distribution at a probability
// from the system random seed, the status attached as an error.
ExprNode* CasRandNormValue(const BcdReal& sigma, const BcdReal& mean);
// How many of n draws from the system random seed fall below p; *status is
// the first failing draw's code (0 when every draw was a number).
std::int32_t CasRandBinCount(std::int32_t n, const BcdReal& p, int* status);

}  // namespace tl
