// The first steps every algebra function handler takes before its own
// mathematics: reject strings, truth values and logic, pass an error argument
// through, and map the function over lists, matrices and the sides of
// equations. Each step works on a slot holding the handler's node and answers
// 1 when the slot now holds the final result, 0 when the handler goes on.
#pragma once

#include "algebra/kernel/expr_node.h"

namespace tl {

// --- one-argument handlers f(a) ------------------------------------------------

// Strings, truth values and logic give the error node 43, an error argument
// becomes the result, lists and matrices are mapped; otherwise the node takes
// its argument's numeric bit.
int CasArgPrelude(ExprNode** node);
// CasArgPrelude, then an equation is mapped over its sides and any other
// relation gives 43.
int CasArgOverRelation(ExprNode** node);
// The same, but not-equal relations are mapped too; only inequalities give 43.
int CasArgOverRelation2(ExprNode** node);
// f(g(x)) = x when the argument has the inverse kind k; otherwise
// CasArgOverRelation (CasArgOverRelation2).
int CasCancelInverse(ExprNode** node, int k);
int CasCancelInverse2(ExprNode** node, int k);
// CasArgPrelude, then a relation (or a no-solution or identity result) gives 43.
int CasRejectRelationArg(ExprNode** node);
// CasArgPrelude, then a relation is mapped over its sides.
int CasMapOverRelationArg(ExprNode** node);
// The steps of getLeft and getRight: a string gives 2, a not node 43.
int CasArgPreludeSides(ExprNode** node);
// The step of expand: a string gives 2; lists, matrices and relations are mapped.
int CasArgPreludeExpand(ExprNode** node);

// --- whole-tree checks -----------------------------------------------------------

// A string argument gives 43; logic or a truth value anywhere, outside a tree
// holding a piecewise, gives 2; otherwise error arguments are hoisted.
int CasCheckArgKinds(ExprNode** tree);
// CasCheckArgKinds (CasHoistErrors), with a no-solution or identity result
// turned into 43.
int CasRejectLogicArg(ExprNode** tree);
int CasHoistErrorsArgType(ExprNode** tree);
// A no-solution or identity result becomes the error node 43 (answers 1).
int CasSolveErrorToArgType(ExprNode** tree);
// A held construct below the top (derivatives, integrals, with, ...): the
// tree is marked evaluated and the answer is 1.
int CasFreezeOnHeldConstruct(ExprNode** tree);

// --- two-argument handlers f(a, b) -------------------------------------------------

// Strings and logic give 2, errors are hoisted, lists are mapped, a matrix
// operand goes to the matrix arithmetic (CasMatrixBinary). A relation where
// relFirst (relSecond) forbids it gives 43.
int CasBinaryPrelude(ExprNode** node, int relFirst, int relSecond);
// A relation or a no-solution or identity result gives 43; then CasBinaryPrelude.
int CasCheckBinaryArgs(ExprNode** node);
// An equation operand is mapped over; otherwise CasBinaryPrelude.
int CasBinaryOverEquation(ExprNode** node);

}  // namespace tl
