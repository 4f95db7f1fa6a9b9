// The sides of a relation node and the small steps every piece of relation
// arithmetic shares: which side is the small one, mirroring, and the last
// step that checks and evaluates a combined relation again.
#pragma once

#include "algebra/kernel/expr_node.h"

namespace tl {

// A relation (= < > <= >= !=) with exactly two sides; a relation of any
// other shape comes only from damaged input.
int CasIsTwoSidedRelation(const ExprNode* n);

// The sides of a two-sided relation, and the slots that hold them.
ExprNode* CasRelationLeft(ExprNode* rel);
ExprNode* CasRelationRight(ExprNode* rel);
ExprNode** CasRelationLeftSlot(ExprNode* rel);
ExprNode** CasRelationRightSlot(ExprNode* rel);
// For > and >= the right side is the small one, for the others the left.
ExprNode* CasRelationSmallSide(ExprNode* rel);
ExprNode* CasRelationLargeSide(ExprNode* rel);

// Either side may take non-real values.
int CasRelationMayBeComplex(const ExprNode* rel);

// b > a for a < b, through the equation library. Takes rel over; the error
// node 16 when the relation could not be mirrored (no library to do it).
ExprNode* CasMirrorRelation(ExprNode* rel);

// The last step of relation arithmetic (takes the tree over): an error inside
// is the result; anything that is no longer a relation gives the error node
// 16; a relation loses its numeric and evaluated bits and is evaluated again,
// so that its kind's handler sees it.
ExprNode* CasRelationResult(ExprNode* tree);

}  // namespace tl
