// The sequence and sumSeq commands: the polynomial of least degree through
// given points (Neville's scheme) and the closed form of the partial sums
// of a polynomial, which the Sigma code uses as well.
#pragma once

#include <cstdint>

#include "algebra/kernel/expr_node.h"

namespace tl {

// The node kinds of these commands.
inline constexpr std::uint8_t kExprSequenceKind = 41;
inline constexpr std::uint8_t kExprSumSeqKind = 42;

// Handlers of kinds 41 "sequence" and 42 "sumSeq": (Y, v) with abscissas
// 1, 2, ..., or (X, Y, v).
ExprNode* CasFnSequence(ExprNode* node);
ExprNode* CasFnSumSeq(ExprNode* node);

// The interpolating polynomial in v of the points (X[i], Y[i]); X and Y
// (lists) consumed, v borrowed. A repeated abscissa gives error node 16.
ExprNode* CasInterpolatePoly(ExprNode* xs, ExprNode* ys, const ExprNode* v);
// The polynomial in v equal to P(1) + ... + P(v); P consumed, v borrowed.
// A signed infinity comes back unchanged.
ExprNode* CasSumPolyClosedForm(ExprNode* p, const ExprNode* v);

}  // namespace tl
