// Applying a function node element by element over lists, matrices and the
// sides of relations, and the splitters the arithmetic on relations uses.
// Each mapping consumes the node it is given and returns the result; an
// aggregate without elements gives the error node 43, aggregates of
// different lengths the error node 9.
#pragma once

#include "algebra/kernel/expr_node.h"

namespace tl {

// f(A) for A a list, a relation or any node with arguments: A with each
// argument e replaced by f(e), dispatched. A keeps its kind.
ExprNode* CasMapOverSides(ExprNode* node);
// f(M) for a matrix M: a new matrix of the same shape of f(element), each
// dispatched (angle-form elements are brought to rectangular form first).
ExprNode* CasMapOverMatrix(ExprNode* node);
// f(A, B) with A or B of kind k: f applied between the other operand and each
// element, or pairwise when both are of kind k.
ExprNode* CasMapBinaryOver(ExprNode* node, int k);
// The n-argument form of sums and products: aggregates of kind k are
// combined first, the remaining arguments dispatched and combined with them
// last. No arguments give the error node 16.
ExprNode* CasMapNaryOverLists(ExprNode* node, int k);
// The same procedure with the given combination of two arguments and the
// mapping of a single aggregate argument (the matrix arithmetic's own).
using CasPairMap = ExprNode* (*)(ExprNode* node, int k);
using CasSingleMap = ExprNode* (*)(ExprNode* node);
ExprNode* CasMapNaryWith(ExprNode* node, int k, CasPairMap pair, CasSingleMap single);
// f with several arguments applied position by position over its arguments
// of kind k; the result is a list of the evaluated nodes.
ExprNode* CasMapOverListArgs(ExprNode* node, int k);
// A matrix of one row, [[a, b, ...]].
bool CasIsOneRowMatrix(const ExprNode* node);
// f over the row of the one-row matrix that is its first argument, position
// by position as CasMapOverListArgs; a list result is made a one-row matrix
// again.
ExprNode* CasMapOverMatrixRow(ExprNode* node);

// < and > exchanged, <= and >= exchanged; other kinds unchanged.
int CasSwapInequality(int kind);
// -1 for < and <=, 1 for > and >=, 0 for anything else.
int CasInequalityDirection(const ExprNode* node);

// Moves the arguments that carry the numeric bit into *numeric (a new node of
// the same kind) and returns a new node of the others; the old shell is
// freed. When the sign of the numeric part is undecided, every argument stays
// in the returned node and *numeric is empty.
ExprNode* CasSplitNumericArgs(ExprNode* node, ExprNode** numeric);
using CasRelationCombine = ExprNode* (*)(ExprNode* rel, ExprNode* other);
// Consumes node: its relations go into *rel (joined with combine), the other
// arguments into *rest (a new node of node's kind). 0, with everything freed
// and both null, when no relation was found, a combination is no longer a
// relation, or an argument is an infinity.
int CasSplitRelationArgs(ExprNode* node, ExprNode** rel, ExprNode** rest,
                         CasRelationCombine combine);

}  // namespace tl
