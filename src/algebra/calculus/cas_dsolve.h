// dSolve: ordinary differential equations of order 1 to 3 in one unknown
// function, and systems of two first-order equations, solved symbolically
// with their arbitrary constants const(n), optionally fixed by conditions.
//
// Inside, the derivative markers y', y'', y''' are written as working names
// (CasOde::d1..d3), so that every method can differentiate, substitute and
// read term lists in them like in any name. A method takes the right side g
// of the isolated equation y^(k) = g and returns a list of equations (the
// general solutions) or null when it does not apply; it never consumes g.
#pragma once

#include <cstdint>

#include "algebra/kernel/expr_node.h"

namespace tl {

// The names of one equation: x the independent variable, y the unknown
// function, d1..d3 the working names standing for y', y'', y'''.
struct CasOde {
    const ExprNode* x;
    const ExprNode* y;
    const ExprNode* d1;
    const ExprNode* d2;
    const ExprNode* d3;
};

// The node kind of the command.
inline constexpr std::uint8_t kExprDSolveKind = 96;

// Handler of kind 96 "dSolve".
ExprNode* CasFnDSolve(ExprNode* node);

// --- shared by the methods (cas_dsolve.cpp) ----------------------------------------

// The markers of y (kinds 93 to 95 around y) in tree (consumed) as the
// working names of ode, and back.
ExprNode* CasDSolveMarkersToNames(ExprNode* tree, const CasOde& ode);
ExprNode* CasDSolveNamesToMarkers(ExprNode* tree, const CasOde& ode);
// The expression e (consumed), which must vanish, as an equation L = R with
// the terms holding u on the left; logarithms on the left exponentiated, a
// constant beside them taken in as a factor (e^(const(n) + r) as const(n) e^r).
ExprNode* CasDSolveImplicitForm(ExprNode* e, const ExprNode* u);
// An equation (or expression) whose left side holds u written as u = value
// where solve finds explicit values; the list of forms (consumed eq).
ExprNode* CasDSolveExplicitList(ExprNode* eq, const ExprNode* u);
// The equation u^(k+1) = g, kept when no method solves it.
ExprNode* CasDSolveIsolateDeriv(const ExprNode* g, const ExprNode* deriv);
// e^const(n) as const(n) wherever const(n) occurs nowhere else; consumed.
ExprNode* CasDSolveAbsorbExpConst(ExprNode* tree);
// Equations of list (consumed) equal up to the sign of a constant dropped.
ExprNode* CasDSolveDropDuplicates(ExprNode* list);
// The integral of expr (consumed) in var with logarithms of absolute values
// as plain logarithms (the constant takes the sign).
ExprNode* CasDSolveIntegrateNoAbs(ExprNode* expr, const ExprNode* var);
// tree (consumed) with every subtree equal to pattern replaced by a copy of
// repl, evaluated.
ExprNode* CasDSolveSubst(ExprNode* tree, const ExprNode* pattern, const ExprNode* repl);
// 1 when the tree holds an unevaluated integral.
bool CasDSolveHoldsIntegral(const ExprNode* tree);
// The equation left = right (both consumed), not evaluated further.
ExprNode* CasDSolveEquation(ExprNode* left, ExprNode* right);

// --- first order (cas_dsolve_order1.cpp) -------------------------------------------

// u' = g: the general solutions in x, as a list of equations, or null.
ExprNode* CasDSolveOrder1(const ExprNode* g, const ExprNode* x, const ExprNode* u);
// The methods of the chain; each gives an expression that must vanish (or a
// list of equations), or null.
ExprNode* CasSolveSeparable(const ExprNode* g, const ExprNode* x, const ExprNode* u);
ExprNode* CasSolveBernoulli(const ExprNode* g, const ExprNode* x, const ExprNode* u);
ExprNode* CasSolveHomogeneous(const ExprNode* g, const ExprNode* x, const ExprNode* u);
ExprNode* CasSolveRationalLinear(const ExprNode* g, const ExprNode* x, const ExprNode* u);
ExprNode* CasSolveProductOrDiff(const ExprNode* g, const ExprNode* x, const ExprNode* u);
ExprNode* CasSolveLinearPower(const ExprNode* g, const ExprNode* x, const ExprNode* u);
ExprNode* CasSolveExactOrFactor(const ExprNode* g, const ExprNode* x, const ExprNode* u);
// The driver's fallbacks after the chain, each giving a list of equations or
// null: u' = N(x, u) / (X(x) Y(u)) through v = integral of Y du when N is
// linear in v; and M dx + N du = 0 exact as the right side is written.
ExprNode* CasSolveSeparableSubst(const ExprNode* g, const ExprNode* x, const ExprNode* u);
ExprNode* CasSolveExactFromRhs(const ExprNode* g, const ExprNode* x, const ExprNode* u);
// t = Y(u) X(x): *p = 1/Y and *q = -X (new); false when a factor holds both.
bool CasSeparateFactors(const ExprNode* t, ExprNode** p, ExprNode** q, const ExprNode* x,
                        const ExprNode* u);

// --- second and third order (cas_dsolve_order2.cpp) --------------------------------

// y'' = g and y''' = g: lists of explicit general solutions, or null.
ExprNode* CasDSolveOrder2(const ExprNode* g, const CasOde& ode);
ExprNode* CasDSolveOrder3(const ExprNode* g, const CasOde& ode);
// Linear equations with constant coefficients, Cauchy-Euler equations (both
// through the roots of their characteristic polynomial, solved with complex
// results and written in real cosine and sine forms), and equations without
// x or without y reduced to first order.
ExprNode* CasSolveConstCoef2(const ExprNode* g, const CasOde& ode);
ExprNode* CasSolveEuler2(const ExprNode* g, const CasOde& ode);
ExprNode* CasSolveReduceOrder2(const ExprNode* g, const CasOde& ode);
// The driver's fallback for y'' + P y' + Q y = R: y = v e^(-integral of P/2)
// leaves v'' free of v', solved by CasDSolveOrder2; a list or null.
ExprNode* CasSolveNormalForm2(const ExprNode* g, const CasOde& ode);
// The particular solution of L[y] = r by variation of parameters for the
// fundamental set ys (a list), or null when an integral stays.
ExprNode* CasVarParamParticular(const ExprNode* ys, const ExprNode* r, const ExprNode* x);

// --- conditions and systems (cas_dsolve_conditions.cpp) -----------------------------

// The conditions (a list of {x = a, y^(k) = b} pairs, k in the second pair's
// left side) applied to the solution s (consumed): its constants solved for.
// Error 18 attached when they cannot be met.
ExprNode* CasDSolveApplyConditions(ExprNode* s, const ExprNode* pairs, const CasOde& ode);
// dSolve({eq1, eq2}, x, {y, z}, conditions...): node consumed.
ExprNode* CasDSolveSystem(ExprNode* node);

}  // namespace tl
