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
// A polynomial P times B^m (m negative, B a polynomial) split by P's
// constant term c into c*B*B^m and (P - c*B)*B^m; f borrowed.
bool CasSplitPolyOverPower(const ExprNode* f, const ExprNode* x, ExprNode** t1, ExprNode** t2);
// Of a polynomial p and a power q = B^m with m below -1 (either order): p
// divided by B' and q multiplied by it, so that q integrates directly.
bool CasMoveBaseDerivative(ExprNode** p, ExprNode** q, const ExprNode* x);
// One term of that split by parts after CasMoveBaseDerivative; null when it
// does not finish. t borrowed.
ExprNode* CasIntegrateTermByParts(const ExprNode* t, const ExprNode* x);
// The powers of e of a product grouped into one factor behind the others;
// consumed.
ExprNode* CasGroupExpFactors(ExprNode* f);
// arcsin(sin u), arccos(cos u) and arctan(tan u) become u; consumed.
ExprNode* CasCancelTrigInverses(ExprNode* t);

// The by-parts depth and tried mark, cleared by every integral command.
void CasResetPartsState();
bool CasPartsTried();

}  // namespace tl
