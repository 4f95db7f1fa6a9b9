// The rSolve command: recurrences in the sequence characters with initial
// conditions, brought to a normal form in which the sequence is a (and b
// for the second sequence of a system), recognised, solved and named back.
#pragma once

#include <cstdint>

#include "algebra/kernel/expr_node.h"

namespace tl {

// The node kind of the command.
inline constexpr std::uint8_t kExprRSolveKind = 197;

// Handler of kind 197.
ExprNode* CasFnRSolve(ExprNode* node);

// Recurrences that name a single term: solved for a_n (mode 0), a_(n+1)
// (mode 1) or a_(n+2) (mode 2) and shifted to a_n; the given initial
// values must agree (error 16 otherwise). expr is the normalised recurrence
// (borrowed); values consumed.
ExprNode* CasRsExplicitFirst(const ExprNode* expr, ExprNode* value, int index, bool given, int mode);
ExprNode* CasRsExplicitSecond(const ExprNode* expr, ExprNode* value1, ExprNode* value2, int index1,
                              bool given1, bool given2, int mode);
// 1 when the values y1 at the first index and y2 at the next agree with the
// first-order recurrence in a_n and a_(n+1) (borrowed).
int CasRsConditionsAgree(const ExprNode* expr, const ExprNode* y1, const ExprNode* y2, int start);

}  // namespace tl
