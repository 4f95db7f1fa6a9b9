// The rewrites between the trigonometric and hyperbolic functions and
// exponentials (trigToExp, expToTrig), and of the inverse functions as
// logarithms. Each walks its tree bottom up and consumes it.
#pragma once

#include "algebra/kernel/expr_node.h"

namespace tl {

// One node as exponentials: sin and cos always, tan when withTan is set,
// sinh and cosh when withHyperbolic is set, tanh when both are; evaluated.
// Any other node comes back as it is.
ExprNode* CasTrigToExpNode(ExprNode* node, int withTan, int withHyperbolic);
// Every trigonometric and hyperbolic function as exponentials, evaluated.
ExprNode* CasTrigToExpCore(ExprNode* tree);
// The exponential form: the same rewrite (the evaluation writes every
// exp(u) as e^u, so nothing further changes).
ExprNode* CasToExpFormEval(ExprNode* e);

// e^(a + b i) with b not 0 as e^a (cos b + i sin b), names read as real;
// not evaluated beyond the rewritten nodes.
ExprNode* CasExpToTrigTree(ExprNode* e);
// Every power of e in trigonometric and hyperbolic form (e^a as cosh a +
// sinh a), every other e as sinh(1) + cosh(1); evaluated.
ExprNode* CasExpToTrigCore(ExprNode* tree);

// arcsin, arccos, arctan, arsinh, arcosh and artanh as logarithms, evaluated.
ExprNode* CasArcToLnCore(ExprNode* tree);

// Handlers of kinds 68 "expToTrig" and 69 "trigToExp": lists, matrices and
// relations element by element.
ExprNode* CasFnExpToTrig(ExprNode* node);
ExprNode* CasFnTrigToExp(ExprNode* node);

}  // namespace tl
