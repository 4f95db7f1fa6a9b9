// The normal form of relations that the inequality code works on: a relation
// linear in exactly one name v is written v rel c with c a numeric constant.
#pragma once

#include "algebra/kernel/expr_node.h"

namespace tl {

// Takes the tree over; bottom up, every relation linear in exactly one name
// becomes name rel constant (a negative coefficient of the name mirrors the
// relation); any other relation is left as it is.
ExprNode* CasNormalizeRelations(ExprNode* tree);

// 1 when rel is in the normal form: a relation (kinds 70 to 74, 174) whose
// left side is a name and whose right side is a finite numeric constant.
int CasIsNormalRelation(const ExprNode* rel);

}  // namespace tl
