// Integration by parts over the splits of a product, with the cyclic case
// in which the integral comes back with a coefficient, and the rewrite of
// arcsin(sin u) and its kin in antiderivatives.
#pragma once

#include "algebra/kernel/expr_node.h"

namespace tl {

// The antiderivative of u*v by parts, integrating u first and then v first;
// null when neither order finishes. u and v consumed, x borrowed.
ExprNode* CasIntegrateByParts(ExprNode* u, ExprNode* v, const ExprNode* x);
// A product's constant factors set aside and its powers of e grouped into
// one factor, then by parts over the splits of its factors; null when none
// finishes or by parts is already under way. f borrowed.
ExprNode* CasIntegrateProductByParts(const ExprNode* f, const ExprNode* x);
// The powers of e of a product grouped into one factor behind the others;
// consumed.
ExprNode* CasGroupExpFactors(ExprNode* f);
// arcsin(sin u), arccos(cos u) and arctan(tan u) become u; consumed.
ExprNode* CasCancelTrigInverses(ExprNode* t);

// The by-parts depth and tried mark, cleared by every integral command.
void CasResetPartsState();
bool CasPartsTried();

}  // namespace tl
