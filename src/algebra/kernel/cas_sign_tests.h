// Structural sign and realness decisions: is a tree known to be positive,
// negative, real? A test answers 1 only when the property is established and
// 0 when it is not known. They read the names' assumption bits, the
// complex-calculation word and the variables-real switch.
#pragma once

#include <cstdint>

#include "algebra/kernel/expr_node.h"

namespace tl {

// How quantities that are only non-negative (an absolute value, an even
// power of a real quantity) are read: 1 loose, they count as positive (the
// start of every computation); 0 strict, they do not; 2 loose, set while the
// terms of a sum are tested for negativity, so that a product among them
// keeps the loose reading for its factors.
inline constexpr int kCasSignStrict = 0;
inline constexpr int kCasSignLoose = 1;
inline constexpr int kCasSignLooseInSum = 2;
int CasGetSignTestMode();
void CasSetSignTestMode(int mode);

// Sets the mode for its lifetime and puts back the one it found, also when a
// raise unwinds through it.
class CasSignTestModeScope {
public:
    explicit CasSignTestModeScope(int mode);
    ~CasSignTestModeScope();
    CasSignTestModeScope(const CasSignTestModeScope&) = delete;
    CasSignTestModeScope& operator=(const CasSignTestModeScope&) = delete;

private:
    int saved_;
};

// x stays the caller's; its numeric bit may be recomputed. Null gives 0.
int CasIsPositive(ExprNode* x);
int CasIsNegative(ExprNode* x);
// CasIsPositive with only-non-negative quantities not counted as positive.
int CasIsStrictlyPositive(ExprNode* x);

// Numeric x (numeric bit set) whose value lies strictly between 0 and 1, or
// is greater than 1.
int CasIsBetweenZeroAndOne(const ExprNode* x);
int CasIsGreaterThanOne(const ExprNode* x);

// The principal value of x lies in the right (left) half-plane.
int CasHasPositiveRealPart(ExprNode* x);
int CasHasNegativeRealPart(const ExprNode* x);

// x is a negative number or looks like one: a negative number, a product
// whose first factor is, a sum whose value or else last term is.
int CasIsNegativeNumber(const ExprNode* x);
int CasAllArgsNegativeNumbers(const ExprNode* node);
// Non-negative by its form alone: numbers that are not negative, pi and e,
// and sums, products and real powers of such; no approximation needed.
int CasIsManifestlyNonNegative(const ExprNode* x);
// A negative integer or rational, or such a number times pi or e.
int CasIsNegativeConstant(const ExprNode* x);
// x consumed; when CasIsNegativeNumber(x), the product (-1) * (-x) with -x
// distributed, otherwise x itself.
ExprNode* CasFactorOutMinusOne(ExprNode* x);

// 1, -1, or 0 when the sign is not known; *nonreal receives the outside
// realness check of x (0 real, 1 non-real, 2 undecided).
std::int16_t CasKnownSign(ExprNode* x, int* nonreal);

// x holds a complex number and no name, string or constant placeholder.
int CasIsNumericComplex(const ExprNode* x);

}  // namespace tl
