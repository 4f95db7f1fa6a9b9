// The handlers of the trigonometric and hyperbolic functions and their
// inverses (kinds 21 to 32). Arguments arrive in radians; the angle unit is
// applied around evaluation. Each takes over its node and returns the result.
#pragma once

#include "algebra/kernel/expr_node.h"

namespace tl {

ExprNode* CasFnSin(ExprNode* node);
ExprNode* CasFnCos(ExprNode* node);
ExprNode* CasFnTan(ExprNode* node);
ExprNode* CasFnInvSin(ExprNode* node);
ExprNode* CasFnInvCos(ExprNode* node);
ExprNode* CasFnInvTan(ExprNode* node);
ExprNode* CasFnSinh(ExprNode* node);
ExprNode* CasFnCosh(ExprNode* node);
ExprNode* CasFnTanh(ExprNode* node);
ExprNode* CasFnInvSinh(ExprNode* node);
ExprNode* CasFnInvCosh(ExprNode* node);
ExprNode* CasFnInvTanh(ExprNode* node);

}  // namespace tl
