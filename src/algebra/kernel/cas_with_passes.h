// The rewriting passes that simplify an expression under an inequality or
// not-equal condition v rel c: abs, signum and arg of subexpressions whose
// sign the condition fixes, re, im and conjg of real ones, powers of
// quotients, of zero and of powers, and logarithms of powers. Each pass
// takes the expression over and returns its replacement; the condition is
// only read. A pass decides the innermost node of its kind, replaces every
// equal subtree at once, and wraps what it cannot decide in a hold node so
// that its search ends; the wrappers are removed before it returns.
#pragma once

#include "algebra/kernel/expr_node.h"

namespace tl {

// At most this many rounds of all passes.
inline constexpr int kCasWithPassRounds = 10;

// The passes repeated until a round changes nothing; sets CasWithChanged
// when one did. In real mode the result is then rejected when it may be
// non-real under the condition.
ExprNode* CasSimplifyUnderCondition(ExprNode* expr, const ExprNode* cond);

// k = 15 (signum), 16 (abs) or 17 (arg).
ExprNode* CasSimplifySignsUnder(ExprNode* expr, const ExprNode* cond, int k);
// k = 171 (re), 172 (im) or 106 (conjg).
ExprNode* CasSimplifyPartsUnder(ExprNode* expr, const ExprNode* cond, int k);
ExprNode* CasSplitQuotientPowerUnder(ExprNode* expr, const ExprNode* cond);
ExprNode* CasSimplifyZeroPowersUnder(ExprNode* expr, const ExprNode* cond);
// Complex mode only; first is 1 on the first round.
ExprNode* CasSimplifyPowersUnder(ExprNode* expr, const ExprNode* cond, int first);
ExprNode* CasSimplifyLogsUnder(ExprNode* expr, const ExprNode* cond);
ExprNode* CasSimplifyLogsOfNegativePowersUnder(ExprNode* expr, const ExprNode* cond);

}  // namespace tl
