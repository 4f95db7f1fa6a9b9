// Structural questions about trees: does a tree hold a node of some kind or
// some subexpression, where is the innermost node of a kind, is the tree
// polynomial in some variables or already expanded. Nothing here changes a
// tree except the unhold operations, and nothing raises.
#pragma once

#include "algebra/kernel/expr_node.h"

namespace tl {

// --- containment and occurrence (null trees give 0) ----------------------------

// The tree or a node below it has kind k; leaves, nodes without arguments,
// pi and e are not entered.
int CasContainsKind(const ExprNode* tree, int k);
int CasContainsKind2(const ExprNode* tree, int k1, int k2);
int CasContainsKind3(const ExprNode* tree, int k1, int k2, int k3);
// A command that binds a variable of its own (integral, lim, the product and
// summation signs, solve, seq, fMin, fMax); piecewise nodes are not entered
// either.
int CasContainsBinder(const ExprNode* tree);
// Kind k at the top or reached through products and sums (every argument)
// and powers (the base only).
int CasContainsKindInTerms(const ExprNode* tree, int k);
// The tree equals the pattern, or the pattern is reached through products,
// sums and powers (every argument, exponents included).
int CasContainsAsTerm(const ExprNode* pattern, const ExprNode* tree);
// The tree or a subtree equals the pattern.
int CasOccurs(const ExprNode* pattern, const ExprNode* tree);
// A direct argument of the node equals x / has kind k.
int CasHasArgEqual(const ExprNode* x, const ExprNode* node);
int CasHasArgOfKind(const ExprNode* node, int k);
// A direct argument is an inequality or a not-equal relation.
int CasHasInequalityArg(const ExprNode* node);
// True when an argument is a list, a matrix, an equation, a not-equal or an
// inequality: the kinds a sum or a product is mapped over.
int CasHasMappedStructureArg(const ExprNode* node);
// Every direct argument has kind k; 1 for null, leaves and nodes without
// arguments.
int CasAllArgsOfKind(const ExprNode* node, int k);
// Some / every argument of the list occurs in the tree; 0 when the list is a
// leaf or has no arguments.
int CasAnyArgOccursIn(const ExprNode* list, const ExprNode* tree);
int CasAllArgsOccurIn(const ExprNode* list, const ExprNode* tree);
// The tree holds a local binding (116) whose second argument equals name.
int CasIsLocallyBound(const ExprNode* tree, const ExprNode* name);
// The tree holds a truth value (211, 212) or an error node carrying true
// (246) or false (247).
int CasContainsBoolean(const ExprNode* tree);
// The kind (71 to 74) of the node's first direct argument that is an
// inequality, else 0.
int CasFirstInequalityKind(const ExprNode* node);

// --- finders ----------------------------------------------------------------------

// Nodes inside the tree, not copies, or null. They enter neither nodes of
// kind 11 or lower nor nodes without arguments, and never look inside diff,
// integral, lim, taylor, the product and summation signs, with, hold or the
// parser's kinds 90 to 92; a node of the kind sought is found even when it
// has no arguments.

// The innermost node of kind k (arguments first, left to right, depth first).
ExprNode* CasFindInnermost(ExprNode* tree, int k);
// The innermost power whose base is a power.
ExprNode* CasFindNestedPower(ExprNode* tree);
// The innermost ln or log node.
ExprNode* CasFindInnermostLog(ExprNode* tree);

// Removes one hold wrapper: the first hold node met depth first whose
// argument has kind k is replaced in its slot by that argument. 1 when it
// removed one. Callers remove them all by calling until it answers 0.
int CasUnholdKind(ExprNode** slot, int k);
// The same for hold nodes around ln or log.
int CasUnholdLog(ExprNode** slot);

// --- structure tests -------------------------------------------------------------

// expr is polynomial in vars (a list, or one expression standing for a
// one-element list): sums and products of polynomials, the variables
// themselves, subtrees free of them, and powers with an integer exponent
// (negative ones too) of a polynomial base. Null gives 0.
int CasIsPolynomialIn(const ExprNode* expr, const ExprNode* vars);
// A sum of products of atoms with integer coefficients.
int CasIsExpandedForm(const ExprNode* expr);
int CasIsExpandedTerm(const ExprNode* term);

}  // namespace tl
