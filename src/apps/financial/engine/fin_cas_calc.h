// finCalc and getFinVal as algebra functions: the node handlers that check the
// arguments, pick the settings of the call and turn the engine's answers into
// expression nodes.
#pragma once

#include <vector>

#include "algebra/kernel/expr_node.h"
#include "apps/financial/engine/fin_dispatch.h"

namespace tl {

inline constexpr std::uint8_t kExprGetFinVal = 240;

// Handler of finCalc (kind 239): the result node, an error node, or the call
// itself when it stays unevaluated.
ExprNode* CasFinCalc(ExprNode* node);
// The call with a values list whose list members are applied element by
// element; kind and sub are already known. The settings of the call (options
// included) are worked out once and used by every element.
ExprNode* CasFinCalcOverLists(ExprNode* node, int kind, int sub);
// One calculation of a call whose values list holds no list; null when the
// call stays unevaluated.
ExprNode* FinCalcDispatch(const ExprNode* node, int kind, int sub,
                          const FinCallSettings& settings);
// Handler of getFinVal (kind 240).
ExprNode* CasGetFinVal(ExprNode* node);

// Registers both handlers and the statistics engine's distributions.
void FinRegisterServices();

}  // namespace tl
