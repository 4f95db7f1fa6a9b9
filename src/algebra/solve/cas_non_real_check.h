// Whether an expression is real, decided from its shape bottom-up without
// solving anything.
#pragma once

#include "algebra/kernel/expr_node.h"

namespace tl {

inline constexpr int kCasIsReal = 0;
inline constexpr int kCasIsNonReal = 1;
inline constexpr int kCasRealnessUndecided = 2;

// 0 real, 1 non-real, 2 undecided; x is not consumed. Numbers and the real
// constants are real, complex values are not. Names are real outside complex
// calculation, when assumed real (or signed) and under the variables-real
// switch. Sums and products are real when all their parts are; a power, a
// logarithm or an inverse function of real arguments is non-real outside its
// real domain (a negative base with a non-integer exponent, the logarithm of
// a negative value, arcsin, arccos and artanh beyond [-1, 1], arcosh below
// 1), and undecided when the sign that would decide is.
// Mode 0 is the form the power rules ask for and the only one there is; every
// mode answers alike.
int CasNonRealCheck(const ExprNode* x, int mode);

}  // namespace tl
