// The distributions heaviside(u) and delta(u [, n]): their handlers, the
// normal forms of a linear argument, the expansion of delta(g(x)) over the
// roots of g, and the sifting rule g(x)*delta(a x + b, n) that trades the
// product for values of g and its derivatives at -b/a.
#pragma once

#include "algebra/kernel/expr_node.h"

namespace tl {

inline constexpr std::uint8_t kExprHeavisideKind = 226;
inline constexpr std::uint8_t kExprDeltaKind = 227;

// Handlers of kinds 226 and 227. Consume the node.
ExprNode* CasFnHeaviside(ExprNode* node);
ExprNode* CasFnDelta(ExprNode* node);

// heaviside of a number: 1/2 at 0, 1 above, 0 below; an infinity by its
// direction, the unsigned one and possibly complex values Undefined.
ExprNode* CasHeavisideOfNumber(ExprNode* node);
// heaviside(a v + b) in one variable v as heaviside(s v + b/|a|), s the sign
// of a; other arguments unchanged. Consumed.
ExprNode* CasHeavisideNormalize(ExprNode* node);
// c*heaviside(-v + b) as c*(1 - heaviside(v - b)); other forms unchanged.
// Consumed (the simplifier's pass).
ExprNode* CasHeavisideNormalizeSign(ExprNode* f);

// A delta of a number: 0 for a known non-zero sign, else the node.
ExprNode* CasDeltaOfNumber(ExprNode* node);

// The factor of *u (a new tree) made of its numeric factors and constant
// function nodes; *u keeps the rest (1 when nothing is left).
ExprNode* CasSplitNumericFactor(ExprNode** u);
// A function node of one argument carrying the numeric flag.
bool CasIsConstFunctionNode(const ExprNode* node);

// The order of a delta node (0 for one argument, a copy otherwise); the
// node is cut back to delta(u).
ExprNode* CasDeltaSplitOrder(ExprNode* delta);
// d with order n put back (n = 0: d as it is); d and n consumed.
ExprNode* CasDeltaWithOrder(ExprNode* d, ExprNode* n);

// Term-list tests ({degree, coefficient} pairs, highest degree first).
bool CasTermListIsLinear(const ExprNode* terms);
bool CasTermListIsQuadratic(const ExprNode* terms);
bool CasTermListIsPoly(const ExprNode* terms, const ExprNode* x);
bool CasHasDeltaPower(const ExprNode* tree);

// The factors of *u that are neither delta nodes nor powers of one, as a new
// product (1 when none); *u keeps the delta part.
ExprNode* CasSplitDeltaFactors(ExprNode** u);

// delta(g) with g a polynomial in x of degree 2 to 10 expanded over the
// simple real roots of g; anything else unchanged. Consumed.
ExprNode* CasDeltaExpandPoly(ExprNode* d, const ExprNode* x);
// The sifting rule on a product holding one delta of a linear argument in x;
// f unchanged where it does not apply. Consumed.
ExprNode* CasDeltaSift(ExprNode* f, const ExprNode* x);
// CasDeltaSift in x, or (x null) in the delta argument's only variable.
ExprNode* CasDeltaRewrite(ExprNode* f, const ExprNode* x);

// The derivative marker y' (kind 93 over a copy of y).
ExprNode* CasMakeFirstDeriv(const ExprNode* y);

}  // namespace tl
