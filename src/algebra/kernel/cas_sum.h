// Sums: the handler of kind 13, which brings an evaluated sum to its normal
// form (flat; at most one number, first and not zero; no two like terms;
// terms in the term order), and the two-operand operations every algebra
// library adds and subtracts with. All consume their operands.
#pragma once

#include "algebra/kernel/expr_node.h"

namespace tl {

// A sum whose arguments are evaluated, normalised; other kinds unchanged.
ExprNode* CasEvalPlus(ExprNode* node);
ExprNode* CasAdd(ExprNode* a, ExprNode* b);
ExprNode* CasSub(ExprNode* a, ExprNode* b);
// For sums whose terms were removed by hand: no terms give 0, one term that
// term, otherwise CasEvalPlus. Other kinds unchanged.
ExprNode* CasNormalizeSum(ExprNode* node);
// Decimal numbers below 1E-10 in magnitude become 0 (a complex number with
// such an imaginary part its real part), through sums and the first factors
// of products, which are evaluated again; *changed says whether any was.
ExprNode* CasDropTinyReals(ExprNode* expr, int* changed);

}  // namespace tl
