// The handlers of the matrix size, construction, slicing and row functions,
// and of the matrix node itself. Each takes the call node over (its
// arguments evaluated) and returns the result, an error node on bad input.
#pragma once

#include "algebra/kernel/expr_node.h"

namespace tl {

// Kind 129: strings or logic in a matrix give 43; a vector holding the angle
// sign is converted by toRect (other shapes holding one give 16).
ExprNode* CasEvalMatrixNode(ExprNode* node);

ExprNode* CasFnDim(ExprNode* node);
ExprNode* CasFnRowDim(ExprNode* node);
ExprNode* CasFnColDim(ExprNode* node);
ExprNode* CasFnTrn(ExprNode* node);
ExprNode* CasFnAugment(ExprNode* node);
ExprNode* CasFnIdent(ExprNode* node);
ExprNode* CasFnFill(ExprNode* node);
ExprNode* CasFnSubMat(ExprNode* node);
ExprNode* CasFnDiag(ExprNode* node);
ExprNode* CasFnMatToList(ExprNode* node);
ExprNode* CasFnListToMat(ExprNode* node);
ExprNode* CasFnSwap(ExprNode* node);
ExprNode* CasFnMRow(ExprNode* node);
ExprNode* CasFnMRowAdd(ExprNode* node);
ExprNode* CasFnRowAdd(ExprNode* node);

}  // namespace tl
