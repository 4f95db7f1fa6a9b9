// Arithmetic on whole relations: (x < 3) + 2 is x + 2 < 5, (a > b) * 2 is
// 2a > 2b, (2 < x)^2 is 4 < x^2. The sum, product and power handlers hand a
// node here when an argument (for powers, the base) is an inequality or a
// not-equal relation. Where the kind of the result cannot be decided the
// answer is the error node 16; two inequalities or not-equal relations in one
// sum or product with a not-equal, or a relational, list or matrix exponent,
// give 43. Everything here takes its operands over and returns a tree.
#pragma once

#include "algebra/kernel/expr_node.h"

namespace tl {

// The kind of the relation that combines a relation of kind k1 with one of
// kind k2: strictness survives, and an equation takes the other's kind.
int CasRelationResultKind(int k1, int k2);

// The pairwise steps the sums and products combine their relations with.
ExprNode* CasAddRelations(ExprNode* a, ExprNode* b);
ExprNode* CasMulRelations(ExprNode* a, ExprNode* b);

// A sum (product) node holding an inequality, or a not-equal relation.
ExprNode* CasSumWithInequality(ExprNode* sum);
ExprNode* CasSumWithNotEqual(ExprNode* sum);
ExprNode* CasProductWithInequality(ExprNode* product);
ExprNode* CasProductWithNotEqual(ExprNode* product);

// A power node whose base is an inequality, or a not-equal relation.
ExprNode* CasPowerOfInequality(ExprNode* power);
ExprNode* CasPowerOfNotEqual(ExprNode* power);

// Whether rel^q (a power node whose base is such a relation, not consumed)
// is again a relation, and of which kind: 1 with *kind set, or 0.
int CasInequalityPowerKind(ExprNode* power, int* kind);
int CasNotEqualPowerKind(ExprNode* power, int* kind);

}  // namespace tl
