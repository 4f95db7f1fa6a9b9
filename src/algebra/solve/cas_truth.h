// Truth of conditions: how the relation and logic handlers, judge, the
// piecewise handler and the conjunction of conditions read a condition that
// evaluation may have decided (the truth values TRUE and FALSE, or the
// result codes true, false, Identity and No Solution inside an error node).
#pragma once

#include "algebra/kernel/expr_node.h"

namespace tl {

enum class CasTruth { kTrue, kFalse, kUndecided };

// TRUE, true (246) and Identity (241) are true; FALSE, false (247) and No
// Solution (18) are false; anything else is undecided. Not consumed.
CasTruth CasTruthOf(const ExprNode* cond);

// The truth value nodes 212 and 211.
ExprNode* CasTruthNode(bool value);

// A relation (kinds 70 to 74, 174) decided from CasCompare of its sides:
// equal trees count as equal values; an undecided comparison leaves it
// undecided. Any other node is undecided. Not consumed.
CasTruth CasJudgeRelation(const ExprNode* rel);

// The truth of a condition: relations by their sides, and, or, xor and not
// by their operands, truth values as they are. Not consumed.
CasTruth CasJudgeCondition(const ExprNode* cond);

// The handler of judge (kind 202): TRUE or FALSE when its condition is
// decided, otherwise the condition itself (an error node comes back as it
// is).
ExprNode* CasFnJudge(ExprNode* node);

// The order of a and b found by judging a = b, a > b and a < b in turn
// (0, 1, 2), 3 when none is decided. A relation whose sides do not compare is
// judged again by their difference against 0. Neither is consumed.
int CasCompareRelation(const ExprNode* a, const ExprNode* b);

}  // namespace tl
