// Working names: the numbered names "__0", "__1", ... that the algebra binds,
// substitutes and solves for freely because typed input cannot produce them,
// their reservation in the bound-names table (cas_bound_names.h) while stored
// variables of that name must stay out of evaluation, and the test whether an
// expression is a polynomial in a variable.
#pragma once

#include <cstdint>

#include "algebra/kernel/expr_node.h"

namespace tl {

// A new name leaf "__" followed by the decimal digits of n (a minus sign
// first when n is negative). The name is not reserved. The digits do not
// count toward the expression writer's output limit.
ExprNode* CasMakeWorkName(std::int16_t n);

// Reserves a name node: a stored variable of that name is no longer read
// while the reservation lasts. A reserved system name raises 35; a full table,
// or a name reserved 255 times already, raises 4. Other nodes: nothing. The
// node stays the caller's.
void CasReserveWorkName(const ExprNode* name);
// Releases one reservation of a name node: 1 when that freed its entry, 0
// otherwise (also for names not reserved and for nodes that are not names).
int CasReleaseWorkName(const ExprNode* name);

// 1 when expr is a polynomial in var with coefficients free of var: the only
// generalised variable of expr that holds var is var itself, or there is
// none. Neither is consumed.
int CasIsPolyInVar(const ExprNode* expr, const ExprNode* var);

}  // namespace tl
