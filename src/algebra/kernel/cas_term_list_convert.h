// Turning expressions into term lists in a chosen variable and back. The
// builder reads an expanded sum term by term: in each term the first factor
// that is the variable, or a power of it with a numeric exponent, gives the
// degree (1, or the exponent as it stands), and the rest of the term is the
// coefficient. Degrees are ordered by the outside comparison (CasCompare);
// equal degrees merge, and degrees it cannot order go behind the others in
// the order they come.
#pragma once

#include "algebra/kernel/expr_node.h"

namespace tl {

// expr (consumed) expanded for terms and read in var (borrowed). An error
// node comes back as it is instead of a list.
ExprNode* CasPolyTermList(ExprNode* expr, const ExprNode* var);
// The same without expansion (the caller passes an expanded tree); an error
// node becomes the pair {0, error}.
ExprNode* CasPolyTermListNoExpand(ExprNode* expr, const ExprNode* var);
// As CasPolyTermList, but a power of var with any exponent gives a degree.
ExprNode* CasPolyTermListAnyExp(ExprNode* expr, const ExprNode* var);
// The builder itself on a tree as it stands.
ExprNode* CasPolyTermListCore(ExprNode* expr, const ExprNode* var, bool anyExponent = false);
// A copy of the leading coefficient of expr (not consumed) in var, degrees of
// any exponent counted; 0 for an empty list or an error node.
ExprNode* CasLeadingCoeff(const ExprNode* expr, const ExprNode* var);

// The sum of coefficient times var^degree, evaluated; both consumed. The
// empty list gives 0, one pair its term; a tree that is not a list comes back
// as it is. 0 times an infinity is Undefined.
ExprNode* CasPolyFromTermList(ExprNode* list, ExprNode* var);
// The same rebuild without evaluation: the terms stay in list order.
ExprNode* CasPolyFromTermListRaw(ExprNode* list, ExprNode* var);

// content * primitive polynomial, with a negative leading coefficient taken
// out as a factor -1; both consumed. The empty list gives 0.
ExprNode* CasTermListToFactoredExpr(ExprNode* list, ExprNode* var);
inline ExprNode* CasTermListToPrimitive(ExprNode* list, ExprNode* var) {
    return CasTermListToFactoredExpr(list, var);
}

}  // namespace tl
