// The vector functions crossP, dotP, unitV and angle, and the complex
// conjugate conjg. Vectors are one-row or one-column matrices; polar forms
// are made rectangular first.
#pragma once

#include "algebra/kernel/expr_node.h"

namespace tl {

// Cross and scalar products of two vector matrices (both consumed); error 9
// for shapes that do not match.
ExprNode* CasCrossCore(ExprNode* u, ExprNode* v);
ExprNode* CasDotCore(ExprNode* u, ExprNode* v);
// The conjugate of an expression (consumed); 43 for relations, lists and
// matrices.
ExprNode* CasConjgCore(ExprNode* x);

ExprNode* CasFnCrossP(ExprNode* node);
ExprNode* CasFnDotP(ExprNode* node);
ExprNode* CasFnUnitV(ExprNode* node);
ExprNode* CasFnAngle(ExprNode* node);
ExprNode* CasFnConjg(ExprNode* node);

}  // namespace tl
