// The arbitrary constants const(n) of general solutions: their counter and
// makers, the handler of const and constn, and the wrappers through which
// dSolve integrates, differentiates and simplifies.
#pragma once

#include "algebra/kernel/expr_node.h"

namespace tl {

// const(counter), const(counter+1), const(counter+2), evaluated so that the
// evaluator leaves them alone; an index above 256 is brought down by 256
// once. A negative index gives the Domain error node. The counter stays.
ExprNode* CasNewConst();
ExprNode* CasNewConst2();
ExprNode* CasNewConst3();
// Sets the counter, kept in 16 bits.
void CasSetConstCounter(int n);

// Handler of kinds 97 "const" and 98 "constn": an exact integer from 1 to
// 256 keeps the node symbolic; an integral real is made exact first; other
// numbers give Domain, anything else Wrong Argument Type.
ExprNode* CasFnConst(ExprNode* node);

// While a dSolve command runs from call context 0 (the dSolve mark set), its
// own work runs at context 1; the three wrappers below bring it back to 0
// around each integration, differentiation and simplification.
bool CasInDSolve();
void CasSetInDSolve(bool on);

// The integral of expr (consumed) in var (borrowed) through the integral
// command's driver.
ExprNode* CasDSolveIntegrate(ExprNode* expr, const ExprNode* var);
// CasDerivative of expr (consumed) in var (borrowed).
ExprNode* CasDSolveDerivative(ExprNode* expr, const ExprNode* var);
// CasSimplifyExpr of expr (consumed).
ExprNode* CasDSolveSimplify(ExprNode* expr);
// CasSolveExprForVar of expr (consumed) for var (borrowed).
ExprNode* CasDSolveSolveFor(ExprNode* expr, const ExprNode* var);

}  // namespace tl
