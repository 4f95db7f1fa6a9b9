// The integral command: its argument forms checked and mapped over lists,
// one-row matrices and relations, and the core that finds an antiderivative
// through the integration stages and adds the constant.
#pragma once

#include "algebra/kernel/expr_node.h"

namespace tl {

// Handler of kind 35: CasIntegrate, with Can't Solve attached when symbolic
// commands are blocked and an integral stays. Consumes the node.
ExprNode* CasFnIntegral(ExprNode* node);
// The driver: the result, or the integral marked evaluated. Definite
// integrals with different bounds stay unevaluated. Consumes the node.
ExprNode* CasIntegrate(ExprNode* node);
// An antiderivative of a checked node whose variable is a name, with the
// third argument added; the integral itself when no stage applies.
ExprNode* CasIntegrateCore(ExprNode* node);
// {F, rest}: F integrates f less rest (rest 0 when all was integrated).
// f consumed, x borrowed.
ExprNode* CasIntegratePair(ExprNode* f, const ExprNode* x, ExprNode** rest);

// Every log factor of a product f becomes ln in place; the constant factor
// 1/ln(10) for each (1 when none).
ExprNode* CasLogFactorsToLn(ExprNode* f);
// b^(n + u) with b a positive number and n an integer becomes b^n*b^u, and
// the integrate mark keeps the two apart; consumed.
ExprNode* CasSplitPowerSumExponent(ExprNode* t);

}  // namespace tl
