// The simplifier's passes on logarithms: log as ln/ln(10), the logarithm
// terms of sums merged into one logarithm where the signs of their arguments
// allow it, the arguments of logarithms combined, and x^(1/ln(x)) as e.
// Every pass consumes its tree; none raises errors of its own.
#pragma once

#include "algebra/kernel/expr_node.h"

namespace tl {

// Every log(u) as ln(u)/ln(10), bottom up; a tree without log unchanged.
ExprNode* CasLogToLn(ExprNode* expr);
// Trees holding ln: log made ln, then CasMergeLnsPass; trees holding only
// log: CasMergeLogsPass; the result evaluated. Others unchanged.
ExprNode* CasSimplifyLogs(ExprNode* expr);
// Every sum of the tree with its log (ln) terms merged by CasMergeLogTerms;
// the ln pass keeps a sum whose merged form holds an error.
ExprNode* CasMergeLogsPass(ExprNode* expr);
ExprNode* CasMergeLnsPass(ExprNode* expr);
// The logarithms of kind 19 (ln) or 20 (log) in one sum merged: k(u) and
// c k(u) (c rational) with u positive, and one k(u) of unknown sign with
// coefficient 1, become one logarithm appended to the sum, whose own
// evaluation is held off where it would split the logarithm again. The sum
// is not evaluated.
ExprNode* CasMergeLogTerms(ExprNode* sum, int kind);
// The argument a term contributes to the merged logarithm (a new tree), or
// null when the term is not taken. *allPositive says whether every argument
// taken so far is provably positive, and is updated.
ExprNode* CasTakeLogArgument(const ExprNode* term, int kind, bool* allPositive);
// Terms that are ln(u), log(u) or a number times one of them.
int CasCountLogTerms(const ExprNode* sum);
// A sum with at least two logarithm terms: ln and log terms merged together
// where an argument is provably positive (ln(y) joins log(x) as
// log(x y^ln(10))).
ExprNode* CasMergeMixedLogs(ExprNode* expr);
// Bottom up, arguments of ln and log that are sums or products combined.
ExprNode* CasCombineLogArgs(ExprNode* expr);
// Bottom up, r^(c/ln(r)) as e^c and r^(c/log(r)) as 10^c.
ExprNode* CasCancelLogExponent(ExprNode* expr);

}  // namespace tl
