// The simplifier's trigonometric pass: the identities below, then the
// expanded, tCollect, tExpand and (in mode 0) exponential forms of an
// expression tried in turn, the cheapest by CasSimplifyCost kept.
#pragma once

#include "algebra/kernel/expr_node.h"

namespace tl {

// Modes of CasSimplifyTrigPass: 0 every form, 1 no exponential form, 2 the
// second tCollect rewrite and no exponential form.
inline constexpr int kCasTrigPassAll = 0;
inline constexpr int kCasTrigPassNoExp = 1;
inline constexpr int kCasTrigPassAltCollect = 2;

// Consumes expr; returns the cheapest form found.
ExprNode* CasSimplifyTrigPass(ExprNode* expr, int mode);
ExprNode* CasSimplifyTrig(ExprNode* expr);
ExprNode* CasSimplifyTrigNoExp(ExprNode* expr);
ExprNode* CasSimplifyTrigAltCollect(ExprNode* expr);

// Bottom up: sqrt(1 - sin(u)^2) as abs(cos(u)) (and the cos, sinh and cosh
// forms), sin(u)^2 + cos(u)^2 as 1 and arcsin(u) + arccos(u) as pi/2 (and
// the hyperbolic pairs) where the first term comes first in the sum, and
// sin(u)^n cos(u)^m with n, m of opposite signs through tan(u). Consumes
// expr; the result is not evaluated again.
ExprNode* CasTrigIdentityPass(ExprNode* expr);

}  // namespace tl
