// Small questions and rewritings on whole trees that the solver, the
// calculus and the matrix functions share.
#pragma once

#include <vector>

#include "algebra/kernel/expr_node.h"

namespace tl {

// Decimals below 1E-14 in magnitude count as rounding noise.
inline constexpr int kCasTinyFloatExponent = -14;

// The distinct names of the tree, in canonical order, as a new list; the
// tree is borrowed.
ExprNode* CasListVariables(const ExprNode* tree);
// The constn node with the greatest integer index in the tree, or null; the
// node found belongs to the tree.
const ExprNode* CasFindLastConstn(const ExprNode* tree);
// A relation, string, list or matrix, or a tree holding a truth value or a
// logic operator: not a value an expression argument may take.
int CasIsNotPlainValue(const ExprNode* x);
// The same, or an error node: not something to factor.
int CasIsBadFactorArg(const ExprNode* x);
// With var replaced by 0, the polynomial still holds a name, const or
// constn; both are borrowed.
int CasPolyHasSymbols(const ExprNode* poly, const ExprNode* var);
// Takes the tree over: every decimal (complex parts included) below the
// tiny-float threshold becomes the integer 0; a complex number left with a
// zero imaginary part becomes its real part.
ExprNode* CasZeroTinyFloats(ExprNode* tree);
// 1 when the expression is matrix-valued: a matrix, or a sum, product, power
// or function node whose matrix operands agree in shape; *rows and *cols get
// its size. 0 otherwise (the outputs are then untouched).
int CasCheckShapes(const ExprNode* expr, int* rows, int* cols);
// 1 for a null tree, or a tree holding a special form (derivatives,
// integrals, limits, sums, ...), a factorial, gamma, the integer-part
// functions or another operator the rewriting rules must leave alone.
int CasHasSpecialFn(const ExprNode* tree);
// A copy of the first name leaf met depth first (first argument before the
// others); null when the tree holds none. The tree is borrowed.
ExprNode* CasFirstName(const ExprNode* tree);
// Takes a relation over: its sides exchanged and its kind mirrored (< and >,
// <= and >=; = and != stay). Raises 43 for any other node.
ExprNode* CasSwapRelationSides(ExprNode* rel);
// The arguments of a node taken out in order; the emptied node is freed.
std::vector<ExprNode*> CasTakeArgs(ExprNode* node);
// A decimal real is reachable through products, sums and power bases.
bool CasRealReachable(const ExprNode* expr);

}  // namespace tl
