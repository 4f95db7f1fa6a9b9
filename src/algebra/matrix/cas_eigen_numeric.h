// The numeric eigenvalue solver: Householder reduction to upper Hessenberg
// form, then Francis double-shift steps with deflation into 1 x 1 and 2 x 2
// blocks. All arithmetic is the kernel's, on approximated values, so complex
// intermediates are ordinary numbers.
#pragma once

#include "algebra/kernel/expr_node.h"

namespace tl {

// The eigenvalues of the n x n numeric matrix m (kept), cleaned and sorted
// in descending order; error 17 in real mode when one may be non-real, error
// 27 when the iteration stops before it has found them all. The complex
// switch, the Assistant mode and the angle unit are restored on every way
// out. The iteration gives up once its counter of steps since the last
// deflation reaches bound.
inline constexpr int kCasEigenStallBound = 30;
ExprNode* CasEigenValuesNumeric(const ExprNode* m, int n, int bound = kCasEigenStallBound);

// The plane rotation taking (a, b) to (r, 0): cos, sin and r, new trees.
// Scaled by the larger magnitude, so neither a negative a nor very large
// entries are lost. a and b kept.
void CasGivensRotation(const ExprNode* a, const ExprNode* b, ExprNode** c, ExprNode** s, ExprNode** r);

// Each element approximated; a real (and each part of a complex number)
// within 1E-6 of an integer becomes that integer, and a complex number whose
// imaginary part vanishes becomes real. The list is changed and returned.
ExprNode* CasCleanNumericList(ExprNode* list);
// The list sorted in descending order: complex numbers by real part, then
// imaginary part, a real before a complex number of equal real part. The
// list is changed and returned.
ExprNode* CasSortEigenvalues(ExprNode* list);

}  // namespace tl
